#pragma once
// A mesh's polygons as triangles of corner numbers, for writers of formats that take
// triangles.

#include <array>
#include <vector>

namespace lodsdk {
class FbxMesh;
}

namespace lodsdk::textexport {

// One triangle of a polygon: its polygon and three corner numbers (polygon-vertex
// indices of the mesh).
struct Triangle {
    int polygon = 0;
    std::array<int, 3> corners{};
};

// Polygons that are not well formed (IsWellFormedPolygon) give no triangle; larger
// polygons are split by ear clipping.
std::vector<Triangle> Triangulate(const FbxMesh& mesh);

}  // namespace lodsdk::textexport
