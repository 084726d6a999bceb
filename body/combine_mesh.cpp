// Joining a body's rebuilt cloned meshes (one per material) back into the first one:
// control points, skin influences, blend-shape targets, every layer element (material
// indices included), triangles and the origins of points and triangles appended,
// normals generated where none were carried, the other meshes detached.

#include "body/body.h"
#include "body/detach_mesh.h"
#include "sdk/convert/layer_element_append.h"
#include "sdk/scene/fbxblendshape.h"
#include "sdk/scene/fbxblendshapechannel.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxshape.h"

namespace ostrel {

using lodsdk::FbxBlendShape;
using lodsdk::FbxBlendShapeChannel;
using lodsdk::FbxCluster;
using lodsdk::FbxDeformer;

namespace {

const FbxBlendShape* blend_shape(const FbxMesh& mesh, int index)
{
    return lodsdk::FbxCast<FbxBlendShape>(mesh.GetDeformer(index, FbxDeformer::eBlendShape));
}

// Whether the blend shapes of two meshes have the same deformers, channels and
// target counts, with no null channel.
bool blend_shapes_line_up(const FbxMesh& a, const FbxMesh& b)
{
    const int deformers = a.GetDeformerCount(FbxDeformer::eBlendShape);
    if (deformers != b.GetDeformerCount(FbxDeformer::eBlendShape))
        return false;
    bool same = true;
    for (int j = 0; j < deformers; ++j) {
        const FbxBlendShape* da = blend_shape(a, j);
        const FbxBlendShape* db = blend_shape(b, j);
        const int channels = da ? da->GetBlendShapeChannelCount() : 0;
        if (channels != (db ? db->GetBlendShapeChannelCount() : 0)) {
            same = false;
            continue;
        }
        for (int k = 0; k < channels; ++k) {
            const FbxBlendShapeChannel* ca = da->GetBlendShapeChannel(k);
            const FbxBlendShapeChannel* cb = db->GetBlendShapeChannel(k);
            if (ca == nullptr || cb == nullptr || ca->GetTargetShapeCount() != cb->GetTargetShapeCount())
                same = false;
        }
    }
    return same;
}

// The cluster of the first mesh's skeleton that receives a bone's influences: the bone
// at the same position when it has the same link, else the first with that link.
FbxCluster* matching_cluster(const skeleton& first, std::size_t position, const FbxCluster& bone)
{
    const lodsdk::FbxNode* link = bone.GetLink();
    if (position < first.bones.size()) {
        FbxCluster* same = first.bones[position].cluster;
        if (same != nullptr && same->GetLink() == link)
            return same;
    }
    if (link == nullptr)
        return nullptr;
    for (const skeleton::bone& b : first.bones) {
        if (b.cluster != nullptr && b.cluster->GetLink() == link)
            return b.cluster;
    }
    return nullptr;
}

void append_skin(const skeleton* first, const skeleton* appended, int point_offset)
{
    if (first == nullptr || appended == nullptr)
        return;
    for (std::size_t l = 0; l < appended->bones.size(); ++l) {
        const FbxCluster* bone = appended->bones[l].cluster;
        FbxCluster* target = bone ? matching_cluster(*first, l, *bone) : nullptr;
        if (target == nullptr)
            continue;
        const int count = bone->GetControlPointIndicesCount();
        const int* points = bone->GetControlPointIndices();
        const double* weights = bone->GetControlPointWeights();
        for (int m = 0; m < count; ++m)
            target->AddControlPointIndex(point_offset + points[m], weights[m]);
    }
}

void append_shape(const lodsdk::FbxShape& source, lodsdk::FbxShape& target)
{
    const int a = source.GetControlPointsCount();
    const int g = target.GetControlPointsCount();
    target.SetControlPointCount(g + a);
    for (int p = 0; p < a; ++p)
        target.ControlPoints()[static_cast<std::size_t>(g + p)] = source.ControlPoints()[static_cast<std::size_t>(p)];
    for (int moved : source.ControlPointIndices())
        target.AddControlPointIndex(moved + g);
}

void append_blend_shapes(const FbxMesh& source, const FbxMesh& target)
{
    const int deformers = source.GetDeformerCount(FbxDeformer::eBlendShape);
    if (deformers == 0 || deformers != target.GetDeformerCount(FbxDeformer::eBlendShape))
        return;
    for (int t = 0; t < deformers; ++t) {
        const FbxBlendShape* ds = blend_shape(source, t);
        const FbxBlendShape* dt = blend_shape(target, t);
        if (ds == nullptr || dt == nullptr || ds->GetBlendShapeChannelCount() != dt->GetBlendShapeChannelCount())
            continue;
        for (int u = 0; u < ds->GetBlendShapeChannelCount(); ++u) {
            const FbxBlendShapeChannel* cs = ds->GetBlendShapeChannel(u);
            const FbxBlendShapeChannel* ct = dt->GetBlendShapeChannel(u);
            if (cs == nullptr || ct == nullptr || cs->GetTargetShapeCount() != ct->GetTargetShapeCount())
                continue;
            for (int v = 0; v < cs->GetTargetShapeCount(); ++v) {
                const lodsdk::FbxShape* ss = cs->GetTargetShape(v);
                lodsdk::FbxShape* st = ct->GetTargetShape(v);
                if (ss != nullptr && st != nullptr && ss != st)
                    append_shape(*ss, *st);
            }
        }
    }
}

// The source's polygons after the target's, and its edge list after the target's when
// the target has one (the two share no points, so they share no edges).
void append_triangles(const FbxMesh& source, FbxMesh& target, int point_offset)
{
    const int corner_offset = target.GetPolygonVertexCount();
    if (target.GetMeshEdgeCount() > 0) {
        for (int corner : source.EdgeCorners())
            target.EdgeCorners().push_back(corner_offset + corner);
    }
    for (int p = 0; p < source.GetPolygonCount(); ++p) {
        target.BeginPolygon(-1, -1, source.GetPolygonGroup(p), true);
        for (int k = 0; k < source.GetPolygonSize(p); ++k)
            target.AddPolygon(point_offset + source.GetPolygonVertex(p, k), -1);
        target.EndPolygon();
    }
}

// The source's origins after the target's `count` items; an empty list stands for each
// item being its own origin and is spelled out first.
void append_origins(std::vector<int>& target, int count, const std::vector<int>& source, int source_count)
{
    if (target.empty()) {
        for (int i = 0; i < count; ++i)
            target.push_back(i);
    }
    if (!source.empty()) {
        target.insert(target.end(), source.begin(), source.end());
        return;
    }
    for (int i = 0; i < source_count; ++i)
        target.push_back(i);
}

// Whether the layer elements of two meshes pair up by position, so that each of the
// second's can be appended to the first's.
bool same_layers(const FbxMesh& a, const FbxMesh& b)
{
    if (a.GetElementCount() != b.GetElementCount())
        return false;
    for (int e = 0; e < a.GetElementCount(); ++e) {
        if (!lodsdk::CanAppendLayerElement(*a.GetElement(e), *b.GetElement(e)))
            return false;
    }
    return true;
}

void append_layers(const FbxMesh& source, FbxMesh& target)
{
    for (int e = 0; e < target.GetElementCount(); ++e)
        lodsdk::AppendLayerElement(*target.GetElement(e), *source.GetElement(e));
}

// Combining needs every mesh rebuilt: triangles only, and layer elements that pair up.
bool rebuilt_for_combine(const body& b, const clone_bindings& bound)
{
    if (b.current_triangles_length <= 0)
        return false;
    const FbxMesh* first = bound.front().cloned_mesh;
    for (const clone_binding& m : bound) {
        const FbxMesh* mesh = m.cloned_mesh;
        if (mesh == nullptr || first == nullptr || !mesh->IsTriangleMesh() || !same_layers(*first, *mesh))
            return false;
    }
    return true;
}

}  // namespace

bool body::is_combine_blend_shape_safe(const clone_bindings& bound) const
{
    if (bound.size() < 2)
        return true;
    const FbxMesh* first = bound[0].cloned_mesh;
    bool safe = first != nullptr;
    for (std::size_t i = 1; i < bound.size(); ++i) {
        const FbxMesh* other = bound[i].cloned_mesh;
        if (first == nullptr || other == nullptr || !blend_shapes_line_up(*other, *first))
            safe = false;
    }
    return safe;
}

void body::combine_mesh(clone_bindings& bound) const
{
    if (bound.size() < 2 || !is_combine_blend_shape_safe(bound) || !rebuilt_for_combine(*this, bound))
        return;
    FbxMesh& target = *bound[0].cloned_mesh;
    const skeleton* first_skeleton = bound[0].cloned_skeleton.get();
    for (std::size_t c = 1; c < bound.size(); ++c) {
        const FbxMesh& source = *bound[c].cloned_mesh;
        const int point_offset = target.GetControlPointsCount();
        append_origins(target.ControlPointOrigins(), point_offset, source.ControlPointOrigins(),
                       source.GetControlPointsCount());
        append_origins(target.PolygonOrigins(), target.GetPolygonCount(), source.PolygonOrigins(),
                       source.GetPolygonCount());
        target.ControlPoints().insert(target.ControlPoints().end(), source.ControlPoints().begin(),
                                      source.ControlPoints().end());
        if (!bone_weights.empty())
            append_skin(first_skeleton, bound[c].cloned_skeleton.get(), point_offset);
        append_blend_shapes(source, target);
        append_layers(source, target);
        append_triangles(source, target, point_offset);
    }
    // A body that carries no normals gets generated ones, so that the joined
    // per-material parts shade as one surface.
    if (target.GetElementNormalCount() == 0)
        target.GenerateNormals(true, true, false);
    lodsdk::FbxNode* node = target.GetNode(0);
    if (node == nullptr)
        return;
    // The joined meshes, and their bones, are gone from the clone once no node holds them.
    for (std::size_t l = 1; l < bound.size(); ++l) {
        detach_mesh(*node, bound[l].cloned_mesh);
        bound[l].cloned_mesh = nullptr;
        bound[l].cloned_skeleton.reset();
    }
    node->SetNodeAttribute(&target);
}

}  // namespace ostrel
