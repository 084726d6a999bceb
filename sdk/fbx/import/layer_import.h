#pragma once
// Layer elements and layers of a mesh: every `LayerElement...: n` block becomes a layer
// element of the geometry (unknown kinds are kept as records), and the `Layer: n`
// blocks group them as the file does.

#include <vector>

#include "sdk/fbx/import/mesh_topology.h"
#include "sdk/records/record.h"
#include "sdk/scene/fbxgeometrybase.h"

namespace lodsdk::fbx {

// Reads the layer elements and layers among the children of `record` into `geometry`.
// Elements that cannot be used as stored are left out; element kinds the importer does
// not read, and the Layer entries naming them, are appended to `kept`.
void ImportLayers(const Record& record, const MeshTopology& topology, FbxGeometryBase& geometry,
                   std::vector<Record>& kept);

}  // namespace lodsdk::fbx
