#pragma once
// Models and the objects attached to them in the file: 7.x Model, Geometry and
// NodeAttribute records, and 6.x Models that carry their mesh or attribute inline.

#include "sdk/fbx/import/import_context.h"
#include "sdk/scene/fbxnode.h"

namespace lodsdk::fbx {

bool ImportModel(const Object& object, FbxNode& node, ImportContext& context);

// The light or camera of a node: a 6.x model's properties that are not its own
// (attribute_properties.h) are moved to it, under their current names.
FbxNodeAttribute* PropertyAttribute(const FbxNode& node);

// A 7.x Geometry: a mesh is read in full; other geometry kinds keep their records.
bool ImportGeometry(const Object& object, FbxObject& geometry, ImportContext& context);

// Whether ImportGeometry of the object into `geometry` is ImportMeshData: a mesh
// without blend-shape targets inside its record.
FbxMesh* SelfContainedMesh(const Object& object, FbxObject& geometry);
// The data of such a mesh, read from its record alone: it touches no other object, so
// that several meshes can be read at once. False, with the problem, when it is broken.
bool ImportMeshData(const Object& object, FbxMesh& mesh, std::string& problem);

}  // namespace lodsdk::fbx
