#include "sdk/fbx/export/geometry_records.h"

#include "sdk/fbx/export/layer_element_records.h"
#include "sdk/fbx/export/record_building.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxshape.h"

namespace lodsdk::fbx {

namespace {

constexpr int kGeometryVersion = 124;

std::vector<double> ControlPointCoordinates(const FbxGeometryBase& geometry) {
    const auto& points = geometry.ControlPoints();
    std::vector<double> xyz;
    xyz.reserve(points.size() * 3);
    for (const FbxVector4& p : points) xyz.insert(xyz.end(), {p[0], p[1], p[2]});
    return xyz;
}

// Corners in polygon order; the last corner of each polygon is stored as ~index.
std::vector<std::int32_t> PolygonVertexIndex(const FbxMesh& mesh) {
    std::vector<std::int32_t> out;
    out.reserve(static_cast<std::size_t>(mesh.GetPolygonVertexCount()));
    for (int p = 0; p < mesh.GetPolygonCount(); ++p) {
        const int size = mesh.GetPolygonSize(p);
        for (int k = 0; k < size; ++k) {
            const int v = mesh.GetPolygonVertex(p, k);
            out.push_back(k + 1 == size ? ~v : v);
        }
    }
    return out;
}

// The control-point normal of a geometry's first normal element, when it has one.
bool ControlPointNormal(const FbxGeometryBase& geometry, int point, FbxVector4& normal) {
    const FbxLayerElementNormal* e = geometry.GetElementNormal(0);
    if (!e || e->GetMappingMode() != FbxLayerElement::eByControlPoint) return false;
    normal = e->GetItem(point);
    return true;
}

// The normal offsets the file gave (kept by the importer), when they still fit the indices.
const Record* KeptNormals(const FbxShape& shape) {
    for (const Record& r : shape.GetKeptRecords())
        if (r.name == "Normals" && r.FlatDoubles().size() == 3 * shape.ControlPointIndices().size()) return &r;
    return nullptr;
}

}  // namespace

void AppendMeshData(Record& out, const FbxMesh& mesh, std::uint32_t version) {
    AddValue(out, "Vertices", Value::Float64Array(ControlPointCoordinates(mesh)));
    AddValue(out, "PolygonVertexIndex", Value::Int32Array(PolygonVertexIndex(mesh)));
    if (!mesh.EdgeCorners().empty())
        AddValue(out, "Edges", Value::Int32Array({mesh.EdgeCorners().begin(), mesh.EdgeCorners().end()}));
    AddValue(out, "GeometryVersion", Value::Int32(kGeometryVersion));
    AppendLayerElements(out, mesh, version);
}

void AppendShapeData(Record& out, const FbxShape& shape, const FbxGeometryBase* base) {
    const auto& indices = shape.ControlPointIndices();
    std::vector<double> offsets, normals;
    offsets.reserve(indices.size() * 3);
    normals.reserve(indices.size() * 3);
    for (int i : indices) {
        const FbxVector4 target = shape.GetControlPointAt(i);
        const FbxVector4 origin = base ? base->GetControlPointAt(i) : FbxVector4();
        offsets.insert(offsets.end(), {target[0] - origin[0], target[1] - origin[1], target[2] - origin[2]});
        FbxVector4 n, n0;
        const bool has = ControlPointNormal(shape, i, n) && base && ControlPointNormal(*base, i, n0);
        normals.insert(normals.end(), {has ? n[0] - n0[0] : 0.0, has ? n[1] - n0[1] : 0.0, has ? n[2] - n0[2] : 0.0});
    }
    AddValue(out, "Indexes", Value::Int32Array({indices.begin(), indices.end()}));
    AddValue(out, "Vertices", Value::Float64Array(std::move(offsets)));
    if (const Record* kept = KeptNormals(shape)) AddValue(out, "Normals", Value::Float64Array(kept->FlatDoubles()));
    else AddValue(out, "Normals", Value::Float64Array(std::move(normals)));
}

}  // namespace lodsdk::fbx
