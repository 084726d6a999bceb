#pragma once
// Binary FBX bytes -> record tree.

#include "sdk/parallel/task_runner.h"
#include "sdk/records/record.h"

namespace lodsdk::fbx::detail {

// `bytes` must start with the binary magic. Checks every length against the bytes present.
// Arrays are decoded once the records are read, through `runner`.
bool ParseBinary(std::span<const std::uint8_t> bytes, Document& out, std::string& error,
                  const ParseLimits& limits, const TaskRunner& runner);

}  // namespace lodsdk::fbx::detail
