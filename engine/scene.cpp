#include "engine/scene.h"

#include "engine/mesh_nodes.h"
#include "engine/myfbxutility.h"
#include "sdk/io/fbximporter.h"
#include "sdk/io/fbxiopluginregistry.h"
#include "sdk/core/fbxmanager.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxscene.h"

namespace ostrel {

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
    for_each_mesh_node(node, [&](lodsdk::FbxNode& mesh_node) {
        const body::build_arrays when = made ? body::build_arrays::later : body::build_arrays::now;
        bodies.push_back(std::make_unique<body>(&mesh_node, when));
        if (made)
            made(*bodies.back());
    });
}

}  // namespace ostrel
