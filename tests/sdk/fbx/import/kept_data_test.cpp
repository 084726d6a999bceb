// What the importer does not interpret stays on the scene objects for the writers:
// unknown objects with their connections, properties as written, extra records,
// unknown layer elements, file identities, embedded media.
#include <gtest/gtest.h>

#include "sdk/scene/fbxgenericobject.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxsurfacematerial.h"
#include "sdk/scene/fbxtexture.h"
#include "sdk/scene/fbxvideo.h"
#include "tests/sdk/fbx/import/document_builder.h"
#include "tests/sdk/fbx/import/import_fixture.h"

namespace lodsdk::fbx {
namespace {

using test::DocumentBuilder;
using test::ImportedScene;
using test::make_record;

const Record* kept(const FbxObject& o, const std::string& name) {
    for (const Record& r : o.GetKeptRecords())
        if (r.name == name) return &r;
    return nullptr;
}

class KeptData : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        DocumentBuilder b(7400, GetParam());
        model = b.object("Model", "Model", "m", "Mesh",
                         {{"Tag", "KString", {Value::String("hero")}, "A+U"},
                          {"Weird", "Float", {Value::Float32(1.5f), Value::Int16(3)}, ""}});
        b.record_of(model).children.push_back(make_record("Shading", {Value::Boolean('T')}));
        b.record_of(model).children.push_back(make_record("Culling", {Value::String("CullingOff")}));
        std::int64_t geometry = b.object("Geometry", "Geometry", "m", "Mesh");
        b.add_mesh_data(b.record_of(geometry), {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, ~2});
        Record user = make_record("LayerElementUserData", {Value::Int32(0)},
                                  {make_record("UserDataArray", {Value::Float64Array({1, 2, 3})})});
        b.record_of(geometry).children.push_back(user);
        b.record_of(geometry).children.push_back(
            DocumentBuilder::layer(0, {{"LayerElementUserData", 0}}));
        collection = b.object("Collection", "SelectionSet", "picked", "", {{"Color", "ColorRGB", {Value::Float64(0.5), Value::Float64(0.5), Value::Float64(0.5)}, ""}});
        b.record_of(collection).children.push_back(make_record("Members", {Value::Int32(7)}));
        std::int64_t material = b.object("Material", "Material", "mat", "");
        std::int64_t texture = b.object("Texture", "Texture", "tex", "");
        b.record_of(texture).children.push_back(make_record("FileName", {Value::String("C:\\tex.png")}));
        b.record_of(texture).children.push_back(make_record("ModelUVScaling", {Value::Float64(1), Value::Float64(1)}));
        std::int64_t video = b.object("Video", "Video", "tex", "Clip");
        b.record_of(video).children.push_back(make_record("Content", {Value::Raw(std::string("\x89PNG\0\x01", 6))}));
        b.connect(model, DocumentBuilder::root);
        b.connect(geometry, model);
        b.connect(material, model);
        b.connect(model, collection);
        b.connect_property(texture, material, "DiffuseColor");
        b.connect(video, texture);
        ASSERT_TRUE(imported.import_document(b.take(), 7400, GetParam())) << imported.error();
    }
    ImportedScene imported;
    std::int64_t model = 0, collection = 0;
};

TEST_P(KeptData, KeepsPropertiesAsWritten) {
    FbxNode* node = imported.node("m");
    const FbxPropertyEntry* tag = node->GetPropertyTable().Find("Tag");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->type, "KString");
    EXPECT_EQ(tag->flags, "A+U");
    EXPECT_EQ(tag->values.at(0).AsString(), "hero");
    const FbxPropertyEntry* weird = node->GetPropertyTable().Find("Weird");
    ASSERT_NE(weird, nullptr);
    ASSERT_EQ(weird->values.size(), 2u);
    if (!GetParam()) {   // ASCII files do not carry the binary type codes
        EXPECT_EQ(weird->values[0].GetCode(), 'F');
        EXPECT_EQ(weird->values[1].GetCode(), 'Y');
    }
    EXPECT_EQ(weird->values[1].AsInt(), 3);
}

TEST_P(KeptData, KeepsRecordsAndIdentities) {
    FbxNode* node = imported.node("m");
    EXPECT_EQ(node->GetFileId(), model);
    EXPECT_EQ(node->GetFileTypeInfo(), (FbxFileTypeInfo{"Model", "Model", "Mesh"}));
    ASSERT_NE(kept(*node, "Culling"), nullptr);
    EXPECT_EQ(kept(*node, "Culling")->values.at(0).ToString(), "CullingOff");
    EXPECT_NE(kept(*node, "Shading"), nullptr);

    FbxMesh* mesh = node->GetMesh();
    EXPECT_NE(kept(*mesh, "GeometryVersion"), nullptr);
    const Record* user = kept(*mesh, "LayerElementUserData");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->children.at(0).name, "UserDataArray");
    const Record* layer = kept(*mesh, "Layer");
    ASSERT_NE(layer, nullptr) << "the Layer entry naming the kept element";
    EXPECT_EQ(layer->children.at(0).Find("Type")->values.at(0).ToString(), "LayerElementUserData");
}

TEST_P(KeptData, KeepsUnknownObjectsWithTheirConnections) {
    auto generics = imported.objects<FbxGenericObject>();
    ASSERT_EQ(generics.size(), 1u);
    FbxGenericObject* set = generics[0];
    EXPECT_STREQ(set->GetName(), "picked");
    EXPECT_EQ(set->GetFileId(), collection);
    EXPECT_EQ(set->GetFileTypeInfo(), (FbxFileTypeInfo{"Collection", "SelectionSet", ""}));
    EXPECT_NE(set->GetPropertyTable().Find("Color"), nullptr);
    ASSERT_NE(kept(*set, "Members"), nullptr);
    ASSERT_EQ(set->GetSrcObjectCount(), 1);
    EXPECT_EQ(set->GetSrcObject(0), imported.node("m"));
}

TEST_P(KeptData, KeepsMaterialTextureAndMedia) {
    FbxNode* node = imported.node("m");
    ASSERT_EQ(node->GetMaterialCount(), 1);
    FbxSurfaceMaterial* material = node->GetMaterial(0);
    auto textures = imported.objects<FbxFileTexture>();
    ASSERT_EQ(textures.size(), 1u);
    bool linked = false;
    for (const FbxConnection& c : material->GetSrcConnections())
        linked = linked || (c.src == textures[0] && c.dstProperty == "DiffuseColor");
    EXPECT_TRUE(linked);
    EXPECT_STREQ(textures[0]->GetFileName(), "C:\\tex.png");
    EXPECT_NE(kept(*textures[0], "ModelUVScaling"), nullptr);
    FbxVideo* video = textures[0]->GetVideo();
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->HasContent());
    EXPECT_EQ(video->GetContent(), (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 0, 1}));
}

INSTANTIATE_TEST_SUITE_P(Encodings, KeptData, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ascii" : "binary"; });

TEST(KeptData, MarksTemplateValues) {
    DocumentBuilder b(7400, false);
    std::int64_t model = b.object("Model", "Model", "n", "Null", {test::int_prop("RotationOrder", 2, "enum")});
    b.connect(model, DocumentBuilder::root);
    Document doc = b.take();
    Record props = make_record("Properties70");
    props.children.push_back(make_record("P", {Value::String("RotationOrder"), Value::String("enum"), Value::String(""),
                                               Value::String(""), Value::Int32(0)}));
    props.children.push_back(make_record("P", {Value::String("ScalingMax"), Value::String("Vector3D"), Value::String("Vector"),
                                               Value::String(""), Value::Float64(1), Value::Float64(1), Value::Float64(1)}));
    Record definitions = make_record(
        "Definitions", {},
        {make_record("ObjectType", {Value::String("Model")},
                     {make_record("Count", {Value::Int32(1)}),
                      make_record("PropertyTemplate", {Value::String("FbxNode")}, {props})})});
    doc.records.insert(doc.records.begin() + 1, definitions);
    ImportedScene imported;
    ASSERT_TRUE(imported.import_document(doc, 7400, false)) << imported.error();
    const FbxPropertyTable& table = imported.node("n")->GetPropertyTable();
    ASSERT_NE(table.Find("ScalingMax"), nullptr);
    EXPECT_TRUE(table.Find("ScalingMax")->fromTemplate);
    EXPECT_FALSE(table.Find("RotationOrder")->fromTemplate);
    EXPECT_EQ(imported.node("n")->RotationOrder.Get(), eEulerYZX);
}

}  // namespace
}  // namespace lodsdk::fbx
