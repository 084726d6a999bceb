#include "body/rewrite_blend_shapes.h"

#include "sdk/convert/shape_normal_offsets.h"
#include "sdk/scene/fbxblendshape.h"
#include "sdk/scene/fbxblendshapechannel.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxshape.h"

namespace ostrel {

using lodsdk::FbxDeformer;
using lodsdk::FbxShape;
using lodsdk::FbxVector4;

namespace {

// Where a target sits on its mesh.
struct target_place {
    int blend_shape;
    int channel;
    int shape;
};

// One target of a loaded mesh: which of the mesh's points it moves, and by how much.
struct loaded_target {
    const FbxShape* shape = nullptr;
    const lodsdk::FbxMesh* mesh = nullptr;
    std::vector<int> moved_at;  // per control point of the mesh, its place in the moved list, or -1
    std::optional<std::vector<double>> normals;
};

loaded_target target_of(const lodsdk::FbxMesh& mesh, const target_place& place)
{
    loaded_target target;
    target.shape = mesh.GetShape(place.blend_shape, place.channel, place.shape);
    if (target.shape == nullptr)
        return target;
    target.mesh = &mesh;
    target.moved_at.assign(static_cast<std::size_t>(mesh.GetControlPointsCount()), -1);
    const std::vector<int>& moved = target.shape->ControlPointIndices();
    for (std::size_t i = 0; i < moved.size(); ++i) {
        if (moved[i] >= 0 && static_cast<std::size_t>(moved[i]) < target.moved_at.size())
            target.moved_at[static_cast<std::size_t>(moved[i])] = static_cast<int>(i);
    }
    target.normals = lodsdk::KeptNormalOffsets(*target.shape);
    return target;
}

// The offset of one rebuilt point and its place in its source target's moved list.
struct point_move {
    FbxVector4 offset{0, 0, 0, 0};
    const loaded_target* target = nullptr;
    int moved_at = -1;
};

point_move move_of(const std::optional<corner_source>& source, const std::vector<loaded_target>& targets,
                   const loaded_meshes& loaded)
{
    point_move move;
    if (!source || static_cast<std::size_t>(source->mesh) >= targets.size())
        return move;
    const loaded_target& target = targets[static_cast<std::size_t>(source->mesh)];
    const auto& corners = loaded.corners[static_cast<std::size_t>(source->mesh)].control_point_of;
    if (target.shape == nullptr || source->corner < 0 || static_cast<std::size_t>(source->corner) >= corners.size())
        return move;
    const int point = corners[static_cast<std::size_t>(source->corner)];
    if (target.moved_at[static_cast<std::size_t>(point)] < 0)
        return move;
    const FbxVector4 to = target.shape->GetControlPointAt(point);
    const FbxVector4 from = target.mesh->GetControlPointAt(point);
    move.offset = FbxVector4(to[0] - from[0], to[1] - from[1], to[2] - from[2], 0.0);
    move.target = &target;
    move.moved_at = target.moved_at[static_cast<std::size_t>(point)];
    return move;
}

bool moves(const point_move& move)
{
    return move.offset[0] != 0.0 || move.offset[1] != 0.0 || move.offset[2] != 0.0;
}

void rewrite_shape(FbxShape& shape, const lodsdk::FbxMesh& rebuilt, const std::vector<loaded_target>& targets,
                   const std::vector<std::optional<corner_source>>& point_sources, const loaded_meshes& loaded)
{
    const bool with_normals = lodsdk::KeptNormalOffsets(shape).has_value();
    const int count = rebuilt.GetControlPointsCount();
    std::vector<FbxVector4> points(rebuilt.ControlPoints());
    std::vector<int> moved;
    std::vector<double> normals;
    for (int p = 0; p < count; ++p) {
        const point_move move = move_of(point_sources[static_cast<std::size_t>(p)], targets, loaded);
        if (!moves(move))
            continue;
        points[static_cast<std::size_t>(p)] = points[static_cast<std::size_t>(p)] + move.offset;
        moved.push_back(p);
        const std::optional<std::vector<double>>& from = move.target->normals;
        for (int k = 0; k < 3 && with_normals; ++k)
            normals.push_back(from ? (*from)[static_cast<std::size_t>(3 * move.moved_at + k)] : 0.0);
    }
    shape.RemoveAllElements();
    shape.ControlPoints() = std::move(points);
    shape.ControlPointIndices() = std::move(moved);
    lodsdk::SetKeptNormalOffsets(shape, with_normals ? std::optional(std::move(normals)) : std::nullopt);
}

// Some writers give a channel one full weight per moved point of its target; those no
// longer match the rebuilt moved points. A channel keeps one per target: its first
// ones, then 100 (full effect) for targets it gives none.
void one_full_weight_per_target(lodsdk::FbxBlendShapeChannel& channel)
{
    std::vector<double> weights = channel.FullWeights();
    weights.resize(static_cast<std::size_t>(channel.GetTargetShapeCount()), 100.0);
    channel.SetFullWeights(std::move(weights));
}

// Calls `visit` with every channel of the mesh's blend shapes, its blend shape and its number.
template <class Visit>
void for_each_channel(const lodsdk::FbxMesh& mesh, const Visit& visit)
{
    for (int d = 0; d < mesh.GetDeformerCount(FbxDeformer::eBlendShape); ++d) {
        const auto* blend = lodsdk::FbxCast<lodsdk::FbxBlendShape>(mesh.GetDeformer(d, FbxDeformer::eBlendShape));
        for (int c = 0; blend != nullptr && c < blend->GetBlendShapeChannelCount(); ++c) {
            if (lodsdk::FbxBlendShapeChannel* channel = blend->GetBlendShapeChannel(c))
                visit(*channel, d, c);
        }
    }
}

// Calls `visit` with every target shape of the mesh and its place.
template <class Visit>
void for_each_target(const lodsdk::FbxMesh& mesh, const Visit& visit)
{
    for_each_channel(mesh, [&visit](const lodsdk::FbxBlendShapeChannel& channel, int blend_shape, int number) {
        for (int t = 0; t < channel.GetTargetShapeCount(); ++t) {
            if (FbxShape* shape = channel.GetTargetShape(t))
                visit(*shape, target_place{blend_shape, number, t});
        }
    });
}

// Which loaded meshes give some rebuilt point: only their targets are read.
std::vector<bool> giving_meshes(const std::vector<std::optional<corner_source>>& point_sources, std::size_t meshes)
{
    std::vector<bool> giving(meshes, false);
    for (const std::optional<corner_source>& source : point_sources) {
        if (source && source->mesh >= 0 && static_cast<std::size_t>(source->mesh) < meshes)
            giving[static_cast<std::size_t>(source->mesh)] = true;
    }
    return giving;
}

}  // namespace

void rewrite_blend_shapes(lodsdk::FbxMesh& rebuilt, const std::vector<std::optional<corner_source>>& point_sources,
                          const loaded_meshes& loaded)
{
    const std::vector<bool> giving = giving_meshes(point_sources, loaded.meshes.size());
    for_each_target(rebuilt, [&](FbxShape& shape, const target_place& place) {
        std::vector<loaded_target> targets(loaded.meshes.size());
        for (std::size_t m = 0; m < loaded.meshes.size(); ++m) {
            if (giving[m])
                targets[m] = target_of(*loaded.meshes[m], place);
        }
        rewrite_shape(shape, rebuilt, targets, point_sources, loaded);
    });
    for_each_channel(rebuilt,
                     [](lodsdk::FbxBlendShapeChannel& channel, int, int) { one_full_weight_per_target(channel); });
}

void list_a_point_in_still_targets(lodsdk::FbxMesh& mesh)
{
    if (mesh.GetControlPointsCount() == 0)
        return;
    for_each_target(mesh, [&](FbxShape& shape, const target_place&) {
        if (!shape.ControlPointIndices().empty())
            return;
        const bool with_normals = lodsdk::KeptNormalOffsets(shape).has_value();
        if (shape.GetControlPointsCount() == 0)
            shape.SetControlPointCount(1);
        shape.SetControlPointAt(mesh.GetControlPointAt(0), 0);
        shape.AddControlPointIndex(0);
        if (with_normals)
            lodsdk::SetKeptNormalOffsets(shape, std::vector<double>{0.0, 0.0, 0.0});
    });
}

}  // namespace ostrel
