#include "engine/clone_write_back.h"

#include <algorithm>
#include <unordered_map>

#include "body/detach_mesh.h"
#include "body/mesh_attribute.h"
#include "engine/mesh_nodes.h"
#include "engine/myfbxutility.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxdocument.h"
#include "sdk/scene/fbxnode.h"

namespace ostrel {

namespace {

using mesh_set = std::unordered_set<const lodsdk::FbxMesh*>;

bool any_in(const std::vector<lodsdk::FbxMesh*>& meshes, const mesh_set& set)
{
    return std::any_of(meshes.begin(), meshes.end(), [&set](const lodsdk::FbxMesh* m) { return set.count(m) != 0; });
}

}  // namespace

// The walk of the write-back over the loaded scene instead of its clone.
std::unordered_set<const lodsdk::FbxGeometryBase*> meshes_rebuilt_from(const std::vector<std::unique_ptr<body>>& bodies,
                                                                        const lodsdk::FbxNode* root)
{
    std::unordered_set<const lodsdk::FbxGeometryBase*> rebuilt;
    std::size_t body_index = 0;
    mesh_set written;
    for_each_mesh_node(root, [&](const lodsdk::FbxNode& node) {
        const std::vector<lodsdk::FbxMesh*> meshes = mesh_attributes_of(node);
        if (body_index < bodies.size() && !any_in(meshes, written)) {
            const std::size_t groups = bodies[body_index]->current_groups().size();
            for (std::size_t i = 0; i < groups && i < meshes.size(); ++i)
                rebuilt.insert(meshes[i]);
            written.insert(meshes.begin(), meshes.end());
        }
        ++body_index;
    });
    return rebuilt;
}

clone_write_back::clone_write_back(const std::vector<std::unique_ptr<body>>& bodies, for_each_index run_all)
    : bodies_(bodies), run_all_(std::move(run_all)), bindings_(bodies.size())
{
}

const clone_bindings& clone_write_back::bindings_of(std::size_t k) const
{
    return bindings_.at(k);
}

void clone_write_back::note_written(const std::vector<lodsdk::FbxMesh*>& before, const lodsdk::FbxNode& node)
{
    const std::vector<lodsdk::FbxMesh*> after = mesh_attributes_of(node);
    for (lodsdk::FbxMesh* mesh : before) {
        written_meshes_.insert(mesh);
        if (std::find(after.begin(), after.end(), mesh) == after.end())
            joined_meshes_.insert(mesh);
    }
}

void clone_write_back::write_back_node(std::size_t k, lodsdk::FbxNode& node)
{
    const std::vector<lodsdk::FbxMesh*> before = mesh_attributes_of(node);
    if (any_in(before, written_meshes_)) {
        // Rebuilding shared meshes again would undo the first node's combine.
        for (lodsdk::FbxMesh* mesh : before) {
            if (joined_meshes_.count(mesh) != 0)
                detach_mesh(node, mesh);
        }
        const std::vector<lodsdk::FbxMesh*> kept = mesh_attributes_of(node);
        if (as_mesh(node.GetNodeAttribute()) == nullptr && !kept.empty())
            node.SetNodeAttribute(kept.front());
        return;
    }
    bodies_[k]->fill_and_shrink_cloned_mesh(&node, bindings_[k]);
    note_written(before, node);
}

void clone_write_back::collect_mesh_nodes(lodsdk::FbxNode* node, std::vector<mesh_node>& found)
{
    for_each_mesh_node(node, [&](lodsdk::FbxNode& met) {
        if (body_index_ < bodies_.size())
            found.push_back({&met, body_index_});
        ++body_index_;
    });
}

namespace {

// The object and what its sources reach, nodes (bones) and documents left out: all that
// a rebuild of its meshes reads or writes.
void add_reached(const lodsdk::FbxObject* object, std::unordered_set<const lodsdk::FbxObject*>& reached)
{
    std::vector<const lodsdk::FbxObject*> open{object};
    while (!open.empty()) {
        const lodsdk::FbxObject* next = open.back();
        open.pop_back();
        if (!reached.insert(next).second)
            continue;
        for (const lodsdk::FbxConnection& link : next->GetSrcConnections()) {
            if (!link.src->Is<lodsdk::FbxNode>() && !link.src->Is<lodsdk::FbxDocument>())
                open.push_back(link.src);
        }
    }
}

}  // namespace

bool clone_write_back::rebuilds_apart(const std::vector<mesh_node>& nodes) const
{
    std::unordered_map<const lodsdk::FbxObject*, std::size_t> owner;
    for (const mesh_node& n : nodes) {
        std::unordered_set<const lodsdk::FbxObject*> reached{n.node};
        for (const lodsdk::FbxMesh* cloned : mesh_attributes_of(*n.node))
            add_reached(cloned, reached);
        for (const body::ostrel_mesh& m : bodies_[n.body]->meshes)
            add_reached(m.mesh, reached);
        for (const lodsdk::FbxObject* object : reached) {
            if (!owner.emplace(object, n.body).second)
                return false;
        }
    }
    return true;
}

void clone_write_back::write_back_apart(const std::vector<mesh_node>& nodes)
{
    for (const mesh_node& n : nodes)
        bindings_[n.body] = bodies_[n.body]->bind_cloned_meshes(*n.node);
    run_all_(nodes.size(), [this, &nodes](std::size_t i) {
        bodies_[nodes[i].body]->shrink_mesh(bindings_[nodes[i].body]);
    });
    for (const mesh_node& n : nodes) {
        bodies_[n.body]->join_cloned_meshes(bindings_[n.body]);
        StoreBindPose(n.node->GetScene(), n.node);
    }
}

void clone_write_back::fill_and_shrink_cloned_mesh_recursive(lodsdk::FbxNode* node)
{
    std::vector<mesh_node> nodes;
    collect_mesh_nodes(node, nodes);
    if (run_all_ && nodes.size() > 1 && rebuilds_apart(nodes)) {
        write_back_apart(nodes);
        return;
    }
    for (const mesh_node& n : nodes) {
        write_back_node(n.body, *n.node);
        StoreBindPose(n.node->GetScene(), n.node);
    }
}

}  // namespace ostrel
