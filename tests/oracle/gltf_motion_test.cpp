// The glTF motion: node trees composed into world matrices, animation sampled as glTF
// interpolates it, and glTF data that does not hold what it claims left out.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "tests/oracle/gltf_motion.h"

namespace lodcmd_oracle {
namespace {

namespace fs = std::filesystem;

// A binary glTF of `json` over the floats `data`, written where the test can read it.
fs::path write_glb(const std::string& name, std::string json, const std::vector<float>& data)
{
    while (json.size() % 4 != 0)
        json += ' ';
    std::string binary(data.size() * sizeof(float), '\0');
    std::memcpy(binary.data(), data.data(), binary.size());
    std::string glb = "glTF";
    const auto u32 = [&glb](std::size_t v) {
        for (int i = 0; i < 4; ++i)
            glb += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    u32(2);
    u32(12 + 8 + json.size() + 8 + binary.size());
    u32(json.size());
    glb += "JSON" + json;
    u32(binary.size());
    glb += std::string("BIN\0", 4) + binary;
    const fs::path path = fs::path(LODCMD_BINARY_DIR) / "oracle" / (name + ".glb");
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << glb;
    return path;
}

// "root" at (0, 0, 1) with the child "arm" at (1, 0, 0), and "tip" at the origin. The
// animation "move": arm's translation linear from x 1 to 3 over a second, root's scale
// stepping to 2 at half a second, tip's translation a cubic spline from x 0 to 1.
const char* const animated_scene = R"({
  "asset": {"version": "2.0"},
  "buffers": [{"byteLength": 152}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 152}],
  "accessors": [
    {"bufferView": 0, "byteOffset": 0, "componentType": 5126, "count": 2, "type": "SCALAR"},
    {"bufferView": 0, "byteOffset": 8, "componentType": 5126, "count": 2, "type": "VEC3"},
    {"bufferView": 0, "byteOffset": 32, "componentType": 5126, "count": 3, "type": "SCALAR"},
    {"bufferView": 0, "byteOffset": 44, "componentType": 5126, "count": 3, "type": "VEC3"},
    {"bufferView": 0, "byteOffset": 80, "componentType": 5126, "count": 6, "type": "VEC3"},
    {"bufferView": 0, "byteOffset": 160, "componentType": 5126, "count": 9, "type": "VEC3"}],
  "nodes": [
    {"name": "root", "translation": [0, 0, 1], "children": [1]},
    {"name": "arm", "translation": [1, 0, 0]},
    {"name": "tip"}],
  "animations": [{"name": "move",
    "samplers": [{"input": 0, "output": 1}, {"input": 2, "output": 3, "interpolation": "STEP"},
                 {"input": 0, "output": 4, "interpolation": "CUBICSPLINE"}, {"input": 0, "output": 5}],
    "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}},
                 {"sampler": 1, "target": {"node": 0, "path": "scale"}},
                 {"sampler": 2, "target": {"node": 2, "path": "translation"}},
                 {"sampler": 3, "target": {"node": 2, "path": "scale"}}]}]
})";

const std::vector<float> animated_data = {
    0, 1,                                   // times of arm and tip
    1, 0, 0, 3, 0, 0,                       // arm's translations
    0, 0.5f, 1,                             // times of root's scale
    1, 1, 1, 2, 2, 2, 2, 2, 2,              // root's scales
    0, 0, 0, 0, 0, 0, 6, 0, 0,              // tip: in-tangent, value, out-tangent at 0
    0, 0, 0, 1, 0, 0, 0, 0, 0};             // and at 1 (accessor 5 reaches past the data)

std::array<double, 3> position(const scene_pose& pose, const std::string& name)
{
    for (const node_pose& node : pose.nodes) {
        if (node.name == name)
            return {node.world[3], node.world[7], node.world[11]};
    }
    ADD_FAILURE() << "no node " << name;
    return {};
}

TEST(GltfMotion, ComposesTheTreeAndSamplesEveryKeyTime)
{
    std::string failure;
    const std::optional<glb_document> glb = read_glb(write_glb("gltf_motion", animated_scene, animated_data), failure);
    ASSERT_TRUE(glb) << failure;
    const scene_motion motion = gltf_motion(*glb);
    ASSERT_EQ(motion.poses.size(), 4u);  // rest, then 0, 0.5 and 1 s
    EXPECT_EQ(position(motion.poses[0], "arm"), (std::array<double, 3>{1, 0, 1}));
    const scene_pose& half = motion.poses[2];
    EXPECT_EQ(half.animation, "move");
    EXPECT_DOUBLE_EQ(half.time, 0.5);
    // Scaled by 2 from 0.5 s, the arm half-way to 3: at 2 * 2 from the root.
    EXPECT_EQ(position(half, "arm"), (std::array<double, 3>{4, 0, 1}));
    // Hermite at s = 0.5 with out-tangent 6: 0.125 * 6 + 0.5 * 1.
    EXPECT_NEAR(position(half, "tip")[0], 1.25, 1e-6);
    EXPECT_EQ(position(motion.poses[3], "arm"), (std::array<double, 3>{6, 0, 1}));
    // The scale sampler's data ends early: tip keeps its own scale.
    EXPECT_DOUBLE_EQ(half.nodes[2].world[0], 1.0);
    EXPECT_DOUBLE_EQ(motion.size, 1.0);  // at rest the nodes span 1 on x and on z
}

}  // namespace
}  // namespace lodcmd_oracle
