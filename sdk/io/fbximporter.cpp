#include "sdk/io/fbximporter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <new>
#include <string>

#include "sdk/core/fbxmanager.h"
#include "sdk/core/system_reason.h"
#include "sdk/io/fbxiopluginregistry.h"
#include "sdk/scene/fbxscene.h"

namespace lodsdk {

LODSDK_OBJECT_IMPLEMENT(FbxImporter)

namespace {

// False, with the reason, unless the file is a regular file that can be opened and is
// not empty.
bool CheckInputFile(const char* path, FbxStatus& status) {
    struct stat info{};
    std::string reason;
    if (::stat(path, &info) != 0) {
        reason = SystemReason(errno);
    } else if (S_ISDIR(info.st_mode)) {
        reason = "is a folder";
    } else if (!S_ISREG(info.st_mode)) {
        reason = "not a regular file";
    } else if (const int fd = ::open(path, O_RDONLY | O_CLOEXEC); fd < 0) {
        reason = SystemReason(errno);
    } else {
        ::close(fd);
        if (info.st_size == 0) reason = "empty file";
    }
    if (reason.empty()) return true;
    status.SetCode(FbxStatus::eFailure, reason.c_str());
    return false;
}

}  // namespace

FbxImporter::FbxImporter(FbxManager& manager, const char* name) : FbxObject(manager, name) {}

FbxImporter::~FbxImporter() = default;

bool FbxImporter::Initialize(const char* fileName, int fileFormat, FbxIOSettings* settings) {
    mStatus.Clear();
    mReader.reset();
    mReaderId = -1;
    mVersion = {};
    mSettings = settings;
    if (!fileName || !*fileName) {
        mStatus.SetCode(FbxStatus::eInvalidParameter, "No file name given");
        return false;
    }
    mFileName = fileName;
    if (!CheckInputFile(fileName, mStatus)) return false;
    FbxIOPluginRegistry& registry = *GetFbxManager()->GetIOPluginRegistry();
    int readerId = fileFormat;
    if (!registry.GetReaderEntry(readerId) && !registry.DetectReaderFileFormat(fileName, readerId)) {
        mStatus.SetCode(FbxStatus::eInvalidFile, kUnrecognizedFile);
        return false;
    }
    mReader = registry.CreateReader(readerId, *GetFbxManager());
    if (!mReader) {
        mStatus.SetCode(FbxStatus::eFailure, "No reader for this file format");
        return false;
    }
    mReaderId = readerId;
    mReader->GetFileVersion(mVersion);
    return true;
}

bool FbxImporter::Import(FbxDocument* document, bool) {
    auto* scene = FbxCast<FbxScene>(document);
    if (!mReader) {
        mStatus.SetCode(FbxStatus::eFailure, "Importer not initialized");
        return false;
    }
    if (!scene) {
        mStatus.SetCode(FbxStatus::eInvalidParameter, "Import needs a scene");
        return false;
    }
    mStatus.Clear();
    bool ok = false;
    try {
        mProgress.Report(0.0f, mFileName.Buffer());
        mReader->SetTaskRunner(mRunner);
        ok = mReader->Read(mFileName.Buffer(), scene, mSettings, mProgress, mStatus);
    } catch (const std::bad_alloc&) {
        mStatus.SetCode(FbxStatus::eInsufficientMemory, "Out of memory while reading the file");
        ok = false;
    } catch (const std::exception& error) {
        mStatus.SetCode(FbxStatus::eFailure, error.what());
        ok = false;
    }
    if (!ok && !mStatus.Error()) mStatus.SetCode(FbxStatus::eFailure, "The file could not be read");
    if (ok) mStatus.SetCode(FbxStatus::eSuccess);
    mReader->GetFileVersion(mVersion);
    if (ok) mProgress.Report(100.0f, mFileName.Buffer());
    return ok;
}

void FbxImporter::GetFileVersion(int& major, int& minor, int& revision) const {
    major = mVersion.major;
    minor = mVersion.minor;
    revision = mVersion.revision;
}

bool FbxImporter::IsFBX() const { return GetFbxManager()->GetIOPluginRegistry()->ReaderIsFBX(mReaderId); }

}  // namespace lodsdk
