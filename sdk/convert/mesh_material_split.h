#pragma once
// Splitting one mesh into one mesh per material slot it uses.

#include <vector>

#include "sdk/parallel/task_runner.h"

namespace lodsdk {

class FbxMesh;

// One new mesh per material slot used by the mesh's first material element (mapped
// by polygon), in slot order (negative slots last). Each holds the polygons of its
// slot over the control points they use (kept in their old order), every layer
// element rewritten for it, its first material element set to that one slot for all
// polygons, and copies of the skins and blend shapes restricted to its points. The
// new meshes belong to the mesh's document and are attached to no node. Empty when
// the mesh uses fewer than two slots; the mesh itself is not changed. The parts are
// planned and their geometry written through `runner`, all parts at once; the objects
// are made one after another, in the same order whatever the runner.
std::vector<FbxMesh*> SplitMeshByMaterial(const FbxMesh& mesh, const TaskRunner& runner = {});

}  // namespace lodsdk
