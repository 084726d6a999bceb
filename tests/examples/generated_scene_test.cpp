// The generated example scene: triangle budget, materials, UV sets, normals, skin
// weights, blend-shape target, bind pose and animation, as built and after a write
// and read through the FBX binary writer and reader.

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "examples/character_geometry.h"
#include "examples/generated_scene.h"
#include "examples/scene_animation.h"
#include "examples/scene_file.h"
#include "examples/scene_mesh.h"
#include "examples/scene_triangles.h"
#include "sdk/core/fbxmanager.h"
#include "sdk/formats/file_formats.h"
#include "sdk/scene/fbxanimstack.h"
#include "sdk/scene/fbxblendshape.h"
#include "sdk/scene/fbxblendshapechannel.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxpose.h"
#include "sdk/scene/fbxscene.h"
#include "sdk/scene/fbxshape.h"
#include "sdk/scene/fbxskin.h"

namespace lodcmd_test {
namespace {

using namespace lodsdk;
using namespace lodcmd_example;

class GeneratedScene : public ::testing::Test {
protected:
    void SetUp() override { manager_ = CreateManagerWithFileFormats(); }
    void TearDown() override { manager_->Destroy(); }

    FbxScene* build(const example_request& request)
    {
        FbxScene* scene = FbxScene::Create(manager_, "built");
        build_example_scene(*scene, request);
        return scene;
    }

    FbxScene* write_and_read(FbxScene& scene, const std::string& stem)
    {
        const auto dir = std::filesystem::path(LODCMD_BINARY_DIR) / "examples_test";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (stem + ".fbx")).string();
        std::string error;
        EXPECT_TRUE(save_fbx_binary(*manager_, scene, path, error)) << error;
        FbxScene* read = FbxScene::Create(manager_, "read");
        EXPECT_TRUE(load_scene_file(*manager_, *read, path, error)) << error;
        return read;
    }

    FbxManager* manager_ = nullptr;
};

FbxNode* mesh_node(const FbxScene& scene, int body)
{
    return scene.GetRootNode()->FindChild((character_name(body) + "_Mesh").c_str());
}

void expect_materials(const FbxNode& node, const FbxMesh& mesh)
{
    EXPECT_EQ(node.GetMaterialCount(), 2);
    ASSERT_EQ(mesh.GetElementMaterialCount(), 1);
    const FbxLayerElementMaterial& layer = *mesh.GetElementMaterial(0);
    EXPECT_EQ(layer.GetMappingMode(), FbxLayerElement::eByPolygon);
    ASSERT_EQ(layer.GetIndexArray().GetCount(), mesh.GetPolygonCount());
    std::set<int> used;
    for (int p = 0; p < mesh.GetPolygonCount(); ++p)
        used.insert(layer.GetIndexArray().GetAt(p));
    EXPECT_EQ(used, (std::set<int>{0, 1}));
}

void expect_uv_sets(const FbxMesh& mesh)
{
    ASSERT_EQ(mesh.GetElementUVCount(), uv_set_count);
    for (int set = 0; set < uv_set_count; ++set) {
        const FbxLayerElementUV& uv = *mesh.GetElementUV(set);
        EXPECT_STREQ(uv.GetName(), uv_set_names[set]);
        EXPECT_EQ(uv.GetMappingMode(), FbxLayerElement::eByPolygonVertex);
        ASSERT_EQ(uv.GetIndexArray().GetCount(), mesh.GetPolygonVertexCount());
        for (int c = 0; c < mesh.GetPolygonVertexCount(); ++c) {
            const int index = uv.GetIndexArray().GetAt(c);
            ASSERT_TRUE(index >= 0 && index < uv.GetDirectArray().GetCount()) << "set " << set << " corner " << c;
            const FbxVector2 p = uv.GetDirectArray().GetAt(index);
            ASSERT_TRUE(p[0] >= 0 && p[0] <= 1 && p[1] >= 0 && p[1] <= 1) << "set " << set << " corner " << c;
        }
    }
}

void expect_normals(const FbxMesh& mesh)
{
    ASSERT_GE(mesh.GetElementNormalCount(), 1);
    const FbxLayerElementNormal& normals = *mesh.GetElementNormal(0);
    EXPECT_EQ(normals.GetMappingMode(), FbxLayerElement::eByPolygonVertex);
    ASSERT_EQ(normals.GetDirectArray().GetCount(), mesh.GetPolygonVertexCount());
    for (int c = 0; c < mesh.GetPolygonVertexCount(); ++c) {
        const FbxVector4 n = normals.GetDirectArray().GetAt(c);
        ASSERT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0, 1e-5) << "corner " << c;
    }
}

// Every control point is bound with weights summing to 1, every cluster to a joint.
void expect_skin(const FbxMesh& mesh)
{
    ASSERT_EQ(mesh.GetDeformerCount(FbxDeformer::eSkin), 1);
    const auto* skin = static_cast<const FbxSkin*>(mesh.GetDeformer(0, FbxDeformer::eSkin));
    ASSERT_GT(skin->GetClusterCount(), 1);
    std::vector<double> sums(static_cast<std::size_t>(mesh.GetControlPointsCount()), 0.0);
    for (int k = 0; k < skin->GetClusterCount(); ++k) {
        const FbxCluster& cluster = *skin->GetCluster(k);
        EXPECT_NE(cluster.GetLink(), nullptr) << "cluster " << k;
        for (int i = 0; i < cluster.GetControlPointIndicesCount(); ++i) {
            const int point = cluster.GetControlPointIndices()[i];
            ASSERT_TRUE(point >= 0 && point < mesh.GetControlPointsCount());
            sums[static_cast<std::size_t>(point)] += cluster.GetControlPointWeights()[i];
        }
    }
    for (std::size_t point = 0; point < sums.size(); ++point)
        ASSERT_NEAR(sums[point], 1.0, 1e-6) << "control point " << point;
}

// One channel with one target as large as the mesh, moving some of its points.
void expect_blend_shape(const FbxMesh& mesh)
{
    ASSERT_EQ(mesh.GetDeformerCount(FbxDeformer::eBlendShape), 1);
    const auto* blend = static_cast<const FbxBlendShape*>(mesh.GetDeformer(0, FbxDeformer::eBlendShape));
    ASSERT_EQ(blend->GetBlendShapeChannelCount(), 1);
    const FbxBlendShapeChannel& channel = *blend->GetBlendShapeChannel(0);
    ASSERT_EQ(channel.GetTargetShapeCount(), 1);
    const FbxShape& target = *channel.GetTargetShape(0);
    EXPECT_EQ(target.GetControlPointsCount(), mesh.GetControlPointsCount());
    const int moved = target.GetControlPointIndicesCount();
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, mesh.GetControlPointsCount() / 4);
    int displaced = 0;
    for (int i = 0; i < moved; ++i) {
        const int point = target.GetControlPointIndices()[i];
        ASSERT_TRUE(point >= 0 && point < mesh.GetControlPointsCount());
        const FbxVector4 d = target.GetControlPointAt(point) - mesh.GetControlPointAt(point);
        displaced += std::abs(d[0]) + std::abs(d[1]) + std::abs(d[2]) > 1e-3 ? 1 : 0;
    }
    EXPECT_GT(displaced, moved / 2);
}

void expect_bind_pose(const FbxScene& scene, const FbxNode& node)
{
    for (int i = 0; i < scene.GetPoseCount(); ++i) {
        const FbxPose& pose = *scene.GetPose(i);
        if (pose.IsBindPose() && pose.Find(&node) >= 0) {
            EXPECT_GT(pose.GetCount(), 10);
            return;
        }
    }
    ADD_FAILURE() << "no bind pose holds " << node.GetName();
}

void expect_example_scene(const FbxScene& scene, const example_request& request, double tolerance)
{
    const scene_triangles counts = count_scene_triangles(scene);
    EXPECT_EQ(counts.mesh_nodes, request.bodies);
    EXPECT_NEAR(static_cast<double>(counts.triangles), request.triangles, tolerance * request.triangles);
    for (int body = 0; body < request.bodies; ++body) {
        SCOPED_TRACE(character_name(body));
        const FbxNode* node = mesh_node(scene, body);
        ASSERT_NE(node, nullptr);
        const FbxMesh* mesh = node->GetMesh();
        ASSERT_NE(mesh, nullptr);
        expect_materials(*node, *mesh);
        expect_uv_sets(*mesh);
        expect_normals(*mesh);
        expect_skin(*mesh);
        expect_blend_shape(*mesh);
        expect_bind_pose(scene, *node);
    }
    const FbxAnimStack* stack = scene.GetCurrentAnimationStack();
    ASSERT_NE(stack, nullptr);
    EXPECT_STREQ(stack->GetName(), animation_stack_name);
}

struct request_case {
    example_request request;
    double tolerance;   // of the triangle count, relative
};

class GeneratedSceneRequests : public GeneratedScene, public ::testing::WithParamInterface<request_case> {};

TEST_P(GeneratedSceneRequests, HasEveryPartAndSurvivesRoundTrip)
{
    const request_case& c = GetParam();
    FbxScene* built = build(c.request);
    {
        SCOPED_TRACE("built");
        expect_example_scene(*built, c.request, c.tolerance);
    }
    FbxScene* read = write_and_read(*built, "example_" + std::to_string(c.request.bodies));
    SCOPED_TRACE("read back");
    expect_example_scene(*read, c.request, c.tolerance);
}

void PrintTo(const request_case& c, std::ostream* out)
{
    *out << c.request.triangles << " triangles in " << c.request.bodies << " bodies";
}

INSTANTIATE_TEST_SUITE_P(Requests, GeneratedSceneRequests,
                         ::testing::Values(request_case{{40000, 1}, 0.03}, request_case{{30000, 4}, 0.03},
                                           request_case{{2000, 2}, 0.15}),
                         [](const ::testing::TestParamInfo<request_case>& info) {
                             return std::to_string(info.param.request.triangles) + "_in_" +
                                    std::to_string(info.param.request.bodies);
                         });

TEST(ExampleRequest, Validity)
{
    const int least = minimum_character_triangles();
    EXPECT_TRUE(is_valid_request({40000, 1}));
    EXPECT_TRUE(is_valid_request({least * 3, 3}));
    EXPECT_FALSE(is_valid_request({least * 3 - 1, 3}));
    EXPECT_FALSE(is_valid_request({40000, 0}));
    EXPECT_FALSE(is_valid_request({40000, -1}));
    EXPECT_FALSE(is_valid_request({max_example_triangles, max_example_bodies + 1}));
    EXPECT_FALSE(is_valid_request({max_example_triangles + 1, 1}));
}

double signed_volume(const character_geometry& g)
{
    double volume = 0;
    std::size_t first = 0;
    for (int size : g.polygon_sizes) {
        const vec3 a = g.points[static_cast<std::size_t>(g.corners[first])];
        for (int k = 1; k + 1 < size; ++k) {
            const vec3 b = g.points[static_cast<std::size_t>(g.corners[first + k])];
            const vec3 c = g.points[static_cast<std::size_t>(g.corners[first + k + 1])];
            volume += (a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x)) / 6;
        }
        first += static_cast<std::size_t>(size);
    }
    return volume;
}

// The coarsest request still builds closed, consistently wound capsules (every edge
// shared by two polygons in opposite directions) facing outwards.
TEST(CharacterGeometry, CapsulesAreClosedAndFaceOutwards)
{
    for (int triangles : {minimum_character_triangles(), 5000}) {
        const character_geometry g = build_character_geometry(triangles);
        std::map<std::pair<int, int>, int> directed;
        std::size_t first = 0;
        for (int size : g.polygon_sizes) {
            for (int k = 0; k < size; ++k)
                ++directed[{g.corners[first + k], g.corners[first + (k + 1) % size]}];
            first += static_cast<std::size_t>(size);
        }
        for (const auto& [edge, count] : directed) {
            ASSERT_EQ(count, 1) << triangles << ": edge " << edge.first << "-" << edge.second;
            ASSERT_EQ(directed.count({edge.second, edge.first}), 1u) << triangles << ": open edge";
        }
        EXPECT_GT(signed_volume(g), 0) << triangles;
    }
}

}  // namespace
}  // namespace lodcmd_test
