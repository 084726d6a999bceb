#include "tests/oracle/assimp_reader.h"

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <set>
#include <string_view>

#include "tests/oracle/assimp_motion.h"

namespace lodcmd_oracle {

namespace {

std::size_t named_materials(const aiScene& scene)
{
    std::size_t count = 0;
    for (unsigned m = 0; m < scene.mNumMaterials; ++m) {
        aiString name;
        scene.mMaterials[m]->Get(AI_MATKEY_NAME, name);
        if (std::string_view(name.C_Str()) != AI_DEFAULT_MATERIAL_NAME)
            ++count;
    }
    return count;
}

// Triangles of the fans of the mesh's polygons; 0 for a mesh of points and lines.
std::size_t fan_triangles(const aiMesh& mesh)
{
    std::size_t triangles = 0;
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        if (mesh.mFaces[f].mNumIndices >= 3)
            triangles += mesh.mFaces[f].mNumIndices - 2;
    }
    return triangles;
}

std::size_t weighted_bones(const aiMesh& mesh)
{
    std::size_t count = 0;
    for (unsigned b = 0; b < mesh.mNumBones; ++b)
        count += mesh.mBones[b]->mNumWeights > 0;
    return count;
}

struct instance_counts {
    std::set<unsigned> meshes;
    std::size_t instances = 0, nodes = 0, skinned = 0, bones = 0, weighted = 0, morph_targets = 0, triangles = 0;
};

void count_node(const aiScene& scene, const aiNode& node, instance_counts& counts)
{
    bool holds_mesh = false;
    for (unsigned i = 0; i < node.mNumMeshes; ++i) {
        if (node.mMeshes[i] >= scene.mNumMeshes)
            continue;
        const aiMesh& mesh = *scene.mMeshes[node.mMeshes[i]];
        const std::size_t triangles = fan_triangles(mesh);
        if (triangles == 0)
            continue;
        holds_mesh = true;
        counts.meshes.insert(node.mMeshes[i]);
        ++counts.instances;
        counts.skinned += mesh.mNumBones > 0;
        counts.bones += mesh.mNumBones;
        counts.weighted += weighted_bones(mesh);
        counts.morph_targets += mesh.mNumAnimMeshes;
        counts.triangles += triangles;
    }
    counts.nodes += holds_mesh;
    for (unsigned c = 0; c < node.mNumChildren; ++c)
        count_node(scene, *node.mChildren[c], counts);
}

}  // namespace

reader_view read_with_assimp(const std::filesystem::path& file)
{
    Assimp::Importer importer;
    // Pivots and offsets folded into each node's own transform: with a node of helper
    // nodes for each, Assimp animates the node and keeps the static parts in the helpers.
    importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
    const aiScene* scene = importer.ReadFile(file.string(), aiProcess_ValidateDataStructure);
    reader_view view;
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mRootNode) {
        view.failure = importer.GetErrorString();
        if (view.failure.empty())
            view.failure = "Assimp read an incomplete scene";
        return view;
    }
    instance_counts counts;
    count_node(*scene, *scene->mRootNode, counts);
    view.counts = {{"meshes", counts.meshes.size()},
                   {"mesh instances", counts.instances},
                   {"mesh nodes", counts.nodes},
                   {"skinned meshes", counts.skinned},
                   {"bones", counts.bones},
                   {"weighted bones", counts.weighted},
                   {"morph targets", counts.morph_targets},
                   {"triangles", counts.triangles},
                   {"materials", named_materials(*scene)},
                   {"animations", scene->mNumAnimations}};
    view.motion = assimp_motion(*scene);
    return view;
}

}  // namespace lodcmd_oracle
