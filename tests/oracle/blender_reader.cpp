#include "tests/oracle/blender_reader.h"

#include <cstdlib>
#include <sstream>
#include <string_view>

#include "tests/oracle/child_process.h"
#include "tests/oracle/json_value.h"

namespace lodcmd_oracle {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view record_mark = "LODCMD_BLENDER ";
constexpr std::chrono::seconds blender_time{300};

// World matrices of a record's "motion": [[name, 16 numbers row by row], ...] per pose.
scene_motion parse_motion(const JsonValue& record)
{
    scene_motion motion;
    motion.metres_per_unit = record["metres_per_unit"].number();
    motion.size = record["size"].number();
    for (const JsonValue& pose : record["poses"].array()) {
        scene_pose parsed{"frames", pose["time"].number(), {}};
        for (const JsonValue& node : pose["nodes"].array()) {
            if (node.kind() != JsonValue::Kind::Array || node.size() != 2 || node.array()[1].size() != 16)
                continue;
            const JsonValue& numbers = node.array()[1];
            node_pose entry{node.array()[0].string(), {}};
            for (std::size_t k = 0; k < 16; ++k)
                entry.world[k] = numbers.array()[k].number();
            parsed.nodes.push_back(std::move(entry));
        }
        motion.poses.push_back(std::move(parsed));
    }
    return motion;
}

// The view printed on one record line; the file it names is set in `file`.
reader_view parse_record(std::string_view json, std::string& file)
{
    reader_view view;
    const std::optional<JsonValue> record = JsonValue::parse(json);
    if (!record || (*record)["file"].kind() != JsonValue::Kind::String) {
        view.failure = "Blender printed a record that does not parse";
        return view;
    }
    file = (*record)["file"].string();
    if ((*record)["failure"].kind() == JsonValue::Kind::String) {
        view.failure = (*record)["failure"].string();
        if (view.failure.empty())
            view.failure = "the import failed without a message";
        return view;
    }
    for (const auto& [name, value] : (*record)["counts"].members())
        view.counts[name] = static_cast<std::size_t>(value.number());
    view.motion = parse_motion((*record)["motion"]);
    return view;
}

}  // namespace

fs::path blender_path()
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::error_code error;
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder.empty() ? "." : folder) / "blender";
        if (fs::is_regular_file(candidate, error) &&
            (fs::status(candidate, error).permissions() & fs::perms::owner_exec) != fs::perms::none)
            return candidate;
    }
    return {};
}

std::vector<reader_view> read_with_blender(const fs::path& blender, const std::vector<fs::path>& files,
                                           const fs::path& work_dir)
{
    std::vector<std::string> arguments{"-b", "--factory-startup", "-noaudio", "--python",
                                       (fs::path(LODCMD_SOURCE_DIR) / "tests/oracle/blender_scene.py").string(), "--"};
    for (const fs::path& file : files)
        arguments.push_back(file.string());
    const child_result run = run_child(blender, arguments, work_dir, "blender", blender_time);

    std::vector<reader_view> views(files.size());
    for (reader_view& view : views)
        view.failure = "Blender " + run.outcome() + " before it imported the file";
    std::istringstream out(run.output());
    for (std::string line; std::getline(out, line);) {
        if (line.rfind(record_mark, 0) != 0)
            continue;
        std::string file;
        reader_view view = parse_record(std::string_view(line).substr(record_mark.size()), file);
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (files[i].string() == file) {
                views[i] = std::move(view);
                break;
            }
        }
    }
    return views;
}

}  // namespace lodcmd_oracle
