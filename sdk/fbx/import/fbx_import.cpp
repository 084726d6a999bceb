#include "sdk/fbx/import/fbx_import.h"

#include <new>
#include <string>

#include "sdk/fbx/document/document_view.h"
#include "sdk/fbx/import/legacy_document.h"
#include "sdk/fbx/import/scene_builder.h"
#include "sdk/records/record.h"

namespace lodsdk::fbx {

namespace {

bool fail(FbxStatus& status, FbxStatus::EStatusCode code, const std::string& message) {
    status.SetCode(code, message.c_str());
    return false;
}

// File versions whose records and scene model the reader knows.
bool readable_version(std::uint32_t version) { return version >= 3000 && version <= 7700; }

bool import_unguarded(std::span<const std::uint8_t> bytes, FbxScene& scene, FbxStatus& status,
                      std::uint32_t* version, const TaskRunner& runner) {
    Document document;
    std::string error;
    const bool parsed = parse_document(bytes, document, error, {}, runner);
    // A binary header gives the version before the records are read: an unknown one
    // is the reason the records do not read.
    if (!readable_version(document.version))
        return fail(status, FbxStatus::eInvalidFileVersion,
                    "FBX version " + std::to_string(document.version) + " not supported");
    if (!parsed) return fail(status, FbxStatus::eInvalidFile, error);
    if (version) *version = document_version(document);
    if (is_legacy_document(document)) document = upgrade_legacy_document(std::move(document));
    DocumentView view;
    if (!view.build(document, error)) return fail(status, FbxStatus::eInvalidFile, error);
    std::vector<std::string> warnings;
    if (!build_scene(view, bytes.size(), scene, error, warnings, runner)) return fail(status, FbxStatus::eInvalidFile, error);
    status.SetCode(FbxStatus::eSuccess);
    for (const std::string& w : warnings) status.AddWarning(w.c_str());
    return true;
}

}  // namespace

bool import_fbx(std::span<const std::uint8_t> bytes, FbxScene& scene, FbxStatus& status, std::uint32_t* version,
                const TaskRunner& runner) {
    try {
        return import_unguarded(bytes, scene, status, version, runner);
    } catch (const std::bad_alloc&) {
        return fail(status, FbxStatus::eInsufficientMemory, "out of memory");
    } catch (...) {
        return fail(status, FbxStatus::eFailure, "the FBX import failed");
    }
}

}  // namespace lodsdk::fbx
