// Values read from files without types (ASCII, where `1` reads as an integer and 6.x
// arrays as runs of scalars) keep their meaning when written in binary: read -> write
// binary 7.3 or 6.1 -> parse, then every written property number and array record has
// the type the format declares for it, and 7.x entries carry the data-type label of
// their type. The expected types are listed here, apart from the writer's own tables.

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/records/record.h"
#include "sdk/scene/fbxscene.h"
#include "tests/sdk/fbx/export/ascii_scenes.h"
#include "tests/sdk/fbx/export/flavour_files.h"

namespace lodsdk::test {
namespace {

namespace fs = std::filesystem;
using fbx::Record;
using fbx::Value;
using T = Value::Type;

const std::map<std::string, T> kNumberTypes = {
    {"double", T::Float64}, {"Number", T::Float64}, {"Vector3D", T::Float64}, {"Vector", T::Float64},
    {"ColorRGB", T::Float64}, {"Color", T::Float64}, {"Lcl Translation", T::Float64},
    {"Lcl Rotation", T::Float64}, {"Lcl Scaling", T::Float64}, {"Visibility", T::Float64},
    {"int", T::Int32}, {"enum", T::Int32}, {"bool", T::Int32}, {"KTime", T::Int64},
};

const std::map<std::string, std::string> kLabels = {
    {"double", "Number"}, {"Vector3D", "Vector"}, {"ColorRGB", "Color"}, {"int", "Integer"}, {"KTime", "Time"},
};

const std::map<std::string, T> kArrayTypes = {
    {"Vertices", T::Float64Array}, {"Normals", T::Float64Array}, {"UV", T::Float64Array},
    {"Points", T::Float64Array}, {"KnotVector", T::Float64Array}, {"KnotVectorU", T::Float64Array},
    {"KnotVectorV", T::Float64Array}, {"Weights", T::Float64Array}, {"Transform", T::Float64Array},
    {"TransformLink", T::Float64Array}, {"Matrix", T::Float64Array}, {"FullWeights", T::Float64Array},
    {"PolygonVertexIndex", T::Int32Array}, {"Edges", T::Int32Array}, {"Indexes", T::Int32Array},
    {"UVIndex", T::Int32Array}, {"Materials", T::Int32Array}, {"PointsIndex", T::Int32Array},
    {"MultiplicityU", T::Int32Array}, {"KeyTime", T::Int64Array}, {"KeyValueFloat", T::Float32Array},
    {"KeyAttrDataFloat", T::Float32Array},
};

// The scalar type 6.x files store the elements of an array type with.
T element_type(T array) {
    switch (array) {
    case T::Float64Array: return T::Float64;
    case T::Float32Array: return T::Float32;
    case T::Int64Array: return T::Int64;
    default: return T::Int32;
    }
}

struct Finding {
    std::vector<std::string> lines;
    void add(const std::string& where, const std::string& what) { lines.push_back(where + ": " + what); }
};

std::string type_text(T t) { return std::string(1, static_cast<char>(t)); }

void check_entry(const Record& p, const std::string& where, bool version7, Finding& found) {
    const std::size_t strings = version7 ? 4 : 3;
    if (p.values.size() < strings) return;
    const std::string name = p.values[0].ToString(), type = p.values[1].ToString();
    if (version7) {
        auto label = kLabels.find(type);
        if (label != kLabels.end() && p.values[2].ToString() != label->second)
            found.add(where + "/" + name, "label \"" + p.values[2].ToString() + "\" for " + type);
        if (p.values[3].ToString().find('N') != std::string::npos) found.add(where + "/" + name, "6.x flag N");
    }
    auto declared = kNumberTypes.find(type);
    if (declared == kNumberTypes.end()) return;
    for (std::size_t i = strings; i < p.values.size(); ++i)
        if (p.values[i].IsNumber() && p.values[i].GetType() != declared->second)
            found.add(where + "/" + name, type + " value " + std::to_string(i - strings) + " typed " + type_text(p.values[i].GetType()));
    if (type == "bool")
        for (std::size_t i = strings; i < p.values.size(); ++i)
            if (p.values[i].ToInt() != 0 && p.values[i].ToInt() != 1) found.add(where + "/" + name, "bool not 0 or 1");
}

void check_array(const Record& r, T declared, const std::string& where, bool version7, Finding& found) {
    if (version7) {
        if (r.values.size() != 1 || r.values[0].GetType() != declared)
            found.add(where, std::to_string(r.values.size()) + " values, first typed " +
                                 (r.values.empty() ? std::string("-") : type_text(r.values[0].GetType())));
        return;
    }
    for (const Value& v : r.values)
        if (v.GetType() != element_type(declared)) {
            found.add(where, "element typed " + type_text(v.GetType()));
            return;
        }
}

void check(const Record& r, const std::string& parent, bool version7, Finding& found) {
    const std::string where = parent + "/" + r.name;
    if (r.name == (version7 ? "P" : "Property")) check_entry(r, parent, version7, found);
    else if (auto a = kArrayTypes.find(r.name); a != kArrayTypes.end() && r.children.empty())
        check_array(r, a->second, where, version7, found);
    for (const Record& child : r.children) check(child, where, version7, found);
}

class WrittenTypes : public FlavourFiles {
protected:
    WrittenTypes() : FlavourFiles("fbx_written_types_test") {}

    // Reads `source`, writes it in the parameter's binary flavour and lists what is mistyped.
    std::vector<std::string> mistyped_after_writing(const fs::path& source) {
        FbxScene* scene = FbxScene::Create(manager_, "scene");
        if (const ::testing::AssertionResult read = read_fbx(source, *scene); !read) {
            ADD_FAILURE() << read.message();
            return {};
        }
        const fs::path out = output_dir() / (source.stem().string() + "_" + GetParam().label + ".fbx");
        if (const ::testing::AssertionResult written = write_fbx(*scene, out, GetParam()); !written) {
            ADD_FAILURE() << written.message();
            return {};
        }
        Finding found;
        for (const Record& r : parse_file(out).records) check(r, "", GetParam().version >= 7000, found);
        return found.lines;
    }

    void expect_typed(const fs::path& source) {
        const std::vector<std::string> wrong = mistyped_after_writing(source);
        std::string listed;
        for (std::size_t i = 0; i < wrong.size() && i < 12; ++i) listed += "\n  " + wrong[i];
        EXPECT_EQ(wrong.size(), 0u) << source.filename() << " written as " << GetParam().label << ":" << listed;
    }
};

TEST_P(WrittenTypes, AsciiScenesWithWholeNumbers) {
    for (const auto& [name, text] : {std::pair{"scene_7400", ascii_scene_7400()}, std::pair{"scene_6100", ascii_scene_6100()}})
        expect_typed(source(text, name));
}

// The corpus's ASCII files, and its 6.1 files whose entries have no labels.
TEST_P(WrittenTypes, CorpusFiles) {
    const fs::path corpus(LODCMD_CORPUS_DIR);
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".fbx" && (name.find("_ascii") != std::string::npos || name.find("_6100_") != std::string::npos))
            files.push_back(entry.path());
    }
    ASSERT_FALSE(files.empty());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) expect_typed(file);
}

INSTANTIATE_TEST_SUITE_P(Binary, WrittenTypes, ::testing::Values(kFlavours[0], kFlavours[2]),
                         [](const auto& info) { return flavour_name(info.param); });

}  // namespace
}  // namespace lodsdk::test
