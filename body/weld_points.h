#pragma once
// The control points of one rebuilt mesh: its corners' positions welded, each new
// point with the skin influences of the corner that brings it.

#include <vector>

#include "body/corner_bone_weights.h"
#include "body/skeleton.h"
#include "simplifier/vector_types.h"

namespace lodsdk {
class FbxMesh;
}

namespace ostrel {

struct welded_points {
    std::vector<int> corner_points;  // rebuilt control point of every corner
    std::vector<int> point_corners;  // body corner that brought every rebuilt control point
};

// Writes the mesh's control points for the corners (body corner numbers, all valid) at
// their positions (one per corner), numbered in order of first use of a position, and
// adds the influences of each new point to the clusters of `bones`.
welded_points weld_points(const std::vector<int>& corners, const std::vector<Vector3<float>>& positions,
                          const corner_bone_weights& weights, lodsdk::FbxMesh& mesh, const skeleton* bones);

}  // namespace ostrel
