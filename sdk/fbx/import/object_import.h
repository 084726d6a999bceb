#pragma once
// What every imported object gets, whatever its class: name, file identity and type,
// properties, and the child records of its file record that no step interpreted.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "sdk/core/fbxobject.h"
#include "sdk/fbx/document/object.h"

namespace lodsdk::fbx {

// Name, file id (id-keyed documents only), file type and properties.
void ImportIdentity(const Object& object, bool idKeyed, FbxObject& target);

// Appends to `kept` every child of `record` whose name is not in `interpreted`
// (property blocks are always interpreted).
void KeepChildren(const Record& record, std::initializer_list<std::string_view> interpreted,
                   std::vector<Record>& kept);

}  // namespace lodsdk::fbx
