#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "simplifier/cost_scratch.h"
#include "simplifier/half_edge_records.h"
#include "simplifier/pqueue.h"
#include "simplifier/record_pool.h"
#include "simplifier/shape_batch.h"
#include "simplifier/vector_types.h"
#include "simplifier/vertex_fan.h"

namespace one_x_mesh {

// What the faces around U say about a candidate collapse of U onto V.
struct Fan_Terms {
    float curvature = -FLT_MAX;
    float shape = 0.0f;
    bool normal_seam = false;
    bool color_seam = false;
    bool uv_seam = false;
    bool group_seam = false;
};

// One welded copy of a caller's mesh with its complete collapse history and
// the level of detail it currently stands at.
class Progressive_Mesh {
public:
    Progressive_Mesh() = default;
    Progressive_Mesh(const Progressive_Mesh&) = delete;
    Progressive_Mesh& operator=(const Progressive_Mesh&) = delete;

    // Welds, costs and collapses the mesh down to nothing, recording every
    // collapse. Does nothing on a mesh that already has a history.
    void create_progressive_mesh(const Vector3<float>* positions, int position_count,
                                 const int* triangles, int triangle_length,
                                 const Vector3<float>* normals, int normal_count,
                                 const Vector4<float>* colors, int color_count,
                                 const Vector2<float>* uvs, int uv_count,
                                 int protect_boundary, int protect_detail, int protect_symmetry,
                                 int protect_normal, int protect_shape);

    void load_mesh_from_array(const Vector3<float>* positions, int position_count,
                              const int* triangles, int triangle_length,
                              const Vector3<float>* normals, int normal_count,
                              const Vector4<float>* colors, int color_count,
                              const Vector2<float>* uvs, int uv_count);
    void calculate_face_normals();

    void calculate_cost_of_edges();
    float cost_of_edge(My_Half_edge* e);
    // The same with the given scratch; changes nothing else, so costs of
    // different half-edges may be taken on several threads at once while
    // no collapse is in progress.
    float cost_of_edge(const My_Half_edge* e, Cost_Scratch& scratch) const;
    bool is_symmetry_edge(My_Half_edge* e);

    bool contract_edge(My_Half_edge* e);

    // Records; the three pools are filled once by loading and never grow after.
    std::vector<My_Half_vertex> vertices;
    std::vector<My_Half_face> faces;
    std::vector<My_Half_edge> edges;
    Chunked_List<My_Half_trace> traces;
    std::vector<Vector3<float>> normals;
    std::vector<Vector4<float>> colors;
    std::vector<Vector2<float>> uvs;
    int32_t current_level = 0;
    PQueue queue;
    Vector3<float> center{0.0f, 0.0f, 0.0f};
    Vector3<float> bound_max{0.0f, 0.0f, 0.0f};
    Vector3<float> bound_min{0.0f, 0.0f, 0.0f};
    float penalty = 0.0f;
    int32_t live_face_count = 0;
    int32_t group_count = 0;
    bool protect_boundary = true;
    bool protect_detail = false;
    bool protect_symmetry = false;
    bool protect_normal = false;
    bool protect_shape = false;
    // Vertices with at least this many faces have them copied into flat
    // arrays before their collapses are costed; the costs are the same.
    std::size_t gathered_fan_degree = 24;
    // The first costs are taken on one thread per this many half-edges, as
    // far as the builds in progress leave threads free; the costs are the same.
    std::size_t edges_per_cost_thread = 8192;

private:
    bool face_in_edge_list(const My_Half_edge* h, const My_Half_vertex* w) const;
    void weld_positions(const Vector3<float>* positions, int position_count, std::vector<int32_t>& remap);
    void build_faces(const int* triangles, int triangle_length, int position_count,
                     const std::vector<int32_t>& remap);
    void grow_bounds(const Vector3<float>& p);
    void size_history_pools(std::size_t face_count);
    void mark_boundaries();
    float boundary_turn(const My_Half_vertex* u, const My_Half_vertex* v) const;
    void mark_costs_stale(const My_Half_vertex* a);
    void mark_wings_stale(const My_Half_vertex* u, const My_Half_vertex* v);
    void take_first_costs();
    void release_build_storage();
    void recost(My_Half_edge* g, Cost_Scratch& s);
    void move_corners(My_Half_vertex* u, My_Half_vertex* v, My_Half_trace& trace);
    void update_neighbourhood(My_Half_vertex* v);
    void remove_faces(const My_Half_vertex* u, const My_Half_vertex* v, My_Half_trace& trace);
    bool in_removed(const My_Half_face* f) const;
    Fan_Terms record_terms(const My_Half_vertex* u, const My_Half_vertex* v, Cost_Scratch& s) const;
    Fan_Terms gathered_terms(const Vertex_Fan& fan, const My_Half_vertex* v, Cost_Scratch& s) const;
    void gather_hub_fan(const My_Half_vertex* v);
    Fan_Terms indexed_terms(const Vertex_Fan& fan, const My_Half_vertex* v, Cost_Scratch& s) const;
    Fan_Terms fan_shape_and_curvature(const Vertex_Fan& fan, const My_Half_vertex* v, std::size_t count,
                                      const Cost_Scratch& s) const;
    void walk_fan_seams(const Vertex_Fan& fan, std::size_t count, Fan_Terms& terms, const Cost_Scratch& s) const;
    float finish_cost(const My_Half_vertex* u, const My_Half_vertex* v, Fan_Terms terms) const;
    Run_Pool<My_Half_face*> removed_face_pool_;
    Run_Pool<My_Half_edge_index> changed_edge_pool_;

    // The collapse in progress: its kept vertex and the faces it removes.
    // While the neighbourhood is re-costed, the kept vertex's corners of
    // those faces are no longer in its edge list although still alive.
    const My_Half_vertex* pending_kept_ = nullptr;
    std::vector<My_Half_face*> pending_faces_;
    std::vector<int32_t> pending_pairs_;
    std::vector<My_Half_edge*> scratch_edges_;
    // Storage that only the build uses, made on first use and given back
    // when the build ends.
    struct Build_Scratch {
        // The kept vertex's fan while its neighbourhood is re-costed, when it
        // has enough faces to be gathered (sorted, as it is costed against
        // each of its neighbours).
        Vertex_Fan hub_fan;
        // The scratch of costs taken on the building thread.
        Cost_Scratch costs;
    };
    Build_Scratch& build_scratch();
    std::unique_ptr<Build_Scratch> build_scratch_;
    bool hub_active_ = false;
    std::vector<int32_t> opposite_a_;
    std::vector<int32_t> opposite_b_;
};

}  // namespace one_x_mesh
