// Import of a generated binary FBX of about a million triangles (normals, UVs, two
// materials, a four-bone skin): our reader, then triangulation and split per material
// when the converter is built, against Assimp's import of the same file. Times are
// process CPU seconds (the machine may be shared) with wall seconds beside them; the
// digests of the triangulated and split scene (see scene_digest.h) show whether a
// change kept the results.
//
//   fbx_import_bench [quads_per_side (708)] [repetitions (3)] [--edges] [--ours-only]
//
// --edges gives the mesh the edge list most exporters write; --ours-only leaves Assimp
// out (for profiling our side alone).

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/sdk/fbx/large_skinned_grid.h"
#include "bench/sdk/fbx/scene_digest.h"
#include "sdk/core/fbxmanager.h"
#include "sdk/fbx/import/fbx_reader.h"
#include "sdk/formats/file_formats.h"
#include "sdk/scene/fbxmesh.h"
#include "sdk/scene/fbxscene.h"

#include "sdk/convert/fbxgeometryconverter.h"
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

namespace {

using Clock = std::chrono::steady_clock;

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

long page_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// CPU seconds, wall seconds and page faults of one stretch of work. Page faults count
// the fresh memory the work touched; on virtual machines each costs microseconds.
struct Stopwatch {
    double cpu0 = cpu_seconds();
    Clock::time_point wall0 = Clock::now();
    long faults0 = page_faults();
    struct Lap {
        double cpu = 0, wall = 0;
        long faults = 0;
    };
    Lap lap() const {
        return {cpu_seconds() - cpu0, std::chrono::duration<double>(Clock::now() - wall0).count(),
                page_faults() - faults0};
    }
};
using Lap = Stopwatch::Lap;

struct Timing {
    std::vector<Lap> runs;
    void add(Lap lap) { runs.push_back(lap); }
    Lap best() const {
        Lap b = runs.front();
        for (const Lap& l : runs) b = {std::min(b.cpu, l.cpu), std::min(b.wall, l.wall), std::min(b.faults, l.faults)};
        return b;
    }
};

struct OurRun {
    Lap import, triangulate, split;
    int triangles = 0;
    std::uint64_t triangulated_digest = 0, split_digest = 0;
};

OurRun run_ours(const std::string& path) {
    OurRun run;
    lodsdk::FbxManager* manager = lodsdk::CreateManagerWithFileFormats();
    lodsdk::FbxScene* scene = lodsdk::FbxScene::Create(manager, "bench");
    lodsdk::fbx::FbxFileReader reader;
    lodsdk::FbxStatus status;
    Stopwatch watch;
    if (!reader.Read(path.c_str(), scene, nullptr, lodsdk::FbxProgress(), status)) {
        std::fprintf(stderr, "import failed: %s\n", status.GetErrorString());
        std::exit(1);
    }
    run.import = watch.lap();
    lodsdk::FbxGeometryConverter converter(manager);
    watch = Stopwatch();
    converter.Triangulate(scene, true, false);
    run.triangulate = watch.lap();
    run.triangulated_digest = lodsdk::bench::scene_digest(*scene);
    watch = Stopwatch();
    converter.SplitMeshesPerMaterial(scene, true);
    run.split = watch.lap();
    run.split_digest = lodsdk::bench::scene_digest(*scene);
    for (int i = 0; i < scene->GetSrcObjectCount<lodsdk::FbxMesh>(); ++i) {
        const lodsdk::FbxMesh* mesh = scene->GetSrcObject<lodsdk::FbxMesh>(i);
        for (int p = 0; p < mesh->GetPolygonCount(); ++p) run.triangles += std::max(0, mesh->GetPolygonSize(p) - 2);
    }
    manager->Destroy();
    return run;
}

void print_lap(const char* what, Lap lap) {
    std::printf("%s %.3f s (wall %.3f s, %ld page faults)", what, lap.cpu, lap.wall, lap.faults);
}

Lap run_assimp(const std::string& path, unsigned flags, unsigned& faces) {
    Assimp::Importer importer;
    const Stopwatch watch;
    const aiScene* scene = importer.ReadFile(path, flags);
    const Lap s = watch.lap();
    if (!scene) {
        std::fprintf(stderr, "Assimp failed: %s\n", importer.GetErrorString());
        std::exit(1);
    }
    faces = 0;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) faces += scene->mMeshes[m]->mNumFaces;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> numbers;
    bool ours_only = false, with_edges = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--ours-only") ours_only = true;
        else if (arg == "--edges") with_edges = true;
        else numbers.push_back(arg);
    }
    const std::size_t side = numbers.size() > 0 ? std::strtoul(numbers[0].c_str(), nullptr, 10) : 708;
    const int repetitions = numbers.size() > 1 ? std::max(1, std::atoi(numbers[1].c_str())) : 3;

    const Stopwatch generation;
    const std::vector<std::uint8_t> bytes =
        lodsdk::fbx::WriteBinary(lodsdk::fbx::bench::large_skinned_grid(side, with_edges), 7400);
    const std::string path = (std::filesystem::temp_directory_path() / "lodcmd_fbx_import_bench.fbx").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    std::printf("generated %zu x %zu quads (%zu triangles%s), %.1f MB binary FBX 7400 in %.2f s\n", side, side,
                2 * side * side, with_edges ? ", edge list" : "", static_cast<double>(bytes.size()) / 1e6,
                generation.lap().wall);

    Timing import, triangulate, split, total;
    OurRun last;
    for (int r = 0; r < repetitions; ++r) {
        last = run_ours(path);
        import.add(last.import);
        triangulate.add(last.triangulate);
        split.add(last.split);
        total.add({last.import.cpu + last.triangulate.cpu + last.split.cpu,
                   last.import.wall + last.triangulate.wall + last.split.wall,
                   last.import.faults + last.triangulate.faults + last.split.faults});
    }
    std::printf("lodsdk (CPU, best of %d): ", repetitions);
    print_lap("import", import.best());
    print_lap(", triangulate", triangulate.best());
    print_lap(", split", split.best());
    print_lap(", total", total.best());
    std::printf(", %d triangles\n", last.triangles);
    std::printf("digests: triangulated %016" PRIx64 ", split %016" PRIx64 "\n", last.triangulated_digest,
                last.split_digest);

    if (ours_only) {
        std::filesystem::remove(path);
        return 0;
    }
    Timing assimp_plain, assimp_triangulated;
    unsigned faces = 0, tri_faces = 0;
    for (int r = 0; r < repetitions; ++r) {
        assimp_plain.add(run_assimp(path, 0, faces));
        assimp_triangulated.add(run_assimp(path, aiProcess_Triangulate, tri_faces));
    }
    std::printf("Assimp (CPU, best of %d): ", repetitions);
    print_lap("import", assimp_plain.best());
    std::printf(" (%u faces), ", faces);
    print_lap("import + triangulate", assimp_triangulated.best());
    std::printf(" (%u faces)\n", tri_faces);
    std::printf("ratio: lodsdk total / Assimp import = %.2f (CPU), %.2f (wall)\n",
                total.best().cpu / assimp_plain.best().cpu, total.best().wall / assimp_plain.best().wall);
    std::filesystem::remove(path);
    return 0;
}
