// parse(write(doc)) gives the document back in every flavour, modulo what the flavour
// cannot carry (6.x scalar runs, ASCII number types, binary-only records).

#include "sdk/records/record.h"
#include "tests/sdk/records/sample_document.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace lodsdk::fbx {
namespace {

using testing::bytes_of;

struct Flavour {
    std::uint32_t version;
    bool ascii;
};

std::string flavour_name(const ::testing::TestParamInfo<Flavour>& info)
{
    return (info.param.ascii ? "Ascii" : "Binary") + std::to_string(info.param.version);
}

Document sample(std::uint32_t version, bool ascii)
{
    Document d = testing::minimal_scene(version, ascii);
    d.records.push_back(testing::ascii_safe_values());
    if (!ascii) d.records.push_back(testing::binary_only_values());
    return d;
}

bool parse_written(const Document& doc, Flavour f, Document& back, std::string& error)
{
    if (f.ascii) {
        const std::string text = WriteAscii(doc, f.version);
        return ParseDocument(bytes_of(text), back, error);
    }
    return ParseDocument(WriteBinary(doc, f.version), back, error);
}

class RoundTrip : public ::testing::TestWithParam<Flavour> {};

TEST_P(RoundTrip, ParseOfWriteGivesTheDocumentBack)
{
    const Flavour f = GetParam();
    const Document doc = sample(f.version, f.ascii);
    Document back;
    std::string error;
    ASSERT_TRUE(parse_written(doc, f, back, error)) << error;
    EXPECT_EQ(back.version, f.version);
    EXPECT_EQ(back.ascii, f.ascii);
    const Document expected = f.version < 7000 ? testing::with_arrays_as_runs(doc) : doc;
    EXPECT_EQ(testing::strip_binary_only(back).records, expected.records);
}

TEST_P(RoundTrip, SecondWriteIsIdenticalToTheFirst)
{
    const Flavour f = GetParam();
    const Document doc = sample(f.version, false);   // binary types and names on purpose
    Document back;
    std::string error;
    ASSERT_TRUE(parse_written(doc, f, back, error)) << error;
    if (f.ascii)
        EXPECT_EQ(WriteAscii(back, f.version), WriteAscii(doc, f.version));
    else
        EXPECT_EQ(WriteBinary(back, f.version), WriteBinary(doc, f.version));
}

INSTANTIATE_TEST_SUITE_P(Versions, RoundTrip,
                         ::testing::Values(Flavour{6100, false}, Flavour{7300, false}, Flavour{7400, false},
                                           Flavour{7500, false}, Flavour{7700, false}, Flavour{6100, true},
                                           Flavour{7300, true}, Flavour{7400, true}, Flavour{7500, true},
                                           Flavour{7700, true}),
                         flavour_name);

// How one value written to ASCII reads back.
struct AsciiMapping {
    const char* what;
    const char* record;
    Value written;
    Value read;
};

const std::string kMedia("\x89PNG\0\x01", 6);

const AsciiMapping kAsciiMappings[] = {
    {"int16 widens", "X", Value::Int16(-5), Value::Int32(-5)},
    {"small int64 narrows", "X", Value::Int64(7), Value::Int32(7)},
    {"large int64 stays", "X", Value::Int64(std::int64_t{1} << 40), Value::Int64(std::int64_t{1} << 40)},
    {"float32 widens exactly", "X", Value::Float32(0.8f), Value::Float64(double{0.8f})},
    {"integral double stays a float", "X", Value::Float64(3.0), Value::Float64(3.0)},
    {"tiny double", "X", Value::Float64(4.9e-324), Value::Float64(4.9e-324)},
    {"letter byte", "X", Value::Boolean('T'), Value::Boolean('T')},
    {"non-letter byte becomes an integer", "X", Value::Boolean('\x01'), Value::Int32(1)},
    {"entities", "X", Value::String("a\"b\r\nc&d"), Value::String("a\"b\r\nc&d")},
    {"binary object name", "X", Value::String(std::string("cube\0\x01Model", 11)), Value::String("Model::cube")},
    {"two separators are no object name", "X", Value::String(std::string("a\0\x01" "b\0\x01", 6)),
     Value::String(std::string("a\0\x01" "b\0\x01", 6))},
    {"media stays raw", "Content", Value::Raw(kMedia), Value::Raw(kMedia)},
    {"raw elsewhere becomes base64 text", "X", Value::Raw("hi"), Value::String("aGk=")},
    {"float32 array", "X", Value::Float32Array({0.5f, 0.1f}), Value::Float64Array({0.5, double{0.1f}})},
    {"key values keep their bit patterns", "KeyAttrDataFloat", Value::Float32Array({1.3154056f, -44.2699f}),
     Value::Int32Array({std::bit_cast<std::int32_t>(1.3154056f), std::bit_cast<std::int32_t>(-44.2699f)})},
    {"small int64 array", "X", Value::Int64Array({1, -2}), Value::Int32Array({1, -2})},
    {"bool array", "X", Value::BoolArray({1, 0}), Value::Int32Array({1, 0})},
    {"byte array", "X", Value::ByteArray({255, 3}), Value::Int32Array({255, 3})},
    {"integral double array", "X", Value::Float64Array({1.0, -2.0}), Value::Float64Array({1.0, -2.0})},
    {"empty array", "X", Value::Float64Array({}), Value::Int32Array({})},
};

TEST(AsciiRoundTrip, MapsEachValueTypeAsDocumented)
{
    for (const AsciiMapping& m : kAsciiMappings) {
        Document doc;
        doc.records.emplace_back().name = m.record;
        doc.records[0].values.push_back(m.written);
        Document back;
        std::string error;
        const std::string text = WriteAscii(doc, 7300);
        ASSERT_TRUE(ParseDocument(bytes_of(text), back, error)) << m.what << ": " << error;
        ASSERT_EQ(back.records.size(), 1u) << m.what;
        EXPECT_EQ(back.records[0].values, std::vector<Value>{m.read}) << m.what << "\n" << text;
    }
}

TEST(AsciiRoundTrip, KeepsSpecialFloats)
{
    Document doc;
    Record& r = doc.records.emplace_back();
    r.name = "X";
    r.values = {Value::Float64(-0.0), Value::Float64(INFINITY), Value::Float64(-INFINITY), Value::Float64(NAN)};
    Document back;
    std::string error;
    ASSERT_TRUE(ParseDocument(bytes_of(WriteAscii(doc, 7300)), back, error)) << error;
    const std::vector<double> v = back.records[0].FlatDoubles();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_TRUE(v[0] == 0.0 && std::signbit(v[0]));
    EXPECT_EQ(v[1], INFINITY);
    EXPECT_EQ(v[2], -INFINITY);
    EXPECT_TRUE(std::isnan(v[3]));
}

}  // namespace
}  // namespace lodsdk::fbx
