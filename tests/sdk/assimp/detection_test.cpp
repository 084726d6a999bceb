// Content detection of the Assimp reader, and its place after the FBX reader in the
// registry's detection order.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "sdk/assimp/assimp_detect.h"
#include "sdk/core/fbxmanager.h"
#include "sdk/formats/file_formats.h"
#include "sdk/io/fbximporter.h"
#include "sdk/io/fbxiopluginregistry.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxscene.h"
#include "tests/sdk/assimp/assimp_readback.h"
#include "tests/sdk/assimp/scene_files.h"

namespace lodsdk::testing {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

struct HeadCase {
    const char* label;
    std::string head;
    bool claimed;
};

class AssimpDetection : public ::testing::TestWithParam<HeadCase> {};

TEST_P(AssimpDetection, ClaimsSceneFilesButNeverFbx) {
    const auto bytes = Bytes(GetParam().head);
    EXPECT_EQ(assimp::IsAssimpSceneHead(bytes), GetParam().claimed);
}

std::string BinaryStl(std::uint32_t triangles, size_t size) {
    std::string data(size, '\0');
    data.replace(0, 5, "model");
    std::memcpy(data.data() + 80, &triangles, sizeof triangles);
    return data;
}

INSTANTIATE_TEST_SUITE_P(
    Heads, AssimpDetection,
    ::testing::Values(HeadCase{"obj", kObjText, true}, HeadCase{"dae", kDaeText, true},
                      HeadCase{"gltf", kGltfText, true}, HeadCase{"glb", std::string("glTF\2\0\0\0", 8), true},
                      HeadCase{"gltf_asset_last", R"({"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],"meshes":[],"accessors":[])", true},
                      HeadCase{"json", R"({"name":"settings","version":2})", false},
                      HeadCase{"ply", kPlyText, true}, HeadCase{"stl", kStlText, true},
                      HeadCase{"binary_stl", BinaryStl(2, 84 + 100), true},
                      HeadCase{"binary_stl_wrong_size", BinaryStl(3, 84 + 100), false},
                      HeadCase{"fbx_binary", std::string("Kaydara FBX Binary  \0\x1a\0", 23) + "v 1 2 3\n", false},
                      HeadCase{"fbx_ascii", "; FBX 7.4.0 project file\nFBXHeaderExtension:  {\n}\nv 1 2 3\n", false},
                      HeadCase{"text", "just some words\nand more words\n", false},
                      HeadCase{"empty", "", false}),
    [](const auto& info) { return std::string(info.param.label); });

// With a manager's registry, an OBJ file goes to the Assimp reader, an FBX file to
// the FBX reader (asked first), and FbxImporter reads the OBJ end to end.
TEST(AssimpRegistration, DetectionOrderAndImport) {
    FbxManager* manager = CreateManagerWithFileFormats();
    FbxIOPluginRegistry& registry = *manager->GetIOPluginRegistry();
    const std::string folder = TestFolder("assimp_registration");
    WriteFile(folder, "two.mtl", kMtlText);
    const std::string obj = WriteFile(folder, "two.obj", kObjText);
    int reader = -1;
    ASSERT_TRUE(registry.DetectReaderFileFormat(obj.c_str(), reader));
    EXPECT_FALSE(registry.ReaderIsFBX(reader));
    EXPECT_NE(std::string(registry.GetReaderFormatDescription(reader)).find("Assimp"), std::string::npos);
    for (int r = 0; r < reader; ++r) EXPECT_TRUE(registry.ReaderIsFBX(r)) << "reader " << r << " comes before";

    const std::string fbx = WriteFile(folder, "scene.fbx",
                                      "; FBX 7.4.0 project file\nFBXHeaderExtension:  {\n\tFBXHeaderVersion: 1003\n}\n");
    int fbxReader = -1;
    if (registry.DetectReaderFileFormat(fbx.c_str(), fbxReader)) {
        EXPECT_TRUE(registry.ReaderIsFBX(fbxReader));
    } else {
        EXPECT_EQ(fbxReader, -1);
    }

    FbxImporter* importer = FbxImporter::Create(manager, "");
    FbxScene* scene = FbxScene::Create(manager, "scene");
    ASSERT_TRUE(importer->Initialize(obj.c_str(), -1));
    ASSERT_TRUE(importer->Import(scene)) << importer->GetStatus().GetErrorString();
    EXPECT_NE(scene->GetRootNode()->FindChild("Quad", true), nullptr);
    manager->Destroy();
}

}  // namespace
}  // namespace lodsdk::testing
