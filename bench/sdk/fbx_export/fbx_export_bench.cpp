// Export speed of the four FBX writers on the generated scene of the import benchmark
// (a grid of about a million triangles with normals, UVs, two materials and a
// four-bone skin), and import of the binary 7300 output for comparison.
//
//   fbx_export_bench [quads_per_side (708)] [repetitions (3)]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench/sdk/fbx/large_skinned_grid.h"
#include "sdk/core/fbxmanager.h"
#include "sdk/fbx/export/fbx_writer.h"
#include "sdk/fbx/import/fbx_reader.h"
#include "sdk/formats/file_formats.h"
#include "sdk/scene/fbxscene.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Flavour {
    const char* description;
    bool ascii;
    bool version6;
};
constexpr Flavour kFlavours[] = {
    {"FBX binary (*.fbx)", false, false},
    {"FBX ascii (*.fbx)", true, false},
    {"FBX 6.0 binary (*.fbx)", false, true},
    {"FBX 6.0 ascii (*.fbx)", true, true},
};

lodsdk::FbxScene* import(lodsdk::FbxManager& manager, const std::string& path) {
    lodsdk::FbxScene* scene = lodsdk::FbxScene::Create(&manager, "bench");
    lodsdk::fbx::FbxFileReader reader;
    lodsdk::FbxStatus status;
    if (!reader.Read(path.c_str(), scene, nullptr, lodsdk::FbxProgress(), status)) {
        std::fprintf(stderr, "import of %s failed: %s\n", path.c_str(), status.GetErrorString());
        std::exit(1);
    }
    return scene;
}

double best_export(lodsdk::FbxScene& scene, const Flavour& f, const std::string& path, int repetitions) {
    double best = 1e300;
    for (int r = 0; r < repetitions; ++r) {
        lodsdk::fbx::FbxFileWriter writer({f.ascii, f.version6});
        lodsdk::FbxWriteOptions options;
        options.fileVersion = "FBX201300";
        lodsdk::FbxStatus status;
        const Clock::time_point t = Clock::now();
        if (!writer.Write(path.c_str(), &scene, options, status)) {
            std::fprintf(stderr, "%s export failed: %s\n", f.description, status.GetErrorString());
            std::exit(1);
        }
        best = std::min(best, seconds_since(t));
    }
    return best;
}

double best_import(const std::string& path, int repetitions) {
    double best = 1e300;
    for (int r = 0; r < repetitions; ++r) {
        lodsdk::FbxManager* manager = lodsdk::CreateManagerWithFileFormats();
        const Clock::time_point t = Clock::now();
        import(*manager, path);
        best = std::min(best, seconds_since(t));
        manager->Destroy();
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t side = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 708;
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const fs::path dir = fs::temp_directory_path();
    const std::string source = (dir / "lodcmd_fbx_export_bench_source.fbx").string();
    {
        const std::vector<std::uint8_t> bytes =
            lodsdk::fbx::WriteBinary(lodsdk::fbx::bench::large_skinned_grid(side), 7400);
        std::ofstream(source, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    lodsdk::FbxManager* manager = lodsdk::CreateManagerWithFileFormats();
    lodsdk::FbxScene* scene = import(*manager, source);
    std::printf("scene: %zu x %zu quads (%zu triangles), best of %d\n", side, side, 2 * side * side, repetitions);

    std::string binary7300;
    double binary7300_s = 0;
    for (const Flavour& f : kFlavours) {
        const std::string path = (dir / (std::string("lodcmd_fbx_export_bench_") + (f.version6 ? "6100" : "7300") +
                                         (f.ascii ? "_ascii" : "_binary") + ".fbx")).string();
        const double s = best_export(*scene, f, path, repetitions);
        const double mb = static_cast<double>(fs::file_size(path)) / 1e6;
        std::printf("%-24s %8.1f MB in %.3f s: %7.1f MB/s\n", f.description, mb, s, mb / s);
        if (!f.ascii && !f.version6) {
            binary7300 = path;
            binary7300_s = s;
        }
    }
    manager->Destroy();
    const double import_s = best_import(binary7300, repetitions);
    std::printf("import of the binary 7300 output: %.3f s; export/import time %.2f (goal: below 1)\n", import_s,
                binary7300_s / import_s);
    return 0;
}
