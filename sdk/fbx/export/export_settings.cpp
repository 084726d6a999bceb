#include "sdk/fbx/export/export_settings.h"

#include "sdk/io/fbxiosettings.h"

namespace lodsdk::fbx {

ExportSettings ExportSettings::From(const FbxIOSettings* settings) {
    ExportSettings s;
    if (!settings) return s;
    s.material = settings->GetBoolProp(EXP_FBX_MATERIAL, s.material);
    s.texture = settings->GetBoolProp(EXP_FBX_TEXTURE, s.texture);
    s.embedMedia = settings->GetBoolProp(EXP_FBX_EMBEDDED, s.embedMedia);
    s.shape = settings->GetBoolProp(EXP_FBX_SHAPE, s.shape);
    s.gobo = settings->GetBoolProp(EXP_FBX_GOBO, s.gobo);
    s.animation = settings->GetBoolProp(EXP_FBX_ANIMATION, s.animation);
    s.globalSettings = settings->GetBoolProp(EXP_FBX_GLOBAL_SETTINGS, s.globalSettings);
    return s;
}

}  // namespace lodsdk::fbx
