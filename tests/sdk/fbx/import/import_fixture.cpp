#include "tests/sdk/fbx/import/import_fixture.h"

#include "sdk/fbx/import/fbx_import.h"

namespace lodsdk::fbx::test {

std::vector<std::uint8_t> encode(const Document& document, std::uint32_t version, bool ascii) {
    if (!ascii) return WriteBinary(document, version);
    std::string text = WriteAscii(document, version);
    return {text.begin(), text.end()};
}

ImportedScene::ImportedScene() : manager_(FbxManager::Create()), scene_(FbxScene::Create(manager_, "scene")) {}

ImportedScene::~ImportedScene() { manager_->Destroy(); }

bool ImportedScene::import_bytes(std::span<const std::uint8_t> bytes, const TaskRunner& runner) {
    return ImportFbx(bytes, *scene_, status_, nullptr, runner);
}

bool ImportedScene::import_document(const Document& document, std::uint32_t version, bool ascii) {
    return import_bytes(encode(document, version, ascii));
}

FbxNode* ImportedScene::node(const char* name) const { return scene_->GetRootNode()->FindChild(name, true); }

}  // namespace lodsdk::fbx::test
