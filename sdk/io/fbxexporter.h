#pragma once
// Front end of exports: chooses the writer, checks that the target can be written and
// runs the writer, which writes the target through an OutputFile (a failed export
// leaves no partial file).

#include <memory>
#include <utility>

#include "sdk/core/fbxobject.h"
#include "sdk/core/fbxstatus.h"
#include "sdk/io/fbxprogress.h"
#include "sdk/io/fbxscenerenamer.h"
#include "sdk/io/fbxwriter.h"

namespace lodsdk {

class FbxDocument;
class FbxIOSettings;

class FbxExporter : public FbxObject {
    LODSDK_OBJECT_DECLARE(FbxExporter, FbxObject)
public:
    // File version for FBX writers ("FBX201300", ...). False for an empty version.
    bool SetFileExportVersion(const FbxString& version,
                              FbxSceneRenamer::ERenamingMode renamingMode = FbxSceneRenamer::eNone);
    const FbxString& GetFileExportVersion() const { return mVersion; }

    // Prepares the export with a writer (an invalid index selects the native writer).
    // False, with the reason in the status, when the target cannot be written; nothing
    // is left on disk.
    bool Initialize(const char* fileName, int fileFormat = -1, FbxIOSettings* settings = nullptr);
    void SetProgressCallback(FbxProgressCallback callback, void* args = nullptr) { mProgress.SetCallback(callback, args); }
    // Threads the writer may use for independent parts of the export (FbxWriteOptions::runner).
    void SetTaskRunner(TaskRunner runner) { mRunner = std::move(runner); }
    // Writes the document. Blocking.
    bool Export(FbxDocument* document, bool nonBlocking = false);
    FbxStatus& GetStatus() { return mStatus; }
    const FbxStatus& GetStatus() const { return mStatus; }
    const char* GetFileName() const { return mFileName.Buffer(); }
    int GetFileFormat() const { return mWriterId; }

protected:
    FbxExporter(FbxManager& manager, const char* name);
    ~FbxExporter() override;

private:
    FbxString mFileName;
    FbxString mVersion;
    int mWriterId = -1;
    FbxIOSettings* mSettings = nullptr;
    std::unique_ptr<FbxWriter> mWriter;
    FbxProgress mProgress;
    TaskRunner mRunner;
    FbxStatus mStatus;
};

}  // namespace lodsdk
