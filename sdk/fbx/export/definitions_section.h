#pragma once
// The Definitions section computed from the finished Objects section: one ObjectType
// per record name in order of first appearance, with the exact number of objects,
// and the property template of the kind when one is given.

#include <map>
#include <string>

#include "sdk/fbx/document/property_table.h"
#include "sdk/records/record.h"

namespace lodsdk::fbx {

struct PropertyTemplate {
    std::string name;   // "FbxNode", "FbxMesh", ...
    PropertyTable properties;
};

// `objects` is the Objects section. In 7.x files GlobalSettings is a top-level section
// and is counted first (`globalSettingsSection`); in 6.x it is one of the objects.
// Templates (keyed by record name) are written in 7.x form only.
Record DefinitionsSection(const Record& objects, bool globalSettingsSection, bool properties70,
                           const std::map<std::string, PropertyTemplate>& templates);

}  // namespace lodsdk::fbx
