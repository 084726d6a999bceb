#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "simplifier/level_history.h"
#include "tests/simplifier/mesh_fixtures.h"

namespace {

using namespace one_x_mesh;
using simplifier_test::build;
using simplifier_test::grid;
using simplifier_test::Mesh_Input;

struct Level {
    std::vector<int> triangles;
    int length = -1;
    double area = -1.0;
};

Level read(Level_History& history, int goal) {
    Level out;
    out.triangles.assign(64, -7);
    history.get_triangle_list(goal, out.triangles.data(), out.length, out.area);
    out.triangles.resize(out.length >= 0 ? out.length : 0);
    return out;
}

int first_disallowed(const Progressive_Mesh& mesh) {
    for (std::size_t t = 0; t < mesh.traces.size(); ++t) {
        if (!mesh.traces[t].allowed) return static_cast<int>(t);
    }
    return -1;
}

TEST(TriangleList, MeshWithoutHistoryWritesOnlyTheLength) {
    Progressive_Mesh mesh;
    build(mesh, Mesh_Input{{{0, 0, 0}}, {}, {}, {}, {}});
    Level_History history(mesh);
    std::vector<int> triangles(4, -7);
    int length = 5;
    double area = -1.0;
    history.get_triangle_list(0, triangles.data(), length, area);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(triangles, std::vector<int>(4, -7));
    EXPECT_EQ(area, -1.0);
}

TEST(TriangleList, FullDetailListsEveryTriangleLastRemovedFirst) {
    const Mesh_Input in = grid(false, true);
    Progressive_Mesh mesh;
    build(mesh, in);
    Level_History history(mesh);
    const Level full = read(history, 0);
    ASSERT_EQ(full.length, 2 + 24);
    EXPECT_EQ(full.area, 4.0);
    EXPECT_EQ(full.triangles[0], 12);
    EXPECT_EQ(full.triangles[13], 12);
    // The first triangle written is the last one removed; faces are numbered
    // as the input lists its triangles, four per group.
    const My_Half_face* last = mesh.traces[mesh.traces.size() - 1].removed_faces.back();
    const int face = static_cast<int>(last - mesh.faces.data());
    const int first_corner = last->group == 0 ? 1 : 14;
    EXPECT_EQ(full.triangles[first_corner], in.triangles[1 + 13 * (face / 4) + 3 * (face % 4)]);
    // Same triangles as the input, per group.
    for (int g = 0; g < 2; ++g) {
        std::multiset<std::vector<int>> expected, got;
        for (int i = 0; i < 12; i += 3) {
            const int* t = &in.triangles[1 + 13 * g + i];
            expected.insert({t[0], t[1], t[2]});
            const int* s = &full.triangles[1 + 13 * g + i];
            got.insert({s[0], s[1], s[2]});
        }
        EXPECT_EQ(got, expected) << "group " << g;
    }
}

TEST(TriangleList, EmptiedGroupsAreASingleZero) {
    // A new mesh stands at the empty level.
    Progressive_Mesh mesh;
    build(mesh, grid(false, true));
    Level_History history(mesh);
    const Level empty = read(history, history.trace_count());
    EXPECT_EQ(empty.triangles, (std::vector<int>{0, 0}));
    EXPECT_EQ(empty.area, 0.0);
}

TEST(TriangleList, RedoStopsInFrontOfADisallowedCollapse) {
    Progressive_Mesh mesh;
    build(mesh, grid(), {.boundary = 1});
    Level_History history(mesh);
    const int n = history.trace_count();
    const int stop = first_disallowed(mesh);
    ASSERT_GE(stop, 0);
    const Level coarse_before = read(history, n);  // fresh history: nothing moves
    EXPECT_EQ(history.current_level(), n);
    const Level at_stop_from_top = read(history, stop);
    read(history, 0);
    const Level blocked = read(history, n);
    EXPECT_EQ(history.current_level(), stop);
    EXPECT_EQ(blocked.triangles, at_stop_from_top.triangles);
    EXPECT_EQ(blocked.area, at_stop_from_top.area);
    const Level again = read(history, n);
    EXPECT_EQ(history.current_level(), stop);
    EXPECT_EQ(again.triangles, blocked.triangles);
    EXPECT_NE(coarse_before.triangles, blocked.triangles);
}

TEST(TriangleList, GoalsAreClamped) {
    Progressive_Mesh mesh;
    build(mesh, grid(), {.boundary = 0});
    Level_History history(mesh);
    const int n = history.trace_count();
    const Level above = read(history, n + 100);
    EXPECT_EQ(history.current_level(), n);
    EXPECT_EQ(above.triangles, std::vector<int>{0});
    const Level below = read(history, -5);
    EXPECT_EQ(history.current_level(), 0);
    EXPECT_EQ(below.triangles, read(history, 0).triangles);
}

TEST(TriangleList, LevelsRoundTrip) {
    Mesh_Input in = grid(true);
    Progressive_Mesh mesh;
    build(mesh, in, {.boundary = 0, .shape = 1});
    Level_History history(mesh);
    const int n = history.trace_count();
    std::vector<Level> down;
    for (int goal = n; goal >= 0; --goal) down.push_back(read(history, goal));
    // Moving up again (all collapses allowed on this path or not) and back
    // down reproduces every level bit for bit.
    for (int goal = 0; goal <= n; ++goal) {
        const Level up = read(history, goal);
        if (history.current_level() != goal) break;
        EXPECT_EQ(up.triangles, down[n - goal].triangles) << goal;
        EXPECT_EQ(up.area, down[n - goal].area) << goal;
    }
}

TEST(TriangleList, JumpsBetweenLevelsMatchAFreshMeshReadThere) {
    // Groups of unequal size, levels visited in a bisection-like order: the
    // group counts carried from level to level must match a fresh count.
    const Mesh_Input in = grid(true, true);
    Progressive_Mesh mesh;
    build(mesh, in, {.boundary = 0});
    Level_History moved(mesh);
    const int n = moved.trace_count();
    ASSERT_GT(n, 4);
    for (int goal : {n / 2, n / 4, 3 * n / 8, 7 * n / 16, 0, n, n - 1, 1, n / 3}) {
        const Level got = read(moved, goal);
        Level_History fresh(mesh);
        const Level want = read(fresh, moved.current_level());
        EXPECT_EQ(got.triangles, want.triangles) << goal;
        EXPECT_EQ(got.area, want.area) << goal;
    }
}

}  // namespace
