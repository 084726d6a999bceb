// Selection sets of a reduced scene: the polygon and point lists that a file's
// selection nodes hold name the written mesh's polygons and points made from the ones
// they named, never past the mesh.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine.h"
#include "sdk/core/fbxmanager.h"
#include "sdk/formats/file_formats.h"
#include "sdk/io/fbximporter.h"
#include "sdk/io/fbxiopluginregistry.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxscene.h"
#include "tests/engine/fbx_text_scene.h"

namespace {

using namespace lodsdk;
using lodcmd_test::fbx_text_scene;
using ostrel::engine;

constexpr int columns = 8;  // quads of an 8 x 4 grid, left half one material, right half another
constexpr int rows = 4;

int point_at(int x, int y)
{
    return y * (columns + 1) + x;
}

// The grid with a selection of the right half's quads and points.
fbx_text_scene grid_with_selection()
{
    fbx_text_scene text(fbx_text_scene::y_up, 1.0);
    const auto node = text.add_node("Grid", "Mesh", 0);
    std::vector<double> points;
    for (int y = 0; y <= rows; ++y) {
        for (int x = 0; x <= columns; ++x)
            points.insert(points.end(), {double(x), double(y), 0.3 * ((x * 7 + y * 3) % 5)});
    }
    std::vector<std::vector<int>> quads;
    std::vector<int> materials, right_quads, right_points;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            if (x >= columns / 2)
                right_quads.push_back(static_cast<int>(quads.size()));
            materials.push_back(x >= columns / 2 ? 1 : 0);
            quads.push_back({point_at(x, y), point_at(x + 1, y), point_at(x + 1, y + 1), point_at(x, y + 1)});
        }
    }
    for (int y = 0; y <= rows; ++y) {
        for (int x = columns / 2 + 1; x <= columns; ++x)
            right_points.push_back(point_at(x, y));
    }
    text.add_mesh(node, points, quads, materials);
    text.add_selection(node, "Right", right_quads, right_points);
    return text;
}

// What a selection node of a read-back scene names.
struct named {
    bool found = false;
    std::vector<std::int64_t> polygons;
    std::vector<std::int64_t> points;
};

named selection_of(const FbxScene& scene, const char* name)
{
    named selection;
    for (int i = 0; i < scene.GetSrcObjectCount(); ++i) {
        const FbxObject* object = scene.GetSrcObject(i);
        if (object->GetFileTypeInfo().recordName != "SelectionNode" || std::string(object->GetName()) != name)
            continue;
        selection.found = true;
        for (const fbx::Record& r : object->GetKeptRecords()) {
            if (r.name == "PolygonIndexArray")
                selection.polygons = r.FlatInts();
            if (r.name == "VertexIndexArray")
                selection.points = r.FlatInts();
        }
    }
    return selection;
}

double centre_x(const FbxMesh& mesh, int polygon)
{
    double x = 0;
    for (int k = 0; k < mesh.GetPolygonSize(polygon); ++k)
        x += mesh.GetControlPointAt(mesh.GetPolygonVertex(polygon, k))[0];
    return x / mesh.GetPolygonSize(polygon);
}

class SelectionSets : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("lodcmd_selection_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        manager = CreateManagerWithFileFormats();
        if (manager->GetIOPluginRegistry()->GetNativeReaderFormat() < 0)
            GTEST_SKIP() << "no FBX reader is registered";
    }
    void TearDown() override
    {
        engine::Inst()->delete_scene();
        delete engine::m_inst;
        engine::m_inst = nullptr;
        manager->Destroy();
        std::filesystem::remove_all(dir);
    }

    // The grid reduced to `quality` and written as FBX binary, read back.
    FbxScene* reduced(float quality)
    {
        const std::string input = grid_with_selection().write((dir / "grid.fbx").string());
        EXPECT_TRUE(engine::Inst()->load_scene(input));
        ostrel::scene& s = *engine::Inst()->current_scene;
        for (auto& b : s.bodies) {
            b->optimize(false, false, false, false, false);
            b->change_quality(quality);
        }
        const std::string output = (dir / "out.fbx").string();
        EXPECT_TRUE(s.save_to_file(output.c_str(), "FBX binary (*.fbx)"));
        FbxScene* scene = FbxScene::Create(manager, "");
        FbxImporter* importer = FbxImporter::Create(manager, "");
        EXPECT_TRUE(importer->Initialize(output.c_str(), -1, nullptr) && importer->Import(scene));
        importer->Destroy();
        return scene;
    }

    std::filesystem::path dir;
    FbxManager* manager = nullptr;
};

TEST_P(SelectionSets, ListsNameThePolygonsAndPointsMadeFromTheNamedOnes)
{
    const float quality = GetParam();
    FbxScene* scene = reduced(quality);
    const FbxNode* node = scene->GetRootNode()->FindChild("Grid");
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->GetNodeAttributeCount(), 1);
    const FbxMesh& mesh = *node->GetMesh();
    const named right = selection_of(*scene, "Right");
    ASSERT_TRUE(right.found);
    ASSERT_FALSE(right.polygons.empty());
    ASSERT_FALSE(right.points.empty());
    for (std::int64_t p : right.polygons) {
        ASSERT_TRUE(p >= 0 && p < mesh.GetPolygonCount()) << p;
        // A polygon stands for one of the right half's: at least one corner lies there.
        double most = -1;
        for (int k = 0; k < mesh.GetPolygonSize(static_cast<int>(p)); ++k)
            most = std::max(most, mesh.GetControlPointAt(mesh.GetPolygonVertex(static_cast<int>(p), k))[0]);
        EXPECT_GE(most, columns / 2.0) << p;
    }
    for (std::int64_t v : right.points) {
        ASSERT_TRUE(v >= 0 && v < mesh.GetControlPointsCount()) << v;
        EXPECT_GT(mesh.GetControlPointAt(static_cast<int>(v))[0], columns / 2.0) << v;
    }
    if (quality < 100.0f)
        return;
    // At full detail the lists are exactly the right half's triangles and points.
    std::vector<std::int64_t> triangles, points;
    for (int p = 0; p < mesh.GetPolygonCount(); ++p) {
        if (centre_x(mesh, p) > columns / 2.0)
            triangles.push_back(p);
    }
    for (int v = 0; v < mesh.GetControlPointsCount(); ++v) {
        if (mesh.GetControlPointAt(v)[0] > columns / 2.0)
            points.push_back(v);
    }
    EXPECT_EQ(right.polygons, triangles);
    EXPECT_EQ(right.points, points);
}

INSTANTIATE_TEST_SUITE_P(Qualities, SelectionSets, ::testing::Values(100.0f, 40.0f),
                         [](const auto& info) { return "quality" + std::to_string(static_cast<int>(info.param)); });

}  // namespace
