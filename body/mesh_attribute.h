#pragma once
// The mesh test shared by body discovery, extraction and write-back (an attribute
// whose type is mesh and that really is a mesh object), and a node's meshes by it.

#include <vector>

namespace lodsdk {
class FbxMesh;
class FbxNode;
class FbxNodeAttribute;
}

namespace ostrel {

// The attribute as a mesh, or null when it is null or not a mesh.
lodsdk::FbxMesh* as_mesh(lodsdk::FbxNodeAttribute* attribute);

// The mesh attributes of a node in order, passing over other kinds: entry i of a body's
// meshes stands for entry i of its node's.
std::vector<lodsdk::FbxMesh*> mesh_attributes_of(const lodsdk::FbxNode& node);

}  // namespace ostrel
