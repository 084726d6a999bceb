// Rebuild of the cloned meshes from the body's current grouped triangle list: control
// points welded by position with their skin influences, blend-shape targets in the new
// numbering, the triangles (with an edge list when edges carry data) and where they
// and the points come from in the meshes as read, every layer
// element the loaded meshes carry (through the corner each rebuilt corner stands for)
// and a material layer.

#include <algorithm>
#include <vector>

#include "body/body.h"
#include "body/carried_layers.h"
#include "body/corner_source.h"
#include "body/rebuilt_items.h"
#include "body/rewrite_blend_shapes.h"
#include "body/weld_points.h"
#include "body/write_carried_layers.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"

namespace ostrel {

using lodsdk::FbxLayerElement;

namespace {

// The corners of one group whose triangles name only existing corners.
std::vector<int> valid_corners(std::span<const std::int32_t> group, std::size_t corner_count)
{
    const int* corners = group.data();
    const auto n = static_cast<int>(group.size());
    std::vector<int> kept;
    kept.reserve(group.size());
    for (int t = 0; t + 2 < n; t += 3) {
        bool inside = true;
        for (int k = 0; k < 3; ++k)
            inside = inside && corners[t + k] >= 0 && static_cast<std::size_t>(corners[t + k]) < corner_count;
        if (inside)
            kept.insert(kept.end(), corners + t, corners + t + 3);
    }
    return kept;
}

loaded_meshes loaded_of(const std::vector<body::ostrel_mesh>& meshes)
{
    loaded_meshes loaded;
    for (const body::ostrel_mesh& m : meshes) {
        loaded.meshes.push_back(m.mesh);
        loaded.corners.push_back(corners_of(m.mesh));
    }
    return loaded;
}

corner_sources sources_of(const loaded_meshes& loaded)
{
    std::vector<int> counts;
    for (const mesh_corners& corners : loaded.corners)
        counts.push_back(static_cast<int>(corners.control_point_of.size()));
    return corner_sources(counts);
}

bool same_triangle(const std::optional<corner_source>& a, const std::optional<corner_source>& b)
{
    return a && b && a->mesh == b->mesh && a->corner / 3 == b->corner / 3;
}

// A triangle stands for the source triangle that two of its corners share, else for
// the triangle of its first corner.
std::optional<corner_source> triangle_source(const std::optional<corner_source>* corners)
{
    if (same_triangle(corners[1], corners[2]) && !same_triangle(corners[0], corners[1]))
        return corners[1];
    return corners[0] ? corners[0] : corners[1] ? corners[1] : corners[2];
}

// The positions of corners (all valid) as the body's build read them, from the loaded meshes.
std::vector<Vector3<float>> positions_of(const std::vector<int>& corners, const corner_sources& sources,
                                         const loaded_meshes& loaded)
{
    std::vector<Vector3<float>> positions;
    positions.reserve(corners.size());
    for (int c : corners) {
        const corner_source source = *sources.of(c);
        const auto m = static_cast<std::size_t>(source.mesh);
        positions.push_back(corner_position(*loaded.meshes[m], loaded.corners[m], static_cast<std::size_t>(source.corner)));
    }
    return positions;
}

rebuilt_items items_of(const std::vector<int>& corners, const welded_points& welded, const corner_sources& sources)
{
    rebuilt_items items;
    items.corners.reserve(corners.size());
    for (int c : corners)
        items.corners.push_back(sources.of(c));
    for (std::size_t t = 0; t + 2 < items.corners.size(); t += 3)
        items.polygons.push_back(triangle_source(items.corners.data() + t));
    for (int c : welded.point_corners)
        items.control_points.push_back(sources.of(c));
    return items;
}

bool any_edge_set(const std::vector<carried_set>& sets)
{
    return std::any_of(sets.begin(), sets.end(), [](const carried_set& s) { return s.items == carried_items::edges; });
}

// Every edge of the mesh's edge list with the control points its ends come from, when
// both come from one loaded mesh.
std::vector<std::optional<edge_source>> edges_of(const FbxMesh& mesh, const rebuilt_items& items,
                                                  const loaded_meshes& loaded)
{
    std::vector<std::optional<edge_source>> edges;
    edges.reserve(mesh.EdgeCorners().size());
    for (int corner : mesh.EdgeCorners()) {
        const int next = corner - corner % 3 + (corner % 3 + 1) % 3;  // triangles only
        const std::optional<corner_source>& a = items.corners[static_cast<std::size_t>(corner)];
        const std::optional<corner_source>& b = items.corners[static_cast<std::size_t>(next)];
        if (!a || !b || a->mesh != b->mesh) {
            edges.emplace_back();
            continue;
        }
        const auto& points = loaded.corners[static_cast<std::size_t>(a->mesh)].control_point_of;
        edges.push_back(edge_source{a->mesh, points[static_cast<std::size_t>(a->corner)],
                                    points[static_cast<std::size_t>(b->corner)]});
    }
    return edges;
}

int polygon_group(const std::optional<corner_source>& source, const loaded_meshes& loaded)
{
    return source ? loaded.meshes[static_cast<std::size_t>(source->mesh)]->GetPolygonGroup(source->corner / 3) : -1;
}

void write_triangles(FbxMesh& mesh, const std::vector<int>& corner_points, const rebuilt_items& items,
                     const loaded_meshes& loaded)
{
    for (std::size_t t = 0; t + 2 < corner_points.size(); t += 3) {
        mesh.BeginPolygon(-1, -1, polygon_group(items.polygons[t / 3], loaded), true);
        for (std::size_t k = 0; k < 3; ++k)
            mesh.AddPolygon(corner_points[t + k], -1);
        mesh.EndPolygon();
    }
}

// Where every rebuilt polygon and control point comes from in the mesh as read.
void write_origins(FbxMesh& mesh, const rebuilt_items& items, const loaded_meshes& loaded)
{
    auto& polygons = mesh.PolygonOrigins();
    polygons.clear();
    for (const std::optional<corner_source>& source : items.polygons) {
        const FbxMesh* from = source ? loaded.meshes[static_cast<std::size_t>(source->mesh)] : nullptr;
        polygons.push_back(from ? from->GetPolygonOrigin(source->corner / 3) : -1);
    }
    auto& points = mesh.ControlPointOrigins();
    points.clear();
    for (const std::optional<corner_source>& source : items.control_points) {
        if (!source) {
            points.push_back(-1);
            continue;
        }
        const auto m = static_cast<std::size_t>(source->mesh);
        const int point = loaded.corners[m].control_point_of[static_cast<std::size_t>(source->corner)];
        points.push_back(loaded.meshes[m]->GetControlPointOrigin(point));
    }
}

// The material slot of a loaded mesh: the converter's split leaves each part with the
// one slot its polygons used. `position` when the mesh has no readable slot.
int material_slot(const FbxMesh* loaded, int position)
{
    const lodsdk::FbxLayerElementMaterial* element = loaded ? loaded->GetElementMaterial(0) : nullptr;
    if (element == nullptr || element->GetIndexArray().GetCount() == 0)
        return position;
    const auto mapping = element->GetMappingMode();
    if (mapping != FbxLayerElement::eAllSame && mapping != FbxLayerElement::eByPolygon)
        return position;
    return element->GetIndexArray().GetAt(0);
}

// Only a node with materials gets a material layer: a slot on a node without any names
// a material that is not there.
void write_material_layer(FbxMesh& mesh, int material)
{
    const lodsdk::FbxNode* node = mesh.GetNode(0);
    if (node == nullptr || node->GetMaterialCount() == 0)
        return;
    lodsdk::FbxLayerElementMaterial* element = mesh.CreateElementMaterial();
    element->SetMappingMode(FbxLayerElement::eByPolygon);
    element->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    element->GetIndexArray().Values().assign(static_cast<std::size_t>(mesh.GetPolygonCount()), material);
}

// Records of layer elements the importer kept unread describe the old polygons and
// corners; no reader could use them on the rebuilt mesh.
void drop_unread_layers(FbxMesh& mesh)
{
    auto& kept = mesh.GetKeptRecords();
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [](const lodsdk::fbx::Record& r) {
                                  return r.name == "Layer" || r.name.rfind("LayerElement", 0) == 0;
                              }),
               kept.end());
}

}  // namespace

std::vector<std::span<const std::int32_t>> body::current_groups() const
{
    std::vector<std::span<const std::int32_t>> groups;
    const int length = std::min(current_triangles_length, static_cast<std::int32_t>(current_triangles.size()));
    for (int position = 0; position < length && groups.size() < meshes.size();) {
        const int n = current_triangles[static_cast<std::size_t>(position)];
        if (n < 0 || n > length - position - 1)
            break;
        groups.emplace_back(current_triangles.data() + position + 1, static_cast<std::size_t>(n));
        position += n + 1;
    }
    return groups;
}

void body::shrink_mesh(const clone_bindings& bound) const
{
    const loaded_meshes loaded = loaded_of(meshes);
    const corner_sources sources = sources_of(loaded);
    const std::vector<carried_set> sets = carried_sets(loaded.meshes);
    const std::vector<std::span<const std::int32_t>> groups = current_groups();
    for (std::size_t i = 0; i < groups.size() && i < bound.size(); ++i) {
        const clone_binding& m = bound[i];
        if (m.cloned_mesh == nullptr)
            continue;
        FbxMesh& mesh = *m.cloned_mesh;
        const std::vector<int> corners = valid_corners(groups[i], sources.count());
        mesh.Reset();
        drop_unread_layers(mesh);
        const welded_points welded =
            weld_points(corners, positions_of(corners, sources, loaded), bone_weights, mesh, m.cloned_skeleton.get());
        rebuilt_items items = items_of(corners, welded, sources);
        rewrite_blend_shapes(mesh, items.control_points, loaded);
        write_triangles(mesh, welded.corner_points, items, loaded);
        write_origins(mesh, items, loaded);
        if (any_edge_set(sets)) {
            mesh.BuildMeshEdgeArray();
            items.edges = edges_of(mesh, items, loaded);
        }
        write_carried_layers(mesh, sets, items, loaded);
        write_material_layer(mesh, material_slot(meshes[i].mesh, static_cast<int>(i)));
    }
}

}  // namespace ostrel
