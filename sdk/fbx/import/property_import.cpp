#include "sdk/fbx/import/property_import.h"

namespace lodsdk::fbx {

FbxPropertyValue ToPropertyValue(const Value& value) {
    const char code = static_cast<char>(value.GetType());
    switch (value.GetType()) {
    case Value::Type::Bool:
    case Value::Type::Int16:
    case Value::Type::Int32:
    case Value::Type::Int64:
        return FbxPropertyValue::Integer(value.ToInt(), code);
    case Value::Type::Float32:
    case Value::Type::Float64:
        return FbxPropertyValue::Real(value.ToDouble(), code);
    case Value::Type::String:
    case Value::Type::Raw:
        return FbxPropertyValue::Text(value.ToString(), code);
    default:
        // Arrays do not occur in property entries; keep their first element.
        return FbxPropertyValue::Real(value.ArraySize() ? value.ToDoubles().front() : 0.0, 'D');
    }
}

FbxPropertyEntry ToPropertyEntry(const Property& property, bool fromTemplate) {
    FbxPropertyEntry entry;
    entry.name = property.name;
    entry.type = property.type;
    entry.label = property.label;
    entry.flags = property.flags;
    entry.values.reserve(property.values.size());
    for (const Value& v : property.values) entry.values.push_back(ToPropertyValue(v));
    entry.fromTemplate = fromTemplate;
    return entry;
}

void ImportProperties(const PropertyTable& table, FbxObject& target) {
    FbxPropertyTable& out = target.GetPropertyTable();
    for (const Property& p : table.Entries()) out.Add(ToPropertyEntry(p, false));
    if (const PropertyTable* defaults = table.Defaults())
        for (const Property& p : defaults->Entries())
            if (!table.FindOwn(p.name)) out.Add(ToPropertyEntry(p, true));
}

}  // namespace lodsdk::fbx
