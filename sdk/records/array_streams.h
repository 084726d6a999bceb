#pragma once
// The zlib streams of a document's large arrays, made before the document is encoded and
// all at once: the binary encoder copies each where it would compress the array itself,
// so the file holds the same bytes.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "sdk/parallel/task_runner.h"
#include "sdk/records/record.h"

namespace lodsdk::fbx::detail {

// Keyed by the array's storage (its first element).
using ArrayStreams = std::unordered_map<const void*, std::vector<std::uint8_t>>;

// Streams of the arrays of at least kStreamedArrayBytes in the document's records, made
// through `runner`.
inline constexpr std::size_t kStreamedArrayBytes = 256 * 1024;
ArrayStreams CompressLargeArrays(const Document& doc, const TaskRunner& runner);
ArrayStreams CompressLargeArrays(const Record& record, const TaskRunner& runner);

}  // namespace lodsdk::fbx::detail
