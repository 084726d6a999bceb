// The complete collapse history, the triangle lists and areas read back from
// it, for three meshes under all 32 protection combinations, checked against
// digests recorded from a reviewed build. Any change to the order of
// collapses, a cost that crosses the penalty, a chosen input index or a
// float rounding shows up here.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "simplifier/build_threads.h"
#include "simplifier/level_history.h"
#include "tests/simplifier/mesh_fixtures.h"

namespace {

using namespace one_x_mesh;
using simplifier_test::Mesh_Input;
using simplifier_test::Protections;

// A sphere of latitude rings closed by two poles, with a UV wrap seam, two
// texture islands, normals that are hard along the seam, colours per island
// and three groups (the middle one empty).
Mesh_Input seamed_sphere() {
    constexpr int rings = 14;
    constexpr int segments = 24;
    constexpr double pi = 3.14159265358979323846;
    Mesh_Input in;
    // Grid vertex (r, s) for s = 0..segments: column `segments` repeats
    // column 0 in position but not in UV, normal or colour.
    auto index = [](int r, int s) { return r * (segments + 1) + s; };
    for (int r = 0; r <= rings; ++r) {
        const double theta = pi * r / rings;
        for (int s = 0; s <= segments; ++s) {
            const double phi = 2.0 * pi * (s % segments) / segments;
            const double x = std::sin(theta) * std::cos(phi);
            const double y = std::cos(theta);
            const double z = std::sin(theta) * std::sin(phi) * (1.0 + 0.1 * std::sin(3.0 * phi));
            in.positions.push_back({float(x), float(y), float(z)});
            const bool north = r * 2 < rings;
            in.uvs.push_back({float(s) / segments, float(r) / rings * 0.5f + (north ? 0.0f : 0.25f)});
            in.normals.push_back(s == segments ? Vector3<float>{0.0f, 1.0f, 0.0f}
                                               : Vector3<float>{float(x), float(y), float(z)});
            in.colors.push_back({north ? 1.0f : 0.0f, 0.5f, float(s % 3), 1.0f});
        }
    }
    std::vector<int> upper, lower;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const int a = index(r, s), b = index(r, s + 1), c = index(r + 1, s), d = index(r + 1, s + 1);
            std::vector<int>& out = r * 2 < rings ? upper : lower;
            out.insert(out.end(), {a, c, b, b, c, d});
        }
    }
    in.triangles.push_back(static_cast<int>(upper.size()));
    in.triangles.insert(in.triangles.end(), upper.begin(), upper.end());
    in.triangles.push_back(0);
    in.triangles.push_back(static_cast<int>(lower.size()));
    in.triangles.insert(in.triangles.end(), lower.begin(), lower.end());
    return in;
}

// An open noisy height field whose texture coordinates mirror about x = 0.5,
// so the middle column lies on a symmetry line.
Mesh_Input mirrored_terrain() {
    constexpr int cells = 22;
    Mesh_Input in;
    uint32_t seed = 777u;
    auto noise = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / double(1u << 24) - 0.5;
    };
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const double x = double(i) / cells, z = double(j) / cells;
            const double h = 0.05 * std::sin(7.0 * x) * std::cos(5.0 * z) + 0.004 * noise();
            in.positions.push_back({float(x), float(h), float(z)});
            in.uvs.push_back({float(std::fabs(x - 0.5)), float(z)});
        }
    }
    in.triangles.push_back(cells * cells * 6);
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const int a = j * (cells + 1) + i, b = a + 1, c = a + cells + 1, d = c + 1;
            // The diagonals mirror too, so that both sides of the middle
            // column see corners with the same texture coordinates.
            if (2 * i < cells) {
                in.triangles.insert(in.triangles.end(), {a, c, b, b, c, d});
            } else {
                in.triangles.insert(in.triangles.end(), {a, c, d, a, d, b});
            }
        }
    }
    return in;
}

// A welded closed box of 6 x 6 quads per side with no attributes: flat
// faces with ties in cost everywhere.
Mesh_Input plain_box() {
    constexpr int n = 6;
    Mesh_Input in;
    std::vector<int> list;
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            const int base = static_cast<int>(in.positions.size());
            for (int j = 0; j <= n; ++j) {
                for (int i = 0; i <= n; ++i) {
                    float p[3];
                    p[axis] = float(side);
                    p[(axis + 1) % 3] = float(i) / n;
                    p[(axis + 2) % 3] = float(j) / n;
                    in.positions.push_back({p[0], p[1], p[2]});
                }
            }
            for (int j = 0; j < n; ++j) {
                for (int i = 0; i < n; ++i) {
                    const int a = base + j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
                    if (side == 0) {
                        list.insert(list.end(), {a, c, b, b, c, d});
                    } else {
                        list.insert(list.end(), {a, b, c, b, d, c});
                    }
                }
            }
        }
    }
    in.triangles.push_back(static_cast<int>(list.size()));
    in.triangles.insert(in.triangles.end(), list.begin(), list.end());
    return in;
}

struct Digest {
    uint64_t value = 1469598103934665603ull;
    void add(uint64_t x) {
        for (int i = 0; i < 8; ++i) {
            value ^= (x >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
};

// The history (every trace with its lists) and the lists and areas of four
// levels, read in an order that also crosses collapses that are not allowed.
uint64_t history_digest(const Mesh_Input& in, Protections p, std::size_t gathered_fan_degree,
                        std::size_t edges_per_cost_thread) {
    Progressive_Mesh mesh;
    mesh.gathered_fan_degree = gathered_fan_degree;
    mesh.edges_per_cost_thread = edges_per_cost_thread;
    simplifier_test::build(mesh, in, p);
    Digest d;
    const int n = static_cast<int>(mesh.traces.size());
    d.add(static_cast<uint64_t>(n));
    for (int t = 0; t < n; ++t) {
        const My_Half_trace& trace = mesh.traces[t];
        d.add(trace.allowed);
        d.add(static_cast<uint64_t>(trace.removed_vertex - mesh.vertices.data()));
        d.add(static_cast<uint64_t>(trace.kept_vertex - mesh.vertices.data()));
        for (const My_Half_face* f : trace.removed_faces) {
            d.add(static_cast<uint64_t>(f - mesh.faces.data()));
        }
        for (const My_Half_edge_index& c : trace.changed_edges) {
            d.add(static_cast<uint64_t>(c.edge - mesh.edges.data()));
            d.add(static_cast<uint64_t>(c.old_index));
            d.add(static_cast<uint64_t>(c.new_index));
        }
    }
    Level_History history(mesh);
    std::vector<int> out(in.triangles.size() + 8);
    for (int goal : {n / 2, 0, n / 3, n}) {
        int length = 0;
        double area = 0.0;
        history.get_triangle_list(goal, out.data(), length, area);
        d.add(static_cast<uint64_t>(history.current_level()));
        d.add(static_cast<uint64_t>(length));
        for (int i = 0; i < length; ++i) {
            d.add(static_cast<uint64_t>(out[i]));
        }
        d.add(std::bit_cast<uint64_t>(area));
    }
    return d.value;
}

Protections combination(int bits) {
    return Protections{bits & 1, bits >> 1 & 1, bits >> 2 & 1, bits >> 3 & 1, bits >> 4 & 1};
}

struct Golden {
    const char* name;
    Mesh_Input (*make)();
    uint64_t expected[32];
};

const Golden goldens[] = {
    {"seamed_sphere",
     seamed_sphere,
     {
         0x5dc7e33f99dddad5ull, 0x23dfa7ce979236a6ull, 0x2e1f1e58d65f7f6aull, 0x0a40d35bc59531ebull,
         0x5dc7e33f99dddad5ull, 0x23dfa7ce979236a6ull, 0x2e1f1e58d65f7f6aull, 0x0a40d35bc59531ebull,
         0x662fb617bcc2b61full, 0x5234aff46ff787e5ull, 0xd6afbadbfad17902ull, 0x48bc924a69ebe640ull,
         0x662fb617bcc2b61full, 0x5234aff46ff787e5ull, 0xd6afbadbfad17902ull, 0x48bc924a69ebe640ull,
         0x70c0ef7373dfd22bull, 0x4e25f8d95b1a8a65ull, 0xba0e470fe69f674dull, 0x5e0d4c362bbd2732ull,
         0x70c0ef7373dfd22bull, 0x4e25f8d95b1a8a65ull, 0xba0e470fe69f674dull, 0x5e0d4c362bbd2732ull,
         0x39631fe05549808bull, 0x5d46f09f48bea9daull, 0xc55b052337f2a8afull, 0xc67c6d45c55df9ceull,
         0x39631fe05549808bull, 0x5d46f09f48bea9daull, 0xc55b052337f2a8afull, 0xc67c6d45c55df9ceull,
     }},
    {"mirrored_terrain",
     mirrored_terrain,
     {
         0x1600092c6a17e0fbull, 0x2c9e527a1ad1b6ceull, 0x8e4ede4449c130c5ull, 0x3a2bce33e0460715ull,
         0xc7c8d38d68ff38a4ull, 0xc8bf77e6d635ce23ull, 0x05e22c47c2bc61f8ull, 0x6f0cd9ad75abfc95ull,
         0x1600092c6a17e0fbull, 0x2c9e527a1ad1b6ceull, 0x8e4ede4449c130c5ull, 0x3a2bce33e0460715ull,
         0xc7c8d38d68ff38a4ull, 0xc8bf77e6d635ce23ull, 0x05e22c47c2bc61f8ull, 0x6f0cd9ad75abfc95ull,
         0x22337f69ce603202ull, 0x48a13eb5dcff64c0ull, 0xb86fe14b8987b419ull, 0x53f9a365b6cf74faull,
         0xd0d408bc5c30dbb8ull, 0x7751bff02988c33full, 0xb272a7e05e116f8dull, 0x190ac45d491b0972ull,
         0x22337f69ce603202ull, 0x48a13eb5dcff64c0ull, 0xb86fe14b8987b419ull, 0x53f9a365b6cf74faull,
         0xd0d408bc5c30dbb8ull, 0x7751bff02988c33full, 0xb272a7e05e116f8dull, 0x190ac45d491b0972ull,
     }},
    {"plain_box",
     plain_box,
     {
         0x97271acabe50cd69ull, 0x97271acabe50cd69ull, 0x962836a11a88d3d5ull, 0x962836a11a88d3d5ull,
         0x97271acabe50cd69ull, 0x97271acabe50cd69ull, 0x962836a11a88d3d5ull, 0x962836a11a88d3d5ull,
         0x97271acabe50cd69ull, 0x97271acabe50cd69ull, 0x962836a11a88d3d5ull, 0x962836a11a88d3d5ull,
         0x97271acabe50cd69ull, 0x97271acabe50cd69ull, 0x962836a11a88d3d5ull, 0x962836a11a88d3d5ull,
         0x33848a04d3a492cdull, 0x33848a04d3a492cdull, 0x33848a04d3a492cdull, 0x33848a04d3a492cdull,
         0x33848a04d3a492cdull, 0x33848a04d3a492cdull, 0x33848a04d3a492cdull, 0x33848a04d3a492cdull,
         0x33848a04d3a492cdull, 0x33848a04d3a492cdull, 0x33848a04d3a492cdull, 0x33848a04d3a492cdull,
         0x33848a04d3a492cdull, 0x33848a04d3a492cdull, 0x33848a04d3a492cdull, 0x33848a04d3a492cdull,
     }},
};

// Costs are taken from the records for vertices of few faces and from
// gathered fans for the others; both ways must give the recorded history,
// from every fan read one way (1 and the largest degree) to a mix (6), and
// so must first costs taken on one thread or on three.
TEST(HistoryGolden, AllProtectionCombinationsGiveTheRecordedHistory) {
    struct Way {
        std::size_t fan_degree;
        unsigned threads;
    };
    for (const Way way : {Way{1, 1}, Way{6, 1}, Way{SIZE_MAX, 1}, Way{6, 3}}) {
        set_simplifier_threads(way.threads);
        for (const Golden& g : goldens) {
            const Mesh_Input in = g.make();
            for (int bits = 0; bits < 32; ++bits) {
                const uint64_t got = history_digest(in, combination(bits), way.fan_degree, way.threads > 1 ? 1 : SIZE_MAX);
                EXPECT_EQ(got, g.expected[bits]) << g.name << " protections " << bits << " fans from degree "
                                                 << way.fan_degree << ", " << way.threads << " threads" << std::hex
                                                 << " digest 0x" << got;
            }
        }
    }
    set_simplifier_threads(0);
}

}  // namespace
