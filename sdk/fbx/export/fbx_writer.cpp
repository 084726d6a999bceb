#include "sdk/fbx/export/fbx_writer.h"

#include <memory>

#include "sdk/fbx/export/document_6.h"
#include "sdk/fbx/export/document_7.h"
#include "sdk/io/fbxiopluginregistry.h"
#include "sdk/io/output_file.h"
#include "sdk/scene/fbxscene.h"

namespace lodsdk::fbx {

namespace {

constexpr std::uint32_t kVersion6 = 6100;

struct VersionName {
    const char* name;
    std::uint32_t version;
};
constexpr VersionName kVersions[] = {
    {"FBX201300", 7300}, {"FBX201400", 7400}, {"FBX201600", 7500}, {"FBX201800", 7500},
    {"FBX201900", 7700}, {"FBX202000", 7700},
};

bool WriteFile(const char* path, const void* data, std::size_t size, FbxStatus& status) {
    OutputFile file;
    if (!file.Open(path, status)) return false;
    file.Write(data, size);
    return file.Commit(status);
}

FbxWriterEntry Entry(const char* description, WriterFlavour flavour, bool native) {
    FbxWriterEntry e;
    e.description = description;
    e.extension = "fbx";
    e.isFBX = true;
    e.native = native;
    if (flavour.version6) {
        e.versions = {"FBX60_MB"};
    } else {
        for (const VersionName& v : kVersions) e.versions.push_back(v.name);
    }
    e.create = [flavour](FbxManager&) { return std::make_unique<FbxFileWriter>(flavour); };
    return e;
}

}  // namespace

std::optional<std::uint32_t> FileVersionOf(const FbxString& name) {
    if (name.IsEmpty()) return kVersions[0].version;
    for (const VersionName& v : kVersions)
        if (name == v.name) return v.version;
    return std::nullopt;
}

bool FbxFileWriter::Write(const char* path, FbxDocument* document, const FbxWriteOptions& options, FbxStatus& status) {
    const auto* scene = FbxCast<FbxScene>(document);
    if (!scene) {
        status.SetCode(FbxStatus::eInvalidParameter, "The FBX writers export scenes only");
        return false;
    }
    std::optional<std::uint32_t> version = mFlavour.version6 ? kVersion6 : FileVersionOf(options.fileVersion);
    if (!version) {
        status.SetCode(FbxStatus::eInvalidFileVersion,
                       ("Unsupported FBX file version \"" + options.fileVersion.Str() + "\"").c_str());
        return false;
    }
    WriteRequest request;
    request.version = *version;
    request.ascii = mFlavour.ascii;
    request.settings = ExportSettings::From(options.settings);
    request.stamp = CreationStamp::Of(*scene);
    if (!mFlavour.ascii && !mFlavour.version6) {
        const std::vector<std::uint8_t> bytes = WriteBinary7(*scene, request, options.runner);
        return WriteFile(path, bytes.data(), bytes.size(), status);
    }
    const Document doc = mFlavour.version6 ? BuildDocument6(*scene, request) : BuildDocument7(*scene, request);
    if (mFlavour.ascii) {
        const std::string text = WriteAscii(doc, request.version);
        return WriteFile(path, text.data(), text.size(), status);
    }
    const std::vector<std::uint8_t> bytes = WriteBinary(doc, request.version, options.runner);
    return WriteFile(path, bytes.data(), bytes.size(), status);
}

void RegisterFbxWriters(FbxIOPluginRegistry& registry) {
    registry.RegisterWriter(Entry("FBX binary (*.fbx)", {false, false}, true));
    registry.RegisterWriter(Entry("FBX ascii (*.fbx)", {true, false}, false));
    registry.RegisterWriter(Entry("FBX 6.0 binary (*.fbx)", {false, true}, false));
    registry.RegisterWriter(Entry("FBX 6.0 ascii (*.fbx)", {true, true}, false));
}

}  // namespace lodsdk::fbx
