// Import -> export -> import keeps the scene, in all four flavours: for the scene built
// by the tests and for every loadable file of the shared corpus.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "sdk/scene/fbxscene.h"
#include "tests/sdk/fbx/export/flavour_files.h"
#include "tests/sdk/fbx/export/scene_compare.h"
#include "tests/sdk/fbx/export/test_scene.h"

namespace lodsdk::test {
namespace {

namespace fs = std::filesystem;

class RoundTrip : public FlavourFiles {
protected:
    RoundTrip() : FlavourFiles("fbx_round_trip_test") {}

    // Exports `first` in the flavour, imports it again and compares.
    void expect_round_trip(FbxScene& first, const std::string& stem) {
        const fs::path path = output_dir() / (stem + "_" + GetParam().label + ".fbx");
        ASSERT_TRUE(write_fbx(first, path, GetParam()));
        FbxScene* second = read(path);
        for (const std::string& d : compare_scenes(first, *second, GetParam().version < 7000, GetParam().ascii))
            ADD_FAILURE() << stem << " via " << GetParam().description << ": " << d;
    }
};

TEST_P(RoundTrip, SceneBuiltInCode) {
    FbxScene* built = build_test_scene(*manager_);
    const fs::path first_path = output_dir() / "test_scene_source.fbx";
    ASSERT_TRUE(write_fbx(*built, first_path, kFlavours[0]));
    FbxScene* imported = read(first_path);
    for (const std::string& d : compare_scenes(*built, *imported, false, false)) ADD_FAILURE() << "first import: " << d;
    expect_round_trip(*imported, "test_scene");
}

// A loaded scene keeps its file's creation stamp, so saving it again gives the same
// bytes however much later it happens.
TEST_P(RoundTrip, LoadedSceneSavesToTheSameBytesEveryTime) {
    const fs::path source = output_dir() / ("stamped_source_" + std::string(GetParam().label) + ".fbx");
    ASSERT_TRUE(write_fbx(*build_test_scene(*manager_), source, GetParam()));
    FbxScene* loaded = read(source);
    ASSERT_FALSE(loaded->GetCreationTimeStamp().IsEmpty());
    const fs::path first = output_dir() / ("stamped_first_" + std::string(GetParam().label) + ".fbx");
    const fs::path second = output_dir() / ("stamped_second_" + std::string(GetParam().label) + ".fbx");
    ASSERT_TRUE(write_fbx(*loaded, first, GetParam()));
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ASSERT_TRUE(write_fbx(*loaded, second, GetParam()));
    EXPECT_EQ(read_bytes(first), read_bytes(second));
    EXPECT_EQ(read(first)->GetCreationTimeStamp(), loaded->GetCreationTimeStamp());
}

TEST_P(RoundTrip, CorpusFiles) {
    const fs::path corpus(LODCMD_CORPUS_DIR);
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(corpus))
        if (entry.path().extension() == ".fbx") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        FbxScene* scene = read(file);
        expect_round_trip(*scene, file.stem().string());
    }
}

INSTANTIATE_TEST_SUITE_P(AllFlavours, RoundTrip, ::testing::ValuesIn(kFlavours),
                         [](const auto& info) { return flavour_name(info.param); });

}  // namespace
}  // namespace lodsdk::test
