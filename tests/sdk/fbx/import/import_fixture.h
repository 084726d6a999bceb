#pragma once
// Imports documents and files into a fresh scene for the tests.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "sdk/core/fbxmanager.h"
#include "sdk/core/fbxstatus.h"
#include "sdk/parallel/task_runner.h"
#include "sdk/records/record.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxscene.h"

namespace lodsdk::fbx::test {

class ImportedScene {
public:
    ImportedScene();
    ~ImportedScene();
    ImportedScene(const ImportedScene&) = delete;
    ImportedScene& operator=(const ImportedScene&) = delete;

    bool import_bytes(std::span<const std::uint8_t> bytes, const TaskRunner& runner = {});
    // Writes the document in the given encoding and version, then imports the bytes.
    bool import_document(const Document& document, std::uint32_t version, bool ascii);

    FbxScene& scene() { return *scene_; }
    FbxManager& manager() { return *manager_; }
    const FbxStatus& status() const { return status_; }
    std::string error() const { return status_.GetErrorString(); }

    FbxNode* node(const char* name) const;   // anywhere under the root, or null
    template <class T>
    std::vector<T*> objects() const {
        std::vector<T*> out;
        for (int i = 0; i < scene_->GetSrcObjectCount<T>(); ++i) out.push_back(scene_->GetSrcObject<T>(i));
        return out;
    }

private:
    FbxManager* manager_;
    FbxScene* scene_;
    FbxStatus status_;
};

std::vector<std::uint8_t> encode(const Document& document, std::uint32_t version, bool ascii);

}  // namespace lodsdk::fbx::test
