// Files of older versions and with the quirks of real exporters, generated here, go
// through the whole program: read, reduced to half, written as FBX binary and read
// back; the vendor's importer sees the same meshes, skins, morph targets and animations
// in input and output.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>

#include "sdk/core/fbxmanager.h"
#include "sdk/formats/file_formats.h"
#include "sdk/io/fbxexporter.h"
#include "sdk/io/fbxiopluginregistry.h"
#include "sdk/scene/fbxanimcurve.h"
#include "sdk/scene/fbxanimcurvenode.h"
#include "sdk/scene/fbxanimlayer.h"
#include "sdk/scene/fbxanimstack.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxnode.h"
#include "sdk/scene/fbxscene.h"
#include "tests/e2e/feature_scene.h"
#include "tests/e2e/lodcmd_process.h"
#include "tests/e2e/scene_file.h"
#include "tests/e2e/search_prediction.h"
#include "tests/e2e/test_files.h"
#include "tests/oracle/vendor_importer.h"
#include "tests/sdk/fbx/import/legacy_scenes.h"
#include "tests/sdk/fbx/import/quirk_scenes.h"
#include "tests/sdk/records/record_walk.h"

namespace lodcmd_e2e {
namespace {

namespace fs = std::filesystem;
using bytes = std::vector<std::uint8_t>;

bytes text_bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The feature scene as one of the FBX writers writes it.
bytes feature_scene_file(const char* writer_description)
{
    const fs::path path = test_folder() / "features.fbx";
    lodsdk::FbxManager* manager = lodsdk::CreateManagerWithFileFormats();
    lodsdk::FbxScene* scene = build_feature_scene(*manager);
    lodsdk::FbxExporter* exporter = lodsdk::FbxExporter::Create(manager, "");
    const int writer = manager->GetIOPluginRegistry()->FindWriterIDByDescription(writer_description);
    const bool written = exporter->Initialize(path.c_str(), writer, nullptr) && exporter->Export(scene);
    manager->Destroy();
    return written ? text_bytes(file_bytes(path)) : bytes{};
}

const std::string unreadable_channel = "Channel: \"ConeAngle\" {\nKey: 0,1.0,U,z,46186158000,2.0,L\n}\n";

struct quirk_case {
    const char* name;
    std::function<bytes()> input;
    std::vector<std::string> messages;   // lines on standard error
};

void PrintTo(const quirk_case& c, std::ostream* out)
{
    *out << c.name;
}

const std::string bad_body = "body \"Bad\" left at full detail: not all of its positions are finite numbers.";
const std::string dropped_channel =
    "animation channel dropped, its keys cannot be read: take \"Take 001\", Model \"Lamp\" channel ConeAngle: take "
    "channel cubic key has unknown tangent mode 'z'";

const reduction_mode half{"half", reduction_mode::kind::percent, 50.0f, {}};

// "Object.Property.Channel" -> keys, over every stack and layer.
std::map<std::string, int> curve_keys(const scene_file& file)
{
    std::map<std::string, int> out;
    lodsdk::FbxScene& scene = *file.scene();
    for (int s = 0; s < scene.GetSrcObjectCount<lodsdk::FbxAnimStack>(); ++s) {
        lodsdk::FbxAnimStack* stack = scene.GetSrcObject<lodsdk::FbxAnimStack>(s);
        for (int l = 0; l < stack->GetMemberCount(); ++l) {
            lodsdk::FbxAnimLayer* layer = stack->GetMember(l);
            for (int n = 0; n < layer->GetMemberCount(); ++n) {
                lodsdk::FbxAnimCurveNode* node = layer->GetMember(n);
                lodsdk::FbxString property;
                const lodsdk::FbxObject* target = node->GetAnimatedObject(&property);
                for (int c = 0; c < node->GetChannelsCount(); ++c)
                    if (const lodsdk::FbxAnimCurve* curve = node->GetCurve(c))
                        out[std::string(target ? target->GetName() : "?") + "." + property.Str() + "." +
                            node->GetChannelName(c).Str()] = curve->KeyGetCount();
            }
        }
    }
    return out;
}

std::set<std::string> mesh_node_names(const scene_file& file)
{
    std::set<std::string> names;
    for (const lodsdk::FbxNode* node : file.nodes())
        if (!meshes_of(*node).empty())
            names.insert(node->GetName());
    return names;
}

int non_finite_points(const scene_file& file, const std::string& node)
{
    int count = 0;
    for (const lodsdk::FbxNode* n : file.mesh_nodes(node))
        for (const lodsdk::FbxMesh* mesh : meshes_of(*n))
            for (int i = 0; i < mesh->GetControlPointsCount(); ++i) {
                const lodsdk::FbxVector4 p = mesh->GetControlPointAt(i);
                count += !(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
            }
    return count;
}

std::string expected_err(const std::vector<std::string>& lines)
{
    std::string err;
    for (const std::string& line : lines)
        err += line + "\n";
    return err;
}

class ReaderQuirks : public ::testing::TestWithParam<quirk_case> {};

TEST_P(ReaderQuirks, ReadReducedWrittenAndReadBack)
{
    const quirk_case& c = GetParam();
    const fs::path folder = test_folder();
    const fs::path input = folder / (std::string(c.name) + ".fbx");
    const fs::path output = folder / (std::string(c.name) + "_half.fbx");
    const bytes content = c.input();
    ASSERT_FALSE(content.empty());
    std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(content.data()),
                                                  static_cast<std::streamsize>(content.size()));

    const run_result run = run_lodcmd({"-t", "50%", "-i", input.string(), "-o", output.string()}, folder);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, expected_err(c.messages));
    EXPECT_EQ(run.out, "");

    const scene_file before(input), after(output);
    ASSERT_EQ(before.error(), "");
    ASSERT_EQ(after.error(), "");
    EXPECT_FALSE(mesh_node_names(before).empty());
    EXPECT_EQ(mesh_node_names(after), mesh_node_names(before));
    EXPECT_EQ(after.triangles(), predict(input, half).total);
    EXPECT_EQ(curve_keys(after), curve_keys(before));
    if (non_finite_points(before, "Bad") > 0) {
        EXPECT_EQ(after.triangles_of("Bad"), before.triangles_of("Bad"));
        EXPECT_EQ(non_finite_points(after, "Bad"), non_finite_points(before, "Bad"));
    }

    const fs::path converter = lodcmd_oracle::vendor_importer_path();
    if (converter.empty())
        return;
    const lodcmd_oracle::reader_view seen_before = lodcmd_oracle::read_with_vendor_importer(converter, input, folder);
    const lodcmd_oracle::reader_view seen_after = lodcmd_oracle::read_with_vendor_importer(converter, output, folder);
    ASSERT_TRUE(seen_before.opened()) << seen_before.failure;
    ASSERT_TRUE(seen_after.opened()) << seen_after.failure;
    EXPECT_GT(seen_before.count("meshes"), 0u);
    const lodcmd_oracle::count_rule rule{{"meshes", "skins", "joints", "morph targets", "animations"}, {}, {}};
    EXPECT_EQ(lodcmd_oracle::lines(lodcmd_oracle::count_differences(seen_before, seen_after, rule)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReaderQuirks,
    ::testing::Values(
        quirk_case{"binary_5000", [] { return lodsdk::fbx::test::legacy_file(5000, false); }, {}},
        quirk_case{"binary_5800", [] { return lodsdk::fbx::test::legacy_file(5800, false); }, {}},
        quirk_case{"binary_3000", [] { return lodsdk::fbx::test::legacy_file(3000, false); }, {}},
        quirk_case{"ascii_5000", [] { return lodsdk::fbx::test::legacy_file(5000, true); }, {}},
        quirk_case{"ascii_5800", [] { return lodsdk::fbx::test::legacy_file(5800, true); }, {}},
        quirk_case{"zero_end_offsets_7300",
                   [] {
                       return lodsdk::fbx::testing::with_value_records_unsized(
                           feature_scene_file("FBX binary (*.fbx)"), {"Shading", "Normals", "Current", "EncryptionType"});
                   },
                   {}},
        quirk_case{"zero_end_offsets_6100",
                   [] {
                       return lodsdk::fbx::testing::with_value_records_unsized(
                           feature_scene_file("FBX 6.0 binary (*.fbx)"), {"Property"});
                   },
                   {}},
        quirk_case{"non_finite_ascii", [] { return text_bytes(lodsdk::fbx::test::non_finite_text()); }, {bad_body}},
        quirk_case{"non_finite_binary",
                   [] { return lodsdk::fbx::test::binary_61(lodsdk::fbx::test::non_finite_text()); }, {bad_body}},
        quirk_case{"every_key_form_ascii", [] { return text_bytes(lodsdk::fbx::test::animated_take_text()); }, {}},
        quirk_case{"every_key_form_binary",
                   [] { return lodsdk::fbx::test::binary_61(lodsdk::fbx::test::animated_take_text()); }, {}},
        quirk_case{"unreadable_channel_binary",
                   [] { return lodsdk::fbx::test::binary_61(lodsdk::fbx::test::animated_take_text(unreadable_channel)); },
                   {dropped_channel}}),
    [](const auto& info) { return std::string(info.param.name); });

// The Collada, OBJ and DXF writers spell non-finite numbers as INF, -INF and NaN, which
// their readers take; the finite body still reads back.
TEST(NonFinitePositions, TextWritersSpellThemAsTheirReadersAccept)
{
    const fs::path folder = test_folder();
    const fs::path input = folder / "non_finite.fbx";
    std::ofstream(input) << lodsdk::fbx::test::non_finite_text();
    for (const auto& [flag, extension] : {std::pair{"2", "dae"}, std::pair{"5", "obj"}, std::pair{"6", "dxf"}}) {
        SCOPED_TRACE(extension);
        const fs::path output = folder / (std::string("reduced.") + extension);
        const run_result run = run_lodcmd({"-t", "50%", "-i", input.string(), "-o", output.string(), "-f", flag}, folder);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, bad_body + "\n");
        const std::string text = file_bytes(output);
        EXPECT_NE(text.find("NaN"), std::string::npos);
        EXPECT_NE(text.find("INF"), std::string::npos);
        EXPECT_EQ(text.find("nan"), std::string::npos);
        const scene_file back(output);
        EXPECT_EQ(back.error(), "");
        EXPECT_FALSE(back.mesh_nodes("Good").empty());
    }
}

}  // namespace
}  // namespace lodcmd_e2e
