// COLLADA files with skinned, blend-shaped meshes open in Blender 3.4 and in Assimp
// 5.2 with those meshes, their skins and their materials: the sample scene as the
// writer writes it, and the example scene and a real character as lodcmd reduces
// them. Without blender, its cases are skipped, or fail where every reader is required.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "examples/generated_scene.h"
#include "examples/scene_file.h"
#include "sdk/collada/collada_document.h"
#include "sdk/core/fbxmanager.h"
#include "sdk/formats/file_formats.h"
#include "sdk/scene/fbxscene.h"
#include "tests/e2e/lodcmd_process.h"
#include "tests/oracle/blender_reader.h"
#include "tests/oracle/missing_oracle.h"
#include "tests/sdk/assimp/assimp_readback.h"
#include "tests/sdk/assimp/sample_scene.h"
#include "tests/sdk/collada/blender_readback.h"

namespace lodsdk::testing {
namespace {

namespace fs = std::filesystem;

enum class Source { kSampleScene, kExampleScene, kBarbarian };

struct SkinnedMesh {
    const char* node;
    int bones;
    std::set<std::string> materials;
};

struct OracleCase {
    const char* name;
    Source source;
    std::vector<SkinnedMesh> meshes;
};

void PrintTo(const OracleCase& c, std::ostream* out) { *out << c.name; }

const OracleCase kCases[] = {
    {"sample_scene", Source::kSampleScene, {{sample::kBody, 2, {sample::kSkin, sample::kCloth}}}},
    {"example_scene_half", Source::kExampleScene, {{"Character01_Mesh", 18, {"Cloth", "Skin"}}}},
    {"barbarian_1811", Source::kBarbarian, {{"body", 19, {"body"}}, {"hair", 19, {"hair"}}}},
};

// The document of the case under `folder`; empty with `skip` set when its input is missing.
fs::path WriteDocument(Source source, const fs::path& folder, std::string& skip) {
    const fs::path dae = folder / "scene.dae";
    if (source == Source::kSampleScene) {
        SampleScene sample;
        FbxStatus status;
        EXPECT_TRUE(collada::WriteColladaFile(*sample.scene, dae.string(), status)) << status.GetErrorString();
        return dae;
    }
    fs::path input = fs::path(LODCMD_CORPUS_DIR) / "blender_293_barbarian_7400_binary.fbx";
    std::vector<std::string> level = {"-t", "1811"};
    if (source == Source::kExampleScene) {
        input = folder / "example.fbx";
        level = {"-t", "50%"};
        FbxManager* manager = CreateManagerWithFileFormats();
        FbxScene* scene = FbxScene::Create(manager, "example");
        lodcmd_example::build_example_scene(*scene, {6000, 1});
        std::string error;
        EXPECT_TRUE(lodcmd_example::save_fbx_binary(*manager, *scene, input.string(), error)) << error;
        manager->Destroy();
    } else if (!fs::exists(input)) {
        skip = "the shared corpus is absent";
        return {};
    }
    std::vector<std::string> arguments = level;
    arguments.insert(arguments.end(), {"-f", "2", "-i", input.string(), "-o", dae.string()});
    const lodcmd_e2e::run_result run = lodcmd_e2e::run_lodcmd(arguments, folder);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    return dae;
}

class ColladaReaders : public ::testing::TestWithParam<OracleCase> {
protected:
    void SetUp() override {
        folder = lodcmd_e2e::test_folder();
        std::string skip;
        document = WriteDocument(GetParam().source, folder, skip);
        if (!skip.empty()) GTEST_SKIP() << skip;
        ASSERT_TRUE(fs::exists(document));
    }

    fs::path folder, document;
};

TEST_P(ColladaReaders, AssimpReadsTheSkinnedMeshes) {
    const Readback back = ReadBack(document.string());
    ASSERT_EQ(back.error, "");
    for (const SkinnedMesh& mesh : GetParam().meshes) {
        SCOPED_TRACE(mesh.node);
        ASSERT_TRUE(back.trianglesByNode.count(mesh.node));
        EXPECT_GT(back.trianglesByNode.at(mesh.node), 0);
        // Assimp lists only the bones that carry weights.
        ASSERT_TRUE(back.bonesByNode.count(mesh.node));
        EXPECT_LE(back.bonesByNode.at(mesh.node).size(), static_cast<size_t>(mesh.bones));
        EXPECT_EQ(back.materialsByNode.at(mesh.node), mesh.materials);
    }
}

TEST_P(ColladaReaders, BlenderReadsTheSkinnedMeshes) {
    const fs::path blender = lodcmd_oracle::blender_path();
    if (blender.empty()) {
        lodcmd_oracle::missing_oracle("Blender");
        return;
    }
    const BlenderReadback back = ReadWithBlender(blender, document, folder);
    ASSERT_EQ(back.problem, "");
    for (const SkinnedMesh& mesh : GetParam().meshes) {
        SCOPED_TRACE(mesh.node);
        const BlenderMesh* found = back.Mesh(mesh.node);
        ASSERT_NE(found, nullptr);
        EXPECT_GT(found->polygons, 0);
        EXPECT_TRUE(found->armature);
        EXPECT_EQ(found->vertexGroups, mesh.bones);
        EXPECT_EQ(std::set<std::string>(found->materials.begin(), found->materials.end()), mesh.materials);
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, ColladaReaders, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lodsdk::testing
