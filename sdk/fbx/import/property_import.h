#pragma once
// Properties70/Properties60 entries of a file object copied into the property table
// of its scene object, values with their type codes, so that a writer can put them
// back unchanged. Template values the object does not override are added as entries
// marked fromTemplate.

#include "sdk/core/fbxobject.h"
#include "sdk/fbx/document/property_table.h"

namespace lodsdk::fbx {

FbxPropertyValue ToPropertyValue(const Value& value);
FbxPropertyEntry ToPropertyEntry(const Property& property, bool fromTemplate);

void ImportProperties(const PropertyTable& table, FbxObject& target);

}  // namespace lodsdk::fbx
