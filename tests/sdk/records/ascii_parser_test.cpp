// ASCII reader: syntax forms real files use, number spellings, and clean failures.

#include "sdk/records/record.h"
#include "tests/sdk/records/sample_document.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace lodsdk::fbx {
namespace {

using testing::bytes_of;

constexpr std::string_view kBanner = "; FBX 7.3.0 project file\n";

Document parse_ok(std::string_view body)
{
    const std::string text = std::string(kBanner) + std::string(body);
    Document doc;
    std::string error;
    EXPECT_TRUE(ParseDocument(bytes_of(text), doc, error)) << error << "\n" << text;
    return doc;
}

Record rec(std::string name, std::vector<Value> values, bool block = false, std::vector<Record> children = {})
{
    Record r;
    r.name = std::move(name);
    r.values = std::move(values);
    r.block = block;
    r.children = std::move(children);
    return r;
}

struct SyntaxCase {
    const char* what;
    const char* text;
    std::vector<Record> records;
};

const std::string kPng("\x89PNG", 4);

const SyntaxCase kSyntax[] = {
    {"block, value list, string spacing", "Model: 12, \"Model::a\", \"Mesh\" {\n\tVersion: 232\n}\n",
     {rec("Model", {Value::Int32(12), Value::String("Model::a"), Value::String("Mesh")}, true,
          {rec("Version", {Value::Int32(232)})})}},
    {"empty blocks", "References:  {\n}\nEmpty: {}\n",
     {rec("References", {}, true), rec("Empty", {}, true)}},
    {"record without values before the next", "Content: \nNext: 1\n",
     {rec("Content", {}), rec("Next", {Value::Int32(1)})}},
    {"record without values before '}'", "A: {\n\tB:\n}\n", {rec("A", {}, true, {rec("B", {})})}},
    {"comments anywhere", "; header\nA: 1, ; trailing\n  2 ; more\n;B: 3\nC: { ; x\n}\n",
     {rec("A", {Value::Int32(1), Value::Int32(2)}), rec("C", {}, true)}},
    {"CRLF line ends", "A: 1,\r\n2\r\nB: \"x\"\r\n", {rec("A", {Value::Int32(1), Value::Int32(2)}), rec("B", {Value::String("x")})}},
    {"quoted record name", "\"Old Name\": 5\n", {rec("Old Name", {Value::Int32(5)})}},
    {"hyphenated name", "Pre-Extrapolation:  {\n\tType: C\n}\n",
     {rec("Pre-Extrapolation", {}, true, {rec("Type", {Value::Boolean('C')})})}},
    {"stray leading comma", "Content: ,\n\"iVBORw==\"\n", {rec("Content", {Value::Raw(kPng)})}},
    {"stray comma on any record", "A: , 1, 2\n", {rec("A", {Value::Int32(1), Value::Int32(2)})}},
    {"6.x list with leading-comma continuation", "Vertices: 0.5,1\n        ,-2,3.25\nNext: 1\n",
     {rec("Vertices", {Value::Float64(0.5), Value::Int32(1), Value::Int32(-2), Value::Float64(3.25)}),
      rec("Next", {Value::Int32(1)})}},
    {"6.x list with trailing-comma continuation", "Key: 1,C,\n  n,2,\nNext: 1\n",
     {rec("Key", {Value::Int32(1), Value::Boolean('C'), Value::Boolean('n'), Value::Int32(2)}),
      rec("Next", {Value::Int32(1)})}},
    {"7.x int array", "PolygonVertexIndex: *4 {\n\ta: 0,1,2,-4\n} \n",
     {rec("PolygonVertexIndex", {Value::Int32Array({0, 1, 2, -4})})}},
    {"7.x float array on wrapped lines", "Vertices: *4 {\n\ta: 1,0.5,\n-2,\n3e2\n}\n",
     {rec("Vertices", {Value::Float64Array({1.0, 0.5, -2.0, 300.0})})}},
    {"7.x int64 array", "KeyTime: *2 {\n\ta: 0,46186158000\n}\n",
     {rec("KeyTime", {Value::Int64Array({0, 46186158000})})}},
    {"7.x empty array", "Edges: *0 {\n\ta: \n}\n", {rec("Edges", {Value::Int32Array({})})}},
    {"float32 bit patterns stay integers", "KeyAttrDataFloat: *3 {\n\ta: 1067999030,-1036970907,218434821\n}\n",
     {rec("KeyAttrDataFloat", {Value::Int32Array({1067999030, -1036970907, 218434821})})}},
    {"entities in strings", "S: \"a&quot;b&cr;&lf;c&amp;\"\n", {rec("S", {Value::String("a\"b\r\nc&amp;")})}},
    {"backslashes are literal", "F: \"D:\\Dev\\file.png\"\n", {rec("F", {Value::String("D:\\Dev\\file.png")})}},
    {"bare letters", "Shading: T\nKeys: U,s,Y\n",
     {rec("Shading", {Value::Boolean('T')}), rec("Keys", {Value::Boolean('U'), Value::Boolean('s'), Value::Boolean('Y')})}},
};

TEST(AsciiParser, ReadsTheSyntaxOfRealFiles)
{
    for (const SyntaxCase& c : kSyntax)
        EXPECT_EQ(parse_ok(c.text).records, c.records) << c.what;
}

struct NumberCase {
    const char* text;
    Value value;
};

const NumberCase kNumbers[] = {
    {"0", Value::Int32(0)},
    {"-2147483648", Value::Int32(-2147483648)},
    {"2147483648", Value::Int64(2147483648)},
    {"1924423250", Value::Int32(1924423250)},
    {"-9223372036854775808", Value::Int64(INT64_MIN)},
    {"+7", Value::Int32(7)},
    {"99999999999999999999", Value::Float64(1e20)},
    {"0.800000011920929", Value::Float64(0.800000011920929)},
    {"7.45058059692383e-09", Value::Float64(7.45058059692383e-09)},
    {"-4.37113882867379e-008", Value::Float64(-4.37113882867379e-08)},
    {"1e+20", Value::Float64(1e20)},
    {"2E3", Value::Float64(2000.0)},
    {"0.000000000000000", Value::Float64(0.0)},
    {".5", Value::Float64(0.5)},
    {"1e999", Value::Float64(INFINITY)},
    {"-1e999", Value::Float64(-INFINITY)},
    {"1e-999", Value::Float64(0.0)},
    {"inf", Value::Float64(INFINITY)},
    {"-INF", Value::Float64(-INFINITY)},
    {"1.#INF", Value::Float64(INFINITY)},
    {"-1.#INF00", Value::Float64(-INFINITY)},
};

TEST(AsciiParser, ReadsNumberSpellings)
{
    for (const NumberCase& c : kNumbers) {
        const Document doc = parse_ok(std::string("N: ") + c.text + "\n");
        ASSERT_EQ(doc.records.size(), 1u) << c.text;
        EXPECT_EQ(doc.records[0].values, std::vector<Value>{c.value}) << c.text;
    }
    for (const char* nan : {"nan", "-nan", "NaN", "1.#IND", "-1.#IND", "1.#QNAN", "nan(ind)", "-nan(ind)"}) {
        const Document doc = parse_ok(std::string("N: ") + nan + "\n");
        EXPECT_TRUE(std::isnan(doc.records[0].values.at(0).ToDouble())) << nan;
    }
}

TEST(AsciiParser, ReadsNonFiniteSpellingsInArraysOfBothLayouts)
{
    const std::string spellings = "1.#INF,-1.#IND,1.#QNAN,INF,-inf,NaN,nan(ind),2";
    const Document v7 = parse_ok("Vertices: *8 {\n\ta: " + spellings + "\n}\n");
    const Document v6 = parse_ok("Vertices: " + spellings + "\n");
    const std::vector<double> a = v7.records.at(0).FlatDoubles(), b = v6.records.at(0).FlatDoubles();
    ASSERT_EQ(a.size(), 8u);
    ASSERT_EQ(b.size(), 8u);
    EXPECT_EQ(v7.records[0].values.at(0).GetType(), Value::Type::Float64Array);
    for (const std::vector<double>* v : {&a, &b}) {
        EXPECT_EQ((*v)[0], INFINITY);
        EXPECT_TRUE(std::isnan((*v)[1]) && std::isnan((*v)[2]));
        EXPECT_EQ((*v)[3], INFINITY);
        EXPECT_EQ((*v)[4], -INFINITY);
        EXPECT_TRUE(std::isnan((*v)[5]) && std::isnan((*v)[6]));
        EXPECT_EQ((*v)[7], 2.0);
    }
}

TEST(AsciiParser, TakesTheVersionFromTheHeaderOrTheBanner)
{
    Document doc;
    std::string error;
    const std::string with_header = "; FBX 7.3.0 project file\nFBXHeaderExtension: {\n\tFBXVersion: 7400\n}\n";
    ASSERT_TRUE(ParseDocument(bytes_of(with_header), doc, error)) << error;
    EXPECT_EQ(doc.version, 7400u);
    EXPECT_TRUE(doc.ascii);
    ASSERT_TRUE(ParseDocument(bytes_of("\xEF\xBB\xBF; FBX 6.1.0 project file\nA: 1\n"), doc, error)) << error;
    EXPECT_EQ(doc.version, 6100u);
    ASSERT_TRUE(ParseDocument(bytes_of("; comment\nFBXHeaderExtension: {\n\tFBXVersion: 7700\n}\n"), doc, error));
    EXPECT_EQ(doc.version, 7700u);
    EXPECT_FALSE(ParseDocument(bytes_of("; comment\nFBXHeaderExtension: {\n}\n"), doc, error));
    EXPECT_NE(error.find("no file version"), std::string::npos) << error;
}

struct BrokenCase {
    const char* what;
    std::string body;
    const char* error;
};

TEST(AsciiParser, RejectsMalformedText)
{
    const BrokenCase cases[] = {
        {"unterminated string", "A: \"abc\n", "unterminated string"},
        {"missing brace", "A: {\n\tB: 1\n", "missing '}'"},
        {"extra brace", "A: 1\n}\n", "unexpected '}'"},
        {"missing colon", "A 1\n", "expected ':'"},
        {"bad number", "A: 1.2.3\n", "invalid value"},
        {"bad token", "A: #\n", "invalid value"},
        {"bad array element", "A: *2 {\n\ta: 1,\"x\"\n}\n", "invalid array element"},
        {"bad array length", "A: *x {\n}\n", "invalid array length"},
        {"array without braces", "A: *2 a: 1\n", "expected '{'"},
        {"unterminated array", "A: *2 {\n\ta: 1,2\n", "missing '}'"},
        {"name too long", std::string(256, 'n') + ": 1\n", "longer than 255"},
        {"NUL in a quoted name", std::string("\"a\0b\": 1\n", 9), "NUL in record name"},
        {"garbage record start", "A: 1\n:\n", "expected a record name"},
    };
    for (const BrokenCase& c : cases) {
        const std::string text = std::string(kBanner) + c.body;
        Document doc;
        std::string error;
        EXPECT_FALSE(ParseDocument(bytes_of(text), doc, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("line "), std::string::npos) << c.what << ": " << error;
    }
}

TEST(AsciiParser, BoundsNestingDepth)
{
    ParseLimits limits;
    limits.maxDepth = 8;
    auto nested = [](std::size_t levels) {
        std::string s(kBanner);
        for (std::size_t i = 0; i < levels; ++i) s += "N: {\n";
        for (std::size_t i = 0; i < levels; ++i) s += "}\n";
        return s;
    };
    Document doc;
    std::string error;
    EXPECT_TRUE(ParseDocument(bytes_of(nested(9)), doc, error, limits)) << error;
    EXPECT_FALSE(ParseDocument(bytes_of(nested(10)), doc, error, limits));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
    EXPECT_FALSE(ParseDocument(bytes_of(nested(200000)), doc, error));
}

TEST(AsciiParser, BoundsArraySize)
{
    ParseLimits limits;
    limits.maxArrayBytes = 4 * sizeof(double);
    const std::string four = std::string(kBanner) + "A: *4 {\n\ta: 1,2,3,4\n}\n";
    const std::string five = std::string(kBanner) + "A: *5 {\n\ta: 1,2,3,4,5\n}\n";
    Document doc;
    std::string error;
    EXPECT_TRUE(ParseDocument(bytes_of(four), doc, error, limits)) << error;
    EXPECT_FALSE(ParseDocument(bytes_of(five), doc, error, limits));
    EXPECT_NE(error.find("array larger than the limit"), std::string::npos) << error;
}

TEST(AsciiParser, RejectsTruncatedText)
{
    const std::string full = WriteAscii(testing::minimal_scene(7300, true), 7300);
    const std::size_t objects = full.find("Objects:");
    ASSERT_NE(objects, std::string::npos);
    Document doc;
    std::string error;
    // Every cut inside the Objects block leaves it unclosed.
    for (std::size_t cut = full.find('{', objects) + 1; cut < objects + 400; cut += 7) {
        EXPECT_FALSE(ParseDocument(bytes_of(std::string_view(full).substr(0, cut)), doc, error)) << cut;
    }
}

}  // namespace
}  // namespace lodsdk::fbx
