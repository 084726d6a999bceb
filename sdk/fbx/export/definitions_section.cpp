#include "sdk/fbx/export/definitions_section.h"

#include <memory>
#include <vector>

#include "sdk/fbx/document/definitions.h"

namespace lodsdk::fbx {

Record DefinitionsSection(const std::vector<std::string_view>& objectNames, bool globalSettingsSection,
                           bool properties70, const std::map<std::string, PropertyTemplate>& templates) {
    std::vector<std::string> order;
    std::map<std::string, std::int64_t, std::less<>> counts;
    if (globalSettingsSection) {
        order.push_back("GlobalSettings");
        counts["GlobalSettings"] = 1;
    }
    for (const std::string_view name : objectNames) {
        const auto at = counts.try_emplace(std::string(name), 0).first;
        if (at->second++ == 0) order.push_back(at->first);
    }
    Definitions definitions;
    for (const std::string& kind : order) {
        ObjectTypeDefinition d;
        d.type = kind;
        d.count = counts[kind];
        if (auto t = templates.find(kind); t != templates.end() && properties70) {
            d.templateName = t->second.name;
            d.properties = std::make_unique<PropertyTable>(t->second.properties);
        }
        definitions.Add(std::move(d));
    }
    return definitions.ToRecord(properties70);
}

std::vector<std::string_view> ChildNames(const Record& section) {
    std::vector<std::string_view> names;
    names.reserve(section.children.size());
    for (const Record& child : section.children) names.push_back(child.name);
    return names;
}

}  // namespace lodsdk::fbx
