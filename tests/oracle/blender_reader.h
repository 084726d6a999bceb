#pragma once
// Blender 3.4, a reader of binary FBX 7.1 and later and of Collada, driven by
// blender_scene.py. Blender takes seconds to start: one run imports several files.
//
// Counts: "mesh objects", "triangles" (of the polygons' fans), "vertex groups",
// "bound vertex groups" (filled by a skin), "armatures", "bones", "shape keys"
// (without the basis) and "materials". Motion: the world matrices of every object and
// pose bone ("armature/bone") at five frames over the scene's frame range.

#include <filesystem>
#include <vector>

#include "tests/oracle/reader_view.h"

namespace lodcmd_oracle {

// The blender program on the PATH, or an empty path when there is none.
std::filesystem::path blender_path();

// What Blender sees in each file, in order; its log is written in `work_dir`.
std::vector<reader_view> read_with_blender(const std::filesystem::path& blender,
                                           const std::vector<std::filesystem::path>& files,
                                           const std::filesystem::path& work_dir);

}  // namespace lodcmd_oracle
