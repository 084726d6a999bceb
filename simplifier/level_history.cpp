// The compact history taken from a built mesh.
#include "simplifier/level_history.h"

#include <cstddef>

namespace one_x_mesh {

// A face's three half-edges are built next to each other, its first one
// first, so that half-edge i is corner i of the compact form.
Level_History::Level_History(const Progressive_Mesh& mesh)
    : group_count_(mesh.group_count), current_level_(mesh.current_level) {
    positions_.reserve(mesh.vertices.size());
    for (const My_Half_vertex& v : mesh.vertices) {
        positions_.push_back(v.position);
    }
    corners_.reserve(mesh.edges.size());
    for (const My_Half_edge& e : mesh.edges) {
        corners_.push_back({static_cast<int32_t>(e.vertex - mesh.vertices.data()), e.input_index});
    }
    face_groups_.reserve(mesh.faces.size());
    for (const My_Half_face& f : mesh.faces) {
        face_groups_.push_back(f.group);
    }
    take_collapses(mesh);
    take_level_counts();
}

void Level_History::take_collapses(const Progressive_Mesh& mesh) {
    const std::size_t n = mesh.traces.size();
    std::size_t face_total = 0;
    std::size_t change_total = 0;
    for (std::size_t t = 0; t < n; ++t) {
        face_total += mesh.traces[t].removed_faces.size();
        change_total += mesh.traces[t].changed_edges.size();
    }
    collapses_.reserve(n);
    face_runs_.reserve(n + 1);
    change_runs_.reserve(n + 1);
    removed_faces_.reserve(face_total);
    changes_.reserve(change_total);
    const My_Half_vertex* vertices = mesh.vertices.data();
    for (std::size_t t = 0; t < n; ++t) {
        const My_Half_trace& trace = mesh.traces[t];
        collapses_.push_back({static_cast<int32_t>(trace.removed_vertex - vertices),
                              static_cast<int32_t>(trace.kept_vertex - vertices), trace.allowed});
        face_runs_.push_back(static_cast<uint32_t>(removed_faces_.size()));
        for (const My_Half_face* f : trace.removed_faces) {
            removed_faces_.push_back(static_cast<int32_t>(f - mesh.faces.data()));
        }
        change_runs_.push_back(static_cast<uint32_t>(changes_.size()));
        for (const My_Half_edge_index& c : trace.changed_edges) {
            changes_.push_back({static_cast<int32_t>(c.edge - mesh.edges.data()), c.old_index, c.new_index});
        }
    }
    face_runs_.push_back(static_cast<uint32_t>(removed_faces_.size()));
    change_runs_.push_back(static_cast<uint32_t>(changes_.size()));
}

}  // namespace one_x_mesh
