// The lookups a fan costed against many candidates is sorted for must answer
// exactly what a walk over the fan answers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "simplifier/fan_lookup.h"
#include "simplifier/seam_classes.h"

namespace {

using namespace one_x_mesh;

// Whether a corner outside the shared faces matches none of their values,
// corner by corner as the cost walk does.
bool walked_seam(const std::vector<Vector2<float>>& values, const std::vector<uint32_t>& shared) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        bool is_shared = false;
        for (uint32_t s : shared) is_shared = is_shared || s == i;
        if (is_shared) continue;
        bool matched = false;
        for (uint32_t s : shared) matched = matched || values[s] == values[i];
        if (!matched) return true;
    }
    return false;
}

TEST(SeamClasses, CountingAgreesWithTheWalk) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // +0 and -0 are equal; so are values that differ only there.
    const std::vector<Vector2<float>> pool = {
        {0.0f, 0.0f}, {-0.0f, 0.0f}, {0.5f, 0.25f}, {0.5f, -0.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.75f},
    };
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        const std::size_t n = 1 + random() % 12;
        std::vector<Vector2<float>> values(n);
        for (auto& v : values) v = pool[random() % pool.size()];
        std::vector<uint32_t> shared;
        for (uint32_t i = 0; i < n; ++i) {
            if (random() % 3 == 0) shared.push_back(i);
        }
        Seam_Classes<Vector2<float>> classes;
        classes.build(n, [&](std::size_t i) { return values[i]; });
        ASSERT_TRUE(classes.usable());
        EXPECT_EQ(classes.seam(shared.data(), shared.size()), walked_seam(values, shared)) << "round " << round;
    }

    struct Case {
        const char* what;
        std::vector<Vector2<float>> values;
    };
    std::vector<Vector2<float>> distinct;
    for (int i = 0; i <= 16; ++i) distinct.push_back({float(i), 0.0f});
    const std::vector<Case> unsorted = {
        {"a NaN equals nothing, not even itself", {{0.0f, 0.0f}, {nan, 0.0f}, {0.0f, 0.0f}}},
        {"more values than classes", distinct},
    };
    for (const Case& c : unsorted) {
        Seam_Classes<Vector2<float>> classes;
        classes.build(c.values.size(), [&](std::size_t i) { return c.values[i]; });
        EXPECT_FALSE(classes.usable()) << c.what;
    }
}

TEST(SeamClasses, EdgesOfTheCount) {
    const std::vector<int32_t> groups = {3, 3, 4, 3};
    Seam_Classes<int32_t> classes;
    classes.build(groups.size(), [&](std::size_t i) { return groups[i]; });
    struct Case {
        std::vector<uint32_t> shared;
        bool seam;
    };
    const std::vector<Case> cases = {
        {{}, true},          // nothing shared: every corner matches nothing
        {{0}, true},         // group 4 is left
        {{0, 1}, true},      // the same class twice counts once
        {{0, 2}, false},     // both classes covered
        {{0, 1, 2, 3}, false},  // every face shared: no corner left to test
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classes.seam(c.shared.data(), c.shared.size()), c.seam) << c.shared.size() << " shared";
    }
    Seam_Classes<int32_t> empty;
    empty.build(0, [&](std::size_t i) { return groups[i]; });
    EXPECT_FALSE(empty.seam(nullptr, 0));
}

TEST(FanLookup, FindsEveryFaceWithTheCornerInFanOrder) {
    std::vector<My_Half_vertex> ring(6);
    const My_Half_vertex* const a = &ring[0];
    const My_Half_vertex* const b = &ring[1];
    const My_Half_vertex* const c = &ring[2];
    const My_Half_vertex* const d = &ring[3];
    // Faces 0..4 with far corners (next, prev); b appears as both.
    const std::vector<const My_Half_vertex*> next = {a, b, c, d, b};
    const std::vector<const My_Half_vertex*> prev = {b, c, d, a, a};
    Fan_Lookup lookup;
    lookup.build(next, prev);
    struct Case {
        const My_Half_vertex* corner;
        std::vector<uint32_t> faces;
    };
    const std::vector<Case> cases = {
        {a, {0, 3, 4}}, {b, {0, 1, 4}}, {c, {1, 2}}, {d, {2, 3}}, {&ring[5], {}},
    };
    for (const Case& k : cases) {
        std::vector<uint32_t> found = {99};
        lookup.faces_of(k.corner, found);
        found.erase(found.begin());
        EXPECT_EQ(found, k.faces) << "corner " << (k.corner - a);
    }
}

}  // namespace
