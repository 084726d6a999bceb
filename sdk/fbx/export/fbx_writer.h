#pragma once
// The four FBX writers: "FBX binary (*.fbx)" (the native writer) and "FBX ascii (*.fbx)"
// write the exporter's file version ("FBX201300" = 7300 by default; 2014, 2016/2018 and
// 2019/2020 versions too), "FBX 6.0 binary (*.fbx)" and "FBX 6.0 ascii (*.fbx)" write
// 6100 whatever version is asked for.

#include <cstdint>
#include <optional>

#include "sdk/io/fbxwriter.h"

namespace lodsdk {
class FbxIOPluginRegistry;
}

namespace lodsdk::fbx {

struct WriterFlavour {
    bool ascii = false;
    bool version6 = false;
};

class FbxFileWriter : public FbxWriter {
public:
    explicit FbxFileWriter(WriterFlavour flavour) : mFlavour(flavour) {}
    bool Write(const char* path, FbxDocument* document, const FbxWriteOptions& options, FbxStatus& status) override;

private:
    WriterFlavour mFlavour;
};

// File version of an exporter version name ("FBX201300" -> 7300); nothing when unknown.
// An empty name is the default, 7300.
std::optional<std::uint32_t> FileVersionOf(const FbxString& name);

// Registers the four writers, the binary one first and native.
void RegisterFbxWriters(FbxIOPluginRegistry& registry);

}  // namespace lodsdk::fbx
