#include "sdk/fbx/import/connection_import.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "sdk/scene/fbxdeformer.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxnodeattribute.h"

namespace lodsdk::fbx {

namespace {

void ConnectObjects(FbxObject* child, FbxObject* parent) {
    FbxNode* parentNode = FbxCast<FbxNode>(parent);
    if (!parentNode) {
        parent->ConnectSrcObject(child);
        return;
    }
    if (FbxNode* node = FbxCast<FbxNode>(child)) {
        // The first parent link wins; AddChild refuses links that would close a cycle.
        if (!node->GetParent()) parentNode->AddChild(node);
        return;
    }
    if (auto* attribute = FbxCast<FbxNodeAttribute>(child)) {
        parentNode->AddNodeAttribute(attribute);
        return;
    }
    if (FbxCast<FbxDeformer>(child)) {
        if (FbxMesh* mesh = parentNode->GetMesh()) {
            mesh->ConnectSrcObject(child);   // 6.x: deformers name the model
            return;
        }
    }
    parent->ConnectSrcObject(child);
}

// The deepest level below any node without a parent, walked without recursion.
int DeepestLevel(const ImportContext& context) {
    int deepest = 0;
    std::vector<std::pair<const FbxNode*, int>> pending;
    pending.emplace_back(context.scene.GetRootNode(), 0);
    for (const auto& [id, object] : context.objects)
        if (const FbxNode* node = FbxCast<FbxNode>(object); node && !node->GetParent()) pending.emplace_back(node, 0);
    while (!pending.empty()) {
        auto [node, level] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, level);
        if (deepest > kMaxNodeDepth) break;
        for (int i = 0; i < node->GetChildCount(); ++i) pending.emplace_back(node->GetChild(i), level + 1);
    }
    return deepest;
}

}  // namespace

bool ImportConnections(ImportContext& context) {
    for (const Connection& c : context.view.Connections()) {
        FbxObject* child = context.Find(c.child);
        FbxObject* parent = context.Find(c.parent);
        if (!child || !parent || child == parent) continue;
        if (c.kind == ConnectionKind::ObjectObject)
            ConnectObjects(child, parent);
        else
            FbxObject::Connect(child, c.childProperty, parent, c.parentProperty);
    }
    if (DeepestLevel(context) > kMaxNodeDepth)
        return context.Fail("the node tree is deeper than " + std::to_string(kMaxNodeDepth) + " levels");
    return true;
}

}  // namespace lodsdk::fbx
