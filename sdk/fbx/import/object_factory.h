#pragma once
// The scene class that stands for a file object, chosen by record name and subclass;
// objects of kinds the layer has no class for become generic objects.

#include "sdk/fbx/document/object.h"
#include "sdk/scene/fbxnodeattribute.h"
#include "sdk/scene/fbxscene.h"

namespace lodsdk::fbx {

// Creates the object as a member of `scene` (named, nothing else set).
FbxObject* CreateSceneObject(const Object& object, FbxScene& scene);

// The node attribute of a subclass ("LimbNode", "Null", "Camera", "NurbsCurve", ...),
// or null for subclasses that carry none (or a mesh, which is made from geometry records).
FbxNodeAttribute* CreateNodeAttribute(const std::string& subclass, const char* name, FbxScene& scene);

}  // namespace lodsdk::fbx
