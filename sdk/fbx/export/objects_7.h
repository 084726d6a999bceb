#pragma once
// The record of one object in a 7.x document: key values, version fields, the
// properties the object does not take from its template, its class data and the
// records the importer kept.

#include "sdk/fbx/export/export_objects.h"
#include "sdk/fbx/export/property_templates.h"
#include "sdk/fbx/export/write_request.h"
#include "sdk/records/record.h"

namespace lodsdk::fbx {

Record ObjectRecord7(const ExportObject& object, const ExportObjects& objects, const PropertyTemplates& templates,
                       const WriteRequest& request);

}  // namespace lodsdk::fbx
