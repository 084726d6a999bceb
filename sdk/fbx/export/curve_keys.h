#pragma once
// Key encodings of an animation curve: the 7.x arrays (KeyTime, KeyValueFloat and the
// attribute runs KeyAttrFlags/KeyAttrDataFloat/KeyAttrRefCount) and the 6.x flat Key list.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "sdk/records/record.h"
#include "sdk/scene/fbxanimcurve.h"

namespace lodsdk::fbx {

namespace key_flags {
inline constexpr std::int32_t kConstant = FbxAnimCurveDef::eInterpolationConstant;
inline constexpr std::int32_t kLinear = FbxAnimCurveDef::eInterpolationLinear;
inline constexpr std::int32_t kCubic = FbxAnimCurveDef::eInterpolationCubic;
inline constexpr std::int32_t kInterpolationMask = FbxAnimCurveDef::kInterpolationMask;
inline constexpr std::int32_t kConstantNext = FbxAnimCurveDef::eConstantNext;
inline constexpr std::int32_t kTangentAuto = FbxAnimCurveDef::eTangentAuto;
inline constexpr std::int32_t kTangentTcb = FbxAnimCurveDef::eTangentTCB;
inline constexpr std::int32_t kTangentUser = FbxAnimCurveDef::eTangentUser;
inline constexpr std::int32_t kTangentBreak = FbxAnimCurveDef::eTangentGenericBreak;
inline constexpr std::int32_t kTangentClamp = FbxAnimCurveDef::eTangentGenericClamp;
inline constexpr std::int32_t kTangentTimeIndependent = FbxAnimCurveDef::eTangentGenericTimeIndependent;
inline constexpr std::int32_t kTangentClampProgressive = FbxAnimCurveDef::eTangentGenericClampProgressive;
inline constexpr std::int32_t kWeightedRight = FbxAnimCurveDef::eWeightedRight;
inline constexpr std::int32_t kWeightedNextLeft = FbxAnimCurveDef::eWeightedNextLeft;
}  // namespace key_flags

struct CurveKey {
    std::int64_t time = 0;   // ticks
    float value = 0;
    std::int32_t flags = key_flags::kLinear;
    // Right slope, next left slope, packed weights, packed velocities (bit patterns).
    std::array<float, 4> data{0, 0, 0, 0};
};

// The packed default weights (1/3 right and next left) as a float bit pattern.
float DefaultWeightData();

struct CurveArrays {
    std::vector<std::int64_t> times;
    std::vector<float> values;
    std::vector<std::int32_t> flags;       // one per run of equal attributes
    std::vector<float> data;               // four per run
    std::vector<std::int32_t> refCounts;  // keys per run
};

// An auto key the 6.x auto form says as it is: tangents neither time independent nor
// clamped, default weights.
bool IsPlainAuto(const CurveKey& key);

// Consecutive keys with identical flags and data share one attribute run.
CurveArrays EncodeCurveArrays(std::span<const CurveKey> keys);

// The 6.x Key values (KeyVer 4005): per key its time (L), value (D) and interpolation
// letters: `L`; `C,s` or `C,n`; cubic keys `U` with their tangent mode and weights.
// Only forms the vendor's 6.x reader takes: `U,a,n` for plain auto keys (that reader
// computes their tangents as the source did); `U,t,tension,continuity,bias`;
// otherwise `U,b` (broken) or `U,s` with the right and next left slopes of the data
// and the weights (`n` default; `a` both, `r` right or `l` next left, each followed
// by its weights). Weights after `a` make that reader drop every channel of the take.
std::vector<Value> EncodeKeyList(std::span<const CurveKey> keys);

}  // namespace lodsdk::fbx
