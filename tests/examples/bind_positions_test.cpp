// The example scene's characters are skinned where they stand, as written by the
// generator and after lodcmd has reduced them, by the vendor's FBX importer and by
// Assimp.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/lodcmd_process.h"
#include "tests/examples/example_file.h"
#include "tests/sdk/assimp/assimp_readback.h"
#include "tests/sdk/assimp/vendor_skin.h"

namespace lodcmd_test {
namespace {

namespace fs = std::filesystem;
using lodsdk::testing::SkinnedVertex;

enum class Reader { kAssimp, kVendor };

struct BindCase {
    const char* name;
    const char* level;        // lodcmd -t, or null for the generated file itself
    int format;               // lodcmd -f
    const char* extension;
    Reader reader;
    double unitsPerMetre;     // of the positions the reader gives
};

void PrintTo(const BindCase& c, std::ostream* out) { *out << c.name; }

// The scene is in centimetres. Assimp keeps an FBX file's unit and applies a COLLADA
// document's; the converter writes metres. Assimp 5.2 reads no FBX 6.0 file.
const BindCase kCases[] = {
    {"generated_vendor", nullptr, 0, "fbx", Reader::kVendor, 1},
    {"generated_assimp", nullptr, 0, "fbx", Reader::kAssimp, 100},
    {"full_fbx2013_vendor", "100%", 0, "fbx", Reader::kVendor, 1},
    {"full_fbx2013_assimp", "100%", 0, "fbx", Reader::kAssimp, 100},
    {"full_fbx6_vendor", "100%", 3, "fbx", Reader::kVendor, 1},
    {"full_dae_assimp", "100%", 2, "dae", Reader::kAssimp, 1},
    {"half_fbx2013_vendor", "50%", 0, "fbx", Reader::kVendor, 1},
    {"half_fbx2013_assimp", "50%", 0, "fbx", Reader::kAssimp, 100},
};

class ExampleBindPositions : public ::testing::TestWithParam<BindCase> {};

// The characters stand in their bind pose, so every skinned vertex lies where its
// mesh node alone puts it.
TEST_P(ExampleBindPositions, SkinnedWhereTheyStand)
{
    const BindCase& c = GetParam();
    const fs::path converter = c.reader == Reader::kVendor ? lodsdk::testing::VendorConverter() : fs::path();
    if (c.reader == Reader::kVendor && converter.empty())
        GTEST_SKIP() << "FBX2glTF is not installed";
    const fs::path folder = lodcmd_e2e::test_folder();
    fs::path file = folder / "example.fbx";
    std::string error;
    ASSERT_TRUE(write_example_scene(file, {6000, 2}, error)) << error;
    if (c.level != nullptr) {
        const fs::path reduced = folder / (std::string("reduced.") + c.extension);
        const lodcmd_e2e::run_result run = lodcmd_e2e::run_lodcmd(
            {"-t", c.level, "-f", std::to_string(c.format), "-i", file.string(), "-o", reduced.string()}, folder);
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        file = reduced;
    }

    std::vector<SkinnedVertex> vertices;
    if (c.reader == Reader::kAssimp) {
        const lodsdk::testing::Readback back = lodsdk::testing::ReadBack(file.string());
        ASSERT_EQ(back.error, "");
        vertices = back.skinnedVertices;
    } else {
        const lodsdk::testing::VendorSkin skin = lodsdk::testing::ReadWithVendorImporter(converter, file, folder);
        ASSERT_EQ(skin.problem, "");
        EXPECT_EQ(skin.skins, 2u);
        vertices = skin.vertices;
    }
    ASSERT_FALSE(vertices.empty());
    EXPECT_LT(lodsdk::testing::LargestSkinningOffset(vertices), 1e-4 * c.unitsPerMetre);
}

INSTANTIATE_TEST_SUITE_P(Files, ExampleBindPositions, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lodcmd_test
