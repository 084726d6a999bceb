#include "body/body.h"

namespace ostrel {

body::body(FbxNode* node, build_arrays when)
{
    load_meshes(node);
    fill_bone_weight_array();
    current_triangles = full_triangle_list();
    current_triangles_length = static_cast<std::int32_t>(current_triangles.size());
    if (when == build_arrays::now)
        fill_build_arrays();
    shrink_to_fit_all();
}

void body::fill_build_arrays()
{
    release_build_arrays();
    fill_vertex_array();
    fill_triangle_array();
    fill_normal_array();
    fill_color_array();
    fill_uv_array();
    shrink_to_fit_all();
}

body::~body()
{
    release_simplifier();
}

void body::shrink_to_fit_all()
{
    meshes.shrink_to_fit();
    vertices.shrink_to_fit();
    bone_weights.shrink_to_fit();
    normals.shrink_to_fit();
    colors.shrink_to_fit();
    uvs.shrink_to_fit();
    triangles.shrink_to_fit();
    current_triangles.shrink_to_fit();
}

}  // namespace ostrel
