// Skins bind where they stood: a skinned glTF strip and a skinned COLLADA strip,
// written by lodcmd at full detail as FBX 2013, FBX 6.0 and COLLADA files, are
// skinned by Assimp and by the vendor's FBX importer where the input puts them.

#include <gtest/gtest.h>

#include "tests/e2e/lodcmd_process.h"
#include "tests/oracle/missing_oracle.h"
#include "tests/sdk/assimp/assimp_readback.h"
#include "tests/sdk/assimp/skin_fixture_files.h"
#include "tests/sdk/assimp/vendor_skin.h"

namespace lodsdk::testing {
namespace {

namespace fs = std::filesystem;

enum class Fixture { kGltf, kCollada };
enum class Reader { kAssimp, kVendor };

void PrintTo(Fixture fixture, std::ostream* out) { *out << (fixture == Fixture::kGltf ? "gltf" : "collada"); }

constexpr double kTolerance = 1e-4;  // metres, on a strip about 4 metres long

fs::path WriteFixture(Fixture fixture, const fs::path& folder) {
    const fs::path path = folder / (fixture == Fixture::kGltf ? "strip.gltf" : "strip.dae");
    if (fixture == Fixture::kGltf) strip::WriteGltf(path);
    else strip::WriteCollada(path);
    return path;
}

std::vector<Point> Scaled(std::vector<Point> points, double factor) {
    for (Point& point : points)
        for (double& c : point) c *= factor;
    return points;
}

// The fixtures themselves, as Assimp skins them, stand where they are meant to.
class StripFixture : public ::testing::TestWithParam<Fixture> {};

TEST_P(StripFixture, AssimpSkinsItWhereItStands) {
    const fs::path input = WriteFixture(GetParam(), lodcmd_e2e::test_folder());
    const Readback back = ReadBack(input.string());
    ASSERT_EQ(back.error, "");
    EXPECT_EQ(back.bones, (std::set<std::string>{"Root", "Tip"}));
    EXPECT_LT(SkinnedDistanceTo(back.skinnedVertices, strip::WorldPositions()), kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Files, StripFixture, ::testing::Values(Fixture::kGltf, Fixture::kCollada),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

struct BindCase {
    const char* name;
    Fixture fixture;
    int format;               // lodcmd -f
    const char* extension;
    Reader reader;
    double unitsPerMetre;     // of the positions the reader gives for lodcmd's output
};

// lodcmd writes centimetres. Assimp keeps an FBX file's unit and applies a COLLADA
// document's; the converter writes metres. Assimp 5.2 reads no FBX 6.0 file.
const BindCase kCases[] = {
    {"gltf_fbx2013_assimp", Fixture::kGltf, 0, "fbx", Reader::kAssimp, 100},
    {"gltf_fbx2013_vendor", Fixture::kGltf, 0, "fbx", Reader::kVendor, 1},
    {"gltf_fbx6_vendor", Fixture::kGltf, 3, "fbx", Reader::kVendor, 1},
    {"gltf_dae_assimp", Fixture::kGltf, 2, "dae", Reader::kAssimp, 1},
    {"collada_fbx2013_assimp", Fixture::kCollada, 0, "fbx", Reader::kAssimp, 100},
    {"collada_fbx2013_vendor", Fixture::kCollada, 0, "fbx", Reader::kVendor, 1},
    {"collada_fbx6_vendor", Fixture::kCollada, 3, "fbx", Reader::kVendor, 1},
    {"collada_dae_assimp", Fixture::kCollada, 2, "dae", Reader::kAssimp, 1},
};

void PrintTo(const BindCase& c, std::ostream* out) { *out << c.name; }

class BindPositions : public ::testing::TestWithParam<BindCase> {};

TEST_P(BindPositions, OutputIsSkinnedWhereTheInputStands) {
    const BindCase& c = GetParam();
    const fs::path converter = c.reader == Reader::kVendor ? VendorConverter() : fs::path();
    if (c.reader == Reader::kVendor && converter.empty()) {
        lodcmd_oracle::missing_oracle("FBX2glTF");
        return;
    }
    const fs::path folder = lodcmd_e2e::test_folder();
    const fs::path input = WriteFixture(c.fixture, folder);
    const fs::path output = folder / (std::string("reduced.") + c.extension);
    const lodcmd_e2e::run_result run =
        lodcmd_e2e::run_lodcmd({"-t", "100%", "-f", std::to_string(c.format), "-i", input.string(), "-o", output.string()}, folder);
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    std::vector<SkinnedVertex> vertices;
    if (c.reader == Reader::kAssimp) {
        const Readback back = ReadBack(output.string());
        ASSERT_EQ(back.error, "");
        EXPECT_EQ(back.bones, (std::set<std::string>{"Root", "Tip"}));
        vertices = back.skinnedVertices;
    } else {
        const VendorSkin skin = ReadWithVendorImporter(converter, output, folder);
        ASSERT_EQ(skin.problem, "");
        EXPECT_EQ(skin.skins, 1u);
        EXPECT_EQ(skin.joints, 2u);
        vertices = skin.vertices;
    }
    EXPECT_LT(SkinnedDistanceTo(vertices, Scaled(strip::WorldPositions(), c.unitsPerMetre)), kTolerance * c.unitsPerMetre);
}

INSTANTIATE_TEST_SUITE_P(Outputs, BindPositions, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lodsdk::testing
