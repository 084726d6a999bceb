#pragma once
// One body per scene node whose default attribute is a mesh: the node's meshes
// flattened into per-corner arrays plus one triangle group per mesh.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "body/bone_weight.h"
#include "body/clone_binding.h"
#include "body/corner_bone_weights.h"
#include "simplifier/vector_types.h"

namespace lodsdk {
class FbxNode;
class FbxMesh;
}

namespace ostrel {

using lodsdk::FbxMesh;
using lodsdk::FbxNode;

class body {
public:
    // One mesh attribute of the body's node.
    struct ostrel_mesh {
        explicit ostrel_mesh(FbxMesh* source) : mesh(source) {}

        FbxMesh* mesh = nullptr;  // in the loaded scene, not owned
    };

    // Same memory layout as a packed Vector4<float>.
    struct Color {
        float r, g, b, a;
    };

    using BoneWeight = ostrel::BoneWeight;

    // When the build arrays come: with the body, or when fill_build_arrays is called.
    enum class build_arrays { now, later };

    // Flattens the node's meshes: the lists every stage reads (meshes, bone weights,
    // current_triangles at full detail), and the build arrays when asked for now.
    explicit body(FbxNode* node, build_arrays when = build_arrays::now);
    ~body();
    body(const body&) = delete;
    body& operator=(const body&) = delete;

    void shrink_to_fit_all();

    // Replaces the body's simplifier by one built from its arrays with these protections.
    void optimize(bool protect_boundary, bool protect_detail, bool protect_symmetry, bool protect_normal,
                  bool protect_shape);
    // Moves the body to a quality (100 is full detail) and returns the area of the triangles
    // now in current_triangles; 0 when the body has no simplifier.
    double change_quality(float quality);
    // Moves the body's simplifier to a quality as change_quality does and returns the
    // triangle count of that level, leaving current_triangles as they were; the count
    // of current_triangles when the body has no simplifier.
    std::int32_t triangle_count_at(float quality);
    // Fills the arrays that only optimize reads from the loaded meshes, which it only
    // reads, so that bodies of one scene may fill theirs on several threads at once.
    void fill_build_arrays();
    // Gives back the arrays that only optimize reads (vertices, normals, colors, uvs,
    // triangles); the body cannot be optimized again. The rebuild takes the positions
    // from the loaded meshes, as the vertices were taken.
    void release_build_arrays();
    // Deletes the simplifier; the body keeps current_triangles as they are.
    void release_simplifier();
    // Triangles in current_triangles (of current_triangles_length).
    std::int32_t current_triangle_count() const;
    // The same at full detail.
    std::int32_t full_triangle_count() const;

    // Write-back into the clone being saved, which leaves the body as it was: binds the
    // meshes to the node's cloned mesh attributes (replacing what `bound` held), then
    // rebuilds and joins them.
    void fill_and_shrink_cloned_mesh(FbxNode* node, clone_bindings& bound) const;
    // The write-back after the rebuild: combine_mesh, then target shapes that every
    // reader can open.
    void join_cloned_meshes(clone_bindings& bound) const;
    // Binds the meshes to the node's mesh attributes (mesh_attributes_of); a skinned
    // body's bindings get skeletons whose clusters are emptied.
    clone_bindings bind_cloned_meshes(FbxNode& node) const;
    // The leading groups of current_triangles that are whole, at most one per mesh from
    // the first: the meshes that the rebuild replaces.
    std::vector<std::span<const std::int32_t>> current_groups() const;
    // Rebuilds each bound cloned mesh from its group of current_triangles.
    void shrink_mesh(const clone_bindings& bound) const;
    // Joins the rebuilt cloned meshes into the first one when their blend shapes line up;
    // the joined meshes' bindings are emptied.
    void combine_mesh(clone_bindings& bound) const;
    bool is_combine_blend_shape_safe(const clone_bindings& bound) const;

    std::vector<Vector3<float>> vertices;
    corner_bone_weights bone_weights;
    std::vector<Vector3<float>> normals;
    std::vector<Color> colors;
    std::vector<Vector2<float>> uvs;
    std::vector<std::int32_t> triangles;
    std::vector<std::int32_t> current_triangles;
    std::int32_t current_triangles_length = 0;
    std::int32_t progressive_mesh_id = -1;
    std::string name;
    std::vector<ostrel_mesh> meshes;

private:
    void load_meshes(FbxNode* node);
    void fill_vertex_array();
    void fill_triangle_array();
    std::vector<std::int32_t> full_triangle_list() const;
    // Triangles in a grouped list of that length: less one count entry per mesh, over 3.
    std::int32_t triangles_in(std::int32_t length) const;
    void fill_normal_array();
    void fill_uv_array();
    void fill_color_array();
    void fill_bone_weight_array();
};

static_assert(sizeof(body::Color) == sizeof(Vector4<float>));

}  // namespace ostrel
