#include "sdk/fbx/export/curve_keys.h"

#include <bit>
#include <tuple>

#include <gtest/gtest.h>

#include "sdk/core/fbxmanager.h"
#include "sdk/fbx/export/animation_records.h"
#include "sdk/scene/fbxanimcurve.h"

namespace lodsdk::fbx {
namespace {

CurveKey key(std::int64_t t, float v, std::int32_t flags, float right = 0, float next_left = 0) {
    return {t, v, flags, {right, next_left, DefaultWeightData(), 0}};
}

TEST(CurveKeys, EqualAttributesShareOneRunAndRunsCoverEveryKey) {
    const CurveKey keys[] = {
        key(0, 1, key_flags::kLinear),        key(10, 2, key_flags::kLinear),
        key(20, 3, key_flags::kCubic, 1, 2),  key(30, 4, key_flags::kCubic, 1, 2),
        key(40, 5, key_flags::kCubic, 1, 3),  key(50, 6, key_flags::kConstant),
    };
    CurveArrays a = EncodeCurveArrays(keys);
    EXPECT_EQ(a.times, (std::vector<std::int64_t>{0, 10, 20, 30, 40, 50}));
    EXPECT_EQ(a.values, (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(a.flags, (std::vector<std::int32_t>{key_flags::kLinear, key_flags::kCubic, key_flags::kCubic,
                                                  key_flags::kConstant}));
    EXPECT_EQ(a.refCounts, (std::vector<std::int32_t>{2, 2, 1, 1}));
    ASSERT_EQ(a.data.size(), 4 * a.flags.size());
    EXPECT_EQ(a.data[4 * 2 + 1], 3.0f);
}

TEST(CurveKeys, EmptyCurveHasNoRuns) {
    CurveArrays a = EncodeCurveArrays({});
    EXPECT_TRUE(a.times.empty());
    EXPECT_TRUE(a.flags.empty());
    EXPECT_TRUE(a.refCounts.empty());
}

Value letter(char c) { return Value::Boolean(c); }
Value number(double v) { return Value::Float64(v); }

CurveKey weighted(std::int32_t flags, std::uint32_t packed, float right = 7, float next_left = 8) {
    CurveKey k = key(4, 3.5f, key_flags::kCubic | flags, right, next_left);
    k.data[2] = std::bit_cast<float>(packed);
    return k;
}

struct KeyForm {
    const char* name;
    CurveKey key;
    std::vector<Value> letters;   // after the time and value
};

// Only forms the vendor's 6.x reader takes: weights after an auto tangent make it drop
// every channel of the take, so weighted or clamped auto keys are written with slopes.
void PrintTo(const KeyForm& f, std::ostream* os) { *os << f.name; }

class KeyList : public ::testing::TestWithParam<KeyForm> {};

TEST_P(KeyList, SpellsTheKeyInAFormTheVendorReads) {
    const KeyForm& f = GetParam();
    std::vector<Value> expected = {Value::Int64(f.key.time), number(f.key.value)};
    expected.insert(expected.end(), f.letters.begin(), f.letters.end());
    EXPECT_EQ(EncodeKeyList(std::span(&f.key, 1)), expected);
}

constexpr std::uint32_t kThirds = 0x0D050D05;
constexpr std::uint32_t kQuarterRight = 0x0D0509C4;   // 2500 right, 3333 next left
constexpr std::uint32_t kHalves = 0x1388'1388;   // 5000 each side

INSTANTIATE_TEST_SUITE_P(
    Forms, KeyList,
    ::testing::Values(
        KeyForm{"linear", key(1, 0.5f, key_flags::kLinear), {letter('L')}},
        KeyForm{"constant", key(2, 1.5f, key_flags::kConstant), {letter('C'), letter('s')}},
        KeyForm{"constant_next", key(3, 2.5f, key_flags::kConstant | key_flags::kConstantNext), {letter('C'), letter('n')}},
        KeyForm{"user", weighted(key_flags::kTangentUser, kThirds), {letter('U'), letter('s'), number(7), number(8), letter('n')}},
        KeyForm{"broken", weighted(key_flags::kTangentUser | key_flags::kTangentBreak, kThirds),
                {letter('U'), letter('b'), number(7), number(8), letter('n')}},
        KeyForm{"weighted_both", weighted(key_flags::kTangentUser | key_flags::kWeightedRight | key_flags::kWeightedNextLeft, kHalves),
                {letter('U'), letter('s'), number(7), number(8), letter('a'), number(5000 / 9999.0), number(5000 / 9999.0)}},
        KeyForm{"weighted_right", weighted(key_flags::kTangentUser | key_flags::kWeightedRight, kQuarterRight),
                {letter('U'), letter('s'), number(7), number(8), letter('r'), number(2500 / 9999.0)}},
        KeyForm{"weighted_next_left", weighted(key_flags::kTangentUser | key_flags::kWeightedNextLeft, kHalves),
                {letter('U'), letter('s'), number(7), number(8), letter('l'), number(5000 / 9999.0)}},
        KeyForm{"weights_marked_but_default", weighted(key_flags::kTangentUser | key_flags::kWeightedRight, kThirds),
                {letter('U'), letter('s'), number(7), number(8), letter('n')}},
        KeyForm{"auto", weighted(key_flags::kTangentAuto, kThirds), {letter('U'), letter('a'), letter('n')}},
        KeyForm{"auto_marked_weighted_but_default", weighted(key_flags::kTangentAuto | key_flags::kWeightedRight, kThirds),
                {letter('U'), letter('a'), letter('n')}},
        KeyForm{"auto_weighted", weighted(key_flags::kTangentAuto | key_flags::kWeightedRight, kQuarterRight),
                {letter('U'), letter('s'), number(7), number(8), letter('r'), number(2500 / 9999.0)}},
        KeyForm{"auto_clamped", weighted(key_flags::kTangentAuto | key_flags::kTangentTimeIndependent |
                                             key_flags::kTangentClampProgressive, kThirds),
                {letter('U'), letter('s'), number(7), number(8), letter('n')}},
        KeyForm{"tcb", weighted(key_flags::kTangentTcb, std::bit_cast<std::uint32_t>(0.25f), 0.5f, -0.5f),
                {letter('U'), letter('t'), number(0.5), number(-0.5), number(0.25)}}),
    [](const auto& info) { return std::string(info.param.name); });

// A 6.x take holds the slopes a clamped auto key evaluates with, not the stored ones.
TEST(TakeKeys, ClampedAutoKeysCarryTheirEvaluatedSlopes) {
    FbxManager* manager = FbxManager::Create();
    FbxAnimCurve* curve = FbxAnimCurve::Create(manager, "curve");
    const std::int32_t clamped = key_flags::kCubic | key_flags::kTangentAuto | key_flags::kTangentTimeIndependent |
                                 key_flags::kTangentClampProgressive;
    const std::int32_t plain = key_flags::kCubic | key_flags::kTangentAuto;
    for (const auto& [seconds, value, flags] : {std::tuple{0.0, 0.0f, clamped}, {1.0, 10.0f, clamped}, {2.0, 30.0f, plain},
                                                {3.0, 30.0f, key_flags::kLinear}}) {
        FbxTime t;
        t.SetSecondDouble(seconds);
        curve->Keys().push_back({t, value, flags, {0, 0, DefaultWeightData(), 0}});
    }
    const std::vector<CurveKey> keys = TakeKeys(*curve);
    ASSERT_EQ(keys.size(), 4u);
    // The first key is flat; the second's slope is clamped to three times its left secant.
    EXPECT_EQ(keys[0].flags, key_flags::kCubic | key_flags::kTangentUser);
    EXPECT_FLOAT_EQ(keys[0].data[0], 0.0f);
    EXPECT_FLOAT_EQ(keys[0].data[1], static_cast<float>(curve->KeyGetLeftDerivative(1)));
    EXPECT_FLOAT_EQ(keys[1].data[0], 15.0f);   // Catmull-Rom (30 - 0) / 2, under the clamp of 30
    EXPECT_FLOAT_EQ(keys[1].data[1], static_cast<float>(curve->KeyGetLeftDerivative(2)));
    EXPECT_TRUE(IsPlainAuto(keys[2]));       // the 6.x auto form says it as it is
    EXPECT_EQ(keys[3].flags, key_flags::kLinear);
    manager->Destroy();
}

}  // namespace
}  // namespace lodsdk::fbx
