// Every scene of the shared corpus of real files, its older (5.x) folder included,
// reduces to half in every output format without a message, and what the writers wrote
// reads back; the FBX binary file holds the triangles the bodies were set to; at full
// detail and at half the vendor's importer sees the same scene in the output as in the
// input.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/lodcmd_process.h"
#include "tests/e2e/scene_file.h"
#include "tests/e2e/search_prediction.h"
#include "tests/e2e/test_files.h"
#include "tests/oracle/fbx_files.h"
#include "tests/oracle/vendor_importer.h"

namespace lodcmd_e2e {
namespace {

namespace fs = std::filesystem;

// The corpus's files and those of its older folder, sorted by path.
std::vector<fs::path> corpus_scenes()
{
    const fs::path corpus(LODCMD_CORPUS_DIR);
    std::vector<fs::path> scenes = lodcmd_oracle::fbx_files(corpus);
    const std::vector<fs::path> older = lodcmd_oracle::fbx_files(corpus / "older");
    scenes.insert(scenes.end(), older.begin(), older.end());
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

bool holds_morph_controller(const fs::path& dae)
{
    return file_bytes(dae).find("<morph ") != std::string::npos;
}

struct corpus_format {
    const char* name;
    int flag;
    const char* extension;
    bool second_encoding;  // the other encoding of a writer another case runs
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

const reduction_mode half{"half", reduction_mode::kind::percent, 50.0f, {}};
const reduction_mode full{"full", reduction_mode::kind::percent, 100.0f, {}};

void PrintTo(const corpus_format& format, std::ostream* out)
{
    *out << format.name;
}

class Corpus : public ::testing::TestWithParam<corpus_format> {};

TEST_P(Corpus, EveryFileReducesToHalfAndReadsBack)
{
    const std::vector<fs::path> scenes = corpus_scenes();
    if (scenes.empty())
        GTEST_SKIP() << "no corpus at " << LODCMD_CORPUS_DIR;
    const corpus_format& format = GetParam();
    if (sanitized && format.second_encoding)
        GTEST_SKIP() << "the sanitizer build runs one encoding of each writer over the corpus";
    const fs::path folder = test_folder();
    for (const fs::path& scene : scenes) {
        SCOPED_TRACE(scene.filename().string());
        const fs::path output = folder / (scene.stem().string() + "." + format.extension);
        const run_result run =
            run_lodcmd({"-t", "50%", "-i", scene.string(), "-o", output.string(), "-f", std::to_string(format.flag)}, folder);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "");
        ASSERT_TRUE(fs::exists(output));
        EXPECT_GT(fs::file_size(output), 0u);
        // The installed Assimp cannot resolve the source of a Collada morph controller.
        if (format.flag == 2 && holds_morph_controller(output))
            continue;
        const scene_file back(output);
        EXPECT_EQ(back.error(), "");
        EXPECT_GT(back.triangles(), 0);
        // Every node holds its body's triangles, instances of one mesh included.
        if (format.flag == 0) {
            EXPECT_EQ(back.triangles(), predict(scene, half).total);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, Corpus,
                         ::testing::Values(corpus_format{"fbx_2013_binary", 0, "fbx", false},
                                           corpus_format{"fbx_2013_ascii", 1, "fbx", true},
                                           corpus_format{"dae", 2, "dae", false},
                                           corpus_format{"fbx_6_binary", 3, "fbx", true},
                                           corpus_format{"fbx_6_ascii", 4, "fbx", false},
                                           corpus_format{"obj", 5, "obj", false},
                                           corpus_format{"dxf", 6, "dxf", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Meshes, skins, joints and morph targets as the vendor's importer sees them, and
// materials at full detail (a reduced mesh may lose every triangle of one).
void expect_same_scene(const lodcmd_oracle::reader_view& input, const lodcmd_oracle::reader_view& output,
                       bool full_detail)
{
    lodcmd_oracle::count_rule rule{{"meshes", "skins", "joints", "morph targets"}, {}, {}};
    if (full_detail)
        rule.same.push_back("materials");
    EXPECT_EQ(lodcmd_oracle::lines(lodcmd_oracle::count_differences(input, output, rule)), "");
}

TEST(CorpusVendorView, TheVendorImporterSeesTheSameSceneAtFullDetailAndAtHalf)
{
    const std::vector<fs::path> scenes = corpus_scenes();
    if (scenes.empty())
        GTEST_SKIP() << "no corpus at " << LODCMD_CORPUS_DIR;
    const fs::path converter = lodcmd_oracle::vendor_importer_path();
    if (converter.empty())
        GTEST_SKIP() << "FBX2glTF is not installed";
    const fs::path folder = test_folder();
    for (const fs::path& scene : scenes) {
        SCOPED_TRACE(scene.filename().string());
        const lodcmd_oracle::reader_view input = lodcmd_oracle::read_with_vendor_importer(converter, scene, folder);
        ASSERT_TRUE(input.opened()) << input.failure;
        for (const reduction_mode* mode : {&full, &half}) {
            SCOPED_TRACE(mode->name);
            const fs::path output = folder / (scene.stem().string() + "_" + mode->name + ".fbx");
            const run_result run = run_lodcmd({"-t", mode == &full ? "100%" : "50%", "-i", scene.string(), "-o",
                                               output.string()},
                                              folder);
            ASSERT_EQ(run.status, 0) << run.err;
            const scene_file back(output);
            EXPECT_EQ(back.error(), "");
            EXPECT_EQ(back.triangles(), predict(scene, *mode).total);
            const lodcmd_oracle::reader_view seen = lodcmd_oracle::read_with_vendor_importer(converter, output, folder);
            ASSERT_TRUE(seen.opened()) << seen.failure;
            expect_same_scene(input, seen, mode == &full);
        }
    }
}

}  // namespace
}  // namespace lodcmd_e2e
