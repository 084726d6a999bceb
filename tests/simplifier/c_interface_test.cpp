#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "simplifier/ostrel_lod.h"
#include "simplifier/quality_goal.h"
#include "simplifier/registry.h"
#include "tests/simplifier/mesh_fixtures.h"

namespace {

using simplifier_test::Mesh_Input;

struct C_Interface : ::testing::Test {
    void SetUp() override { one_x_mesh::simplers.clear(); }
    void TearDown() override { one_x_mesh::simplers.clear(); }

    static int create(const Mesh_Input& in) {
        return create_progressive_mesh(in.positions.data(), static_cast<int>(in.positions.size()),
                                       in.triangles.data(), static_cast<int>(in.triangles.size()), nullptr, 0,
                                       nullptr, 0, in.uvs.empty() ? nullptr : in.uvs.data(),
                                       static_cast<int>(in.uvs.size()), 1, 0, 0, 0, 1);
    }
};

TEST_F(C_Interface, HandlesAreReused) {
    const Mesh_Input in = simplifier_test::grid();
    EXPECT_EQ(create(in), 0);
    EXPECT_EQ(create(in), 1);
    EXPECT_EQ(delete_progressive_mesh(0), 1);
    EXPECT_EQ(delete_progressive_mesh(0), 0);
    EXPECT_EQ(create(in), 0);
    EXPECT_EQ(create(in), 2);
}

TEST_F(C_Interface, InvalidHandlesWriteNothing) {
    const Mesh_Input in = simplifier_test::grid();
    create(in);
    create(in);
    delete_progressive_mesh(1);
    for (int handle : {-1, 1, 2, 1000}) {
        std::vector<int> triangles(8, -7);
        int length = -3;
        double area = -2.0;
        EXPECT_EQ(get_triangle_list(handle, triangles.data(), &length, &area, 50.0f), 0) << handle;
        EXPECT_EQ(length, -3);
        EXPECT_EQ(area, -2.0);
        EXPECT_EQ(triangles, std::vector<int>(8, -7));
        EXPECT_EQ(get_triangle_list_length(handle, &length, 50.0f), 0) << handle;
        EXPECT_EQ(length, -3);
        EXPECT_EQ(delete_progressive_mesh(handle), 0);
    }
}

TEST_F(C_Interface, EmptyTriangleListGivesEmptyLevels) {
    const Vector3<float> positions[] = {{0, 0, 0}};
    const int handle = create_progressive_mesh(positions, 1, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, 1, 0,
                                               0, 0, 1);
    int length = -1;
    double area = 0.0;
    EXPECT_EQ(get_triangle_list(handle, nullptr, &length, &area, 50.0f), 1);
    EXPECT_EQ(length, 0);
}

TEST_F(C_Interface, FullQualityReadsTheWholeMesh) {
    const Mesh_Input in = simplifier_test::grid(true);
    const int handle = create(in);
    std::vector<int> triangles(in.triangles.size());
    int length = 0;
    double area = 0.0;
    ASSERT_EQ(get_triangle_list(handle, triangles.data(), &length, &area, 100.0f), 1);
    EXPECT_EQ(length, static_cast<int>(in.triangles.size()));
    EXPECT_EQ(area, 4.0);
}

TEST(QualityGoal, Table) {
    struct Case {
        float quality;
        int traces;
        int goal;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {100, 10, 0}, {50, 10, 5}, {25, 10, 8}, {75, 10, 3}, {33, 10, 7}, {0, 10, 10}, {50, 7, 4},
        {150, 10, -4}, {-50, 10, 15},
        // Out of the int range or NaN.
        {nan, 10, 0}, {1e30f, 10, 0}, {-1e30f, 10, 10}, {-std::numeric_limits<float>::infinity(), 10, 10},
        {std::numeric_limits<float>::infinity(), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(one_x_mesh::goal_for_quality(c.quality, c.traces), c.goal) << c.quality << " of " << c.traces;
    }
}

// A bumpy grid big enough for a long history.
Mesh_Input terrain(int cells) {
    Mesh_Input in;
    const int side = cells + 1;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            in.positions.push_back({float(x), float(y), std::sin(x * 0.7f) * std::cos(y * 0.45f)});
            in.uvs.push_back({float(x) / cells, float(y) / cells});
        }
    }
    in.triangles.push_back(cells * cells * 6);
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) {
            const int a = y * side + x, b = a + 1, c = a + side, d = c + 1;
            in.triangles.insert(in.triangles.end(), {a, b, d, a, d, c});
        }
    }
    return in;
}

// The list and area a handle reads at a quality, into room for `capacity` ints.
struct List_Read {
    std::vector<int> triangles;
    double area = 0.0;
};

List_Read read_list(int handle, std::size_t capacity, float quality) {
    List_Read out;
    out.triangles.resize(capacity);
    int length = 0;
    get_triangle_list(handle, out.triangles.data(), &length, &out.area, quality);
    out.triangles.resize(length);
    return out;
}

TEST_F(C_Interface, TwoBuildsGiveTheSameListsBitForBit) {
    const Mesh_Input in = terrain(24);
    const int first = create(in);
    const int second = create(in);
    for (float quality : {100.0f, 80.0f, 50.0f, 12.5f, 0.0f, 64.0f}) {
        const List_Read a = read_list(first, in.triangles.size(), quality);
        const List_Read b = read_list(second, in.triangles.size(), quality);
        EXPECT_EQ(a.triangles, b.triangles) << quality;
        EXPECT_EQ(a.area, b.area) << quality;
    }
}

// A length read moves the mesh as a list read does: the list read after it at
// the same quality (which does not move it) is the one read on a mesh never
// moved by length reads, and is as long as the length read said. Qualities
// in a bisection-like order, past collapses that are not allowed.
TEST_F(C_Interface, LengthReadsMoveAsListReadsDo) {
    const Mesh_Input in = terrain(16);
    const int counted = create(in);
    const int listed = create(in);
    for (float quality : {50.0f, 25.0f, 37.5f, 31.25f, 0.0f, 100.0f, 3.0f, 97.0f, 60.0f}) {
        int length = -1;
        ASSERT_EQ(get_triangle_list_length(counted, &length, quality), 1);
        const List_Read a = read_list(counted, in.triangles.size(), quality);
        const List_Read b = read_list(listed, in.triangles.size(), quality);
        EXPECT_EQ(a.triangles.size(), static_cast<std::size_t>(length)) << quality;
        EXPECT_EQ(a.triangles, b.triangles) << quality;
        EXPECT_EQ(a.area, b.area) << quality;
    }
    const Vector3<float> point[] = {{0, 0, 0}};
    const int empty = create_progressive_mesh(point, 1, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, 1, 0, 0, 0, 1);
    int length = -1;
    EXPECT_EQ(get_triangle_list_length(empty, &length, 50.0f), 1);
    EXPECT_EQ(length, 0);
}

TEST_F(C_Interface, OutOfRangeQualitiesActAsTheNearestEnd) {
    const Mesh_Input in = terrain(6);
    const int handle = create(in);
    auto read = [&](float quality) { return read_list(handle, in.triangles.size(), quality).triangles; };
    EXPECT_EQ(read(-1e30f), read(0.0f));
    EXPECT_EQ(read(std::numeric_limits<float>::quiet_NaN()), read(100.0f));
    EXPECT_EQ(read(1e30f), read(100.0f));
    EXPECT_EQ(read(250.0f).size(), in.triangles.size());
}

}  // namespace
