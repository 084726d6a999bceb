// Writes the generated example scene as an FBX binary file (with its checker texture
// beside it), or counts the triangles of scene files.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "examples/character_geometry.h"
#include "examples/checker_png.h"
#include "examples/generated_scene.h"
#include "examples/scene_file.h"
#include "examples/scene_look.h"
#include "examples/scene_triangles.h"
#include "sdk/core/fbxmanager.h"
#include "sdk/formats/file_formats.h"
#include "sdk/scene/fbxscene.h"

namespace {

using namespace lodcmd_example;

constexpr const char* usage_text =
    "usage: make_example_scene [-t TRIANGLES] [-b BODIES] OUTPUT.fbx\n"
    "       make_example_scene --count FILE...\n"
    "  -t  about this many triangles in the whole scene (default 40000)\n"
    "  -b  number of characters, one mesh node each (default 1)\n"
    "  --count  print the triangles and mesh nodes of each scene file\n";

int usage()
{
    std::fputs(usage_text, stderr);
    return 2;
}

bool parse_int(std::string_view arg, int& value)
{
    const std::string text(arg);
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || parsed < 0 || parsed > 1'000'000'000L)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool write_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

int make_scene(const example_request& request, const std::string& output)
{
    lodsdk::FbxManager* manager = lodsdk::CreateManagerWithFileFormats();
    lodsdk::FbxScene* scene = lodsdk::FbxScene::Create(manager, "Example");
    build_example_scene(*scene, request);
    std::string error;
    const bool saved = save_fbx_binary(*manager, *scene, output, error);
    manager->Destroy();
    if (!saved) {
        std::fprintf(stderr, "make_example_scene: cannot write %s: %s\n", output.c_str(), error.c_str());
        return 1;
    }
    const auto texture = std::filesystem::path(output).parent_path() / diffuse_texture_file;
    if (!write_bytes(texture, checker_png(diffuse_texture_size, diffuse_texture_squares))) {
        std::fprintf(stderr, "make_example_scene: cannot write %s\n", texture.c_str());
        return 1;
    }
    return 0;
}

int count_files(const std::vector<std::string>& files)
{
    int status = 0;
    for (const std::string& file : files) {
        lodsdk::FbxManager* manager = lodsdk::CreateManagerWithFileFormats();
        lodsdk::FbxScene* scene = lodsdk::FbxScene::Create(manager, "Counted");
        std::string error;
        if (load_scene_file(*manager, *scene, file, error)) {
            const scene_triangles counts = count_scene_triangles(*scene);
            std::printf("%s: %lld triangles in %d mesh nodes\n", file.c_str(),
                        static_cast<long long>(counts.triangles), counts.mesh_nodes);
        } else {
            std::fprintf(stderr, "make_example_scene: cannot read %s: %s\n", file.c_str(), error.c_str());
            status = 1;
        }
        manager->Destroy();
    }
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--count") {
        if (args.size() < 2)
            return usage();
        return count_files({args.begin() + 1, args.end()});
    }
    example_request request;
    std::string output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool has_value = i + 1 < args.size();
        if (args[i] == "-t" && has_value && parse_int(args[i + 1], request.triangles))
            ++i;
        else if (args[i] == "-b" && has_value && parse_int(args[i + 1], request.bodies))
            ++i;
        else if (output.empty() && !args[i].starts_with("-"))
            output = args[i];
        else
            return usage();
    }
    if (output.empty())
        return usage();
    if (!is_valid_request(request)) {
        std::fprintf(stderr, "make_example_scene: -b takes 1 to %d bodies, -t at least %d triangles per body and at most %d\n",
                     max_example_bodies, minimum_character_triangles(), max_example_triangles);
        return 2;
    }
    return make_scene(request, output);
}
