#include "sdk/scene/fbxanimrotation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lodsdk::anim_rotation {

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kDegrees = 180.0 / std::numbers::pi;

struct Quaternion {
    double w = 1, x = 0, y = 0, z = 0;

    Quaternion operator*(const Quaternion& o) const {
        return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
    }
    double Dot(const Quaternion& o) const { return w * o.w + x * o.x + y * o.y + z * o.z; }
};

// X applied first, then Y, then Z.
Quaternion FromXyz(const FbxVector4& degrees) {
    auto half = [&](int axis) { return 0.5 * degrees[axis] * kRadians; };
    const Quaternion x{std::cos(half(0)), std::sin(half(0)), 0, 0};
    const Quaternion y{std::cos(half(1)), 0, std::sin(half(1)), 0};
    const Quaternion z{std::cos(half(2)), 0, 0, std::sin(half(2))};
    return z * y * x;
}

// One XYZ solution (R = Rz(c) Ry(b) Rx(a)).
FbxVector4 ToXyz(const Quaternion& q) {
    const double r20 = 2 * (q.x * q.z - q.w * q.y), r21 = 2 * (q.y * q.z + q.w * q.x);
    const double r22 = 1 - 2 * (q.x * q.x + q.y * q.y), r10 = 2 * (q.x * q.y + q.w * q.z);
    const double r00 = 1 - 2 * (q.y * q.y + q.z * q.z), r12 = 2 * (q.y * q.z - q.w * q.x);
    const double r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    const double sb = std::clamp(-r20, -1.0, 1.0);
    if (std::abs(sb) >= 1 - 1e-12)   // gimbal lock: only a - c or a + c is defined; c is 0
        return {std::atan2(-r12, r11) * kDegrees, std::asin(sb) * kDegrees, 0};
    return {std::atan2(r21, r22) * kDegrees, std::asin(sb) * kDegrees, std::atan2(r10, r00) * kDegrees};
}

// Spherical interpolation from a to b (the shorter way).
Quaternion Slerp(const Quaternion& a, Quaternion b, double t) {
    double cosine = a.Dot(b);
    if (cosine < 0) {
        b = {-b.w, -b.x, -b.y, -b.z};
        cosine = -cosine;
    }
    double wa = 1 - t, wb = t;
    if (cosine < 1 - 1e-9) {
        const double angle = std::acos(std::min(cosine, 1.0)), s = std::sin(angle);
        wa = std::sin((1 - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    const Quaternion q{wa * a.w + wb * b.w, wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z};
    const double length = std::sqrt(q.Dot(q));
    return length > 0 ? Quaternion{q.w / length, q.x / length, q.y / length, q.z / length} : Quaternion{};
}

double NearestTurn(double angle, double near) { return angle + 360.0 * std::round((near - angle) / 360.0); }

FbxVector4 NearestTurns(const FbxVector4& angles, const FbxVector4& near) {
    return {NearestTurn(angles[0], near[0]), NearestTurn(angles[1], near[1]), NearestTurn(angles[2], near[2])};
}

double Distance(const FbxVector4& a, const FbxVector4& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The XYZ angles of the same rotation nearest to `near`: whole turns added per
// channel, or the other solution (a + 180, 180 - b, c + 180) when it lies closer.
FbxVector4 NearestXyz(const FbxVector4& angles, const FbxVector4& near) {
    const FbxVector4 other{angles[0] + 180, 180 - angles[1], angles[2] + 180};
    const FbxVector4 first = NearestTurns(angles, near), second = NearestTurns(other, near);
    return Distance(second, near) < Distance(first, near) ? second : first;
}

}  // namespace

FbxVector4 Blend(const FbxVector4& base, const FbxVector4& layer, double weight, FbxAnimLayer::EBlendMode mode,
                 int order, const FbxVector4& near) {
    const double sign = (order == 1 || order == 3 || order == 5) ? -1.0 : 1.0;
    const Quaternion a = FromXyz(base * sign), b = FromXyz(layer * sign);
    Quaternion q;
    switch (mode) {
    case FbxAnimLayer::eBlendAdditive: q = a * Slerp(Quaternion{}, b, weight); break;
    case FbxAnimLayer::eBlendOverride: q = Slerp(Quaternion{}, b, weight); break;
    default: q = Slerp(a, b, weight); break;
    }
    return NearestXyz(ToXyz(q), near * sign) * sign;
}

}  // namespace lodsdk::anim_rotation
