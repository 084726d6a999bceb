// The scene converters with a runner that spreads their work over threads: the same scene
// as one after another, meshes that share a blend-shape target included.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sdk/convert/fbxgeometryconverter.h"
#include "sdk/scene/fbxblendshape.h"
#include "sdk/scene/fbxblendshapechannel.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxshape.h"
#include "sdk/scene/fbxskin.h"
#include "sdk/scene/fbxsurfacematerial.h"
#include "sdk/scene/node_walk.h"
#include "tests/sdk/convert/scene_fixture.h"
#include "tests/sdk/parallel/thread_runner.h"

namespace lodsdk {
namespace {

using testing::Polygons;
using testing::SceneFixture;

using lodsdk::test::run_on_threads;

// A grid of quads (with a pentagon in each row) over `materials` slots, with normals, an
// indexed UV set, a skin and one blend-shape target (a new one unless `shared` is given).
FbxShape* add_grid(SceneFixture& f, const char* name, int columns, int materials, FbxShape* shared) {
    FbxNode* node = f.AddNode(name);
    for (int m = 0; m < materials; ++m)
        node->AddMaterial(FbxSurfaceMaterial::Create(f.scene(), (std::string(name) + std::to_string(m)).c_str()));
    std::vector<FbxVector4> points;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x <= columns; ++x) points.emplace_back(x, y, 0.1 * x * y);
    Polygons polygons;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < columns; x += 2) {
            const int a = y * (columns + 1) + x;
            polygons.push_back({a, a + 1, a + columns + 2, a + columns + 1});
            if (x + 2 <= columns) polygons.push_back({a + 1, a + 2, a + columns + 3, a + columns + 2, a + columns + 1});
        }
    FbxMesh* mesh = f.AddMesh(node, points, polygons);
    const int corners = mesh->GetPolygonVertexCount();
    auto* normals = mesh->CreateElementNormal();
    normals->SetMappingMode(FbxLayerElement::eByPolygonVertex);
    for (int c = 0; c < corners; ++c) normals->GetDirectArray().Add(FbxVector4(c, 1, 0, 0));
    auto* uvs = mesh->CreateElementUV("map");
    uvs->SetMappingMode(FbxLayerElement::eByPolygonVertex);
    uvs->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    for (int c = 0; c < corners; ++c) uvs->GetIndexArray().Add(c % 7);
    for (int i = 0; i < 7; ++i) uvs->GetDirectArray().Add(FbxVector2(i, 0.5 * i));
    auto* slots = mesh->CreateElementMaterial();
    slots->SetMappingMode(FbxLayerElement::eByPolygon);
    slots->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    for (int p = 0; p < mesh->GetPolygonCount(); ++p) slots->GetIndexArray().Add(p % materials);

    FbxSkin* skin = FbxSkin::Create(f.scene(), name);
    mesh->AddDeformer(skin);
    FbxCluster* cluster = FbxCluster::Create(f.scene(), name);
    cluster->SetLink(f.AddNode((std::string(name) + "_bone").c_str()));
    for (int p = 0; p < static_cast<int>(points.size()); p += 2) cluster->AddControlPointIndex(p, 0.1 * (p + 1));
    skin->AddCluster(cluster);

    FbxBlendShape* blend = FbxBlendShape::Create(f.scene(), name);
    mesh->AddDeformer(blend);
    FbxBlendShapeChannel* channel = FbxBlendShapeChannel::Create(f.scene(), name);
    blend->AddBlendShapeChannel(channel);
    FbxShape* target = shared;
    if (target == nullptr) {
        target = FbxShape::Create(f.scene(), name);
        for (std::size_t p = 0; p < points.size(); ++p) {
            target->ControlPoints().push_back(points[p] + FbxVector4(0, 0, 0.01 * static_cast<double>(p)));
            target->AddControlPointIndex(static_cast<int>(p));
        }
    }
    channel->AddTargetShape(target);
    return target;
}

void build(SceneFixture& f) {
    add_grid(f, "a", 8, 3, nullptr);
    add_grid(f, "b", 6, 2, nullptr);
    FbxShape* shared = add_grid(f, "c", 4, 2, nullptr);
    add_grid(f, "d", 4, 2, shared);   // same points, so one target serves both
    add_grid(f, "e", 10, 1, nullptr);
}

template <class T>
void append(std::vector<double>& out, const std::vector<T>& values) {
    for (const T& v : values) {
        if constexpr (std::is_arithmetic_v<T>)
            out.push_back(static_cast<double>(v));
        else
            for (int i = 0; i < static_cast<int>(sizeof(T) / sizeof(double)); ++i) out.push_back(v[i]);
    }
}

// What the conversions write, mesh after mesh in node order: points, corners, layers,
// skin influences, target points.
std::vector<double> digest(const FbxScene& scene) {
    std::vector<double> out;
    ForEachNode(scene.GetRootNode(), [&out](FbxNode& node) {
        for (int a = 0; a < node.GetNodeAttributeCount(); ++a) {
            const auto* mesh = FbxCast<FbxMesh>(node.GetNodeAttributeByIndex(a));
            if (mesh == nullptr) continue;
            append(out, mesh->ControlPoints());
            append(out, std::vector<int>(mesh->GetPolygonVertices(), mesh->GetPolygonVertices() + mesh->GetPolygonVertexCount()));
            append(out, mesh->GetElementNormal(0)->GetDirectArray().Values());
            append(out, mesh->GetElementUV(0)->GetIndexArray().Values());
            append(out, mesh->GetElementUV(0)->GetDirectArray().Values());
            append(out, mesh->GetElementMaterial(0)->GetIndexArray().Values());
            const auto* skin = static_cast<const FbxSkin*>(mesh->GetDeformer(0, FbxDeformer::eSkin));
            const FbxCluster* cluster = skin->GetCluster(0);
            const int influences = cluster->GetControlPointIndicesCount();
            append(out, std::vector<int>(cluster->GetControlPointIndices(), cluster->GetControlPointIndices() + influences));
            append(out, std::vector<double>(cluster->GetControlPointWeights(), cluster->GetControlPointWeights() + influences));
            const auto* blend = static_cast<const FbxBlendShape*>(mesh->GetDeformer(0, FbxDeformer::eBlendShape));
            const FbxShape* target = blend->GetBlendShapeChannel(0)->GetTargetShape(0);
            append(out, target->ControlPoints());
            append(out, target->ControlPointIndices());
        }
    });
    return out;
}

TEST(ThreadsGeometryConverter, TriangulatesAndSplitsAtOnceAsOneAfterAnother) {
    SceneFixture alone, threaded;
    build(alone);
    build(threaded);
    FbxGeometryConverter one(alone.manager());
    FbxGeometryConverter many(threaded.manager(), run_on_threads);
    ASSERT_TRUE(one.Triangulate(alone.scene(), true));
    ASSERT_TRUE(many.Triangulate(threaded.scene(), true));
    EXPECT_EQ(digest(*threaded.scene()), digest(*alone.scene()));
    ASSERT_TRUE(one.SplitMeshesPerMaterial(alone.scene(), true));
    ASSERT_TRUE(many.SplitMeshesPerMaterial(threaded.scene(), true));
    const std::vector<double> split = digest(*alone.scene());
    EXPECT_EQ(digest(*threaded.scene()), split);
    EXPECT_GT(split.size(), 1000u);
    EXPECT_EQ(threaded.scene()->GetGeometryCount(), alone.scene()->GetGeometryCount());
    EXPECT_EQ(alone.scene()->GetGeometryCount(), 3 + 2 + 2 + 2 + 1);
}

}  // namespace
}  // namespace lodsdk
