#include "sdk/fbx/document/object.h"

namespace lodsdk::fbx {

namespace {

bool IsInteger(const Value& v) {
    switch (v.GetType()) {
    case Value::Type::Int16:
    case Value::Type::Int32:
    case Value::Type::Int64:
        return true;
    default:
        return false;
    }
}

bool IsText(const Value& v) { return v.GetType() == Value::Type::String; }

}  // namespace

bool ReadObjectHeader(const Record& record, bool ascii, Object& out, bool& nameKeyed) {
    const auto& v = record.values;
    out.kind = record.name;
    out.record = &record;
    std::size_t nameAt = 0;
    if (!v.empty() && IsInteger(v[0]) && v.size() >= 2 && IsText(v[1])) {
        out.id = v[0].ToInt();
        nameKeyed = false;
        nameAt = 1;
    } else if (!v.empty() && IsText(v[0])) {
        nameKeyed = true;
    } else {
        return false;
    }
    ObjectName split = SplitObjectName(v[nameAt].ToString(), ascii);
    out.name = std::move(split.name);
    out.className = std::move(split.className);
    if (nameAt + 1 < v.size() && IsText(v[nameAt + 1])) out.subclass = v[nameAt + 1].ToString();
    return true;
}

Record MakeObjectRecord(const Object& object, bool nameKeyed, bool ascii) {
    Record r;
    r.name = object.kind;
    if (!nameKeyed) r.values.push_back(Value::Int64(object.id));
    r.values.push_back(Value::String(JoinObjectName(object.name, object.className, ascii)));
    r.values.push_back(Value::String(object.subclass));
    return r;
}

}  // namespace lodsdk::fbx
