// Bind poses for skinned nodes: the bones with their ancestors, then the node.

#include <unordered_map>

#include "engine/myfbxutility.h"
#include "sdk/core/fbxarray.h"
#include "sdk/scene/fbxgeometry.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxpose.h"
#include "sdk/scene/fbxscene.h"
#include "sdk/scene/fbxcluster.h"
#include "sdk/scene/fbxskin.h"

using lodsdk::FbxDeformer;
using lodsdk::FbxNode;
using lodsdk::FbxNodeAttribute;

namespace {

bool is_geometry_type(const FbxNodeAttribute* attribute)
{
    if (attribute == nullptr)
        return false;
    const auto type = attribute->GetAttributeType();
    return type == FbxNodeAttribute::eMesh || type == FbxNodeAttribute::eNurbs || type == FbxNodeAttribute::ePatch;
}

// Calls visit(cluster) for every cluster of the geometry's skins, skin by skin.
template <class Visit>
void for_each_cluster(const lodsdk::FbxGeometry& geometry, const Visit& visit)
{
    for (int i = 0; i < geometry.GetDeformerCount(FbxDeformer::eSkin); ++i) {
        const auto* skin = lodsdk::FbxCast<lodsdk::FbxSkin>(geometry.GetDeformer(i, FbxDeformer::eSkin));
        for (int j = 0; skin != nullptr && j < skin->GetClusterCount(); ++j) {
            if (const lodsdk::FbxCluster* cluster = skin->GetCluster(j))
                visit(*cluster);
        }
    }
}

// The bones' link nodes with their ancestors, ancestors first, then the node itself;
// none when the geometry's skins have no cluster.
void collect_pose_nodes(FbxNode* node, const lodsdk::FbxGeometry& geometry, lodsdk::FbxArray<FbxNode*>& nodes)
{
    bool any_cluster = false;
    for_each_cluster(geometry, [&](const lodsdk::FbxCluster& cluster) {
        AddNodeRecursively(nodes, cluster.GetLink());
        any_cluster = true;
    });
    if (any_cluster)
        nodes.Add(node);
}

// The global matrices at bind time that the skins record: each link's TransformLink
// (the first cluster of a link decides) and, for the node itself, the first linked
// cluster's TransformLink times its Transform.
std::unordered_map<const FbxNode*, lodsdk::FbxAMatrix> bind_matrices(const FbxNode* node,
                                                                     const lodsdk::FbxGeometry& geometry)
{
    std::unordered_map<const FbxNode*, lodsdk::FbxAMatrix> matrices;
    for_each_cluster(geometry, [&](const lodsdk::FbxCluster& cluster) {
        if (cluster.GetLink() == nullptr)
            return;
        lodsdk::FbxAMatrix link, transform;
        cluster.GetTransformLinkMatrix(link);
        cluster.GetTransformMatrix(transform);
        matrices.emplace(cluster.GetLink(), link);
        matrices.emplace(node, link * transform);
    });
    return matrices;
}

// Global matrices that the scene's bind poses already give, the first pose deciding.
void add_posed_matrices(const lodsdk::FbxScene& scene, const lodsdk::FbxArray<FbxNode*>& nodes,
                        std::unordered_map<const FbxNode*, lodsdk::FbxAMatrix>& matrices)
{
    for (int p = 0; p < scene.GetPoseCount(); ++p) {
        const lodsdk::FbxPose* pose = scene.GetPose(p);
        if (!pose->IsBindPose())
            continue;
        for (int i = 0; i < nodes.GetCount(); ++i) {
            const int entry = pose->Find(nodes[i]);
            if (entry < 0 || pose->IsLocalMatrix(entry) || matrices.count(nodes[i]))
                continue;
            lodsdk::FbxAMatrix global;
            for (int row = 0; row < 4; ++row)
                global[row] = pose->GetMatrix(entry).GetRow(row);
            matrices.emplace(nodes[i], global);
        }
    }
}

}  // namespace

void AddNodeRecursively(lodsdk::FbxArray<FbxNode*>& pNodeArray, FbxNode* pNode)
{
    if (pNode == nullptr)
        return;
    AddNodeRecursively(pNodeArray, pNode->GetParent());
    if (pNodeArray.Find(pNode) == -1)
        pNodeArray.Add(pNode);
}

void StoreBindPose(lodsdk::FbxScene* pScene, FbxNode* pNode)
{
    if (pNode == nullptr || !is_geometry_type(pNode->GetNodeAttribute()))
        return;
    const auto* geometry = lodsdk::FbxCast<lodsdk::FbxGeometry>(pNode->GetNodeAttribute());
    lodsdk::FbxArray<FbxNode*> nodes;
    if (geometry != nullptr)
        collect_pose_nodes(pNode, *geometry, nodes);
    if (nodes.GetCount() == 0)
        return;
    // Bones and the node stand where their skins bound them, so that the pose and the
    // clusters agree also in a scene saved away from its bind pose; other ancestors
    // where the scene's bind poses have them, or else where they are.
    auto bound = bind_matrices(pNode, *geometry);
    add_posed_matrices(*pScene, nodes, bound);
    lodsdk::FbxPose* pose = lodsdk::FbxPose::Create(pScene, pNode->GetName());
    pose->SetIsBindPose(true);
    for (int i = 0; i < nodes.GetCount(); ++i) {
        const auto at_bind = bound.find(nodes[i]);
        const lodsdk::FbxAMatrix global =
            at_bind != bound.end()
                ? at_bind->second
                : nodes[i]->EvaluateGlobalTransform(lodsdk::FBXSDK_TIME_INFINITE, FbxNode::eSourcePivot, false, false);
        pose->Add(nodes[i], lodsdk::FbxMatrix(global), false, true);
    }
    pScene->AddPose(pose);
}
