#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "simplifier/half_edge_records.h"

namespace one_x_mesh {

// Which faces of a gathered fan have a given vertex as a far corner, found
// without walking the fan: every (far corner, face) pair sorted once.
class Fan_Lookup {
public:
    // Face i of the fan has far corners next[i] and prev[i].
    void build(const std::vector<const My_Half_vertex*>& next, const std::vector<const My_Half_vertex*>& prev);
    // Appends to `faces` the fan positions of the faces with w as a far
    // corner, in increasing order.
    void faces_of(const My_Half_vertex* w, std::vector<uint32_t>& faces) const;

private:
    std::vector<std::pair<const My_Half_vertex*, uint32_t>> pairs_;
};

}  // namespace one_x_mesh
