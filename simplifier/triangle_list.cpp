// Moving along the collapse history and reading a level back as triangles.
#include <vector>

#include "simplifier/face_normal.h"
#include "simplifier/level_history.h"

namespace one_x_mesh {

namespace {

// How many collapses ahead the write pass asks for the records it will read:
// face groups first, then their corners, then the corners' positions.
constexpr int face_lookahead = 24;
constexpr int corner_lookahead = 16;
constexpr int vertex_lookahead = 8;

}  // namespace

void Level_History::prefetch_groups(int collapse) const {
    for (uint32_t i = face_runs_[collapse]; i < face_runs_[collapse + 1]; ++i) {
        __builtin_prefetch(&face_groups_[removed_faces_[i]]);
    }
}

void Level_History::prefetch_corners(int collapse) const {
    for (uint32_t i = face_runs_[collapse]; i < face_runs_[collapse + 1]; ++i) {
        __builtin_prefetch(&corners_[3 * static_cast<std::size_t>(removed_faces_[i])]);
    }
}

void Level_History::prefetch_positions(int collapse) const {
    for (uint32_t i = face_runs_[collapse]; i < face_runs_[collapse + 1]; ++i) {
        const Corner* c = &corners_[3 * static_cast<std::size_t>(removed_faces_[i])];
        __builtin_prefetch(&positions_[c[0].vertex]);
        __builtin_prefetch(&positions_[c[1].vertex]);
        __builtin_prefetch(&positions_[c[2].vertex]);
    }
}

void Level_History::add_group_triangles(int collapse, int64_t sign) {
    for (uint32_t i = face_runs_[collapse]; i < face_runs_[collapse + 1]; ++i) {
        level_counts_[face_groups_[removed_faces_[i]]] += sign;
    }
}

double Level_History::face_area(int32_t face) const {
    const Corner* c = &corners_[3 * static_cast<std::size_t>(face)];
    const Vector3<float> n = corner_cross(positions_[c[0].vertex], positions_[c[1].vertex], positions_[c[2].vertex]);
    return 0.5 * static_cast<double>(length(n));
}

// Undoes collapses down to `goal`, or redoes them up to it, stopping in
// front of the first collapse that is not allowed, keeping the per-group
// counts of the level (taken before any move).
void Level_History::move_to_level(int goal) {
    int c = current_level_;
    while (c != goal) {
        if (goal < c) {
            --c;
            current_level_ = c;
            const int32_t removed = collapses_[c].removed_vertex;
            for (uint32_t i = change_runs_[c]; i < change_runs_[c + 1]; ++i) {
                Corner& corner = corners_[changes_[i].corner];
                corner.vertex = removed;
                corner.input_index = changes_[i].old_index;
            }
            add_group_triangles(c, 1);
        } else {
            const Collapse& collapse = collapses_[c];
            if (!collapse.allowed) {
                return;
            }
            for (uint32_t i = change_runs_[c]; i < change_runs_[c + 1]; ++i) {
                Corner& corner = corners_[changes_[i].corner];
                corner.vertex = collapse.kept_vertex;
                corner.input_index = changes_[i].new_index;
            }
            add_group_triangles(c, -1);
            ++c;
            current_level_ = c;
        }
    }
}

// Faces alive at the current level are those removed by collapses at or after it.
void Level_History::take_level_counts() {
    level_counts_.assign(static_cast<std::size_t>(group_count_), 0);
    for (int t = trace_count() - 1; t >= current_level_; --t) {
        add_group_triangles(t, 1);
    }
}

int64_t Level_History::move_for_list(int goal) {
    const int n = trace_count();
    if (goal >= n) goal = n;
    if (goal < 0) goal = 0;
    move_to_level(goal);
    int64_t length = group_count_;
    for (const int64_t count : level_counts_) {
        length += 3 * count;
    }
    return length;
}

int Level_History::triangle_list_length(int goal) {
    return trace_count() == 0 ? 0 : static_cast<int>(move_for_list(goal));
}

void Level_History::get_triangle_list(int goal, int* triangles, int& triangle_length, double& area) {
    const int n = trace_count();
    if (n == 0) {
        triangle_length = 0;
        return;
    }
    const int64_t length = move_for_list(goal);

    // Each group lists its alive faces from the last removed to the first.
    std::vector<int64_t> start(static_cast<std::size_t>(group_count_), 0);
    int64_t written = 0;
    for (int g = 0; g < group_count_; ++g) {
        const int64_t count = 3 * level_counts_[g];
        triangles[written] = static_cast<int>(count);
        start[g] = written + 1;
        written += count + 1;
    }
    area = 0.0;
    const int first = current_level_;
    for (int t = n - 1; t >= first; --t) {
        if (t - face_lookahead >= first) prefetch_groups(t - face_lookahead);
        if (t - corner_lookahead >= first) prefetch_corners(t - corner_lookahead);
        if (t - vertex_lookahead >= first) prefetch_positions(t - vertex_lookahead);
        for (uint32_t i = face_runs_[t]; i < face_runs_[t + 1]; ++i) {
            const int32_t face = removed_faces_[i];
            const Corner* c = &corners_[3 * static_cast<std::size_t>(face)];
            int64_t& at = start[face_groups_[face]];
            int* out = triangles + at;
            out[0] = c[0].input_index;
            out[1] = c[1].input_index;
            out[2] = c[2].input_index;
            at += 3;
            area += face_area(face);
        }
    }
    triangle_length = static_cast<int>(length);
}

}  // namespace one_x_mesh
