#include "body/mesh_attribute.h"

#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"

namespace ostrel {

lodsdk::FbxMesh* as_mesh(lodsdk::FbxNodeAttribute* attribute)
{
    if (attribute == nullptr || attribute->GetAttributeType() != lodsdk::FbxNodeAttribute::eMesh)
        return nullptr;
    return lodsdk::FbxCast<lodsdk::FbxMesh>(attribute);
}

std::vector<lodsdk::FbxMesh*> mesh_attributes_of(const lodsdk::FbxNode& node)
{
    std::vector<lodsdk::FbxMesh*> found;
    for (int a = 0; a < node.GetNodeAttributeCount(); ++a) {
        if (lodsdk::FbxMesh* mesh = as_mesh(node.GetNodeAttributeByIndex(a)))
            found.push_back(mesh);
    }
    return found;
}

}  // namespace ostrel
