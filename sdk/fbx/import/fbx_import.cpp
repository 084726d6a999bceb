#include "sdk/fbx/import/fbx_import.h"

#include <new>
#include <string>

#include "sdk/fbx/document/document_view.h"
#include "sdk/fbx/import/legacy_document.h"
#include "sdk/fbx/import/scene_builder.h"
#include "sdk/records/record.h"

namespace lodsdk::fbx {

namespace {

bool Fail(FbxStatus& status, FbxStatus::EStatusCode code, const std::string& message) {
    status.SetCode(code, message.c_str());
    return false;
}

// File versions whose records and scene model the reader knows.
bool ReadableVersion(std::uint32_t version) { return version >= 3000 && version <= 7700; }

bool ImportUnguarded(std::span<const std::uint8_t> bytes, FbxScene& scene, FbxStatus& status,
                      std::uint32_t* version, const TaskRunner& runner) {
    Document document;
    std::string error;
    const bool parsed = ParseDocument(bytes, document, error, {}, runner);
    // A binary header gives the version before the records are read: an unknown one
    // is the reason the records do not read.
    if (!ReadableVersion(document.version))
        return Fail(status, FbxStatus::eInvalidFileVersion,
                    "FBX version " + std::to_string(document.version) + " not supported");
    if (!parsed) return Fail(status, FbxStatus::eInvalidFile, error);
    if (version) *version = DocumentVersion(document);
    if (IsLegacyDocument(document)) document = UpgradeLegacyDocument(std::move(document));
    DocumentView view;
    if (!view.Build(document, error)) return Fail(status, FbxStatus::eInvalidFile, error);
    std::vector<std::string> warnings;
    if (!BuildScene(view, bytes.size(), scene, error, warnings, runner)) return Fail(status, FbxStatus::eInvalidFile, error);
    status.SetCode(FbxStatus::eSuccess);
    for (const std::string& w : warnings) status.AddWarning(w.c_str());
    return true;
}

}  // namespace

bool ImportFbx(std::span<const std::uint8_t> bytes, FbxScene& scene, FbxStatus& status, std::uint32_t* version,
                const TaskRunner& runner) {
    try {
        return ImportUnguarded(bytes, scene, status, version, runner);
    } catch (const std::bad_alloc&) {
        return Fail(status, FbxStatus::eInsufficientMemory, "out of memory");
    } catch (...) {
        return Fail(status, FbxStatus::eFailure, "the FBX import failed");
    }
}

}  // namespace lodsdk::fbx
