#pragma once
// Builds the scene graph from a document view: settings, one scene object per file
// object with its data, the connections, then the data that needs the connections
// (clusters, target shapes, poses, 6.x inline shapes and takes).

#include <cstddef>
#include <string>
#include <vector>

#include "sdk/fbx/document/document_view.h"
#include "sdk/parallel/task_runner.h"
#include "sdk/scene/fbxscene.h"

namespace lodsdk::fbx {

// `inputBytes` is the size of the file the view was read from (it bounds the memory
// the scene may take beyond what the file holds). On failure returns false with the
// reason; the scene then holds part of the document. `warnings` receives one line per
// kind of data left out (ImportContext::warnings). The meshes' data is read through
// `runner`, all meshes at once.
bool BuildScene(const DocumentView& view, std::size_t inputBytes, FbxScene& scene, std::string& error,
                 std::vector<std::string>& warnings, const TaskRunner& runner = {});

}  // namespace lodsdk::fbx
