// The motion comparison: what it calls a move, and how it pairs the nodes of two views.

#include <gtest/gtest.h>

#include "tests/oracle/reader_view.h"
#include "tests/oracle/scene_motion.h"

namespace lodcmd_oracle {
namespace {

matrix4 placed(double x, double y, double z, double scale = 1)
{
    return trs_matrix({x, y, z}, {0, 0, 0, 1}, {scale, scale, scale});
}

// A rest pose and one animated pose of three nodes, a metre apart.
scene_motion three_nodes()
{
    scene_motion motion;
    motion.size = 2;
    motion.poses.push_back({"", 0, {{"a", placed(0, 0, 0)}, {"b", placed(1, 0, 0)}, {"c", placed(2, 0, 0)}}});
    motion.poses.push_back({"walk", 0.5, {{"a", placed(0, 1, 0)}, {"b", placed(1, 1, 0)}, {"c", placed(2, 1, 0)}}});
    return motion;
}

struct motion_case {
    const char* name;
    void (*change)(scene_motion&);
    std::vector<std::string> expected;  // the start of each difference line
};

const motion_case cases[] = {
    {"same", [](scene_motion&) {}, {}},
    {"same_in_centimetres",
     [](scene_motion& m) {
         m.metres_per_unit = 0.01;
         for (scene_pose& pose : m.poses)
             for (node_pose& node : pose.nodes)
                 node.world = multiply(placed(0, 0, 0, 100), node.world);
     },
     {}},
    {"within_a_thousandth", [](scene_motion& m) { m.poses[1].nodes[1].world[3] += 0.0015; }, {}},
    {"moved_when_animated", [](scene_motion& m) { m.poses[1].nodes[1].world[3] += 0.1; },
     {"'b' moves by 5% of the scene's size at 0.5 s of 'walk'"}},
    {"scaled_at_rest", [](scene_motion& m) { m.poses[0].nodes[2].world = placed(2, 0, 0, 100); },
     {"'c' has its axes turned or scaled by 99% of their length at rest"}},
    {"renamed", [](scene_motion& m) { m.poses[0].nodes[0].name = m.poses[1].nodes[0].name = "z"; }, {}},
    {"pose_missing", [](scene_motion& m) { m.poses.pop_back(); },
     {"the output has no pose at 1 times of 'walk'"}},
    {"node_missing", [](scene_motion& m) { for (scene_pose& pose : m.poses) pose.nodes.pop_back(); },
     {"'c' is not in the output"}},
};

class MotionDifferences : public ::testing::TestWithParam<motion_case> {};

TEST_P(MotionDifferences, NameWhatMoved)
{
    scene_motion output = three_nodes();
    GetParam().change(output);
    const std::vector<std::string> found = motion_differences(three_nodes(), output);
    ASSERT_EQ(found.size(), GetParam().expected.size()) << lines(found);
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(found[i].rfind(GetParam().expected[i], 0), 0u) << found[i];
}

INSTANTIATE_TEST_SUITE_P(Changes, MotionDifferences, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Repeated names pair in their order; so do names a format gives back changed, after
// those that each side holds once.
TEST(MotionDifferences, PairRepeatedAndRenamedNodesInTheirOrder)
{
    scene_motion input;
    input.size = 2;
    input.poses.push_back({"", 0, {{"x", placed(0, 0, 0)}, {"x", placed(1, 0, 0)}, {"&quot;", placed(2, 0, 0)},
                                   {"\"", placed(3, 0, 0)}}});
    scene_motion output = input;
    output.poses[0].nodes[1].name = "x 1";
    output.poses[0].nodes[2].name = "\" 1";   // as a 6.x ASCII file names them
    output.poses[0].nodes[3].name = "\"";
    EXPECT_TRUE(motion_differences(input, output).empty()) << lines(motion_differences(input, output));
    std::swap(output.poses[0].nodes[0].world, output.poses[0].nodes[1].world);
    EXPECT_EQ(motion_differences(input, output).size(), 2u);
}

}  // namespace
}  // namespace lodcmd_oracle
