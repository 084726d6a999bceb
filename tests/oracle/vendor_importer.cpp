#include "tests/oracle/vendor_importer.h"

#include <algorithm>
#include <set>
#include <sstream>

#include <unistd.h>

#include "tests/oracle/child_process.h"
#include "tests/oracle/glb_document.h"
#include "tests/oracle/gltf_motion.h"

namespace lodcmd_oracle {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds converter_time{120};

std::size_t accessor_count(const JsonValue& gltf, const JsonValue& index)
{
    const auto& accessors = gltf["accessors"].array();
    if (index.kind() != JsonValue::Kind::Number || index.number() < 0)
        return 0;
    const auto i = static_cast<std::size_t>(index.number());
    return i < accessors.size() ? static_cast<std::size_t>(accessors[i]["count"].number()) : 0;
}

std::size_t mesh_triangles(const JsonValue& gltf, const JsonValue& mesh)
{
    std::size_t total = 0;
    for (const JsonValue& primitive : mesh["primitives"].array()) {
        const JsonValue& mode = primitive["mode"];
        if (mode.kind() == JsonValue::Kind::Number && mode.number() != 4)
            continue;
        total += accessor_count(gltf, primitive["indices"]) / 3;
    }
    return total;
}

// Over every animation: the nodes its channels move, and its baked frames (the
// longest input of its samplers).
void count_animations(const JsonValue& gltf, std::size_t& animated_nodes, std::size_t& frames)
{
    animated_nodes = frames = 0;
    for (const JsonValue& animation : gltf["animations"].array()) {
        std::set<double> targets;
        for (const JsonValue& channel : animation["channels"].array())
            targets.insert(channel["target"]["node"].number());
        animated_nodes += targets.size();
        std::size_t longest = 0;
        for (const JsonValue& sampler : animation["samplers"].array())
            longest = std::max(longest, accessor_count(gltf, sampler["input"]));
        frames += longest;
    }
}

void count_gltf(const JsonValue& gltf, reader_view& view)
{
    const auto& meshes = gltf["meshes"].array();
    std::size_t mesh_nodes = 0, morph_targets = 0, triangles = 0;
    for (const JsonValue& node : gltf["nodes"].array()) {
        const JsonValue& index = node["mesh"];
        if (index.kind() != JsonValue::Kind::Number || index.number() < 0 || index.number() >= meshes.size())
            continue;
        const JsonValue& mesh = meshes[static_cast<std::size_t>(index.number())];
        ++mesh_nodes;
        morph_targets += mesh["weights"].size();
        triangles += mesh_triangles(gltf, mesh);
    }
    std::size_t joints = 0;
    for (const JsonValue& skin : gltf["skins"].array())
        joints += skin["joints"].size();
    std::size_t animated_nodes = 0, frames = 0;
    count_animations(gltf, animated_nodes, frames);
    view.counts = {{"meshes", meshes.size()},
                   {"mesh nodes", mesh_nodes},
                   {"skins", gltf["skins"].size()},
                   {"joints", joints},
                   {"morph targets", morph_targets},
                   {"materials", gltf["materials"].size()},
                   {"textures", gltf["images"].size()},
                   {"animations", gltf["animations"].size()},
                   {"animated nodes", animated_nodes},
                   {"animation frames", frames},
                   {"nodes", gltf["nodes"].size()},
                   {"triangles", triangles}};
}

std::string trimmed(const std::string& line)
{
    const auto first = line.find_first_not_of(" \t\r");
    const auto last = line.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

// The log's warnings, and the importer's own parse failure when it reports one.
void read_log(const std::string& log, reader_view& view)
{
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        line = trimmed(line);
        if (line.find("Failed to parse FBX") != std::string::npos && view.failure.empty())
            view.failure = line;
        else if (line.rfind("Warning:", 0) == 0)
            view.warnings.push_back(line);
    }
}

}  // namespace

fs::path vendor_importer_path()
{
    const fs::path installed = fs::path(LODCMD_SOURCE_DIR) / "tools/node_modules/fbx2gltf/bin/Linux/FBX2glTF";
    std::error_code error;
    if (!fs::is_regular_file(installed, error))
        return {};
    if ((fs::status(installed, error).permissions() & fs::perms::owner_exec) != fs::perms::none)
        return installed;
    // npm may unpack the binary without its execute bit: run a private copy, put in
    // place whole (tests running side by side may all make it).
    const fs::path runnable = fs::path(LODCMD_BINARY_DIR) / "FBX2glTF";
    std::error_code absent;
    if (fs::file_size(runnable, absent) == fs::file_size(installed, error) && !absent && !error)
        return runnable;
    const fs::path partial = runnable.string() + "." + std::to_string(getpid());
    fs::copy_file(installed, partial, fs::copy_options::overwrite_existing, error);
    if (!error)
        fs::permissions(partial, fs::perms::owner_all, fs::perm_options::add, error);
    if (!error)
        fs::rename(partial, runnable, error);
    return error ? fs::path{} : runnable;
}

std::vector<std::string> broken_references(const reader_view& view)
{
    static const char* const signs[] = {"Reference to missing", "does not exist", "could not find"};
    std::vector<std::string> broken;
    for (const std::string& warning : view.warnings) {
        for (const char* sign : signs) {
            if (warning.find(sign) != std::string::npos) {
                broken.push_back(warning);
                break;
            }
        }
    }
    return broken;
}

reader_view summarise_glb(const fs::path& glb)
{
    reader_view view;
    const std::optional<glb_document> document = read_glb(glb, view.failure);
    if (document) {
        count_gltf(document->json, view);
        view.motion = gltf_motion(*document);
    }
    return view;
}

reader_view read_with_vendor_importer(const fs::path& converter, const fs::path& fbx, const fs::path& work_dir)
{
    const std::string name = "vendor_" + fbx.stem().string();
    const fs::path glb = work_dir / (name + ".glb");
    std::error_code error;
    fs::remove(glb, error);
    const child_result run = run_child(converter,
                                       {"--binary", "--input", fbx.string(), "--output", (work_dir / name).string(),
                                        "--fbx-temp-dir", work_dir.string()},
                                       work_dir, name, converter_time);
    reader_view view;
    read_log(run.output(), view);
    if (!view.opened())
        return view;
    if (!run.succeeded()) {
        view.failure = "FBX2glTF " + run.outcome();
        return view;
    }
    reader_view seen = summarise_glb(glb);
    seen.warnings = std::move(view.warnings);
    return seen;
}

}  // namespace lodcmd_oracle
