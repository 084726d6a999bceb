#pragma once

#include "simplifier/half_edge_records.h"

namespace one_x_mesh {

// (B - A) x (C - A) for the corners A, B, C of the face, first corner first.
inline Vector3<float> face_cross(const My_Half_face& f) {
    const Vector3<float>& a = f.edge->vertex->position;
    const Vector3<float>& b = f.edge->next->vertex->position;
    const Vector3<float>& c = f.edge->next->next->vertex->position;
    return cross(b - a, c - a);
}

// Stores the unit normal of the face, or the zero vector for a face of zero area.
void renew_face_normal(My_Half_face& f);

}  // namespace one_x_mesh
