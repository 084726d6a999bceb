#pragma once

#include "simplifier/half_edge_records.h"

namespace one_x_mesh {

// (B - A) x (C - A) for the corners A, B, C of a triangle, first corner first.
inline Vector3<float> corner_cross(const Vector3<float>& a, const Vector3<float>& b, const Vector3<float>& c) {
    return cross(b - a, c - a);
}

// corner_cross of the face's corners.
inline Vector3<float> face_cross(const My_Half_face& f) {
    return corner_cross(f.edge->vertex->position, f.edge->next->vertex->position,
                        f.edge->next->next->vertex->position);
}

// Stores the unit normal of the face, or the zero vector for a face of zero area.
void renew_face_normal(My_Half_face& f);

}  // namespace one_x_mesh
