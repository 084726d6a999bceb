#pragma once
// How a scene object is written as a file object: its record name ("Model",
// "Geometry", "Deformer", ...), the class part of its name ("Model", "SubDeformer",
// "AnimCurve", ...) and its subclass ("Mesh", "LimbNode", "Cluster", ...). Known
// classes are classified by what they are; objects of other classes that came from a
// file keep the record they were read from.

#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/fbxobject.h"

namespace lodsdk::fbx {

struct FileKind {
    std::string record;
    std::string className;
    std::string subclass;
};

// Nothing for objects that are not written as objects (scene, document information,
// global settings) and for objects of unknown classes that did not come from a file.
std::optional<FileKind> FileKindOf(const FbxObject& object);

// True when the object's class is `className` or derives from it (by SDK class name,
// so that classes can be tested without their headers).
bool DerivesFrom(const FbxObject& object, std::string_view className);

}  // namespace lodsdk::fbx
