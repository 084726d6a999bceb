#include "sdk/fbx/document/typed_values.h"

#include <bit>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lodsdk::fbx {
namespace {

Value S(std::string s) { return Value::String(std::move(s)); }
Value I(std::int32_t v) { return Value::Int32(v); }
Value L(std::int64_t v) { return Value::Int64(v); }
Value D(double v) { return Value::Float64(v); }
Value F(float v) { return Value::Float32(v); }
Value C(char c) { return Value::Boolean(c); }

Record record(std::string name, std::vector<Value> values) {
    Record r;
    r.name = std::move(name);
    r.values = std::move(values);
    return r;
}

// A 7.x entry: name, type, label, flags, then the values.
Record P(const char* name, const char* type, const char* label, const char* flags, std::vector<Value> values) {
    std::vector<Value> all{S(name), S(type), S(label), S(flags)};
    all.insert(all.end(), values.begin(), values.end());
    return record("P", std::move(all));
}

// A 6.x entry: name, type, flags, then the values.
Record Property(const char* name, const char* type, const char* flags, std::vector<Value> values) {
    std::vector<Value> all{S(name), S(type), S(flags)};
    all.insert(all.end(), values.begin(), values.end());
    return record("Property", std::move(all));
}

struct Case {
    const char* what;
    Record given;
    Record expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class TypedValues : public ::testing::TestWithParam<Case> {};

TEST_P(TypedValues, RecordTakesTheDeclaredTypes) {
    Record r = GetParam().given;
    TypeValues(r);
    EXPECT_EQ(r, GetParam().expected);
}

std::vector<Case> entry_cases() {
    return {
        {"a double given as an integer", P("UnitScaleFactor", "double", "Number", "", {I(1)}),
         P("UnitScaleFactor", "double", "Number", "", {D(1)})},
        {"a vector of mixed numbers", P("ScalingMax", "Vector3D", "Vector", "", {I(0), D(0.5), L(2)}),
         P("ScalingMax", "Vector3D", "Vector", "", {D(0), D(0.5), D(2)})},
        {"a transform channel", P("Lcl Translation", "Lcl Translation", "", "A+", {I(2), I(0), I(-3)}),
         P("Lcl Translation", "Lcl Translation", "", "A+", {D(2), D(0), D(-3)})},
        {"an enum given as a whole double", P("InheritType", "enum", "", "", {D(1)}), P("InheritType", "enum", "", "", {I(1)})},
        {"an enum given as a fraction keeps it", P("InheritType", "enum", "", "", {D(1.5)}),
         P("InheritType", "enum", "", "", {D(1.5)})},
        {"an int beyond 32 bits stays 64-bit", P("Big", "int", "Integer", "", {L(std::int64_t{1} << 40)}),
         P("Big", "int", "Integer", "", {L(std::int64_t{1} << 40)})},
        {"a time widens to 64 bits", P("TimeSpanStop", "KTime", "Time", "", {I(5)}),
         P("TimeSpanStop", "KTime", "Time", "", {L(5)})},
        {"a float stays single precision", P("BottomBarnDoor", "Float", "", "A", {I(20)}),
         P("BottomBarnDoor", "Float", "", "A", {F(20)})},
        {"a distance keeps its unit", P("Thresholds|Level0", "Distance", "", "", {I(64), S("cm")}),
         P("Thresholds|Level0", "Distance", "", "", {F(64), S("cm")})},
        {"a short", P("filmboxTypeID", "Short", "", "A+UH", {I(5), I(5), I(5)}),
         P("filmboxTypeID", "Short", "", "A+UH", {Value::Int16(5), Value::Int16(5), Value::Int16(5)})},
        {"a bool given as a character 1", P("Show", "bool", "", "", {C(1)}), P("Show", "bool", "", "", {I(1)})},
        {"a bool given as a letter keeps it", P("Show", "bool", "", "", {C('T')}), P("Show", "bool", "", "", {C('T')})},
        {"an enum keeps the names after its value", P("Mode", "enum", "", "", {D(2), S("a~b~c")}),
         P("Mode", "enum", "", "", {I(2), S("a~b~c")})},
        {"a string property is left alone", P("currentUVSet", "KString", "", "U", {S("map1")}),
         P("currentUVSet", "KString", "", "U", {S("map1")})},
        {"an undeclared type is left alone", P("Custom", "MyType", "", "U", {I(1), D(2)}),
         P("Custom", "MyType", "", "U", {I(1), D(2)})},
        {"a 6.x entry", Property("Lcl Rotation", "Lcl Rotation", "A", {I(90), I(0), I(0)}),
         Property("Lcl Rotation", "Lcl Rotation", "A", {D(90), D(0), D(0)})},
        {"a 6.x entry keeps its flags and gets no label", Property("Size", "double", "N", {I(3)}),
         Property("Size", "double", "N", {D(3)})},
        {"an entry without values", P("SourceObject", "object", "", "", {}), P("SourceObject", "object", "", "", {})},
    };
}
INSTANTIATE_TEST_SUITE_P(Entries, TypedValues, ::testing::ValuesIn(entry_cases()), case_name);

// 6.x files give entries without a label, and 'N' on attribute properties.
std::vector<Case> label_cases() {
    return {
        {"double", P("UnitScaleFactor", "double", "", "", {D(1)}), P("UnitScaleFactor", "double", "Number", "", {D(1)})},
        {"Vector3D", P("BBoxMin", "Vector3D", "", "N", {D(0), D(0), D(0)}),
         P("BBoxMin", "Vector3D", "Vector", "", {D(0), D(0), D(0)})},
        {"ColorRGB", P("Color", "ColorRGB", "", "N", {D(1), D(1), D(1)}),
         P("Color", "ColorRGB", "Color", "", {D(1), D(1), D(1)})},
        {"int", P("UpAxis", "int", "", "", {I(1)}), P("UpAxis", "int", "Integer", "", {I(1)})},
        {"KTime", P("TimeSpanStart", "KTime", "", "", {L(0)}), P("TimeSpanStart", "KTime", "Time", "", {L(0)})},
        {"document url", P("DocumentUrl", "KString", "", "", {S("a.fbx")}), P("DocumentUrl", "KString", "Url", "", {S("a.fbx")})},
        {"other strings", P("DefaultCamera", "KString", "", "", {S("x")}), P("DefaultCamera", "KString", "", "", {S("x")})},
        {"Number keeps an empty label", P("DeformPercent", "Number", "", "A", {D(100)}),
         P("DeformPercent", "Number", "", "A", {D(100)})},
        {"bool keeps an empty label", P("Casts Shadows", "bool", "", "N", {I(1)}), P("Casts Shadows", "bool", "", "", {I(1)})},
        {"a given label stays", P("Path", "KString", "XRefUrl", "", {S("a.png")}), P("Path", "KString", "XRefUrl", "", {S("a.png")})},
        {"hidden attribute property", P("LimbLength", "double", "", "HN", {D(1)}), P("LimbLength", "double", "Number", "H", {D(1)})},
    };
}
INSTANTIATE_TEST_SUITE_P(Labels, TypedValues, ::testing::ValuesIn(label_cases()), case_name);

Record block(std::string name, std::vector<Record> children) {
    Record r = record(std::move(name), {});
    r.children = std::move(children);
    r.block = true;
    return r;
}

std::vector<Case> record_cases() {
    const std::int32_t bits = 1067999030;   // 1.3154056f, as ASCII files print KeyAttrDataFloat
    return {
        {"a 6.x run of whole numbers", record("Points", {I(0), I(1), D(0.5), I(1)}),
         record("Points", {Value::Float64Array({0, 1, 0.5, 1})})},
        {"a 7.x array read as integers", record("KnotVector", {Value::Int32Array({0, 0, 1, 1})}),
         record("KnotVector", {Value::Float64Array({0, 0, 1, 1})})},
        {"index arrays", record("PolygonVertexIndex", {Value::Float64Array({0, 1, -3})}),
         record("PolygonVertexIndex", {Value::Int32Array({0, 1, -3})})},
        {"a 6.x index run", record("PointsIndex", {I(0), I(1), I(-3)}), record("PointsIndex", {Value::Int32Array({0, 1, -3})})},
        {"key times", record("KeyTime", {Value::Int32Array({0, 1924423250})}),
         record("KeyTime", {Value::Int64Array({0, 1924423250})})},
        {"key values", record("KeyValueFloat", {Value::Float64Array({0.5, 2})}),
         record("KeyValueFloat", {Value::Float32Array({0.5f, 2.0f})})},
        {"key data keeps its bits", record("KeyAttrDataFloat", {Value::Int32Array({bits, 0})}),
         record("KeyAttrDataFloat", {Value::Float32Array({std::bit_cast<float>(bits), 0.0f})})},
        {"an empty 6.x list", record("Indexes", {}), record("Indexes", {Value::Int32Array({})})},
        {"a typed array stays", record("Vertices", {Value::Float64Array({1, 2, 3})}),
         record("Vertices", {Value::Float64Array({1, 2, 3})})},
        {"an array name with strings is not an array", record("Materials", {S("x")}), record("Materials", {S("x")})},
        {"an array name with children is not an array", block("Points", {record("Child", {I(1)})}),
         block("Points", {record("Child", {I(1)})})},
        {"real scalars", record("Link_DeformAcuracy", {I(50)}), record("Link_DeformAcuracy", {D(50)})},
        {"a real triple", record("Position", {I(0), I(1), L(2)}), record("Position", {D(0), D(1), D(2)})},
        {"other scalars stay", record("Order", {I(4)}), record("Order", {I(4)})},
        {"children too", block("Objects", {block("Geometry", {record("Weights", {I(1), I(0)}), P("Color", "ColorRGB", "", "", {I(1), I(0), I(0)})})}),
         block("Objects", {block("Geometry", {record("Weights", {Value::Float64Array({1, 0})}),
                                              P("Color", "ColorRGB", "Color", "", {D(1), D(0), D(0)})})})},
    };
}
INSTANTIATE_TEST_SUITE_P(Records, TypedValues, ::testing::ValuesIn(record_cases()), case_name);

TEST(TypedDocument, EveryTopLevelRecordIsTyped) {
    Document doc;
    doc.records.push_back(block("GlobalSettings", {block("Properties70", {P("UnitScaleFactor", "double", "", "", {I(100)})})}));
    doc.records.push_back(block("Objects", {block("Deformer", {record("Transform", {I(1), I(0)})})}));
    TypeValues(doc);
    EXPECT_EQ(doc.records[0].children[0].children[0], P("UnitScaleFactor", "double", "Number", "", {D(100)}));
    EXPECT_EQ(doc.records[1].children[0].children[0], record("Transform", {Value::Float64Array({1, 0})}));
}

}  // namespace
}  // namespace lodsdk::fbx
