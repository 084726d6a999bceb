#pragma once
// The Definitions section computed from the record names of the Objects section's
// children: one ObjectType per record name in order of first appearance, with the exact
// number of objects, and the property template of the kind when one is given.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/fbx/document/property_table.h"
#include "sdk/records/record.h"

namespace lodsdk::fbx {

struct PropertyTemplate {
    std::string name;   // "FbxNode", "FbxMesh", ...
    PropertyTable properties;
};

// `objectNames` are the record names of the objects in file order. In 7.x files
// GlobalSettings is a top-level section and is counted first (`globalSettingsSection`); in
// 6.x it is one of the objects. Templates (keyed by record name) are written in 7.x form only.
Record DefinitionsSection(const std::vector<std::string_view>& objectNames, bool globalSettingsSection,
                           bool properties70, const std::map<std::string, PropertyTemplate>& templates);

// The record names of the section's children, in order.
std::vector<std::string_view> ChildNames(const Record& section);

}  // namespace lodsdk::fbx
