#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "simplifier/progressive_mesh.h"
#include "simplifier/vector_types.h"

namespace one_x_mesh {

// The collapse history of a built mesh in the form its level reads need, by
// index instead of by pointer: the welded positions, each corner's vertex
// and input index at the current level, each face's group, and per collapse
// its two vertices, the faces it removes and the corners it moves. It reads
// every level as the mesh would, in a fraction of the mesh's memory.
class Level_History {
public:
    // The history of a built mesh, standing at the mesh's level.
    explicit Level_History(const Progressive_Mesh& mesh);
    Level_History(const Level_History&) = delete;
    Level_History& operator=(const Level_History&) = delete;

    int trace_count() const { return static_cast<int>(collapses_.size()); }
    int current_level() const { return current_level_; }

    // Moves to `goal` applied collapses (redo stops in front of a collapse
    // that is not allowed) and writes the grouped triangle list of that level.
    void get_triangle_list(int goal, int* triangles, int& triangle_length, double& area);
    // Moves to `goal` as get_triangle_list does and returns the length of the
    // level's list, without writing it.
    int triangle_list_length(int goal);

private:
    struct Corner {
        int32_t vertex;
        int32_t input_index;
    };
    struct Collapse {
        int32_t removed_vertex;
        int32_t kept_vertex;
        bool allowed;
    };
    struct Corner_Change {
        int32_t corner;
        int32_t old_index;
        int32_t new_index;
    };

    void take_collapses(const Progressive_Mesh& mesh);
    // Clamps the goal, moves there and returns the length of the level's list.
    int64_t move_for_list(int goal);
    void move_to_level(int goal);
    void take_level_counts();
    void add_group_triangles(int collapse, int64_t sign);
    void prefetch_groups(int collapse) const;
    void prefetch_corners(int collapse) const;
    void prefetch_positions(int collapse) const;
    // Half the length of the corner cross product of the face at the current level.
    double face_area(int32_t face) const;

    std::vector<Vector3<float>> positions_;
    // Three per face, its first corner first.
    std::vector<Corner> corners_;
    std::vector<int32_t> face_groups_;
    std::vector<Collapse> collapses_;
    // Collapse t removes removed_faces_[face_runs_[t]] up to face_runs_[t + 1]
    // and moves changes_[change_runs_[t]] up to change_runs_[t + 1].
    std::vector<uint32_t> face_runs_;
    std::vector<int32_t> removed_faces_;
    std::vector<uint32_t> change_runs_;
    std::vector<Corner_Change> changes_;
    int32_t group_count_ = 0;
    int32_t current_level_ = 0;
    // Triangles per group at the current level, taken with the history and
    // kept by level moves.
    std::vector<int64_t> level_counts_;
};

}  // namespace one_x_mesh
