#pragma once
// Properties that a 6.x model holds for its light or camera: in 7.x files they belong
// to the NodeAttribute object. A model's own properties are those of the FbxNode
// template and user properties (flags with U). Older 6.x writers spell a few light
// properties otherwise ("Cone angle", "HotSpot", "CastLightOnObject" for OuterAngle,
// InnerAngle, CastLight), which the vendor's readers of 6.x and 7.x files both pass
// over, and type numbers by the property's name ("Intensity", "Fog", ...).

#include <string>
#include <string_view>

namespace lodsdk::fbx {

bool IsModelProperty(std::string_view name, std::string_view flags);

// An attribute property under its current name and type: the older spellings renamed,
// numbers typed by a property name typed "Number"; other entries as they are.
void UseCurrentSpelling(std::string& name, std::string& type);

}  // namespace lodsdk::fbx
