// Shape terms of four faces at a time, one face per SSE lane. Every lane
// performs exactly the scalar operations of unit() and dot() in the same
// order, so each term is the same float as when computed alone.
#include "simplifier/shape_batch.h"

#include <immintrin.h>

namespace one_x_mesh {

namespace {

struct Lanes3 {
    __m128 x;
    __m128 y;
    __m128 z;
};

// unit() in every lane: scale by 1 / length unless the length is 0 (NaN counts as not 0).
Lanes3 unit_lanes(const Lanes3& v) {
    const __m128 len = _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(v.x, v.x), _mm_mul_ps(v.y, v.y)),
                                              _mm_mul_ps(v.z, v.z)));
    const __m128 scale = _mm_cmpneq_ps(len, _mm_setzero_ps());
    const __m128 r = _mm_div_ps(_mm_set1_ps(1.0f), len);
    auto scaled = [&](__m128 c) { return _mm_or_ps(_mm_and_ps(scale, _mm_mul_ps(c, r)), _mm_andnot_ps(scale, c)); };
    return {scaled(v.x), scaled(v.y), scaled(v.z)};
}

__m128 dot_lanes(const Lanes3& a, const Lanes3& b) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(a.x, b.x), _mm_mul_ps(a.y, b.y)), _mm_mul_ps(a.z, b.z));
}

Lanes3 difference(const Lanes3& a, const Lanes3& b) {
    return {_mm_sub_ps(a.x, b.x), _mm_sub_ps(a.y, b.y), _mm_sub_ps(a.z, b.z)};
}

}  // namespace

void Shape_Batch::take_far_sides() {
    for (std::size_t i = 0; i < count_; i += 4) {
        float* const block = coords_.data() + i;
        const Lanes3 ys{_mm_loadu_ps(block), _mm_loadu_ps(block + stride_), _mm_loadu_ps(block + 2 * stride_)};
        const Lanes3 xs{_mm_loadu_ps(block + 3 * stride_), _mm_loadu_ps(block + 4 * stride_),
                        _mm_loadu_ps(block + 5 * stride_)};
        const Lanes3 b = unit_lanes(difference(xs, ys));
        _mm_storeu_ps(block + 6 * stride_, b.x);
        _mm_storeu_ps(block + 7 * stride_, b.y);
        _mm_storeu_ps(block + 8 * stride_, b.z);
    }
    sides_taken_ = true;
}

// Per face: sides a = Y - P, b = X - Y, c = P - X made unit; d1 = b.c,
// d2 = a.b, d3 = c.a; the term is half of max(d1, d2, d3) - min(d1, d2, d3)
// with the comparisons of the scalar form (a NaN never replaces).
float Shape_Batch::largest(const Vector3<float>& p, const uint8_t* skip) const {
    const Lanes3 ps{_mm_set1_ps(p.x), _mm_set1_ps(p.y), _mm_set1_ps(p.z)};
    float largest = 0.0f;
    for (std::size_t i = 0; i < count_; i += 4) {
        const float* const block = coords_.data() + i;
        const Lanes3 ys{_mm_loadu_ps(block), _mm_loadu_ps(block + stride_), _mm_loadu_ps(block + 2 * stride_)};
        const Lanes3 xs{_mm_loadu_ps(block + 3 * stride_), _mm_loadu_ps(block + 4 * stride_),
                        _mm_loadu_ps(block + 5 * stride_)};
        const Lanes3 a = unit_lanes(difference(ys, ps));
        const Lanes3 b = sides_taken_ ? Lanes3{_mm_loadu_ps(block + 6 * stride_), _mm_loadu_ps(block + 7 * stride_),
                                               _mm_loadu_ps(block + 8 * stride_)}
                                      : unit_lanes(difference(xs, ys));
        const Lanes3 c = unit_lanes(difference(ps, xs));
        const __m128 d1 = dot_lanes(b, c);
        const __m128 d2 = dot_lanes(a, b);
        const __m128 d3 = dot_lanes(c, a);
        // _mm_max_ps(n, m) is n > m ? n : m, as `if (n > most) most = n`.
        const __m128 most = _mm_max_ps(d3, _mm_max_ps(d2, d1));
        const __m128 least = _mm_min_ps(d3, _mm_min_ps(d2, d1));
        alignas(16) float terms[4];
        _mm_store_ps(terms, _mm_mul_ps(_mm_sub_ps(most, least), _mm_set1_ps(0.5f)));
        const std::size_t n = count_ - i < 4 ? count_ - i : 4;
        for (std::size_t k = 0; k < n; ++k) {
            if (skip != nullptr && skip[i + k] != 0) continue;
            if (terms[k] > largest) largest = terms[k];
        }
    }
    return largest;
}

}  // namespace one_x_mesh
