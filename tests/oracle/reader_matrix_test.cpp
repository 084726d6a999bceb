// Each scene of the shared corpus, reduced by lodcmd whole and to half in every output
// format, and read by every reader of that format: the output opens wherever the
// input opens, and the reader sees in it the scene it sees in the input.

#include <gtest/gtest.h>

#include <chrono>

#include "tests/oracle/child_process.h"
#include "tests/oracle/missing_oracle.h"
#include "tests/oracle/reader_matrix.h"

namespace lodcmd_oracle {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// The outputs are the same in every build: the sanitizer build writes each of them
// once and has it read by one reader, the release build runs every check.
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

constexpr std::chrono::seconds lodcmd_time{600};

// Each case writes in its own folder, which is kept only when the case fails.
class ReaderOracle : public ::testing::TestWithParam<oracle_case> {
protected:
    void SetUp() override
    {
        folder_ = fs::path(LODCMD_BINARY_DIR) / "oracle" / case_name(GetParam());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        std::error_code error;
        if (!HasFailure())
            fs::remove_all(folder_, error);
    }

    fs::path folder_;
};

TEST_P(ReaderOracle, SeesTheInputScene)
{
    const oracle_case& c = GetParam();
    const std::string reader = reader_title(c.judge);
    if (!is_installed(c.judge)) {
        missing_oracle(reader);
        return;
    }
    const fs::path output = folder_ / (std::string("reduced") + c.format.extension);
    const child_result reduce = run_child(LODCMD_EXECUTABLE,
                                          {"-t", c.level.percent, "-i", c.input.string(), "-o", output.string(), "-f",
                                           std::to_string(c.format.flag)},
                                          folder_, "lodcmd", lodcmd_time);
    ASSERT_TRUE(reduce.succeeded()) << "lodcmd " << reduce.outcome() << "\n" << reduce.output();

    // A reader that cannot read the input's FBX flavour must still open the output.
    const bool reads_input = reads_fbx(c.judge, read_fbx_flavour(c.input));
    std::vector<fs::path> files{output};
    if (reads_input)
        files.insert(files.begin(), c.input);
    const std::vector<reader_view> views = read_files(c.judge, files, folder_);
    const reader_view& input = views.front();
    const reader_view& seen = views.back();
    if (reads_input && !input.opened())
        GTEST_SKIP() << reader << " does not open the input: " << input.failure;
    ASSERT_TRUE(seen.opened()) << reader << " does not open the output: " << seen.failure;
    if (!reads_input) {
        // Nothing to compare with, but every scene of the corpus has meshes.
        EXPECT_GT(seen.count(mesh_count(c.judge)), 0u) << reader << " sees no mesh in the output";
        return;
    }

    const count_rule rule = rule_for(c);
    const std::vector<std::string> differences = count_differences(input, seen, rule);
    EXPECT_TRUE(differences.empty()) << reader << " sees another scene in the output:\n" << lines(differences);
    if (rule.same_motion) {
        ASSERT_TRUE(input.motion && seen.motion) << reader << " tells no node placement";
        const std::vector<std::string> moved = motion_differences(*input.motion, *seen.motion);
        EXPECT_TRUE(moved.empty()) << reader << " places nodes of the output elsewhere:\n" << lines(moved);
    }
    const std::vector<std::string> warnings = new_warnings(input, seen);
    EXPECT_TRUE(warnings.empty()) << reader << " warns on the output, not on the input:\n" << lines(warnings);
}

INSTANTIATE_TEST_SUITE_P(Corpus, ReaderOracle, ::testing::ValuesIn(oracle_cases(LODCMD_CORPUS_DIR, sanitized)),
                         [](const auto& info) { return case_name(info.param); });
// Without the corpus there is nothing to check.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReaderOracle);

}  // namespace
}  // namespace lodcmd_oracle
