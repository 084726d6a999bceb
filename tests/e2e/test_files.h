#pragma once
// A test's own files: a fresh folder for them under the build tree, and a file read
// back whole.

#include <filesystem>
#include <string>

namespace lodcmd_e2e {

// A fresh, empty folder for the running test's files, named after the test, in the
// build tree's folder `area`.
std::filesystem::path test_folder(const std::string& area = "e2e");

// The bytes of a file; empty when it cannot be read.
std::string file_bytes(const std::filesystem::path& path);

}  // namespace lodcmd_e2e
