#pragma once
// The mesh nodes of a scene in the order that numbers its bodies: depth-first pre-order,
// children in order, a node counting when its default attribute is a mesh. The load makes
// body k for the k-th of them; a save hands the k-th mesh node of its clone to body k.

#include "body/mesh_attribute.h"
#include "sdk/scene/fbxnode.h"

namespace ostrel {

// Calls visit(node) for `node` (null for none) and each node below it that is a mesh
// node, in that order.
template <class Node, class Visit>
void for_each_mesh_node(Node* node, const Visit& visit)
{
    if (node == nullptr)
        return;
    if (as_mesh(node->GetNodeAttribute()) != nullptr)
        visit(*node);
    for (int c = 0; c < node->GetChildCount(false); ++c)
        for_each_mesh_node(node->GetChild(c), visit);
}

}  // namespace ostrel
