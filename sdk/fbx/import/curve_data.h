#pragma once
// Animation curve keys decoded into one key per entry: the form shared with the 6.x
// take channels (take_keys.h), and the decoding of the 7.x AnimationCurve arrays.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/records/record.h"
#include "sdk/scene/fbxanimcurve.h"

namespace lodsdk::fbx {

// Interpolation and tangent bits of a key's flag word (the scene's FbxAnimCurveDef bits).
inline constexpr std::int32_t kKeyConstant = FbxAnimCurveDef::eInterpolationConstant;
inline constexpr std::int32_t kKeyLinear = FbxAnimCurveDef::eInterpolationLinear;
inline constexpr std::int32_t kKeyCubic = FbxAnimCurveDef::eInterpolationCubic;
inline constexpr std::int32_t kKeyInterpolationMask = FbxAnimCurveDef::kInterpolationMask;
inline constexpr std::int32_t kKeyTangentAuto = FbxAnimCurveDef::eTangentAuto;
inline constexpr std::int32_t kKeyConstantNext = FbxAnimCurveDef::eConstantNext;
inline constexpr std::int32_t kKeyTangentTcb = FbxAnimCurveDef::eTangentTCB;   // data: tension, continuity, bias
inline constexpr std::int32_t kKeyTangentUser = FbxAnimCurveDef::eTangentUser;
inline constexpr std::int32_t kKeyTangentBreak = FbxAnimCurveDef::eTangentGenericBreak;
inline constexpr std::int32_t kKeyWeightedRight = FbxAnimCurveDef::eWeightedRight;
inline constexpr std::int32_t kKeyWeightedNextLeft = FbxAnimCurveDef::eWeightedNextLeft;

// RightSlope, NextLeftSlope, packed weights, packed velocities (bit patterns of the
// last two kept as float32 bits).
using KeyData = std::array<float, 4>;
inline constexpr std::uint32_t kDefaultPackedWeights = FbxAnimCurveDef::kDefaultWeights;   // 1/3, 1/3

struct CurveData {
    double defaultValue = 0;
    std::vector<std::int64_t> times;   // ticks
    std::vector<float> values;
    std::vector<std::int32_t> flags;   // one per key
    std::vector<KeyData> data;         // one per key
};

// 7.x: KeyTime, KeyValueFloat, KeyAttrFlags, KeyAttrDataFloat, KeyAttrRefCount. Runs of
// attributes are spread over the keys they cover. Fails when the arrays disagree.
bool DecodeCurve(const Record& curve, CurveData& out, std::string& problem);

KeyData DefaultKeyData();

// A key's number as float32: values beyond the float range saturate, NaN stays NaN.
float KeyFloat(double d);

}  // namespace lodsdk::fbx
