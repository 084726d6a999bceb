// libFuzzer target of the whole FBX import path: file bytes -> scene.
#include <cstddef>
#include <cstdint>
#include <span>

#include "sdk/core/fbxmanager.h"
#include "sdk/fbx/import/fbx_import.h"
#include "sdk/scene/fbxscene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lodsdk::FbxManager* manager = lodsdk::FbxManager::Create();
    lodsdk::FbxScene* scene = lodsdk::FbxScene::Create(manager, "fuzz");
    lodsdk::FbxStatus status;
    lodsdk::fbx::ImportFbx(std::span<const std::uint8_t>(data, size), *scene, status);
    manager->Destroy();
    return 0;
}
