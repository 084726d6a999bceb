#include "sdk/fbx/document/definitions.h"

namespace lodsdk::fbx {

std::string_view TemplateBaseName(std::string_view name) {
    if (name.size() > 4 && name.substr(0, 4) == "KFbx") name.remove_prefix(1);
    return name;
}

Definitions Definitions::Parse(const Record& section) {
    Definitions out;
    for (const Record& r : section.children) {
        if (r.name != "ObjectType" || r.values.empty() || !r.values[0].IsString()) continue;
        ObjectTypeDefinition d;
        d.type = r.values[0].ToString();
        if (const Record* count = r.Find("Count"); count && !count->values.empty())
            d.count = count->values[0].ToInt();
        if (const Record* t = r.Find("PropertyTemplate")) {
            if (!t->values.empty()) d.templateName = t->values[0].ToString();
            if (const Record* block = FindPropertiesBlock(*t))
                d.properties = std::make_unique<PropertyTable>(PropertyTable::Parse(*block));
        }
        out.mTypes.push_back(std::move(d));
    }
    return out;
}

const ObjectTypeDefinition* Definitions::Find(std::string_view type) const {
    for (const ObjectTypeDefinition& d : mTypes)
        if (d.type == type) return &d;
    return nullptr;
}

const PropertyTable* Definitions::TemplateFor(std::string_view type) const {
    const ObjectTypeDefinition* d = Find(type);
    return d ? d->properties.get() : nullptr;
}

Record Definitions::ToRecord(bool properties70) const {
    Record section;
    section.name = "Definitions";
    section.block = true;
    std::int64_t total = 0;
    for (const ObjectTypeDefinition& d : mTypes) total += d.count;
    section.Add("Version").values.push_back(Value::Int32(100));
    section.Add("Count").values.push_back(Value::Int32(static_cast<std::int32_t>(total)));
    for (const ObjectTypeDefinition& d : mTypes) {
        Record& r = section.Add("ObjectType");
        r.values.push_back(Value::String(d.type));
        r.Add("Count").values.push_back(Value::Int32(static_cast<std::int32_t>(d.count)));
        if (properties70 && d.properties) {
            Record& t = r.Add("PropertyTemplate");
            t.values.push_back(Value::String(d.templateName));
            t.children.push_back(d.properties->ToRecord(true));
        }
    }
    return section;
}

}  // namespace lodsdk::fbx
