// Binding of a body's meshes to the mesh attributes of its node in the clone being
// saved, then the rebuild, the combine, and targets that every reader can open.

#include "body/body.h"
#include "body/mesh_attribute.h"
#include "body/rewrite_blend_shapes.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"

namespace ostrel {
namespace {

// A fresh skeleton of the cloned mesh whose clusters start empty.
std::unique_ptr<skeleton> emptied_skeleton(FbxMesh* cloned)
{
    auto bones = std::make_unique<skeleton>(cloned);
    for (const skeleton::bone& b : bones->bones) {
        if (b.cluster != nullptr)
            b.cluster->SetControlPointIWCount(0);
    }
    return bones;
}

}  // namespace

clone_bindings body::bind_cloned_meshes(FbxNode& node) const
{
    clone_bindings bound(meshes.size());
    const std::vector<FbxMesh*> cloned = mesh_attributes_of(node);
    for (std::size_t k = 0; k < cloned.size() && k < bound.size(); ++k) {
        if (!bone_weights.empty())
            bound[k].cloned_skeleton = emptied_skeleton(cloned[k]);
        bound[k].cloned_mesh = cloned[k];
    }
    return bound;
}

void body::fill_and_shrink_cloned_mesh(FbxNode* node, clone_bindings& bound) const
{
    if (node == nullptr || as_mesh(node->GetNodeAttribute()) == nullptr)
        return;
    bound = bind_cloned_meshes(*node);
    shrink_mesh(bound);
    join_cloned_meshes(bound);
}

void body::join_cloned_meshes(clone_bindings& bound) const
{
    combine_mesh(bound);
    for (const clone_binding& m : bound) {
        if (m.cloned_mesh != nullptr)
            list_a_point_in_still_targets(*m.cloned_mesh);
    }
}

}  // namespace ostrel
