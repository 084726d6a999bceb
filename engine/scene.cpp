#include "engine/scene.h"

#include "engine/myfbxutility.h"
#include "sdk/io/fbximporter.h"
#include "sdk/io/fbxiopluginregistry.h"
#include "sdk/core/fbxmanager.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxscene.h"

namespace ostrel {

using lodsdk::FbxNodeAttribute;

scene::~scene()
{
    for (auto& b : bodies)
        b.reset();
    if (fbx_scene != nullptr)
        fbx_scene->Destroy(true);
    DestroySdkObjects(manager);
}

lodsdk::FbxStatus scene::load_from_file(const char* path, const for_each_index& run_all)
{
    if (manager == nullptr)
        return {lodsdk::FbxStatus::eFailure, "no SDK manager"};
    importer = lodsdk::FbxImporter::Create(manager, "");
    importer->SetTaskRunner(run_all);
    const lodsdk::FbxStatus imported = import_file(path);
    if (imported)
        normalize(run_all);
    importer->Destroy();
    importer = nullptr;
    return imported;
}

lodsdk::FbxStatus scene::import_file(const char* path)
{
    lodsdk::FbxIOPluginRegistry* registry = manager->GetIOPluginRegistry();
    int reader = -1;
    const bool detected = registry->DetectReaderFileFormat(path, reader);
    if (!detected)
        reader = registry->FindReaderIDByDescription("FBX binary (*.fbx)");
    if (!importer->Initialize(path, reader, nullptr))
        return importer->GetStatus();
    importer->SetProgressCallback(ImporterProgressCallback, nullptr);
    if (importer->Import(fbx_scene))
        return importer->GetStatus();
    if (detected)
        return importer->GetStatus();
    // The FBX reader, tried as the last resort, fails on every file that is not FBX.
    return {lodsdk::FbxStatus::eInvalidFile, lodsdk::kUnrecognizedFile};
}

bool scene::ImporterProgressCallback(void*, float, const char*)
{
    return true;
}

void scene::get_bodies_recursive(lodsdk::FbxNode* node, const std::function<void(body&)>& made)
{
    if (node == nullptr)
        return;
    const FbxNodeAttribute* attribute = node->GetNodeAttribute();
    if (attribute != nullptr && attribute->GetAttributeType() == FbxNodeAttribute::eMesh) {
        bodies.push_back(std::make_unique<body>(node, made ? body::build_arrays::later : body::build_arrays::now));
        if (made)
            made(*bodies.back());
    }
    for (int i = 0; i < node->GetChildCount(false); ++i)
        get_bodies_recursive(node->GetChild(i), made);
}

}  // namespace ostrel
