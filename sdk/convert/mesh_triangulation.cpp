#include "sdk/convert/mesh_triangulation.h"

#include <algorithm>
#include <unordered_set>

#include "sdk/convert/mesh_rebuild.h"
#include "sdk/convert/polygon_triangulator.h"
#include "sdk/memory/huge_pages.h"
#include "sdk/scene/fbxblendshape.h"
#include "sdk/scene/fbxblendshapechannel.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxshape.h"

namespace lodsdk {
namespace {

bool NeedsTriangulation(const FbxMesh& mesh) {
    for (int p = 0; p < mesh.GetPolygonCount(); ++p)
        if (mesh.GetPolygonSize(p) != 3 || !IsWellFormedPolygon(mesh, p)) return true;
    return false;
}

void AddTriangle(MeshRebuildPlan& plan, int polygon, int a, int b, int c) {
    plan.polygonSizes.push_back(3);
    plan.polygons.push_back(polygon);
    plan.corners.insert(plan.corners.end(), {a, b, c});
}

MeshRebuildPlan PlanTriangles(const FbxMesh& mesh) {
    MeshRebuildPlan plan;
    std::size_t triangleCount = 0;   // at most; polygons that are not well formed are left out
    for (int p = 0; p < mesh.GetPolygonCount(); ++p)
        triangleCount += static_cast<std::size_t>(std::max(mesh.GetPolygonSize(p) - 2, 0));
    ReserveLarge(plan.polygonSizes, triangleCount);
    ReserveLarge(plan.polygons, triangleCount);
    ReserveLarge(plan.corners, 3 * triangleCount);
    PolygonTriangulator triangulator;
    std::vector<PolygonPoint> ring;
    std::vector<PolygonTriangle> triangles;
    const int* pv = mesh.GetPolygonVertices();
    const std::vector<FbxVector4>& points = mesh.ControlPoints();
    for (int p = 0; p < mesh.GetPolygonCount(); ++p) {
        if (!IsWellFormedPolygon(mesh, p)) continue;
        const int start = mesh.GetPolygonVertexIndex(p);
        const int size = mesh.GetPolygonSize(p);
        if (size == 3) {
            AddTriangle(plan, p, start, start + 1, start + 2);
            continue;
        }
        ring.clear();
        for (int k = 0; k < size; ++k) {
            const FbxVector4& point = points[static_cast<std::size_t>(pv[start + k])];
            ring.push_back({point[0], point[1], point[2]});
        }
        triangulator.Triangulate(ring, triangles);
        for (const PolygonTriangle& t : triangles) AddTriangle(plan, p, start + t[0], start + t[1], start + t[2]);
    }
    return plan;
}

}  // namespace

bool IsWellFormedPolygon(const FbxMesh& mesh, int polygon) {
    const int start = mesh.GetPolygonVertexIndex(polygon);
    const int size = mesh.GetPolygonSize(polygon);
    if (size < 3 || start < 0 || start + size > mesh.GetPolygonVertexCount()) return false;
    const int* pv = mesh.GetPolygonVertices();
    for (int k = 0; k < size; ++k)
        if (pv[start + k] < 0 || pv[start + k] >= mesh.GetControlPointsCount()) return false;
    return true;
}

std::vector<FbxShape*> TargetShapes(const FbxMesh& mesh) {
    std::vector<FbxShape*> shapes;
    std::unordered_set<FbxShape*> seen;
    for (int d = 0; d < mesh.GetDeformerCount(FbxDeformer::eBlendShape); ++d) {
        auto* blendShape = static_cast<FbxBlendShape*>(mesh.GetDeformer(d, FbxDeformer::eBlendShape));
        for (int c = 0; blendShape && c < blendShape->GetBlendShapeChannelCount(); ++c) {
            FbxBlendShapeChannel* channel = blendShape->GetBlendShapeChannel(c);
            for (int t = 0; channel && t < channel->GetTargetShapeCount(); ++t) {
                FbxShape* shape = channel->GetTargetShape(t);
                if (shape && seen.insert(shape).second) shapes.push_back(shape);
            }
        }
    }
    return shapes;
}

void TriangulateMesh(FbxMesh& mesh) { TriangulateMesh(mesh, TargetShapes(mesh)); }

void TriangulateMesh(FbxMesh& mesh, const std::vector<FbxShape*>& targets) {
    if (!NeedsTriangulation(mesh)) return;
    const MeshRemap remap(mesh, PlanTriangles(mesh));
    for (FbxShape* shape : targets) remap.Write(*shape, *shape, mesh);   // while the mesh still has its old corners
    remap.Write(mesh, mesh);
}

}  // namespace lodsdk
