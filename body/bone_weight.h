#pragma once
// Up to four bone influences of one corner or control point.

namespace ostrel {

// A slot with weight 0 is unused; bone numbers are those of the mesh's skeleton.
struct BoneWeight {
    float bone_index0, bone_index1, bone_index2, bone_index3;
    float weight0, weight1, weight2, weight3;
};

static_assert(sizeof(BoneWeight) == 8 * sizeof(float));

}  // namespace ostrel
