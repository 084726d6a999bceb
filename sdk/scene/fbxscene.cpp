#include "sdk/scene/fbxscene.h"

#include <algorithm>
#include <unordered_set>

#include "sdk/core/fbxmanager.h"
#include "sdk/scene/fbxanimstack.h"
#include "sdk/scene/fbxgeometry.h"
#include "sdk/scene/fbxgeometrybase.h"
#include "sdk/scene/fbxglobalsettings.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxpose.h"
#include "sdk/scene/fbxsurfacematerial.h"
#include "sdk/scene/fbxtexture.h"

namespace lodsdk {

LODSDK_OBJECT_IMPLEMENT(FbxScene)

FbxScene::FbxScene(FbxManager& manager, const char* name) : FbxDocument(manager, name) {
    EnsureRootAndSettings();
}

void FbxScene::EnsureRootAndSettings() {
    if (!mRootNode) {
        mRootNode = FbxNode::Create(GetFbxManager(), "RootNode");
        AddMember(mRootNode);
    }
    if (!mGlobalSettings) {
        mGlobalSettings = FbxGlobalSettings::Create(GetFbxManager(), "GlobalSettings");
        AddMember(mGlobalSettings);
    }
}

bool FbxScene::AddPose(FbxPose* pose) {
    if (!pose || std::find(mPoses.begin(), mPoses.end(), pose) != mPoses.end()) return false;
    AddMember(pose);
    mPoses.push_back(pose);
    return true;
}

bool FbxScene::RemovePose(FbxPose* pose) {
    auto it = std::find(mPoses.begin(), mPoses.end(), pose);
    if (it == mPoses.end()) return false;
    mPoses.erase(it);
    return true;
}

bool FbxScene::RemovePose(int index) { return RemovePose(GetPose(index)); }

FbxPose* FbxScene::GetPose(int index) const {
    if (index < 0 || index >= GetPoseCount()) return nullptr;
    return mPoses[static_cast<std::size_t>(index)];
}

bool FbxScene::SetCurrentAnimationStack(FbxAnimStack* stack) {
    if (stack && !IsMember(stack)) return false;
    mCurrentStack = stack;
    return true;
}

int FbxScene::GetNodeCount() const { return GetSrcObjectCount<FbxNode>(); }
FbxNode* FbxScene::GetNode(int index) const { return GetSrcObject<FbxNode>(index); }
int FbxScene::GetMaterialCount() const { return GetSrcObjectCount<FbxSurfaceMaterial>(); }
FbxSurfaceMaterial* FbxScene::GetMaterial(int index) const { return GetSrcObject<FbxSurfaceMaterial>(index); }
int FbxScene::GetTextureCount() const { return GetSrcObjectCount<FbxTexture>(); }
FbxTexture* FbxScene::GetTexture(int index) const { return GetSrcObject<FbxTexture>(index); }
int FbxScene::GetGeometryCount() const { return GetSrcObjectCount<FbxGeometry>(); }
FbxGeometry* FbxScene::GetGeometry(int index) const { return GetSrcObject<FbxGeometry>(index); }

void FbxScene::Clear() {
    // Every member and everything reached through sources, except this scene, its root
    // node and its settings.
    std::unordered_set<FbxObject*> keep{this, mRootNode, mGlobalSettings};
    std::vector<FbxObject*> doomed;
    std::unordered_set<FbxObject*> seen(keep);
    std::vector<const FbxObject*> queue{this, mRootNode, mGlobalSettings};
    for (std::size_t i = 0; i < queue.size(); ++i)
        for (const FbxConnection& link : queue[i]->GetSrcConnections()) {
            if (link.src->Is<FbxDocument>() || !seen.insert(link.src).second) continue;
            doomed.push_back(link.src);
            queue.push_back(link.src);
        }
    GetFbxManager()->DestroyObjects(doomed);
    for (FbxObject* kept : {static_cast<FbxObject*>(mRootNode), static_cast<FbxObject*>(mGlobalSettings)}) {
        kept->GetPropertyTable().Clear();
        kept->GetKeptRecords().clear();
        kept->ClearFileId();
    }
    mPoses.clear();
    mCurrentStack = nullptr;
    ClearTakeInfos();
    SetCurrentTakeName("");
    GetKeptRecords().clear();
}

namespace {

// Members of the scene and everything their sources reach, other documents excepted.
std::vector<const FbxObject*> CollectSceneObjects(const FbxScene& scene) {
    std::vector<const FbxObject*> objects{&scene};
    std::unordered_set<const FbxObject*> seen{&scene};
    for (std::size_t i = 0; i < objects.size(); ++i)
        for (const FbxConnection& link : objects[i]->GetSrcConnections()) {
            if (link.src->Is<FbxDocument>() || !seen.insert(link.src).second) continue;
            objects.push_back(link.src);
        }
    return objects;
}

}  // namespace

FbxObject* FbxScene::Clone(ECloneType, FbxObject*, void*) const { return CloneWithoutGeometryOf({}); }

FbxScene* FbxScene::CloneWithoutGeometryOf(const std::unordered_set<const FbxGeometryBase*>& rebuilt) const {
    FbxScene* copy = FbxScene::Create(GetFbxManager(), GetName());
    FbxCloneMap map{{this, copy}, {mRootNode, copy->mRootNode}, {mGlobalSettings, copy->mGlobalSettings}};

    const std::vector<const FbxObject*> objects = CollectSceneObjects(*this);
    for (const FbxObject* object : objects) {
        if (map.count(object)) continue;
        FbxObject* fresh = object->NewInstance(*GetFbxManager());
        Register(fresh);
        map.emplace(object, fresh);
    }
    for (const FbxObject* object : objects) {
        const auto* geometry = FbxCast<FbxGeometryBase>(object);
        if (geometry != nullptr && rebuilt.count(geometry) != 0)
            static_cast<FbxNodeAttribute*>(map[object])->FbxNodeAttribute::Copy(*object);
        else
            map[object]->Copy(*object);
    }

    // Links among the copied objects, in their original order.
    std::vector<const FbxConnection*> links;
    for (const FbxObject* object : objects)
        for (const FbxConnection& link : object->GetDstConnections())
            if (map.count(link.dst)) links.push_back(&link);
    std::sort(links.begin(), links.end(), [](const FbxConnection* a, const FbxConnection* b) { return a->order < b->order; });
    for (const FbxConnection* link : links)
        Connect(map[link->src], link->srcProperty, map[link->dst], link->dstProperty);

    for (const FbxObject* object : objects) map[object]->RemapReferences(map);
    return copy;
}

FbxObject& FbxScene::Copy(const FbxObject& source) {
    FbxDocument::Copy(source);
    if (const auto* scene = FbxCast<FbxScene>(&source)) {
        mPoses = scene->mPoses;
        mCurrentStack = scene->mCurrentStack;
    }
    return *this;
}

void FbxScene::RemapReferences(const FbxCloneMap& map) {
    FbxDocument::RemapReferences(map);
    std::vector<FbxPose*> poses;
    for (FbxPose* pose : mPoses)
        if (auto it = map.find(pose); it != map.end()) poses.push_back(static_cast<FbxPose*>(it->second));
    mPoses = std::move(poses);
    auto stack = map.find(mCurrentStack);
    mCurrentStack = stack == map.end() ? nullptr : static_cast<FbxAnimStack*>(stack->second);
}

void FbxScene::OnSrcDisconnected(FbxObject* src) {
    FbxDocument::OnSrcDisconnected(src);
    std::erase(mPoses, src);
    if (src == mCurrentStack) mCurrentStack = nullptr;
    if (src == mRootNode) mRootNode = nullptr;
    if (src == mGlobalSettings) mGlobalSettings = nullptr;
    EnsureRootAndSettings();
}

}  // namespace lodsdk
