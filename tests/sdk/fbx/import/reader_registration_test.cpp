// The FBX reader in the plug-in registry: found by description, chosen by content
// whatever the file is called, reading the file into a scene.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "sdk/fbx/import/fbx_reader.h"
#include "tests/sdk/fbx/import/import_fixture.h"
#include "tests/sdk/fbx/import/test_scenes.h"

namespace lodsdk::fbx {
namespace {

class ReaderRegistration : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFbxReader(registry);
        dir = std::filesystem::temp_directory_path() /
              ("lodsdk_fbx_reader_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::filesystem::path p = dir / name;
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }

    FbxIOPluginRegistry registry;
    std::filesystem::path dir;
};

TEST_F(ReaderRegistration, IsFoundByItsDescription) {
    const int id = registry.FindReaderIDByDescription("FBX binary (*.fbx)");
    ASSERT_GE(id, 0);
    EXPECT_TRUE(registry.ReaderIsFBX(id));
    EXPECT_STREQ(registry.GetReaderFormatExtension(id), "fbx");
}

TEST_F(ReaderRegistration, DetectsFilesByContentNotByName) {
    const std::vector<std::uint8_t> binary = test::encode(test::rigged_strip(7400, false), 7400, false);
    const std::vector<std::uint8_t> ascii = test::encode(test::rigged_strip(7400, true), 7400, true);
    int id = -1;
    EXPECT_TRUE(registry.DetectReaderFileFormat(write("scene.dat", binary).c_str(), id));
    EXPECT_EQ(id, registry.FindReaderIDByDescription(kReaderDescription));
    EXPECT_TRUE(registry.DetectReaderFileFormat(write("scene.txt", ascii).c_str(), id));
    EXPECT_EQ(id, registry.FindReaderIDByDescription(kReaderDescription));
    const std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    EXPECT_FALSE(registry.DetectReaderFileFormat(write("fake.fbx", {obj.begin(), obj.end()}).c_str(), id));
    EXPECT_EQ(id, -1);
}

TEST_F(ReaderRegistration, ReadsAFileIntoAScene) {
    const std::string path = write("rig.bin", test::encode(test::rigged_strip(7500, false), 7500, false));
    test::ImportedScene target;
    std::unique_ptr<FbxReader> reader = registry.CreateReader(registry.FindReaderIDByDescription(kReaderDescription),
                                                              target.manager());
    ASSERT_NE(reader, nullptr);
    FbxStatus status;
    ASSERT_TRUE(reader->Read(path.c_str(), &target.scene(), nullptr, FbxProgress(), status)) << status.GetErrorString();
    EXPECT_NE(target.node("joint2"), nullptr);
    FbxFileVersion version;
    ASSERT_TRUE(reader->GetFileVersion(version));
    EXPECT_EQ(version.major, 7);
    EXPECT_EQ(version.minor, 5);

    FbxStatus missing;
    EXPECT_FALSE(reader->Read((dir / "none.fbx").string().c_str(), &target.scene(), nullptr, FbxProgress(), missing));
    EXPECT_TRUE(missing.Error());
}

}  // namespace
}  // namespace lodsdk::fbx
