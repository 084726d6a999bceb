// The 7.x binary writer makes each object's records while the file is written; the file is
// the bytes of the whole document encoded at once.

#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/core/fbxmanager.h"
#include "sdk/fbx/export/document_7.h"
#include "sdk/fbx/import/fbx_import.h"
#include "sdk/scene/fbxscene.h"
#include "tests/sdk/fbx/export/flavour_files.h"
#include "tests/sdk/fbx/export/test_scene.h"
#include "tests/sdk/parallel/thread_runner.h"

namespace lodsdk::test {
namespace {

namespace fs = std::filesystem;

using lodsdk::test::run_on_threads;

void expect_streamed_as_whole(const FbxScene& scene) {
    for (std::uint32_t version : {7300u, 7500u}) {
        fbx::WriteRequest request;
        request.version = version;
        const std::vector<std::uint8_t> whole = fbx::WriteBinary(fbx::BuildDocument7(scene, request), version);
        EXPECT_EQ(fbx::WriteBinary7(scene, request, {}), whole) << version;
        EXPECT_EQ(fbx::WriteBinary7(scene, request, run_on_threads), whole) << version << " on threads";
    }
}

TEST(ThreadsStreamedBinary, TheTestSceneAsAWholeDocument) {
    FbxManager* manager = FbxManager::Create();
    expect_streamed_as_whole(*build_test_scene(*manager));
    manager->Destroy();
}

TEST(ThreadsStreamedBinary, CorpusFilesAsWholeDocuments) {
    const fs::path corpus = LODCMD_CORPUS_DIR;
    if (!fs::exists(corpus / "expected.json")) GTEST_SKIP() << "no corpus at " << corpus;
    int checked = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
        if (entry.path().extension() != ".fbx") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<std::uint8_t> bytes = read_bytes(entry.path());
        FbxManager* manager = FbxManager::Create();
        FbxScene* scene = FbxScene::Create(manager, "");
        FbxStatus status;
        if (fbx::ImportFbx(bytes, *scene, status)) {
            expect_streamed_as_whole(*scene);
            ++checked;
        }
        manager->Destroy();
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace lodsdk::test
