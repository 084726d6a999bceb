#include "sdk/convert/mesh_material_split.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "sdk/convert/mesh_rebuild.h"
#include "sdk/memory/huge_pages.h"
#include "sdk/convert/part_deformers.h"
#include "sdk/scene/fbxdocument.h"
#include "sdk/scene/fbxmesh.h"

namespace lodsdk {
namespace {

// Polygons per material slot; slots in order, negative ones after the others.
struct SlotOrder {
    bool operator()(int a, int b) const { return (a < 0) != (b < 0) ? b < 0 : a < b; }
};
using PolygonsBySlot = std::map<int, std::vector<int>, SlotOrder>;

PolygonsBySlot GroupPolygonsBySlot(const FbxMesh& mesh) {
    PolygonsBySlot slots;
    const FbxLayerElementMaterial* materials = mesh.GetElementMaterial(0);
    if (!materials || materials->GetMappingMode() != FbxLayerElement::eByPolygon) return slots;
    const std::vector<int>& index = materials->GetIndexArray().Values();
    std::vector<int>* polygons = nullptr;   // those of the previous polygon's slot
    int previous = 0;
    for (int p = 0; p < mesh.GetPolygonCount(); ++p) {
        const int slot = static_cast<std::size_t>(p) < index.size() ? index[static_cast<std::size_t>(p)] : 0;
        if (!polygons || slot != previous) {
            polygons = &slots[slot];
            previous = slot;
        }
        polygons->push_back(p);
    }
    return slots;
}

MeshRebuildPlan PlanPart(const FbxMesh& mesh, const std::vector<int>& polygons) {
    MeshRebuildPlan plan;
    plan.polygons = polygons;
    std::size_t corners = 0;
    for (int p : polygons) corners += static_cast<std::size_t>(mesh.GetPolygonSize(p));
    ReserveLarge(plan.polygonSizes, polygons.size());
    ReserveLarge(plan.corners, corners);
    const int* pv = mesh.GetPolygonVertices();
    std::vector<char> used(mesh.ControlPoints().size(), 0);
    for (int p : polygons) {
        const int start = mesh.GetPolygonVertexIndex(p);
        const int size = mesh.GetPolygonSize(p);
        plan.polygonSizes.push_back(size);
        for (int k = 0; k < size; ++k) {
            plan.corners.push_back(start + k);
            const int point = pv[start + k];
            if (point >= 0 && static_cast<std::size_t>(point) < used.size()) used[static_cast<std::size_t>(point)] = 1;
        }
    }
    for (std::size_t point = 0; point < used.size(); ++point)
        if (used[point]) plan.controlPoints.push_back(static_cast<int>(point));
    return plan;
}

// Polygons whose corners all name existing control points; the others cannot be
// carried into a part whose points are renumbered.
std::vector<int> WellFormed(const FbxMesh& mesh, const std::vector<int>& polygons) {
    std::vector<int> kept;
    const int* pv = mesh.GetPolygonVertices();
    for (int p : polygons) {
        const int start = mesh.GetPolygonVertexIndex(p);
        const int size = mesh.GetPolygonSize(p);
        bool ok = start >= 0 && size > 0 && start + size <= mesh.GetPolygonVertexCount();
        for (int k = 0; ok && k < size; ++k) ok = pv[start + k] >= 0 && pv[start + k] < mesh.GetControlPointsCount();
        if (ok) kept.push_back(p);
    }
    return kept;
}

void UseOneSlot(FbxMesh& part, int slot) {
    FbxLayerElementMaterial* materials = part.GetElementMaterial(0);
    materials->SetMappingMode(FbxLayerElement::eAllSame);
    materials->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    materials->GetIndexArray().Values().assign(1, slot);
}

// A part as an object with the mesh's name and properties and its own skins and blend
// shapes; its geometry is written later.
FbxMesh* CreatePart(const FbxMesh& mesh, const MeshRemap& remap) {
    FbxObject* document = mesh.GetDocument();
    FbxMesh* part = document ? FbxMesh::Create(document, mesh.GetName()) : FbxMesh::Create(mesh.GetFbxManager(), mesh.GetName());
    part->FbxObject::Copy(mesh);
    part->ClearFileId();
    CopySkinsToPart(mesh, *part, remap);
    CopyBlendShapesToPart(mesh, *part, remap);
    return part;
}

}  // namespace

std::vector<FbxMesh*> SplitMeshByMaterial(const FbxMesh& mesh, const TaskRunner& runner) {
    PolygonsBySlot slots = GroupPolygonsBySlot(mesh);
    for (auto it = slots.begin(); it != slots.end();) {
        it->second = WellFormed(mesh, it->second);
        it = it->second.empty() ? slots.erase(it) : std::next(it);
    }
    std::vector<FbxMesh*> parts;
    if (slots.size() < 2) return parts;
    std::optional<SourceEdges> edges;
    if (SourceEdges::Needed(mesh)) edges.emplace(mesh);
    const std::vector<std::pair<const int, std::vector<int>>*> order = [&slots] {
        std::vector<std::pair<const int, std::vector<int>>*> entries;
        for (auto& entry : slots) entries.push_back(&entry);
        return entries;
    }();
    // Plans and writes read nothing but the mesh, and each writes only its own part.
    std::vector<std::optional<MeshRemap>> remaps(order.size());
    RunTasks(runner, order.size(), [&](std::size_t i) {
        remaps[i].emplace(mesh, PlanPart(mesh, order[i]->second), edges ? &*edges : nullptr);
    });
    for (const std::optional<MeshRemap>& remap : remaps) parts.push_back(CreatePart(mesh, *remap));
    RunTasks(runner, order.size(), [&](std::size_t i) {
        remaps[i]->Write(mesh, *parts[i]);
        UseOneSlot(*parts[i], order[i]->first);
    });
    return parts;
}

}  // namespace lodsdk
