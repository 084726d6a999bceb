#pragma once
// A scene as a 6.x (6100) record document: header, Document, References, Definitions
// (counts only), Objects keyed by name, Connections by name, Takes with the animation
// channels, and Version5.

#include "sdk/fbx/export/write_request.h"
#include "sdk/records/record.h"

namespace lodsdk {
class FbxScene;
}

namespace lodsdk::fbx {

Document BuildDocument6(const FbxScene& scene, const WriteRequest& request);

}  // namespace lodsdk::fbx
