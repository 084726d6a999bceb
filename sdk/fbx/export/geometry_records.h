#pragma once
// Geometry data: a mesh's control points, polygons, edges and layers, and a blend-shape
// target's sparse offsets. Shared by the 7.x Geometry objects and the 6.x inline forms.

#include <cstdint>

#include "sdk/records/record.h"

namespace lodsdk {
class FbxMesh;
class FbxShape;
class FbxGeometryBase;
}

namespace lodsdk::fbx {

// Vertices, PolygonVertexIndex, Edges, GeometryVersion, the layer elements and layers.
void AppendMeshData(Record& out, const FbxMesh& mesh, std::uint32_t version);

// Indexes, Vertices (offsets from the base geometry) and Normals (offsets from the
// base normals where both are given per control point, else zero).
void AppendShapeData(Record& out, const FbxShape& shape, const FbxGeometryBase* base);

}  // namespace lodsdk::fbx
