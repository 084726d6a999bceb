// ASCII writer: vendor text layout, line wrapping and what only binary files carry.

#include "sdk/records/record.h"
#include "tests/sdk/records/sample_document.h"

#include <gtest/gtest.h>

#include <sstream>

namespace lodsdk::fbx {
namespace {

using testing::bytes_of;

Record named(std::string name, std::vector<Value> values = {})
{
    Record r;
    r.name = std::move(name);
    r.values = std::move(values);
    return r;
}

Document small_document()
{
    Document doc;
    Record& header = doc.records.emplace_back(named("FBXHeaderExtension"));
    header.Add("FBXVersion").values = {Value::Int32(7300)};
    header.Add("EncryptionType").values = {Value::Int32(0)};
    doc.records.push_back(named("FileId", {Value::Raw("0123456789abcdef")}));
    doc.records.push_back(named("Creator", {Value::String("top-level")}));
    Record& objects = doc.records.emplace_back(named("Objects"));
    Record& geometry = objects.Add("Geometry");
    geometry.values = {Value::Int64(12345678901), Value::String(std::string("cube\0\x01Geometry", 14)), Value::String("Mesh")};
    geometry.Add("Vertices").values = {Value::Float64Array({0.5, -1.0, 2.0})};
    geometry.Add("P").values = {Value::String("Lcl Translation"), Value::String("Lcl Translation"), Value::String(""),
                                Value::String("A"), Value::Float64(1.5), Value::Float64(0), Value::Float64(-2)};
    geometry.Add("Shading").values = {Value::Boolean('T')};
    objects.Add("Video").Add("Content").values = {Value::Raw("hi!")};
    return doc;
}

TEST(AsciiWriter, Writes7xTextAsTheVendorLaysItOut)
{
    EXPECT_EQ(WriteAscii(small_document(), 7300),
              "; FBX 7.3.0 project file\n"
              "; ----------------------------------------------------\n"
              "\n"
              "FBXHeaderExtension:  {\n"
              "\tFBXVersion: 7300\n"
              "}\n"
              "\n"
              "Objects:  {\n"
              "\tGeometry: 12345678901, \"Geometry::cube\", \"Mesh\" {\n"
              "\t\tVertices: *3 {\n"
              "\t\t\ta: 0.5,-1.0,2.0\n"
              "\t\t}\n"
              "\t\tP: \"Lcl Translation\", \"Lcl Translation\", \"\", \"A\",1.5,0.0,-2.0\n"
              "\t\tShading: T\n"
              "\t}\n"
              "\tVideo:  {\n"
              "\t\tContent: ,\n"
              "\t\t\t\"aGkh\"\n"
              "\t}\n"
              "}\n"
              "\n");
}

TEST(AsciiWriter, Writes6xArraysAsPlainValueLists)
{
    const std::string text = WriteAscii(small_document(), 6100);
    EXPECT_EQ(text.rfind("; FBX 6.1.0 project file\n", 0), 0u);
    EXPECT_NE(text.find("\t\tVertices: 0.5,-1.0,2.0\n"), std::string::npos) << text;
    EXPECT_EQ(WriteAscii(small_document(), 7700).rfind("; FBX 7.7.0 project file\n", 0), 0u);
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AsciiWriter, WrapsLongValueListsAndReadsThemBack)
{
    std::vector<double> values(20000);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i) * 0.37 - 1000.0;
    Document doc;
    doc.records.push_back(named("Long", {Value::Float64Array(values)}));

    struct Layout {
        std::uint32_t version;
        std::size_t max_line;
    };
    for (Layout layout : {Layout{7300, 2000 + 32}, Layout{6100, 120 + 32}}) {
        const std::string text = WriteAscii(doc, layout.version);
        const std::vector<std::string> lines = lines_of(text);
        EXPECT_GT(lines.size(), 20u) << layout.version;
        for (const std::string& line : lines) ASSERT_LE(line.size(), layout.max_line) << layout.version;
        Document back;
        std::string error;
        ASSERT_TRUE(ParseDocument(bytes_of(text), back, error)) << error;
        EXPECT_EQ(back.records[0].FlatDoubles(), values) << layout.version;
    }
}

TEST(AsciiWriter, QuotesNamesThatAreNoIdentifiers)
{
    Document doc;
    doc.records.push_back(named("two words", {Value::Int32(1)}));
    doc.records.push_back(named("say \"x\"", {Value::Int32(2)}));
    doc.records.push_back(named("", {Value::Int32(3)}));
    const std::string text = WriteAscii(doc, 7300);
    EXPECT_NE(text.find("\"two words\": 1"), std::string::npos) << text;
    Document back;
    std::string error;
    ASSERT_TRUE(ParseDocument(bytes_of(text), back, error)) << error;
    EXPECT_EQ(back.records, doc.records);
}

}  // namespace
}  // namespace lodsdk::fbx
