#pragma once
// The GlobalSettings block: Version 1000 and the scene's settings properties, every
// standard entry present (a missing one with its value from the settings object).

#include "sdk/records/record.h"

namespace lodsdk {
class FbxGlobalSettings;
}

namespace lodsdk::fbx {

// `sceneValues` false writes the standard defaults instead of the scene's settings.
Record GlobalSettingsRecord(const FbxGlobalSettings& settings, bool sceneValues, bool properties70);

// Frames per second of the settings' time mode (the 6.x Version5 FrameRate).
double FrameRate(const FbxGlobalSettings& settings);

}  // namespace lodsdk::fbx
