#include "sdk/textexport/polygon_triangles.h"

#include <span>

#include "sdk/convert/mesh_triangulation.h"
#include "sdk/convert/polygon_triangulator.h"
#include "sdk/scene/fbxmesh.h"

namespace lodsdk::textexport {

std::vector<Triangle> Triangulate(const FbxMesh& mesh) {
    std::vector<Triangle> triangles;
    PolygonTriangulator triangulator;
    std::vector<PolygonPoint> points;
    std::vector<PolygonTriangle> pieces;
    const FbxVector4* controlPoints = mesh.GetControlPoints();
    for (int p = 0; p < mesh.GetPolygonCount(); ++p) {
        if (!IsWellFormedPolygon(mesh, p)) continue;
        const int size = mesh.GetPolygonSize(p);
        const int first = mesh.GetPolygonVertexIndex(p);
        if (size == 3) {
            triangles.push_back({p, {first, first + 1, first + 2}});
            continue;
        }
        points.clear();
        for (int k = 0; k < size; ++k) {
            const FbxVector4& v = controlPoints[mesh.GetPolygonVertex(p, k)];
            points.push_back({v[0], v[1], v[2]});
        }
        if (!triangulator.Triangulate(std::span<const PolygonPoint>(points), pieces)) continue;
        for (const PolygonTriangle& piece : pieces)
            triangles.push_back({p, {first + piece[0], first + piece[1], first + piece[2]}});
    }
    return triangles;
}

}  // namespace lodsdk::textexport
