// Value conversions, record look-ups and object names.

#include "sdk/records/record.h"
#include "tests/sdk/records/sample_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lodsdk::fbx {
namespace {

TEST(Value, ClassifiesEveryType)
{
    struct Row {
        Value v;
        bool array, number, string;
    };
    const Row rows[] = {
        {Value::Boolean('T'), false, true, false}, {Value::Int16(1), false, true, false},
        {Value::Int32(1), false, true, false},     {Value::Int64(1), false, true, false},
        {Value::Float32(1), false, true, false},   {Value::Float64(1), false, true, false},
        {Value::String("s"), false, false, true},  {Value::Raw("r"), false, false, true},
        {Value::BoolArray({1}), true, false, false}, {Value::ByteArray({1}), true, false, false},
        {Value::Int32Array({1}), true, false, false}, {Value::Int64Array({1}), true, false, false},
        {Value::Float32Array({1}), true, false, false}, {Value::Float64Array({1}), true, false, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.v.IsArray(), r.array) << static_cast<char>(r.v.GetType());
        EXPECT_EQ(r.v.IsNumber(), r.number) << static_cast<char>(r.v.GetType());
        EXPECT_EQ(r.v.IsString(), r.string) << static_cast<char>(r.v.GetType());
        EXPECT_EQ(r.v.ArraySize(), r.string ? 0u : 1u) << static_cast<char>(r.v.GetType());
    }
}

TEST(Value, ConvertsScalarsWithoutUndefinedBehaviour)
{
    EXPECT_EQ(Value::Float64(NAN).ToInt(), 0);
    EXPECT_EQ(Value::Float64(1e300).ToInt(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Value::Float64(-1e300).ToInt(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Value::Float64(-2.75).ToInt(), -2);
    EXPECT_EQ(Value::Boolean('T').ToInt(), 'T');
    EXPECT_EQ(Value::Int64(std::int64_t{1} << 40).ToDouble(), 1099511627776.0);
    EXPECT_EQ(Value::Float32(0.1f).ToDouble(), double{0.1f});
    EXPECT_EQ(Value::String("7").ToInt(), 0);
    EXPECT_EQ(Value::Int32(7).ToString(), "");
    EXPECT_EQ(Value::Float64Array({1, 2}).ToDouble(), 0.0);
}

TEST(Value, ConvertsArraysOfEveryElementType)
{
    EXPECT_EQ(Value::BoolArray({1, 0}).ToDoubles(), (std::vector<double>{1, 0}));
    EXPECT_EQ(Value::ByteArray({255}).ToInts(), (std::vector<std::int64_t>{255}));
    EXPECT_EQ(Value::Int32Array({-1, 2}).ToDoubles(), (std::vector<double>{-1, 2}));
    EXPECT_EQ(Value::Int64Array({std::int64_t{1} << 50}).ToInts(), (std::vector<std::int64_t>{std::int64_t{1} << 50}));
    EXPECT_EQ(Value::Float32Array({0.5f}).ToDoubles(), (std::vector<double>{0.5}));
    EXPECT_EQ(Value::Float64Array({-1.5, NAN}).ToInts(), (std::vector<std::int64_t>{-1, 0}));
    EXPECT_EQ(Value::Int32(4).ToDoubles(), (std::vector<double>{4}));
    EXPECT_TRUE(Value::String("x").ToDoubles().empty());
    EXPECT_EQ(Value::Int32Array({1, 2, 3}).ArraySize(), 3u);
    ASSERT_NE(Value::Int32Array({1}).Int32s(), nullptr);
    EXPECT_EQ(Value::Int32Array({1}).Float64s(), nullptr);
}

TEST(Record, FlattensScalarRunsAndArraysInOrder)
{
    Record r;
    r.name = "Key";
    r.values = {Value::Int64(10), Value::String("skipped"), Value::Float64Array({0.5, 1.5}), Value::Boolean('C'),
                Value::Int32Array({-3})};
    EXPECT_EQ(r.FlatDoubles(), (std::vector<double>{10, 0.5, 1.5, 'C', -3}));
    EXPECT_EQ(r.FlatInts(), (std::vector<std::int64_t>{10, 0, 1, 'C', -3}));
}

TEST(Record, FindsAndAddsChildren)
{
    Record r;
    EXPECT_FALSE(r.block);
    r.Add("A").values = {Value::Int32(1)};
    r.Add("B");
    r.Add("A").values = {Value::Int32(2)};
    EXPECT_TRUE(r.block);
    ASSERT_NE(r.Find("A"), nullptr);
    EXPECT_EQ(r.Find("A")->values[0].ToInt(), 1);
    EXPECT_EQ(r.Find("C"), nullptr);
    const auto all = r.FindAll("A");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->values[0].ToInt(), 2);

    Document d;
    d.records.push_back(r);
    d.records.back().name = "Top";
    EXPECT_EQ(d.Find("Top"), &d.records[0]);
    EXPECT_EQ(d.Find("A"), nullptr);
}

TEST(ObjectName, SplitsAndJoinsBothForms)
{
    struct Row {
        std::string binary, ascii, name, class_name;
    };
    const Row rows[] = {
        {std::string("pCube1\0\x01Model", 13), "Model::pCube1", "pCube1", "Model"},
        {std::string("\0\x01Geometry", 10), "Geometry::", "", "Geometry"},
        {std::string("Cube::Model\0\x01Model", 18), "Model::Cube::Model", "Cube::Model", "Model"},
        {std::string("GlobalInfo\0\x01SceneInfo", 21), "SceneInfo::GlobalInfo", "GlobalInfo", "SceneInfo"},
    };
    for (const Row& r : rows) {
        const ObjectName b = SplitObjectName(r.binary, false);
        EXPECT_EQ(b.name, r.name);
        EXPECT_EQ(b.className, r.class_name);
        const ObjectName a = SplitObjectName(r.ascii, true);
        EXPECT_EQ(a.name, r.name);
        EXPECT_EQ(a.className, r.class_name);
        EXPECT_EQ(JoinObjectName(r.name, r.class_name, false), r.binary);
        EXPECT_EQ(JoinObjectName(r.name, r.class_name, true), r.ascii);
    }
    const ObjectName plain = SplitObjectName("Scene", true);
    EXPECT_EQ(plain.name, "Scene");
    EXPECT_EQ(plain.className, "");
}

}  // namespace
}  // namespace lodsdk::fbx
