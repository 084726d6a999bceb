#include "tests/sdk/collada/blender_readback.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/e2e/lodcmd_process.h"

namespace lodsdk::testing {

namespace fs = std::filesystem;

namespace {

// Prints one tab-separated line per mesh object, or one line saying why the import failed.
constexpr const char* kScript = R"(import bpy, sys
path = sys.argv[sys.argv.index('--') + 1]
bpy.ops.wm.read_factory_settings(use_empty=True)
try:
    if path.lower().endswith('.dae'):
        bpy.ops.wm.collada_import(filepath=path)
    else:
        bpy.ops.import_scene.fbx(filepath=path)
except Exception as error:
    print('LODCMD_FAILED\t' + str(error).replace('\n', ' '))
    sys.exit(0)
def field(text):
    return text.replace('\t', ' ').replace('\n', ' ').replace('|', ' ')
for ob in bpy.context.scene.objects:
    if ob.type != 'MESH':
        continue
    me = ob.data
    armature = any(m.type == 'ARMATURE' and m.object is not None for m in ob.modifiers)
    keys = len(me.shape_keys.key_blocks) if me.shape_keys else 0
    materials = '|'.join(field(m.name) for m in me.materials if m)
    print('\t'.join(['LODCMD_MESH', field(ob.name), str(len(me.polygons)), str(len(ob.vertex_groups)),
                     '1' if armature else '0', str(keys), materials]))
)";

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    if (!text.empty() && text.back() == separator) parts.emplace_back();
    return parts;
}

int Number(const std::string& text) { return std::atoi(text.c_str()); }

}  // namespace

const BlenderMesh* BlenderReadback::Mesh(const std::string& name) const {
    for (const BlenderMesh& mesh : meshes)
        if (mesh.name == name) return &mesh;
    return nullptr;
}

BlenderReadback ReadWithBlender(const fs::path& blender, const fs::path& file, const fs::path& work_dir) {
    const fs::path script = work_dir / "blender_readback.py";
    std::ofstream(script) << kScript;
    const lodcmd_e2e::run_result run = lodcmd_e2e::run_program(
        blender, {"-b", "--factory-startup", "--python", script.string(), "--", fs::absolute(file).string()}, work_dir);
    BlenderReadback back;
    bool ran = false;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> fields = Split(line, '\t');
        if (fields.empty()) continue;
        if (fields[0] == "LODCMD_FAILED") back.problem = fields.size() > 1 ? fields[1] : "import failed";
        if (fields[0] != "LODCMD_MESH" || fields.size() != 7) continue;
        ran = true;
        back.meshes.push_back({fields[1], Number(fields[2]), Number(fields[3]), fields[4] == "1", Number(fields[5]),
                               fields[6].empty() ? std::vector<std::string>() : Split(fields[6], '|')});
    }
    if (back.problem.empty() && !ran && run.status != 0)
        back.problem = "blender ended with status " + std::to_string(run.status) + ": " + run.err;
    return back;
}

}  // namespace lodsdk::testing
