#pragma once
// Property tables of scene objects as Properties70 (`P: name, type, label, flags,
// values`) or Properties60 (`Property: name, type, flags, values`) blocks. Values keep
// the type codes they are stored with.

#include <functional>

#include "sdk/core/fbxpropertyvalue.h"
#include "sdk/records/record.h"

namespace lodsdk::fbx {

Value ToRecordValue(const FbxPropertyValue& value);

// The P/Property record of one entry.
Record PropertyRecord(const FbxPropertyEntry& entry, bool properties70);

// The block of the entries that `keep` accepts (every entry when `keep` is empty).
Record PropertiesBlock(const FbxPropertyTable& table, bool properties70,
                        const std::function<bool(const FbxPropertyEntry&)>& keep = {});

}  // namespace lodsdk::fbx
