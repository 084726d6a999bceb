// The simplification loop and the half-edge collapse that records each step.
#include <algorithm>
#include <cstring>

#include "simplifier/build_threads.h"
#include "simplifier/face_normal.h"
#include "simplifier/progressive_mesh.h"

namespace one_x_mesh {

void Progressive_Mesh::create_progressive_mesh(const Vector3<float>* positions, int position_count,
                                               const int* triangles, int triangle_length,
                                               const Vector3<float>* normals_in, int normal_count,
                                               const Vector4<float>* colors_in, int color_count,
                                               const Vector2<float>* uvs_in, int uv_count,
                                               int boundary, int detail, int symmetry, int normal,
                                               int shape) {
    if (!traces.empty()) {
        return;
    }
    const Build_In_Progress counted;
    protect_boundary = boundary == 1;
    protect_detail = detail == 1;
    protect_symmetry = symmetry == 1;
    protect_normal = normal == 1;
    protect_shape = shape == 1;
    load_mesh_from_array(positions, position_count, triangles, triangle_length, normals_in, normal_count,
                         colors_in, color_count, uvs_in, uv_count);
    calculate_cost_of_edges();
    while (live_face_count > 0) {
        if (queue.size() == 1 || queue.heap[1] == nullptr) {
            break;
        }
        contract_edge(queue.heap[1]);
    }
    current_level = static_cast<int32_t>(traces.size());
    release_build_storage();
}

// The level history is taken from the records, the history and the positions
// only, not the vertices' lists of half-edges; the rest goes before it is taken.
void Progressive_Mesh::release_build_storage() {
    queue.release();
    for (My_Half_vertex& v : vertices) {
        std::vector<My_Half_edge*>().swap(v.edges);
    }
    std::vector<Vector3<float>>().swap(normals);
    std::vector<Vector4<float>>().swap(colors);
    std::vector<Vector2<float>>().swap(uvs);
    std::vector<My_Half_face*>().swap(pending_faces_);
    std::vector<int32_t>().swap(pending_pairs_);
    std::vector<My_Half_edge*>().swap(scratch_edges_);
    std::vector<int32_t>().swap(opposite_a_);
    std::vector<int32_t>().swap(opposite_b_);
    build_scratch_.reset();
}

// Re-attaches U's corners outside the removed faces to V, giving each an
// input index of V's corner in a removed face whose U corner has the same
// texture coordinates, and makes V list them before its own survivors.
void Progressive_Mesh::move_corners(My_Half_vertex* u, My_Half_vertex* v, My_Half_trace& trace) {
    trace.changed_edges = changed_edge_pool_.allocate(u->edges.size() - pending_faces_.size());
    std::vector<My_Half_edge*>& kept = scratch_edges_;
    kept.clear();
    std::size_t changed = 0;
    const std::size_t pair_count = pending_pairs_.size() / 2;
    for (My_Half_edge* h : u->edges) {
        if (in_removed(h->face)) {
            continue;
        }
        h->vertex = v;
        mark_costs_stale(h->next->vertex);
        mark_costs_stale(h->next->next->vertex);
        int32_t n = pending_pairs_[1];
        if (!uvs.empty()) {
            const Vector2<float>& uv = uvs[h->input_index];
            n = pending_pairs_[2 * pair_count - 1];
            for (std::size_t p = 0; p < pair_count; ++p) {
                if (uvs[pending_pairs_[2 * p]] == uv) {
                    n = pending_pairs_[2 * p + 1];
                    break;
                }
            }
        }
        trace.changed_edges[changed++] = My_Half_edge_index{h, h->input_index, n};
        h->input_index = n;
        kept.push_back(h);
    }
    for (My_Half_edge* h : v->edges) {
        if (!in_removed(h->face)) {
            kept.push_back(h);
        }
    }
    v->edges.assign(kept.begin(), kept.end());
    mark_costs_stale(v);
}

// A cost reads the faces around its start vertex (their normals, corners and
// input indices) and the two end positions and flags, which never change.
// Whatever changes one of those faces marks its corners' costs stale; only
// the boundary turn reads further, so a cost that takes it is always redone.
void Progressive_Mesh::mark_costs_stale(const My_Half_vertex* a) {
    for (My_Half_edge* h : a->edges) {
        h->cost_stale = true;
    }
}

// The third corners of the faces being removed lose those faces.
void Progressive_Mesh::mark_wings_stale(const My_Half_vertex* u, const My_Half_vertex* v) {
    for (const My_Half_face* f : pending_faces_) {
        const My_Half_edge* c = f->edge;
        for (int k = 0; k < 3; ++k, c = c->next) {
            if (c->vertex != u && c->vertex != v) {
                mark_costs_stale(c->vertex);
            }
        }
    }
}

void Progressive_Mesh::recost(My_Half_edge* g, Cost_Scratch& s) {
    const My_Half_vertex* a = g->vertex;
    const My_Half_vertex* b = g->next->vertex;
    const bool takes_turn = !protect_boundary && a->on_boundary && b->on_boundary;
    if (g->cost_stale || takes_turn) {
        queue.update_cost(g, cost_of_edge(g, s));
        g->cost_stale = false;
    }
}

// Re-costs and re-queues the three half-edges of every face around V and
// renews each face's normal after its half-edges are costed.
void Progressive_Mesh::update_neighbourhood(My_Half_vertex* v) {
    pending_kept_ = v;
    hub_active_ = v->edges.size() >= gathered_fan_degree;
    if (hub_active_) {
        gather_hub_fan(v);
    }
    Cost_Scratch& costs = build_scratch().costs;
    for (std::size_t i = 0; i < v->edges.size(); ++i) {
        My_Half_edge* const h = v->edges[i];
        My_Half_edge* const around[3] = {h, h->next, h->next->next};
        for (My_Half_edge* g : around) {
            recost(g, costs);
        }
        for (My_Half_edge* g : around) {
            queue.remove(g);
            queue.enQueue(g);
        }
        const Vector3<float> before = h->face->normal;
        renew_face_normal(*h->face);
        if (std::memcmp(&before, &h->face->normal, sizeof before) != 0) {
            for (My_Half_edge* g : around) {
                mark_costs_stale(g->vertex);
            }
        }
        if (hub_active_) {
            build_scratch_->hub_fan.renew_normal(i, h->face->normal);
        }
    }
    hub_active_ = false;
    pending_kept_ = nullptr;
}

void Progressive_Mesh::remove_faces(const My_Half_vertex* u, const My_Half_vertex* v, My_Half_trace& trace) {
    trace.removed_faces = removed_face_pool_.allocate(pending_faces_.size());
    for (std::size_t i = 0; i < pending_faces_.size(); ++i) {
        My_Half_face* f = pending_faces_[i];
        f->active = false;
        --live_face_count;
        trace.removed_faces[i] = f;
        My_Half_edge* const corners[3] = {f->edge, f->edge->next, f->edge->next->next};
        for (My_Half_edge* c : corners) {
            c->active = false;
        }
        for (My_Half_edge* c : corners) {
            queue.remove(c);
        }
        for (My_Half_edge* c : corners) {
            if (c->vertex != u && c->vertex != v) {
                std::vector<My_Half_edge*>& list = c->vertex->edges;
                const auto at = std::find(list.begin(), list.end(), c);
                if (at != list.end()) {
                    list.erase(at);
                }
                break;
            }
        }
    }
}

bool Progressive_Mesh::contract_edge(My_Half_edge* e) {
    My_Half_vertex* u = e->vertex;
    My_Half_vertex* v = e->next->vertex;
    pending_faces_.clear();
    pending_pairs_.clear();
    for (My_Half_edge* h : u->edges) {
        My_Half_edge* kept_corner = nullptr;
        if (h->next->vertex == v) {
            kept_corner = h->next;
        } else if (h->next->next->vertex == v) {
            kept_corner = h->next->next;
        }
        if (kept_corner != nullptr) {
            pending_pairs_.push_back(h->input_index);
            pending_pairs_.push_back(kept_corner->input_index);
            pending_faces_.push_back(h->face);
        }
    }

    My_Half_trace trace;
    mark_wings_stale(u, v);
    move_corners(u, v, trace);
    update_neighbourhood(v);
    remove_faces(u, v, trace);
    mark_wings_stale(u, v);
    u->active = false;
    // Nothing reads a removed vertex's list again; give its storage back.
    std::vector<My_Half_edge*>().swap(u->edges);
    trace.removed_vertex = u;
    trace.kept_vertex = v;
    if (e->cost >= penalty) {
        trace.allowed = false;
    }
    traces.push_back(trace);
    pending_faces_.clear();
    return true;
}

}  // namespace one_x_mesh
