#pragma once
// A scene as a 7.x record document: header, GlobalSettings, Documents, References,
// Definitions, Objects, Connections and Takes.

#include "sdk/fbx/export/write_request.h"
#include "sdk/records/record.h"

namespace lodsdk {
class FbxScene;
}

namespace lodsdk::fbx {

Document BuildDocument7(const FbxScene& scene, const WriteRequest& request);

}  // namespace lodsdk::fbx
