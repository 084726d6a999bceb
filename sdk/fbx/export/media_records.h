#pragma once
// Textures and videos (media clips). Embedded content the scene holds is always
// written; with the embed option, media files that are only referenced are read and
// embedded too.

#include "sdk/fbx/export/export_objects.h"
#include "sdk/fbx/export/write_request.h"
#include "sdk/records/record.h"

namespace lodsdk::fbx {

// Appends the children of a texture or video object (with `properties` in place) and
// returns true; false for other objects.
bool AppendMediaObject(Record& out, const FbxObject& object, Record properties,
                         const ExportObjects& objects, const WriteRequest& request);

}  // namespace lodsdk::fbx
