#pragma once
// The Connections section: the links between written objects (and to the root node),
// in the order they were made, as `C` records (7.x, by id) or `Connect` records (6.x,
// by object name; the root is "Model::Scene").

#include <vector>

#include "sdk/core/fbxconnection.h"
#include "sdk/fbx/export/export_objects.h"
#include "sdk/records/record.h"

namespace lodsdk::fbx {

std::vector<const FbxConnection*> WrittenLinks(const ExportObjects& objects, const FbxObject* root);

// One link as a record; both ends must be written objects or the root.
Record ConnectionRecord7(const FbxConnection& link, const ExportObjects& objects);
Record ConnectionRecord6(const FbxConnection& link, const ExportObjects& objects, bool ascii);

}  // namespace lodsdk::fbx
