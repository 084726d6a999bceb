// Joining the rebuilt per-material meshes of a node back into one mesh.

#include <gtest/gtest.h>

#include "sdk/scene/fbxblendshape.h"
#include "sdk/scene/fbxshape.h"
#include "tests/body/write_back_fixture.h"

namespace lodcmd_test {
namespace {

using namespace lodsdk;
using ostrel::body;
using E = FbxLayerElement;

// Per-material meshes on one node, each one triangle over its own points.
class Combine : public write_back_fixture {
protected:
    FbxNode* parts_node(const char* name, int count = 2)
    {
        FbxNode* node = add_node(name);
        parts = add_parts(node, count);
        add_materials(node, 4);
        return node;
    }

    // A texture-coordinate set per corner whose values are (part + corner / 10, 0).
    void add_uvs()
    {
        for (std::size_t m = 0; m < parts.size(); ++m) {
            FbxLayerElementUV* uv = parts[m]->CreateElementUV("map");
            uv->SetMappingMode(E::eByPolygonVertex);
            for (int c = 0; c < 3; ++c)
                uv->GetDirectArray().Add(FbxVector2(double(m) + c / 10.0, 0));
        }
    }

    std::vector<FbxMesh*> parts;
};

TEST_F(Combine, JoinsPointsPolygonsMaterialsAndLayersAndGeneratesNormalsWhereNoneCame)
{
    FbxNode* node = parts_node("split", 3);
    add_uvs();
    body& b = make_body(node);
    at_full_detail(b);
    FbxNode* clone_node = cloned("split");
    b.fill_and_shrink_cloned_mesh(clone_node, bound);
    ASSERT_EQ(clone_node->GetNodeAttributeCount(), 1);
    const FbxMesh* mesh = clone_node->GetMesh();
    EXPECT_EQ(mesh, bound[0].cloned_mesh);
    EXPECT_EQ(mesh->GetControlPointsCount(), 9);
    EXPECT_EQ(mesh->GetControlPointAt(3), FbxVector4(1, 0, 0));
    EXPECT_EQ(polygon_vertices(*mesh), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(mesh->GetElementMaterial(0)->GetIndexArray().Values(), (std::vector<int>{0, 1, 2}));
    // Each part's triangle and points came from its own mesh's.
    EXPECT_EQ(mesh->PolygonOrigins(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(mesh->ControlPointOrigins(), (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2}));
    const FbxLayerElementUV* uv = mesh->GetElementUV("map");
    ASSERT_NE(uv, nullptr);
    EXPECT_EQ(uv->GetIndexArray().Values(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(uv->GetDirectArray().GetAt(uv->GetIndexArray().GetAt(5)), FbxVector2(1.2, 0));
    ASSERT_EQ(mesh->GetElementNormalCount(), 1);
    const FbxLayerElementNormal* normals = mesh->GetElementNormal(0);
    EXPECT_EQ(normals->GetMappingMode(), E::eByControlPoint);
    ASSERT_EQ(normals->GetDirectArray().GetCount(), 9);
    const FbxVector4 normal = normals->GetDirectArray().GetAt(4);  // counter-clockwise: +z
    EXPECT_DOUBLE_EQ(normal[0], 0.0);
    EXPECT_DOUBLE_EQ(normal[1], 0.0);
    EXPECT_DOUBLE_EQ(normal[2], 1.0);
}

TEST_F(Combine, CarriedNormalsAreJoinedNotReplaced)
{
    FbxNode* node = parts_node("normals");
    for (std::size_t m = 0; m < parts.size(); ++m) {
        FbxLayerElementNormal* normals = parts[m]->CreateElementNormal();
        normals->SetMappingMode(E::eByPolygonVertex);
        for (int c = 0; c < 3; ++c)
            normals->GetDirectArray().Add(FbxVector4(0, double(m), 1));
    }
    body& b = make_body(node);
    at_full_detail(b);
    const FbxMesh* mesh = write_back(b, "normals");
    ASSERT_EQ(mesh->GetElementNormalCount(), 1);
    const FbxLayerElementNormal* normals = mesh->GetElementNormal(0);
    EXPECT_EQ(normals->GetMappingMode(), E::eByPolygonVertex);
    ASSERT_EQ(normals->GetDirectArray().GetCount(), 6);
    EXPECT_EQ(normals->GetDirectArray().GetAt(1), FbxVector4(0, 0, 1));
    EXPECT_EQ(normals->GetDirectArray().GetAt(4), FbxVector4(0, 1, 1));
}

// Marks a per-material part as the converter's split leaves it: one material slot
// for all its polygons.
void use_slot(FbxMesh& part, int slot)
{
    FbxLayerElementMaterial* element = part.CreateElementMaterial();
    element->SetMappingMode(E::eAllSame);
    element->SetReferenceMode(E::eIndexToDirect);
    element->GetIndexArray().Values().assign(1, slot);
}

TEST_F(Combine, PolygonsKeepTheMaterialSlotOfTheirPartWhenSlotsAreSkipped)
{
    FbxNode* node = parts_node("gapped");
    use_slot(*parts[0], 0);
    use_slot(*parts[1], 2);
    body& b = make_body(node);
    at_full_detail(b);
    EXPECT_EQ(write_back(b, "gapped")->GetElementMaterial(0)->GetIndexArray().Values(), (std::vector<int>{0, 2}));
}

TEST_F(Combine, SeparateMeshesKeepTheirMaterialSlot)
{
    FbxNode* node = parts_node("apart");
    add_blend_shape(parts[0], 1);
    use_slot(*parts[0], 1);
    use_slot(*parts[1], 3);
    body& b = make_body(node);
    at_full_detail(b);
    write_back(b, "apart");
    EXPECT_EQ(bound[0].cloned_mesh->GetElementMaterial(0)->GetIndexArray().Values(), (std::vector<int>{1}));
    EXPECT_EQ(bound[1].cloned_mesh->GetElementMaterial(0)->GetIndexArray().Values(), (std::vector<int>{3}));
}

TEST_F(Combine, JoinedMeshesLeaveTheCloneWithTheDeformersOnlyTheyUsed)
{
    FbxNode* node = parts_node("joined");
    FbxNode* bone = add_node("bone");
    for (FbxMesh* part : parts) {
        add_skin(part, {bone})->GetCluster(0)->AddControlPointIndex(0, 1.0);
        add_blend_shape(part, 1);
    }
    body& b = make_body(node);
    at_full_detail(b);
    write_back(b, "joined");
    EXPECT_EQ(clone->GetGeometryCount(), 1);
    EXPECT_EQ(clone->GetSrcObjectCount<FbxSkin>(), 1);
    EXPECT_EQ(clone->GetSrcObjectCount<FbxCluster>(), 1);
    EXPECT_EQ(clone->GetSrcObjectCount<FbxBlendShape>(), 1);
    EXPECT_EQ(clone->GetSrcObjectCount<FbxShape>(), 1);
    EXPECT_NE(clone->GetRootNode()->FindChild("bone"), nullptr);
    EXPECT_EQ(bound[1].cloned_mesh, nullptr);
    EXPECT_EQ(bound[1].cloned_skeleton, nullptr);
}

TEST_F(Combine, SingleMeshGetsNoNormals)
{
    parts_node("one", 1);
    body& b = make_body(scene->GetRootNode()->FindChild("one"));
    at_full_detail(b);
    EXPECT_EQ(write_back(b, "one")->GetElementNormalCount(), 0);
}

TEST_F(Combine, MergesTargetShapesWithShiftedMovedPoints)
{
    FbxNode* node = parts_node("shaped");
    for (FbxMesh* part : parts) {
        FbxShape* shape = add_blend_shape(part, 1);
        shape->SetControlPointAt(shape->GetControlPointAt(1) + FbxVector4(0, 0, 1, 0), 1);
        shape->AddControlPointIndex(1);
    }
    body& b = make_body(node);
    at_full_detail(b);
    const FbxShape* target = write_back(b, "shaped")->GetShape(0, 0, 0);
    EXPECT_EQ(target->GetControlPointsCount(), 6);
    EXPECT_EQ(target->ControlPointIndices(), (std::vector<int>{1, 4}));
    EXPECT_EQ(target->GetControlPointAt(4), FbxVector4(2, 0, 1));
}

// Channel counts of the two meshes' blend shape; -1 for no blend shape.
struct blend_mismatch {
    const char* name;
    int first_channels;
    int second_channels;
};

class CombineRefused : public Combine, public ::testing::WithParamInterface<blend_mismatch> {};

TEST_P(CombineRefused, BlendShapesThatDoNotLineUpKeepTheMeshesApart)
{
    const blend_mismatch& c = GetParam();
    FbxNode* node = parts_node("apart");
    if (c.first_channels >= 0)
        add_blend_shape(parts[0], c.first_channels);
    if (c.second_channels >= 0)
        add_blend_shape(parts[1], c.second_channels);
    body& b = make_body(node);
    at_full_detail(b);
    FbxNode* clone_node = cloned("apart");
    b.fill_and_shrink_cloned_mesh(clone_node, bound);
    EXPECT_EQ(clone_node->GetNodeAttributeCount(), 2);
    EXPECT_EQ(bound[1].cloned_mesh->GetElementMaterial(0)->GetIndexArray().Values(), (std::vector<int>{1}));
    EXPECT_EQ(bound[0].cloned_mesh->GetElementNormalCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CombineRefused,
                         ::testing::Values(blend_mismatch{"channel_counts", 3, 2},
                                           blend_mismatch{"deformer_counts", 1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Combine, MeshesWhoseLayersDoNotPairUpAreNotJoined)
{
    FbxNode* node = parts_node("unpaired");
    add_uvs();
    body& b = make_body(node);
    at_full_detail(b);
    FbxNode* clone_node = cloned("unpaired");
    bound.resize(2);
    for (int i = 0; i < 2; ++i)
        bound[static_cast<std::size_t>(i)].cloned_mesh = FbxCast<FbxMesh>(clone_node->GetNodeAttributeByIndex(i));
    b.shrink_mesh(bound);
    bound[1].cloned_mesh->RemoveElementUV(bound[1].cloned_mesh->GetElementUV("map"));
    b.combine_mesh(bound);
    EXPECT_EQ(clone_node->GetNodeAttributeCount(), 2);
    // Nor when the rebuild did not run: the cloned meshes are as the split left them.
    drop_clone();
    b.current_triangles_length = 0;
    clone_node = cloned("unpaired");
    b.fill_and_shrink_cloned_mesh(clone_node, bound);
    EXPECT_EQ(clone_node->GetNodeAttributeCount(), 2);
}

TEST_F(Combine, InfluencesMatchBonesByLinkOrAreDropped)
{
    FbxNode* node = parts_node("skinned");
    FbxNode* bone0 = add_node("bone0");
    FbxNode* bone1 = add_node("bone1");
    FbxNode* bone2 = add_node("bone2");
    add_skin(parts[0], {bone0, bone1})->GetCluster(0)->AddControlPointIndex(0, 1.0);
    FbxSkin* second = add_skin(parts[1], {bone1, bone2});
    second->GetCluster(0)->AddControlPointIndex(0, 1.0);
    second->GetCluster(1)->AddControlPointIndex(1, 1.0);
    body& b = make_body(node);
    at_full_detail(b);
    write_back(b, "skinned");
    const auto& bones = bound[0].cloned_skeleton->bones;
    EXPECT_EQ(cluster_points(*bones[0].cluster), (std::vector<int>{0}));
    // bone1 is the second mesh's bone 0: found by its link; bone2 has no cluster on the first mesh.
    EXPECT_EQ(cluster_points(*bones[1].cluster), (std::vector<int>{3}));
}

}  // namespace
}  // namespace lodcmd_test
