#pragma once
// What Blender's importers make of a file: its mesh objects with their vertex
// groups, armature modifiers, shape keys and materials.

#include <filesystem>
#include <string>
#include <vector>

namespace lodsdk::testing {

struct BlenderMesh {
    std::string name;                    // the object's
    int polygons = 0;
    int vertexGroups = 0;
    bool armature = false;               // an armature modifier with its armature object
    int shapeKeys = 0;                   // the basis included
    std::vector<std::string> materials;  // in slot order
};

struct BlenderReadback {
    std::string problem;                 // empty when the import ran
    std::vector<BlenderMesh> meshes;

    const BlenderMesh* Mesh(const std::string& name) const;
};

// Imports a .dae file through Blender's COLLADA importer, any other through its FBX
// importer, with the factory settings. `blender` as lodcmd_oracle::blender_path finds it.
BlenderReadback ReadWithBlender(const std::filesystem::path& blender, const std::filesystem::path& file,
                                const std::filesystem::path& work_dir);

}  // namespace lodsdk::testing
