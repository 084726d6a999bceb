#include "sdk/fbx/export/definitions_section.h"

#include <memory>
#include <vector>

#include "sdk/fbx/document/definitions.h"

namespace lodsdk::fbx {

Record DefinitionsSection(const Record& objects, bool globalSettingsSection, bool properties70,
                           const std::map<std::string, PropertyTemplate>& templates) {
    std::vector<std::string> order;
    std::map<std::string, std::int64_t> counts;
    if (globalSettingsSection) {
        order.push_back("GlobalSettings");
        counts["GlobalSettings"] = 1;
    }
    for (const Record& object : objects.children) {
        if (counts[object.name]++ == 0) order.push_back(object.name);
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

}  // namespace lodsdk::fbx
