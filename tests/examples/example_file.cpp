#include "tests/examples/example_file.h"

#include "examples/scene_file.h"
#include "sdk/core/fbxmanager.h"
#include "sdk/formats/file_formats.h"
#include "sdk/scene/fbxscene.h"

namespace lodcmd_test {

bool write_example_scene(const std::filesystem::path& path, const lodcmd_example::example_request& request,
                         std::string& error)
{
    lodsdk::FbxManager* manager = lodsdk::CreateManagerWithFileFormats();
    lodsdk::FbxScene* scene = lodsdk::FbxScene::Create(manager, "Example");
    lodcmd_example::build_example_scene(*scene, request);
    const bool saved = lodcmd_example::save_fbx_binary(*manager, *scene, path.string(), error);
    manager->Destroy();
    return saved;
}

}  // namespace lodcmd_test
