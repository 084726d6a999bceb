#pragma once
// The corners of one source mesh: its polygon-vertex array, checked once against
// the mesh's control points so that every extraction step can index with it.

#include <span>

#include "sdk/scene/fbxlayerelement.h"
#include "simplifier/vector_types.h"

namespace lodsdk {
class FbxMesh;
}

namespace ostrel {

struct mesh_corners {
    std::span<const int> control_point_of;  // one control-point index per corner
    int control_point_count = 0;
};

// A mesh without a polygon-vertex array, or whose array names a control point it
// does not have, has no corners.
mesh_corners corners_of(const lodsdk::FbxMesh* mesh);

// One corner in the numbers layer elements map by: the mesh is made of triangles, so its
// polygon is corner / 3; no edge. Every number is -1 for a corner the mesh does not have.
lodsdk::FbxLayerElement::Corner corner_at(const mesh_corners& corners, int corner);

// The position of a corner of the mesh (below its corner count), as the body's lists hold
// it: its control point in single precision.
Vector3<float> corner_position(const lodsdk::FbxMesh& mesh, const mesh_corners& corners, std::size_t corner);

}  // namespace ostrel
