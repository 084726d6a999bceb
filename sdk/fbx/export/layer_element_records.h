#pragma once
// The `LayerElement...: n { ... }` blocks of a geometry and the `Layer: n` blocks that
// group them, in the element versions of the file version written.

#include <cstdint>

#include "sdk/records/record.h"
#include "sdk/scene/fbxlayercontainer.h"

namespace lodsdk::fbx {

// Appends every element the file version can carry, then the layers.
void AppendLayerElements(Record& out, const FbxLayerContainer& geometry, std::uint32_t version);

}  // namespace lodsdk::fbx
