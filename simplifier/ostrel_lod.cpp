#include "simplifier/ostrel_lod.h"

#include <memory>

#include "simplifier/quality_goal.h"
#include "simplifier/registry.h"

using one_x_mesh::Progressive_Mesh;

// The mesh is built before its history takes a slot, so builds on several
// threads hold the registry only while their handles are chosen. Only the
// history stays: the build's records go as soon as it is taken.
extern "C" int create_progressive_mesh(const Vector3<float>* positions, int position_count,
                                       const int* triangles, int triangle_length,
                                       const Vector3<float>* normals, int normal_count,
                                       const Vector4<float>* colors, int color_count,
                                       const Vector2<float>* uvs, int uv_count,
                                       int protect_boundary, int protect_detail, int protect_symmetry,
                                       int protect_normal, int protect_shape) {
    auto mesh = std::make_unique<Progressive_Mesh>();
    mesh->create_progressive_mesh(positions, position_count, triangles, triangle_length, normals, normal_count,
                                  colors, color_count, uvs, uv_count, protect_boundary, protect_detail,
                                  protect_symmetry, protect_normal, protect_shape);
    auto history = std::make_unique<one_x_mesh::Level_History>(*mesh);
    mesh.reset();
    return one_x_mesh::register_simpler(std::move(history));
}

extern "C" int get_triangle_list(int handle, int* triangles, int* triangle_length, double* area, float quality) {
    one_x_mesh::Level_History* history = one_x_mesh::find_simpler(handle);
    if (history == nullptr) {
        return 0;
    }
    const int goal = one_x_mesh::goal_for_quality(quality, history->trace_count());
    history->get_triangle_list(goal, triangles, *triangle_length, *area);
    return 1;
}

extern "C" int get_triangle_list_length(int handle, int* triangle_length, float quality) {
    one_x_mesh::Level_History* history = one_x_mesh::find_simpler(handle);
    if (history == nullptr) {
        return 0;
    }
    *triangle_length = history->triangle_list_length(one_x_mesh::goal_for_quality(quality, history->trace_count()));
    return 1;
}

// The mesh is destroyed after it has left the registry.
extern "C" int delete_progressive_mesh(int handle) {
    return one_x_mesh::take_simpler(handle) != nullptr ? 1 : 0;
}
