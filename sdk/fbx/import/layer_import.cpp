#include "sdk/fbx/import/layer_import.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "sdk/memory/huge_pages.h"
#include "sdk/fbx/import/layer_element_data.h"
#include "sdk/fbx/import/object_import.h"

namespace lodsdk::fbx {

namespace {

FbxLayerElement::EMappingMode ToMapping(LayerMapping m) {
    switch (m) {
    case LayerMapping::ByControlPoint: return FbxLayerElement::eByControlPoint;
    case LayerMapping::ByPolygonVertex: return FbxLayerElement::eByPolygonVertex;
    case LayerMapping::ByPolygon: return FbxLayerElement::eByPolygon;
    case LayerMapping::ByEdge: return FbxLayerElement::eByEdge;
    case LayerMapping::AllSame: return FbxLayerElement::eAllSame;
    case LayerMapping::None: break;
    }
    return FbxLayerElement::eNone;
}

FbxLayerElement::EReferenceMode ToReference(LayerReference r) {
    switch (r) {
    case LayerReference::Direct: return FbxLayerElement::eDirect;
    case LayerReference::Index: return FbxLayerElement::eIndex;
    case LayerReference::IndexToDirect: return FbxLayerElement::eIndexToDirect;
    }
    return FbxLayerElement::eDirect;
}

template <class Element, class Make>
std::unique_ptr<FbxLayerElement> Fill(const LayerElementView& d, std::size_t stride, Make make) {
    auto e = std::make_unique<Element>(d.name.c_str());
    auto& direct = e->GetDirectArray().Values();
    const std::size_t count = d.DirectCount(stride);
    ReserveLarge(direct, count);
    for (std::size_t i = 0; i < count; ++i) direct.push_back(make(&d.direct[i * stride], i));
    auto& index = e->GetIndexArray().Values();
    ReserveLarge(index, d.index.size());
    index.assign(d.index.begin(), d.index.end());
    return e;
}

std::unique_ptr<FbxLayerElement> MakeElement(const LayerElementView& d) {
    const std::size_t stride = LayerKindInfoOf(d.kind).stride;
    auto vector4 = [&d](const double* v, std::size_t i) {
        return FbxVector4(v[0], v[1], v[2], d.w.empty() ? 1.0 : d.w[i]);
    };
    auto integer = [](const double* v, std::size_t) { return static_cast<int>(*v); };
    auto flag = [](const double* v, std::size_t) { return *v != 0.0; };
    auto real = [](const double* v, std::size_t) { return *v; };
    switch (d.kind) {
    case LayerKind::Normal: return Fill<FbxLayerElementNormal>(d, stride, vector4);
    case LayerKind::Binormal: return Fill<FbxLayerElementBinormal>(d, stride, vector4);
    case LayerKind::Tangent: return Fill<FbxLayerElementTangent>(d, stride, vector4);
    case LayerKind::UV:
        return Fill<FbxLayerElementUV>(d, stride, [](const double* v, std::size_t) { return FbxVector2(v[0], v[1]); });
    case LayerKind::Color:
        return Fill<FbxLayerElementVertexColor>(
            d, stride, [](const double* v, std::size_t) { return FbxColor(v[0], v[1], v[2], v[3]); });
    case LayerKind::Material: {
        // Slot numbers go to the index array; the direct array is not used.
        auto e = std::make_unique<FbxLayerElementMaterial>(d.name.c_str());
        auto& index = e->GetIndexArray().Values();
        ReserveLarge(index, d.direct.size());
        for (double slot : d.direct) index.push_back(static_cast<int>(slot));
        return e;
    }
    case LayerKind::Smoothing: return Fill<FbxLayerElementSmoothing>(d, stride, integer);
    case LayerKind::PolygonGroup: return Fill<FbxLayerElementPolygonGroup>(d, stride, integer);
    case LayerKind::Visibility: return Fill<FbxLayerElementVisibility>(d, stride, flag);
    case LayerKind::Hole: return Fill<FbxLayerElementHole>(d, stride, flag);
    case LayerKind::EdgeCrease: return Fill<FbxLayerElementCrease>(d, stride, real);
    case LayerKind::VertexCrease: return Fill<FbxLayerElementVertexCrease>(d, stride, real);
    }
    return nullptr;
}

std::int64_t FirstInt(const Record& r, std::int64_t fallback) {
    return !r.values.empty() && r.values[0].IsNumber() ? r.values[0].ToInt() : fallback;
}

std::string FirstText(const Record* r) {
    return r && !r->values.empty() && r->values[0].IsString() ? r->values[0].ToString() : std::string();
}

using ElementKey = std::pair<std::string, std::int64_t>;   // record name, set number

// Places the elements in the layers of the file's Layer blocks.
void ApplyLayerBlocks(const Record& record, const std::map<ElementKey, FbxLayerElement*>& elements,
                        FbxGeometryBase& geometry, std::vector<Record>& kept) {
    for (const Record& layerRecord : record.children) {
        if (layerRecord.name != "Layer") continue;
        FbxLayer* layer = geometry.GetLayer(geometry.CreateLayer());
        Record unread;   // entries naming elements kept as records
        for (const Record& entry : layerRecord.children) {
            if (entry.name != "LayerElement") continue;
            const Record* typedIndex = entry.Find("TypedIndex");
            ElementKey key{FirstText(entry.Find("Type")), typedIndex ? FirstInt(*typedIndex, 0) : 0};
            auto it = elements.find(key);
            if (it == elements.end()) {
                if (!FindLayerKind(key.first)) unread.children.push_back(entry);
                continue;
            }
            FbxLayerElement* e = it->second;
            if (e->GetType() == FbxLayerElement::eUV)
                layer->SetLayerElementOfType(e, static_cast<FbxLayerElementUV*>(e)->GetTextureType(), true);
            else
                layer->SetLayerElementOfType(e, e->GetType());
        }
        if (!unread.children.empty()) {
            unread.name = "Layer";
            unread.values = layerRecord.values;
            unread.block = true;
            kept.push_back(std::move(unread));
        }
    }
}

}  // namespace

void ImportLayers(const Record& record, const MeshTopology& topology, FbxGeometryBase& geometry,
                   std::vector<Record>& kept) {
    const std::size_t controlPoints = static_cast<std::size_t>(geometry.GetControlPointsCount());
    std::map<ElementKey, FbxLayerElement*> elements;
    bool hasLayerBlocks = false;
    for (const Record& child : record.children) {
        if (child.name == "Layer") hasLayerBlocks = true;
        if (child.name.rfind("LayerElement", 0) != 0) continue;
        const LayerKindInfo* info = FindLayerKind(child.name);
        if (!info) {
            kept.push_back(child);
            continue;
        }
        LayerElementView data;
        std::string problem;
        if (!ReadLayerElement(child, *info, topology, controlPoints, data, problem)) continue;
        std::unique_ptr<FbxLayerElement> element = MakeElement(data);
        element->SetMappingMode(ToMapping(data.mapping));
        element->SetReferenceMode(ToReference(data.reference));
        KeepChildren(child, {"Name", "MappingInformationType", "ReferenceInformationType", info->data, info->index, info->w},
                      element->GetKeptRecords());
        FbxLayerElement* added = geometry.AddElement(std::move(element), false);
        elements.emplace(ElementKey{child.name, data.set}, added);
    }
    if (hasLayerBlocks) {
        ApplyLayerBlocks(record, elements, geometry, kept);
        return;
    }
    // No Layer blocks: set n of every kind goes to layer n.
    for (const auto& [key, element] : elements) {
        const int layerIndex = static_cast<int>(std::min<std::int64_t>(key.second, 255));
        while (geometry.GetLayerCount() <= layerIndex) geometry.CreateLayer();
        FbxLayer* layer = geometry.GetLayer(layerIndex);
        if (element->GetType() == FbxLayerElement::eUV)
            layer->SetLayerElementOfType(element, static_cast<FbxLayerElementUV*>(element)->GetTextureType(), true);
        else
            layer->SetLayerElementOfType(element, element->GetType());
    }
}

}  // namespace lodsdk::fbx
