#include "sdk/fbx/export/property_records.h"

namespace lodsdk::fbx {

Value ToRecordValue(const FbxPropertyValue& value) {
    switch (value.GetCode()) {
    case 'C': return Value::Boolean(static_cast<char>(value.AsInt()));
    case 'Y': return Value::Int16(static_cast<std::int16_t>(value.AsInt()));
    case 'L': return Value::Int64(value.AsInt());
    case 'F': return Value::Float32(static_cast<float>(value.AsDouble()));
    case 'D': return Value::Float64(value.AsDouble());
    case 'S': return Value::String(value.AsString());
    case 'R': return Value::Raw(value.AsString());
    default:
        // 'I' and the byte codes some readers reject ('B', 'Z') are written as int32.
        if (value.IsReal()) return Value::Float64(value.AsDouble());
        if (value.IsText()) return Value::String(value.AsString());
        return Value::Int32(static_cast<std::int32_t>(value.AsInt()));
    }
}

Record PropertyRecord(const FbxPropertyEntry& entry, bool properties70) {
    Record r;
    r.name = properties70 ? "P" : "Property";
    r.values.reserve(entry.values.size() + 4);
    r.values.push_back(Value::String(entry.name));
    r.values.push_back(Value::String(entry.type));
    if (properties70) r.values.push_back(Value::String(entry.label));
    r.values.push_back(Value::String(entry.flags));
    for (const FbxPropertyValue& v : entry.values) r.values.push_back(ToRecordValue(v));
    return r;
}

Record PropertiesBlock(const FbxPropertyTable& table, bool properties70,
                        const std::function<bool(const FbxPropertyEntry&)>& keep) {
    Record block;
    block.name = properties70 ? "Properties70" : "Properties60";
    block.block = true;
    block.children.reserve(static_cast<std::size_t>(table.GetCount()));
    for (const FbxPropertyEntry& entry : table.Entries()) {
        if (!keep || keep(entry)) block.children.push_back(PropertyRecord(entry, properties70));
    }
    return block;
}

}  // namespace lodsdk::fbx
