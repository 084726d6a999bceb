#pragma once
// Numeric arrays of a record, whether stored as one typed array (7.x) or as a run of
// scalar values (6.x). The result points into the record when it can, into `scratch`
// otherwise.

#include <cstdint>
#include <span>
#include <vector>

#include "sdk/records/record.h"

namespace lodsdk::fbx {

std::span<const double> RecordDoubles(const Record& r, std::vector<double>& scratch);

// False when a value does not fit in 32 bits.
bool RecordInt32s(const Record& r, std::vector<std::int32_t>& scratch, std::span<const std::int32_t>& out);

// The array of the named child, empty when the child is missing.
std::span<const double> ChildDoubles(const Record& parent, std::string_view name, std::vector<double>& scratch);
bool ChildInt32s(const Record& parent, std::string_view name, std::vector<std::int32_t>& scratch,
                  std::span<const std::int32_t>& out);

}  // namespace lodsdk::fbx
