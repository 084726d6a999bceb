#include "sdk/fbx/import/mesh_topology.h"

#include "sdk/memory/huge_pages.h"

namespace lodsdk::fbx {

bool DecodePolygons(std::span<const std::int32_t> polygonVertexIndex, std::size_t controlPoints,
                     MeshTopology& out, std::string& problem) {
    out.corners.clear();
    out.polygonStarts.clear();
    ReserveLarge(out.corners, polygonVertexIndex.size());
    bool open = false;
    for (std::int32_t raw : polygonVertexIndex) {
        if (!open) {
            out.polygonStarts.push_back(static_cast<std::int32_t>(out.corners.size()));
            open = true;
        }
        const bool last = raw < 0;
        const std::int32_t v = last ? ~raw : raw;
        if (static_cast<std::size_t>(v) >= controlPoints) {
            problem = "polygon vertex " + std::to_string(v) + " names no control point (" +
                      std::to_string(controlPoints) + " control points)";
            return false;
        }
        out.corners.push_back(v);
        if (last) open = false;
    }
    out.polygonStarts.push_back(static_cast<std::int32_t>(out.corners.size()));
    return true;
}

bool DecodeEdges(std::span<const std::int32_t> edges, MeshTopology& topology) {
    topology.edges.clear();
    for (std::int32_t e : edges)
        if (e < 0 || static_cast<std::size_t>(e) >= topology.corners.size()) return false;
    topology.edges.assign(edges.begin(), edges.end());
    return true;
}

}  // namespace lodsdk::fbx
