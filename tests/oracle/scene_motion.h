#pragma once
// Where a reader places the nodes of a scene: every node's world matrix in the rest
// pose and at sampled times of each animation. The motion of an output is compared
// with its input's node by node (by name), in metres, with positions measured against
// the size of the input scene.

#include <array>
#include <string>
#include <vector>

namespace lodcmd_oracle {

// Row-major 4x4 acting on column vectors: the translation is elements 3, 7 and 11.
using matrix4 = std::array<double, 16>;

matrix4 identity_matrix();
matrix4 multiply(const matrix4& a, const matrix4& b);
// Translation, then the unit quaternion (x, y, z, w), then the scale, as glTF composes them.
matrix4 trs_matrix(const std::array<double, 3>& t, const std::array<double, 4>& q, const std::array<double, 3>& s);

struct node_pose {
    std::string name;
    matrix4 world;
};

struct scene_pose {
    std::string animation;  // empty for the rest pose
    double time = 0;        // seconds into the animation
    std::vector<node_pose> nodes;
};

struct scene_motion {
    double metres_per_unit = 1;  // of the reader's world coordinates
    double size = 0;             // largest extent of the scene at rest (nodes and meshes), in those units
    std::vector<scene_pose> poses;
};

// One line per node whose world matrix moves in some pose of the input: further than a
// thousandth of the input's size, or its axes by more than a thousandth of their
// length (a rotation, or a scale, as when the nodes carry a unit conversion in other
// numbers); and per pose of the input that the output does not have. Nodes are
// matched by name; those whose name is not once on each side in their order.
std::vector<std::string> motion_differences(const scene_motion& input, const scene_motion& output);

}  // namespace lodcmd_oracle
