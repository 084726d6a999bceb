#pragma once
// One `LayerElement...: n { ... }` block of a mesh, decoded and checked against the
// mesh: mapping and reference modes, the direct values, the index array.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/fbx/import/mesh_topology.h"
#include "sdk/records/record.h"

namespace lodsdk::fbx {

enum class LayerMapping { None, ByControlPoint, ByPolygonVertex, ByPolygon, ByEdge, AllSame };
enum class LayerReference { Direct, Index, IndexToDirect };

// The layer elements whose data the importer reads.
enum class LayerKind {
    Normal, Binormal, Tangent, UV, Color, Material, Smoothing, EdgeCrease, VertexCrease,
    Visibility, Hole, PolygonGroup,
};

struct LayerKindInfo {
    LayerKind kind;
    std::string_view element;   // record name, "LayerElementNormal"
    std::string_view data;      // data array, "Normals"
    std::string_view index;     // index array, empty when the element has none
    std::string_view w;         // W array of normal-type elements, empty otherwise
    std::size_t stride;         // values per item
};

// The kind of a record name, or null when the importer does not read that element.
const LayerKindInfo* FindLayerKind(std::string_view element);
const LayerKindInfo& LayerKindInfoOf(LayerKind kind);

LayerMapping ParseLayerMapping(std::string_view text);       // None for unknown text
std::string_view LayerMappingText(LayerMapping mapping);
LayerReference ParseLayerReference(std::string_view text);   // Direct for unknown text
std::string_view LayerReferenceText(LayerReference reference);

// What an element block says about itself.
struct LayerElementHeader {
    LayerKind kind = LayerKind::Normal;
    int set = 0;                  // n of `LayerElementX: n`
    int version = 0;
    std::string name;             // "map1", "UVMap", ...
    LayerMapping mapping = LayerMapping::None;
    LayerReference reference = LayerReference::Direct;
};

// A decoded element whose arrays point into the records of its block, or into its own
// scratch arrays for values stored as runs of scalars (6.x); not copyable for that reason.
struct LayerElementView : LayerElementHeader {
    LayerElementView() = default;
    LayerElementView(const LayerElementView&) = delete;
    LayerElementView& operator=(const LayerElementView&) = delete;

    std::span<const double> direct;   // stride values per item
    std::span<const double> w;        // one per item of normal-type elements, when present
    std::span<const std::int32_t> index;
    std::vector<double> directScratch, wScratch;
    std::vector<std::int32_t> indexScratch;

    std::size_t DirectCount(std::size_t stride) const { return stride ? direct.size() / stride : 0; }
};

// A decoded element with copies of its arrays.
struct LayerElementData : LayerElementHeader {
    std::vector<double> direct;   // stride values per item
    std::vector<double> w;        // one per item of normal-type elements, when present
    std::vector<std::int32_t> index;

    std::size_t DirectCount(std::size_t stride) const { return stride ? direct.size() / stride : 0; }
};

// Decodes one element. Returns false with `problem` when the element cannot be used
// as it stands (no data, an unknown mapping, too few items for the mapping, an index
// naming no direct value); the caller then leaves it out. Extra index entries beyond
// the mapping's item count are dropped. The view points into `element`, which must
// outlive it.
bool ReadLayerElement(const Record& element, const LayerKindInfo& info, const MeshTopology& topology,
                        std::size_t controlPoints, LayerElementView& out, std::string& problem);
// The same, copying the arrays.
bool DecodeLayerElement(const Record& element, const LayerKindInfo& info, const MeshTopology& topology,
                          std::size_t controlPoints, LayerElementData& out, std::string& problem);

// Items the mapping asks for: control points, corners, polygons, edges or 1.
std::size_t MappedItemCount(LayerMapping mapping, const MeshTopology& topology, std::size_t controlPoints);

}  // namespace lodsdk::fbx
