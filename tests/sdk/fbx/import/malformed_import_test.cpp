// Damaged files and documents: the import fails with a status text, or leaves out
// what cannot be used, and never reads outside its data.
#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxskin.h"
#include "tests/sdk/fbx/import/document_builder.h"
#include "tests/sdk/fbx/import/import_fixture.h"
#include "tests/sdk/fbx/import/test_scenes.h"

namespace lodsdk::fbx {
namespace {

using test::DocumentBuilder;
using test::ImportedScene;
using test::make_record;

void expect_failure(const Document& doc, const std::string& message_part, std::uint32_t version = 7400) {
    for (bool ascii : {false, true}) {
        ImportedScene imported;
        EXPECT_FALSE(imported.import_document(doc, version, ascii)) << (ascii ? "ascii" : "binary");
        EXPECT_TRUE(imported.status().Error());
        EXPECT_NE(imported.error().find(message_part), std::string::npos) << imported.error();
    }
}

TEST(MalformedImport, TruncatedFilesFail) {
    for (bool ascii : {false, true}) {
        std::vector<std::uint8_t> bytes = test::encode(test::rigged_strip(7400, ascii), 7400, ascii);
        for (std::size_t cut : {std::size_t{0}, std::size_t{10}, std::size_t{27}, bytes.size() / 3, bytes.size() / 2,
                                bytes.size() * 4 / 5}) {
            ImportedScene imported;
            EXPECT_FALSE(imported.import_bytes(std::span(bytes).first(cut))) << cut << (ascii ? " ascii" : " binary");
            EXPECT_FALSE(imported.error().empty());
        }
    }
}

TEST(MalformedImport, AnArrayLongerThanItsDataFails) {
    // Vertices of distinctive values, stored raw; the element count in front of them
    // is raised so that the array claims more bytes than the file has.
    std::vector<double> points = {1.25, 2.5, 3.75, 4.125, 5.25, 6.5, 7.75, 8.875, 9.5};
    std::vector<std::uint8_t> bytes =
        test::encode(test::single_mesh(points, {0, 1, ~2}), 7400, false);
    std::vector<std::uint8_t> needle(sizeof(double) * points.size());
    std::memcpy(needle.data(), points.data(), needle.size());
    auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
    ASSERT_NE(at, bytes.end()) << "the vertex array is expected raw";
    const std::size_t header = static_cast<std::size_t>(at - bytes.begin()) - 12;
    for (std::uint32_t lie : {10u, 1000u, 0x7fffffffu}) {
        std::vector<std::uint8_t> damaged = bytes;
        std::memcpy(damaged.data() + header, &lie, sizeof lie);
        ImportedScene imported;
        EXPECT_FALSE(imported.import_bytes(damaged)) << lie;
        EXPECT_FALSE(imported.error().empty());
    }
}

TEST(MalformedImport, BytesThatAreNoFbxFail) {
    for (std::string text : {std::string(), std::string("Kaydara FBX Binary  \0\x1a\0", 23), std::string("; FBX 7.4.0 project file\nObjects: {"),
                             std::string(300, '\xff')}) {
        std::vector<std::uint8_t> bytes(text.begin(), text.end());
        ImportedScene imported;
        EXPECT_FALSE(imported.import_bytes(bytes));
        EXPECT_FALSE(imported.error().empty());
    }
}

TEST(MalformedImport, IndicesThatNameNoControlPointFail) {
    const std::vector<double> square = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    expect_failure(test::single_mesh(square, {0, 1, 2, ~4}), "control point");
    expect_failure(test::single_mesh(square, {0, 1, 2, -2147483647 - 1}), "control point");
    expect_failure(test::single_mesh({0, 0, 0, 1, 0}, {0, 0, ~0}), "Vertices");

    Document skinned = test::rigged_strip(7400, false);
    for (Record& r : skinned.records)
        if (r.name == "Objects")
            for (Record& o : r.children)
                if (o.name == "Deformer" && o.values.size() == 3 && o.values[2].ToString() == "Cluster")
                    for (Record& c : o.children)
                        if (c.name == "Indexes") c.values = {Value::Int32Array({0, 1, 3, 6})};
    expect_failure(skinned, "cluster index");

    Document shaped = test::rigged_strip(7400, false);
    for (Record& r : shaped.records)
        if (r.name == "Objects")
            for (Record& o : r.children)
                if (o.name == "Geometry" && o.values[2].ToString() == "Shape")
                    for (Record& c : o.children)
                        if (c.name == "Indexes") c.values = {Value::Int32Array({4, -5})};
    expect_failure(shaped, "shape index");

    Document inline_shape = test::rigged_strip(6100, false);
    for (Record& r : inline_shape.records)
        if (r.name == "Objects")
            for (Record& o : r.children)
                for (Record& c : o.children)
                    if (c.name == "Shape") c.children[0] = make_record("Indexes", {Value::Int32(4), Value::Int32(60)});
    expect_failure(inline_shape, "shape index", 6100);
}

TEST(MalformedImport, ListsThatDisagreeFail) {
    Document doc = test::rigged_strip(7500, false);
    for (Record& r : doc.records)
        if (r.name == "Objects")
            for (Record& o : r.children)
                if (o.name == "Deformer" && o.values[2].ToString() == "Cluster")
                    for (Record& c : o.children)
                        if (c.name == "Weights") c.values = {Value::Float64Array({1.0})};
    expect_failure(doc, "Weights", 7500);

    Document curves = test::rigged_strip(7500, false);
    for (Record& r : curves.records)
        if (r.name == "Objects")
            for (Record& o : r.children)
                if (o.name == "AnimationCurve")
                    for (Record& c : o.children)
                        if (c.name == "KeyAttrRefCount") c.values = {Value::Int32Array({7})};
    expect_failure(curves, "key attributes", 7500);
}

TEST(MalformedImport, BrokenLayerElementsAreLeftOut) {
    DocumentBuilder b(7400, false);
    std::int64_t model = b.object("Model", "Model", "m", "Mesh");
    std::int64_t geometry = b.object("Geometry", "Geometry", "m", "Mesh");
    b.connect(model, DocumentBuilder::root);
    b.connect(geometry, model);
    b.add_mesh_data(b.record_of(geometry), {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, ~2});
    Record bad_index = b.ints("UVIndex", {0, 9, 1});
    b.record_of(geometry).children.push_back(
        b.layer_element("LayerElementUV", 0, "bad", "ByPolygonVertex", "IndexToDirect", b.doubles("UV", {0, 0, 1, 1}), &bad_index));
    b.record_of(geometry).children.push_back(
        b.layer_element("LayerElementNormal", 0, "short", "ByPolygonVertex", "Direct", b.doubles("Normals", {0, 0, 1})));
    b.record_of(geometry).children.push_back(
        b.layer_element("LayerElementUV", 1, "good", "ByVertice", "Direct", b.doubles("UV", {0, 0, 1, 0, 0, 1})));
    ImportedScene imported;
    ASSERT_TRUE(imported.import_document(b.take(), 7400, false)) << imported.error();
    FbxMesh* mesh = imported.node("m")->GetMesh();
    EXPECT_EQ(mesh->GetElementNormalCount(), 0);
    ASSERT_EQ(mesh->GetElementUVCount(), 1);
    EXPECT_STREQ(mesh->GetElementUV(0)->GetName(), "good");
}

TEST(MalformedImport, ConnectionsThatNameNothingOrLoopAreIgnored) {
    DocumentBuilder b(7400, false);
    std::int64_t a = b.object("Model", "Model", "a", "Null");
    std::int64_t c = b.object("Model", "Model", "c", "Null");
    b.connect(a, DocumentBuilder::root);
    b.connect(c, a);
    b.connect(a, c);                 // would close a cycle
    b.connect(c, DocumentBuilder::root);   // a second parent
    b.connect(424242, a);            // names no object
    Document doc = b.take();
    ImportedScene imported;
    ASSERT_TRUE(imported.import_document(doc, 7400, false)) << imported.error();
    FbxNode* root = imported.scene().GetRootNode();
    ASSERT_EQ(root->GetChildCount(), 1);
    EXPECT_STREQ(root->GetChild(0)->GetName(), "a");
    ASSERT_EQ(root->GetChild(0)->GetChildCount(), 1);
    EXPECT_EQ(root->GetChild(0)->GetChild(0)->GetChildCount(), 0);
    EXPECT_EQ(root->GetChildCount(true), 2);
}

TEST(MalformedImport, NodeTreesDeeperThanTheLimitFail) {
    for (int depth : {1000, 1100}) {
        DocumentBuilder b(7400, false);
        std::int64_t parent = DocumentBuilder::root;
        for (int i = 0; i < depth; ++i) {
            std::int64_t node = b.object("Model", "Model", "n" + std::to_string(i), "Null");
            b.connect(node, parent);
            parent = node;
        }
        ImportedScene imported;
        EXPECT_EQ(imported.import_document(b.take(), 7400, false), depth <= 1024) << depth;
        if (depth > 1024) {
            EXPECT_NE(imported.error().find("deeper"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace lodsdk::fbx
