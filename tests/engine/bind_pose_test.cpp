// Bind poses of skinned nodes and the ancestor-first node list behind them.

#include <gtest/gtest.h>

#include "engine/myfbxutility.h"
#include "sdk/core/fbxmanager.h"
#include "sdk/formats/file_formats.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxpose.h"
#include "sdk/scene/fbxscene.h"
#include "sdk/scene/fbxskin.h"

namespace {

using namespace lodsdk;

class BindPose : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager = CreateManagerWithFileFormats();
        scene = FbxScene::Create(manager, "scene");
    }
    void TearDown() override { manager->Destroy(); }

    FbxNode* add_node(const char* name, FbxNode* parent, FbxDouble3 translation = {})
    {
        FbxNode* node = FbxNode::Create(scene, name);
        parent->AddChild(node);
        node->LclTranslation.Set(translation);
        return node;
    }
    FbxNode* root() const { return scene->GetRootNode(); }

    // A mesh node under the root with one skin per entry of `skins`, each with
    // clusters linked to the given nodes and bound where the nodes stand now.
    FbxNode* skinned_node(const char* name, const std::vector<std::vector<FbxNode*>>& skins)
    {
        FbxNode* node = add_node(name, root(), {5, 0, 0});
        FbxMesh* mesh = FbxMesh::Create(scene, name);
        node->SetNodeAttribute(mesh);
        for (const auto& links : skins) {
            FbxSkin* skin = FbxSkin::Create(scene, "");
            for (FbxNode* link : links) {
                FbxCluster* cluster = FbxCluster::Create(scene, "");
                cluster->SetLink(link);
                if (link != nullptr) {
                    cluster->SetTransformLinkMatrix(link->EvaluateGlobalTransform());
                    cluster->SetTransformMatrix(link->EvaluateGlobalTransform().Inverse() *
                                                node->EvaluateGlobalTransform());
                }
                skin->AddCluster(cluster);
            }
            mesh->AddDeformer(skin);
        }
        return node;
    }

    std::vector<FbxNode*> pose_nodes(const FbxPose& pose) const
    {
        std::vector<FbxNode*> nodes;
        for (int i = 0; i < pose.GetCount(); ++i)
            nodes.push_back(pose.GetNode(i));
        return nodes;
    }

    FbxManager* manager = nullptr;
    FbxScene* scene = nullptr;
};

TEST_F(BindPose, AddNodeRecursivelyListsAncestorsFirstAndEachNodeOnce)
{
    FbxNode* hips = add_node("hips", root());
    FbxNode* spine = add_node("spine", hips);
    FbxArray<FbxNode*> nodes;
    AddNodeRecursively(nodes, spine);
    AddNodeRecursively(nodes, spine);
    AddNodeRecursively(nodes, nullptr);
    EXPECT_EQ(nodes.Values(), (std::vector<FbxNode*>{root(), hips, spine}));
}

TEST_F(BindPose, NodesWithoutSkinClustersGetNoPose)
{
    FbxNode* bare = add_node("bare", root());
    FbxNode* unskinned = skinned_node("unskinned", {});
    FbxNode* empty_skins = skinned_node("empty", {{}, {}});
    FbxNode* camera = add_node("camera", root());
    FbxNodeAttribute* attribute = FbxNodeAttribute::Create(scene, "camera");
    attribute->SetAttributeType(FbxNodeAttribute::eCamera);
    camera->SetNodeAttribute(attribute);

    for (FbxNode* node : {static_cast<FbxNode*>(nullptr), bare, unskinned, empty_skins, camera})
        StoreBindPose(scene, node);
    EXPECT_EQ(scene->GetPoseCount(), 0);
}

TEST_F(BindPose, ListsSharedAncestorsOnceThenTheNodeAtGlobalMatrices)
{
    FbxNode* hips = add_node("hips", root(), {0, 10, 0});
    FbxNode* spine = add_node("spine", hips, {0, 5, 0});
    FbxNode* arm = add_node("arm", spine, {3, 0, 0});
    FbxNode* leg = add_node("leg", hips, {1, -5, 0});
    hips->LclRotation.Set(FbxDouble3(0, 90, 0));
    FbxNode* body = skinned_node("body", {{arm, leg}, {hips, nullptr}});

    StoreBindPose(scene, body);

    ASSERT_EQ(scene->GetPoseCount(), 1);
    const FbxPose& pose = *scene->GetPose(0);
    EXPECT_STREQ(pose.GetName(), "body");
    EXPECT_TRUE(pose.IsBindPose());
    EXPECT_EQ(pose_nodes(pose), (std::vector<FbxNode*>{root(), hips, spine, arm, leg, body}));
    for (int i = 0; i < pose.GetCount(); ++i) {
        EXPECT_FALSE(pose.IsLocalMatrix(i));
        EXPECT_EQ(pose.GetMatrix(i), FbxMatrix(pose.GetNode(i)->EvaluateGlobalTransform())) << i;
    }
    const FbxVector4 arm_position = pose.GetMatrix(3).GetRow(3);
    EXPECT_NEAR(arm_position[0], 0.0, 1e-9);
    EXPECT_NEAR(arm_position[1], 15.0, 1e-9);
    EXPECT_NEAR(arm_position[2], -3.0, 1e-9);
}

// A scene saved away from its bind pose: the bones and the mesh node stand in the
// pose where their clusters bound them, an ancestor that is no bone where it is.
TEST_F(BindPose, BonesAndNodeStandWhereTheirClustersBoundThem)
{
    FbxNode* rig = add_node("rig", root(), {0, 1, 0});
    FbxNode* hips = add_node("hips", rig, {0, 10, 0});
    FbxNode* spine = add_node("spine", hips, {0, 5, 0});
    FbxNode* body = skinned_node("body", {{hips, spine}});
    const FbxAMatrix hips_bound = hips->EvaluateGlobalTransform();
    const FbxAMatrix spine_bound = spine->EvaluateGlobalTransform();
    const FbxAMatrix body_bound = body->EvaluateGlobalTransform();
    rig->LclTranslation.Set(FbxDouble3(2, 1, 0));
    spine->LclRotation.Set(FbxDouble3(0, 0, 30));
    body->LclTranslation.Set(FbxDouble3(7, 0, 0));

    StoreBindPose(scene, body);

    ASSERT_EQ(scene->GetPoseCount(), 1);
    const FbxPose& pose = *scene->GetPose(0);
    ASSERT_EQ(pose_nodes(pose), (std::vector<FbxNode*>{root(), rig, hips, spine, body}));
    EXPECT_EQ(pose.GetMatrix(1), FbxMatrix(rig->EvaluateGlobalTransform()));
    for (const auto& [index, bound] : {std::pair{2, hips_bound}, {3, spine_bound}, {4, body_bound}})
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_NEAR(pose.GetMatrix(index).Get(row, column), bound.Get(row, column), 1e-9) << index;
}

// An ancestor that is no bone stands where a bind pose of the scene has it: the pose
// does not contradict the one the file came with.
TEST_F(BindPose, AncestorsStandWhereTheScenesBindPoseHasThem)
{
    FbxNode* rig = add_node("rig", root(), {0, 1, 0});
    FbxNode* hips = add_node("hips", rig, {0, 10, 0});
    FbxNode* body = skinned_node("body", {{hips}});
    FbxPose* original = FbxPose::Create(scene, "original");
    original->SetIsBindPose(true);
    original->Add(rig, FbxMatrix(rig->EvaluateGlobalTransform()));
    scene->AddPose(original);
    const FbxMatrix rig_bound(rig->EvaluateGlobalTransform());
    rig->LclTranslation.Set(FbxDouble3(0, 50, 0));   // as a static value that animation overrides

    StoreBindPose(scene, body);

    ASSERT_EQ(scene->GetPoseCount(), 2);
    const FbxPose& pose = *scene->GetPose(1);
    ASSERT_EQ(pose_nodes(pose), (std::vector<FbxNode*>{root(), rig, hips, body}));
    EXPECT_EQ(pose.GetMatrix(1), rig_bound);
    EXPECT_EQ(pose.GetMatrix(0), FbxMatrix(root()->EvaluateGlobalTransform()));
}

}  // namespace
