#include "sdk/fbx/import/fbx_reader.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <iterator>
#include <vector>

#include "sdk/fbx/import/fbx_import.h"
#include "sdk/records/record.h"

namespace lodsdk::fbx {

namespace {

bool ReadFile(const char* path, std::vector<std::uint8_t>& bytes) {
    // A folder opens as a stream whose size reads as the largest offset.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    return static_cast<std::streamoff>(in.gcount()) == size;
}

}  // namespace

bool FbxFileReader::Read(const char* path, FbxScene* scene, FbxIOSettings*, const FbxProgress& progress,
                         FbxStatus& status) {
    if (!scene) {
        status.SetCode(FbxStatus::eInvalidParameter, "no scene to import into");
        return false;
    }
    std::vector<std::uint8_t> bytes;
    try {
        if (!path || !ReadFile(path, bytes)) {
            status.SetCode(FbxStatus::eFailure, "the file cannot be read");
            return false;
        }
    } catch (const std::bad_alloc&) {
        status.SetCode(FbxStatus::eInsufficientMemory, "the file does not fit in memory");
        return false;
    }
    if (!progress.Report(0.0f, "reading")) {
        status.SetCode(FbxStatus::eFailure, "import cancelled");
        return false;
    }
    const bool ok = ImportFbx(bytes, *scene, status, &mVersion, mRunner);
    progress.Report(100.0f, ok ? "done" : "failed");
    return ok;
}

bool FbxFileReader::GetFileVersion(FbxFileVersion& version) const {
    if (mVersion == 0) return false;
    version.major = static_cast<int>(mVersion / 1000);
    version.minor = static_cast<int>(mVersion / 100 % 10);
    version.revision = static_cast<int>(mVersion % 100);
    return true;
}

void RegisterFbxReader(FbxIOPluginRegistry& registry) {
    FbxReaderEntry entry;
    entry.description = kReaderDescription;
    entry.extension = "fbx";
    entry.isFBX = true;
    entry.detect = [](std::span<const std::uint8_t> head) { return LooksLikeFbx(head); };
    entry.create = [](FbxManager&) -> std::unique_ptr<FbxReader> { return std::make_unique<FbxFileReader>(); };
    registry.RegisterReader(std::move(entry));
}

}  // namespace lodsdk::fbx
