#include "sdk/fbx/export/record_building.h"

#include <unordered_set>

namespace lodsdk::fbx {

Record& AddValue(Record& parent, const char* name, Value value) {
    Record& r = parent.Add(name);
    r.values.push_back(std::move(value));
    return r;
}

Record& AddValues(Record& parent, const char* name, std::vector<Value> values) {
    Record& r = parent.Add(name);
    r.values = std::move(values);
    return r;
}

void AppendKeptRecords(Record& out, const std::vector<Record>& kept, std::initializer_list<std::string_view> leftOut) {
    if (kept.empty()) return;
    std::unordered_set<std::string> written;
    for (std::string_view name : leftOut) written.emplace(name);
    for (const Record& c : out.children) written.insert(c.name);
    for (const Record& r : kept) {
        if (written.count(r.name)) continue;
        out.children.push_back(r);
        out.block = true;
    }
}

Record ObjectRecord(const std::string& kind, std::int64_t id, const std::string& name,
                     const std::string& className, const std::string& subclass, bool nameKeyed, bool ascii) {
    Record r;
    r.name = kind;
    r.block = true;
    if (!nameKeyed) r.values.push_back(Value::Int64(id));
    r.values.push_back(Value::String(JoinObjectName(name, className, ascii)));
    r.values.push_back(Value::String(subclass));
    return r;
}

}  // namespace lodsdk::fbx
