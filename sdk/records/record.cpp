/*
 * Lookup, building and flattening for the record tree. Searches are linear, compare names exactly
 * and return pointers into the tree's own vectors, which adding records can invalidate.
 */
#include "sdk/records/record.h"

#include <type_traits>

namespace lodsdk::fbx {

namespace {

template <class T>
void AppendFlat(const Record& r, std::vector<T>& out)
{
    // Values 5, {1, 2}, "x", 7 flatten to 5, 1, 2, 7: strings and raw data are skipped. Integers
    // have their own path so that large 64-bit values do not pass through double.
    for (const Value& v : r.values) {
        if (v.IsNumber()) {
            if constexpr (std::is_same_v<T, double>) out.push_back(v.ToDouble());
            else out.push_back(v.ToInt());
        } else if (v.IsArray()) {
            std::vector<T> part;
            if constexpr (std::is_same_v<T, double>) part = v.ToDoubles();
            else part = v.ToInts();
            out.insert(out.end(), part.begin(), part.end());
        }
    }
}

}  // namespace

const Record* Record::Find(std::string_view childName) const
{
    for (const Record& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

std::vector<const Record*> Record::FindAll(std::string_view childName) const
{
    std::vector<const Record*> found;
    for (const Record& c : children)
        if (c.name == childName) found.push_back(&c);
    return found;
}

// The returned reference is good until the next Add() on the same record, which may move the
// children.
Record& Record::Add(std::string childName)
{
    block = true;
    Record& child = children.emplace_back();
    child.name = std::move(childName);
    return child;
}

std::vector<double> Record::FlatDoubles() const
{
    std::vector<double> out;
    AppendFlat(*this, out);
    return out;
}

std::vector<std::int64_t> Record::FlatInts() const
{
    std::vector<std::int64_t> out;
    AppendFlat(*this, out);
    return out;
}

// Looks at top-level records and does not descend; with duplicates the first in file order wins.
const Record* Document::Find(std::string_view name) const
{
    for (const Record& r : records)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace lodsdk::fbx
