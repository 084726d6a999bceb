#pragma once
// Where a body corner comes from: which of the body's meshes, and which corner of
// that mesh. Corners are numbered across the meshes in mesh order.

#include <cstddef>
#include <optional>
#include <vector>

namespace ostrel {

struct corner_source {
    int mesh = 0;    // entry of the body's meshes
    int corner = 0;  // corner of that mesh, in polygon-vertex order
};

class corner_sources {
public:
    // From the corner count of every mesh, in mesh order.
    explicit corner_sources(const std::vector<int>& corner_counts);

    // The source of a body corner; nothing for a number outside the body.
    std::optional<corner_source> of(int body_corner) const;
    // The body's corners, all meshes together.
    std::size_t count() const { return ends_.empty() ? 0 : static_cast<std::size_t>(ends_.back()); }

private:
    std::vector<int> ends_;  // per mesh, one past its last body corner
};

}  // namespace ostrel
