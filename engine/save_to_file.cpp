// Saving: a deep clone of the loaded scene receives every body's reduced meshes, bind
// poses and selection sets that fit them, and is exported through the writer chosen by
// description.

#include <unordered_set>

#include "body/remap_selections.h"
#include "engine/clone_write_back.h"
#include "engine/myfbxutility.h"
#include "engine/scene.h"
#include "sdk/core/fbxmanager.h"
#include "sdk/io/fbxiopluginregistry.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxscene.h"

namespace ostrel {

namespace {

// Selection sets of every mesh node of the clone renumbered for its meshes as written.
void remap_selections_below(lodsdk::FbxNode* node, std::unordered_set<const lodsdk::FbxObject*>& done)
{
    if (node == nullptr)
        return;
    remap_selections(*node, done);
    for (int c = 0; c < node->GetChildCount(false); ++c)
        remap_selections_below(node->GetChild(c), done);
}

// The bodies' reduced meshes written into the clone; nothing of the write-back outlives it.
void write_back(const std::vector<std::unique_ptr<body>>& bodies, lodsdk::FbxScene& clone, const for_each_index& run_all)
{
    clone_write_back(bodies, run_all).fill_and_shrink_cloned_mesh_recursive(clone.GetRootNode());
    std::unordered_set<const lodsdk::FbxObject*> remapped;
    remap_selections_below(clone.GetRootNode(), remapped);
}

}  // namespace

lodsdk::FbxStatus scene::save_to_file(const char* file, const char* writer_description,
                                      const for_each_index& run_all) const
{
    if (fbx_scene == nullptr)
        return {lodsdk::FbxStatus::eFailure, "no scene to save"};
    // A deep clone, but for the geometry that the write-back replaces.
    lodsdk::FbxScene* clone = fbx_scene->CloneWithoutGeometryOf(meshes_rebuilt_from(bodies, fbx_scene->GetRootNode()));
    if (clone == nullptr)
        return {lodsdk::FbxStatus::eFailure, "the scene cannot be copied"};
    write_back(bodies, *clone, run_all);
    lodsdk::FbxStatus saved(lodsdk::FbxStatus::eFailure, "no SDK manager");
    if (manager != nullptr) {
        const int writer = manager->GetIOPluginRegistry()->FindWriterIDByDescription(writer_description);
        saved = SaveScene(manager, clone, file, writer, false, run_all);
    }
    clone->Destroy(true);
    return saved;
}

}  // namespace ostrel
