#include "bench/sdk/fbx/large_skinned_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace lodsdk::fbx::bench {

namespace {

Record rec(std::string name, std::vector<Value> values = {}) {
    Record r;
    r.name = std::move(name);
    r.values = std::move(values);
    return r;
}

Value object_name(const std::string& name, const std::string& class_name) {
    return Value::String(JoinObjectName(name, class_name, false));
}

Record object(const std::string& kind, std::int64_t id, const std::string& name, const std::string& class_name,
              const std::string& subclass) {
    Record r = rec(kind, {Value::Int64(id), object_name(name, class_name), Value::String(subclass)});
    r.block = true;
    return r;
}

Record layer_element(const std::string& element, const std::string& mapping, const std::string& reference) {
    Record r = rec(element, {Value::Int32(0)});
    r.Add("Version").values = {Value::Int32(101)};
    r.Add("Name").values = {Value::String("")};
    r.Add("MappingInformationType").values = {Value::String(mapping)};
    r.Add("ReferenceInformationType").values = {Value::String(reference)};
    return r;
}

void connect(Record& connections, std::int64_t child, std::int64_t parent) {
    connections.Add("C").values = {Value::String("OO"), Value::Int64(child), Value::Int64(parent)};
}

// For each undirected edge, the first corner that starts it.
std::vector<std::int32_t> edge_list(const std::vector<std::int32_t>& polygons) {
    std::vector<std::int32_t> edges;
    std::unordered_set<std::uint64_t> seen;
    std::size_t start = 0;
    for (std::size_t c = 0; c < polygons.size(); ++c) {
        const bool last = polygons[c] < 0;
        const auto from = static_cast<std::uint32_t>(last ? ~polygons[c] : polygons[c]);
        const std::int32_t next = last ? polygons[start] : polygons[c + 1];
        const auto to = static_cast<std::uint32_t>(next < 0 ? ~next : next);
        if (seen.insert((std::uint64_t{std::min(from, to)} << 32) | std::max(from, to)).second)
            edges.push_back(static_cast<std::int32_t>(c));
        if (last) start = c + 1;
    }
    return edges;
}

std::vector<double> identity_with_translation(double x, double y, double z) {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

}  // namespace

Document large_skinned_grid(std::size_t quads_per_side, bool with_edges) {
    const std::size_t n = quads_per_side, side = n + 1;
    std::vector<double> vertices;
    vertices.reserve(side * side * 3);
    for (std::size_t y = 0; y < side; ++y)
        for (std::size_t x = 0; x < side; ++x) {
            vertices.push_back(static_cast<double>(x));
            vertices.push_back(std::sin(static_cast<double>(x + y) * 0.05));
            vertices.push_back(static_cast<double>(y));
        }
    std::vector<std::int32_t> polygons, uv_index, materials;
    std::vector<double> normals, uvs;
    polygons.reserve(n * n * 4);
    normals.reserve(n * n * 12);
    for (std::size_t y = 0; y < side; ++y)
        for (std::size_t x = 0; x < side; ++x) {
            uvs.push_back(static_cast<double>(x) / static_cast<double>(n));
            uvs.push_back(static_cast<double>(y) / static_cast<double>(n));
        }
    for (std::size_t y = 0; y < n; ++y)
        for (std::size_t x = 0; x < n; ++x) {
            const auto v = [&](std::size_t dx, std::size_t dy) { return static_cast<std::int32_t>((y + dy) * side + x + dx); };
            const std::int32_t quad[4] = {v(0, 0), v(0, 1), v(1, 1), v(1, 0)};
            for (int c = 0; c < 4; ++c) {
                polygons.push_back(c == 3 ? ~quad[c] : quad[c]);
                uv_index.push_back(quad[c]);
                normals.insert(normals.end(), {0.0, 1.0, 0.0});
            }
            materials.push_back(x < n / 2 ? 0 : 1);
        }

    Document doc;
    doc.version = 7400;
    Record header = rec("FBXHeaderExtension");
    header.Add("FBXHeaderVersion").values = {Value::Int32(1003)};
    header.Add("FBXVersion").values = {Value::Int32(7400)};
    doc.records.push_back(std::move(header));
    Record settings = rec("GlobalSettings");
    settings.Add("Version").values = {Value::Int32(1000)};
    Record& props = settings.Add("Properties70");
    props.Add("P").values = {Value::String("UpAxis"), Value::String("int"), Value::String("Integer"),
                             Value::String(""), Value::Int32(1)};
    props.Add("P").values = {Value::String("UnitScaleFactor"), Value::String("double"), Value::String("Number"),
                             Value::String(""), Value::Float64(1.0)};
    doc.records.push_back(std::move(settings));

    Record objects = rec("Objects");
    objects.block = true;
    Record connections = rec("Connections");
    connections.block = true;
    const std::int64_t model = 100, geometry = 101, skin = 102, material0 = 103, material1 = 104;

    Record geo = object("Geometry", geometry, "grid", "Geometry", "Mesh");
    geo.Add("Vertices").values = {Value::Float64Array(std::move(vertices))};
    std::vector<std::int32_t> edges = with_edges ? edge_list(polygons) : std::vector<std::int32_t>{};
    geo.Add("PolygonVertexIndex").values = {Value::Int32Array(std::move(polygons))};
    if (with_edges) geo.Add("Edges").values = {Value::Int32Array(std::move(edges))};
    geo.Add("GeometryVersion").values = {Value::Int32(124)};
    Record normal = layer_element("LayerElementNormal", "ByPolygonVertex", "Direct");
    normal.Add("Normals").values = {Value::Float64Array(std::move(normals))};
    geo.children.push_back(std::move(normal));
    Record uv = layer_element("LayerElementUV", "ByPolygonVertex", "IndexToDirect");
    uv.Add("UV").values = {Value::Float64Array(std::move(uvs))};
    uv.Add("UVIndex").values = {Value::Int32Array(std::move(uv_index))};
    geo.children.push_back(std::move(uv));
    Record material = layer_element("LayerElementMaterial", "ByPolygon", "IndexToDirect");
    material.Add("Materials").values = {Value::Int32Array(std::move(materials))};
    geo.children.push_back(std::move(material));
    Record& layer = geo.Add("Layer");
    layer.values = {Value::Int32(0)};
    layer.Add("Version").values = {Value::Int32(100)};
    for (const char* type : {"LayerElementNormal", "LayerElementMaterial", "LayerElementUV"}) {
        Record& e = layer.Add("LayerElement");
        e.Add("Type").values = {Value::String(type)};
        e.Add("TypedIndex").values = {Value::Int32(0)};
    }
    objects.children.push_back(std::move(geo));

    Record node = object("Model", model, "grid", "Model", "Mesh");
    node.Add("Version").values = {Value::Int32(232)};
    node.Add("Properties70").block = true;
    objects.children.push_back(std::move(node));
    connect(connections, model, 0);
    connect(connections, geometry, model);
    for (std::int64_t id : {material0, material1}) {
        Record m = object("Material", id, "material" + std::to_string(id), "Material", "");
        m.Add("ShadingModel").values = {Value::String("lambert")};
        objects.children.push_back(std::move(m));
        connect(connections, id, model);
    }
    objects.children.push_back(object("Deformer", skin, "skin", "Deformer", "Skin"));
    connect(connections, skin, geometry);

    // Four bones, each weighting the control points of one band of rows.
    const int bones = 4;
    for (int b = 0; b < bones; ++b) {
        const std::int64_t bone = 200 + b, cluster = 300 + b;
        Record bone_record = object("Model", bone, "bone" + std::to_string(b), "Model", "LimbNode");
        bone_record.Add("Properties70").block = true;
        objects.children.push_back(std::move(bone_record));
        connect(connections, bone, b == 0 ? 0 : bone - 1);
        std::vector<std::int32_t> indices;
        std::vector<double> weights;
        for (std::size_t y = 0; y < side; ++y) {
            if (static_cast<int>(y * bones / side) != b) continue;
            for (std::size_t x = 0; x < side; ++x) {
                indices.push_back(static_cast<std::int32_t>(y * side + x));
                weights.push_back(1.0);
            }
        }
        Record c = object("Deformer", cluster, "cluster" + std::to_string(b), "SubDeformer", "Cluster");
        c.Add("Version").values = {Value::Int32(100)};
        c.Add("Indexes").values = {Value::Int32Array(std::move(indices))};
        c.Add("Weights").values = {Value::Float64Array(std::move(weights))};
        c.Add("Transform").values = {Value::Float64Array(identity_with_translation(0, 0, -static_cast<double>(b)))};
        c.Add("TransformLink").values = {Value::Float64Array(identity_with_translation(0, 0, b))};
        objects.children.push_back(std::move(c));
        connect(connections, cluster, skin);
        connect(connections, bone, cluster);
    }
    doc.records.push_back(std::move(objects));
    doc.records.push_back(std::move(connections));
    return doc;
}

}  // namespace lodsdk::fbx::bench
