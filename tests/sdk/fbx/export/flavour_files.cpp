#include "tests/sdk/fbx/export/flavour_files.h"

#include <fstream>
#include <iterator>

#include "sdk/fbx/export/fbx_writer.h"
#include "sdk/fbx/import/fbx_reader.h"

namespace lodsdk::test {

namespace fs = std::filesystem;

fs::path output_folder(const std::string& folder) {
    fs::path dir = fs::path(LODCMD_BINARY_DIR) / folder;
    fs::create_directories(dir);
    return dir;
}

::testing::AssertionResult write_fbx(FbxScene& scene, const fs::path& path, const Flavour& flavour) {
    fbx::FbxFileWriter writer({flavour.ascii, flavour.version < 7000});
    FbxWriteOptions options;
    options.fileVersion = "FBX201300";
    FbxStatus status;
    if (writer.Write(path.c_str(), &scene, options, status)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << ": " << status.GetErrorString();
}

::testing::AssertionResult read_fbx(const fs::path& path, FbxScene& scene) {
    FbxStatus status;
    if (fbx::FbxFileReader().Read(path.c_str(), &scene, nullptr, FbxProgress(), status))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << ": " << status.GetErrorString();
}

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fbx::Document parse_file(const fs::path& path) {
    fbx::Document doc;
    std::string error;
    EXPECT_TRUE(fbx::ParseDocument(read_bytes(path), doc, error)) << path << ": " << error;
    return doc;
}

FbxScene* FlavourFiles::read(const fs::path& path) {
    FbxScene* scene = FbxScene::Create(manager_, path.stem().c_str());
    EXPECT_TRUE(read_fbx(path, *scene));
    return scene;
}

fs::path FlavourFiles::write(FbxScene& scene, const std::string& stem, const Flavour& flavour) {
    const fs::path path = output_dir() / (stem + "_" + flavour.label + ".fbx");
    EXPECT_TRUE(write_fbx(scene, path, flavour));
    return path;
}

fs::path FlavourFiles::source(const char* text, const std::string& stem) {
    const fs::path path = output_dir() / (stem + "_" + GetParam().label + "_source.fbx");
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace lodsdk::test
