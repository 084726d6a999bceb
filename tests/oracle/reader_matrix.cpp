#include "tests/oracle/reader_matrix.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

#include "tests/oracle/fbx_files.h"

namespace lodcmd_oracle {

namespace fs = std::filesystem;

namespace {

// A count of the input's view, or one that can be short of what the input holds: the
// output may then show more, and a reduced output is not held to it.
enum class input_count { exact, may_miss };

struct carried_count {
    const char* name;
    input_count input = input_count::exact;
};

// The counts that what the format carries lets the reader compare with the input.
std::vector<carried_count> carried_counts(reader judge, const output_format& format)
{
    const std::string_view extension = format.extension;
    switch (judge) {
    case reader::vendor_importer: {
        // Its triangulation drops degenerate pieces of the input's n-gons, which our
        // output holds as triangles; it misses the shape-weight animation of some
        // inputs (Blender's), and shows a constant channel where a curve's keys and
        // its property differ in their last digits.
        std::vector<carried_count> counts{{"mesh nodes"},
                                          {"skins"},
                                          {"joints"},
                                          {"morph targets"},
                                          {"materials"},
                                          {"textures"},
                                          {"nodes"},
                                          {"animations", input_count::may_miss},
                                          {"animated nodes", input_count::may_miss},
                                          {"animation frames", input_count::may_miss},
                                          {"triangles", input_count::may_miss}};
        // FBX 6 holds a mesh in its model: an instanced mesh is repeated.
        if (format.fbx_version >= 7000)
            counts.push_back({"meshes"});
        return counts;
    }
    case reader::assimp:
        if (extension == ".obj")
            return {{"mesh instances"}, {"mesh nodes"}, {"materials"}, {"triangles"}};
        if (extension == ".dxf")
            return {{"mesh nodes"}, {"triangles"}};
        // Its Collada reader leaves out the bones that move no vertex, its FBX reader not.
        if (extension == ".dae")
            return {{"meshes"}, {"mesh instances"}, {"mesh nodes"}, {"materials"}, {"skinned meshes"},
                    {"weighted bones"}, {"triangles"}};
        // It misses the blend shapes of some inputs (a Maya cube of quads) that it
        // reads in our output.
        return {{"meshes"}, {"mesh instances"}, {"mesh nodes"}, {"materials"}, {"skinned meshes"}, {"bones"},
                {"morph targets", input_count::may_miss}, {"animations"}, {"triangles"}};
    case reader::blender:
        // Its Collada reader makes a vertex group of every joint, its FBX reader of
        // every cluster that moves a vertex, and of the vertex weights of shapes.
        // Faces that repeat another's corners are counted once (see blender_scene.py).
        if (extension == ".dae")
            return {{"mesh objects"}, {"materials"}, {"armatures"}, {"bound vertex groups"}, {"distinct triangles"}};
        return {{"mesh objects"}, {"materials"}, {"armatures"}, {"bones"}, {"vertex groups"}, {"shape keys"},
                {"distinct triangles"}};
    }
    return {};
}

// Of those, the scene's parts rather than their size. A reduction may collapse every
// triangle of a small part (a material region of a few faces), so a reduced output
// may show fewer of them, never more.
bool scene_part(std::string_view count)
{
    static const char* const kept[] = {"meshes", "mesh instances", "mesh nodes", "mesh objects", "skins",
                                       "skinned meshes", "armatures", "materials"};
    return std::find(std::begin(kept), std::end(kept), count) != std::end(kept);
}

}  // namespace

std::vector<oracle_case> oracle_cases(const fs::path& folder, bool sparse)
{
    std::vector<oracle_case> cases;
    for (const fs::path& input : fbx_files(folder)) {
        for (const reduction_level& level : reduction_levels) {
            for (const output_format& format : output_formats) {
                for (reader judge : readers) {
                    if (!reads_format(judge, format))
                        continue;
                    cases.push_back({input, level, format, judge});
                    if (sparse)
                        break;
                }
            }
        }
    }
    return cases;
}

std::string case_name(const oracle_case& c)
{
    std::string name = c.input.stem().string() + "_" + c.level.name + "_" + c.format.name + "_by_" +
                       reader_name(c.judge);
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    return name;
}

void PrintTo(const oracle_case& c, std::ostream* out)
{
    *out << case_name(c);
}

count_rule rule_for(const oracle_case& c)
{
    count_rule rule;
    // Both FBX files and the reader's view of them are the whole scene: its nodes move alike.
    rule.same_motion = c.level.whole && c.format.fbx_version != 0;
    for (const carried_count& count : carried_counts(c.judge, c.format)) {
        if (c.level.whole)
            (count.input == input_count::exact ? rule.same : rule.at_least).push_back(count.name);
        else if (count.input == input_count::may_miss)
            continue;
        else if (scene_part(count.name) || std::string_view(count.name).ends_with("triangles"))
            rule.at_most.push_back(count.name);
    }
    return rule;
}

}  // namespace lodcmd_oracle
