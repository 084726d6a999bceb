// Bone influences of a body's corners: the four strongest influences of each control
// point over all skin clusters of a mesh, scaled to sum to 1.

#include <algorithm>
#include <utility>

#include "body/body.h"
#include "body/mesh_corners.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxskin.h"

namespace ostrel {

using lodsdk::FbxCluster;
using lodsdk::FbxDeformer;
using lodsdk::FbxSkin;
using BoneWeight = body::BoneWeight;

namespace {

float& weight_in(BoneWeight& e, int slot)
{
    switch (slot) {
    case 0: return e.weight0;
    case 1: return e.weight1;
    case 2: return e.weight2;
    default: return e.weight3;
    }
}

float& bone_in(BoneWeight& e, int slot)
{
    switch (slot) {
    case 0: return e.bone_index0;
    case 1: return e.bone_index1;
    case 2: return e.bone_index2;
    default: return e.bone_index3;
    }
}

// The slot holding the smallest weight, ties going to the lowest slot.
int weakest_slot(const BoneWeight& e)
{
    int slot = 0;
    if (e.weight0 > e.weight1)
        slot = 1;
    if (std::min(e.weight0, e.weight1) > e.weight2)
        slot = 2;
    if (std::min({e.weight0, e.weight1, e.weight2}) > e.weight3)
        slot = 3;
    return slot;
}

// Keeps the influence when it beats the weakest kept one; zero and NaN weights never do.
void add_influence(BoneWeight& e, int bone, double weight)
{
    if (weight == 0.0)
        return;
    const int slot = weakest_slot(e);
    if (!(weight > static_cast<double>(weight_in(e, slot))))
        return;
    bone_in(e, slot) = static_cast<float>(bone);
    weight_in(e, slot) = static_cast<float>(weight);
}

void add_cluster(std::vector<BoneWeight>& table, const FbxCluster& cluster, int bone)
{
    const int count = cluster.GetControlPointIndicesCount();
    const int* points = cluster.GetControlPointIndices();
    const double* weights = cluster.GetControlPointWeights();
    if (count <= 0 || points == nullptr || weights == nullptr)
        return;
    const auto size = static_cast<int>(table.size());
    for (int i = 0; i < count; ++i) {
        if (points[i] < 0 || points[i] >= size)
            continue;
        add_influence(table[points[i]], bone, weights[i]);
    }
}

// Influences of every control point over all skins of the mesh.
std::vector<BoneWeight> influence_table(const FbxMesh& mesh, int control_points)
{
    std::vector<BoneWeight> table(static_cast<std::size_t>(std::max(control_points, 0)), BoneWeight{});
    int base = 0;
    for (int d = 0; d < mesh.GetDeformerCount(FbxDeformer::eSkin); ++d) {
        const auto* skin = lodsdk::FbxCast<FbxSkin>(mesh.GetDeformer(d, FbxDeformer::eSkin));
        if (skin == nullptr)
            continue;
        const int clusters = skin->GetClusterCount();
        for (int c = 0; c < clusters; ++c) {
            const FbxCluster* cluster = skin->GetCluster(c);
            if (cluster != nullptr && cluster->GetLink() != nullptr)
                add_cluster(table, *cluster, base + c);
        }
        base += clusters;
    }
    return table;
}

// The kept weights scaled so that they sum to 1, as skinning readers expect; a point
// without influences stays all zero.
void scale_to_unit_sum(BoneWeight& e)
{
    const double sum = static_cast<double>(e.weight0) + e.weight1 + e.weight2 + e.weight3;
    if (!(sum > 0.0))
        return;
    e.weight0 = static_cast<float>(e.weight0 / sum);
    e.weight1 = static_cast<float>(e.weight1 / sum);
    e.weight2 = static_cast<float>(e.weight2 / sum);
    e.weight3 = static_cast<float>(e.weight3 / sum);
}

}  // namespace

void body::fill_bone_weight_array()
{
    for (const ostrel_mesh& m : meshes) {
        const mesh_corners corners = corners_of(m.mesh);
        const bool skinned = m.mesh->GetDeformerCount(FbxDeformer::eSkin) > 0;
        std::vector<BoneWeight> table;
        if (skinned) {
            table = influence_table(*m.mesh, corners.control_point_count);
            for (BoneWeight& e : table)
                scale_to_unit_sum(e);
        }
        bone_weights.add_mesh(corners.control_point_of, std::move(table), skinned);
    }
}

}  // namespace ostrel
