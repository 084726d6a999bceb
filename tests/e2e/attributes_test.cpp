// Reduction keeps every attribute of the meshes: every scene of the shared corpus, at
// full detail and reduced, read back by our reader against the scene as the program
// loaded it, and by Assimp against the input file.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/engine.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"
#include "tests/e2e/attribute_checks.h"
#include "tests/e2e/lodcmd_process.h"
#include "tests/e2e/scene_file.h"
#include "tests/oracle/fbx_files.h"

namespace lodcmd_e2e {
namespace {

namespace fs = std::filesystem;

// The nodes of a read-back scene that hold meshes, in pre-order: the bodies' nodes.
std::vector<const lodsdk::FbxNode*> mesh_nodes(const scene_file& file)
{
    std::vector<const lodsdk::FbxNode*> found;
    for (const lodsdk::FbxNode* node : file.nodes()) {
        if (!meshes_of(*node).empty())
            found.push_back(node);
    }
    return found;
}

// Our reader: every written mesh against the loaded meshes of its body.
void expect_bodies_kept(const fs::path& input, const fs::path& output, bool full_detail)
{
    ostrel::engine* engine = ostrel::engine::Inst();
    ASSERT_TRUE(engine->load_scene(input.string()));
    const scene_file back(output);
    ASSERT_EQ(back.error(), "");
    const std::vector<const lodsdk::FbxNode*> nodes = mesh_nodes(back);
    const auto& bodies = engine->current_scene->bodies;
    ASSERT_EQ(nodes.size(), bodies.size());
    for (std::size_t k = 0; k < bodies.size(); ++k) {
        const ostrel::body& b = *bodies[k];
        const std::string where = b.name;
        ASSERT_EQ(nodes[k]->GetName(), b.name);
        attribute_reference reference;
        reference.full_detail = full_detail;
        for (const auto& m : b.meshes)
            reference.meshes.push_back(m.mesh);
        for (const lodsdk::FbxMesh* written : meshes_of(*nodes[k])) {
            // A node whose parts stayed apart holds several meshes made from all of them.
            expect_corner_sets_kept(reference, *written, where);
            expect_unit_weight_sums(*written, where);
            expect_consistent_targets(reference, *written, where);
        }
    }
    engine->delete_scene();
    delete engine;
    ostrel::engine::m_inst = nullptr;
}

struct assimp_view {
    std::set<std::string> uv_names;  // named sets only
    unsigned colour_sets = 0;
    bool every_mesh_has_normals = true;
    int weight_sums_off = 0;
};

assimp_view view_of(const std::vector<assimp_mesh>& meshes)
{
    assimp_view view;
    for (const assimp_mesh& m : meshes) {
        for (const std::string& name : m.uv_sets) {
            if (!name.empty())
                view.uv_names.insert(name);
        }
        view.colour_sets = std::max(view.colour_sets, m.colour_sets);
        view.every_mesh_has_normals = view.every_mesh_has_normals && m.normals;
        view.weight_sums_off += m.weight_sums_off;
    }
    return view;
}

// Assimp: the output has the input's named texture-coordinate sets, its colour sets,
// normals where every input mesh had them, and weights that sum to 1.
void expect_assimp_sees_the_attributes(const fs::path& input, const fs::path& output)
{
    std::string error;
    const std::vector<assimp_mesh> before = read_with_assimp(input.string(), error);
    if (!error.empty())
        return;  // Assimp does not read this input
    const std::vector<assimp_mesh> after = read_with_assimp(output.string(), error);
    if (!error.empty())
        return;  // whether every reader opens every output is the reader tests' concern

    const assimp_view in = view_of(before);
    const assimp_view out = view_of(after);
    EXPECT_TRUE(std::includes(out.uv_names.begin(), out.uv_names.end(), in.uv_names.begin(), in.uv_names.end()));
    EXPECT_EQ(out.colour_sets, in.colour_sets);
    if (in.every_mesh_has_normals) {
        EXPECT_TRUE(out.every_mesh_has_normals);
    }
    EXPECT_EQ(out.weight_sums_off, 0);
}

class CorpusAttributes : public ::testing::TestWithParam<const char*> {};

TEST_P(CorpusAttributes, EveryMeshKeepsItsSetsNormalsWeightsAndTargets)
{
    const std::vector<fs::path> scenes = lodcmd_oracle::fbx_files(LODCMD_CORPUS_DIR);
    if (scenes.empty())
        GTEST_SKIP() << "no corpus at " << LODCMD_CORPUS_DIR;
    const std::string level = GetParam();
    const fs::path folder = test_folder();
    for (const fs::path& scene : scenes) {
        SCOPED_TRACE(scene.filename().string() + " at " + level);
        const fs::path output = folder / (scene.stem().string() + ".fbx");
        const run_result run = run_lodcmd({"-t", level, "-i", scene.string(), "-o", output.string()}, folder);
        ASSERT_EQ(run.status, 0) << run.err;
        expect_bodies_kept(scene, output, level == "100%");
        expect_assimp_sees_the_attributes(scene, output);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CorpusAttributes, ::testing::Values("100%", "50%"),
                         [](const auto& info) { return std::string(info.param[0] == '1' ? "full" : "half"); });

}  // namespace
}  // namespace lodcmd_e2e
