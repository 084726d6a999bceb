#include "sdk/fbx/document/document_view.h"

#include <gtest/gtest.h>

#include "tests/sdk/fbx/import/document_builder.h"

namespace lodsdk::fbx {
namespace {

using test::DocumentBuilder;
using test::make_record;

struct Layout {
    std::uint32_t version;
    bool ascii;
};

class DocumentViewLayouts : public ::testing::TestWithParam<Layout> {};

// The same small scene in every layout: a mesh model under the root with its
// geometry (7.x) and a material, a bone linked to a cluster, an OP connection.
TEST_P(DocumentViewLayouts, ResolvesObjectsAndConnectionsInOrder) {
    DocumentBuilder b(GetParam().version, GetParam().ascii);
    std::int64_t model = b.object("Model", "Model", "pCube1", "Mesh", {test::vector_prop("Lcl Translation", 1, 2, 3)});
    std::int64_t bone = b.object("Model", "Model", "joint1", "LimbNode");
    std::int64_t mat_a = b.object("Material", "Material", "red", "");
    std::int64_t mat_b = b.object("Material", "Material", "blue", "");
    std::int64_t cluster = b.object("Deformer", "SubDeformer", "Cluster joint1", "Cluster");
    b.connect(model, DocumentBuilder::root);
    b.connect(bone, model);
    b.connect(mat_b, model);
    b.connect(mat_a, model);
    b.connect(bone, cluster);
    b.connect_property(mat_a, cluster, "Custom");
    Document doc = b.take();

    DocumentView view;
    std::string error;
    ASSERT_TRUE(view.Build(doc, error)) << error;
    EXPECT_EQ(view.NameKeyed(), GetParam().version < 7000);
    ASSERT_EQ(view.Objects().size(), 5u);

    auto models = view.Sources(DocumentView::kRootId, "Model");
    ASSERT_EQ(models.size(), 1u);
    const Object& m = *models[0];
    EXPECT_EQ(m.name, "pCube1");
    EXPECT_EQ(m.className, "Model");
    EXPECT_EQ(m.subclass, "Mesh");
    EXPECT_EQ(m.properties.Vector3("Lcl Translation", {0, 0, 0}), (std::array<double, 3>{1, 2, 3}));

    auto materials = view.Sources(m.id, "Material");
    ASSERT_EQ(materials.size(), 2u);   // connection order, not object order
    EXPECT_EQ(materials[0]->name, "blue");
    EXPECT_EQ(materials[1]->name, "red");

    auto parents_of_bone = view.Destinations(view.Sources(m.id, "Model").at(0)->id);
    ASSERT_EQ(parents_of_bone.size(), 2u);
    EXPECT_EQ(parents_of_bone[1]->className, "SubDeformer");
    EXPECT_EQ(parents_of_bone[1]->name, "Cluster joint1");

    auto to_cluster = view.ConnectionsTo(parents_of_bone[1]->id);
    ASSERT_EQ(to_cluster.size(), 2u);
    EXPECT_EQ(to_cluster[1]->kind, ConnectionKind::ObjectProperty);
    EXPECT_EQ(to_cluster[1]->parentProperty, "Custom");
    EXPECT_EQ(view.FindObject(to_cluster[1]->child)->name, "red");
    EXPECT_EQ(view.DroppedConnections(), 0u);
}

INSTANTIATE_TEST_SUITE_P(All, DocumentViewLayouts,
                         ::testing::Values(Layout{7400, false}, Layout{7500, true}, Layout{6100, false},
                                           Layout{6100, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.version) + (info.param.ascii ? "_ascii" : "_binary");
                         });

TEST(DocumentView, DropsConnectionsThatNameNothingAndRepeatedIds) {
    Document doc;
    doc.version = 7400;
    Record objects = make_record("Objects");
    objects.children.push_back(make_record("Model", {Value::Int64(5), Value::String(JoinObjectName("a", "Model", false)), Value::String("Null")}));
    objects.children.push_back(make_record("Model", {Value::Int64(5), Value::String(JoinObjectName("b", "Model", false)), Value::String("Null")}));
    objects.children.push_back(make_record("Model", {Value::Int64(0), Value::String(JoinObjectName("root", "Model", false)), Value::String("Null")}));
    objects.children.push_back(make_record("Model", {Value::Float64(1.5)}));
    Record connections = make_record("Connections");
    connections.children.push_back(make_record("C", {Value::String("OO"), Value::Int64(5), Value::Int64(0)}));
    connections.children.push_back(make_record("C", {Value::String("OO"), Value::Int64(77), Value::Int64(0)}));
    connections.children.push_back(make_record("C", {Value::String("OO"), Value::Int64(5), Value::Int64(78)}));
    connections.children.push_back(make_record("C", {Value::String("XX"), Value::Int64(5), Value::Int64(0)}));
    connections.children.push_back(make_record("C", {Value::String("OP"), Value::Int64(5), Value::Int64(0)}));
    connections.children.push_back(make_record("C", {Value::String("OO"), Value::Int64(0), Value::Int64(5)}));
    connections.children.push_back(make_record("C", {Value::String("OO")}));
    doc.records = {objects, connections};

    DocumentView view;
    std::string error;
    ASSERT_TRUE(view.Build(doc, error));
    ASSERT_EQ(view.Objects().size(), 1u);
    EXPECT_EQ(view.Objects()[0].name, "a");
    EXPECT_EQ(view.DroppedObjects(), 2u);
    EXPECT_EQ(view.UnkeyedRecords().size(), 1u);
    EXPECT_EQ(view.Connections().size(), 1u);
    EXPECT_EQ(view.DroppedConnections(), 6u);
}

TEST(DocumentView, ReadsPropertyToPropertyConnections) {
    Document doc;
    doc.version = 7400;
    doc.ascii = true;
    Record objects = make_record("Objects");
    objects.children.push_back(make_record("Model", {Value::Int32(1), Value::String("Model::a"), Value::String("Camera")}));
    objects.children.push_back(make_record("Model", {Value::Int32(2), Value::String("Model::b"), Value::String("Camera")}));
    Record connections = make_record("Connections");
    connections.children.push_back(make_record(
        "C", {Value::String("PP"), Value::Int32(1), Value::String("FocalLength"), Value::Int32(2), Value::String("FocalLength")}));
    connections.children.push_back(
        make_record("C", {Value::String("PO"), Value::Int32(1), Value::String("Roll"), Value::Int32(2)}));
    doc.records = {objects, connections};

    DocumentView view;
    std::string error;
    ASSERT_TRUE(view.Build(doc, error));
    ASSERT_EQ(view.Connections().size(), 2u);
    const Connection& pp = view.Connections()[0];
    EXPECT_EQ(pp.kind, ConnectionKind::PropertyProperty);
    EXPECT_EQ(pp.childProperty, "FocalLength");
    EXPECT_EQ(pp.parent, 2);
    const Connection& po = view.Connections()[1];
    EXPECT_EQ(po.kind, ConnectionKind::PropertyObject);
    EXPECT_EQ(po.childProperty, "Roll");
    EXPECT_TRUE(po.parentProperty.empty());
}

TEST(DocumentView, ReadsTheConnectionRecordsItWrites) {
    for (bool name_keyed : {false, true}) {
        Document doc;
        doc.version = name_keyed ? 6100 : 7400;
        doc.ascii = name_keyed;
        Record objects = make_record("Objects");
        const std::vector<std::string> names = {"a", "b"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            Object o;
            o.id = static_cast<std::int64_t>(i + 1);
            o.kind = "Model";
            o.name = names[i];
            o.className = "Model";
            o.subclass = "Camera";
            objects.children.push_back(MakeObjectRecord(o, name_keyed, doc.ascii));
        }
        const std::vector<Connection> written = {
            {ConnectionKind::ObjectObject, 1, 0, "", ""},
            {ConnectionKind::ObjectProperty, 2, 1, "", "Lcl Translation"},
            {ConnectionKind::PropertyProperty, 2, 1, "FocalLength", "FocalLength"},
            {ConnectionKind::PropertyObject, 1, 2, "Roll", ""},
        };
        Record connections = make_record("Connections");
        auto name_of = [&](std::int64_t id) {
            return id == 0 ? JoinObjectName("Scene", "Model", doc.ascii)
                           : JoinObjectName(names[static_cast<std::size_t>(id - 1)], "Model", doc.ascii);
        };
        for (const Connection& c : written)
            connections.children.push_back(name_keyed ? MakeConnectionRecord(c, name_of(c.child), name_of(c.parent))
                                                      : MakeConnectionRecord(c));
        doc.records = {objects, connections};
        DocumentView view;
        std::string error;
        ASSERT_TRUE(view.Build(doc, error));
        ASSERT_EQ(view.Connections().size(), written.size());
        for (std::size_t i = 0; i < written.size(); ++i) {
            const Connection& read = view.Connections()[i];
            EXPECT_EQ(read.kind, written[i].kind);
            EXPECT_EQ(view.FindObject(read.child) ? view.FindObject(read.child)->name : "", names[static_cast<std::size_t>(written[i].child - 1)]);
            EXPECT_EQ(read.parent == 0, written[i].parent == 0);
            EXPECT_EQ(read.childProperty, written[i].childProperty);
            EXPECT_EQ(read.parentProperty, written[i].parentProperty);
        }
    }
}

TEST(DocumentView, FailsWithoutObjects) {
    Document doc;
    DocumentView view;
    std::string error;
    EXPECT_FALSE(view.Build(doc, error));
    EXPECT_FALSE(error.empty());
}

TEST(DocumentView, PropertiesFallBackToTheirTemplate) {
    DocumentBuilder b(7400, false);
    b.object("Model", "Model", "n", "Null", {test::int_prop("RotationOrder", 3, "enum")});
    Document doc = b.take();
    Record definitions = make_record("Definitions");
    Record type = make_record("ObjectType", {Value::String("Model")}, {make_record("Count", {Value::Int32(1)})});
    Record tmpl = make_record("PropertyTemplate", {Value::String("FbxNode")});
    Record props = make_record("Properties70");
    props.children.push_back(make_record("P", {Value::String("RotationOrder"), Value::String("enum"), Value::String(""),
                                               Value::String(""), Value::Int32(0)}));
    props.children.push_back(make_record("P", {Value::String("Lcl Scaling"), Value::String("Lcl Scaling"),
                                               Value::String(""), Value::String("A"), Value::Float64(2),
                                               Value::Float64(2), Value::Float64(2)}));
    tmpl.children.push_back(props);
    type.children.push_back(tmpl);
    definitions.children.push_back(type);
    doc.records.insert(doc.records.begin() + 1, definitions);

    DocumentView view;
    std::string error;
    ASSERT_TRUE(view.Build(doc, error));
    const Object& o = view.Objects().at(0);
    EXPECT_EQ(o.properties.Integer("RotationOrder", -1), 3);
    EXPECT_EQ(o.properties.Vector3("Lcl Scaling", {1, 1, 1}), (std::array<double, 3>{2, 2, 2}));
    EXPECT_EQ(o.properties.FindOwn("Lcl Scaling"), nullptr);
    EXPECT_EQ(o.properties.Integer("Missing", 42), 42);
    EXPECT_EQ(view.GetDefinitions().Find("Model")->templateName, "FbxNode");
}

TEST(DocumentView, ReadsTakesAndGlobalSettingsOfBothLayouts) {
    for (std::uint32_t version : {6100u, 7400u}) {
        DocumentBuilder b(version, false);
        b.global_settings({test::int_prop("UpAxis", 2), test::double_prop("UnitScaleFactor", 2.54)});
        Record takes = make_record("Takes", {}, {make_record("Current", {Value::String("Take 001")})});
        takes.children.push_back(make_record(
            "Take", {Value::String("Take 001")},
            {make_record("FileName", {Value::String("Take_001.tak")}),
             make_record("LocalTime", {Value::Int64(10), Value::Int64(20)}),
             make_record("ReferenceTime", {Value::Int64(5), Value::Int64(25)})}));
        b.takes(takes);
        Document doc = b.take();
        DocumentView view;
        std::string error;
        ASSERT_TRUE(view.Build(doc, error));
        EXPECT_EQ(view.GlobalProperties().Integer("UpAxis", 1), 2) << version;
        EXPECT_DOUBLE_EQ(view.GlobalProperties().Number("UnitScaleFactor", 1), 2.54);
        EXPECT_EQ(view.GetTakes().current, "Take 001");
        const TakeInfo* take = view.GetTakes().Find("Take 001");
        ASSERT_NE(take, nullptr);
        EXPECT_TRUE(take->hasLocalTime);
        EXPECT_EQ(take->localStop, 20);
        EXPECT_EQ(take->referenceStart, 5);
        EXPECT_EQ(take->fileName, "Take_001.tak");
    }
}

TEST(PropertyTable, WritesTheBlockItReads) {
    for (bool p70 : {true, false}) {
        PropertyTable table;
        table.Add({"A", "double", p70 ? "Number" : "", "A+U", {Value::Float64(1.5)}});
        table.Add({"S", "KString", "", "", {Value::String("text")}});
        table.Add({"C", "Compound", "", "", {}});
        Record block = table.ToRecord(p70);
        PropertyTable back = PropertyTable::Parse(block);
        ASSERT_EQ(back.Entries().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(back.Entries()[i].name, table.Entries()[i].name);
            EXPECT_EQ(back.Entries()[i].label, table.Entries()[i].label);
            EXPECT_EQ(back.Entries()[i].flags, table.Entries()[i].flags);
            EXPECT_EQ(back.Entries()[i].values, table.Entries()[i].values);
        }
        EXPECT_TRUE(back.Find("A")->UserDefined());
        EXPECT_EQ(back.Text("S"), "text");
    }
}

}  // namespace
}  // namespace lodsdk::fbx
