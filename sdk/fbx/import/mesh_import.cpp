#include "sdk/fbx/import/mesh_import.h"

#include "sdk/memory/huge_pages.h"
#include "sdk/fbx/import/layer_import.h"
#include "sdk/fbx/import/mesh_topology.h"
#include "sdk/fbx/import/record_arrays.h"

namespace lodsdk::fbx {

namespace {

constexpr std::string_view kInterpreted[] = {"Vertices", "PolygonVertexIndex", "Edges", "Layer", "Shape"};

bool ReadControlPoints(const Record& record, FbxMesh& mesh, std::string& problem) {
    std::vector<double> scratch;
    std::span<const double> v = ChildDoubles(record, "Vertices", scratch);
    if (v.size() % 3 != 0) {
        problem = "Vertices holds " + std::to_string(v.size()) + " values, not whole points";
        return false;
    }
    std::vector<FbxVector4>& points = mesh.ControlPoints();
    points.clear();
    ReserveLarge(points, v.size() / 3);
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) points.emplace_back(v[i], v[i + 1], v[i + 2]);
    return true;
}

void AddPolygons(const MeshTopology& t, FbxMesh& mesh) {
    mesh.ReservePolygonCount(static_cast<int>(t.PolygonCount()));
    mesh.ReservePolygonVertexCount(static_cast<int>(t.corners.size()));
    for (std::size_t p = 0; p < t.PolygonCount(); ++p) {
        const std::int32_t start = t.polygonStarts[p];
        mesh.AddPolygonCorners(t.corners.data() + start, t.polygonStarts[p + 1] - start);
    }
}

}  // namespace

bool IsMeshChild(std::string_view name) {
    for (std::string_view n : kInterpreted)
        if (n == name) return true;
    return name == "GeometryVersion" || name.rfind("LayerElement", 0) == 0;
}

bool ImportMesh(const Record& record, FbxMesh& mesh, std::string& problem) {
    if (!ReadControlPoints(record, mesh, problem)) return false;
    MeshTopology topology;
    std::vector<std::int32_t> scratch;
    std::span<const std::int32_t> pvi;
    if (!ChildInt32s(record, "PolygonVertexIndex", scratch, pvi)) {
        problem = "PolygonVertexIndex holds values beyond 32 bits";
        return false;
    }
    if (!DecodePolygons(pvi, mesh.ControlPoints().size(), topology, problem)) return false;
    AddPolygons(topology, mesh);
    std::span<const std::int32_t> edges;
    if (ChildInt32s(record, "Edges", scratch, edges) && DecodeEdges(edges, topology))
        mesh.EdgeCorners().assign(topology.edges.begin(), topology.edges.end());
    for (const Record& child : record.children)
        if (child.name == "GeometryVersion") mesh.GetKeptRecords().push_back(child);
    ImportLayers(record, topology, mesh, mesh.GetKeptRecords());
    return true;
}

}  // namespace lodsdk::fbx
