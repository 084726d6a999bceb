#include "sdk/fbx/import/deformer_data.h"

#include <algorithm>

#include "sdk/fbx/import/record_arrays.h"

namespace lodsdk::fbx {

namespace {

bool IndicesInRange(std::span<const std::int32_t> indices, std::size_t count) {
    return std::all_of(indices.begin(), indices.end(),
                       [count](std::int32_t i) { return i >= 0 && static_cast<std::size_t>(i) < count; });
}

bool OptionalMatrix(const Record& parent, std::string_view name, bool& has, Matrix16& out, std::string& problem) {
    const Record* r = parent.Find(name);
    has = r != nullptr;
    if (r && !DecodeMatrix(*r, out)) {
        problem = std::string(name) + " does not hold 16 values";
        return false;
    }
    return true;
}

}  // namespace

bool DecodeMatrix(const Record& r, Matrix16& out) {
    std::vector<double> scratch;
    std::span<const double> v = RecordDoubles(r, scratch);
    if (v.size() != 16) return false;
    std::copy(v.begin(), v.end(), out.begin());
    return true;
}

bool DecodeCluster(const Record& cluster, std::size_t controlPoints, ClusterData& out, std::string& problem) {
    out = ClusterData();
    std::vector<std::int32_t> iscratch;
    std::span<const std::int32_t> indices;
    if (!ChildInt32s(cluster, "Indexes", iscratch, indices)) {
        problem = "cluster Indexes do not fit in 32 bits";
        return false;
    }
    std::vector<double> wscratch;
    std::span<const double> weights = ChildDoubles(cluster, "Weights", wscratch);
    if (indices.size() != weights.size()) {
        problem = "cluster has " + std::to_string(indices.size()) + " Indexes but " +
                  std::to_string(weights.size()) + " Weights";
        return false;
    }
    if (!IndicesInRange(indices, controlPoints)) {
        problem = "cluster index names no control point";
        return false;
    }
    out.indices.assign(indices.begin(), indices.end());
    out.weights.assign(weights.begin(), weights.end());
    return OptionalMatrix(cluster, "Transform", out.hasTransform, out.transform, problem) &&
           OptionalMatrix(cluster, "TransformLink", out.hasTransformLink, out.transformLink, problem) &&
           OptionalMatrix(cluster, "TransformAssociateModel", out.hasTransformAssociate,
                           out.transformAssociate, problem);
}

bool DecodeShape(const Record& shape, std::size_t controlPoints, ShapeData& out, std::string& problem) {
    out = ShapeData();
    std::vector<std::int32_t> iscratch;
    std::span<const std::int32_t> indices;
    if (!ChildInt32s(shape, "Indexes", iscratch, indices)) {
        problem = "shape Indexes do not fit in 32 bits";
        return false;
    }
    std::vector<double> scratch;
    std::span<const double> deltas = ChildDoubles(shape, "Vertices", scratch);
    if (deltas.size() != 3 * indices.size()) {
        problem = "shape has " + std::to_string(indices.size()) + " Indexes but " +
                  std::to_string(deltas.size()) + " Vertices values";
        return false;
    }
    if (!IndicesInRange(indices, controlPoints)) {
        problem = "shape index names no control point";
        return false;
    }
    out.indices.assign(indices.begin(), indices.end());
    out.deltas.assign(deltas.begin(), deltas.end());
    std::span<const double> normals = ChildDoubles(shape, "Normals", scratch);
    if (normals.size() == out.deltas.size()) out.normalDeltas.assign(normals.begin(), normals.end());
    return true;
}

}  // namespace lodsdk::fbx
