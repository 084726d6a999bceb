// Boundary and symmetry flags and the cost of every candidate collapse.
#include <algorithm>
#include <cfloat>

#include "simplifier/progressive_mesh.h"

namespace one_x_mesh {

namespace {

// True when the attribute at `index` equals U's attribute in any shared face.
template <typename T>
bool matches_any(const std::vector<T>& values, int32_t index, const Shared_Corner* shared, std::size_t count) {
    const T& value = values[index];
    for (std::size_t k = 0; k < count; ++k) {
        if (values[shared[k].input_index] == value) {
            return true;
        }
    }
    return false;
}

// (1 - cos) / 2 of the angle between two face normals.
float normal_turn(const My_Half_face* g, const My_Half_face* f) {
    return (1.0f - dot(g->normal, f->normal)) * 0.5f;
}

// The normals the seam tests compare: none unless normal seams are protected.
const std::vector<Vector3<float>>& seam_normals(const Progressive_Mesh& mesh) {
    static const std::vector<Vector3<float>> none;
    return mesh.protect_normal ? mesh.normals : none;
}

// The seam tests of one walk around U, against the shared corners' input
// indices SI and groups SG; each test runs only while its flag is false.
class Seam_Check {
public:
    Seam_Check(const Progressive_Mesh& mesh, const Shared_Corner* shared, std::size_t shared_count)
        : normals_(seam_normals(mesh)),
          colors_(mesh.colors),
          uvs_(mesh.uvs),
          shared_(shared),
          shared_count_(shared_count),
          one_group_(mesh.group_count <= 1) {}

    // U's corner with input index `index` in a face of group `group`.
    [[gnu::always_inline]] void check(int32_t index, int32_t group, Fan_Terms& terms) const {
        if (!normals_.empty() && !terms.normal_seam) {
            terms.normal_seam = !matches_any(normals_, index, shared_, shared_count_);
        }
        if (!colors_.empty() && !terms.color_seam) {
            terms.color_seam = !matches_any(colors_, index, shared_, shared_count_);
        }
        if (!uvs_.empty() && !terms.uv_seam) {
            terms.uv_seam = !matches_any(uvs_, index, shared_, shared_count_);
        }
        // With one group every shared face has the group of every other face.
        if (!terms.group_seam && one_group_) {
            terms.group_seam = shared_count_ == 0;
        } else if (!terms.group_seam) {
            terms.group_seam = true;
            for (std::size_t k = 0; k < shared_count_; ++k) {
                if (shared_[k].group == group) {
                    terms.group_seam = false;
                    break;
                }
            }
        }
    }

private:
    const std::vector<Vector3<float>>& normals_;
    const std::vector<Vector4<float>>& colors_;
    const std::vector<Vector2<float>>& uvs_;
    const Shared_Corner* shared_;
    std::size_t shared_count_;
    bool one_group_;
};

}  // namespace

bool Progressive_Mesh::in_removed(const My_Half_face* f) const {
    for (const My_Half_face* g : pending_faces_) {
        if (g == f) {
            return true;
        }
    }
    return false;
}

// Whether the face of h (a corner of another vertex) is the face of some
// half-edge in w's edge list: w is one of its other corners. Between
// collapses a vertex lists exactly the live corners that start at it; during
// a collapse the kept vertex has already dropped its corners of the faces
// being removed.
bool Progressive_Mesh::face_in_edge_list(const My_Half_edge* h, const My_Half_vertex* w) const {
    return (h->next->vertex == w || h->next->next->vertex == w) && (w != pending_kept_ || !in_removed(h->face));
}

void Progressive_Mesh::mark_boundaries() {
    for (My_Half_edge& e : edges) {
        My_Half_vertex* u = e.vertex;
        My_Half_vertex* v = e.next->vertex;
        int shared = 0;
        for (const My_Half_edge* h : u->edges) {
            if (face_in_edge_list(h, v)) {
                ++shared;
            }
        }
        if (shared == 1) {
            u->on_boundary = true;
            v->on_boundary = true;
        }
    }
}

bool Progressive_Mesh::is_symmetry_edge(My_Half_edge* e) {
    if (uvs.empty()) {
        return false;
    }
    const My_Half_vertex* u = e->vertex;
    const My_Half_vertex* v = e->next->vertex;
    std::vector<int32_t>& opposite_a = opposite_a_;
    std::vector<int32_t>& opposite_b = opposite_b_;
    opposite_a.clear();
    opposite_b.clear();
    for (const My_Half_edge* h : u->edges) {
        if (h->next->vertex == v) {
            opposite_a.push_back(h->next->next->input_index);
        }
    }
    for (const My_Half_edge* h : v->edges) {
        if (h->next->vertex == u) {
            opposite_b.push_back(h->next->next->input_index);
        }
    }
    if (opposite_a.size() != opposite_b.size()) {
        return false;
    }
    for (int32_t a : opposite_a) {
        bool mirrored = false;
        for (int32_t b : opposite_b) {
            if (b != a && uvs[a] == uvs[b]) {
                mirrored = true;
                break;
            }
        }
        if (!mirrored) {
            return false;
        }
    }
    return true;
}

void Progressive_Mesh::calculate_cost_of_edges() {
    calculate_face_normals();
    mark_boundaries();
    for (My_Half_edge& e : edges) {
        if (is_symmetry_edge(&e)) {
            e.vertex->on_symmetry = true;
            e.next->vertex->on_symmetry = true;
        }
    }
    queue.reserve(edges.size());
    for (My_Half_edge& e : edges) {
        e.cost = cost_of_edge(&e);
        e.cost_stale = false;
        queue.enQueue(&e);
    }
}

// Largest turn from an open boundary edge X -> U into the edge U -> V.
float Progressive_Mesh::boundary_turn(const My_Half_vertex* u, const My_Half_vertex* v) const {
    float turn = 0.0f;
    for (const My_Half_edge* h : u->edges) {
        const My_Half_vertex* x = h->next->next->vertex;
        int shared = 0;
        for (const My_Half_edge* k : x->edges) {
            if (face_in_edge_list(k, u)) {
                ++shared;
            }
        }
        if (shared == 1) {
            const float t = (1.0f - dot(unit(u->position - x->position), unit(v->position - u->position))) * 0.5f;
            if (t > turn) turn = t;
        }
    }
    return turn;
}

float Progressive_Mesh::cost_of_edge(My_Half_edge* e) {
    const My_Half_vertex* u = e->vertex;
    const My_Half_vertex* v = e->next->vertex;
    if (hub_active_ && hub_fan_.vertex() == u) {
        return finish_cost(u, v, indexed_terms(hub_fan_, v));
    }
    if (u->edges.size() >= gathered_fan_degree) {
        scratch_fan_.gather(u, pending_faces_, protect_shape);
        return finish_cost(u, v, gathered_terms(scratch_fan_, v));
    }
    return finish_cost(u, v, record_terms(u, v));
}

void Progressive_Mesh::reserve_shared(std::size_t degree) {
    if (shared_.size() < degree) {
        shared_.resize(degree);
        shared_flags_.resize(degree);
    }
}

// The walk around U read straight from the records, for vertices of few faces.
Fan_Terms Progressive_Mesh::record_terms(const My_Half_vertex* u, const My_Half_vertex* v) {
    const std::size_t degree = u->edges.size();
    reserve_shared(degree);
    Shared_Corner* const shared = shared_.data();
    std::size_t count = 0;
    for (std::size_t i = 0; i < degree; ++i) {
        const My_Half_edge* h = u->edges[i];
        shared_flags_[i] = face_in_edge_list(h, v);
        if (shared_flags_[i]) {
            shared[count++] = Shared_Corner{h->face, static_cast<uint32_t>(i), h->input_index, h->face->group};
        }
    }
    Fan_Terms terms;
    const Seam_Check seams(*this, shared, count);
    if (protect_shape) {
        record_shapes_.start(degree);
    }
    for (std::size_t i = 0; i < degree; ++i) {
        const My_Half_edge* h = u->edges[i];
        const My_Half_face* f = h->face;
        float least = FLT_MAX;
        if (count > 0) {
            least = normal_turn(shared[0].face, f);
            for (std::size_t k = 1; k < count; ++k) {
                const float m = normal_turn(shared[k].face, f);
                if (m < least) least = m;
            }
        }
        if (least > terms.curvature) terms.curvature = least;
        if (shared_flags_[i]) {
            continue;
        }
        if (protect_shape) {
            record_shapes_.add(h->next->vertex->position, h->next->next->vertex->position);
        }
        seams.check(h->input_index, f->group, terms);
    }
    if (protect_shape) {
        terms.shape = record_shapes_.largest(v->position, nullptr);
    }
    return terms;
}

// The same walk over a gathered fan: curvature and shape four faces at a time.
Fan_Terms Progressive_Mesh::gathered_terms(const Vertex_Fan& fan, const My_Half_vertex* v) {
    const std::size_t degree = fan.size();
    reserve_shared(degree);
    Shared_Corner* const shared = shared_.data();
    std::size_t count = 0;
    for (std::size_t i = 0; i < degree; ++i) {
        shared_flags_[i] = fan.shares_face(i, v, pending_kept_);
        if (shared_flags_[i]) {
            shared[count++] = Shared_Corner{nullptr, static_cast<uint32_t>(i), fan.input_index(i), fan.group(i)};
        }
    }
    Fan_Terms terms = fan_shape_and_curvature(fan, v, count);
    walk_fan_seams(fan, count, terms);
    return terms;
}

// Gathers and sorts the fan of the kept vertex V, which every half-edge
// starting at V is costed against.
void Progressive_Mesh::gather_hub_fan(const My_Half_vertex* v) {
    hub_fan_.gather(v, pending_faces_, protect_shape);
    hub_fan_.index(seam_normals(*this), colors, uvs);
}

// The walk over the kept vertex's sorted fan: its faces shared with V are
// looked up, and its seams are counted by classes of equal values. The fan
// holds none of the faces being removed and V is never the kept vertex, so
// every face found is shared.
Fan_Terms Progressive_Mesh::indexed_terms(const Vertex_Fan& fan, const My_Half_vertex* v) {
    const std::size_t degree = fan.size();
    reserve_shared(degree);
    std::fill(shared_flags_.begin(), shared_flags_.begin() + degree, uint8_t{0});
    shared_positions_.clear();
    fan.lookup().faces_of(v, shared_positions_);
    Shared_Corner* const shared = shared_.data();
    const std::size_t count = shared_positions_.size();
    for (std::size_t k = 0; k < count; ++k) {
        const uint32_t i = shared_positions_[k];
        shared_flags_[i] = 1;
        shared[k] = Shared_Corner{nullptr, i, fan.input_index(i), fan.group(i)};
    }
    Fan_Terms terms = fan_shape_and_curvature(fan, v, count);
    if (!fan.seams_classed()) {
        walk_fan_seams(fan, count, terms);
        return terms;
    }
    const uint32_t* const positions = shared_positions_.data();
    terms.normal_seam = fan.normal_seam(positions, count);
    terms.color_seam = fan.color_seam(positions, count);
    terms.uv_seam = fan.uv_seam(positions, count);
    terms.group_seam = fan.group_seam(positions, count);
    return terms;
}

// Curvature and shape of a gathered fan, with shared_[0..count) and the
// shared flags of its faces filled in.
Fan_Terms Progressive_Mesh::fan_shape_and_curvature(const Vertex_Fan& fan, const My_Half_vertex* v,
                                                    std::size_t count) {
    Fan_Terms terms;
    terms.curvature = fan.curvature(shared_.data(), count);
    if (protect_shape) {
        terms.shape = fan.shape(v->position, shared_flags_.data());
    }
    return terms;
}

// The seam tests corner by corner over the faces not shared.
void Progressive_Mesh::walk_fan_seams(const Vertex_Fan& fan, std::size_t count, Fan_Terms& terms) const {
    const Seam_Check seams(*this, shared_.data(), count);
    for (std::size_t i = 0; i < fan.size(); ++i) {
        if (!shared_flags_[i]) {
            seams.check(fan.input_index(i), fan.group(i), terms);
        }
    }
}

// Adds the boundary, symmetry and seam rules to the terms of U's faces.
float Progressive_Mesh::finish_cost(const My_Half_vertex* u, const My_Half_vertex* v, Fan_Terms terms) const {
    const Vector3<float> along = v->position - u->position;
    const float d2 = dot(along, along);
    float curvature = terms.curvature;

    float boundary_penalty = 0.0f;
    float turn = 0.0f;
    if (protect_boundary) {
        if (u->on_boundary || v->on_boundary) boundary_penalty = penalty;
    } else if (u->on_boundary && !v->on_boundary) {
        boundary_penalty = penalty;
    } else if (u->on_boundary && v->on_boundary) {
        turn = boundary_turn(u, v);
    }
    const float symmetry_penalty = protect_symmetry && u->on_symmetry && !v->on_symmetry ? penalty : 0.0f;
    if (protect_detail) {
        curvature = curvature * curvature;
    }
    const float floor = 1e-6f;
    const float bend = floor > curvature ? floor : curvature;

    double cost = 20.0 * static_cast<double>(turn);
    cost += 20.0 * static_cast<double>(bend);
    cost += static_cast<double>(terms.shape);
    cost /= 41.0;
    cost *= static_cast<double>(d2);
    cost += static_cast<double>(boundary_penalty);
    cost += terms.normal_seam ? static_cast<double>(penalty) : 0.0;
    cost += terms.color_seam ? static_cast<double>(penalty) : 0.0;
    cost += terms.uv_seam ? static_cast<double>(penalty) : 0.0;
    cost += static_cast<double>(symmetry_penalty);
    cost += terms.group_seam ? static_cast<double>(penalty) : 0.0;
    return static_cast<float>(cost);
}

}  // namespace one_x_mesh
