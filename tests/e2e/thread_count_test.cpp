// The program's thread count from LODCMD_THREADS: the output is the same bytes on any
// count, and a value that is not a count is reported and ignored.

#include <gtest/gtest.h>

#include "tests/e2e/feature_scene.h"
#include "tests/e2e/lodcmd_process.h"
#include "tests/e2e/test_files.h"

namespace lodcmd_e2e {
namespace {

namespace fs = std::filesystem;

class ThreadCountVariable : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = test_folder();
        input = folder / "features.fbx";
        ASSERT_TRUE(write_feature_scene(input));
    }

    // The bytes written with LODCMD_THREADS set to `value`; the run's messages in err.
    std::string reduce(const std::string& value, std::string& err) const
    {
        const fs::path output = folder / ("threads_" + value + ".fbx");
        const run_result run =
            run_lodcmd({"-t", "700", "-i", input.string(), "-o", output.string()}, folder, {"LODCMD_THREADS=" + value});
        EXPECT_EQ(run.status, 0) << value;
        err = run.err;
        return file_bytes(output);
    }

    fs::path folder;
    fs::path input;
};

TEST_F(ThreadCountVariable, GivesTheSameBytesOnOneTwoAndFiveThreads)
{
    std::string err;
    const std::string one = reduce("1", err);
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(err, "");
    for (const char* value : {"2", "5"}) {
        EXPECT_TRUE(reduce(value, err) == one) << value << " threads";
        EXPECT_EQ(err, "");
    }
}

TEST_F(ThreadCountVariable, ValueThatIsNotACountIsReportedAndIgnored)
{
    std::string err;
    const std::string one = reduce("1", err);
    EXPECT_TRUE(reduce("many", err) == one);
    EXPECT_EQ(err, "LODCMD_THREADS ignored: not a whole number from 1 to 1024.\n");
}

}  // namespace
}  // namespace lodcmd_e2e
