#pragma once
// Interface of a file-format reader. One reader object serves one import: it reads a
// whole file into a scene and reports failure through the status (never by throwing,
// never by crashing on malformed input).

#include "sdk/core/fbxstatus.h"
#include "sdk/io/fbxprogress.h"
#include "sdk/parallel/task_runner.h"

namespace lodsdk {

class FbxScene;
class FbxIOSettings;

struct FbxFileVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

class FbxReader {
public:
    virtual ~FbxReader() = default;

    // Reads `path` into `scene` (adding to what it holds). On failure returns false
    // with the status set; the scene may then hold part of the file.
    virtual bool Read(const char* path, FbxScene* scene, FbxIOSettings* settings,
                      const FbxProgress& progress, FbxStatus& status) = 0;
    // Version of the file last read or checked (e.g. 7, 4, 0); false when unknown.
    virtual bool GetFileVersion(FbxFileVersion& version) const { (void)version; return false; }
    // Threads the reader may spread independent parts of its work over; a reader that
    // has none ignores it.
    virtual void SetTaskRunner(const TaskRunner& runner) { (void)runner; }
};

}  // namespace lodsdk
