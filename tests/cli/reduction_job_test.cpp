// The reduction job on scene files: the saved file is the same bytes whatever the number
// of threads, counts fall as the quality falls, the arrays only the builds read are
// given back without changing the counts, and a file that cannot be loaded leaves no
// scene behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/reduction_job.h"
#include "tests/e2e/feature_scene.h"
#include "tests/e2e/test_files.h"
#include "tests/examples/example_file.h"

namespace {

namespace fs = std::filesystem;
using lodcmd_e2e::file_bytes;
using ostrel::command_options;
using ostrel::reduction_job;

command_options count_target(int triangles)
{
    command_options o;
    o.triangle_count = triangles;
    return o;
}

command_options loss_target(float percent)
{
    command_options o;
    o.use_error_percent = true;
    o.error_percent = percent;
    return o;
}

command_options uniform(float percent)
{
    command_options o;
    o.use_triangle_percent = true;
    o.triangle_percent = percent;
    return o;
}

// The whole job as the driver runs it; the bytes written, empty when a stage failed.
std::string reduce(command_options o, const ostrel::percentage_map& percentages, unsigned threads,
                   const fs::path& input, const fs::path& output)
{
    o.input_file = input.string();
    o.output_file = output.string();
    reduction_job job(o, percentages, threads);
    if (!job.load())
        return {};
    job.build();
    job.choose_quality();
    if (!job.save())
        return {};
    job.shut_down();
    return file_bytes(output);
}

struct thread_case {
    const char* name;
    bool example_scene;  // the bundled example scene (one character of 40,000 triangles), else the feature scene
    command_options options;
    ostrel::percentage_map percentages;
};

void PrintTo(const thread_case& c, std::ostream* out)
{
    *out << c.name;
}

const ostrel::percentage_map by_body{{"Tiles", 30.0f}, {"Skinned", 60.0f}};

const thread_case thread_cases[] = {
    {"example_count", true, count_target(9000), {}},
    {"features_count", false, count_target(700), {}},
    {"features_loss", false, loss_target(2.0f), {}},
    {"features_by_body", false, [] { command_options o; o.config_file = "by_body.txt"; return o; }(), by_body},
};

class ThreadsJob : public ::testing::TestWithParam<thread_case> {};

TEST_P(ThreadsJob, SavesTheSameBytesForEveryThreadCount)
{
    const thread_case& c = GetParam();
    const fs::path folder = lodcmd_e2e::test_folder("reduction_job");
    const fs::path input = folder / "scene.fbx";
    std::string error;
    ASSERT_TRUE(c.example_scene ? lodcmd_test::write_example_scene(input, {40000, 1}, error)
                                : lodcmd_e2e::write_feature_scene(input))
        << error;
    const std::string one = reduce(c.options, c.percentages, 1, input, folder / "one.fbx");
    ASSERT_FALSE(one.empty());
    for (const unsigned threads : {2u, 5u}) {
        const fs::path output = folder / ("threads_" + std::to_string(threads) + ".fbx");
        EXPECT_TRUE(reduce(c.options, c.percentages, threads, input, output) == one) << threads << " threads";
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ThreadsJob, ::testing::ValuesIn(thread_cases),
                         [](const auto& info) { return std::string(info.param.name); });

class Job : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = lodcmd_e2e::test_folder("reduction_job");
        input = folder / "features.fbx";
        ASSERT_TRUE(lodcmd_e2e::write_feature_scene(input));
    }

    command_options with_files(command_options o) const
    {
        o.input_file = input.string();
        o.output_file = (folder / "out.fbx").string();
        return o;
    }

    fs::path folder;
    fs::path input;
};

// Lower qualities undo more of every body's history.
TEST_F(Job, CountsFallAsTheQualityFalls)
{
    std::vector<int> previous;
    for (const float quality : {100.0f, 80.0f, 60.0f, 40.0f, 20.0f, 0.0f}) {
        reduction_job job(with_files(uniform(quality)), {}, 3);
        ASSERT_TRUE(job.load());
        job.build();
        const ostrel::quality_choice choice = job.choose_quality();
        EXPECT_EQ(choice.mode, ostrel::target_mode::uniform_percentage);
        std::vector<int> counts;
        for (const auto& b : job.bodies())
            counts.push_back(b->current_triangle_count());
        if (quality == 100.0f)
            EXPECT_EQ(job.triangle_count(), job.full_triangle_count());
        else
            EXPECT_LT(job.triangle_count(), job.full_triangle_count()) << quality;
        for (std::size_t i = 0; i < previous.size(); ++i)
            EXPECT_LE(counts[i], previous[i]) << "body " << i << " at " << quality;
        previous = counts;
    }
}

TEST_F(Job, BuildGivesBackTheBuildArraysAndKeepsTheCounts)
{
    reduction_job job(with_files(count_target(700)), {}, 2);
    ASSERT_TRUE(job.load());
    const int full = job.full_triangle_count();
    ASSERT_EQ(full, 1112);
    job.build();
    EXPECT_EQ(job.full_triangle_count(), full);
    EXPECT_EQ(job.triangle_count(), full);
    EXPECT_GT(job.full_area(), 0.0);
    EXPECT_EQ(job.area(), job.full_area());
    for (const auto& b : job.bodies()) {
        EXPECT_TRUE(b->normals.empty() && b->colors.empty() && b->uvs.empty() && b->triangles.empty()) << b->name;
        EXPECT_NE(b->progressive_mesh_id, -1) << b->name;
    }
    const ostrel::quality_choice choice = job.choose_quality();
    EXPECT_EQ(choice.mode, ostrel::target_mode::triangle_count);
    EXPECT_TRUE(choice.met);
    const int reached = job.triangle_count();
    EXPECT_LT(std::abs(reached - 700), 2);
    // The choice gives the simplifiers back; the save writes the triangles chosen.
    for (const auto& b : job.bodies())
        EXPECT_EQ(b->progressive_mesh_id, -1) << b->name;
    ASSERT_TRUE(job.save());
    EXPECT_EQ(job.triangle_count(), reached);
}

TEST_F(Job, FileThatCannotBeLoadedLeavesNoScene)
{
    command_options o = with_files(uniform(50.0f));
    o.input_file = (folder / "missing.fbx").string();
    reduction_job job(o, {}, 2);
    EXPECT_FALSE(job.load());
    EXPECT_TRUE(job.bodies().empty());
    job.build();
    EXPECT_EQ(job.choose_quality().mode, ostrel::target_mode::uniform_percentage);
    EXPECT_FALSE(job.save());
    EXPECT_FALSE(fs::exists(folder / "out.fbx"));
    job.shut_down();
    EXPECT_EQ(ostrel::engine::m_inst, nullptr);
}

}  // namespace
