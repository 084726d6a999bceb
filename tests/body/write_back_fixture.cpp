#include "tests/body/write_back_fixture.h"

#include <string>

#include "sdk/scene/fbxblendshape.h"
#include "sdk/scene/fbxblendshapechannel.h"
#include "sdk/scene/fbxshape.h"
#include "sdk/scene/fbxsurfacematerial.h"

namespace lodcmd_test {

using namespace lodsdk;
using ostrel::body;

const std::vector<double> quad_points = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
const std::vector<int> quad_corners = {0, 1, 2, 0, 2, 3};

std::vector<int> polygon_vertices(const FbxMesh& mesh)
{
    const int* corners = mesh.GetPolygonVertices();
    return corners ? std::vector<int>(corners, corners + mesh.GetPolygonVertexCount()) : std::vector<int>{};
}

std::vector<int> cluster_points(const FbxCluster& cluster)
{
    const int* points = cluster.GetControlPointIndices();
    return points ? std::vector<int>(points, points + cluster.GetControlPointIndicesCount()) : std::vector<int>{};
}

void write_back_fixture::TearDown()
{
    bound.clear();
    bodies.clear();
    if (clone != nullptr)
        clone->Destroy(true);
    sdk_scene_fixture::TearDown();
}

body& write_back_fixture::make_body(FbxNode* node)
{
    bodies.push_back(std::make_unique<body>(node));
    return *bodies.back();
}

void write_back_fixture::at_full_detail(body& b)
{
    b.current_triangles = b.triangles;
    b.current_triangles_length = static_cast<std::int32_t>(b.triangles.size());
}

void write_back_fixture::with_current(body& b, std::vector<int> list)
{
    b.current_triangles = std::move(list);
    b.current_triangles_length = static_cast<std::int32_t>(b.current_triangles.size());
}

void write_back_fixture::drop_clone()
{
    bound.clear();
    clone->Destroy(true);
    clone = nullptr;
}

FbxNode* write_back_fixture::cloned(const char* name)
{
    if (clone == nullptr)
        clone = FbxCast<FbxScene>(scene->Clone(FbxObject::eDeepClone));
    return clone->GetRootNode()->FindChild(name);
}

FbxMesh* write_back_fixture::write_back(body& b, const char* name)
{
    FbxNode* node = cloned(name);
    b.fill_and_shrink_cloned_mesh(node, bound);
    return node->GetMesh();
}

FbxShape* write_back_fixture::add_blend_shape(FbxMesh* mesh, int channels)
{
    FbxBlendShape* blend = FbxBlendShape::Create(scene, "");
    mesh->AddDeformer(blend);
    FbxShape* first = nullptr;
    for (int c = 0; c < channels; ++c) {
        FbxBlendShapeChannel* channel = FbxBlendShapeChannel::Create(scene, "");
        blend->AddBlendShapeChannel(channel);
        FbxShape* shape = FbxShape::Create(scene, "");
        shape->InitControlPoints(mesh->GetControlPointsCount());
        for (int p = 0; p < mesh->GetControlPointsCount(); ++p)
            shape->SetControlPointAt(mesh->GetControlPointAt(p), p);
        channel->AddTargetShape(shape);
        if (first == nullptr)
            first = shape;
    }
    return first;
}

void write_back_fixture::add_materials(FbxNode* node, int count)
{
    for (int m = 0; m < count; ++m)
        node->AddMaterial(FbxSurfaceLambert::Create(scene, ("material" + std::to_string(m)).c_str()));
}

std::vector<FbxMesh*> write_back_fixture::add_parts(FbxNode* node, int count)
{
    std::vector<FbxMesh*> parts;
    for (int m = 0; m < count; ++m)
        parts.push_back(add_mesh(node, {double(m), 0, 0, double(m) + 1, 0, 0, double(m), 1, 0}, {0, 1, 2}));
    return parts;
}

}  // namespace lodcmd_test
