// FBX 5.x scenes (binary 3000 containers and ASCII) read as the 6.x scene model: node
// tree, transforms from channel defaults, inline meshes, materials and skins, poses,
// lights and takes.
#include <gtest/gtest.h>

#include "sdk/fbx/import/fbx_import.h"
#include "sdk/scene/fbxanimcurve.h"
#include "sdk/scene/fbxanimcurvenode.h"
#include "sdk/scene/fbxanimlayer.h"
#include "sdk/scene/fbxanimstack.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxdocumentinfo.h"
#include "sdk/scene/fbxlight.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxpose.h"
#include "sdk/scene/fbxskin.h"
#include "sdk/scene/fbxsurfacematerial.h"
#include "tests/sdk/fbx/import/import_fixture.h"
#include "tests/sdk/fbx/import/legacy_scenes.h"

namespace lodsdk::fbx {
namespace {

struct Flavour {
    std::uint32_t version;
    bool ascii;
};

void PrintTo(const Flavour& f, std::ostream* out) { *out << f.version << (f.ascii ? " ASCII" : " binary"); }

std::string flavour_name(const ::testing::TestParamInfo<Flavour>& info) {
    return std::to_string(info.param.version) + (info.param.ascii ? "_ascii" : "_binary");
}

class LegacyScene : public ::testing::TestWithParam<Flavour> {
protected:
    void SetUp() override {
        const std::vector<std::uint8_t> bytes = test::legacy_file(GetParam().version, GetParam().ascii);
        ASSERT_TRUE(imported.import_bytes(bytes)) << imported.error();
        body = imported.node("Body");
        ASSERT_NE(body, nullptr);
        mesh = body->GetMesh();
        ASSERT_NE(mesh, nullptr);
    }
    test::ImportedScene imported;
    FbxNode* body = nullptr;
    FbxMesh* mesh = nullptr;
};

TEST_P(LegacyScene, ReportsTheVersionOfItsHeader) {
    const std::vector<std::uint8_t> bytes = test::legacy_file(GetParam().version, GetParam().ascii);
    FbxManager* manager = FbxManager::Create();
    FbxStatus status;
    std::uint32_t version = 0;
    EXPECT_TRUE(ImportFbx(bytes, *FbxScene::Create(manager, ""), status, &version));
    EXPECT_EQ(version, GetParam().ascii && GetParam().version == 3000 ? 5000 : GetParam().version);
    manager->Destroy();
}

TEST_P(LegacyScene, BuildsTheNodeTreeFromChildListsWithTransformsFromChannelDefaults) {
    FbxNode* root = imported.scene().GetRootNode();
    ASSERT_EQ(root->GetChildCount(), 2);
    FbxNode* top = root->GetChild(0);
    EXPECT_STREQ(top->GetName(), "Root");
    EXPECT_STREQ(root->GetChild(1)->GetName(), "Lamp");
    ASSERT_EQ(top->GetChildCount(), 2);
    EXPECT_EQ(top->GetChild(0), body);
    FbxNode* bone1 = top->GetChild(1);
    ASSERT_EQ(bone1->GetChildCount(), 1);
    EXPECT_STREQ(bone1->GetChild(0)->GetName(), "Bone2");
    ASSERT_NE(bone1->GetNodeAttribute(), nullptr);
    EXPECT_EQ(bone1->GetNodeAttribute()->GetAttributeType(), FbxNodeAttribute::eSkeleton);
    // Root's own channels, Body's from the current take.
    EXPECT_EQ(top->LclTranslation.Get(), FbxDouble3(1, 2, 3));
    EXPECT_EQ(body->LclTranslation.Get(), FbxDouble3(0, 0, 5));
    EXPECT_EQ(body->LclScaling.Get(), FbxDouble3(1, 1, 1));
    // As 6.1 writers state it and the vendor's reader takes 5.x nodes.
    for (FbxNode* node : {top, body, bone1})
        EXPECT_EQ(node->InheritType.Get(), FbxTransform::eInheritRSrs) << node->GetName();
}

TEST_P(LegacyScene, ReadsTheInlineMeshWithItsLayersAndMaterials) {
    ASSERT_EQ(mesh->GetControlPointsCount(), 6);
    EXPECT_EQ(mesh->GetControlPointAt(5), FbxVector4(2, 0, 1));
    ASSERT_EQ(mesh->GetPolygonCount(), 2);
    EXPECT_EQ(mesh->GetPolygonVertex(1, 3), 4);

    const FbxLayerElementNormal* normals = mesh->GetElementNormal(0);
    ASSERT_NE(normals, nullptr);
    EXPECT_EQ(normals->GetMappingMode(), FbxLayerElement::eByControlPoint);
    EXPECT_EQ(normals->GetDirectArray().GetCount(), 6);

    ASSERT_EQ(mesh->GetElementUVCount(), 1);
    const FbxLayerElementUV* uv = mesh->GetElementUV(0);
    EXPECT_EQ(uv->GetMappingMode(), FbxLayerElement::eByPolygonVertex);
    EXPECT_EQ(uv->GetReferenceMode(), FbxLayerElement::eIndexToDirect);
    EXPECT_EQ(uv->GetIndexArray().GetAt(2), 4);
    EXPECT_EQ(uv->GetDirectArray().GetAt(4), FbxVector2(0.5, 1));

    const FbxLayerElementMaterial* slots = mesh->GetElementMaterial(0);
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->GetMappingMode(), FbxLayerElement::eByPolygon);
    EXPECT_EQ(slots->GetIndexArray().GetAt(1), 1);
    ASSERT_EQ(body->GetMaterialCount(), 2);
    EXPECT_STREQ(body->GetMaterial(0)->GetName(), "Red");
    EXPECT_STREQ(body->GetMaterial(1)->GetName(), "Blue");
    EXPECT_TRUE(body->GetMaterial(0)->Is<FbxSurfacePhong>());
    EXPECT_EQ(body->GetMaterial(1)->FindProperty("DiffuseColor").Get<FbxDouble3>(), FbxDouble3(0, 0, 1));
}

TEST_P(LegacyScene, ReadsSkinLinksAsClustersWithTheirBindPose) {
    ASSERT_EQ(mesh->GetDeformerCount(FbxDeformer::eSkin), 1);
    auto* skin = static_cast<FbxSkin*>(mesh->GetDeformer(0, FbxDeformer::eSkin));
    ASSERT_EQ(skin->GetClusterCount(), 2);
    FbxCluster* second = skin->GetCluster(1);
    ASSERT_NE(second->GetLink(), nullptr);
    EXPECT_STREQ(second->GetLink()->GetName(), "Bone2");
    ASSERT_EQ(second->GetControlPointIndicesCount(), 4);
    EXPECT_EQ(second->GetControlPointIndices()[3], 5);
    EXPECT_EQ(second->GetControlPointWeights()[0], 0.5);

    ASSERT_EQ(imported.scene().GetPoseCount(), 1);
    FbxPose* pose = imported.scene().GetPose(0);
    EXPECT_TRUE(pose->IsBindPose());
    ASSERT_EQ(pose->GetCount(), 3);
    EXPECT_STREQ(pose->GetNode(2)->GetName(), "Bone2");
}

TEST_P(LegacyScene, ReadsTheLightTheSceneInfoAndTheTake) {
    FbxNode* lamp = imported.node("Lamp");
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(lamp->GetNodeAttribute(), nullptr);
    EXPECT_EQ(lamp->GetNodeAttribute()->GetAttributeType(), FbxNodeAttribute::eLight);
    // The light's settings belong to its attribute.
    EXPECT_EQ(lamp->GetNodeAttribute()->FindProperty("Intensity").Get<double>(), 80.0);
    EXPECT_FALSE(lamp->FindProperty("Intensity").IsValid());
    // Animatable settings are flagged so, switches and choices not (Blender refuses a
    // flagged LightType).
    EXPECT_EQ(lamp->GetNodeAttribute()->FindProperty("Intensity").GetFlags(), FbxString("A"));
    EXPECT_EQ(lamp->GetNodeAttribute()->FindProperty("LightType").GetFlags(), FbxString(""));
    ASSERT_NE(imported.scene().GetSceneInfo(), nullptr);
    EXPECT_EQ(imported.scene().GetSceneInfo()->mTitle, FbxString("strip"));

    ASSERT_EQ(imported.scene().GetSrcObjectCount<FbxAnimStack>(), 1);
    FbxAnimStack* stack = imported.scene().GetSrcObject<FbxAnimStack>(0);
    EXPECT_STREQ(stack->GetName(), "Take 001");
    FbxAnimLayer* layer = stack->GetMember(0);
    FbxNode* bone1 = imported.node("Bone1");
    FbxAnimCurve* turn = bone1->LclRotation.GetCurve(layer, "X");
    ASSERT_NE(turn, nullptr);
    ASSERT_EQ(turn->KeyGetCount(), 2);
    EXPECT_EQ(turn->KeyGetInterpolation(0), FbxAnimCurveDef::eInterpolationCubic);
    EXPECT_EQ(turn->KeyGetValue(1), 90.0f);
    EXPECT_EQ(bone1->LclRotation.GetCurve(layer, "Y"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Flavours, LegacyScene,
                         ::testing::Values(Flavour{5000, false}, Flavour{5800, false}, Flavour{3000, false},
                                           Flavour{5000, true}, Flavour{5800, true}),
                         flavour_name);

}  // namespace
}  // namespace lodsdk::fbx
