#pragma once
// Skin clusters and blend-shape targets, decoded and checked against the control
// points of the geometry they deform.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/records/record.h"

namespace lodsdk::fbx {

using Matrix16 = std::array<double, 16>;   // column-major, translation in 12..14

struct ClusterData {
    std::vector<std::int32_t> indices;   // control points
    std::vector<double> weights;         // one per index
    bool hasTransform = false, hasTransformLink = false, hasTransformAssociate = false;
    Matrix16 transform{}, transformLink{}, transformAssociate{};
};

// `Indexes`, `Weights`, `Transform`, `TransformLink`, `TransformAssociateModel`.
// Fails when the two lists differ in length, an index names no control point or a
// matrix does not hold 16 values. A cluster without both lists is valid (no influence).
bool DecodeCluster(const Record& cluster, std::size_t controlPoints, ClusterData& out, std::string& problem);

struct ShapeData {
    std::vector<std::int32_t> indices;   // moved control points
    std::vector<double> deltas;          // 3 per index: offset at full weight
    std::vector<double> normalDeltas;   // 3 per index, or empty
};

// `Indexes`, `Vertices` (offsets) and `Normals` of a Shape geometry or an inline
// 6.x/7100 `Shape` block. Fails on lengths that disagree or an index naming no
// control point; normals of the wrong length are left out.
bool DecodeShape(const Record& shape, std::size_t controlPoints, ShapeData& out, std::string& problem);

// A 16-value matrix record (a `Matrix` of a pose node, `Transform`, ...).
bool DecodeMatrix(const Record& r, Matrix16& out);

}  // namespace lodsdk::fbx
