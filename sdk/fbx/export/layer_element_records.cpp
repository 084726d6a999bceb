#include "sdk/fbx/export/layer_element_records.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>

#include "sdk/fbx/export/record_building.h"

namespace lodsdk::fbx {

namespace {

using E = FbxLayerElement;

struct ElementForm {
    const char* record;     // "LayerElementNormal"
    const char* data;       // "Normals"
    const char* index;      // "NormalsIndex", or null
    int order;              // position inside a Layer block, as vendor files list them
};

// Record form of an element kind; null when the file version has no such element.
const ElementForm* FormOf(const E& element, std::uint32_t version) {
    static const std::map<E::EType, ElementForm> kForms = {
        {E::eNormal, {"LayerElementNormal", "Normals", "NormalsIndex", 0}},
        {E::eBinormal, {"LayerElementBinormal", "Binormals", "BinormalsIndex", 1}},
        {E::eTangent, {"LayerElementTangent", "Tangents", "TangentsIndex", 2}},
        {E::eMaterial, {"LayerElementMaterial", "Materials", nullptr, 3}},
        {E::eVertexColor, {"LayerElementColor", "Colors", "ColorIndex", 4}},
        {E::eSmoothing, {"LayerElementSmoothing", "Smoothing", nullptr, 5}},
        {E::eVertexCrease, {"LayerElementVertexCrease", "VertexCrease", nullptr, 6}},
        {E::eEdgeCrease, {"LayerElementEdgeCrease", "EdgeCrease", nullptr, 7}},
        {E::eUV, {"LayerElementUV", "UV", "UVIndex", 8}},
        {E::ePolygonGroup, {"LayerElementPolygonGroup", "PolygonGroup", nullptr, 9}},
        {E::eVisibility, {"LayerElementVisibility", "Visibility", nullptr, 10}},
        {E::eHole, {"LayerElementHole", "Hole", nullptr, 11}},
    };
    static const ElementForm kTexture{"LayerElementTexture", "TextureId", nullptr, 12};
    if (element.GetType() == E::eTextureDiffuse) return version < 7000 ? &kTexture : nullptr;
    auto it = kForms.find(element.GetType());
    return it == kForms.end() ? nullptr : &it->second;
}

const char* MappingText(E::EMappingMode mode) {
    switch (mode) {
    case E::eByControlPoint: return "ByVertice";
    case E::eByPolygonVertex: return "ByPolygonVertex";
    case E::eByPolygon: return "ByPolygon";
    case E::eByEdge: return "ByEdge";
    case E::eAllSame: return "AllSame";
    default: return "NoMappingInformation";
    }
}

const char* ReferenceText(E::EReferenceMode mode) {
    switch (mode) {
    case E::eIndex: return "Index";
    case E::eIndexToDirect: return "IndexToDirect";
    default: return "Direct";
    }
}

bool NormalKind(E::EType t) { return t == E::eNormal || t == E::eBinormal || t == E::eTangent; }

int ElementVersion(E::EType t, std::uint32_t version) {
    if (NormalKind(t)) return version >= 7400 ? 102 : 101;
    return t == E::eSmoothing ? 102 : 101;
}

std::string WName(const char* data) { return std::string(data) + "W"; }

void AddVectorData(Record& out, const ElementForm& form, const FbxLayerElementTemplate<FbxVector4>& e,
                     bool withW) {
    const auto& items = e.GetDirectArray().Values();
    std::vector<double> xyz;
    xyz.reserve(items.size() * 3);
    for (const FbxVector4& v : items) xyz.insert(xyz.end(), {v[0], v[1], v[2]});
    AddValue(out, form.data, Value::Float64Array(std::move(xyz)));
    if (!withW) return;
    std::vector<double> w;
    w.reserve(items.size());
    for (const FbxVector4& v : items) w.push_back(v[3]);
    out.Add(WName(form.data)).values.push_back(Value::Float64Array(std::move(w)));
}

void AddUvData(Record& out, const ElementForm& form, const FbxLayerElementUV& e) {
    std::vector<double> uv;
    uv.reserve(e.GetDirectArray().Values().size() * 2);
    for (const FbxVector2& v : e.GetDirectArray().Values()) uv.insert(uv.end(), {v[0], v[1]});
    AddValue(out, form.data, Value::Float64Array(std::move(uv)));
}

void AddColorData(Record& out, const ElementForm& form, const FbxLayerElementVertexColor& e) {
    std::vector<double> rgba;
    rgba.reserve(e.GetDirectArray().Values().size() * 4);
    for (const FbxColor& c : e.GetDirectArray().Values()) rgba.insert(rgba.end(), {c.mRed, c.mGreen, c.mBlue, c.mAlpha});
    AddValue(out, form.data, Value::Float64Array(std::move(rgba)));
}

template <class T>
void AddIntData(Record& out, const char* name, const std::vector<T>& items) {
    AddValue(out, name, Value::Int32Array(std::vector<std::int32_t>(items.begin(), items.end())));
}

void AddBoolData(Record& out, const char* name, const std::vector<bool>& items) {
    AddValue(out, name, Value::BoolArray(std::vector<std::uint8_t>(items.begin(), items.end())));
}

void AddIndex(Record& out, const ElementForm& form, const FbxLayerElement& element,
               const FbxLayerElementArrayTemplate<int>& index) {
    if (form.index && element.GetReferenceMode() != E::eDirect) AddIntData(out, form.index, index.Values());
}

template <class Element>
const Element& As(const FbxLayerElement& e) {
    return static_cast<const Element&>(e);
}

// Data and index arrays of one element.
void AddElementData(Record& out, const ElementForm& form, const FbxLayerElement& e, std::uint32_t version) {
    switch (e.GetType()) {
    case E::eNormal:
    case E::eBinormal:
    case E::eTangent: {
        const auto& v = As<FbxLayerElementTemplate<FbxVector4>>(e);
        AddVectorData(out, form, v, version >= 7400);
        AddIndex(out, form, e, v.GetIndexArray());
        break;
    }
    case E::eUV:
        AddUvData(out, form, As<FbxLayerElementUV>(e));
        AddIndex(out, form, e, As<FbxLayerElementUV>(e).GetIndexArray());
        break;
    case E::eVertexColor:
        AddColorData(out, form, As<FbxLayerElementVertexColor>(e));
        AddIndex(out, form, e, As<FbxLayerElementVertexColor>(e).GetIndexArray());
        break;
    case E::eMaterial:
        AddIntData(out, form.data, As<FbxLayerElementMaterial>(e).GetIndexArray().Values());
        break;
    case E::eSmoothing:
        AddIntData(out, form.data, As<FbxLayerElementSmoothing>(e).GetDirectArray().Values());
        break;
    case E::ePolygonGroup:
        AddIntData(out, form.data, As<FbxLayerElementPolygonGroup>(e).GetDirectArray().Values());
        break;
    case E::eVisibility:
        AddBoolData(out, form.data, As<FbxLayerElementVisibility>(e).GetDirectArray().Values());
        break;
    case E::eHole:
        AddBoolData(out, form.data, As<FbxLayerElementHole>(e).GetDirectArray().Values());
        break;
    case E::eEdgeCrease:
        AddValue(out, form.data, Value::Float64Array(As<FbxLayerElementCrease>(e).GetDirectArray().Values()));
        break;
    case E::eVertexCrease:
        AddValue(out, form.data,
                  Value::Float64Array(As<FbxLayerElementVertexCrease>(e).GetDirectArray().Values()));
        break;
    default: {   // 6.x diffuse texture numbers
        const auto& t = static_cast<const FbxLayerElementTexture&>(e);
        AddValue(out, "BlendMode", Value::String("Translucent"));
        AddValue(out, "TextureAlpha", Value::Float64(t.GetAlpha()));
        AddIntData(out, form.data, t.GetIndexArray().Values());
        break;
    }
    }
}

Record ElementRecord(const ElementForm& form, const FbxLayerElement& e, int typedIndex, std::uint32_t version) {
    Record r;
    r.name = form.record;
    r.block = true;
    r.values.push_back(Value::Int32(typedIndex));
    AddValue(r, "Version", Value::Int32(ElementVersion(e.GetType(), version)));
    AddValue(r, "Name", Value::String(e.GetName()));
    AddValue(r, "MappingInformationType", Value::String(MappingText(e.GetMappingMode())));
    const bool material = e.GetType() == E::eMaterial || form.record == std::string_view("LayerElementTexture");
    AddValue(r, "ReferenceInformationType",
              Value::String(material ? "IndexToDirect" : ReferenceText(e.GetReferenceMode())));
    AddElementData(r, form, e, version);
    AppendKeptRecords(r, e.GetKeptRecords());
    return r;
}

struct Placed {
    const ElementForm* form;
    int typedIndex;
};

Record LayerRecord(int index, const FbxLayer& layer, const std::unordered_map<const E*, Placed>& placed) {
    std::vector<const Placed*> members;
    for (const E* e : layer.GetElements()) {
        auto it = placed.find(e);
        if (it != placed.end()) members.push_back(&it->second);
    }
    std::stable_sort(members.begin(), members.end(),
                     [](const Placed* a, const Placed* b) { return a->form->order < b->form->order; });
    Record r;
    r.name = "Layer";
    r.block = true;
    r.values.push_back(Value::Int32(index));
    AddValue(r, "Version", Value::Int32(100));
    for (const Placed* p : members) {
        Record& entry = r.Add("LayerElement");
        AddValue(entry, "Type", Value::String(p->form->record));
        AddValue(entry, "TypedIndex", Value::Int32(p->typedIndex));
    }
    return r;
}

}  // namespace

void AppendLayerElements(Record& out, const FbxLayerContainer& geometry, std::uint32_t version) {
    std::unordered_map<const E*, Placed> placed;
    std::map<std::string, int> typedCounts;
    for (int i = 0; i < geometry.GetElementCount(); ++i) {
        const E* e = geometry.GetElement(i);
        const ElementForm* form = e ? FormOf(*e, version) : nullptr;
        if (!form) continue;
        const int typed = typedCounts[form->record]++;
        placed.emplace(e, Placed{form, typed});
        out.children.push_back(ElementRecord(*form, *e, typed, version));
    }
    for (int i = 0; i < geometry.GetLayerCount(); ++i)
        if (const FbxLayer* layer = geometry.GetLayer(i)) out.children.push_back(LayerRecord(i, *layer, placed));
    out.block = true;
}

}  // namespace lodsdk::fbx
