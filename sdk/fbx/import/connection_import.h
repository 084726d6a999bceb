#pragma once
// The Connections section on the scene objects, in file order. Node hierarchy links
// go through the node's own operations, so that a node keeps one parent and no cycle
// can form; 6.x skins and blend shapes, connected to the model, move to its mesh.
// Node trees deeper than kMaxNodeDepth fail the import: every walk over the tree
// (here and in the program) may recurse once per level.

#include "sdk/fbx/import/import_context.h"

namespace lodsdk::fbx {

inline constexpr int kMaxNodeDepth = 1024;

bool ImportConnections(ImportContext& context);

}  // namespace lodsdk::fbx
