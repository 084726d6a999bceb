#include "sdk/fbx/export/layer_baking.h"

#include <algorithm>
#include <cmath>

#include "sdk/scene/fbxanimcurve.h"
#include "sdk/scene/fbxanimevaluator.h"

namespace lodsdk::fbx {

namespace {

constexpr int kMaxChannels = 4;

bool Steps(const FbxAnimCurve& curve) {
    for (int k = 0; k + 1 < curve.KeyGetCount(); ++k)
        if (curve.KeyGetInterpolation(k) != FbxAnimCurveDef::eInterpolationConstant) return false;
    return true;
}

std::vector<std::int64_t> SortedUnique(std::vector<std::int64_t> times) {
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

// Every key time, and with `frames` every frame between the first and the last that is
// not within a tenth of a frame of a key.
std::vector<std::int64_t> SampleTimes(const std::vector<const FbxAnimCurve*>& curves, bool frames, double frameRate,
                                       std::int64_t maxFrames) {
    std::vector<std::int64_t> keys;
    for (const FbxAnimCurve* curve : curves)
        for (const FbxAnimCurveKey& key : curve->Keys()) keys.push_back(key.time.Get());
    keys = SortedUnique(std::move(keys));
    if (!frames || keys.size() < 2) return keys;
    const double first = static_cast<double>(keys.front()), last = static_cast<double>(keys.back());
    double period = static_cast<double>(FbxTime::kTicksPerSecond) / (frameRate > 0 ? frameRate : 30.0);
    period = std::max(period, (last - first) / static_cast<double>(std::max<std::int64_t>(maxFrames, 1)));
    std::vector<std::int64_t> times = keys;
    auto nextKey = keys.begin();
    for (double frame = std::ceil(first / period); frame * period <= last; ++frame) {
        const double t = frame * period;
        while (nextKey != keys.end() && static_cast<double>(*nextKey) < t) ++nextKey;
        const double after = nextKey == keys.end() ? last : static_cast<double>(*nextKey);
        const double before = nextKey == keys.begin() ? first : static_cast<double>(*(nextKey - 1));
        if (std::min(after - t, t - before) > period / 10) times.push_back(std::llround(t));
    }
    return SortedUnique(std::move(times));
}

CurveKey SampledKey(std::int64_t time, double value, bool stepped) {
    const std::int32_t flags = stepped ? key_flags::kConstant : key_flags::kCubic | key_flags::kTangentAuto;
    return {time, static_cast<float>(value), flags, {0, 0, DefaultWeightData(), 0}};
}

}  // namespace

std::vector<std::vector<CurveKey>> BakeLayers(const FbxAnimEvaluator& evaluator, const FbxProperty& property,
                                               int channels, double frameRate, std::int64_t maxFrames, FbxTime start) {
    channels = std::clamp(channels, 0, kMaxChannels);
    FbxAnimEvaluator::Binding binding;
    if (!evaluator.Bind(property, binding)) return {};
    const std::vector<const FbxAnimCurve*> curves = evaluator.GetInputCurves(binding);
    const bool stepped = std::all_of(curves.begin(), curves.end(), [](const FbxAnimCurve* c) { return Steps(*c); });
    std::vector<std::int64_t> times = SampleTimes(curves, !stepped, frameRate, maxFrames);
    if (times.empty()) times.push_back(start.Get());

    std::vector<std::vector<CurveKey>> keys(static_cast<std::size_t>(channels));
    for (auto& list : keys) list.reserve(times.size());
    double value[kMaxChannels] = {0, 0, 0, 0}, previous[kMaxChannels] = {0, 0, 0, 0};
    bool first = true;
    for (std::int64_t t : times) {
        evaluator.GetPropertyValue(binding, FbxTime(t), value, channels, first ? nullptr : previous);
        for (int c = 0; c < channels; ++c) keys[static_cast<std::size_t>(c)].push_back(SampledKey(t, value[c], stepped));
        std::copy(value, value + kMaxChannels, previous);
        first = false;
    }
    return keys;
}

}  // namespace lodsdk::fbx
