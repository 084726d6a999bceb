// The import with a runner that spreads its work over threads: the same scene as when
// read in turn, and the same first fault.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "sdk/fbx/export/document_7.h"
#include "tests/sdk/fbx/import/document_builder.h"
#include "tests/sdk/fbx/import/import_fixture.h"
#include "tests/sdk/fbx/import/test_scenes.h"
#include "tests/sdk/parallel/thread_runner.h"

namespace lodsdk::fbx {
namespace {

using test::ImportedScene;

using lodsdk::test::run_on_threads;

// The scene as the 7.4 writer would store it: every object, its data and its links.
std::vector<std::uint8_t> written(ImportedScene& imported) {
    WriteRequest request;
    request.version = 7400;
    return WriteBinary(BuildDocument7(imported.scene(), request), 7400);
}

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ThreadsImport, CorpusFilesReadAtOnceGiveTheSameScenes) {
    const std::filesystem::path corpus = LODCMD_CORPUS_DIR;
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (entry.path().extension() != ".fbx") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<std::uint8_t> bytes = read_bytes(entry.path());
        ImportedScene alone, threaded;
        ASSERT_TRUE(alone.import_bytes(bytes)) << alone.error();
        ASSERT_TRUE(threaded.import_bytes(bytes, run_on_threads)) << threaded.error();
        EXPECT_EQ(written(threaded), written(alone));
        ++files;
    }
    EXPECT_GT(files, 0);
}

// Meshes 1 and 3 of four have broken data; read at once, mesh 1 still names the fault.
TEST(ThreadsImport, TheFirstBrokenMeshInFileOrderGivesTheError) {
    test::DocumentBuilder b(7400, false);
    const std::vector<double> square = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    for (int m = 0; m < 4; ++m) {
        const std::int64_t mesh = b.object("Geometry", "Geometry", "mesh" + std::to_string(m), "Mesh");
        b.add_mesh_data(b.record_of(mesh), m % 2 ? std::vector<double>{0, 0, 0, 1} : square, {0, 1, 2, ~3});
    }
    const std::vector<std::uint8_t> bytes = test::encode(b.take(), 7400, false);
    ImportedScene alone, threaded;
    EXPECT_FALSE(alone.import_bytes(bytes));
    EXPECT_FALSE(threaded.import_bytes(bytes, run_on_threads));
    EXPECT_NE(alone.error().find("mesh1"), std::string::npos) << alone.error();
    EXPECT_EQ(threaded.error(), alone.error());
}

}  // namespace
}  // namespace lodsdk::fbx
