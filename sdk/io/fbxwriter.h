#pragma once
// Interface of a file-format writer. One writer object serves one export: it writes a
// whole document to a path and reports failure through the status.

#include "sdk/core/fbxstatus.h"
#include "sdk/core/fbxstring.h"
#include "sdk/io/fbxprogress.h"
#include "sdk/parallel/task_runner.h"

namespace lodsdk {

class FbxDocument;
class FbxIOSettings;

struct FbxWriteOptions {
    FbxString fileVersion;                 // "FBX201300", ...; empty: the writer's default
    FbxIOSettings* settings = nullptr;     // may be null: writer defaults
    FbxProgress progress;
    TaskRunner runner;                     // threads for independent parts of the work; may be empty
};

class FbxWriter {
public:
    virtual ~FbxWriter() = default;

    // Writes the document to `path` through an OutputFile, so that a failure leaves the
    // file as it was.
    virtual bool Write(const char* path, FbxDocument* document, const FbxWriteOptions& options,
                       FbxStatus& status) = 0;
};

}  // namespace lodsdk
