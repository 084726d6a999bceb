#include "body/mesh_corners.h"

#include "sdk/scene/fbxmesh.h"

namespace ostrel {

namespace {

bool all_triangles(const lodsdk::FbxMesh& mesh)
{
    for (int p = 0; p < mesh.GetPolygonCount(); ++p) {
        if (mesh.GetPolygonSize(p) != 3)
            return false;
    }
    return true;
}

}  // namespace

mesh_corners corners_of(const lodsdk::FbxMesh* mesh)
{
    mesh_corners corners;
    if (mesh == nullptr)
        return corners;
    corners.control_point_count = mesh->GetControlPointsCount();
    const int* indices = mesh->GetPolygonVertices();
    const int count = mesh->GetPolygonVertexCount();
    if (indices == nullptr || count <= 0 || !all_triangles(*mesh))
        return corners;
    for (int j = 0; j < count; ++j) {
        if (indices[j] < 0 || indices[j] >= corners.control_point_count)
            return corners;
    }
    corners.control_point_of = std::span<const int>(indices, static_cast<std::size_t>(count));
    return corners;
}

Vector3<float> corner_position(const lodsdk::FbxMesh& mesh, const mesh_corners& corners, std::size_t corner)
{
    const lodsdk::FbxVector4& p = mesh.GetControlPoints()[corners.control_point_of[corner]];
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

lodsdk::FbxLayerElement::Corner corner_at(const mesh_corners& corners, int corner)
{
    if (corner < 0 || static_cast<std::size_t>(corner) >= corners.control_point_of.size())
        return {};
    return {.polygon = corner / 3,
            .polygonVertex = corner,
            .controlPoint = corners.control_point_of[static_cast<std::size_t>(corner)]};
}

}  // namespace ostrel
