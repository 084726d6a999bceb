#pragma once
// One input file: its SDK manager and scene, normalised after import, and one
// body per mesh node in depth-first pre-order.

#include <functional>
#include <memory>
#include <vector>

#include "body/body.h"
#include "engine/clone_write_back.h"
#include "sdk/core/fbxstatus.h"

namespace lodsdk {
class FbxImporter;
class FbxManager;
class FbxNode;
class FbxScene;
}

namespace ostrel {

class scene {
public:
    scene() = default;
    ~scene();
    scene(const scene&) = delete;
    scene& operator=(const scene&) = delete;

    // Imports the file into fbx_scene and normalises it, returning the reader's warnings;
    // fails, with the reason, when no reader takes the file or the import fails. `run_all`,
    // when given, runs independent parts of the import and of the conversions at once.
    lodsdk::FbxStatus load_from_file(const char* path, const for_each_index& run_all = {});
    // Appends a body for the node and its descendants whose default attribute is a mesh;
    // `made`, when given, is called with each body as soon as it is appended, and the
    // body's build arrays are left for it to fill (body::fill_build_arrays).
    void get_bodies_recursive(lodsdk::FbxNode* node, const std::function<void(body&)>& made = {});
    // Writes a reduced clone of the scene through the writer with that description;
    // fails, with the reason, when the export does. The loaded scene and the bodies are
    // left as they were, and nothing points into the clone once it is gone. `run_all`,
    // when given, runs the bodies' rebuilds at once (clone_write_back).
    lodsdk::FbxStatus save_to_file(const char* file, const char* writer_description,
                                   const for_each_index& run_all = {}) const;

    // Progress callback of the importer: always goes on, prints nothing.
    static bool ImporterProgressCallback(void* args, float percentage, const char* status);

    lodsdk::FbxManager* manager = nullptr;
    lodsdk::FbxScene* fbx_scene = nullptr;
    lodsdk::FbxImporter* importer = nullptr;
    std::vector<std::unique_ptr<body>> bodies;

private:
    lodsdk::FbxStatus import_file(const char* path);
    void normalize(const for_each_index& run_all);
};

}  // namespace ostrel
