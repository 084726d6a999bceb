#include "sdk/fbx/export/object_kind.h"

#include "sdk/scene/fbxanimcurve.h"
#include "sdk/scene/fbxanimcurvenode.h"
#include "sdk/scene/fbxanimlayer.h"
#include "sdk/scene/fbxanimstack.h"
#include "sdk/scene/fbxblendshape.h"
#include "sdk/scene/fbxblendshapechannel.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxpose.h"
#include "sdk/scene/fbxshape.h"
#include "sdk/scene/fbxskeleton.h"
#include "sdk/scene/fbxskin.h"

namespace lodsdk::fbx {

namespace {

const char* SkeletonSubclass(const FbxSkeleton& skeleton) {
    switch (skeleton.GetSkeletonType()) {
    case FbxSkeleton::eRoot: return "Root";
    case FbxSkeleton::eLimb: return "Limb";
    default: return "LimbNode";
    }
}

const char* AttributeSubclass(const FbxNodeAttribute* attribute) {
    if (!attribute) return "Null";
    if (const auto* skeleton = FbxCast<FbxSkeleton>(attribute)) return SkeletonSubclass(*skeleton);
    switch (attribute->GetAttributeType()) {
    case FbxNodeAttribute::eMesh: return "Mesh";
    case FbxNodeAttribute::eSkeleton: return "LimbNode";
    case FbxNodeAttribute::eCamera: return "Camera";
    case FbxNodeAttribute::eCameraSwitcher: return "CameraSwitcher";
    case FbxNodeAttribute::eLight: return "Light";
    case FbxNodeAttribute::eMarker: return "Marker";
    case FbxNodeAttribute::eLODGroup: return "LodGroup";
    case FbxNodeAttribute::eNurbs: return "Nurb";
    case FbxNodeAttribute::ePatch: return "Patch";
    case FbxNodeAttribute::eNurbsCurve: return "NurbsCurve";
    case FbxNodeAttribute::eNurbsSurface: return "NurbsSurface";
    case FbxNodeAttribute::eTrimNurbsSurface: return "TrimNurbsSurface";
    case FbxNodeAttribute::eBoundary: return "Boundary";
    case FbxNodeAttribute::eLine: return "Line";
    default: return "Null";
    }
}

// The subclass the file gave, unless it contradicts what the object is now.
std::string KeepFileSubclass(const FbxObject& object, const char* derived, bool isMesh) {
    const std::string& file = object.GetFileTypeInfo().subClass;
    if (file.empty() || (file == "Mesh") != isMesh) return derived;
    return file;
}

FileKind NodeKind(const FbxNode& node) {
    const FbxNodeAttribute* attribute = node.GetNodeAttribute();
    const bool mesh = attribute && attribute->GetAttributeType() == FbxNodeAttribute::eMesh;
    return {"Model", "Model", KeepFileSubclass(node, AttributeSubclass(attribute), mesh)};
}

FileKind AttributeKind(const FbxNodeAttribute& attribute) {
    if (attribute.Is<FbxMesh>()) return {"Geometry", "Geometry", "Mesh"};
    if (attribute.Is<FbxShape>()) return {"Geometry", "Geometry", "Shape"};
    const FbxFileTypeInfo& file = attribute.GetFileTypeInfo();
    if (file.recordName == "Geometry") return {file.recordName, file.className, file.subClass};
    if (attribute.Is<FbxGeometry>()) return {"Geometry", "Geometry", AttributeSubclass(&attribute)};
    return {"NodeAttribute", "NodeAttribute",
            KeepFileSubclass(attribute, AttributeSubclass(&attribute), false)};
}

std::optional<FileKind> KeptKind(const FbxObject& object) {
    const FbxFileTypeInfo& file = object.GetFileTypeInfo();
    if (file.recordName.empty()) return std::nullopt;
    return FileKind{file.recordName, file.className.empty() ? file.recordName : file.className, file.subClass};
}

}  // namespace

bool DerivesFrom(const FbxObject& object, std::string_view className) {
    for (FbxClassId id = object.GetClassId(); id.IsValid(); id = id.GetParent())
        if (className == id.GetName()) return true;
    return false;
}

std::optional<FileKind> FileKindOf(const FbxObject& object) {
    if (const auto* node = FbxCast<FbxNode>(&object)) return NodeKind(*node);
    if (const auto* attribute = FbxCast<FbxNodeAttribute>(&object)) return AttributeKind(*attribute);
    if (object.Is<FbxSkin>()) return FileKind{"Deformer", "Deformer", "Skin"};
    if (object.Is<FbxBlendShape>()) return FileKind{"Deformer", "Deformer", "BlendShape"};
    if (object.Is<FbxCluster>()) return FileKind{"Deformer", "SubDeformer", "Cluster"};
    if (object.Is<FbxBlendShapeChannel>()) return FileKind{"Deformer", "SubDeformer", "BlendShapeChannel"};
    if (const auto* pose = FbxCast<FbxPose>(&object))
        return FileKind{"Pose", "Pose", pose->IsBindPose() ? "BindPose" : "RestPose"};
    if (DerivesFrom(object, "FbxSurfaceMaterial")) return FileKind{"Material", "Material", ""};
    if (DerivesFrom(object, "FbxTexture")) return FileKind{"Texture", "Texture", ""};
    if (DerivesFrom(object, "FbxVideo")) return FileKind{"Video", "Video", "Clip"};
    if (object.Is<FbxAnimStack>()) return FileKind{"AnimationStack", "AnimStack", ""};
    if (object.Is<FbxAnimLayer>()) return FileKind{"AnimationLayer", "AnimLayer", ""};
    if (object.Is<FbxAnimCurveNode>()) return FileKind{"AnimationCurveNode", "AnimCurveNode", ""};
    if (object.Is<FbxAnimCurve>()) return FileKind{"AnimationCurve", "AnimCurve", ""};
    if (DerivesFrom(object, "FbxDocument") || DerivesFrom(object, "FbxDocumentInfo") ||
        DerivesFrom(object, "FbxGlobalSettings"))
        return std::nullopt;
    return KeptKind(object);
}

}  // namespace lodsdk::fbx
