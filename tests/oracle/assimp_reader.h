#pragma once
// Assimp, an independent reader of FBX 7.x, Collada, OBJ and DXF files.
//
// Assimp splits a mesh per material, and formats without instancing repeat an
// instanced mesh per node, so most counts are taken over the meshes each node holds.
// Only meshes with polygons count (not curves read as lines). Counts: "meshes"
// (distinct), "mesh instances", "mesh nodes" (nodes holding one), "skinned meshes",
// "bones", "weighted bones" (bones that move a vertex), "morph targets", "triangles"
// (of the polygons' fans, over every instance), "materials" (without the default
// material Assimp adds for meshes that have none) and "animations". Motion: see
// assimp_motion.h.

#include <filesystem>

#include "tests/oracle/reader_view.h"

namespace lodcmd_oracle {

// What Assimp reads from `file`, polygons as they are, its data structure validated.
reader_view read_with_assimp(const std::filesystem::path& file);

}  // namespace lodcmd_oracle
