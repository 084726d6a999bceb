#pragma once
// The FBX reader of the plug-in registry: "FBX binary (*.fbx)", chosen by content
// (binary or ASCII FBX: 5.x in 3000 containers or text, and 6100 to 7700).

#include <cstdint>

#include "sdk/io/fbxiopluginregistry.h"
#include "sdk/io/fbxreader.h"

namespace lodsdk::fbx {

inline constexpr const char* kReaderDescription = "FBX binary (*.fbx)";

class FbxFileReader : public FbxReader {
public:
    bool Read(const char* path, FbxScene* scene, FbxIOSettings* settings, const FbxProgress& progress,
              FbxStatus& status) override;
    bool GetFileVersion(FbxFileVersion& version) const override;
    void SetTaskRunner(const TaskRunner& runner) override { mRunner = runner; }

private:
    std::uint32_t mVersion = 0;
    TaskRunner mRunner;
};

// Registers the reader with the registry (called by RegisterFileFormats).
void RegisterFbxReader(FbxIOPluginRegistry& registry);

}  // namespace lodsdk::fbx
