// Every file of the shared corpus, its older (5.x) folder included, imports with the
// counts its expected.json gives.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <gtest/gtest.h>

#include "sdk/scene/fbxanimcurve.h"
#include "sdk/scene/fbxblendshape.h"
#include "sdk/scene/fbxblendshapechannel.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxskin.h"
#include "tests/oracle/json_value.h"
#include "tests/sdk/fbx/import/import_fixture.h"

namespace lodsdk::fbx {
namespace {

using lodcmd_oracle::JsonValue;

const std::filesystem::path corpus = LODCMD_CORPUS_DIR;

std::string read_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int count_nodes(const FbxNode* node) {
    int n = 1;
    for (int i = 0; i < node->GetChildCount(); ++i) n += count_nodes(node->GetChild(i));
    return n;
}

struct Counts {
    int nodes = 0, meshes = 0, polygons = 0, clusters = 0, channels = 0, targets = 0, curves = 0, keys = 0;
};

Counts count(test::ImportedScene& imported) {
    Counts c;
    c.nodes = count_nodes(imported.scene().GetRootNode());
    for (FbxAnimCurve* curve : imported.objects<FbxAnimCurve>()) {
        ++c.curves;
        c.keys += curve->KeyGetCount();
    }
    for (FbxMesh* mesh : imported.objects<FbxMesh>()) {
        ++c.meshes;
        c.polygons += mesh->GetPolygonCount();
        for (int d = 0; d < mesh->GetDeformerCount(FbxDeformer::eSkin); ++d)
            c.clusters += static_cast<FbxSkin*>(mesh->GetDeformer(d, FbxDeformer::eSkin))->GetClusterCount();
        for (int d = 0; d < mesh->GetDeformerCount(FbxDeformer::eBlendShape); ++d) {
            auto* blend = static_cast<FbxBlendShape*>(mesh->GetDeformer(d, FbxDeformer::eBlendShape));
            c.channels += blend->GetBlendShapeChannelCount();
            for (int k = 0; k < blend->GetBlendShapeChannelCount(); ++k)
                c.targets += blend->GetBlendShapeChannel(k)->GetTargetShapeCount();
        }
    }
    return c;
}

int whole(const JsonValue& number) { return static_cast<int>(number.number()); }

void expect_counts(const std::filesystem::path& folder) {
    const std::optional<JsonValue> expected = JsonValue::parse(read_text(folder / "expected.json"));
    ASSERT_TRUE(expected) << folder;
    ASSERT_FALSE(expected->members().empty());
    for (const auto& [file, e] : expected->members()) {
        SCOPED_TRACE(file);
        const std::string text = read_text(folder / file);
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        test::ImportedScene imported;
        const bool loads = e["loads"].kind() != JsonValue::Kind::Bool || e["loads"].boolean();
        ASSERT_EQ(imported.import_bytes(bytes), loads) << imported.error();
        if (!loads) {
            EXPECT_FALSE(imported.error().empty());
            continue;
        }
        EXPECT_TRUE(imported.status().GetWarnings().empty());
        const JsonValue& totals = e["totals"];
        const Counts c = count(imported);
        EXPECT_EQ(c.nodes, whole(totals["nodes"]));
        EXPECT_EQ(c.meshes, whole(totals["meshes"]));
        EXPECT_EQ(c.polygons, whole(totals["mesh_faces"]));
        EXPECT_EQ(c.clusters, whole(totals["skin_clusters"]));
        EXPECT_EQ(c.channels, whole(totals["blend_channels"]));
        EXPECT_EQ(c.targets, whole(totals["blend_shapes"]));
        EXPECT_EQ(c.curves, whole(totals["anim_curves"]));
        EXPECT_EQ(c.keys, whole(totals["keyframes"]));
        int control_points = 0, expected_points = 0;
        for (FbxMesh* mesh : imported.objects<FbxMesh>()) control_points += mesh->GetControlPointsCount();
        for (const JsonValue& m : e["meshes"].array()) expected_points += whole(m["control_points"]);
        EXPECT_EQ(control_points, expected_points);
    }
}

TEST(CorpusImport, EveryFileImportsWithItsExpectedCounts) {
    if (!std::filesystem::exists(corpus / "expected.json")) GTEST_SKIP() << "no corpus at " << corpus;
    expect_counts(corpus);
}

TEST(CorpusImport, EveryOlderFileImportsWithItsExpectedCounts) {
    if (!std::filesystem::exists(corpus / "older" / "expected.json")) GTEST_SKIP() << "no older files at " << corpus;
    expect_counts(corpus / "older");
}

}  // namespace
}  // namespace lodsdk::fbx
