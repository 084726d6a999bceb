#include "sdk/convert/fbxgeometryconverter.h"

#include <unordered_set>
#include <vector>

#include "sdk/convert/mesh_material_split.h"
#include "sdk/convert/mesh_triangulation.h"
#include "sdk/scene/fbxblendshape.h"
#include "sdk/scene/fbxblendshapechannel.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxscene.h"
#include "sdk/scene/fbxshape.h"
#include "sdk/scene/fbxskin.h"
#include "sdk/scene/node_walk.h"

namespace lodsdk {
namespace {

// Meshes attached to the scene's nodes, each once, in node pre-order.
std::vector<FbxMesh*> NodeMeshes(FbxScene& scene) {
    std::vector<FbxMesh*> meshes;
    std::unordered_set<FbxMesh*> seen;
    ForEachNode(scene.GetRootNode(), [&](FbxNode& node) {
        for (int a = 0; a < node.GetNodeAttributeCount(); ++a)
            if (auto* mesh = FbxCast<FbxMesh>(node.GetNodeAttributeByIndex(a)); mesh && seen.insert(mesh).second)
                meshes.push_back(mesh);
    });
    return meshes;
}

// Every mesh of the scene: its geometry members, then meshes only reachable from nodes.
std::vector<FbxMesh*> SceneMeshes(FbxScene& scene) {
    std::vector<FbxMesh*> meshes;
    std::unordered_set<FbxMesh*> seen;
    for (int g = 0; g < scene.GetGeometryCount(); ++g)
        if (auto* mesh = FbxCast<FbxMesh>(scene.GetGeometry(g)); mesh && seen.insert(mesh).second)
            meshes.push_back(mesh);
    for (FbxMesh* mesh : NodeMeshes(scene))
        if (seen.insert(mesh).second) meshes.push_back(mesh);
    return meshes;
}

// Puts `added` among the node's attributes right after `anchor`, or in its place when
// `replace` (the first added one then becomes default if the anchor was).
void InsertAttributes(FbxNode& node, FbxNodeAttribute* anchor, const std::vector<FbxNodeAttribute*>& added,
                      bool replace) {
    const int position = node.GetNodeAttributeIndex(anchor);
    if (position < 0) return;
    FbxNodeAttribute* wasDefault = node.GetNodeAttribute();
    std::vector<FbxNodeAttribute*> after;
    while (node.GetNodeAttributeCount() > position + 1)
        after.push_back(node.RemoveNodeAttributeByIndex(position + 1));
    if (replace) node.RemoveNodeAttribute(anchor);
    for (FbxNodeAttribute* attribute : added) node.AddNodeAttribute(attribute);
    for (FbxNodeAttribute* attribute : after) node.AddNodeAttribute(attribute);
    FbxNodeAttribute* nowDefault = replace && wasDefault == anchor && !added.empty() ? added.front() : wasDefault;
    node.SetDefaultNodeAttributeIndex(node.GetNodeAttributeIndex(nowDefault));
}

std::vector<FbxNode*> NodesOf(const FbxNodeAttribute& attribute) {
    std::vector<FbxNode*> nodes;
    for (int n = 0; n < attribute.GetNodeCount(); ++n) nodes.push_back(attribute.GetNode(n));
    return nodes;
}

// Objects used by nothing but `user` among objects of class T.
template <class T>
bool OnlyUsedBy(const FbxObject& object, const FbxObject& user) {
    return object.GetDstObjectCount<T>() == 1 && object.GetDstObject<T>(0) == &user;
}

// Destroys the skins and blend shapes (with clusters, channels and target shapes)
// that deform only this mesh.
void DestroyOwnDeformers(FbxMesh& mesh) {
    std::vector<FbxObject*> doomed;
    for (int d = 0; d < mesh.GetDeformerCount(); ++d) {
        FbxDeformer* deformer = mesh.GetDeformer(d);
        if (!deformer || !OnlyUsedBy<FbxGeometry>(*deformer, mesh)) continue;
        if (auto* skin = FbxCast<FbxSkin>(deformer))
            for (int c = 0; c < skin->GetClusterCount(); ++c)
                if (FbxCluster* cluster = skin->GetCluster(c); cluster && OnlyUsedBy<FbxSkin>(*cluster, *skin))
                    doomed.push_back(cluster);
        if (auto* blendShape = FbxCast<FbxBlendShape>(deformer))
            for (int c = 0; c < blendShape->GetBlendShapeChannelCount(); ++c) {
                FbxBlendShapeChannel* channel = blendShape->GetBlendShapeChannel(c);
                if (!channel || !OnlyUsedBy<FbxBlendShape>(*channel, *blendShape)) continue;
                for (int t = 0; t < channel->GetTargetShapeCount(); ++t)
                    if (FbxShape* shape = channel->GetTargetShape(t);
                        shape && OnlyUsedBy<FbxBlendShapeChannel>(*shape, *channel))
                        doomed.push_back(shape);
                doomed.push_back(channel);
            }
        doomed.push_back(deformer);
    }
    for (FbxObject* object : doomed) object->Destroy();
}

// Whether no blend-shape target belongs to two of the lists.
bool TargetsApart(const std::vector<std::vector<FbxShape*>>& targets) {
    std::unordered_set<const FbxShape*> seen;
    for (const std::vector<FbxShape*>& shapes : targets)
        for (const FbxShape* shape : shapes)
            if (!seen.insert(shape).second) return false;
    return true;
}

// Each mesh touches only itself and its targets, whose connections are looked up first.
void TriangulateInPlace(const std::vector<FbxMesh*>& meshes, const TaskRunner& runner) {
    std::vector<std::vector<FbxShape*>> targets;
    for (const FbxMesh* mesh : meshes) targets.push_back(TargetShapes(*mesh));
    RunTasks(TargetsApart(targets) ? runner : TaskRunner{}, meshes.size(),
             [&](std::size_t i) { TriangulateMesh(*meshes[i], targets[i]); });
}

}  // namespace

bool FbxGeometryConverter::Triangulate(FbxScene* scene, bool replace, bool legacy) {
    if (!scene) return false;
    const std::vector<FbxMesh*> meshes = SceneMeshes(*scene);
    if (replace) {
        TriangulateInPlace(meshes, mRunner);
        return true;
    }
    for (FbxMesh* mesh : meshes) {
        FbxNodeAttribute* result = Triangulate(mesh, false, legacy);
        for (FbxNode* node : NodesOf(*mesh)) InsertAttributes(*node, mesh, {result}, false);
    }
    return true;
}

FbxNodeAttribute* FbxGeometryConverter::Triangulate(FbxNodeAttribute* attribute, bool replace, bool /*legacy*/) {
    auto* mesh = FbxCast<FbxMesh>(attribute);
    if (!mesh) return nullptr;
    if (!replace) {
        FbxObject* document = mesh->GetDocument();
        FbxMesh* copy = document ? FbxMesh::Create(document, mesh->GetName()) : FbxMesh::Create(mManager, mesh->GetName());
        copy->Copy(*mesh);
        copy->ClearFileId();
        mesh = copy;
    }
    TriangulateMesh(*mesh);
    return mesh;
}

bool FbxGeometryConverter::SplitMeshesPerMaterial(FbxScene* scene, bool replace) {
    if (!scene) return false;
    for (FbxMesh* mesh : NodeMeshes(*scene)) SplitMeshPerMaterial(mesh, replace);
    return true;
}

bool FbxGeometryConverter::SplitMeshPerMaterial(FbxMesh* mesh, bool replace) {
    if (!mesh) return false;
    const std::vector<FbxMesh*> parts = SplitMeshByMaterial(*mesh, mRunner);
    if (parts.empty()) return false;
    const std::vector<FbxNodeAttribute*> added(parts.begin(), parts.end());
    for (FbxNode* node : NodesOf(*mesh)) InsertAttributes(*node, mesh, added, replace);
    if (replace) {
        DestroyOwnDeformers(*mesh);
        mesh->Destroy();
    }
    return true;
}

}  // namespace lodsdk
