#include "sdk/fbx/import/layer_element_data.h"

#include <algorithm>
#include <array>

#include "sdk/fbx/import/record_arrays.h"

namespace lodsdk::fbx {

namespace {

constexpr std::array<LayerKindInfo, 12> kKinds = {{
    {LayerKind::Normal, "LayerElementNormal", "Normals", "NormalsIndex", "NormalsW", 3},
    {LayerKind::Binormal, "LayerElementBinormal", "Binormals", "BinormalsIndex", "BinormalsW", 3},
    {LayerKind::Tangent, "LayerElementTangent", "Tangents", "TangentsIndex", "TangentsW", 3},
    {LayerKind::UV, "LayerElementUV", "UV", "UVIndex", "", 2},
    {LayerKind::Color, "LayerElementColor", "Colors", "ColorIndex", "", 4},
    {LayerKind::Material, "LayerElementMaterial", "Materials", "", "", 1},
    {LayerKind::Smoothing, "LayerElementSmoothing", "Smoothing", "", "", 1},
    {LayerKind::EdgeCrease, "LayerElementEdgeCrease", "EdgeCrease", "", "", 1},
    {LayerKind::VertexCrease, "LayerElementVertexCrease", "VertexCrease", "", "", 1},
    {LayerKind::Visibility, "LayerElementVisibility", "Visibility", "", "", 1},
    {LayerKind::Hole, "LayerElementHole", "Hole", "", "", 1},
    {LayerKind::PolygonGroup, "LayerElementPolygonGroup", "PolygonGroup", "", "", 1},
}};

std::string FirstText(const Record& parent, std::string_view child) {
    const Record* r = parent.Find(child);
    if (!r || r->values.empty() || !r->values[0].IsString()) return {};
    return r->values[0].ToString();
}

}  // namespace

const LayerKindInfo* FindLayerKind(std::string_view element) {
    for (const LayerKindInfo& k : kKinds)
        if (k.element == element) return &k;
    return nullptr;
}

const LayerKindInfo& LayerKindInfoOf(LayerKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

LayerMapping ParseLayerMapping(std::string_view text) {
    if (text == "ByPolygonVertex") return LayerMapping::ByPolygonVertex;
    if (text == "ByVertice" || text == "ByVertex" || text == "ByControlPoint") return LayerMapping::ByControlPoint;
    if (text == "ByPolygon") return LayerMapping::ByPolygon;
    if (text == "ByEdge") return LayerMapping::ByEdge;
    if (text == "AllSame") return LayerMapping::AllSame;
    return LayerMapping::None;
}

std::string_view LayerMappingText(LayerMapping mapping) {
    switch (mapping) {
    case LayerMapping::ByControlPoint: return "ByVertice";
    case LayerMapping::ByPolygonVertex: return "ByPolygonVertex";
    case LayerMapping::ByPolygon: return "ByPolygon";
    case LayerMapping::ByEdge: return "ByEdge";
    case LayerMapping::AllSame: return "AllSame";
    case LayerMapping::None: break;
    }
    return "NoMappingInformation";
}

LayerReference ParseLayerReference(std::string_view text) {
    if (text == "IndexToDirect") return LayerReference::IndexToDirect;
    if (text == "Index") return LayerReference::Index;
    return LayerReference::Direct;
}

std::string_view LayerReferenceText(LayerReference reference) {
    switch (reference) {
    case LayerReference::Direct: return "Direct";
    case LayerReference::Index: return "Index";
    case LayerReference::IndexToDirect: return "IndexToDirect";
    }
    return "Direct";
}

std::size_t MappedItemCount(LayerMapping mapping, const MeshTopology& topology, std::size_t controlPoints) {
    switch (mapping) {
    case LayerMapping::ByControlPoint: return controlPoints;
    case LayerMapping::ByPolygonVertex: return topology.corners.size();
    case LayerMapping::ByPolygon: return topology.PolygonCount();
    case LayerMapping::ByEdge: return topology.edges.size();
    case LayerMapping::AllSame: return 1;
    case LayerMapping::None: break;
    }
    return 0;
}

bool ReadLayerElement(const Record& element, const LayerKindInfo& info, const MeshTopology& topology,
                        std::size_t controlPoints, LayerElementView& out, std::string& problem) {
    static_cast<LayerElementHeader&>(out) = LayerElementHeader();
    out.direct = {};
    out.w = {};
    out.index = {};
    out.kind = info.kind;
    if (!element.values.empty() && element.values[0].IsNumber())
        out.set = static_cast<int>(std::clamp<std::int64_t>(element.values[0].ToInt(), 0, 1 << 20));
    if (const Record* v = element.Find("Version"); v && !v->values.empty())
        out.version = static_cast<int>(std::clamp<std::int64_t>(v->values[0].ToInt(), 0, 1 << 20));
    out.name = FirstText(element, "Name");
    out.mapping = ParseLayerMapping(FirstText(element, "MappingInformationType"));
    out.reference = ParseLayerReference(FirstText(element, "ReferenceInformationType"));

    const Record* data = element.Find(info.data);
    if (!data) {
        problem = std::string(info.element) + " has no " + std::string(info.data);
        return false;
    }
    if (out.mapping == LayerMapping::None) {
        problem = std::string(info.element) + " has an unknown mapping";
        return false;
    }
    if (out.mapping == LayerMapping::ByEdge && topology.edges.empty()) {
        problem = std::string(info.element) + " is mapped by edge but the mesh has no edges";
        return false;
    }
    const std::size_t items = MappedItemCount(out.mapping, topology, controlPoints);
    const std::span<const double> values = RecordDoubles(*data, out.directScratch);
    if (values.size() % info.stride != 0) {
        problem = std::string(info.element) + ": " + std::string(info.data) + " is not a whole number of items";
        return false;
    }
    out.direct = values;
    const std::size_t directItems = values.size() / info.stride;

    if (!info.w.empty())
        if (const Record* w = element.Find(info.w)) {
            const std::span<const double> wv = RecordDoubles(*w, out.wScratch);
            if (wv.size() == directItems) out.w = wv;
        }

    const Record* index = info.index.empty() ? nullptr : element.Find(info.index);
    if (index) {
        std::span<const std::int32_t> iv;
        if (!RecordInt32s(*index, out.indexScratch, iv) || iv.size() < items) {
            problem = std::string(info.element) + ": " + std::string(info.index) + " has too few entries";
            return false;
        }
        iv = iv.first(items);
        for (std::int32_t i : iv)
            if (i < 0 || static_cast<std::size_t>(i) >= directItems) {
                problem = std::string(info.element) + ": index " + std::to_string(i) + " names no value";
                return false;
            }
        out.index = iv;
        out.reference = LayerReference::IndexToDirect;
    } else {
        if (directItems < items) {
            problem = std::string(info.element) + ": " + std::string(info.data) + " has too few items";
            return false;
        }
        // Material slots are written IndexToDirect without an index array; the slot
        // numbers themselves are the values.
        if (info.kind != LayerKind::Material) out.reference = LayerReference::Direct;
    }
    return true;
}

bool DecodeLayerElement(const Record& element, const LayerKindInfo& info, const MeshTopology& topology,
                          std::size_t controlPoints, LayerElementData& out, std::string& problem) {
    out = LayerElementData();
    LayerElementView view;
    const bool ok = ReadLayerElement(element, info, topology, controlPoints, view, problem);
    static_cast<LayerElementHeader&>(out) = view;
    if (!ok) return false;
    out.direct.assign(view.direct.begin(), view.direct.end());
    out.w.assign(view.w.begin(), view.w.end());
    out.index.assign(view.index.begin(), view.index.end());
    return true;
}

}  // namespace lodsdk::fbx
