#pragma once
// The whole import path of one FBX file: bytes -> record tree -> document view -> scene.

#include <cstdint>
#include <span>

#include "sdk/core/fbxstatus.h"
#include "sdk/parallel/task_runner.h"
#include "sdk/scene/fbxscene.h"

namespace lodsdk::fbx {

// Reads a binary or ASCII FBX file (5.x, binary ones in 3000 containers, and 6100 to
// 7700) held in memory into `scene`. Never throws: a malformed file, or one that needs
// more memory than there is, returns false with the status set; what the import left
// out is in the status warnings. `version` receives the file version (FBXVersion) when
// known. Independent parts of the work (the decoding of binary arrays) run through `runner`.
bool ImportFbx(std::span<const std::uint8_t> bytes, FbxScene& scene, FbxStatus& status,
                std::uint32_t* version = nullptr, const TaskRunner& runner = {});

}  // namespace lodsdk::fbx
