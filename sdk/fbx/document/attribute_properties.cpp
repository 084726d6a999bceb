#include "sdk/fbx/document/attribute_properties.h"

#include <array>
#include <string>
#include <unordered_set>
#include <utility>

namespace lodsdk::fbx {

namespace {

// Older spelling, current name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kRenamed = {{
    {"Cone angle", "OuterAngle"}, {"HotSpot", "InnerAngle"}, {"CastLightOnObject", "CastLight"}}};

}  // namespace

bool IsModelProperty(std::string_view name, std::string_view flags) {
    static const std::unordered_set<std::string_view> kNode = {
        "QuaternionInterpolate", "RotationOffset", "RotationPivot", "ScalingOffset", "ScalingPivot",
        "TranslationActive", "TranslationMin", "TranslationMax", "TranslationMinX", "TranslationMinY",
        "TranslationMinZ", "TranslationMaxX", "TranslationMaxY", "TranslationMaxZ", "RotationOrder",
        "RotationSpaceForLimitOnly", "RotationStiffnessX", "RotationStiffnessY", "RotationStiffnessZ", "AxisLen",
        "PreRotation", "PostRotation", "RotationActive", "RotationMin", "RotationMax", "RotationMinX", "RotationMinY",
        "RotationMinZ", "RotationMaxX", "RotationMaxY", "RotationMaxZ", "InheritType", "ScalingActive", "ScalingMin",
        "ScalingMax", "ScalingMinX", "ScalingMinY", "ScalingMinZ", "ScalingMaxX", "ScalingMaxY", "ScalingMaxZ",
        "GeometricTranslation", "GeometricRotation", "GeometricScaling", "MinDampRangeX", "MinDampRangeY",
        "MinDampRangeZ", "MaxDampRangeX", "MaxDampRangeY", "MaxDampRangeZ", "MinDampStrengthX", "MinDampStrengthY",
        "MinDampStrengthZ", "MaxDampStrengthX", "MaxDampStrengthY", "MaxDampStrengthZ", "PreferedAngleX",
        "PreferedAngleY", "PreferedAngleZ", "LookAtProperty", "UpVectorProperty", "Show", "NegativePercentShapeSupport",
        "DefaultAttributeIndex", "Freeze", "LODBox", "Lcl Translation", "Lcl Rotation", "Lcl Scaling", "Visibility",
        "Visibility Inheritance"};
    return kNode.contains(name) || flags.find('U') != std::string_view::npos;
}

void UseCurrentSpelling(std::string& name, std::string& type) {
    static const std::unordered_set<std::string_view> kNumberTypes = {"Intensity", "Fog", "Cone angle", "HotSpot"};
    if (kNumberTypes.contains(type)) type = "Number";
    for (const auto& [old, current] : kRenamed)
        if (name == old) name = current;
}

}  // namespace lodsdk::fbx
