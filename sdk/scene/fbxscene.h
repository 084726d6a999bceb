#pragma once
// The scene: a document with a root node, global settings, poses and the current
// animation stack. Creating a scene creates its root node ("RootNode", the object a
// file's id 0 stands for) and its global settings as members; a scene that loses
// either gets a new one.

#include <unordered_set>

#include "sdk/scene/fbxdocument.h"

namespace lodsdk {

class FbxNode;
class FbxGlobalSettings;
class FbxPose;
class FbxAnimStack;
class FbxSurfaceMaterial;
class FbxTexture;
class FbxGeometry;
class FbxGeometryBase;

class FbxScene : public FbxDocument {
    LODSDK_OBJECT_DECLARE(FbxScene, FbxDocument)
public:
    FbxNode* GetRootNode() const { return mRootNode; }
    FbxGlobalSettings& GetGlobalSettings() const { return *mGlobalSettings; }
    FbxDocumentInfo* GetSceneInfo() const { return GetDocumentInfo(); }
    void SetSceneInfo(FbxDocumentInfo* info) { SetDocumentInfo(info); }

    // Poses, in the order they were added. AddPose makes the pose a member.
    bool AddPose(FbxPose* pose);
    bool RemovePose(FbxPose* pose);
    bool RemovePose(int index);
    int GetPoseCount() const { return static_cast<int>(mPoses.size()); }
    FbxPose* GetPose(int index) const;

    // The animation stack that evaluation uses; a member stack, or null.
    bool SetCurrentAnimationStack(FbxAnimStack* stack);
    FbxAnimStack* GetCurrentAnimationStack() const { return mCurrentStack; }

    // Members by class (conveniences over GetSrcObject with a class criterion).
    int GetNodeCount() const;
    FbxNode* GetNode(int index) const;
    int GetMaterialCount() const;
    FbxSurfaceMaterial* GetMaterial(int index) const;
    int GetTextureCount() const;
    FbxTexture* GetTexture(int index) const;
    int GetGeometryCount() const;
    FbxGeometry* GetGeometry(int index) const;

    // Removes every member except the root node and the global settings, and resets
    // the root node and the settings.
    void Clear();

    FbxObject* Clone(ECloneType type = eDeepClone, FbxObject* container = nullptr, void* set = nullptr) const override;
    // A deep clone in which the geometries named keep none of their geometry (control
    // points, polygons, edges, layer elements), for a caller that rebuilds them: of those,
    // only what every node attribute has (name, properties, kept records, connections)
    // is copied. Costs no memory for geometry that is about to be replaced.
    FbxScene* CloneWithoutGeometryOf(const std::unordered_set<const FbxGeometryBase*>& rebuilt) const;
    FbxObject& Copy(const FbxObject& source) override;

protected:
    FbxScene(FbxManager& manager, const char* name);
    void RemapReferences(const FbxCloneMap& map) override;
    void OnSrcDisconnected(FbxObject* src) override;

private:
    void EnsureRootAndSettings();

    FbxNode* mRootNode = nullptr;
    FbxGlobalSettings* mGlobalSettings = nullptr;
    std::vector<FbxPose*> mPoses;
    FbxAnimStack* mCurrentStack = nullptr;
};

}  // namespace lodsdk
