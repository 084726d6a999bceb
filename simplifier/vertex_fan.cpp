// Curvature of four faces at a time, one face per SSE lane, with the scalar
// operations of the normal turn in the same order, so every turn is the same
// float as when computed alone.
#include "simplifier/vertex_fan.h"

#include <immintrin.h>

#include <cfloat>

namespace one_x_mesh {

void Vertex_Fan::gather(const My_Half_vertex* u, const std::vector<My_Half_face*>& pending, bool with_shape) {
    vertex_ = u;
    const std::size_t n = u->edges.size();
    const std::size_t padded = (n + 3) / 4 * 4;
    next_.resize(n);
    prev_.resize(n);
    input_index_.resize(n);
    group_.resize(n);
    pending_.resize(n);
    nx_.resize(padded);
    ny_.resize(padded);
    nz_.resize(padded);
    shape_.start(n);
    for (std::size_t i = 0; i < n; ++i) {
        const My_Half_edge* h = u->edges[i];
        const My_Half_face* f = h->face;
        next_[i] = h->next->vertex;
        prev_[i] = h->next->next->vertex;
        input_index_[i] = h->input_index;
        group_[i] = f->group;
        uint8_t in_pending = 0;
        for (const My_Half_face* g : pending) {
            if (g == f) in_pending = 1;
        }
        pending_[i] = in_pending;
        nx_[i] = f->normal.x;
        ny_[i] = f->normal.y;
        nz_[i] = f->normal.z;
        if (with_shape) {
            shape_.add(next_[i]->position, prev_[i]->position);
        }
    }
    if (with_shape) {
        shape_.take_far_sides();
    }
}

void Vertex_Fan::index(const std::vector<Vector3<float>>& normals, const std::vector<Vector4<float>>& colors,
                       const std::vector<Vector2<float>>& uvs) {
    const std::size_t n = size();
    lookup_.build(next_, prev_);
    with_normals_ = !normals.empty();
    with_colors_ = !colors.empty();
    with_uvs_ = !uvs.empty();
    if (with_normals_) normal_classes_.build(n, [&](std::size_t i) { return normals[input_index_[i]]; });
    if (with_colors_) color_classes_.build(n, [&](std::size_t i) { return colors[input_index_[i]]; });
    if (with_uvs_) uv_classes_.build(n, [&](std::size_t i) { return uvs[input_index_[i]]; });
    group_classes_.build(n, [&](std::size_t i) { return group_[i]; });
}

bool Vertex_Fan::seams_classed() const {
    return (!with_normals_ || normal_classes_.usable()) && (!with_colors_ || color_classes_.usable()) &&
           (!with_uvs_ || uv_classes_.usable()) && group_classes_.usable();
}

void Vertex_Fan::renew_normal(std::size_t i, const Vector3<float>& normal) {
    nx_[i] = normal.x;
    ny_[i] = normal.y;
    nz_[i] = normal.z;
}

// Per face f: m = least over shared g of (1 - dot(g, f)) * 0.5, folded like
// `if (t < m) m = t` from the first shared face; the result folds
// `if (m > c) c = m` from the most negative float. A NaN never replaces.
float Vertex_Fan::curvature(const Shared_Corner* shared, std::size_t shared_count) const {
    const std::size_t n = size();
    __m128 most = _mm_set1_ps(-FLT_MAX);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 half = _mm_set1_ps(0.5f);
    for (std::size_t i = 0; i < n; i += 4) {
        const __m128 fx = _mm_loadu_ps(nx_.data() + i);
        const __m128 fy = _mm_loadu_ps(ny_.data() + i);
        const __m128 fz = _mm_loadu_ps(nz_.data() + i);
        __m128 least = _mm_set1_ps(FLT_MAX);
        for (std::size_t k = 0; k < shared_count; ++k) {
            const uint32_t g = shared[k].fan_index;
            const __m128 d = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(nx_[g]), fx), _mm_mul_ps(_mm_set1_ps(ny_[g]), fy)),
                                        _mm_mul_ps(_mm_set1_ps(nz_[g]), fz));
            const __m128 turn = _mm_mul_ps(_mm_sub_ps(one, d), half);
            // _mm_min_ps(t, m) is t < m ? t : m.
            least = k == 0 ? turn : _mm_min_ps(turn, least);
        }
        // Lanes past the last face take no part.
        if (n - i < 4) {
            alignas(16) static const uint32_t live_masks[4][4] = {
                {0, 0, 0, 0}, {~0u, 0, 0, 0}, {~0u, ~0u, 0, 0}, {~0u, ~0u, ~0u, 0}};
            const __m128 live = _mm_load_ps(reinterpret_cast<const float*>(live_masks[n - i]));
            least = _mm_or_ps(_mm_and_ps(live, least), _mm_andnot_ps(live, _mm_set1_ps(-FLT_MAX)));
        }
        // _mm_max_ps(m, c) is m > c ? m : c.
        most = _mm_max_ps(least, most);
    }
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, most);
    float c = lanes[0];
    for (int k = 1; k < 4; ++k) {
        if (lanes[k] > c) c = lanes[k];
    }
    return c;
}

}  // namespace one_x_mesh
