// Key decoding of 7.x animation curves.
#include "sdk/fbx/import/curve_data.h"

#include <bit>

#include <gtest/gtest.h>

#include "tests/sdk/fbx/import/document_builder.h"

namespace lodsdk::fbx {
namespace {

using test::make_record;

Record curve(std::vector<std::int64_t> times, std::vector<float> values, std::vector<std::int32_t> flags,
             Value data, std::vector<std::int32_t> counts) {
    return make_record("AnimationCurve", {},
                       {make_record("Default", {Value::Float64(0.5)}), make_record("KeyVer", {Value::Int32(4009)}),
                        make_record("KeyTime", {Value::Int64Array(std::move(times))}),
                        make_record("KeyValueFloat", {Value::Float32Array(std::move(values))}),
                        make_record("KeyAttrFlags", {Value::Int32Array(std::move(flags))}),
                        make_record("KeyAttrDataFloat", {std::move(data)}),
                        make_record("KeyAttrRefCount", {Value::Int32Array(std::move(counts))})});
}

TEST(CurveData, SpreadsAttributeRunsOverTheirKeys) {
    Record r = curve({0, 10, 20}, {1, 2, 3}, {kKeyCubic | kKeyTangentUser, kKeyConstant},
                     Value::Float32Array({0.5f, -0.5f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f}), {2, 1});
    CurveData out;
    std::string problem;
    ASSERT_TRUE(DecodeCurve(r, out, problem)) << problem;
    EXPECT_EQ(out.defaultValue, 0.5);
    EXPECT_EQ(out.times, (std::vector<std::int64_t>{0, 10, 20}));
    EXPECT_EQ(out.flags, (std::vector<std::int32_t>{kKeyCubic | kKeyTangentUser, kKeyCubic | kKeyTangentUser, kKeyConstant}));
    EXPECT_EQ(out.data[1][0], 0.5f);
    EXPECT_EQ(out.data[2][0], 0.f);
}

TEST(CurveData, ReadsAsciiDataAsBitPatterns) {
    // ASCII files print KeyAttrDataFloat as the int32 bit patterns of the floats.
    Record r = curve({0}, {1}, {kKeyCubic},
                     Value::Int32Array({1067999030, -1036970907, 218434821, 0}), {1});
    CurveData out;
    std::string problem;
    ASSERT_TRUE(DecodeCurve(r, out, problem)) << problem;
    EXPECT_NEAR(out.data[0][0], 1.3154056f, 1e-6);
    EXPECT_NEAR(out.data[0][1], -44.2699f, 1e-3);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(out.data[0][2]), kDefaultPackedWeights);
}

TEST(CurveData, RejectsArraysThatDisagree) {
    struct Case {
        const char* what;
        Record record;
    };
    const Value four = Value::Float32Array({0, 0, 0, 0});
    std::vector<Case> cases = {
        {"more times than values", curve({0, 1}, {1}, {4}, four, {1})},
        {"runs cover too many keys", curve({0, 1}, {1, 2}, {4}, four, {3})},
        {"runs cover too few keys", curve({0, 1}, {1, 2}, {4}, four, {1})},
        {"negative run", curve({0, 1}, {1, 2}, {4, 4}, Value::Float32Array(std::vector<float>(8, 0)), {-1, 3})},
        {"data not four per run", curve({0}, {1}, {4}, Value::Float32Array({0, 0, 0}), {1})},
        {"counts not one per run", curve({0}, {1}, {4}, four, {1, 0})},
    };
    for (const Case& c : cases) {
        CurveData out;
        std::string problem;
        EXPECT_FALSE(DecodeCurve(c.record, out, problem)) << c.what;
        EXPECT_FALSE(problem.empty()) << c.what;
    }
}

TEST(CurveData, KeysWithoutAttributesAreLinear) {
    Record r = make_record("AnimationCurve", {},
                           {make_record("KeyTime", {Value::Int64Array({5})}),
                            make_record("KeyValueFloat", {Value::Float64Array({2.0})})});
    CurveData out;
    std::string problem;
    ASSERT_TRUE(DecodeCurve(r, out, problem)) << problem;
    EXPECT_EQ(out.flags, (std::vector<std::int32_t>{kKeyLinear}));
}

}  // namespace
}  // namespace lodsdk::fbx
