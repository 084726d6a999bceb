// Key decoding of 5.x/6.x take channels: every key form exporters write.
#include "sdk/fbx/import/take_keys.h"

#include <bit>

#include "sdk/fbx/export/curve_keys.h"

#include <gtest/gtest.h>

#include "tests/sdk/fbx/import/document_builder.h"

namespace lodsdk::fbx {
namespace {

using test::make_record;

Record take_channel(std::vector<Value> keys) {
    return make_record("Channel", {Value::String("X")},
                       {make_record("Default", {Value::Float64(100)}), make_record("KeyVer", {Value::Int32(4005)}),
                        make_record("Key", std::move(keys))});
}

Value letter(char c) { return Value::Boolean(c); }
Value number(double d) { return Value::Float64(d); }

std::uint32_t packed(float data) { return std::bit_cast<std::uint32_t>(data); }

struct KeyForm {
    const char* name;
    std::vector<Value> fields;   // after time and value
    std::int32_t flags;
    float right_slope, next_left_slope;
    std::uint32_t weights;       // packed, or the bias bits of a TCB key
};

void PrintTo(const KeyForm& form, std::ostream* out) { *out << form.name; }

constexpr std::uint32_t third = kDefaultPackedWeights;

class TakeKeyForms : public ::testing::TestWithParam<KeyForm> {};

// Each form is followed by a linear key: the form must end exactly where its fields do.
TEST_P(TakeKeyForms, ReadsTheFormUpToTheNextKey) {
    const KeyForm& form = GetParam();
    std::vector<Value> keys = {Value::Int64(1924423250), number(2)};
    keys.insert(keys.end(), form.fields.begin(), form.fields.end());
    keys.insert(keys.end(), {Value::Int64(3848846500), Value::Int32(9), letter('L')});
    CurveData out;
    std::string problem;
    ASSERT_TRUE(DecodeTakeKeys(take_channel(keys), out, problem)) << problem;
    ASSERT_EQ(out.times.size(), 2u);
    EXPECT_EQ(out.defaultValue, 100);
    EXPECT_EQ(out.times[0], 1924423250);
    EXPECT_EQ(out.values[0], 2.0f);
    EXPECT_EQ(out.flags[0], form.flags);
    EXPECT_EQ(out.data[0][0], form.right_slope);
    EXPECT_EQ(out.data[0][1], form.next_left_slope);
    EXPECT_EQ(packed(out.data[0][2]), form.weights);
    EXPECT_EQ(out.times[1], 3848846500);
    EXPECT_EQ(out.values[1], 9.0f);
    EXPECT_EQ(out.flags[1], kKeyLinear);
}

const float bias = 0.25f;

INSTANTIATE_TEST_SUITE_P(
    Forms, TakeKeyForms,
    ::testing::Values(
        KeyForm{"linear", {letter('L')}, kKeyLinear, 0, 0, third},
        KeyForm{"constant_before_4004", {letter('C')}, kKeyConstant, 0, 0, third},
        KeyForm{"constant", {letter('C'), letter('s')}, kKeyConstant, 0, 0, third},
        KeyForm{"constant_next", {letter('C'), letter('n')}, kKeyConstant | kKeyConstantNext, 0, 0, third},
        KeyForm{"user", {letter('U'), letter('s'), number(1.5), number(-2), letter('n')},
                kKeyCubic | kKeyTangentUser, 1.5f, -2, third},
        KeyForm{"user_4003", {letter('U'), letter('s'), Value::Int32(3), number(4)}, kKeyCubic | kKeyTangentUser, 3, 4,
                third},
        KeyForm{"broken", {letter('U'), letter('b'), number(1), number(2), letter('n')},
                kKeyCubic | kKeyTangentUser | kKeyTangentBreak, 1, 2, third},
        KeyForm{"auto", {letter('U'), letter('a'), letter('n')}, kKeyCubic | kKeyTangentAuto, 0, 0, third},
        KeyForm{"auto_4004", {letter('U'), letter('a')}, kKeyCubic | kKeyTangentAuto, 0, 0, third},
        KeyForm{"auto_p", {letter('U'), letter('p'), number(5), number(6), letter('n'), letter('n')},
                kKeyCubic | kKeyTangentAuto, 0, 0, third},
        KeyForm{"auto_q", {letter('U'), letter('q'), number(5), number(6), letter('n')}, kKeyCubic | kKeyTangentAuto, 0,
                0, third},
        KeyForm{"auto_d", {letter('U'), letter('d'), number(5), letter('n')}, kKeyCubic | kKeyTangentAuto, 0, 0, third},
        KeyForm{"tcb", {letter('U'), letter('t'), number(0.5), number(-0.5), number(bias)}, kKeyCubic | kKeyTangentTcb,
                0.5f, -0.5f, std::bit_cast<std::uint32_t>(bias)},
        KeyForm{"weighted_both", {letter('U'), letter('s'), number(1), number(2), letter('a'), number(0.25), number(0.75)},
                kKeyCubic | kKeyTangentUser | kKeyWeightedRight | kKeyWeightedNextLeft, 1, 2, 2500u | (7499u << 16)},
        KeyForm{"weighted_right", {letter('U'), letter('s'), number(1), number(2), letter('r'), number(0.5)},
                kKeyCubic | kKeyTangentUser | kKeyWeightedRight, 1, 2, 5000u | (third & 0xFFFF0000u)},
        KeyForm{"weighted_next_left", {letter('U'), letter('s'), number(1), number(2), letter('l'), number(0.5)},
                kKeyCubic | kKeyTangentUser | kKeyWeightedNextLeft, 1, 2, (third & 0xFFFFu) | (5000u << 16)},
        KeyForm{"weight_mode_c", {letter('U'), letter('s'), number(1), number(2), letter('c')},
                kKeyCubic | kKeyTangentUser, 1, 2, third}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TakeKeys, ReadsKeysOfBinaryFilesTypedByTheirCodes) {
    // Binary 6.x lists: time L, value D, letters C, as the 3ds Max 5.x exporter writes them.
    Record channel = take_channel({Value::Int64(0), Value::Float64(90), letter('U'), letter('s'), Value::Float64(0),
                                   Value::Float64(-0.0), letter('l'), Value::Float64(0.3332333),
                                   Value::Int64(15395386000), Value::Float64(-90), letter('U'), letter('s'),
                                   Value::Float64(0), Value::Float64(0), letter('n')});
    CurveData out;
    std::string problem;
    ASSERT_TRUE(DecodeTakeKeys(channel, out, problem)) << problem;
    ASSERT_EQ(out.times.size(), 2u);
    EXPECT_EQ(out.times[1], 15395386000);
    EXPECT_EQ(out.values[1], -90.0f);
    EXPECT_EQ(packed(out.data[0][2]) >> 16, 3332u);
}

TEST(TakeKeys, RejectsListsItCannotReadAndKeepsNoKeys) {
    const std::vector<std::vector<Value>> lists = {
        {Value::Int64(0), number(1)},
        {Value::Int64(0), number(1), letter('Q')},
        {Value::Int64(0), letter('L')},
        {Value::Int64(0), number(1), letter('U')},
        {Value::Int64(0), number(1), letter('U'), letter('z')},
        {Value::Int64(0), number(1), letter('U'), letter('s'), number(1)},
        {Value::Int64(0), number(1), letter('U'), letter('t'), number(1), number(2)},
        {Value::Int64(0), number(1), letter('U'), letter('s'), number(1), number(2), letter('a'), number(0.5)},
        {Value::Int64(0), number(1), letter('U'), letter('s'), number(1), number(2), letter('x')},
        {Value::Int64(0), number(1), letter('L'), Value::String("1"), number(2), letter('L')},
    };
    for (const std::vector<Value>& keys : lists) {
        CurveData out;
        std::string problem;
        EXPECT_FALSE(DecodeTakeKeys(take_channel(keys), out, problem)) << keys.size() << " values";
        EXPECT_FALSE(problem.empty());
        EXPECT_TRUE(out.times.empty());
        EXPECT_EQ(out.defaultValue, 100);
    }
}

// What the 6.x writer spells reads back as the same keys.
TEST(TakeKeys, EveryFormTheWriterSpellsReadsBack) {
    const float weights = std::bit_cast<float>(2500u | (7499u << 16));
    const CurveKey keys[] = {
        {0, 1, kKeyLinear, {0, 0, std::bit_cast<float>(third), 0}},
        {10, 2, kKeyConstant | kKeyConstantNext, {0, 0, std::bit_cast<float>(third), 0}},
        {20, 3, kKeyCubic | kKeyTangentUser, {1.5f, -2, std::bit_cast<float>(third), 0}},
        {30, 4, kKeyCubic | kKeyTangentUser | kKeyTangentBreak | kKeyWeightedRight | kKeyWeightedNextLeft,
         {1, 2, weights, 0}},
        {40, 5, kKeyCubic | kKeyTangentAuto, {0, 0, std::bit_cast<float>(third), 0}},
        {50, 6, kKeyCubic | kKeyTangentTcb, {0.5f, -0.5f, 0.25f, 0}},
        {60, 7, kKeyCubic | kKeyTangentUser | kKeyWeightedNextLeft,
         {1, 2, std::bit_cast<float>((third & 0xFFFFu) | (5000u << 16)), 0}},
    };
    CurveData out;
    std::string problem;
    ASSERT_TRUE(DecodeTakeKeys(take_channel(EncodeKeyList(keys)), out, problem)) << problem;
    ASSERT_EQ(out.times.size(), std::size(keys));
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out.times[i], keys[i].time);
        EXPECT_EQ(out.values[i], keys[i].value);
        EXPECT_EQ(out.flags[i], keys[i].flags);
        for (int d = 0; d < 3; ++d) EXPECT_EQ(out.data[i][d], keys[i].data[d]) << d;
    }
}

}  // namespace
}  // namespace lodsdk::fbx
