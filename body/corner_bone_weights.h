#pragma once
// The bone influences of every corner of a body, held as the skins give them: once per
// control point of each skinned mesh, a corner reading those of its control point. Every
// corner of a control point has the same influences, so this holds what a list with one
// entry per corner would, in a fraction of its memory.

#include <cstddef>
#include <span>
#include <vector>

#include "body/bone_weight.h"

namespace ostrel {

class corner_bone_weights {
public:
    // Appends the corners of the body's next mesh: the control point of each corner, and
    // the influences of every control point (empty for a mesh without skin). The points
    // are not copied: they must stay as they are while this lives.
    void add_mesh(std::span<const int> control_point_of, std::vector<BoneWeight> point_weights, bool skinned);

    // Corners covered: every corner of the body once one of its meshes is skinned, else none.
    std::size_t size() const { return any_skinned_ ? corner_count_ : 0; }
    bool empty() const { return size() == 0; }
    // The influences of a corner below size(); all zero for a corner of a mesh without skin.
    BoneWeight operator[](std::size_t corner) const;
    // The influences of every control point of the body's mesh `mesh` (empty without skin).
    std::span<BoneWeight> point_weights(std::size_t mesh) { return meshes_.at(mesh).point_weights; }

    void shrink_to_fit() { meshes_.shrink_to_fit(); }

private:
    struct mesh_weights {
        std::size_t end;  // one past the mesh's last body corner
        std::span<const int> control_point_of;
        std::vector<BoneWeight> point_weights;
    };

    std::vector<mesh_weights> meshes_;
    std::size_t corner_count_ = 0;
    bool any_skinned_ = false;
};

}  // namespace ostrel
