#include "sdk/collada/collada_scene_index.h"

#include "sdk/collada/collada_ids.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxscene.h"
#include "sdk/scene/fbxskeleton.h"
#include "sdk/scene/fbxskin.h"
#include "sdk/scene/fbxsurfacematerial.h"
#include "sdk/scene/fbxtexture.h"
#include "sdk/scene/node_walk.h"
#include "sdk/textexport/material_values.h"

namespace lodsdk::collada {

namespace {

// Pre-order below the root.
std::vector<FbxNode*> NodesBelow(FbxNode& root) {
    std::vector<FbxNode*> nodes;
    for (int c = 0; c < root.GetChildCount(); ++c)
        ForEachNode(root.GetChild(c), [&](FbxNode& node) { nodes.push_back(&node); });
    return nodes;
}

void AddMesh(SceneIndex& index, const FbxMesh& mesh, FbxNode& node, UniqueIds& ids) {
    if (index.meshIndex.count(&mesh)) return;
    MeshEntry entry;
    entry.mesh = &mesh;
    entry.node = &node;
    entry.geometryId = ids.Make(std::string(mesh.GetName()).empty() ? std::string(node.GetName()) + "-mesh"
                                                                    : std::string(mesh.GetName()),
                                "mesh");
    const auto clusters = SkinClusters(mesh, index);
    for (const FbxCluster* cluster : clusters)
        if (FbxNode* link = cluster->GetLink()) index.joints.insert(link);
    if (!clusters.empty()) entry.skinId = ids.Make(entry.geometryId + "-skin", "skin");
    index.meshIndex.emplace(&mesh, index.meshes.size());
    index.meshes.push_back(std::move(entry));
}

void AddMaterial(SceneIndex& index, const FbxSurfaceMaterial& material, UniqueIds& ids) {
    if (index.materialIndex.count(&material)) return;
    MaterialEntry entry;
    entry.material = &material;
    entry.id = ids.Make(material.GetName(), "material");
    entry.effectId = ids.Make(entry.id + "-effect", "effect");
    if (const FbxFileTexture* texture = textexport::DiffuseTexture(material)) {
        entry.imageFile = textexport::TextureFile(*texture);
        if (!entry.imageFile.empty()) entry.imageId = ids.Make(entry.id + "-image", "image");
    }
    index.materialIndex.emplace(&material, index.materials.size());
    index.materials.push_back(std::move(entry));
}

}  // namespace

std::vector<const FbxCluster*> SkinClusters(const FbxMesh& mesh, const SceneIndex& index) {
    std::vector<const FbxCluster*> clusters;
    for (int s = 0; s < mesh.GetDeformerCount(FbxDeformer::eSkin); ++s) {
        const auto* skin = static_cast<const FbxSkin*>(mesh.GetDeformer(s, FbxDeformer::eSkin));
        for (int c = 0; skin && c < skin->GetClusterCount(); ++c)
            if (const FbxCluster* cluster = skin->GetCluster(c); cluster && index.nodeIds.count(cluster->GetLink()))
                clusters.push_back(cluster);
    }
    return clusters;
}

const MeshEntry* SceneIndex::Mesh(const FbxMesh* mesh) const {
    auto it = meshIndex.find(mesh);
    return it == meshIndex.end() ? nullptr : &meshes[it->second];
}

const MaterialEntry* SceneIndex::Material(const FbxSurfaceMaterial* material) const {
    auto it = materialIndex.find(material);
    return it == materialIndex.end() ? nullptr : &materials[it->second];
}

const std::string& SceneIndex::NodeId(const FbxNode* node) const {
    static const std::string kNone;
    auto it = nodeIds.find(node);
    return it == nodeIds.end() ? kNone : it->second;
}

SceneIndex IndexScene(const FbxScene& scene) {
    SceneIndex index;
    UniqueIds ids;
    FbxNode* root = scene.GetRootNode();
    if (!root) return index;
    for (int c = 0; c < root->GetChildCount(); ++c) index.topNodes.push_back(root->GetChild(c));
    index.nodes = NodesBelow(*root);
    for (FbxNode* node : index.nodes) index.nodeIds.emplace(node, ids.Make(node->GetName(), "node"));
    for (FbxNode* node : index.nodes) {
        if (FbxCast<FbxSkeleton>(node->GetNodeAttribute())) index.joints.insert(node);
        for (int a = 0; a < node->GetNodeAttributeCount(); ++a)
            if (const FbxMesh* mesh = FbxCast<FbxMesh>(node->GetNodeAttributeByIndex(a)); mesh)
                AddMesh(index, *mesh, *node, ids);
        for (int m = 0; m < node->GetMaterialCount(); ++m)
            if (const FbxSurfaceMaterial* material = node->GetMaterial(m)) AddMaterial(index, *material, ids);
    }
    return index;
}

}  // namespace lodsdk::collada
