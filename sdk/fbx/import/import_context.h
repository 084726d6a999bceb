#pragma once
// State shared by the steps that build a scene from a document view: the scene, the
// scene object made for every file object, and the first failure.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "sdk/fbx/document/document_view.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxscene.h"

namespace lodsdk::fbx {

// Blend-shape targets stored inside a mesh (6.x Model, 7100 Geometry): `Shape` blocks,
// with the weight of each in a property of `weights` named after the shape.
struct InlineShapes {
    const Record* record;
    FbxMesh* mesh;
    FbxObject* weights;
};

struct ImportContext {
    ImportContext(const DocumentView& v, FbxScene& s, std::size_t bytes) : view(v), scene(s), inputBytes(bytes) {}

    const DocumentView& view;
    FbxScene& scene;
    std::size_t inputBytes;                                 // size of the file read
    std::unordered_map<std::int64_t, FbxObject*> objects;   // file id -> scene object
    std::vector<InlineShapes> inlineShapes;
    std::string error;

    // Every target shape holds a full copy of its mesh's points; their total is held
    // to a multiple of the file size so that small files cannot ask for huge memory.
    bool ReserveShapePoints(std::size_t points);

    // The scene object of a file id (the root node for id 0), or null.
    FbxObject* Find(std::int64_t id) const;
    template <class T>
    T* FindAs(std::int64_t id) const { return FbxCast<T>(Find(id)); }

    // Records the failure (the first one wins) and returns false.
    bool Fail(const std::string& message);
    // Notes an animation channel left out: "<where>: <problem>".
    void DropChannel(std::string what);
    // One line per kind of data left out of an import that went on.
    std::vector<std::string> Warnings() const;
    // "Geometry::name: " prefix for messages about one object.
    static std::string Where(const Object& object);

private:
    std::size_t mShapePoints = 0;
    std::size_t mDroppedChannels = 0;
    std::string mFirstDroppedChannel;
};

}  // namespace lodsdk::fbx
