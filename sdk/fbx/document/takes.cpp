#include "sdk/fbx/document/takes.h"

namespace lodsdk::fbx {

namespace {

bool ReadSpan(const Record* r, std::int64_t& start, std::int64_t& stop) {
    if (!r) return false;
    std::vector<std::int64_t> v = r->FlatInts();
    if (v.size() < 2) return false;
    start = v[0];
    stop = v[1];
    return true;
}

std::string FirstString(const Record* r) {
    if (!r || r->values.empty() || !r->values[0].IsString()) return {};
    return r->values[0].ToString();
}

}  // namespace

const Record* FindChannel(const Record& parent, std::string_view name) {
    for (const Record& c : parent.children)
        if (c.name == "Channel" && FirstString(&c) == name) return &c;
    return nullptr;
}

Takes Takes::Parse(const Record& section) {
    Takes out;
    out.current = FirstString(section.Find("Current"));
    for (const Record& r : section.children) {
        if (r.name != "Take" || r.values.empty() || !r.values[0].IsString()) continue;
        TakeInfo t;
        t.name = r.values[0].ToString();
        t.fileName = FirstString(r.Find("FileName"));
        t.hasLocalTime = ReadSpan(r.Find("LocalTime"), t.localStart, t.localStop);
        t.hasReferenceTime = ReadSpan(r.Find("ReferenceTime"), t.referenceStart, t.referenceStop);
        t.record = &r;
        out.takes.push_back(std::move(t));
    }
    return out;
}

const TakeInfo* Takes::Find(const std::string& name) const {
    for (const TakeInfo& t : takes)
        if (t.name == name) return &t;
    return nullptr;
}

Record Takes::ToRecord() const {
    Record section;
    section.name = "Takes";
    section.block = true;
    section.Add("Current").values.push_back(Value::String(current));
    for (const TakeInfo& t : takes) {
        Record& r = section.Add("Take");
        r.values.push_back(Value::String(t.name));
        if (!t.fileName.empty()) r.Add("FileName").values.push_back(Value::String(t.fileName));
        if (t.hasLocalTime) {
            Record& l = r.Add("LocalTime");
            l.values = {Value::Int64(t.localStart), Value::Int64(t.localStop)};
        }
        if (t.hasReferenceTime) {
            Record& l = r.Add("ReferenceTime");
            l.values = {Value::Int64(t.referenceStart), Value::Int64(t.referenceStop)};
        }
    }
    return section;
}

}  // namespace lodsdk::fbx
