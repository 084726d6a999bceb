#pragma once
// Scene-wide records: GlobalSettings (axes, unit, time), the take list, the scene
// information of the header, and top-level sections no step interprets.

#include "sdk/fbx/import/import_context.h"
#include "sdk/scene/fbxdocumentinfo.h"

namespace lodsdk::fbx {

void ImportGlobalSettings(ImportContext& context);
void ImportTakeInfos(ImportContext& context);
// SceneInfo, from the header (7.x) or from Objects (6.x, `record` given).
void ImportSceneInfo(const Record& record, FbxDocumentInfo& info);
void ImportHeaderSceneInfo(ImportContext& context);
// The header's CreationTimeStamp, kept on the scene.
void ImportCreationStamp(ImportContext& context);
void KeepOtherSections(ImportContext& context);

}  // namespace lodsdk::fbx
