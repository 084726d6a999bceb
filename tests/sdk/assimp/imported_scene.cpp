#include "tests/sdk/assimp/imported_scene.h"

#include "sdk/assimp/assimp_import.h"
#include "sdk/formats/file_formats.h"

namespace lodsdk::testing {

ImportedScene::ImportedScene(const std::string& path) {
    manager = CreateManagerWithFileFormats();
    scene = FbxScene::Create(manager, "Imported");
    ok = assimp::ImportAssimpFile(path.c_str(), *scene, status);
}

ImportedScene::~ImportedScene() { manager->Destroy(); }

}  // namespace lodsdk::testing
