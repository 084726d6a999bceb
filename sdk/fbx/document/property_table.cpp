#include "sdk/fbx/document/property_table.h"

namespace lodsdk::fbx {

namespace {

std::size_t LeadingStrings(const Record& r) {
    std::size_t n = 0;
    while (n < r.values.size() && r.values[n].GetType() == Value::Type::String) ++n;
    return n;
}

}  // namespace

double Property::Number(std::size_t i, double fallback) const {
    if (i >= values.size() || !values[i].IsNumber()) return fallback;
    return values[i].ToDouble();
}

std::int64_t Property::Integer(std::size_t i, std::int64_t fallback) const {
    if (i >= values.size() || !values[i].IsNumber()) return fallback;
    const Value& v = values[i];
    if (v.GetType() == Value::Type::Float32 || v.GetType() == Value::Type::Float64) {
        double d = v.ToDouble();
        if (!(d > -9.2e18 && d < 9.2e18)) return fallback;
        return static_cast<std::int64_t>(d);
    }
    return v.ToInt();
}

std::string Property::Text(std::size_t i) const {
    if (i >= values.size() || !values[i].IsString()) return {};
    return values[i].ToString();
}

std::array<double, 3> Property::Vector3(std::array<double, 3> fallback) const {
    if (values.size() < 3) return fallback;
    return {Number(0, fallback[0]), Number(1, fallback[1]), Number(2, fallback[2])};
}

PropertyTable PropertyTable::Parse(const Record& block) {
    PropertyTable table;
    const bool p70 = block.name == "Properties70";
    const std::size_t strings = p70 ? 4 : 3;
    for (const Record& r : block.children) {
        if (r.name != (p70 ? "P" : "Property")) continue;
        if (LeadingStrings(r) < strings - 1) continue;   // the flags string may be missing
        Property p;
        p.name = r.values[0].ToString();
        p.type = r.values[1].ToString();
        std::size_t next = 2;
        if (p70) p.label = r.values[next++].ToString();
        if (next < r.values.size() && r.values[next].GetType() == Value::Type::String)
            p.flags = r.values[next++].ToString();
        p.values.assign(r.values.begin() + static_cast<std::ptrdiff_t>(next), r.values.end());
        table.Add(std::move(p));
    }
    return table;
}

void PropertyTable::Add(Property p) {
    auto it = mIndex.find(p.name);
    if (it != mIndex.end()) {
        mEntries[it->second] = std::move(p);   // a repeated name: the last entry wins
        return;
    }
    mIndex.emplace(p.name, mEntries.size());
    mEntries.push_back(std::move(p));
}

const Property* PropertyTable::FindOwn(std::string_view name) const {
    auto it = mIndex.find(name);
    return it == mIndex.end() ? nullptr : &mEntries[it->second];
}

const Property* PropertyTable::Find(std::string_view name) const {
    if (const Property* p = FindOwn(name)) return p;
    return mDefaults ? mDefaults->Find(name) : nullptr;
}

double PropertyTable::Number(std::string_view name, double fallback) const {
    const Property* p = Find(name);
    return p ? p->Number(0, fallback) : fallback;
}

std::int64_t PropertyTable::Integer(std::string_view name, std::int64_t fallback) const {
    const Property* p = Find(name);
    return p ? p->Integer(0, fallback) : fallback;
}

std::string PropertyTable::Text(std::string_view name, std::string_view fallback) const {
    const Property* p = Find(name);
    if (!p || p->values.empty() || !p->values[0].IsString()) return std::string(fallback);
    return p->values[0].ToString();
}

std::array<double, 3> PropertyTable::Vector3(std::string_view name, std::array<double, 3> fallback) const {
    const Property* p = Find(name);
    return p ? p->Vector3(fallback) : fallback;
}

Record PropertyTable::ToRecord(bool properties70) const {
    Record block;
    block.name = properties70 ? "Properties70" : "Properties60";
    block.block = true;
    for (const Property& p : mEntries) {
        Record& r = block.Add(properties70 ? "P" : "Property");
        r.values.push_back(Value::String(p.name));
        r.values.push_back(Value::String(p.type));
        if (properties70) r.values.push_back(Value::String(p.label));
        r.values.push_back(Value::String(p.flags));
        r.values.insert(r.values.end(), p.values.begin(), p.values.end());
    }
    return block;
}

const Record* FindPropertiesBlock(const Record& object) {
    if (const Record* r = object.Find("Properties70")) return r;
    return object.Find("Properties60");
}

}  // namespace lodsdk::fbx
