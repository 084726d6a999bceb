#include "sdk/fbx/export/curve_keys.h"

#include <bit>
#include <cstring>

namespace lodsdk::fbx {

namespace {

bool SameAttributes(const CurveKey& a, const CurveKey& b) {
    return a.flags == b.flags && std::memcmp(a.data.data(), b.data.data(), sizeof a.data) == 0;
}

constexpr std::uint32_t kDefaultWeights = FbxAnimCurveDef::kDefaultWeights;   // 1/3 right and next left

double Weight(std::uint32_t part) { return static_cast<double>(part) / 9999.0; }

std::uint32_t PackedWeights(const CurveKey& k) { return std::bit_cast<std::uint32_t>(k.data[2]); }

bool WeightedRight(const CurveKey& k) {
    return (k.flags & key_flags::kWeightedRight) && (PackedWeights(k) & 0xFFFF) != (kDefaultWeights & 0xFFFF);
}

bool WeightedNextLeft(const CurveKey& k) {
    return (k.flags & key_flags::kWeightedNextLeft) && (PackedWeights(k) >> 16) != (kDefaultWeights >> 16);
}

void AppendWeights(const CurveKey& k, std::vector<Value>& out) {
    const std::uint32_t packed = PackedWeights(k);
    const bool right = WeightedRight(k), nextLeft = WeightedNextLeft(k);
    if (right && nextLeft) {
        out.insert(out.end(), {Value::Boolean('a'), Value::Float64(Weight(packed & 0xFFFF)),
                               Value::Float64(Weight(packed >> 16))});
    } else if (right) {
        out.insert(out.end(), {Value::Boolean('r'), Value::Float64(Weight(packed & 0xFFFF))});
    } else if (nextLeft) {
        out.insert(out.end(), {Value::Boolean('l'), Value::Float64(Weight(packed >> 16))});
    } else {
        out.push_back(Value::Boolean('n'));
    }
}

void AppendCubic(const CurveKey& k, std::vector<Value>& out) {
    out.push_back(Value::Boolean('U'));
    if (k.flags & key_flags::kTangentTcb) {
        out.insert(out.end(), {Value::Boolean('t'), Value::Float64(k.data[0]), Value::Float64(k.data[1]),
                               Value::Float64(k.data[2])});
        return;
    }
    if (IsPlainAuto(k)) {
        out.insert(out.end(), {Value::Boolean('a'), Value::Boolean('n')});
        return;
    }
    out.insert(out.end(), {Value::Boolean((k.flags & key_flags::kTangentBreak) ? 'b' : 's'), Value::Float64(k.data[0]),
                           Value::Float64(k.data[1])});
    AppendWeights(k, out);
}

}  // namespace

float DefaultWeightData() { return std::bit_cast<float>(kDefaultWeights); }

bool IsPlainAuto(const CurveKey& k) {
    constexpr std::int32_t kModes = key_flags::kTangentAuto | key_flags::kTangentTcb | key_flags::kTangentUser |
                                   key_flags::kTangentBreak | key_flags::kTangentClamp |
                                   key_flags::kTangentTimeIndependent | key_flags::kTangentClampProgressive;
    return (k.flags & key_flags::kInterpolationMask) == key_flags::kCubic && (k.flags & kModes) == key_flags::kTangentAuto &&
           !WeightedRight(k) && !WeightedNextLeft(k);
}

CurveArrays EncodeCurveArrays(std::span<const CurveKey> keys) {
    CurveArrays out;
    out.times.reserve(keys.size());
    out.values.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const CurveKey& k = keys[i];
        out.times.push_back(k.time);
        out.values.push_back(k.value);
        if (i > 0 && SameAttributes(k, keys[i - 1])) {
            ++out.refCounts.back();
            continue;
        }
        out.flags.push_back(k.flags);
        out.data.insert(out.data.end(), k.data.begin(), k.data.end());
        out.refCounts.push_back(1);
    }
    return out;
}

std::vector<Value> EncodeKeyList(std::span<const CurveKey> keys) {
    std::vector<Value> out;
    out.reserve(keys.size() * 7);
    for (const CurveKey& k : keys) {
        out.push_back(Value::Int64(k.time));
        out.push_back(Value::Float64(k.value));
        switch (k.flags & key_flags::kInterpolationMask) {
        case key_flags::kConstant:
            out.push_back(Value::Boolean('C'));
            out.push_back(Value::Boolean((k.flags & key_flags::kConstantNext) ? 'n' : 's'));
            break;
        case key_flags::kCubic:
            AppendCubic(k, out);
            break;
        default:
            out.push_back(Value::Boolean('L'));
            break;
        }
    }
    return out;
}

}  // namespace lodsdk::fbx
