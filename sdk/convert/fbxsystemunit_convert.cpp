// Conversion of a scene to another length unit, as the axis conversion works: the
// ratio s of the units becomes a uniform scale of the nodes directly under the root
// (their translation, pivots and offsets re-expressed, their scaling times s, with
// the animation of each); everything below them, and all geometry, keeps its numbers
// and inherits the scale, so every reader shows the same local values as in the
// source unit. Nodes that do not inherit their parent's scale (InheritType Rrs) take
// it into their own scaling. Bind matrices that are global follow: cluster links and
// associate models become S * M, global pose matrices of every node but the root
// S * M, local pose matrices of root-level nodes S * M and of the Rrs nodes M * S;
// cluster Transform matrices stay (both of their factors change by S). Camera and
// light distances, lengths in the scene's unit, are times s.

#include <cmath>

#include "sdk/convert/anim_curve_edit.h"
#include "sdk/convert/bind_matrix_edit.h"
#include "sdk/scene/fbxcamera.h"
#include "sdk/scene/fbxglobalsettings.h"
#include "sdk/scene/fbxlight.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxscene.h"
#include "sdk/scene/fbxsystemunit.h"
#include "sdk/scene/node_walk.h"

namespace lodsdk {
namespace {

FbxDouble3 Affine(const FbxDouble3& v, double factor, const FbxDouble3& offset) {
    return {v[0] * factor + offset[0], v[1] * factor + offset[1], v[2] * factor + offset[2]};
}

// value := factor * value + offset, for the stored (or default) value and its animation.
void ScaleVector(FbxPropertyT<FbxDouble3>& property, double factor, const FbxDouble3& offset = FbxDouble3()) {
    const FbxDouble3 value = property.Get();
    const FbxDouble3 scaled = Affine(value, factor, offset);
    if (!(scaled == value)) property.Set(scaled);
    ScaleAnimation(property, factor, {offset[0], offset[1], offset[2]});
}

// Scales the stored value of a length property (when it has one) and its animation.
void ScaleProperty(FbxObject& object, const char* name, double factor) {
    FbxProperty property(&object, name);
    if (FbxPropertyEntry* entry = property.GetEntry())
        for (FbxPropertyValue& value : entry->values)
            if (value.IsReal() || value.IsInteger())
                value = FbxPropertyValue::Real(value.AsDouble() * factor, value.IsReal() ? value.GetCode() : 'D');
    ScaleAnimation(property, factor);
}

// Local matrix L becomes S * L: T, the rotation offset and pivot times s; the scaling
// times s about the unchanged scaling pivot p, so the scaling offset becomes
// s * offset + (s - 1) * p.
void ScaleRootLevelNode(FbxNode& node, double s, const FbxSystemUnit::ConversionOptions& options) {
    ScaleVector(node.LclTranslation, s);
    ScaleVector(node.RotationOffset, s);
    ScaleVector(node.RotationPivot, s);
    const FbxDouble3 pivot = node.ScalingPivot.Get();
    ScaleVector(node.ScalingOffset, s, {(s - 1) * pivot[0], (s - 1) * pivot[1], (s - 1) * pivot[2]});
    ScaleVector(node.LclScaling, s);
    if (!options.mConvertLimitComponents) return;
    for (const char* name : {"TranslationMin", "TranslationMax", "ScalingMin", "ScalingMax"})
        ScaleProperty(node, name, s);
}

// A node that ignores its parents' scale: its own scaling times s, about its scaling
// pivot p (the offset gains (s - 1) * S * p for its stored scaling S).
void ScaleRrsNode(FbxNode& node, double s) {
    const FbxDouble3 pivot = node.ScalingPivot.Get(), scaling = node.LclScaling.Get();
    ScaleVector(node.ScalingOffset, 1.0,
                {(s - 1) * scaling[0] * pivot[0], (s - 1) * scaling[1] * pivot[1], (s - 1) * scaling[2] * pivot[2]});
    ScaleVector(node.LclScaling, s);
}

bool IgnoresParentScale(const FbxNode& node) { return node.InheritType.Get() == FbxTransform::eInheritRrs; }

void ScaleNodes(FbxScene& scene, double s, const FbxSystemUnit::ConversionOptions& options) {
    FbxNode* root = scene.GetRootNode();
    ForEachNode(root, [&](FbxNode& node) {
        if (&node == root) return;
        if (node.GetParent() == root)
            ScaleRootLevelNode(node, s, options);
        else if (options.mConvertRrsNodes && IgnoresParentScale(node))
            ScaleRrsNode(node, s);
    });
}

void ScaleAttributes(FbxScene& scene, double factor, const FbxSystemUnit::ConversionOptions& options) {
    static const char* const kCameraLengths[] = {"Position", "InterestPosition", "FocusDistance"};
    static const char* const kCameraPlanes[] = {"NearPlane", "FarPlane"};
    static const char* const kLightLengths[] = {"DecayStart", "NearAttenuationStart", "NearAttenuationEnd",
                                                "FarAttenuationStart", "FarAttenuationEnd"};
    for (int i = 0; i < scene.GetSrcObjectCount<FbxCamera>(); ++i) {
        FbxCamera& camera = *scene.GetSrcObject<FbxCamera>(i);
        for (const char* name : kCameraLengths) ScaleProperty(camera, name, factor);
        if (options.mConvertCameraClipPlanes)
            for (const char* name : kCameraPlanes) ScaleProperty(camera, name, factor);
    }
    for (int i = 0; i < scene.GetSrcObjectCount<FbxLight>(); ++i)
        for (const char* name : kLightLengths) ScaleProperty(*scene.GetSrcObject<FbxLight>(i), name, factor);
}

void ScaleBindMatrices(FbxScene& scene, double s, const FbxSystemUnit::ConversionOptions& options) {
    FbxAMatrix scale;
    scale.SetS(FbxVector4(s, s, s));
    if (options.mConvertClusters) EditClusterMatrices(scene, {}, [&scale](FbxAMatrix& m) { m = scale * m; });
    const FbxMatrix full(scale);
    const FbxNode* root = scene.GetRootNode();
    EditPoseMatrices(scene, [&](const FbxNode* node, const FbxMatrix& m, bool local) {
        if (!node || node == root) return m;
        if (!local || node->GetParent() == root) return full * m;
        return options.mConvertRrsNodes && IgnoresParentScale(*node) ? m * full : m;
    });
}

}  // namespace

void FbxSystemUnit::ConvertScene(FbxScene* scene, const ConversionOptions& options) const {
    if (!scene) return;
    FbxGlobalSettings& settings = scene->GetGlobalSettings();
    if (settings.GetSystemUnit() == *this) return;
    const double factor = settings.GetSystemUnit().GetConversionFactorTo(*this);
    // A unit that is not a positive finite length leaves the scene as it is.
    if (std::isfinite(factor) && factor > 0) {
        ScaleNodes(*scene, factor, options);
        ScaleAttributes(*scene, factor, options);
        ScaleBindMatrices(*scene, factor, options);
    }
    settings.SetSystemUnit(*this);
}

}  // namespace lodsdk
