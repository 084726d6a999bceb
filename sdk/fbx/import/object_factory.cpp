#include "sdk/fbx/import/object_factory.h"

#include <algorithm>
#include <cctype>

#include "sdk/scene/fbxanimcurve.h"
#include "sdk/scene/fbxanimcurvenode.h"
#include "sdk/scene/fbxanimlayer.h"
#include "sdk/scene/fbxanimstack.h"
#include "sdk/scene/fbxblendshape.h"
#include "sdk/scene/fbxblendshapechannel.h"
#include "sdk/scene/fbxcamera.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxdocumentinfo.h"
#include "sdk/scene/fbxgenericobject.h"
#include "sdk/scene/fbxgeometrykinds.h"
#include "sdk/scene/fbxlight.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxnull.h"
#include "sdk/scene/fbxpose.h"
#include "sdk/scene/fbxshape.h"
#include "sdk/scene/fbxskeleton.h"
#include "sdk/scene/fbxskin.h"
#include "sdk/scene/fbxsurfacematerial.h"
#include "sdk/scene/fbxtexture.h"
#include "sdk/scene/fbxvideo.h"

namespace lodsdk::fbx {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string ShadingModel(const Object& o) {
    const Record* r = o.record ? o.record->Find("ShadingModel") : nullptr;
    return r && !r->values.empty() && r->values[0].IsString() ? Lower(r->values[0].ToString()) : std::string();
}

// Geometry kinds carried through without interpretation; null for other subclasses.
FbxGeometry* CreatePassiveGeometry(const std::string& subclass, const char* name, FbxScene& scene) {
    if (subclass == "NurbsCurve") return FbxNurbsCurve::Create(&scene, name);
    if (subclass == "NurbsSurface") return FbxNurbsSurface::Create(&scene, name);
    if (subclass == "TrimNurbsSurface") return FbxTrimNurbsSurface::Create(&scene, name);
    if (subclass == "Nurb" || subclass == "Nurbs") return FbxNurbs::Create(&scene, name);
    if (subclass == "Patch") return FbxPatch::Create(&scene, name);
    if (subclass == "Line") return FbxLine::Create(&scene, name);
    if (subclass == "Boundary") return FbxBoundary::Create(&scene, name);
    return nullptr;
}

FbxObject* CreateGeometry(const std::string& subclass, const char* name, FbxScene& scene) {
    if (subclass == "Mesh") return FbxMesh::Create(&scene, name);
    if (subclass == "Shape") return FbxShape::Create(&scene, name);
    if (FbxGeometry* geometry = CreatePassiveGeometry(subclass, name, scene)) return geometry;
    return FbxGenericObject::Create(&scene, name);
}

FbxObject* CreateDeformer(const std::string& subclass, const char* name, FbxScene& scene) {
    if (subclass == "Skin") return FbxSkin::Create(&scene, name);
    if (subclass == "Cluster") return FbxCluster::Create(&scene, name);
    if (subclass == "BlendShape") return FbxBlendShape::Create(&scene, name);
    if (subclass == "BlendShapeChannel") return FbxBlendShapeChannel::Create(&scene, name);
    return FbxGenericObject::Create(&scene, name);
}

}  // namespace

FbxNodeAttribute* CreateNodeAttribute(const std::string& subclass, const char* name, FbxScene& scene) {
    if (subclass == "LimbNode" || subclass == "Limb" || subclass == "Root") {
        FbxSkeleton* s = FbxSkeleton::Create(&scene, name);
        s->SetSkeletonType(subclass == "Limb" ? FbxSkeleton::eLimb
                           : subclass == "Root" ? FbxSkeleton::eRoot
                                                : FbxSkeleton::eLimbNode);
        return s;
    }
    if (subclass == "Null") return FbxNull::Create(&scene, name);
    if (subclass == "Camera") return FbxCamera::Create(&scene, name);
    if (subclass == "Light") return FbxLight::Create(&scene, name);
    if (subclass == "CameraSwitcher") return FbxCameraSwitcher::Create(&scene, name);
    if (subclass == "LodGroup") return FbxLODGroup::Create(&scene, name);
    if (subclass == "Marker" || subclass == "IKEffector" || subclass == "FKEffector") {
        return FbxMarker::Create(&scene, name);
    }
    return CreatePassiveGeometry(subclass, name, scene);
}

FbxObject* CreateSceneObject(const Object& o, FbxScene& scene) {
    const char* name = o.name.c_str();
    if (o.kind == "Model") return FbxNode::Create(&scene, name);
    if (o.kind == "Geometry") return CreateGeometry(o.subclass, name, scene);
    if (o.kind == "NodeAttribute") {
        if (FbxNodeAttribute* a = CreateNodeAttribute(o.subclass, name, scene)) return a;
        return FbxNodeAttribute::Create(&scene, name);
    }
    if (o.kind == "Deformer") return CreateDeformer(o.subclass, name, scene);
    if (o.kind == "Pose") return FbxPose::Create(&scene, name);
    if (o.kind == "Material") {
        const std::string model = ShadingModel(o);
        if (model == "phong") return FbxSurfacePhong::Create(&scene, name);
        if (model == "lambert") return FbxSurfaceLambert::Create(&scene, name);
        return FbxSurfaceMaterial::Create(&scene, name);
    }
    if (o.kind == "Texture") return FbxFileTexture::Create(&scene, name);
    if (o.kind == "Video") return FbxVideo::Create(&scene, name);
    if (o.kind == "AnimationStack") return FbxAnimStack::Create(&scene, name);
    if (o.kind == "AnimationLayer") return FbxAnimLayer::Create(&scene, name);
    if (o.kind == "AnimationCurveNode") return FbxAnimCurveNode::Create(&scene, name);
    if (o.kind == "AnimationCurve") return FbxAnimCurve::Create(&scene, name);
    if (o.kind == "SceneInfo") return FbxDocumentInfo::Create(&scene, name);
    return FbxGenericObject::Create(&scene, name);
}

}  // namespace lodsdk::fbx
