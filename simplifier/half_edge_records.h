#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "simplifier/vector_types.h"

// Records of the welded half-edge mesh and of its collapse history. Every
// triangle has three half-edges, one per corner, linked in a cycle through
// `next`; every vertex lists the half-edges that start at it. All records
// live in pools owned by the Progressive_Mesh and are never freed before it.
namespace one_x_mesh {

struct My_Half_edge;
struct My_Half_face;

struct My_Half_vertex {
    Vector3<float> position;
    bool active = true;
    bool on_boundary = false;
    bool on_symmetry = false;
    // Half-edges that start here, one per incident face; not owned.
    std::vector<My_Half_edge*> edges;
};

struct My_Half_edge {
    My_Half_vertex* vertex = nullptr;
    My_Half_face* face = nullptr;
    My_Half_edge* next = nullptr;
    // Position in the collapse queue's heap, -1 once taken out.
    int32_t queue_index = -1;
    // Index into the caller's position, normal, colour and UV arrays.
    int32_t input_index = 0;
    // Cost of moving `vertex` onto `next->vertex`.
    float cost = 0.0f;
    bool active = true;
    // Set when something `cost` was computed from has changed since.
    bool cost_stale = true;
};

struct My_Half_face {
    My_Half_edge* edge = nullptr;
    Vector3<float> normal{0.0f, 0.0f, 0.0f};
    int32_t group = 0;
    bool active = true;
};

// A corner that a collapse moved from the removed vertex to the kept one.
struct My_Half_edge_index {
    My_Half_edge* edge;
    int32_t old_index;
    int32_t new_index;
};

// One edge collapse. The two lists are runs in pools of the mesh.
struct My_Half_trace {
    My_Half_vertex* removed_vertex = nullptr;
    My_Half_vertex* kept_vertex = nullptr;
    std::span<My_Half_face*> removed_faces;
    std::span<My_Half_edge_index> changed_edges;
    bool allowed = true;
};

}  // namespace one_x_mesh
