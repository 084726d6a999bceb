#pragma once
// The FBX files of a folder of scenes, such as the shared corpus.

#include <filesystem>
#include <vector>

namespace lodcmd_oracle {

// The .fbx files of `folder` (not of its subfolders), sorted by path; none when the
// folder cannot be read.
std::vector<std::filesystem::path> fbx_files(const std::filesystem::path& folder);

}  // namespace lodcmd_oracle
