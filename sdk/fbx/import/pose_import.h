#pragma once
// Bind and rest poses: one entry per PoseNode, naming its node by id (7.x) or name (6.x).

#include "sdk/fbx/import/import_context.h"
#include "sdk/scene/fbxpose.h"

namespace lodsdk::fbx {

// Entries whose node is missing or whose matrix does not hold 16 values are left out.
void ImportPose(const Object& object, FbxPose& pose, ImportContext& context);

}  // namespace lodsdk::fbx
