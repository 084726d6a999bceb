// Body construction from a node: its mesh attributes, per-corner positions, the
// grouped triangle list and per-corner normals.

#include "body/body.h"
#include "body/corner_padding.h"
#include "body/layer_read.h"
#include "body/mesh_attribute.h"
#include "body/mesh_corners.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"

namespace ostrel {

namespace {

Vector3<float> to_vector3(const lodsdk::FbxVector4& v)
{
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

}  // namespace

void body::load_meshes(FbxNode* node)
{
    if (node == nullptr || as_mesh(node->GetNodeAttribute()) == nullptr)
        return;
    name = node->GetName();
    for (FbxMesh* mesh : mesh_attributes_of(*node))
        meshes.emplace_back(mesh);
}

void body::fill_vertex_array()
{
    for (const ostrel_mesh& m : meshes) {
        const mesh_corners corners = corners_of(m.mesh);
        vertices.reserve(vertices.size() + corners.control_point_of.size());
        for (std::size_t j = 0; j < corners.control_point_of.size(); ++j)
            vertices.push_back(corner_position(*m.mesh, corners, j));
    }
}

// One group per mesh: its corner count, then its corners in order, numbered across the meshes.
std::vector<std::int32_t> body::full_triangle_list() const
{
    std::vector<std::int32_t> list;
    std::int32_t first = 0;
    for (const ostrel_mesh& m : meshes) {
        const auto n = static_cast<std::int32_t>(corners_of(m.mesh).control_point_of.size());
        list.push_back(n);
        for (std::int32_t j = 0; j < n; ++j)
            list.push_back(first + j);
        first += n;
    }
    return list;
}

void body::fill_triangle_array()
{
    triangles = full_triangle_list();
}

void body::fill_normal_array()
{
    corner_padding<Vector3<float>> padding(normals, {0.0f, 0.0f, 0.0f});
    for (const ostrel_mesh& m : meshes) {
        const mesh_corners corners = corners_of(m.mesh);
        bool filled = false;
        const auto* element = m.mesh->GetElementNormalCount() > 0 ? m.mesh->GetElementNormal(0) : nullptr;
        if (element != nullptr)
            filled = append_corner_values(*element, corners, corner_mapping::polygon_vertex, normals, to_vector3);
        padding.mesh_done(filled, corners.control_point_of.size());
    }
}

}  // namespace ostrel
