#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <unordered_set>

#include "sdk/core/fbxmanager.h"
#include "sdk/scene/fbxanimcurve.h"
#include "sdk/scene/fbxanimcurvenode.h"
#include "sdk/scene/fbxanimlayer.h"
#include "sdk/scene/fbxanimstack.h"
#include "sdk/scene/fbxblendshape.h"
#include "sdk/scene/fbxblendshapechannel.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxgenericobject.h"
#include "sdk/scene/fbxglobalsettings.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxpose.h"
#include "sdk/scene/fbxscene.h"
#include "sdk/scene/fbxshape.h"
#include "sdk/scene/fbxskin.h"
#include "sdk/scene/fbxsurfacematerial.h"
#include "sdk/scene/fbxtexture.h"
#include "sdk/scene/fbxvideo.h"

namespace lodsdk {
namespace {

// Every object reachable from the scene, in a stable order (breadth-first through
// sources in connection order).
std::vector<const FbxObject*> Objects(const FbxScene& scene) {
    std::vector<const FbxObject*> objects{&scene};
    std::unordered_set<const FbxObject*> seen{&scene};
    for (std::size_t i = 0; i < objects.size(); ++i)
        for (const FbxConnection& link : objects[i]->GetSrcConnections())
            if (seen.insert(link.src).second) objects.push_back(link.src);
    return objects;
}

// What a writer sees: per object its class, name, file identity, properties, kept
// records and class data, and every link by object position, in link order.
std::string Describe(const FbxScene& scene) {
    const std::vector<const FbxObject*> objects = Objects(scene);
    std::map<const FbxObject*, std::size_t> position;
    for (std::size_t i = 0; i < objects.size(); ++i) position[objects[i]] = i;
    std::ostringstream out;
    std::vector<const FbxConnection*> links;
    for (const FbxObject* o : objects) {
        out << o->GetClassId().GetName() << " '" << o->GetName() << "' id=" << o->GetFileId()
            << " type=" << o->GetFileTypeInfo().subClass << " kept=" << o->GetKeptRecords().size();
        for (const FbxPropertyEntry& e : o->GetPropertyTable().Entries()) {
            out << " [" << e.name << ':' << e.type << ':' << e.flags;
            for (const FbxPropertyValue& v : e.values) out << ',' << v.GetCode() << v.AsDouble() << v.AsString();
            out << ']';
        }
        if (const auto* mesh = FbxCast<FbxMesh>(o)) {
            out << " points=" << mesh->GetControlPointsCount() << " corners=" << mesh->GetPolygonVertexCount()
                << " uv=" << mesh->GetElementUVCount() << " layers=" << mesh->GetLayerCount();
            for (int i = 0; i < mesh->GetControlPointsCount(); ++i) out << ' ' << mesh->GetControlPointAt(i)[0];
        }
        if (const auto* cluster = FbxCast<FbxCluster>(o)) out << " influences=" << cluster->GetControlPointIndicesCount();
        if (const auto* curve = FbxCast<FbxAnimCurve>(o)) out << " keys=" << curve->KeyGetCount();
        if (const auto* video = FbxCast<FbxVideo>(o)) out << " content=" << video->GetContent().size();
        if (const auto* pose = FbxCast<FbxPose>(o))
            for (int i = 0; i < pose->GetCount(); ++i) out << " pose->" << position[pose->GetNode(i)];
        out << '\n';
        for (const FbxConnection& link : o->GetDstConnections()) links.push_back(&link);
    }
    std::sort(links.begin(), links.end(), [](auto* a, auto* b) { return a->order < b->order; });
    for (const FbxConnection* link : links)
        if (position.count(link->dst))
            out << position[link->src] << '.' << link->srcProperty << " -> " << position[link->dst] << '.'
                << link->dstProperty << '\n';
    out << "poses=" << scene.GetPoseCount() << " stack=" << (scene.GetCurrentAnimationStack() ? position[scene.GetCurrentAnimationStack()] : 0)
        << " takes=" << scene.GetTakeInfoCount();
    return out.str();
}

class CloneTest : public testing::Test {
protected:
    void SetUp() override {
        FbxNode* root = scene->GetRootNode();
        body = FbxNode::Create(scene, "body");
        bone = FbxNode::Create(scene, "bone");
        root->AddChild(body);
        root->AddChild(bone);
        body->SetFileId(1001);
        body->LclTranslation.Set(FbxDouble3(1, 2, 3));

        mesh = FbxMesh::Create(scene, "mesh");
        mesh->InitControlPoints(3);
        mesh->SetControlPointAt(FbxVector4(5, 0, 0), 1);
        mesh->BeginPolygon();
        for (int v : {0, 1, 2}) mesh->AddPolygon(v);
        mesh->EndPolygon();
        FbxLayerElementUV* uv = mesh->CreateElementUV("map1");
        uv->GetDirectArray().Add(FbxVector2(0.5, 0.5));
        fbx::Record kept;
        kept.name = "Edges";
        kept.values.push_back(fbx::Value::Int32(3));
        mesh->GetKeptRecords().push_back(kept);
        body->AddNodeAttribute(mesh);

        FbxSurfacePhong* red = FbxSurfacePhong::Create(scene, "red");
        FbxSurfaceLambert* blue = FbxSurfaceLambert::Create(scene, "blue");
        body->AddMaterial(red);
        body->AddMaterial(blue);
        FbxFileTexture* texture = FbxFileTexture::Create(scene, "tex");
        red->Diffuse.ConnectSrcObject(texture);
        FbxVideo* video = FbxVideo::Create(scene, "video");
        video->SetContent({1, 2, 3});
        texture->ConnectSrcObject(video);

        FbxSkin* skin = FbxSkin::Create(scene, "skin");
        mesh->AddDeformer(skin);
        cluster = FbxCluster::Create(scene, "cluster");
        skin->AddCluster(cluster);
        cluster->SetLink(bone);
        cluster->AddControlPointIndex(1, 1.0);

        FbxBlendShape* blend = FbxBlendShape::Create(scene, "blend");
        blend->SetGeometry(mesh);
        FbxBlendShapeChannel* channel = FbxBlendShapeChannel::Create(scene, "channel");
        blend->AddBlendShapeChannel(channel);
        FbxShape* shape = FbxShape::Create(scene, "shape");
        shape->InitControlPoints(3);
        shape->AddControlPointIndex(2);
        channel->AddTargetShape(shape);

        FbxPose* pose = FbxPose::Create(scene, "bind");
        pose->Add(bone, FbxMatrix());
        pose->Add(body, FbxMatrix());
        scene->AddPose(pose);

        FbxAnimStack* stack = FbxAnimStack::Create(scene, "Take 001");
        FbxAnimLayer* layer = FbxAnimLayer::Create(scene, "BaseLayer");
        stack->AddMember(layer);
        scene->SetCurrentAnimationStack(stack);
        FbxAnimCurve* curve = bone->LclRotation.GetCurve(layer, "Z", true);
        curve->KeyAdd(FbxTime(0));
        FbxTakeInfo take;
        take.mName = "Take 001";
        scene->SetTakeInfo(take);

        FbxGenericObject* unknown = FbxGenericObject::Create(scene, "selection");
        unknown->SetFileTypeInfo({"SelectionNode", "SelectionNode", "Whatever"});
        FbxPropertyEntry entry;
        entry.name = "Custom";
        entry.type = "KString";
        entry.flags = "U";
        entry.values.push_back(FbxPropertyValue::Text("x"));
        unknown->AddProperty(entry);
        unknown->ConnectSrcObject(body);   // object links among unknown objects survive too
    }
    void TearDown() override { manager->Destroy(); }

    FbxManager* manager = FbxManager::Create();
    FbxScene* scene = FbxScene::Create(manager, "My Scene");
    FbxNode* body = nullptr;
    FbxNode* bone = nullptr;
    FbxMesh* mesh = nullptr;
    FbxCluster* cluster = nullptr;
};

TEST_F(CloneTest, DeepCloneIsTheSameSceneMadeOfOtherObjects) {
    auto* clone = FbxCast<FbxScene>(scene->Clone(FbxObject::eDeepClone, nullptr, nullptr));
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, scene);
    EXPECT_EQ(Describe(*clone), Describe(*scene));

    const std::vector<const FbxObject*> original = Objects(*scene), copied = Objects(*clone);
    const std::unordered_set<const FbxObject*> originals(original.begin(), original.end());
    for (const FbxObject* object : copied) EXPECT_FALSE(originals.count(object)) << object->GetName();

    FbxNode* clonedBody = clone->GetRootNode()->GetChild(0);
    FbxNode* clonedBone = clone->GetRootNode()->GetChild(1);
    auto* clonedMesh = clonedBody->GetMesh();
    ASSERT_NE(clonedMesh, nullptr);
    auto* clonedCluster = FbxCast<FbxSkin>(clonedMesh->GetDeformer(0, FbxDeformer::eSkin))->GetCluster(0);
    EXPECT_EQ(clonedCluster->GetLink(), clonedBone);
    EXPECT_EQ(clone->GetPose(0)->GetNode(0), clonedBone);
    EXPECT_EQ(clonedMesh->GetScene(), clone);
    EXPECT_EQ(clonedMesh->GetKeptRecords(), mesh->GetKeptRecords());
    EXPECT_EQ(clonedBody->GetFileId(), 1001);
    EXPECT_EQ(clone->GetCurrentAnimationStack()->GetScene(), clone);
}

TEST_F(CloneTest, ChangesToTheCloneStayInTheClone) {
    const std::string before = Describe(*scene);
    auto* clone = FbxCast<FbxScene>(scene->Clone());
    FbxNode* clonedBody = clone->GetRootNode()->GetChild(0);
    FbxMesh* clonedMesh = clonedBody->GetMesh();
    clonedMesh->Reset();
    clonedMesh->InitControlPoints(1);
    clonedBody->LclTranslation.Set(FbxDouble3(9, 9, 9));
    clonedBody->SetName("renamed");
    FbxCast<FbxSkin>(clonedMesh->GetDeformer(0, FbxDeformer::eSkin))->GetCluster(0)->SetControlPointIWCount(0);
    clonedBody->RemoveNodeAttribute(clonedMesh);
    clone->GetRootNode()->GetChild(1)->Destroy();
    EXPECT_EQ(Describe(*scene), before);
    EXPECT_EQ(body->LclTranslation.Get(), FbxDouble3(1, 2, 3));
    EXPECT_EQ(cluster->GetLink(), bone);
}

TEST_F(CloneTest, DestroyingTheCloneLeavesTheManagerAsBefore) {
    const int before = manager->GetObjectCount();
    const std::string description = Describe(*scene);
    FbxObject* clone = scene->Clone();
    EXPECT_EQ(manager->GetObjectCount(), 2 * before);
    clone->Destroy(true);
    EXPECT_EQ(manager->GetObjectCount(), before);
    EXPECT_EQ(Describe(*scene), description);
}

TEST_F(CloneTest, GeometryToBeRebuiltIsLeftOutAndEverythingElseCopied) {
    FbxMesh* other = FbxMesh::Create(scene, "other");
    other->InitControlPoints(2);
    bone->AddNodeAttribute(other);
    auto* clone = scene->CloneWithoutGeometryOf({mesh});
    const FbxMesh* bare = clone->GetRootNode()->GetChild(0)->GetMesh();
    EXPECT_EQ(bare->GetControlPointsCount(), 0);
    EXPECT_EQ(bare->GetPolygonCount(), 0);
    EXPECT_EQ(bare->GetElementUVCount(), 0);
    EXPECT_EQ(bare->GetLayerCount(), 0);
    EXPECT_STREQ(bare->GetName(), "mesh");
    EXPECT_EQ(bare->GetKeptRecords(), mesh->GetKeptRecords());
    EXPECT_EQ(bare->GetDeformerCount(), 2);
    const auto* skin = FbxCast<FbxSkin>(bare->GetDeformer(0, FbxDeformer::eSkin));
    EXPECT_EQ(skin->GetCluster(0)->GetControlPointIndicesCount(), 1);
    EXPECT_EQ(clone->GetRootNode()->GetChild(1)->GetMesh()->GetControlPointsCount(), 2);
    // Given its geometry back, the clone is the scene again.
    FbxMesh* rebuilt = clone->GetRootNode()->GetChild(0)->GetMesh();
    rebuilt->InitControlPoints(3);
    rebuilt->SetControlPointAt(FbxVector4(5, 0, 0), 1);
    rebuilt->BeginPolygon();
    for (int v : {0, 1, 2}) rebuilt->AddPolygon(v);
    rebuilt->EndPolygon();
    rebuilt->CreateElementUV("map1")->GetDirectArray().Add(FbxVector2(0.5, 0.5));
    EXPECT_EQ(Describe(*clone), Describe(*scene));
    EXPECT_EQ(mesh->GetControlPointsCount(), 3);
}

TEST_F(CloneTest, SingleObjectCloneCopiesDataButNoLinks) {
    auto* copy = FbxCast<FbxMesh>(mesh->Clone(FbxObject::eDeepClone, scene));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetControlPointAt(1), FbxVector4(5, 0, 0));
    EXPECT_EQ(copy->GetElementUV("map1")->GetDirectArray().GetAt(0), FbxVector2(0.5, 0.5));
    EXPECT_EQ(copy->GetLayer(0)->GetUVs(), copy->GetElementUV(0));
    EXPECT_EQ(copy->GetDeformerCount(), 0);
    EXPECT_EQ(copy->GetNodeCount(), 0);
    EXPECT_TRUE(scene->IsMember(copy));
}

}  // namespace
}  // namespace lodsdk
