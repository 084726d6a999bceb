#include "sdk/fbx/export/animation_records.h"

#include "sdk/fbx/export/record_building.h"
#include "sdk/scene/fbxanimcurve.h"

namespace lodsdk::fbx {

namespace {

constexpr int kKeyVersion7 = 4009;
constexpr int kKeyVersion6 = 4005;

}  // namespace

std::vector<CurveKey> CurveKeys(const FbxAnimCurve& curve) {
    std::vector<CurveKey> keys;
    keys.reserve(curve.Keys().size());
    for (const FbxAnimCurveKey& k : curve.Keys())
        keys.push_back({k.time.Get(), k.value, k.flags, {k.data[0], k.data[1], k.data[2], k.data[3]}});
    return keys;
}

std::vector<CurveKey> TakeKeys(const FbxAnimCurve& curve) {
    std::vector<CurveKey> keys = CurveKeys(curve);
    constexpr std::int32_t kAutoModes = key_flags::kTangentAuto | key_flags::kTangentClamp |
                                        key_flags::kTangentTimeIndependent | key_flags::kTangentClampProgressive;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        CurveKey& k = keys[i];
        const bool automatic = (k.flags & key_flags::kInterpolationMask) == key_flags::kCubic &&
                               (k.flags & (key_flags::kTangentAuto | key_flags::kTangentTcb | key_flags::kTangentUser)) ==
                                   key_flags::kTangentAuto;
        if (!automatic || IsPlainAuto(k)) continue;
        const int index = static_cast<int>(i);
        k.flags = (k.flags & ~kAutoModes) | key_flags::kTangentUser;
        k.data[0] = static_cast<float>(curve.KeyGetRightDerivative(index));
        k.data[1] = static_cast<float>(curve.KeyGetLeftDerivative(index + 1));
    }
    return keys;
}

void AppendCurveData(Record& out, const FbxAnimCurve& curve) {
    CurveArrays a = EncodeCurveArrays(CurveKeys(curve));
    AddValue(out, "Default", Value::Float64(curve.GetDefaultValue()));
    AddValue(out, "KeyVer", Value::Int32(kKeyVersion7));
    AddValue(out, "KeyTime", Value::Int64Array(std::move(a.times)));
    AddValue(out, "KeyValueFloat", Value::Float32Array(std::move(a.values)));
    AddValue(out, "KeyAttrFlags", Value::Int32Array(std::move(a.flags)));
    AddValue(out, "KeyAttrDataFloat", Value::Float32Array(std::move(a.data)));
    AddValue(out, "KeyAttrRefCount", Value::Int32Array(std::move(a.refCounts)));
}

Record TakeChannelRecord(const std::string& name, double defaultValue, const std::vector<CurveKey>& keys) {
    Record r;
    r.name = "Channel";
    r.block = true;
    r.values.push_back(Value::String(name));
    AddValue(r, "Default", Value::Float64(defaultValue));
    if (!keys.empty()) {
        AddValue(r, "KeyVer", Value::Int32(kKeyVersion6));
        AddValue(r, "KeyCount", Value::Int32(static_cast<std::int32_t>(keys.size())));
        AddValues(r, "Key", EncodeKeyList(keys));
    }
    AddValues(r, "Color", {Value::Float64(1), Value::Float64(1), Value::Float64(1)});
    return r;
}

}  // namespace lodsdk::fbx
