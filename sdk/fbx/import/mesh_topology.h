#pragma once
// Polygons and edges of a Mesh geometry, decoded and checked against the control
// points: `PolygonVertexIndex` ends each polygon with the complement of its last index.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lodsdk::fbx {

struct MeshTopology {
    std::vector<std::int32_t> corners;          // control point of every polygon vertex
    std::vector<std::int32_t> polygonStarts;   // first corner of every polygon, then corners.size()
    std::vector<std::int32_t> edges;            // first corner of every edge (empty when absent)

    std::size_t PolygonCount() const { return polygonStarts.empty() ? 0 : polygonStarts.size() - 1; }
};

// Decodes the corner list. A last polygon without its end marker is closed at the end
// of the list. Fails when a corner names no control point.
bool DecodePolygons(std::span<const std::int32_t> polygonVertexIndex, std::size_t controlPoints,
                     MeshTopology& out, std::string& problem);

// Keeps `Edges` when every entry names a corner; returns false (and leaves the edges
// empty) otherwise.
bool DecodeEdges(std::span<const std::int32_t> edges, MeshTopology& topology);

}  // namespace lodsdk::fbx
