// The simplifier used from several threads at once: builds, level reads and
// deletions through the C interface on several threads give the levels that
// the same calls give one after the other, and handles stay sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "simplifier/build_threads.h"
#include "simplifier/ostrel_lod.h"
#include "simplifier/registry.h"
#include "tests/simplifier/mesh_fixtures.h"

namespace {

using simplifier_test::Mesh_Input;
using simplifier_test::Protections;

// A noisy open height field with per-position texture coordinates and normals.
Mesh_Input terrain(int cells, uint32_t seed) {
    Mesh_Input in;
    const int side = cells + 1;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const float z = 0.3f * std::sin(0.7f * float(x)) * std::cos(0.4f * float(y)) + float(seed >> 24) / 2048.0f;
            in.positions.push_back({float(x), float(y), z});
            in.uvs.push_back({float(x) / float(cells), float(y) / float(cells)});
            in.normals.push_back({0.0f, float(x % 2), 1.0f});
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

// A bumpy disc of rings around a centre of `segments` faces, so that the
// centre's costs are taken from gathered fans; two groups.
Mesh_Input disc(int segments, int rings) {
    constexpr double pi = 3.14159265358979323846;
    Mesh_Input in;
    in.positions.push_back({0.0f, 0.0f, 0.2f});
    in.uvs.push_back({0.5f, 0.5f});
    for (int r = 1; r <= rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const double a = 2.0 * pi * s / segments;
            const double radius = double(r) / rings;
            in.positions.push_back({float(radius * std::cos(a)), float(radius * std::sin(a)),
                                    float(0.05 * std::sin(5.0 * a) * radius)});
            in.uvs.push_back({float(0.5 + 0.5 * radius * std::cos(a)), float(0.5 + 0.5 * radius * std::sin(a))});
        }
    }
    auto ring = [segments](int r, int s) { return 1 + (r - 1) * segments + (s % segments); };
    std::vector<int> inner, outer;
    for (int s = 0; s < segments; ++s) {
        inner.insert(inner.end(), {0, ring(1, s), ring(1, s + 1)});
    }
    for (int r = 1; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            outer.insert(outer.end(), {ring(r, s), ring(r + 1, s), ring(r + 1, s + 1)});
            outer.insert(outer.end(), {ring(r, s), ring(r + 1, s + 1), ring(r, s + 1)});
        }
    }
    in.triangles.push_back(static_cast<int>(inner.size()));
    in.triangles.insert(in.triangles.end(), inner.begin(), inner.end());
    in.triangles.push_back(static_cast<int>(outer.size()));
    in.triangles.insert(in.triangles.end(), outer.begin(), outer.end());
    return in;
}

struct Case {
    Mesh_Input in;
    Protections protections;
};

std::vector<Case> cases() {
    std::vector<Case> list;
    for (int k = 0; k < 12; ++k) {
        const Protections p{1 - k % 2, k / 2 % 2, k / 3 % 2, k / 4 % 2, 1 - k / 5 % 2};
        list.push_back({k % 3 == 2 ? disc(30 + 4 * k, 4 + k % 4) : terrain(6 + 2 * k, 17u * k + 1u), p});
    }
    return list;
}

template <typename T>
const T* data_or_null(const std::vector<T>& v) {
    return v.empty() ? nullptr : v.data();
}

int create(const Case& c) {
    const Mesh_Input& in = c.in;
    const Protections& p = c.protections;
    return create_progressive_mesh(in.positions.data(), static_cast<int>(in.positions.size()), in.triangles.data(),
                                   static_cast<int>(in.triangles.size()), data_or_null(in.normals),
                                   static_cast<int>(in.normals.size()), nullptr, 0, data_or_null(in.uvs),
                                   static_cast<int>(in.uvs.size()), p.boundary, p.detail, p.symmetry, p.normal,
                                   p.shape);
}

// FNV-1a over the lists and areas of several levels, read in an order that
// undoes and redoes collapses.
uint64_t levels_digest(int handle, std::size_t list_length) {
    uint64_t digest = 1469598103934665603ull;
    auto add = [&digest](uint64_t x) {
        for (int i = 0; i < 8; ++i) {
            digest ^= (x >> (8 * i)) & 0xffu;
            digest *= 1099511628211ull;
        }
    };
    std::vector<int> out(list_length);
    for (float quality : {100.0f, 75.0f, 20.0f, 50.0f, 0.0f, 90.0f}) {
        int length = 0;
        double area = 0.0;
        add(static_cast<uint64_t>(get_triangle_list(handle, out.data(), &length, &area, quality)));
        add(static_cast<uint64_t>(length));
        for (int i = 0; i < length; ++i) {
            add(static_cast<uint64_t>(out[i]));
        }
        add(std::bit_cast<uint64_t>(area));
    }
    return digest;
}

// Runs work(i) for i in [0, n) on `threads` threads, each taking the next i.
void on_threads(int threads, std::size_t n, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (std::size_t i = next++; i < n; i = next++) {
                work(i);
            }
        });
    }
    for (std::thread& thread : pool) {
        thread.join();
    }
}

struct Threads : ::testing::Test {
    void SetUp() override { one_x_mesh::simplers.clear(); }
    void TearDown() override {
        one_x_mesh::simplers.clear();
        one_x_mesh::set_simplifier_threads(0);
    }
};

TEST_F(Threads, BuildsReadsAndDeletesOnSeveralThreadsMatchTheSameCallsOneByOne) {
    const std::vector<Case> all = cases();
    std::vector<uint64_t> expected;
    for (const Case& c : all) {
        const int handle = create(c);
        expected.push_back(levels_digest(handle, c.in.triangles.size()));
        ASSERT_EQ(delete_progressive_mesh(handle), 1);
    }
    ASSERT_TRUE(one_x_mesh::simplers.empty() || one_x_mesh::simplers[0] == nullptr);
    one_x_mesh::simplers.clear();

    // Every build at once: the handles are the first slots, whatever mesh got which.
    std::vector<int> handles(all.size(), -1);
    on_threads(4, all.size(), [&](std::size_t i) { handles[i] = create(all[i]); });
    std::vector<int> sorted = handles;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(sorted[i], static_cast<int>(i));
    }
    // Level reads of different meshes at once, as a search step reads every body.
    std::vector<uint64_t> got(all.size());
    on_threads(4, all.size(), [&](std::size_t i) { got[i] = levels_digest(handles[i], all[i].in.triangles.size()); });
    EXPECT_EQ(got, expected);
    std::vector<int> deleted(all.size());
    on_threads(4, all.size(), [&](std::size_t i) { deleted[i] = delete_progressive_mesh(handles[i]); });
    EXPECT_EQ(deleted, std::vector<int>(all.size(), 1));
    for (const auto& slot : one_x_mesh::simplers) {
        EXPECT_EQ(slot, nullptr);
    }

    // Builds, reads and deletions interleaved: freed slots are taken again
    // and the registry grows while other threads read their meshes.
    one_x_mesh::simplers.clear();
    std::vector<int> kept(3 * all.size(), -1);
    on_threads(3, kept.size(), [&](std::size_t k) {
        const std::size_t i = k % all.size();
        const int handle = create(all[i]);
        EXPECT_EQ(levels_digest(handle, all[i].in.triangles.size()), expected[i]) << "mesh " << i;
        if (k % 2 == 0) {
            kept[k] = handle;
        } else {
            EXPECT_EQ(delete_progressive_mesh(handle), 1);
        }
    });
    for (std::size_t k = 0; k < kept.size(); k += 2) {
        EXPECT_EQ(delete_progressive_mesh(kept[k]), 1);
    }
    for (const auto& slot : one_x_mesh::simplers) {
        EXPECT_EQ(slot, nullptr);
    }
    EXPECT_EQ(create(all[0]), 0);
}

// The first costs of a mesh taken on several threads give the history of
// one thread; the meshes here have gathered fans and several groups.
TEST_F(Threads, FirstCostsOnSeveralThreadsGiveTheSameLevels) {
    const std::vector<Case> all = cases();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Case& c = all[i];
        uint64_t one_thread = 0;
        for (unsigned threads : {1u, 2u, 5u}) {
            one_x_mesh::set_simplifier_threads(threads);
            auto mesh = std::make_unique<one_x_mesh::Progressive_Mesh>();
            mesh->edges_per_cost_thread = 16;
            simplifier_test::build(*mesh, c.in, c.protections);
            const int handle = one_x_mesh::register_simpler(std::make_unique<one_x_mesh::Level_History>(*mesh));
            const uint64_t digest = levels_digest(handle, c.in.triangles.size());
            delete_progressive_mesh(handle);
            if (threads == 1) one_thread = digest;
            EXPECT_EQ(digest, one_thread) << "mesh " << i << " on " << threads << " threads";
        }
    }
}

// The builds in progress share the threads equally, rounded up, and each
// keeps at least its own.
TEST_F(Threads, BuildsInProgressShareTheThreads) {
    struct Row {
        unsigned setting;
        int builds;
        unsigned spare;
    };
    const Row rows[] = {{4, 0, 4}, {4, 1, 4}, {4, 3, 2}, {4, 4, 1}, {4, 9, 1},
                        {8, 3, 3}, {15, 8, 2}, {1, 1, 1}, {1, 3, 1}};
    for (const Row& row : rows) {
        one_x_mesh::set_simplifier_threads(row.setting);
        std::vector<std::unique_ptr<one_x_mesh::Build_In_Progress>> builds;
        for (int b = 0; b < row.builds; ++b) {
            builds.push_back(std::make_unique<one_x_mesh::Build_In_Progress>());
        }
        EXPECT_EQ(one_x_mesh::spare_build_threads(), row.spare) << row.setting << " threads, " << row.builds << " builds";
    }
    one_x_mesh::set_simplifier_threads(0);
    EXPECT_EQ(one_x_mesh::simplifier_threads(), std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace
