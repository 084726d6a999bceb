#pragma once
// A polygon mesh from its records: `Vertices`, `PolygonVertexIndex`, `Edges`, the layer
// elements and layers. 7.x files hold them in a Geometry object, 6.x files inline in
// the Model of subclass Mesh.

#include <string>
#include <string_view>

#include "sdk/records/record.h"
#include "sdk/scene/fbxmesh.h"

namespace lodsdk::fbx {

// True for the children that belong to the mesh (geometry arrays, layer elements,
// layers, inline shapes, GeometryVersion).
bool IsMeshChild(std::string_view name);

// Fills `mesh` from the mesh children of `record`; the mesh children it does not
// interpret are kept on the mesh. Fails when the points or corners cannot be used.
bool ImportMesh(const Record& record, FbxMesh& mesh, std::string& problem);

}  // namespace lodsdk::fbx
