#pragma once
// Animation curve keys decoded into one key per entry: the form shared with the 6.x
// take channels (take_keys.h), and the decoding of the 7.x AnimationCurve arrays.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/records/record.h"

namespace lodsdk::fbx {

// Interpolation and tangent bits of a key's flag word.
inline constexpr std::int32_t kKeyConstant = 0x2;
inline constexpr std::int32_t kKeyLinear = 0x4;
inline constexpr std::int32_t kKeyCubic = 0x8;
inline constexpr std::int32_t kKeyInterpolationMask = 0xE;
inline constexpr std::int32_t kKeyTangentAuto = 0x100;
inline constexpr std::int32_t kKeyConstantNext = 0x100;
inline constexpr std::int32_t kKeyTangentTcb = 0x200;   // data: tension, continuity, bias
inline constexpr std::int32_t kKeyTangentUser = 0x400;
inline constexpr std::int32_t kKeyTangentBreak = 0x800;
inline constexpr std::int32_t kKeyWeightedRight = 0x1000000;
inline constexpr std::int32_t kKeyWeightedNextLeft = 0x2000000;

// RightSlope, NextLeftSlope, packed weights, packed velocities (bit patterns of the
// last two kept as float32 bits).
using KeyData = std::array<float, 4>;
inline constexpr std::uint32_t kDefaultPackedWeights = 0x0D050D05;   // 1/3, 1/3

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

}  // namespace lodsdk::fbx
