// Geometry carried through without interpretation (NURBS surfaces and curves, lines)
// is written in the form of the file version written: in 7.x as Geometry objects of
// its subclass with typed arrays, connected to their models; in 6.x inline in the
// models as plain value lists, 7.x NURBS surfaces in the older "Nurb" form. Read from
// a 6.1 (or 7.4) file, written in every flavour, read back; the vendor's importer (in
// FBX2glTF) sees the same scene in each output.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/records/record.h"
#include "sdk/scene/fbxgeometrykinds.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxscene.h"
#include "tests/oracle/missing_oracle.h"
#include "tests/oracle/vendor_importer.h"
#include "tests/sdk/fbx/export/ascii_scenes.h"
#include "tests/sdk/fbx/export/flavour_files.h"

namespace lodsdk::test {
namespace {

namespace fs = std::filesystem;
using fbx::Record;
using fbx::Value;

struct Carried {
    const char* model;
    const char* subclass;
    FbxNodeAttribute::EType type;
    std::map<std::string, std::vector<double>> arrays;   // data records and their values
};

const std::vector<Carried>& carried_in_scene_6100() {
    static const std::vector<Carried> all = {
        {"surface", "Nurb", FbxNodeAttribute::eNurbs,
         {{"Points", {0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1}},
          {"KnotVectorU", {0, 0, 1, 1}}, {"KnotVectorV", {0, 0, 1, 1}}, {"MultiplicityU", {2, 2}}}},
        {"curve", "NurbsCurve", FbxNodeAttribute::eNurbsCurve,
         {{"Points", {0, 0, 0, 1, 2, 0, 0, 1, 2, 2, 0, 1}}, {"KnotVector", {0, 0, 1, 2, 2}}}},
        {"line", "Line", FbxNodeAttribute::eLine, {{"Points", {0, 0, 0, 1, 0, 0, 1, 1, 0}}, {"PointsIndex", {0, 1, -3}}}},
    };
    return all;
}

// Records of an inline 6.x geometry that belong to its 7.x Geometry object.
constexpr const char* kGeometryRecords[] = {"Points", "Type", "KnotVector", "KnotVectorU", "GeometryVersion"};

// Objects of a parsed document by record name and object name.
class ObjectsOf {
public:
    explicit ObjectsOf(const fbx::Document& doc) : doc_(doc) {
        if (const Record* objects = doc.Find("Objects")) objects_ = objects;
    }
    const Record* find(const std::string& kind, const std::string& name) const {
        if (!objects_) return nullptr;
        const std::size_t at = doc_.version >= 7000 ? 1 : 0;
        for (const Record& r : objects_->children)
            if (r.name == kind && r.values.size() > at && fbx::SplitObjectName(r.values[at].ToString(), doc_.ascii).name == name)
                return &r;
        return nullptr;
    }
    std::vector<const Record*> all(const std::string& kind) const {
        std::vector<const Record*> out;
        if (objects_)
            for (const Record& r : objects_->children)
                if (r.name == kind) out.push_back(&r);
        return out;
    }
    // 7.x: whether an OO link runs from `child` to `parent`.
    bool linked(const Record& child, const Record& parent) const {
        const Record* connections = doc_.Find("Connections");
        if (!connections) return false;
        for (const Record& c : connections->children)
            if (c.values.size() == 3 && c.values[0].ToString() == "OO" && c.values[1].ToInt() == child.values[0].ToInt() &&
                c.values[2].ToInt() == parent.values[0].ToInt())
                return true;
        return false;
    }

private:
    const fbx::Document& doc_;
    const Record* objects_ = nullptr;
};

class PassiveGeometry : public FlavourFiles {
protected:
    PassiveGeometry() : FlavourFiles("fbx_passive_geometry_test") {}

    // The vendor's importer (in FBX2glTF) makes `meshes` meshes of the fixture, and of
    // what is written of it the same of each count.
    void expect_vendor_sees_the_same(const char* text, const std::string& stem, std::size_t meshes,
                                     const std::vector<const char*>& counts) {
        const fs::path converter = lodcmd_oracle::vendor_importer_path();
        if (converter.empty()) {
            lodcmd_oracle::missing_oracle("FBX2glTF (tools/node_modules)");
            return;
        }
        const fs::path input = source(text, stem);
        const fs::path output = write(*read(input), stem);
        const auto before = lodcmd_oracle::read_with_vendor_importer(converter, input, output_dir());
        const auto after = lodcmd_oracle::read_with_vendor_importer(converter, output, output_dir());
        ASSERT_TRUE(before.opened() && after.opened()) << before.failure << after.failure;
        EXPECT_EQ(before.count("meshes"), meshes);
        for (const char* count : counts) EXPECT_EQ(after.count(count), before.count(count)) << count;
    }
};

void expect_7x_objects(const fbx::Document& doc) {
    const ObjectsOf objects(doc);
    for (const Record* model : objects.all("Model"))
        for (const char* name : {"MultiLayer", "MultiTake", "NodeAttributeName", "TypeFlags"})
            EXPECT_EQ(model->Find(name), nullptr) << name << " in " << model->values.at(1).ToString();
    for (const Carried& c : carried_in_scene_6100()) {
        SCOPED_TRACE(c.model);
        const Record* model = objects.find("Model", c.model);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->values.at(2).ToString(), c.subclass);
        for (const char* name : kGeometryRecords) EXPECT_EQ(model->Find(name), nullptr) << name;
        const Record* geometry = nullptr;
        for (const Record* g : objects.all("Geometry"))
            if (g->values.at(2).ToString() == c.subclass) geometry = g;
        ASSERT_NE(geometry, nullptr);
        EXPECT_TRUE(objects.linked(*geometry, *model));
        for (const auto& [name, values] : c.arrays) {
            const Record* data = geometry->Find(name);
            ASSERT_NE(data, nullptr) << name;
            ASSERT_EQ(data->values.size(), 1u) << name;
            const bool integral = name == "PointsIndex" || name.starts_with("Multiplicity");
            EXPECT_EQ(data->values[0].GetType(), integral ? Value::Type::Int32Array : Value::Type::Float64Array) << name;
            EXPECT_EQ(data->values[0].ToDoubles(), values) << name;
        }
    }
}

void expect_6x_models(const fbx::Document& doc) {
    const ObjectsOf objects(doc);
    EXPECT_TRUE(objects.all("Geometry").empty());
    for (const Carried& c : carried_in_scene_6100()) {
        SCOPED_TRACE(c.model);
        const Record* model = objects.find("Model", c.model);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->values.at(1).ToString(), c.subclass);
        EXPECT_EQ(model->Find("TypeFlags"), nullptr);
        const Record* attribute = model->Find("NodeAttributeName");
        ASSERT_NE(attribute, nullptr);
        EXPECT_EQ(fbx::SplitObjectName(attribute->values.at(0).ToString(), doc.ascii).className, "Geometry");
        for (const auto& [name, values] : c.arrays) {
            const Record* data = model->Find(name);
            ASSERT_NE(data, nullptr) << name;
            EXPECT_EQ(data->FlatDoubles(), values) << name;
            for (const Value& v : data->values) EXPECT_FALSE(v.IsArray()) << name;
        }
    }
}

TEST_P(PassiveGeometry, InlineGeometryOf61IsWrittenInTheFormOfTheVersion) {
    const fbx::Document doc = parse_file(write(*read(source(ascii_scene_6100(), "forms")), "forms", GetParam()));
    if (GetParam().version >= 7000) expect_7x_objects(doc);
    else expect_6x_models(doc);
}

TEST_P(PassiveGeometry, ReadBackTheModelsCarryTheirGeometry) {
    FbxScene* back = read(write(*read(source(ascii_scene_6100(), "back")), "back", GetParam()));
    for (const Carried& c : carried_in_scene_6100()) {
        SCOPED_TRACE(c.model);
        FbxNode* node = back->GetRootNode()->FindChild(c.model);
        ASSERT_NE(node, nullptr);
        const FbxNodeAttribute* attribute = node->GetNodeAttribute();
        ASSERT_NE(attribute, nullptr);
        EXPECT_EQ(attribute->GetAttributeType(), c.type);
        for (const auto& [name, values] : c.arrays) {
            const Record* data = nullptr;
            for (const Record& r : attribute->GetKeptRecords())
                if (r.name == name) data = &r;
            ASSERT_NE(data, nullptr) << name;
            EXPECT_EQ(data->FlatDoubles(), values) << name;
        }
    }
}

// Through a 6.x file and back to 7.x, the curve and line of a 7.x file keep their arrays.
class ThroughSix : public PassiveGeometry {};

TEST_P(ThroughSix, SevenToSixToSevenKeepsTheArrays) {
    const fs::path middle = write(*read(source(ascii_scene_7400(), "seven")), "seven_via", GetParam());
    const fbx::Document doc = parse_file(write(*read(middle), std::string("seven_again_") + GetParam().label, kFlavours[0]));
    const ObjectsOf objects(doc);
    const std::map<std::string, std::pair<const char*, std::vector<double>>> expected = {
        {"NurbsCurve", {"KnotVector", {0, 0, 1, 2, 2}}}, {"Line", {"PointsIndex", {0, 1, -3}}}};
    for (const auto& [subclass, data] : expected) {
        const Record* geometry = nullptr;
        for (const Record* g : objects.all("Geometry"))
            if (g->values.at(2).ToString() == subclass) geometry = g;
        ASSERT_NE(geometry, nullptr) << subclass;
        const Record* array = geometry->Find(data.first);
        ASSERT_NE(array, nullptr) << subclass;
        ASSERT_EQ(array->values.size(), 1u) << subclass;
        EXPECT_EQ(array->values[0].ToDoubles(), data.second) << subclass;
    }
}

// A 7.x NURBS surface is written in the older "Nurb" form that the vendor's 6.x reader
// takes; it tessellates it as it does the 7.x surface.
TEST_P(ThroughSix, NurbsSurfaceOf7xIsWrittenAsNurb) {
    const fbx::Document doc = parse_file(write(*read(source(ascii_scene_7400_nurbs_surface(), "nurb")), "nurb", GetParam()));
    const Record* model = ObjectsOf(doc).find("Model", "surface");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->values.at(1).ToString(), "Nurb");
    ASSERT_NE(model->Find("Type"), nullptr);
    EXPECT_EQ(model->Find("Type")->values.at(0).ToString(), "Nurb");
    ASSERT_NE(model->Find("NurbOrder"), nullptr);
    EXPECT_EQ(model->Find("NurbOrder")->FlatDoubles(), (std::vector<double>{3, 3}));
    ASSERT_NE(model->Find("NurbVersion"), nullptr);
    for (const char* gone : {"NurbsSurfaceOrder", "NurbsSurfaceVersion"}) EXPECT_EQ(model->Find(gone), nullptr) << gone;
    ASSERT_NE(model->Find("KnotVectorU"), nullptr);
    EXPECT_EQ(model->Find("KnotVectorU")->FlatDoubles(), (std::vector<double>{0, 0, 0, 1, 1, 1}));
}

TEST_P(ThroughSix, VendorImporterTessellatesTheNurbsSurfaceOf7x) {
    expect_vendor_sees_the_same(ascii_scene_7400_nurbs_surface(), "nurb_vendor", 1, {"meshes", "triangles", "nodes"});
}

// The importer makes a mesh of the quad and another of the NURBS surface.
TEST_P(PassiveGeometry, VendorImporterSeesTheSameScene) {
    expect_vendor_sees_the_same(ascii_scene_6100(), "vendor", 2, {"meshes", "triangles", "joints", "nodes", "animations"});
}

INSTANTIATE_TEST_SUITE_P(AllFlavours, PassiveGeometry, ::testing::ValuesIn(kFlavours),
                         [](const auto& info) { return flavour_name(info.param); });
INSTANTIATE_TEST_SUITE_P(Flavours6, ThroughSix, ::testing::Values(kFlavours[2], kFlavours[3]),
                         [](const auto& info) { return flavour_name(info.param); });

}  // namespace
}  // namespace lodsdk::test
