#include "sdk/fbx/import/record_arrays.h"

#include <limits>

namespace lodsdk::fbx {

std::span<const double> RecordDoubles(const Record& r, std::vector<double>& scratch) {
    if (r.values.size() == 1)
        if (const std::vector<double>* d = r.values[0].Float64s()) return *d;
    scratch = r.FlatDoubles();
    return scratch;
}

bool RecordInt32s(const Record& r, std::vector<std::int32_t>& scratch, std::span<const std::int32_t>& out) {
    if (r.values.size() == 1)
        if (const std::vector<std::int32_t>* d = r.values[0].Int32s()) {
            out = *d;
            return true;
        }
    std::vector<std::int64_t> wide = r.FlatInts();
    scratch.clear();
    scratch.reserve(wide.size());
    for (std::int64_t v : wide) {
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return false;
        scratch.push_back(static_cast<std::int32_t>(v));
    }
    out = scratch;
    return true;
}

std::span<const double> ChildDoubles(const Record& parent, std::string_view name, std::vector<double>& scratch) {
    const Record* r = parent.Find(name);
    return r ? RecordDoubles(*r, scratch) : std::span<const double>{};
}

bool ChildInt32s(const Record& parent, std::string_view name, std::vector<std::int32_t>& scratch,
                  std::span<const std::int32_t>& out) {
    const Record* r = parent.Find(name);
    if (!r) {
        out = {};
        return true;
    }
    return RecordInt32s(*r, scratch, out);
}

}  // namespace lodsdk::fbx
