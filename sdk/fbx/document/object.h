#pragma once
// One record of the Objects section seen as an object: its key, names and properties.

#include <cstdint>
#include <string>

#include "sdk/fbx/document/property_table.h"
#include "sdk/records/record.h"

namespace lodsdk::fbx {

struct Object {
    std::int64_t id = 0;      // file id (7.x) or an id given by the view (6.x name-keyed objects)
    std::string kind;         // record name: "Model", "Geometry", "Deformer", ...
    std::string name;         // object name without its class
    std::string className;   // "Model", "SubDeformer", "AnimCurve", ...
    std::string subclass;     // "Mesh", "LimbNode", "Cluster", ...
    const Record* record = nullptr;
    PropertyTable properties;
};

// Reads the key and names of an object record: `id, "Class::Name", "SubClass"` (7.x)
// or `"Class::Name", "SubClass"` (6.x). Returns false when the values have neither
// shape; `nameKeyed` tells which one was found.
bool ReadObjectHeader(const Record& record, bool ascii, Object& out, bool& nameKeyed);

// The record of an object without its children: kind, key values and names.
Record MakeObjectRecord(const Object& object, bool nameKeyed, bool ascii);

}  // namespace lodsdk::fbx
