#include "body/write_carried_layers.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "sdk/convert/mesh_rebuild.h"
#include "sdk/scene/fbxmesh.h"

namespace ostrel {

using lodsdk::FbxLayerElement;
template <class T>
using typed_element = lodsdk::FbxLayerElementTemplate<T>;
using sources = std::vector<std::optional<corner_source>>;

namespace {

// The set's element in every loaded mesh, null where a mesh lacks it or cannot give it.
template <class T>
std::vector<const typed_element<T>*> set_elements(const carried_set& set, const loaded_meshes& loaded)
{
    std::vector<const typed_element<T>*> elements;
    for (const lodsdk::FbxMesh* mesh : loaded.meshes) {
        const FbxLayerElement* element = mesh->GetElementOfType(set.type, set.position);
        const bool usable = element != nullptr && readable_for(*element, set.items);
        elements.push_back(usable ? dynamic_cast<const typed_element<T>*>(element) : nullptr);
    }
    return elements;
}

// The direct-array entry of a loaded mesh's element that holds an item's value; -1 for none.
struct located_entry {
    int mesh = -1;
    int entry = -1;
};

template <class T>
std::vector<located_entry> locate(const sources& from, const std::vector<const typed_element<T>*>& elements,
                                  const loaded_meshes& loaded)
{
    std::vector<located_entry> located(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (!from[i])
            continue;
        const auto mesh = static_cast<std::size_t>(from[i]->mesh);
        if (const typed_element<T>* element = elements[mesh])
            located[i] = {from[i]->mesh, element->GetDirectIndex(corner_at(loaded.corners[mesh], from[i]->corner))};
    }
    return located;
}

// Edges are found by their ends in each loaded mesh's own edge list.
template <class T>
std::vector<located_entry> locate(const std::vector<std::optional<edge_source>>& from,
                                  const std::vector<const typed_element<T>*>& elements, const loaded_meshes& loaded)
{
    std::vector<std::optional<lodsdk::SourceEdges>> edges(loaded.meshes.size());
    std::vector<located_entry> located(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (!from[i])
            continue;
        const auto mesh = static_cast<std::size_t>(from[i]->mesh);
        const typed_element<T>* element = elements[mesh];
        if (element == nullptr)
            continue;
        FbxLayerElement::Corner at;
        if (element->GetMappingMode() != FbxLayerElement::eAllSame) {
            if (!edges[mesh])
                edges[mesh].emplace(*loaded.meshes[mesh]);
            at.edge = edges[mesh]->Find(from[i]->from, from[i]->to);
        }
        located[i] = {from[i]->mesh, element->GetDirectIndex(at)};
    }
    return located;
}

template <class T>
std::vector<located_entry> locate_items(const carried_set& set, const rebuilt_items& items,
                                        const std::vector<const typed_element<T>*>& elements,
                                        const loaded_meshes& loaded)
{
    switch (set.items) {
    case carried_items::corners: return locate(items.corners, elements, loaded);
    case carried_items::polygons: return locate(items.polygons, elements, loaded);
    case carried_items::control_points: return locate(items.control_points, elements, loaded);
    default: return locate(items.edges, elements, loaded);
    }
}

template <class T>
std::vector<T> gather(const carried_set& set, const rebuilt_items& items, const loaded_meshes& loaded,
                      const T& neutral)
{
    const std::vector<const typed_element<T>*> elements = set_elements<T>(set, loaded);
    const std::vector<located_entry> located = locate_items(set, items, elements, loaded);
    std::vector<T> values;
    values.reserve(located.size());
    for (const located_entry& at : located) {
        const auto* element = at.entry < 0 ? nullptr : elements[static_cast<std::size_t>(at.mesh)];
        values.push_back(element ? element->GetDirectArray().GetAt(at.entry) : neutral);
    }
    return values;
}

struct value_hash {
    template <class T>
    std::size_t operator()(const T& value) const noexcept
    {
        return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
    }
};

// Distinct values in order of first use, one index per item.
template <class T>
void store_indexed(typed_element<T>& element, const std::vector<T>& values)
{
    element.SetReferenceMode(FbxLayerElement::eIndexToDirect);
    std::unordered_map<T, int, value_hash> entries;
    auto& direct = element.GetDirectArray().Values();
    auto& index = element.GetIndexArray().Values();
    index.reserve(values.size());
    for (const T& value : values) {
        const auto [it, added] = entries.try_emplace(value, static_cast<int>(direct.size()));
        if (added)
            direct.push_back(value);
        index.push_back(it->second);
    }
}

template <class T>
void store_direct(typed_element<T>& element, std::vector<T> values)
{
    element.SetReferenceMode(FbxLayerElement::eDirect);
    element.GetDirectArray().Values() = std::move(values);
}

FbxLayerElement::EMappingMode mapping_of(carried_items kind)
{
    switch (kind) {
    case carried_items::corners: return FbxLayerElement::eByPolygonVertex;
    case carried_items::polygons: return FbxLayerElement::eByPolygon;
    case carried_items::control_points: return FbxLayerElement::eByControlPoint;
    default: return FbxLayerElement::eByEdge;
    }
}

// The set's name; texture coordinates need one, since materials name the set they use.
std::string set_name(const carried_set& set)
{
    std::string name = set.model->GetName();
    if (!name.empty() || set.type != FbxLayerElement::eUV)
        return name;
    return set.position == 0 ? "diffuseuv" : "diffuseuv" + std::to_string(set.position + 1);
}

template <class T>
void write_set(lodsdk::FbxMesh& rebuilt, const carried_set& set, const rebuilt_items& items,
               const loaded_meshes& loaded, const T& neutral, bool indexed)
{
    std::unique_ptr<FbxLayerElement> element = set.model->DuplicateEmpty();
    auto* typed = dynamic_cast<typed_element<T>*>(element.get());
    if (typed == nullptr)
        return;
    typed->SetName(set_name(set).c_str());
    typed->SetMappingMode(mapping_of(set.items));
    std::vector<T> values = gather(set, items, loaded, neutral);
    if (indexed)
        store_indexed(*typed, values);
    else
        store_direct(*typed, std::move(values));
    rebuilt.AddElement(std::move(element));
}

}  // namespace

void write_carried_layers(lodsdk::FbxMesh& rebuilt, const std::vector<carried_set>& sets,
                          const rebuilt_items& items, const loaded_meshes& loaded)
{
    for (const carried_set& set : sets) {
        switch (set.type) {
        case FbxLayerElement::eNormal:
        case FbxLayerElement::eBinormal:
        case FbxLayerElement::eTangent:
            write_set(rebuilt, set, items, loaded, lodsdk::FbxVector4(0, 0, 0, 1), false);
            break;
        case FbxLayerElement::eUV:
            write_set(rebuilt, set, items, loaded, lodsdk::FbxVector2(0, 0), true);
            break;
        case FbxLayerElement::eVertexColor:
            write_set(rebuilt, set, items, loaded, lodsdk::FbxColor(1, 1, 1, 1), true);
            break;
        case FbxLayerElement::eSmoothing:
            write_set(rebuilt, set, items, loaded, 1, false);
            break;
        case FbxLayerElement::ePolygonGroup:
            write_set(rebuilt, set, items, loaded, 0, false);
            break;
        case FbxLayerElement::eHole:
            write_set(rebuilt, set, items, loaded, false, false);
            break;
        case FbxLayerElement::eVisibility:
            write_set(rebuilt, set, items, loaded, true, false);
            break;
        case FbxLayerElement::eEdgeCrease:
        case FbxLayerElement::eVertexCrease:
            write_set(rebuilt, set, items, loaded, 0.0, false);
            break;
        default:
            break;
        }
    }
}

}  // namespace ostrel
