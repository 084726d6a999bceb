#include "sdk/io/fbxexporter.h"

#include <exception>
#include <new>
#include <string>

#include "sdk/core/fbxmanager.h"
#include "sdk/io/fbxiopluginregistry.h"
#include "sdk/io/output_file.h"
#include "sdk/scene/fbxdocument.h"

namespace lodsdk {

LODSDK_OBJECT_IMPLEMENT(FbxExporter)

FbxExporter::FbxExporter(FbxManager& manager, const char* name) : FbxObject(manager, name) {}

FbxExporter::~FbxExporter() = default;

bool FbxExporter::SetFileExportVersion(const FbxString& version, FbxSceneRenamer::ERenamingMode) {
    if (version.IsEmpty()) return false;
    mVersion = version;
    return true;
}

bool FbxExporter::Initialize(const char* fileName, int fileFormat, FbxIOSettings* settings) {
    mStatus.Clear();
    mWriter.reset();
    mWriterId = -1;
    mSettings = settings;
    if (!fileName || !*fileName) {
        mStatus.SetCode(FbxStatus::eInvalidParameter, "No file name given");
        return false;
    }
    mFileName = fileName;
    if (!OutputFile::CheckWritable(fileName, mStatus)) return false;

    FbxIOPluginRegistry& registry = *GetFbxManager()->GetIOPluginRegistry();
    const int writerId = registry.GetWriterEntry(fileFormat) ? fileFormat : registry.GetNativeWriterFormat();
    mWriter = registry.CreateWriter(writerId, *GetFbxManager());
    if (!mWriter) {
        mStatus.SetCode(FbxStatus::eFailure, "No writer for this file format");
        return false;
    }
    mWriterId = writerId;
    return true;
}

bool FbxExporter::Export(FbxDocument* document, bool) {
    if (!mWriter) {
        mStatus.SetCode(FbxStatus::eFailure, "Exporter not initialized");
        return false;
    }
    if (!document) {
        mStatus.SetCode(FbxStatus::eInvalidParameter, "No document to export");
        return false;
    }
    mStatus.Clear();
    FbxWriteOptions options;
    options.fileVersion = mVersion;
    options.settings = mSettings;
    options.progress = mProgress;
    options.runner = mRunner;
    const std::string failure = "cannot write " + mFileName.Str() + ": ";
    bool ok = false;
    try {
        ok = mWriter->Write(mFileName.Buffer(), document, options, mStatus);
    } catch (const std::bad_alloc&) {
        mStatus.SetCode(FbxStatus::eInsufficientMemory, (failure + "out of memory").c_str());
    } catch (const std::exception& error) {
        mStatus.SetCode(FbxStatus::eFailure, (failure + error.what()).c_str());
    }
    if (!ok) {
        if (!mStatus.Error()) mStatus.SetCode(FbxStatus::eFailure, (failure + "the writer failed").c_str());
        return false;
    }
    mStatus.Clear();
    return true;
}

}  // namespace lodsdk
