#pragma once
// Small helpers for building records: value records and appending kept records.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/records/record.h"

namespace lodsdk::fbx {

Record& AddValue(Record& parent, const char* name, Value value);
Record& AddValues(Record& parent, const char* name, std::vector<Value> values);

// Appends the records an importer kept, except those named like a child the writer
// already wrote (the writer's own form wins) and those named in `leftOut`.
void AppendKeptRecords(Record& out, const std::vector<Record>& kept,
                         std::initializer_list<std::string_view> leftOut = {});

// An object record: `Kind: id, "Class::Name", "SubClass"` (7.x) or
// `Kind: "Class::Name", "SubClass"` (6.x), a block.
Record ObjectRecord(const std::string& kind, std::int64_t id, const std::string& name,
                     const std::string& className, const std::string& subclass, bool nameKeyed, bool ascii);

}  // namespace lodsdk::fbx
