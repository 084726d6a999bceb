#pragma once
// Geometry conversions over a scene: triangulation and the split of meshes per
// material.

#include <utility>

#include "sdk/parallel/task_runner.h"

namespace lodsdk {

class FbxManager;
class FbxMesh;
class FbxNodeAttribute;
class FbxScene;

class FbxGeometryConverter {
public:
    explicit FbxGeometryConverter(FbxManager* manager, TaskRunner runner = {})
        : mManager(manager), mRunner(std::move(runner)) {}

    // Triangulates every mesh of the scene (its geometry members and every mesh attached
    // to one of its nodes). With `replace`, each mesh is triangulated in place, keeping
    // its deformers, connections and identity; otherwise a triangulated copy is added
    // to every node holding the mesh, after it. `legacy` selects no other algorithm.
    // In place, meshes that share no blend-shape target are triangulated at once through
    // the runner. False only without a scene.
    bool Triangulate(FbxScene* scene, bool replace, bool legacy = false);
    // Triangulates one mesh attribute: in place with `replace`, else into a new mesh
    // (attached to nothing) that is returned. Null for anything but a mesh.
    FbxNodeAttribute* Triangulate(FbxNodeAttribute* attribute, bool replace, bool legacy = false);

    // Splits every mesh attached to a node of the scene that uses several material
    // slots (SplitMeshPerMaterial). False only without a scene.
    bool SplitMeshesPerMaterial(FbxScene* scene, bool replace);
    // Splits one mesh into one mesh per material slot used, in slot order, each put
    // among the attributes of every node holding the mesh, where the mesh was (after it
    // when it stays). With `replace` the mesh is detached and destroyed together with
    // its own skins and blend shapes; if it was a node's default attribute, the first
    // part becomes it. The parts are written at once through the runner. True when the
    // mesh was split.
    bool SplitMeshPerMaterial(FbxMesh* mesh, bool replace);

private:
    FbxManager* mManager;
    TaskRunner mRunner;
};

}  // namespace lodsdk
