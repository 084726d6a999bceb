// Write-back of bodies into a clone of their scene: binding, welded control points,
// skin influences and the material layer of the rebuilt meshes.

#include <gtest/gtest.h>

#include <span>

#include "sdk/scene/fbxblendshape.h"
#include "sdk/scene/fbxnull.h"
#include "tests/body/write_back_fixture.h"

namespace lodcmd_test {
namespace {

using namespace lodsdk;
using ostrel::body;
using BoneWeight = body::BoneWeight;

class WriteBack : public write_back_fixture {};

TEST_F(WriteBack, WeldsControlPointsAndWritesNoLayerTheLoadedMeshLacks)
{
    add_mesh(add_node("quad"), quad_points, quad_corners);
    body& b = make_body(scene->GetRootNode()->FindChild("quad"));
    at_full_detail(b);
    const FbxMesh* mesh = write_back(b, "quad");
    EXPECT_EQ(mesh->GetControlPointsCount(), 4);
    EXPECT_EQ(polygon_vertices(*mesh), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh->GetElementCount(), 0);
}

TEST_F(WriteBack, MaterialLayerOnlyWhereTheNodeHasMaterials)
{
    FbxNode* node = add_node("quad");
    add_mesh(node, quad_points, quad_corners);
    add_materials(node, 1);
    add_mesh(add_node("bare"), quad_points, quad_corners);
    body& dressed = make_body(node);
    body& bare = make_body(scene->GetRootNode()->FindChild("bare"));
    at_full_detail(dressed);
    at_full_detail(bare);
    const FbxMesh* mesh = write_back(dressed, "quad");
    ASSERT_EQ(mesh->GetElementMaterialCount(), 1);
    EXPECT_EQ(mesh->GetElementMaterial(0)->GetMappingMode(), FbxLayerElement::eByPolygon);
    EXPECT_EQ(mesh->GetElementMaterial(0)->GetIndexArray().Values(), (std::vector<int>{0, 0}));
    EXPECT_EQ(write_back(bare, "bare")->GetElementMaterialCount(), 0);
}

TEST_F(WriteBack, ReducedListKeepsOnlyItsPointsInFirstUseOrder)
{
    add_mesh(add_node("quad"), quad_points, quad_corners);
    body& b = make_body(scene->GetRootNode()->FindChild("quad"));
    with_current(b, {3, 5, 3, 4});
    const FbxMesh* mesh = write_back(b, "quad");
    ASSERT_EQ(mesh->GetControlPointsCount(), 3);
    EXPECT_EQ(mesh->GetControlPointAt(0), FbxVector4(0, 1, 0, 1));
    EXPECT_EQ(mesh->GetControlPointAt(1), FbxVector4(0, 0, 0, 1));
    EXPECT_EQ(polygon_vertices(*mesh), (std::vector<int>{0, 1, 2}));
}

TEST_F(WriteBack, EmptyListLeavesTheCloneAndAnEmptyGroupLeavesAnEmptyMesh)
{
    FbxNode* node = add_node("quad");
    add_mesh(node, quad_points, quad_corners);
    add_materials(node, 1);
    body& b = make_body(node);
    b.current_triangles_length = 0;
    EXPECT_EQ(write_back(b, "quad")->GetPolygonCount(), 2);
    with_current(b, {0});
    const FbxMesh* mesh = write_back(b, "quad");
    EXPECT_EQ(mesh->GetControlPointsCount(), 0);
    EXPECT_EQ(mesh->GetPolygonCount(), 0);
    ASSERT_EQ(mesh->GetElementMaterialCount(), 1);
    EXPECT_EQ(mesh->GetElementMaterial(0)->GetIndexArray().GetCount(), 0);
}

TEST_F(WriteBack, RecordsOfUnreadLayerElementsAreDropped)
{
    FbxMesh* loaded = add_mesh(add_node("quad"), quad_points, quad_corners);
    for (const char* name : {"GeometryVersion", "LayerElementUserData", "Layer"})
        loaded->GetKeptRecords().push_back(fbx::Record{name, {}, {}, false});
    body& b = make_body(scene->GetRootNode()->FindChild("quad"));
    with_current(b, {3, 0, 1, 2});
    const FbxMesh* mesh = write_back(b, "quad");
    ASSERT_EQ(mesh->GetKeptRecords().size(), 1u);
    EXPECT_EQ(mesh->GetKeptRecords()[0].name, "GeometryVersion");
}

TEST_F(WriteBack, SkinWeightsComeFromTheFirstCornerOfAPositionAndFitTheSkeleton)
{
    FbxNode* node = add_node("skinned");
    // Point 3, of corner 5, lies where point 0 does.
    FbxMesh* mesh = add_mesh(node, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0}, quad_corners);
    FbxSkin* skin = add_skin(mesh, {add_node("bone0"), add_node("bone1")});
    skin->GetCluster(0)->AddControlPointIndex(1, 1.0);
    body& b = make_body(node);
    ASSERT_EQ(b.bone_weights.size(), 6u);
    const std::span<BoneWeight> points = b.bone_weights.point_weights(0);
    points[0] = BoneWeight{1, 7, 0, -1, 0.5f, 0.25f, 0, 0.125f};  // bones 7 and -1 do not exist
    points[3] = BoneWeight{0, 0, 0, 0, 1, 0, 0, 0};               // welded into point 0
    points[1] = BoneWeight{0, 0, 0, 0, 1, 0, 0, 0};
    at_full_detail(b);
    write_back(b, "skinned");
    ASSERT_NE(bound[0].cloned_skeleton, nullptr);
    const auto& bones = bound[0].cloned_skeleton->bones;
    ASSERT_EQ(bones.size(), 2u);
    EXPECT_NE(bones[0].cluster, skin->GetCluster(0));
    EXPECT_EQ(cluster_points(*bones[0].cluster), (std::vector<int>{1}));
    EXPECT_EQ(cluster_points(*bones[1].cluster), (std::vector<int>{0}));
    EXPECT_EQ(bones[1].cluster->GetControlPointWeights()[0], 0.5);
    // The loaded skin is untouched.
    EXPECT_EQ(cluster_points(*skin->GetCluster(0)), (std::vector<int>{1}));
}

TEST_F(WriteBack, RebuildReadsNoArrayTheBuildGaveBack)
{
    FbxNode* node = add_node("skinned");
    FbxMesh* mesh = add_mesh(node, quad_points, quad_corners);
    add_skin(mesh, {add_node("bone0")})->GetCluster(0)->AddControlPointIndex(3, 1.0);
    body& b = make_body(node);
    with_current(b, {3, 5, 3, 4});
    const FbxMesh* before = write_back(b, "skinned");
    const std::vector<FbxVector4> points = before->ControlPoints();
    const std::vector<int> corners = polygon_vertices(*before);
    const std::vector<int> influenced = cluster_points(*bound[0].cloned_skeleton->bones[0].cluster);
    drop_clone();
    b.release_build_arrays();
    const FbxMesh* after = write_back(b, "skinned");
    EXPECT_EQ(after->ControlPoints(), points);
    EXPECT_EQ(polygon_vertices(*after), corners);
    EXPECT_EQ(cluster_points(*bound[0].cloned_skeleton->bones[0].cluster), influenced);
    EXPECT_EQ(influenced, (std::vector<int>{0}));  // corner 5, of point 3, comes first
}

TEST_F(WriteBack, SavingTwiceReplacesTheClonedSkeleton)
{
    FbxNode* node = add_node("skinned");
    FbxMesh* mesh = add_mesh(node, quad_points, quad_corners);
    add_skin(mesh, {add_node("bone0")})->GetCluster(0)->AddControlPointIndex(0, 1.0);
    body& b = make_body(node);
    at_full_detail(b);
    write_back(b, "skinned");
    drop_clone();
    write_back(b, "skinned");
    ASSERT_NE(bound[0].cloned_skeleton, nullptr);
    const FbxCluster* bone = bound[0].cloned_skeleton->bones[0].cluster;
    EXPECT_EQ(bone->GetScene(), clone);  // the second clone's, not a dangling one of the first
    EXPECT_EQ(cluster_points(*bone), (std::vector<int>{0}));
}

TEST_F(WriteBack, CloneWithMoreMeshAttributesThanTheBodyHasEntries)
{
    add_mesh(add_node("quad"), quad_points, quad_corners);
    body& b = make_body(scene->GetRootNode()->FindChild("quad"));
    at_full_detail(b);
    FbxNode* node = cloned("quad");
    FbxMesh* extra = FbxMesh::Create(clone, "extra");
    node->AddNodeAttribute(extra);
    b.fill_and_shrink_cloned_mesh(node, bound);
    EXPECT_EQ(node->GetNodeAttributeCount(), 2);
    EXPECT_EQ(bound[0].cloned_mesh, node->GetNodeAttributeByIndex(0));
    EXPECT_EQ(extra->GetPolygonCount(), 0);
}

TEST_F(WriteBack, MeshAttributesAreBoundInOrderPassingOverOtherKinds)
{
    FbxNode* node = add_node("mixed");
    add_mesh(node, quad_points, quad_corners);
    body& b = make_body(node);
    FbxNode* clone_node = cloned("mixed");
    FbxMesh* second = FbxMesh::Create(clone, "second");
    clone_node->AddNodeAttribute(FbxNull::Create(clone, "between"));
    clone_node->AddNodeAttribute(second);
    FbxMesh* loaded = b.meshes[0].mesh;
    b.meshes.emplace_back(loaded);
    with_current(b, {6, 0, 1, 2, 3, 4, 5, 3, 0, 1, 2});
    // A blend shape on the first mesh alone keeps the two apart, so both stay bound.
    clone_node->GetMesh()->AddDeformer(FbxBlendShape::Create(clone, ""));
    b.fill_and_shrink_cloned_mesh(clone_node, bound);
    EXPECT_EQ(bound[1].cloned_mesh, second);
}

}  // namespace
}  // namespace lodcmd_test
