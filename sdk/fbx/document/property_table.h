#pragma once
// Typed view of a Properties70 (`P: name, type, label, flags, values...`) or
// Properties60 (`Property: name, type, flags, values...`) block.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/records/record.h"

namespace lodsdk::fbx {

struct Property {
    std::string name;
    std::string type;
    std::string label;    // empty in Properties60
    std::string flags;    // "A", "A+U", "H", ...
    std::vector<Value> values;

    double Number(std::size_t i = 0, double fallback = 0.0) const;
    std::int64_t Integer(std::size_t i = 0, std::int64_t fallback = 0) const;
    std::string Text(std::size_t i = 0) const;
    std::array<double, 3> Vector3(std::array<double, 3> fallback = {0, 0, 0}) const;

    bool Animatable() const { return flags.find('A') != std::string::npos; }
    bool UserDefined() const { return flags.find('U') != std::string::npos; }
};

// Properties looked up by name; an entry missing here is looked up in the defaults
// (the Definitions template of the object's kind) when they are set.
class PropertyTable {
public:
    // Reads a Properties70 or Properties60 block; entries that are not P/Property
    // records or carry too few strings are skipped.
    static PropertyTable Parse(const Record& block);

    void Add(Property p);
    void SetDefaults(const PropertyTable* defaults) { mDefaults = defaults; }
    const PropertyTable* Defaults() const { return mDefaults; }

    const Property* Find(std::string_view name) const;          // own entries, then defaults
    const Property* FindOwn(std::string_view name) const;      // own entries only
    const std::vector<Property>& Entries() const { return mEntries; }

    double Number(std::string_view name, double fallback) const;
    std::int64_t Integer(std::string_view name, std::int64_t fallback) const;
    std::string Text(std::string_view name, std::string_view fallback = {}) const;
    std::array<double, 3> Vector3(std::string_view name, std::array<double, 3> fallback) const;

    // The block form of these entries: "Properties70" with P records (4 strings) or
    // "Properties60" with Property records (3 strings).
    Record ToRecord(bool properties70) const;

private:
    std::vector<Property> mEntries;
    std::map<std::string, std::size_t, std::less<>> mIndex;
    const PropertyTable* mDefaults = nullptr;
};

// The Properties70 or Properties60 child of an object record, or null.
const Record* FindPropertiesBlock(const Record& object);

}  // namespace lodsdk::fbx
