#include "body/remap_selections.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "body/mesh_attribute.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"

namespace ostrel {

using lodsdk::FbxMesh;
using lodsdk::FbxObject;
using lodsdk::fbx::Record;

namespace {

constexpr const char* polygon_list = "PolygonIndexArray";
constexpr const char* vertex_list = "VertexIndexArray";
constexpr const char* edge_list = "EdgeIndexArray";

bool is_kind(const FbxObject& object, const char* record)
{
    return object.GetFileTypeInfo().recordName == record;
}

// The selection nodes among the destinations of the objects.
std::vector<FbxObject*> selection_nodes(const std::vector<const FbxObject*>& holders)
{
    std::vector<FbxObject*> found;
    for (const FbxObject* holder : holders) {
        for (const lodsdk::FbxConnection& link : holder->GetDstConnections()) {
            if (link.dstProperty.empty() && is_kind(*link.dst, "SelectionNode") &&
                std::find(found.begin(), found.end(), link.dst) == found.end())
                found.push_back(link.dst);
        }
    }
    return found;
}

// The items of `count` whose origin is among `named`, in item order.
std::vector<std::int32_t> renumbered(const Record& list, int count, int (FbxMesh::*origin)(int) const,
                                     const FbxMesh& mesh)
{
    const std::vector<std::int64_t> old = list.FlatInts();
    const std::unordered_set<std::int64_t> named(old.begin(), old.end());
    std::vector<std::int32_t> items;
    for (int i = 0; i < count; ++i) {
        if (named.count((mesh.*origin)(i)) != 0)
            items.push_back(i);
    }
    return items;
}

bool whole_node_in_set(const Record& record)
{
    const std::vector<std::int64_t> values = record.FlatInts();
    return !values.empty() && values.front() != 0;
}

// Rewrites or drops the selection's lists; true when it still names something.
bool remap_lists(FbxObject& selection, const FbxMesh* mesh)
{
    auto& kept = selection.GetKeptRecords();
    bool names_something = false;
    for (auto it = kept.begin(); it != kept.end();) {
        const bool polygons = it->name == polygon_list;
        const bool vertices = it->name == vertex_list;
        if (!polygons && !vertices && it->name != edge_list) {
            names_something = names_something || (it->name == "IsTheNodeInSet" && whole_node_in_set(*it));
            ++it;
            continue;
        }
        std::vector<std::int32_t> items;
        if (mesh != nullptr && polygons)
            items = renumbered(*it, mesh->GetPolygonCount(), &FbxMesh::GetPolygonOrigin, *mesh);
        if (mesh != nullptr && vertices)
            items = renumbered(*it, mesh->GetControlPointsCount(), &FbxMesh::GetControlPointOrigin, *mesh);
        if (items.empty()) {
            it = kept.erase(it);
            continue;
        }
        it->values = {lodsdk::fbx::Value::Int32Array(std::move(items))};
        names_something = true;
        ++it;
    }
    return names_something;
}

// Destroys the selection node and every selection set it leaves without members.
void drop_selection(FbxObject& selection)
{
    std::vector<FbxObject*> sets;
    for (const lodsdk::FbxConnection& link : selection.GetDstConnections()) {
        if (is_kind(*link.dst, "Collection"))
            sets.push_back(link.dst);
    }
    selection.Destroy();
    for (FbxObject* set : sets) {
        if (set->GetSrcObjectCount() == 0)
            set->Destroy();
    }
}

}  // namespace

void remap_selections(lodsdk::FbxNode& node, std::unordered_set<const FbxObject*>& done)
{
    const std::vector<FbxMesh*> meshes = mesh_attributes_of(node);
    if (meshes.empty())
        return;
    std::vector<const FbxObject*> holders{&node};
    holders.insert(holders.end(), meshes.begin(), meshes.end());
    const FbxMesh* mesh = meshes.size() == 1 ? meshes.front() : nullptr;
    for (FbxObject* selection : selection_nodes(holders)) {
        if (!done.insert(selection).second)
            continue;
        if (!remap_lists(*selection, mesh))
            drop_selection(*selection);
    }
}

}  // namespace ostrel
