#include "tests/e2e/scene_file.h"

#include <functional>

#include "sdk/core/fbxmanager.h"
#include "sdk/formats/file_formats.h"
#include "sdk/io/fbximporter.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxscene.h"
#include "sdk/scene/fbxsurfacematerial.h"

namespace lodcmd_e2e {

using namespace lodsdk;

scene_file::scene_file(const std::filesystem::path& path)
{
    manager_ = CreateManagerWithFileFormats();
    scene_ = FbxScene::Create(manager_, "read back");
    FbxImporter* importer = FbxImporter::Create(manager_, "");
    if (!importer->Initialize(path.c_str(), -1, nullptr) || !importer->Import(scene_)) {
        error_ = importer->GetStatus().GetErrorString();
        if (error_.empty())
            error_ = "not read";
    }
    importer->Destroy();
}

scene_file::~scene_file()
{
    manager_->Destroy();
}

std::vector<FbxNode*> scene_file::nodes() const
{
    std::vector<FbxNode*> found;
    const std::function<void(FbxNode*)> walk = [&](FbxNode* node) {
        for (int c = 0; c < node->GetChildCount(); ++c) {
            found.push_back(node->GetChild(c));
            walk(node->GetChild(c));
        }
    };
    walk(scene_->GetRootNode());
    return found;
}

std::set<std::string> scene_file::node_names() const
{
    std::set<std::string> names;
    for (const FbxNode* node : nodes())
        names.insert(node->GetName());
    return names;
}

std::vector<FbxNode*> scene_file::mesh_nodes(const std::string& name) const
{
    std::vector<FbxNode*> found;
    for (FbxNode* node : nodes()) {
        if (name == node->GetName() && !meshes_of(*node).empty())
            found.push_back(node);
    }
    return found;
}

int scene_file::triangles_of(const std::string& name) const
{
    int count = 0;
    for (const FbxNode* node : mesh_nodes(name)) {
        for (const FbxMesh* mesh : meshes_of(*node))
            count += triangle_count(*mesh);
    }
    return count;
}

int scene_file::triangles() const
{
    int count = 0;
    for (const FbxNode* node : nodes()) {
        for (const FbxMesh* mesh : meshes_of(*node))
            count += triangle_count(*mesh);
    }
    return count;
}

std::vector<FbxMesh*> meshes_of(const FbxNode& node)
{
    std::vector<FbxMesh*> found;
    for (int a = 0; a < node.GetNodeAttributeCount(); ++a) {
        FbxNodeAttribute* attribute = node.GetNodeAttributeByIndex(a);
        if (attribute != nullptr && attribute->GetAttributeType() == FbxNodeAttribute::eMesh)
            found.push_back(FbxCast<FbxMesh>(attribute));
    }
    return found;
}

int triangle_count(const FbxMesh& mesh)
{
    int count = 0;
    for (int p = 0; p < mesh.GetPolygonCount(); ++p)
        count += mesh.GetPolygonSize(p) - 2;
    return count;
}

std::string polygon_material(const FbxNode& node, const FbxMesh& mesh, int polygon)
{
    const FbxLayerElementMaterial* element = mesh.GetElementMaterial(0);
    if (element == nullptr)
        return {};
    const int entry = element->GetMappingMode() == FbxLayerElement::eAllSame ? 0 : polygon;
    const int slot = element->GetIndexArray().GetAt(entry);
    if (slot < 0 || slot >= node.GetMaterialCount())
        return {};
    return node.GetMaterial(slot)->GetName();
}

}  // namespace lodcmd_e2e
