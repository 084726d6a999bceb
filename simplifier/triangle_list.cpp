// Moving along the collapse history and reading a level back as triangles.
#include <vector>

#include "simplifier/face_normal.h"
#include "simplifier/progressive_mesh.h"

namespace one_x_mesh {

namespace {

// How many traces ahead the write pass asks for the records it will read:
// face records first, then their half-edges, then the corners' vertices.
constexpr int face_lookahead = 24;
constexpr int edge_lookahead = 16;
constexpr int vertex_lookahead = 8;

void add_group_triangles(const My_Half_trace& trace, std::vector<int64_t>& counts, int64_t sign) {
    for (const My_Half_face* f : trace.removed_faces) {
        counts[f->group] += sign;
    }
}

void prefetch_faces(const My_Half_trace& trace) {
    for (const My_Half_face* f : trace.removed_faces) {
        __builtin_prefetch(f);
    }
}

// A face's three half-edges are built next to each other, its first one first.
void prefetch_edges(const My_Half_trace& trace) {
    for (const My_Half_face* f : trace.removed_faces) {
        __builtin_prefetch(f->edge);
        __builtin_prefetch(f->edge + 1);
        __builtin_prefetch(f->edge + 2);
    }
}

void prefetch_vertices(const My_Half_trace& trace) {
    for (const My_Half_face* f : trace.removed_faces) {
        __builtin_prefetch(f->edge->vertex);
        __builtin_prefetch(f->edge->next->vertex);
        __builtin_prefetch(f->edge->next->next->vertex);
    }
}

}  // namespace

// Undoes collapses down to `goal`, or redoes them up to it, stopping in
// front of the first collapse that is not allowed, keeping the per-group
// counts of the level (taken before any move).
void Progressive_Mesh::move_to_level(int goal) {
    int c = current_level;
    while (c != goal) {
        if (goal < c) {
            --c;
            current_level = c;
            const My_Half_trace& trace = traces[c];
            for (const My_Half_edge_index& change : trace.changed_edges) {
                change.edge->vertex = trace.removed_vertex;
                change.edge->input_index = change.old_index;
            }
            add_group_triangles(trace, level_counts_, 1);
        } else {
            const My_Half_trace& trace = traces[c];
            if (!trace.allowed) {
                return;
            }
            for (const My_Half_edge_index& change : trace.changed_edges) {
                change.edge->vertex = trace.kept_vertex;
                change.edge->input_index = change.new_index;
            }
            add_group_triangles(trace, level_counts_, -1);
            ++c;
            current_level = c;
        }
    }
}

// Faces alive at the current level are those removed by traces at or after it.
void Progressive_Mesh::take_level_counts() {
    level_counts_.assign(static_cast<std::size_t>(group_count), 0);
    const int n = static_cast<int>(traces.size());
    for (int t = n - 1; t >= current_level; --t) {
        add_group_triangles(traces[t], level_counts_, 1);
    }
    level_counts_taken_ = true;
}

void Progressive_Mesh::get_triangle_list(int goal, int* triangles, int& triangle_length, double& area) {
    if (traces.empty()) {
        triangle_length = 0;
        return;
    }
    const int n = static_cast<int>(traces.size());
    if (goal >= n) goal = n;
    if (goal < 0) goal = 0;
    if (!level_counts_taken_) take_level_counts();
    move_to_level(goal);

    // Each group lists its alive faces from the last removed to the first.
    std::vector<int64_t> start(static_cast<std::size_t>(group_count), 0);
    int64_t written = 0;
    for (int g = 0; g < group_count; ++g) {
        const int64_t count = 3 * level_counts_[g];
        triangles[written] = static_cast<int>(count);
        start[g] = written + 1;
        written += count + 1;
    }
    area = 0.0;
    const int first = current_level;
    for (int t = n - 1; t >= first; --t) {
        if (t - face_lookahead >= first) prefetch_faces(traces[t - face_lookahead]);
        if (t - edge_lookahead >= first) prefetch_edges(traces[t - edge_lookahead]);
        if (t - vertex_lookahead >= first) prefetch_vertices(traces[t - vertex_lookahead]);
        for (const My_Half_face* f : traces[t].removed_faces) {
            int* out = triangles + start[f->group];
            out[0] = f->edge->input_index;
            out[1] = f->edge->next->input_index;
            out[2] = f->edge->next->next->input_index;
            start[f->group] += 3;
            area += 0.5 * static_cast<double>(length(face_cross(*f)));
        }
    }
    triangle_length = static_cast<int>(written);
}

}  // namespace one_x_mesh
