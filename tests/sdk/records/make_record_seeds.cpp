// Writes small valid FBX files of every flavour as fuzz seeds: make_record_seeds DIR

#include "tests/sdk/records/record_walk.h"
#include "tests/sdk/records/sample_document.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace {

using namespace lodsdk::fbx;

void save(const std::filesystem::path& path, const void* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_record_seeds DIR\n";
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::filesystem::create_directories(dir);
    for (std::uint32_t version : {6100u, 7300u, 7500u}) {
        Document binary = testing::minimal_scene(version, false);
        binary.records.push_back(testing::ascii_safe_values());
        binary.records.push_back(testing::binary_only_values());
        const auto bytes = WriteBinary(binary, version);
        save(dir / ("binary_" + std::to_string(version) + ".fbx"), bytes.data(), bytes.size());

        Document ascii = testing::minimal_scene(version, true);
        ascii.records.push_back(testing::ascii_safe_values());
        const std::string text = WriteAscii(ascii, version);
        save(dir / ("ascii_" + std::to_string(version) + ".fbx"), text.data(), text.size());
    }
    // The 5.x container and text, and value records a writer left without end offsets.
    const auto container = WriteBinary(testing::with_arrays_as_runs(testing::minimal_scene(3000, false)), 3000);
    save(dir / "binary_3000.fbx", container.data(), container.size());
    const std::string text = WriteAscii(testing::minimal_scene(5800, true), 5800);
    save(dir / "ascii_5800.fbx", text.data(), text.size());
    const auto unsized = testing::with_value_records_unsized(WriteBinary(testing::minimal_scene(7400, false), 7400),
                                                             {"P", "Version", "Vertices", "Creator"});
    save(dir / "binary_7400_unsized_values.fbx", unsized.data(), unsized.size());
    return 0;
}
