#include "body/corner_bone_weights.h"

#include <algorithm>
#include <utility>

namespace ostrel {

void corner_bone_weights::add_mesh(std::span<const int> control_point_of, std::vector<BoneWeight> point_weights,
                                   bool skinned)
{
    corner_count_ += control_point_of.size();
    any_skinned_ = any_skinned_ || skinned;
    meshes_.push_back({corner_count_, control_point_of, std::move(point_weights)});
}

BoneWeight corner_bone_weights::operator[](std::size_t corner) const
{
    const auto mesh = std::upper_bound(meshes_.begin(), meshes_.end(), corner,
                                       [](std::size_t c, const mesh_weights& m) { return c < m.end; });
    if (mesh == meshes_.end())
        return {};
    const std::size_t first = mesh->end - mesh->control_point_of.size();
    const auto point = static_cast<std::size_t>(mesh->control_point_of[corner - first]);
    return point < mesh->point_weights.size() ? mesh->point_weights[point] : BoneWeight{};
}

}  // namespace ostrel
