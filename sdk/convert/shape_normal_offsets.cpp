#include "sdk/convert/shape_normal_offsets.h"

#include <algorithm>

#include "sdk/scene/fbxshape.h"

namespace lodsdk {
namespace {

constexpr const char* kNormals = "Normals";

bool IsNormals(const fbx::Record& record) { return record.name == kNormals; }

}  // namespace

std::optional<std::vector<double>> KeptNormalOffsets(const FbxShape& shape) {
    const auto& kept = shape.GetKeptRecords();
    const auto found = std::find_if(kept.begin(), kept.end(), IsNormals);
    if (found == kept.end()) return std::nullopt;
    std::vector<double> offsets = found->FlatDoubles();
    if (offsets.size() != 3 * shape.ControlPointIndices().size()) return std::nullopt;
    return offsets;
}

void SetKeptNormalOffsets(FbxShape& shape, const std::optional<std::vector<double>>& offsets) {
    auto& kept = shape.GetKeptRecords();
    kept.erase(std::remove_if(kept.begin(), kept.end(), IsNormals), kept.end());
    if (!offsets) return;
    fbx::Record record;
    record.name = kNormals;
    record.values.push_back(fbx::Value::Float64Array(*offsets));
    kept.push_back(std::move(record));
}

}  // namespace lodsdk
