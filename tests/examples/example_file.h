#pragma once
// The example scene written as an FBX binary file, for the tests that reduce or read it.

#include <filesystem>
#include <string>

#include "examples/generated_scene.h"

namespace lodcmd_test {

// Builds the example scene for `request` and writes it to `path`. False, with the
// reason in `error`, when the export fails.
bool write_example_scene(const std::filesystem::path& path, const lodcmd_example::example_request& request,
                         std::string& error);

}  // namespace lodcmd_test
