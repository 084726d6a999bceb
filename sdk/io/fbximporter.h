#pragma once
// Front end of imports: chooses the reader, checks the file, runs the reader.

#include <memory>
#include <utility>

#include "sdk/core/fbxobject.h"
#include "sdk/core/fbxstatus.h"
#include "sdk/io/fbxprogress.h"
#include "sdk/io/fbxreader.h"

namespace lodsdk {

class FbxDocument;
class FbxIOSettings;

// Why no reader takes a file.
inline constexpr const char* kUnrecognizedFile = "not an FBX or other scene file that can be read";

class FbxImporter : public FbxObject {
    LODSDK_OBJECT_DECLARE(FbxImporter, FbxObject)
public:
    // Prepares the import of a file with a reader (-1: detect by content). False, with
    // the reason in the status, when the file is missing, not a regular file, cannot be
    // opened or is empty, or when no reader fits.
    bool Initialize(const char* fileName, int fileFormat = -1, FbxIOSettings* settings = nullptr);
    void SetProgressCallback(FbxProgressCallback callback, void* args = nullptr) { mProgress.SetCallback(callback, args); }
    // Threads the reader may use for independent parts of the import (FbxReader::SetTaskRunner).
    void SetTaskRunner(TaskRunner runner) { mRunner = std::move(runner); }
    // Reads the initialised file into the document (which must be a scene). Blocking.
    // The status then holds the reader's warnings, or why the import failed.
    bool Import(FbxDocument* document, bool nonBlocking = false);
    FbxStatus& GetStatus() { return mStatus; }
    const FbxStatus& GetStatus() const { return mStatus; }
    void GetFileVersion(int& major, int& minor, int& revision) const;
    const char* GetFileName() const { return mFileName.Buffer(); }
    int GetFileFormat() const { return mReaderId; }
    bool IsFBX() const;

protected:
    FbxImporter(FbxManager& manager, const char* name);
    ~FbxImporter() override;

private:
    FbxString mFileName;
    int mReaderId = -1;
    FbxIOSettings* mSettings = nullptr;
    std::unique_ptr<FbxReader> mReader;
    FbxFileVersion mVersion;
    FbxProgress mProgress;
    TaskRunner mRunner;
    FbxStatus mStatus;
};

}  // namespace lodsdk
