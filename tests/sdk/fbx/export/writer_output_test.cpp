// Output of the four writers for a scene built in code, read back at record level
// and by two independent readers: Assimp (7.x) and FBX2glTF, which embeds the vendor's
// own importer (every flavour); both must see the whole scene.

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "sdk/fbx/document/document_view.h"
#include "sdk/records/record.h"
#include "sdk/scene/fbxscene.h"
#include "tests/oracle/assimp_reader.h"
#include "tests/oracle/missing_oracle.h"
#include "tests/oracle/vendor_importer.h"
#include "tests/sdk/fbx/export/flavour_files.h"
#include "tests/sdk/fbx/export/test_scene.h"

namespace lodsdk::test {
namespace {

namespace fs = std::filesystem;
using lodcmd_oracle::reader_view;

class WriterOutput : public FlavourFiles {
protected:
    WriterOutput() : FlavourFiles("fbx_export_test") {}

    void SetUp() override {
        path_ = output_dir() / (std::string("test_scene_") + GetParam().label + ".fbx");
        ASSERT_TRUE(write_fbx(*build_test_scene(*manager_), path_, GetParam()));
    }

    fs::path path_;
};

TEST_P(WriterOutput, ReadsBackWithVersionEncodingAndExactDefinitions) {
    const std::vector<std::uint8_t> bytes = read_bytes(path_);
    fbx::Document doc;
    std::string error;
    ASSERT_TRUE(fbx::ParseDocument(bytes, doc, error)) << error;
    EXPECT_EQ(doc.version, GetParam().version);
    EXPECT_EQ(doc.ascii, GetParam().ascii);
    if (!GetParam().ascii) {
        EXPECT_EQ(bytes.size() % 16, 0u);   // vendor footer alignment
    }

    const fbx::Record* objects = doc.Find("Objects");
    const fbx::Record* definitions = doc.Find("Definitions");
    ASSERT_TRUE(objects && definitions);
    std::map<std::string, std::int64_t> actual;
    for (const fbx::Record& r : objects->children) ++actual[r.name];
    if (GetParam().version >= 7000) ++actual["GlobalSettings"];
    std::map<std::string, std::int64_t> declared;
    std::int64_t total = 0;
    for (const fbx::Record* type : definitions->FindAll("ObjectType")) {
        declared[type->values[0].ToString()] = type->Find("Count")->values[0].ToInt();
        total += type->Find("Count")->values[0].ToInt();
    }
    EXPECT_EQ(declared, actual);
    EXPECT_EQ(definitions->Find("Count")->values[0].ToInt(), total);

    fbx::DocumentView view;
    ASSERT_TRUE(view.Build(doc, error)) << error;
    EXPECT_EQ(view.DroppedObjects(), 0u);
    EXPECT_EQ(view.DroppedConnections(), 0u);
}

TEST_P(WriterOutput, AssimpFindsTheSceneIn7xFiles) {
    if (GetParam().version < 7000) GTEST_SKIP() << "Assimp reads 7.x files only";
    const reader_view seen = lodcmd_oracle::read_with_assimp(path_);
    ASSERT_TRUE(seen.opened()) << seen.failure;
    const TestSceneCounts expected;
    // Assimp splits the two-material cube into one mesh per material, each with both bones.
    EXPECT_EQ(seen.count("meshes"), expected.materials);
    EXPECT_EQ(seen.count("triangles"), expected.triangles);
    EXPECT_EQ(seen.count("bones"), expected.bones * expected.materials);
    EXPECT_EQ(seen.count("materials"), expected.materials);
    EXPECT_EQ(seen.count("morph targets"), expected.blend_targets * expected.materials);
    EXPECT_EQ(seen.count("animations"), expected.anim_stacks);
}

TEST_P(WriterOutput, VendorImporterSeesTheWholeScene) {
    const fs::path converter = lodcmd_oracle::vendor_importer_path();
    if (converter.empty()) {
        lodcmd_oracle::missing_oracle("FBX2glTF (tools/node_modules)");
        return;
    }
    const reader_view seen = lodcmd_oracle::read_with_vendor_importer(converter, path_, output_dir());
    ASSERT_TRUE(seen.opened()) << seen.failure;
    // Embedded media is unpacked under the Video's Path, and no reference is broken.
    EXPECT_EQ(lodcmd_oracle::lines(lodcmd_oracle::broken_references(seen)), "");
    const TestSceneCounts expected;
    EXPECT_EQ(seen.count("meshes"), expected.meshes);
    EXPECT_EQ(seen.count("triangles"), expected.triangles);
    EXPECT_EQ(seen.count("skins"), expected.meshes);
    EXPECT_EQ(seen.count("joints"), expected.bones);
    EXPECT_EQ(seen.count("materials"), expected.materials);
    EXPECT_EQ(seen.count("textures"), 1u);  // the checker of the red material
    // A target per shape; 6.x keeps one target per channel.
    EXPECT_EQ(seen.count("morph targets"),
              GetParam().version < 7000 ? expected.blend_channels : expected.blend_targets);
    EXPECT_EQ(seen.count("animations"), expected.anim_stacks);
}

INSTANTIATE_TEST_SUITE_P(AllFlavours, WriterOutput, ::testing::ValuesIn(kFlavours),
                         [](const auto& info) { return flavour_name(info.param); });

}  // namespace
}  // namespace lodsdk::test
