#include "simplifier/fan_lookup.h"

#include <algorithm>
#include <functional>

namespace one_x_mesh {

namespace {

using Pair = std::pair<const My_Half_vertex*, uint32_t>;

// Pointers compared through std::less, which orders unrelated pointers.
bool before(const Pair& a, const Pair& b) {
    if (a.first != b.first) return std::less<const My_Half_vertex*>()(a.first, b.first);
    return a.second < b.second;
}

}  // namespace

void Fan_Lookup::build(const std::vector<const My_Half_vertex*>& next,
                       const std::vector<const My_Half_vertex*>& prev) {
    pairs_.clear();
    for (std::size_t i = 0; i < next.size(); ++i) {
        pairs_.emplace_back(next[i], static_cast<uint32_t>(i));
        pairs_.emplace_back(prev[i], static_cast<uint32_t>(i));
    }
    std::sort(pairs_.begin(), pairs_.end(), before);
}

void Fan_Lookup::faces_of(const My_Half_vertex* w, std::vector<uint32_t>& faces) const {
    auto at = std::lower_bound(pairs_.begin(), pairs_.end(), Pair{w, 0}, before);
    for (; at != pairs_.end() && at->first == w; ++at) {
        // A face's two far corners differ, so each face is listed once.
        faces.push_back(at->second);
    }
}

}  // namespace one_x_mesh
