#include "body/weld_points.h"

#include <unordered_map>

#include "simplifier/geometry_functors.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxmesh.h"

namespace ostrel {

using lodsdk::FbxCluster;

namespace {

using position_map =
    std::unordered_map<Vector3<float>, int, one_x_mesh::PositionHash, one_x_mesh::PositionCompare>;

// The cluster of the bone a slot names, or null when the skeleton has no such bone.
FbxCluster* bone_cluster(const skeleton* bones, float bone)
{
    if (bones == nullptr || !(bone >= 0.0f) || !(bone < static_cast<float>(bones->bones.size())))
        return nullptr;
    const auto number = static_cast<std::size_t>(bone);
    return number < bones->bones.size() ? bones->bones[number].cluster : nullptr;
}

void add_influences(const BoneWeight& e, int point, const skeleton* bones)
{
    const float slots[4][2] = {{e.bone_index0, e.weight0},
                               {e.bone_index1, e.weight1},
                               {e.bone_index2, e.weight2},
                               {e.bone_index3, e.weight3}};
    for (const auto& slot : slots) {
        if (slot[1] == 0.0f)
            continue;
        if (FbxCluster* cluster = bone_cluster(bones, slot[0]))
            cluster->AddControlPointIndex(point, static_cast<double>(slot[1]));
    }
}

}  // namespace

welded_points weld_points(const std::vector<int>& corners, const std::vector<Vector3<float>>& positions,
                          const corner_bone_weights& weights, lodsdk::FbxMesh& mesh, const skeleton* bones)
{
    welded_points w;
    position_map map;
    w.corner_points.reserve(corners.size());
    mesh.InitControlPoints(static_cast<int>(corners.size()));
    lodsdk::FbxVector4* points = mesh.GetControlPoints();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const int c = corners[i];
        const Vector3<float>& v = positions[i];
        const int count = static_cast<int>(w.point_corners.size());
        const auto [it, added] = map.try_emplace(v, count);
        if (added) {
            points[count] = lodsdk::FbxVector4(v.x, v.y, v.z, 1.0);
            if (static_cast<std::size_t>(c) < weights.size())
                add_influences(weights[static_cast<std::size_t>(c)], count, bones);
            w.point_corners.push_back(c);
        }
        w.corner_points.push_back(it->second);
    }
    mesh.SetControlPointCount(static_cast<int>(w.point_corners.size()));
    return w;
}

}  // namespace ostrel
