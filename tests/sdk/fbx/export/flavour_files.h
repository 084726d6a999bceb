#pragma once
// The files the export tests write in each flavour and read back: a folder of their own
// per test file, the writer and reader of FBX files, the records of a written file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/core/fbxmanager.h"
#include "sdk/records/record.h"
#include "sdk/scene/fbxscene.h"
#include "tests/sdk/fbx/export/flavours.h"

namespace lodsdk::test {

// LODCMD_BINARY_DIR/`folder`, made when missing.
std::filesystem::path output_folder(const std::string& folder);

// Writes `scene` at `path` with the flavour's writer (as an FBX 2013 file).
::testing::AssertionResult write_fbx(FbxScene& scene, const std::filesystem::path& path, const Flavour& flavour);

// Reads the file at `path` into `scene`.
::testing::AssertionResult read_fbx(const std::filesystem::path& path, FbxScene& scene);

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path);

// The records of the file at `path`; a failure of the test when they do not parse.
fbx::Document parse_file(const std::filesystem::path& path);

// A test over the flavours: a manager, and files named after a stem and the flavour in
// the test file's own folder (tests run in parallel).
class FlavourFiles : public ::testing::TestWithParam<Flavour> {
protected:
    explicit FlavourFiles(std::string folder) : folder_(std::move(folder)) {}
    ~FlavourFiles() override { manager_->Destroy(); }

    std::filesystem::path output_dir() const { return output_folder(folder_); }
    // A scene named after the file, read from it; a failure of the test when it does not read.
    FbxScene* read(const std::filesystem::path& path);
    // `scene` written as stem_<label>.fbx; a failure of the test when it is not written.
    std::filesystem::path write(FbxScene& scene, const std::string& stem, const Flavour& flavour);
    std::filesystem::path write(FbxScene& scene, const std::string& stem) { return write(scene, stem, GetParam()); }
    // The text of a fixture file as stem_<label>_source.fbx.
    std::filesystem::path source(const char* text, const std::string& stem);

    FbxManager* manager_ = FbxManager::Create();

private:
    std::string folder_;
};

}  // namespace lodsdk::test
