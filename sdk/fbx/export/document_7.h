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

// The same document as binary file bytes, each object's records made, encoded and given
// back in turn, so the whole record tree never exists at once.
std::vector<std::uint8_t> WriteBinary7(const FbxScene& scene, const WriteRequest& request, const TaskRunner& runner);

}  // namespace lodsdk::fbx
