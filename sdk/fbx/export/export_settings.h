#pragma once
// The export options of the FBX writers, read from the manager's I/O settings
// ("Export|AdvOptGrp|Fbx|..."); every option is on unless the settings turn it off.

namespace lodsdk {
class FbxIOSettings;
}

namespace lodsdk::fbx {

struct ExportSettings {
    bool material = true;          // materials and their connections to nodes
    bool texture = true;           // textures and their media
    bool embedMedia = false;      // media content inside the file
    bool shape = true;             // blend shapes, channels and target shapes
    bool gobo = true;              // textures projected by lights
    bool animation = true;         // stacks, layers, curve nodes and curves
    bool globalSettings = true;   // the scene's axis, unit and time settings

    static ExportSettings From(const FbxIOSettings* settings);
};

}  // namespace lodsdk::fbx
