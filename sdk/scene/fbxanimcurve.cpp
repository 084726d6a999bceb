#include "sdk/scene/fbxanimcurve.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace lodsdk {

LODSDK_OBJECT_IMPLEMENT(FbxAnimCurve)

FbxAnimCurve::FbxAnimCurve(FbxManager& manager, const char* name) : FbxObject(manager, name) {}

namespace {

constexpr float kDefaultSlopeData[4] = {0.0f, 0.0f, std::bit_cast<float>(FbxAnimCurveDef::kDefaultWeights), 0.0f};

bool EarlierKey(const FbxAnimCurveKey& a, const FbxAnimCurveKey& b) { return a.time < b.time; }

// Right weight (low 16 bits) and next-left weight (high 16 bits) of a key, 1/3 unless
// the key is marked weighted on that side.
void KeyWeights(const FbxAnimCurveKey& key, double& right, double& nextLeft) {
    const std::uint32_t packed = std::bit_cast<std::uint32_t>(key.data[2]);
    right = nextLeft = 1.0 / 3.0;
    if (key.flags & FbxAnimCurveDef::eWeightedRight) right = std::clamp((packed & 0xFFFF) / 9999.0, 0.0, 1.0);
    if (key.flags & FbxAnimCurveDef::eWeightedNextLeft) nextLeft = std::clamp((packed >> 16) / 9999.0, 0.0, 1.0);
}

bool IsCubic(const FbxAnimCurveKey& key) {
    return (key.flags & FbxAnimCurveDef::kInterpolationMask) == FbxAnimCurveDef::eInterpolationCubic;
}

bool IsAuto(const FbxAnimCurveKey& key) {
    constexpr std::int32_t kModes = FbxAnimCurveDef::eTangentAuto | FbxAnimCurveDef::eTangentTCB |
                                   FbxAnimCurveDef::eTangentUser;
    return IsCubic(key) && (key.flags & kModes) == FbxAnimCurveDef::eTangentAuto;
}

double Seconds(const FbxAnimCurveKey& key) { return key.time.GetSecondDouble(); }

double Secant(const FbxAnimCurveKey& a, const FbxAnimCurveKey& b) {
    const double dt = Seconds(b) - Seconds(a);
    return dt > 0.0 ? (static_cast<double>(b.value) - a.value) / dt : 0.0;
}

// The slope of an auto key between its neighbours (either may be missing).
double AutoSlope(const FbxAnimCurveKey* before, const FbxAnimCurveKey& key, const FbxAnimCurveKey* after) {
    const std::int32_t flags = key.flags;
    const bool progressive = (flags & FbxAnimCurveDef::eTangentGenericClampProgressive) ==
                             FbxAnimCurveDef::eTangentGenericClampProgressive;
    if (!before || !after) {
        // An end key: the secant of its one segment, flat when clamped progressively.
        if (progressive || (!before && !after)) return 0.0;
        return before ? Secant(*before, key) : Secant(key, *after);
    }
    const double left = static_cast<double>(key.value) - before->value;
    const double right = static_cast<double>(after->value) - key.value;
    if ((flags & FbxAnimCurveDef::eTangentGenericClamp) && (left == 0.0 || right == 0.0)) return 0.0;
    double slope = (flags & FbxAnimCurveDef::eTangentGenericTimeIndependent) ? Secant(*before, *after)
                                                                             : 0.5 * (Secant(*before, key) + Secant(key, *after));
    if (!progressive) return slope;
    if (left * right <= 0.0) return 0.0;   // an extremum
    // The tangent handles (a third of each side) stay between the neighbours' values.
    const double limit = 3.0 * std::min(std::abs(Secant(*before, key)), std::abs(Secant(key, *after)));
    return std::clamp(slope, -limit, limit);
}

// Cubic Bezier segment through (t0, v0) and (t1, v1) with the right slope of the left
// key, the left slope of the right key and the left key's weights, at time t (seconds).
double EvaluateCubic(const FbxAnimCurveKey& k0, const FbxAnimCurveKey& k1, double right, double nextLeft, double t) {
    const double t0 = k0.time.GetSecondDouble(), t1 = k1.time.GetSecondDouble();
    const double dt = t1 - t0;
    double wr, wl;
    KeyWeights(k0, wr, wl);
    const double x1 = t0 + wr * dt, x2 = t1 - wl * dt;
    const double y0 = k0.value, y3 = k1.value;
    const double y1 = y0 + right * wr * dt, y2 = y3 - nextLeft * wl * dt;
    auto bezier = [](double a, double b, double c, double d, double u) {
        const double v = 1.0 - u;
        return v * v * v * a + 3 * v * v * u * b + 3 * v * u * u * c + u * u * u * d;
    };
    // With both weights a third, x(u) runs linearly; else it is monotonic for weights in
    // [0, 1] and u is found by bisection.
    if (wr == 1.0 / 3.0 && wl == 1.0 / 3.0) return bezier(y0, y1, y2, y3, std::clamp((t - t0) / dt, 0.0, 1.0));
    double lo = 0.0, hi = 1.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (bezier(t0, x1, x2, t1, mid) < t ? lo : hi) = mid;
    }
    return bezier(y0, y1, y2, y3, 0.5 * (lo + hi));
}

}  // namespace

void FbxAnimCurve::KeyModifyEnd() { std::stable_sort(mKeys.begin(), mKeys.end(), EarlierKey); }

int FbxAnimCurve::KeyAdd(FbxTime time, int* lastIndex) {
    auto it = std::lower_bound(mKeys.begin(), mKeys.end(), FbxAnimCurveKey{time}, EarlierKey);
    int index = static_cast<int>(it - mKeys.begin());
    if (it == mKeys.end() || it->time != time) {
        FbxAnimCurveKey key{time};
        key.value = static_cast<float>(Evaluate(time));
        key.flags = FbxAnimCurveDef::eInterpolationLinear;
        std::copy(std::begin(kDefaultSlopeData), std::end(kDefaultSlopeData), key.data);
        mKeys.insert(it, key);
    }
    if (lastIndex) *lastIndex = index;
    return index;
}

void FbxAnimCurve::KeySet(int index, FbxTime time, float value, FbxAnimCurveDef::EInterpolationType interpolation,
                          FbxAnimCurveDef::ETangentMode tangentMode) {
    if (index < 0 || index >= KeyGetCount()) return;
    FbxAnimCurveKey& key = mKeys[static_cast<std::size_t>(index)];
    key.time = time;
    key.value = value;
    key.flags = interpolation | (interpolation == FbxAnimCurveDef::eInterpolationCubic ? tangentMode : 0);
    std::copy(std::begin(kDefaultSlopeData), std::end(kDefaultSlopeData), key.data);
}

bool FbxAnimCurve::KeyRemove(int index) {
    if (index < 0 || index >= KeyGetCount()) return false;
    mKeys.erase(mKeys.begin() + index);
    return true;
}

FbxTime FbxAnimCurve::KeyGetTime(int index) const {
    return (index >= 0 && index < KeyGetCount()) ? mKeys[static_cast<std::size_t>(index)].time : FbxTime(0);
}

float FbxAnimCurve::KeyGetValue(int index) const {
    return (index >= 0 && index < KeyGetCount()) ? mKeys[static_cast<std::size_t>(index)].value : 0.0f;
}

void FbxAnimCurve::KeySetValue(int index, float value) {
    if (index >= 0 && index < KeyGetCount()) mKeys[static_cast<std::size_t>(index)].value = value;
}

double FbxAnimCurve::KeyGetLeftDerivative(int index) const {
    if (index <= 0 || index >= KeyGetCount()) return 0.0;
    const auto i = static_cast<std::size_t>(index);
    if (IsAuto(mKeys[i])) return AutoSlope(&mKeys[i - 1], mKeys[i], i + 1 < mKeys.size() ? &mKeys[i + 1] : nullptr);
    // A TCB key holds tension, continuity and bias where others hold slopes: flat here.
    const FbxAnimCurveKey& before = mKeys[i - 1];
    return (before.flags & FbxAnimCurveDef::eTangentTCB) ? 0.0 : before.data[1];
}

double FbxAnimCurve::KeyGetRightDerivative(int index) const {
    if (index < 0 || index >= KeyGetCount()) return 0.0;
    const auto i = static_cast<std::size_t>(index);
    const FbxAnimCurveKey& key = mKeys[i];
    if (IsAuto(key)) return AutoSlope(i > 0 ? &mKeys[i - 1] : nullptr, key, i + 1 < mKeys.size() ? &mKeys[i + 1] : nullptr);
    return (key.flags & FbxAnimCurveDef::eTangentTCB) ? 0.0 : key.data[0];
}

FbxAnimCurveDef::EInterpolationType FbxAnimCurve::KeyGetInterpolation(int index) const {
    if (index < 0 || index >= KeyGetCount()) return FbxAnimCurveDef::eInterpolationConstant;
    const int bits = mKeys[static_cast<std::size_t>(index)].flags & FbxAnimCurveDef::kInterpolationMask;
    if (bits & FbxAnimCurveDef::eInterpolationCubic) return FbxAnimCurveDef::eInterpolationCubic;
    if (bits & FbxAnimCurveDef::eInterpolationLinear) return FbxAnimCurveDef::eInterpolationLinear;
    if (bits & FbxAnimCurveDef::eInterpolationConstant) return FbxAnimCurveDef::eInterpolationConstant;
    return FbxAnimCurveDef::eInterpolationCubic;
}

float FbxAnimCurve::Evaluate(FbxTime time, int* lastIndex) const {
    if (mKeys.empty()) return static_cast<float>(mDefault);
    auto after = std::upper_bound(mKeys.begin(), mKeys.end(), FbxAnimCurveKey{time}, EarlierKey);
    if (after == mKeys.begin()) {
        if (lastIndex) *lastIndex = 0;
        return mKeys.front().value;
    }
    const auto left = after - 1;
    if (lastIndex) *lastIndex = static_cast<int>(left - mKeys.begin());
    if (after == mKeys.end() || left->time == time) return left->value;
    const FbxAnimCurveKey& k0 = *left;
    const FbxAnimCurveKey& k1 = *after;
    switch (KeyGetInterpolation(static_cast<int>(left - mKeys.begin()))) {
    case FbxAnimCurveDef::eInterpolationConstant:
        return (k0.flags & FbxAnimCurveDef::eConstantNext) ? k1.value : k0.value;
    case FbxAnimCurveDef::eInterpolationLinear: {
        // In double precision: differences of extreme tick counts would overflow int64.
        const double t0 = static_cast<double>(k0.time.Get()), t1 = static_cast<double>(k1.time.Get());
        const double u = (static_cast<double>(time.Get()) - t0) / (t1 - t0);
        return static_cast<float>(k0.value + (k1.value - k0.value) * u);
    }
    default: {
        const int index = static_cast<int>(left - mKeys.begin());
        return static_cast<float>(EvaluateCubic(k0, k1, KeyGetRightDerivative(index), KeyGetLeftDerivative(index + 1),
                                                time.GetSecondDouble()));
    }
    }
}

bool FbxAnimCurve::GetTimeInterval(FbxTimeSpan& span) const {
    if (mKeys.empty()) return false;
    span.Set(mKeys.front().time, mKeys.back().time);
    return true;
}

FbxObject& FbxAnimCurve::Copy(const FbxObject& source) {
    FbxObject::Copy(source);
    if (const auto* curve = FbxCast<FbxAnimCurve>(&source)) {
        mKeys = curve->mKeys;
        mDefault = curve->mDefault;
        mKeyVersion = curve->mKeyVersion;
    }
    return *this;
}

}  // namespace lodsdk
