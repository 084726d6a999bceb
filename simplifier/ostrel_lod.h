#pragma once

#include "simplifier/vector_types.h"

// C interface of the mesh simplifier. A simplified mesh is named by an int
// handle; freed handles are reused. The caller keeps ownership of all arrays.
extern "C" {

// Builds the complete collapse history of the mesh and returns its handle.
// Triangles are grouped: per group a count n (a multiple of 3), then n
// indices into `positions`. Attribute arrays are null with count 0, or have
// one entry per position. A protection counts as set only when it is 1.
int create_progressive_mesh(const Vector3<float>* positions, int position_count,
                            const int* triangles, int triangle_length,
                            const Vector3<float>* normals, int normal_count,
                            const Vector4<float>* colors, int color_count,
                            const Vector2<float>* uvs, int uv_count,
                            int protect_boundary, int protect_detail, int protect_symmetry,
                            int protect_normal, int protect_shape);

// Moves the mesh to `quality` percent of its history left undone (100 is
// full detail) and writes that level's grouped triangle list, its length and
// its area. `triangles` needs room for the input list's length. Returns 1,
// or 0 for an invalid handle (nothing written).
int get_triangle_list(int handle, int* triangles, int* triangle_length, double* area, float quality);

// Moves the mesh to `quality` as get_triangle_list does and writes only the
// length that level's list has. Returns 1, or 0 for an invalid handle
// (nothing written).
int get_triangle_list_length(int handle, int* triangle_length, float quality);

// Destroys the mesh; returns 1, or 0 for an invalid handle.
int delete_progressive_mesh(int handle);
}
