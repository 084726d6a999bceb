// Every scene file of the shared corpus loads into bodies (skipped when the corpus
// is absent or no FBX reader is registered).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/engine.h"
#include "sdk/core/fbxmanager.h"
#include "sdk/formats/file_formats.h"
#include "sdk/io/fbxiopluginregistry.h"
#include "tests/oracle/json_value.h"

namespace {

using lodcmd_oracle::JsonValue;
using ostrel::engine;

std::vector<std::filesystem::path> corpus_files()
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(LODCMD_CORPUS_DIR, error)) {
        if (entry.path().extension() == ".fbx")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct expected_counts {
    std::size_t bodies = 0;      // nodes using a mesh
    std::size_t triangles = 0;   // over all those nodes
};

// The mesh entries of one file in expected.json: instances and triangles of each.
std::optional<expected_counts> expected_for(const std::string& file)
{
    std::ifstream in(std::filesystem::path(LODCMD_CORPUS_DIR) / "expected.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<JsonValue> json = JsonValue::parse(text.str());
    if (!json || (*json)[file].kind() != JsonValue::Kind::Object)
        return std::nullopt;
    expected_counts counts;
    for (const JsonValue& mesh : (*json)[file]["meshes"].array()) {
        const auto instances = static_cast<std::size_t>(mesh["instances"].number());
        counts.bodies += instances;
        counts.triangles += instances * static_cast<std::size_t>(mesh["triangles"].number());
    }
    return counts;
}

bool fbx_reader_registered()
{
    lodsdk::FbxManager* manager = lodsdk::CreateManagerWithFileFormats();
    const bool found = manager->GetIOPluginRegistry()->GetNativeReaderFormat() >= 0;
    manager->Destroy();
    return found;
}

TEST(CorpusLoad, EveryFileLoadsIntoBodiesMatchingIndependentCounts)
{
    const auto files = corpus_files();
    if (files.empty())
        GTEST_SKIP() << "no corpus at " << LODCMD_CORPUS_DIR;
    if (!fbx_reader_registered())
        GTEST_SKIP() << "no FBX reader is registered";

    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        ASSERT_TRUE(engine::Inst()->load_scene(file.string()));
        const ostrel::scene& s = *engine::Inst()->current_scene;
        std::size_t triangles = 0;
        for (const auto& b : s.bodies) {
            triangles += b->vertices.size() / 3;
            const std::size_t corners = b->vertices.size();
            EXPECT_EQ(corners % 3, 0u) << b->name;
            EXPECT_EQ(b->triangles.size(), corners + b->meshes.size()) << b->name;
            for (std::size_t size : {b->normals.size(), b->colors.size(), b->uvs.size(), b->bone_weights.size()})
                EXPECT_TRUE(size == 0 || size == corners) << b->name;
        }
        const auto expected = expected_for(file.filename().string());
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(s.bodies.size(), expected->bodies);
        EXPECT_EQ(triangles, expected->triangles);
    }
    engine::Inst()->delete_scene();
    delete engine::m_inst;
    engine::m_inst = nullptr;
}

}  // namespace
