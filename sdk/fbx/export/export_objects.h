#pragma once
// The objects of a scene that one export writes, each with its file kind, its id
// (7.x connections) and its name (unique per class for 6.x, whose connections name
// objects). The scene's root node is the file's root (id 0, "Model::Scene") and is
// not one of them.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "sdk/fbx/export/export_settings.h"
#include "sdk/fbx/export/object_kind.h"

namespace lodsdk {
class FbxScene;
class FbxObject;
}

namespace lodsdk::fbx {

struct ExportObject {
    const FbxObject* object = nullptr;
    FileKind kind;
    std::int64_t id = 0;
    std::string name;
};

class ExportObjects {
public:
    // The scene's members, its poses and everything connected below its root node,
    // less what the settings leave out. With `uniqueNames`, repeated names within a
    // class get a numeric suffix (names an ASCII file cannot tell apart count as repeated).
    static ExportObjects Collect(const FbxScene& scene, const ExportSettings& settings, bool uniqueNames,
                                 bool ascii);

    const std::vector<ExportObject>& All() const { return mObjects; }
    const ExportObject* Find(const FbxObject* object) const;
    bool IsRoot(const FbxObject* object) const { return object == mRoot; }
    // Written objects and the root node.
    bool Written(const FbxObject* object) const { return IsRoot(object) || Find(object) != nullptr; }
    std::int64_t IdOf(const FbxObject* object) const;        // 0 for the root and unknown objects
    std::int64_t UnusedId() const { return mUnusedId; }      // an id no written object has

private:
    void DropOrphanedAnimation();
    void AssignIds();
    void AssignUniqueNames(bool ascii);

    const FbxObject* mRoot = nullptr;
    std::int64_t mUnusedId = 0;
    std::vector<ExportObject> mObjects;
    std::unordered_map<const FbxObject*, std::size_t> mIndex;
};

}  // namespace lodsdk::fbx
