// The generated example scene through the vendor's FBX importer (inside FBX2glTF):
// its meshes, triangles, skins, blend shapes, materials, embedded texture and
// animation all come through.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "examples/generated_scene.h"
#include "examples/scene_animation.h"
#include "examples/scene_file.h"
#include "examples/scene_triangles.h"
#include "sdk/core/fbxmanager.h"
#include "sdk/formats/file_formats.h"
#include "sdk/scene/fbxanimstack.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxscene.h"
#include "sdk/scene/fbxshape.h"
#include "sdk/scene/fbxskin.h"
#include "tests/oracle/missing_oracle.h"
#include "tests/oracle/vendor_importer.h"

namespace lodcmd_test {
namespace {

namespace fs = std::filesystem;
using namespace lodcmd_example;
using namespace lodcmd_oracle;

// The joints the wave moves in each character (both arms, head and spine), and the
// blend shape weight of its mesh.
constexpr std::size_t animated_nodes_per_character = 5 + 1;
// The converter bakes animation at 24 frames per second, both ends included.
constexpr std::size_t baked_frames = static_cast<std::size_t>(animation_seconds * 24) + 1;

template <class T>
std::size_t members(const lodsdk::FbxScene& scene)
{
    return static_cast<std::size_t>(scene.GetSrcObjectCount<T>());
}

TEST(VendorImporter, SeesTheGeneratedScene)
{
    const fs::path converter = vendor_importer_path();
    if (converter.empty()) {
        missing_oracle("FBX2glTF (tools/node_modules)");
        return;
    }
    const fs::path dir = fs::path(LODCMD_BINARY_DIR) / "examples_vendor_test";
    fs::create_directories(dir);
    const fs::path file = dir / "vendor_example.fbx";

    lodsdk::FbxManager* manager = lodsdk::CreateManagerWithFileFormats();
    lodsdk::FbxScene* scene = lodsdk::FbxScene::Create(manager, "example");
    build_example_scene(*scene, {6000, 2});
    const scene_triangles counts = count_scene_triangles(*scene);
    const std::size_t skins = members<lodsdk::FbxSkin>(*scene), clusters = members<lodsdk::FbxCluster>(*scene),
                      shapes = members<lodsdk::FbxShape>(*scene), stacks = members<lodsdk::FbxAnimStack>(*scene);
    const auto materials = static_cast<std::size_t>(scene->GetMaterialCount());
    const auto textures = static_cast<std::size_t>(scene->GetTextureCount());
    std::string error;
    const bool saved = save_fbx_binary(*manager, *scene, file.string(), error);
    manager->Destroy();
    ASSERT_TRUE(saved) << error;

    const reader_view seen = read_with_vendor_importer(converter, file, dir);
    ASSERT_TRUE(seen.opened()) << seen.failure;
    // The embedded texture is unpacked and found, and every reference resolves.
    EXPECT_EQ(lines(broken_references(seen)), "");
    const auto characters = static_cast<std::size_t>(counts.mesh_nodes);
    EXPECT_EQ(seen.count("mesh nodes"), characters);
    EXPECT_EQ(seen.count("triangles"), static_cast<std::size_t>(counts.triangles));
    EXPECT_EQ(seen.count("skins"), skins);
    EXPECT_EQ(seen.count("joints"), clusters);
    EXPECT_EQ(seen.count("morph targets"), shapes);
    EXPECT_EQ(seen.count("materials"), materials);
    EXPECT_EQ(seen.count("textures"), textures);
    EXPECT_EQ(seen.count("animations"), stacks);
    EXPECT_EQ(seen.count("animated nodes"), characters * animated_nodes_per_character);
    EXPECT_EQ(seen.count("animation frames"), baked_frames);
}

}  // namespace
}  // namespace lodcmd_test
