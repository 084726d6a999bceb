#include "sdk/fbx/import/curve_data.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "sdk/fbx/import/record_arrays.h"

namespace lodsdk::fbx {

namespace {

float FromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// KeyAttrDataFloat: float32 values, or (ASCII) their bit patterns as integers.
std::vector<float> KeyAttrData(const Record& r) {
    std::vector<float> out;
    for (const Value& v : r.values) {
        if (const auto* f = v.Float32s()) {
            out.insert(out.end(), f->begin(), f->end());
        } else if (const auto* i = v.Int32s()) {
            for (std::int32_t x : *i) out.push_back(FromBits(static_cast<std::uint32_t>(x)));
        } else if (v.GetType() == Value::Type::Int32 || v.GetType() == Value::Type::Int64 ||
                   v.GetType() == Value::Type::Int16) {
            out.push_back(FromBits(static_cast<std::uint32_t>(v.ToInt())));
        } else {
            for (double d : v.ToDoubles()) out.push_back(static_cast<float>(d));
        }
    }
    return out;
}

}  // namespace

float KeyFloat(double d) {
    if (std::isnan(d)) return static_cast<float>(d);
    if (d > 3.4e38) return 3.4e38f;
    if (d < -3.4e38) return -3.4e38f;
    return static_cast<float>(d);
}

KeyData DefaultKeyData() { return {0.f, 0.f, FromBits(kDefaultPackedWeights), 0.f}; }

bool DecodeCurve(const Record& curve, CurveData& out, std::string& problem) {
    out = CurveData();
    if (const Record* d = curve.Find("Default"); d && !d->values.empty()) out.defaultValue = d->values[0].ToDouble();
    if (const Record* t = curve.Find("KeyTime")) out.times = t->FlatInts();
    const Record* valueRecord = curve.Find("KeyValueFloat");
    if (!valueRecord) valueRecord = curve.Find("KeyValueDouble");
    if (valueRecord) {
        std::vector<double> scratch;
        for (double v : RecordDoubles(*valueRecord, scratch)) out.values.push_back(KeyFloat(v));
    }
    if (out.times.size() != out.values.size()) {
        problem = "animation curve has " + std::to_string(out.times.size()) + " key times but " +
                  std::to_string(out.values.size()) + " values";
        return false;
    }
    const std::size_t keys = out.times.size();
    std::vector<std::int32_t> fscratch, rscratch;
    std::span<const std::int32_t> flags, counts;
    if (!ChildInt32s(curve, "KeyAttrFlags", fscratch, flags) ||
        !ChildInt32s(curve, "KeyAttrRefCount", rscratch, counts)) {
        problem = "animation curve key attributes do not fit in 32 bits";
        return false;
    }
    std::vector<float> data;
    if (const Record* d = curve.Find("KeyAttrDataFloat")) data = KeyAttrData(*d);

    out.flags.reserve(keys);
    out.data.reserve(keys);
    if (flags.empty() && counts.empty() && data.empty()) {
        // No attributes at all: linear keys.
        out.flags.assign(keys, kKeyLinear);
        out.data.assign(keys, DefaultKeyData());
        return true;
    }
    if (counts.size() != flags.size() || data.size() != 4 * flags.size()) {
        problem = "animation curve key attribute arrays disagree";
        return false;
    }
    for (std::size_t run = 0; run < flags.size(); ++run) {
        if (counts[run] < 0 || static_cast<std::size_t>(counts[run]) > keys - out.flags.size()) {
            problem = "animation curve key attributes cover more keys than the curve has";
            return false;
        }
        const KeyData d = {data[4 * run], data[4 * run + 1], data[4 * run + 2], data[4 * run + 3]};
        out.flags.insert(out.flags.end(), static_cast<std::size_t>(counts[run]), flags[run]);
        out.data.insert(out.data.end(), static_cast<std::size_t>(counts[run]), d);
    }
    if (out.flags.size() != keys) {
        problem = "animation curve key attributes cover fewer keys than the curve has";
        return false;
    }
    return true;
}

}  // namespace lodsdk::fbx
