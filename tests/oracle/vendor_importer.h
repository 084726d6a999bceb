#pragma once
// The vendor's own FBX importer, as FBX2glTF embeds it: the converter turns an FBX file
// into a binary glTF, and what came through is counted in the glTF's JSON chunk.
//
// Counts: "meshes" (distinct), "mesh nodes" (nodes showing one), "skins", "joints"
// (over every skin), "morph targets" and "triangles" (over every mesh node, of its
// mesh's weights and triangle primitives), "materials", "textures" (images),
// "animations", "animated nodes" and "animation frames" (as it bakes them, over every
// animation) and "nodes". Warnings: its "Warning:" lines. Motion: where the glTF
// places every node at rest and at each baked frame.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/oracle/reader_view.h"

namespace lodcmd_oracle {

// The runnable converter, or an empty path when it is not installed.
std::filesystem::path vendor_importer_path();

// What the importer sees in `fbx`; the glTF and the converter's log are written in
// `work_dir`, named after the file.
reader_view read_with_vendor_importer(const std::filesystem::path& converter, const std::filesystem::path& fbx,
                                      const std::filesystem::path& work_dir);

// The warnings that say the file points at something it does not hold: a missing
// material, camera or texture image.
std::vector<std::string> broken_references(const reader_view& view);

// What it sees in the binary glTF `glb` it wrote; the failure says why when the file
// is not one or its JSON does not parse.
reader_view summarise_glb(const std::filesystem::path& glb);

}  // namespace lodcmd_oracle
