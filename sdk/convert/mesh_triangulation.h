#pragma once
// Triangulation of one mesh in place.

#include <vector>

namespace lodsdk {

class FbxMesh;
class FbxShape;

// Replaces every polygon of the mesh by triangles (n - 2 for a polygon of n corners),
// keeping the control points and the winding. Polygons of fewer than 3 corners, or
// naming control points the mesh does not have, are dropped. Every layer element of
// the mesh and of its blend-shape targets is rewritten to match; skins are untouched
// (control points keep their numbers). Does nothing to a mesh of valid triangles.
void TriangulateMesh(FbxMesh& mesh);

// Whether triangulation keeps a polygon: at least three corners, inside the corner
// list, each naming a control point the mesh has.
bool IsWellFormedPolygon(const FbxMesh& mesh, int polygon);

// The blend-shape targets of the mesh, each once, in deformer, channel and target order.
std::vector<FbxShape*> TargetShapes(const FbxMesh& mesh);
// TriangulateMesh with the mesh's targets found beforehand (TargetShapes). It reads and
// writes no object but the mesh and those shapes, not even their connections: meshes
// that share no target can be triangulated at once.
void TriangulateMesh(FbxMesh& mesh, const std::vector<FbxShape*>& targets);

}  // namespace lodsdk
