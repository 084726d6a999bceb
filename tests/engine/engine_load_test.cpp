// Loading through the engine: reader choice, failures, normalisation, bodies in
// pre-order and the animation record, on small FBX files written by the tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "sdk/core/fbxmanager.h"
#include "sdk/formats/file_formats.h"
#include "sdk/io/fbxiopluginregistry.h"
#include "sdk/scene/fbxanimstack.h"
#include "sdk/scene/fbxglobalsettings.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxscene.h"
#include "tests/engine/fbx_text_scene.h"

namespace {

using namespace lodsdk;
using lodcmd_test::fbx_text_scene;
using ostrel::engine;

bool fbx_reader_registered()
{
    FbxManager* manager = CreateManagerWithFileFormats();
    const bool found = manager->GetIOPluginRegistry()->GetNativeReaderFormat() >= 0;
    manager->Destroy();
    return found;
}

class EngineLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("lodcmd_engine_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        engine::Inst()->delete_scene();
        delete engine::m_inst;
        engine::m_inst = nullptr;
        std::filesystem::remove_all(dir);
    }

    // Loads the scene's text; skips the test while no FBX reader is registered.
    bool load(const fbx_text_scene& text)
    {
        if (!fbx_reader_registered()) {
            skipped = true;
            return false;
        }
        return static_cast<bool>(engine::Inst()->load_scene(text.write((dir / "scene.fbx").string())));
    }

    ostrel::scene& current() { return *engine::Inst()->current_scene; }

    std::vector<std::string> body_names()
    {
        std::vector<std::string> names;
        for (const auto& b : current().bodies)
            names.push_back(b->name);
        return names;
    }

    std::filesystem::path dir;
    bool skipped = false;
};

#define LOAD_OR_SKIP(text)                                        \
    do {                                                          \
        const bool loaded_ = load(text);                          \
        if (skipped)                                              \
            GTEST_SKIP() << "no FBX reader is registered";       \
        ASSERT_TRUE(loaded_);                                     \
    } while (0)

const std::vector<double> triangle_points = {0, 0, 1, 1, 0, 1, 0, 1, 1};
const std::vector<std::vector<int>> one_triangle = {{0, 1, 2}};

TEST_F(EngineLoad, FailuresSayWhyAndLeaveNoSceneAndNoAnimation)
{
    const std::string garbage = (dir / "notes.fbx").string();
    std::ofstream(garbage) << "these are not the scenes you are looking for\n";
    const std::pair<std::string, std::string> failures[] = {
        {(dir / "missing.fbx").string(), "no such file"},
        {garbage, "not an FBX or other scene file that can be read"},
        {dir.string(), "is a folder"},
    };
    for (const auto& [path, reason] : failures) {
        const FbxStatus loaded = engine::Inst()->load_scene(path);
        EXPECT_FALSE(loaded) << path;
        EXPECT_STREQ(loaded.GetErrorString(), reason.c_str()) << path;
        EXPECT_EQ(engine::Inst()->current_scene, nullptr) << path;
        EXPECT_EQ(engine::Inst()->current_animation, nullptr) << path;
    }
}

TEST_F(EngineLoad, SceneWithoutMeshesLoadsWithoutBodiesOrAnimation)
{
    fbx_text_scene text(fbx_text_scene::y_up, 1.0);
    text.add_node("group", "Null", text.add_node("top", "Null", 0));
    LOAD_OR_SKIP(text);

    EXPECT_TRUE(current().bodies.empty());
    EXPECT_EQ(current().importer, nullptr);
    const ostrel::animation& a = *engine::Inst()->current_animation;
    EXPECT_EQ(a.stack_names.GetCount(), 0);
    EXPECT_EQ(a.current_layer, nullptr);
    EXPECT_EQ(a.start_time, FBXSDK_TIME_INFINITE);
    EXPECT_EQ(a.stop_time, FBXSDK_TIME_INFINITE);
    EXPECT_EQ(a.current_time, FBXSDK_TIME_INFINITE);
    EXPECT_EQ(a.frame_time.Get(), FbxTime::kTicksPerSecond / 24);  // time mode 11: 24 fps
}

TEST_F(EngineLoad, BodiesComeInDepthFirstPreOrder)
{
    fbx_text_scene text(fbx_text_scene::y_up, 1.0);
    const auto a = text.add_node("A", "Mesh", 0);
    text.add_mesh(a, triangle_points, one_triangle);
    const auto b = text.add_node("B", "Mesh", a);
    text.add_mesh(b, triangle_points, one_triangle);
    const auto c = text.add_node("C", "Null", a);
    const auto d = text.add_node("D", "Mesh", c);
    text.add_mesh(d, triangle_points, one_triangle);
    text.add_node("bone", "LimbNode", c);
    const auto e = text.add_node("E", "Mesh", 0);
    text.add_mesh(e, triangle_points, one_triangle);
    LOAD_OR_SKIP(text);

    EXPECT_EQ(body_names(), (std::vector<std::string>{"A", "B", "D", "E"}));
}

TEST_F(EngineLoad, MeshesAreTriangulatedAndSplitPerMaterial)
{
    fbx_text_scene text(fbx_text_scene::y_up, 1.0);
    const auto node = text.add_node("M", "Mesh", 0);
    text.add_mesh(node, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 2, 0, 0}, {{0, 1, 2, 3}, {1, 4, 2}}, {1, 0});
    LOAD_OR_SKIP(text);

    ASSERT_EQ(current().bodies.size(), 1u);
    const ostrel::body& b = *current().bodies[0];
    ASSERT_EQ(b.meshes.size(), 2u);
    EXPECT_EQ(b.triangles, (std::vector<std::int32_t>{3, 0, 1, 2, 6, 3, 4, 5, 6, 7, 8}));
}

// World position of every control point of the node's mesh.
std::vector<FbxVector4> world_points(FbxNode& node)
{
    const FbxAMatrix global = node.EvaluateGlobalTransform() * node.EvaluateGeometricTransform();
    std::vector<FbxVector4> points;
    for (const FbxVector4& p : node.GetMesh()->ControlPoints())
        points.push_back(global.MultT(p));
    return points;
}

TEST_F(EngineLoad, ZUpMetreSceneIsConvertedKeepingWorldPositions)
{
    fbx_text_scene text(fbx_text_scene::z_up, 100.0);
    const auto parent = text.add_node("P", "Null", 0, {1, 2, 3});
    const auto node = text.add_node("M", "Mesh", parent, {0.5, 0, 0});
    text.add_mesh(node, triangle_points, one_triangle);
    LOAD_OR_SKIP(text);

    const FbxGlobalSettings& settings = current().fbx_scene->GetGlobalSettings();
    EXPECT_EQ(settings.GetAxisSystem(),
              FbxAxisSystem(FbxAxisSystem::eYAxis, FbxAxisSystem::eParityOdd, FbxAxisSystem::eRightHanded));
    EXPECT_EQ(settings.GetSystemUnit().GetScaleFactor(), 1.0);

    FbxNode* mesh_node = current().fbx_scene->GetRootNode()->FindChild("M");
    ASSERT_NE(mesh_node, nullptr);
    const std::vector<FbxVector4> points = world_points(*mesh_node);
    ASSERT_EQ(points.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Source world position in metres, Z up: node offsets plus the point.
        const double x = 1.5 + triangle_points[3 * i], y = 2 + triangle_points[3 * i + 1],
                     z = 3 + triangle_points[3 * i + 2];
        EXPECT_NEAR(points[i][0], 100 * x, 1e-6) << i;
        EXPECT_NEAR(points[i][1], 100 * z, 1e-6) << i;
        EXPECT_NEAR(points[i][2], -100 * y, 1e-6) << i;
    }
}

TEST_F(EngineLoad, YUpCentimetreSceneIsLeftAsStored)
{
    fbx_text_scene text(fbx_text_scene::y_up, 1.0);
    const auto node = text.add_node("M", "Mesh", 0, {1, 2, 3});
    text.add_mesh(node, triangle_points, one_triangle);
    LOAD_OR_SKIP(text);

    FbxNode* mesh_node = current().fbx_scene->GetRootNode()->GetChild(0);
    const FbxDouble3 t = mesh_node->LclTranslation.Get();
    EXPECT_EQ(t[0], 1.0);
    EXPECT_EQ(t[1], 2.0);
    EXPECT_EQ(t[2], 3.0);
    EXPECT_FALSE(mesh_node->GetRotationActive());
    const std::vector<FbxVector4>& points = mesh_node->GetMesh()->ControlPoints();
    ASSERT_EQ(points.size(), 3u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(points[i / 3][i % 3], triangle_points[i]) << i;
}

TEST_F(EngineLoad, FirstAnimationStackBecomesCurrentWithItsTakeSpan)
{
    fbx_text_scene text(fbx_text_scene::y_up, 1.0);
    text.add_node("top", "Null", 0);
    text.add_anim_stack("Walk", 1.0, 3.0);
    text.add_anim_stack("Run", 0.0, 2.0);
    LOAD_OR_SKIP(text);

    const ostrel::animation& a = *engine::Inst()->current_animation;
    ASSERT_EQ(a.stack_names.GetCount(), 2);
    EXPECT_EQ(*a.stack_names[0], "Walk");
    ASSERT_NE(current().fbx_scene->GetCurrentAnimationStack(), nullptr);
    EXPECT_STREQ(current().fbx_scene->GetCurrentAnimationStack()->GetName(), "Walk");
    EXPECT_NE(a.current_layer, nullptr);
    EXPECT_EQ(a.start_time.Get(), FbxTime::kTicksPerSecond);
    EXPECT_EQ(a.stop_time.Get(), 3 * FbxTime::kTicksPerSecond);
    EXPECT_EQ(a.current_time, a.start_time);
}

TEST_F(EngineLoad, LoadingAgainReplacesTheScene)
{
    fbx_text_scene first(fbx_text_scene::y_up, 1.0);
    first.add_mesh(first.add_node("one", "Mesh", 0), triangle_points, one_triangle);
    LOAD_OR_SKIP(first);
    fbx_text_scene second(fbx_text_scene::y_up, 1.0);
    second.add_mesh(second.add_node("two", "Mesh", 0), triangle_points, one_triangle);
    LOAD_OR_SKIP(second);
    EXPECT_EQ(body_names(), (std::vector<std::string>{"two"}));
}

}  // namespace
