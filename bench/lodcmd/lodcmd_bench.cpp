// The whole program on a generated scene, stage by stage, through the reduction job the
// driver runs: load, the bodies' simplifier builds, the choice of quality, save. Each
// thread count runs in a process of its own, which reports the CPU time (all threads)
// and wall time of every stage and its peak resident memory; the outputs of all counts
// must be the same bytes. Goals checked: the search under 10 % of the builds' CPU time,
// load plus save under it, at most 500 bytes of memory per input triangle.
//
//   lodcmd_bench [--triangles N] [--bodies N] [--small] [--many N [--quads N]]
//                [--target N | --percent P] [--threads N[,N...]] [--keep DIR]
//       --triangles  scene size (default 1000000), --bodies  characters (default 8),
//       --small  100000 triangles; --many  an OBJ scene of N small meshes instead, of
//       --quads quads each (default 1); --target  the -t N triangle target (default a
//       quarter of the triangles asked for), --percent  -t P% instead; --threads  the counts to run
//       (default 1 and the hardware's); --keep  write the files to DIR and leave them.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "bench/lodcmd/many_meshes.h"
#include "bench/lodcmd/stage_clock.h"
#include "bench/lodcmd/stage_memory.h"
#include "cli/reduction_job.h"
#include "cli/thread_count.h"
#include "examples/generated_scene.h"
#include "examples/scene_file.h"
#include "sdk/core/fbxmanager.h"
#include "sdk/formats/file_formats.h"
#include "sdk/scene/fbxscene.h"

namespace {

namespace fs = std::filesystem;
using lodcmd_bench::stage_clock;
using lodcmd_bench::stage_time;

struct bench_options {
    lodcmd_example::example_request scene{1'000'000, 8};
    lodcmd_bench::many_meshes_request many{0, 1};  // meshes 0: the generated characters
    int target = -1;      // -1: a quarter of the triangles asked for
    float percent = -1;   // -1: the triangle target
    std::vector<unsigned> threads;
    fs::path dir;         // empty: a temporary folder removed afterwards
};

bool parse_int(std::string_view text, int& value, long low, long high)
{
    const std::string s(text);
    char* end = nullptr;
    const long parsed = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str() || *end != '\0' || parsed < low || parsed > high)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool parse_threads(std::string_view text, std::vector<unsigned>& counts)
{
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const auto count = ostrel::parse_thread_count(text.substr(0, comma));
        if (!count)
            return false;
        counts.push_back(*count);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return !counts.empty();
}

bool parse_value(std::string_view arg, std::string_view value, bench_options& o)
{
    constexpr long most = 2'000'000'000L;
    if (arg == "--triangles")
        return parse_int(value, o.scene.triangles, 1, most);
    if (arg == "--bodies")
        return parse_int(value, o.scene.bodies, 1, most);
    if (arg == "--many")
        return parse_int(value, o.many.meshes, 1, lodcmd_bench::max_many_meshes_count);
    if (arg == "--quads")
        return parse_int(value, o.many.quads, 1, lodcmd_bench::max_many_meshes_count);
    if (arg == "--target")
        return parse_int(value, o.target, 0, most);
    if (arg == "--threads")
        return parse_threads(value, o.threads);
    if (arg == "--percent") {
        int percent = 0;
        const bool valid = parse_int(value, percent, 0, 100);
        o.percent = static_cast<float>(percent);
        return valid;
    }
    if (arg == "--keep") {
        o.dir = std::string(value);
        return true;
    }
    return false;
}

bool parse_options(int argc, char** argv, bench_options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--small")
            o.scene.triangles = 100'000;
        else if (i + 1 >= argc || !parse_value(arg, argv[++i], o))
            return false;
    }
    if (o.threads.empty())
        o.threads = {1, ostrel::hardware_thread_count()};
    return o.many.meshes > 0 || lodcmd_example::is_valid_request(o.scene);
}

bool write_scene(const bench_options& o, const fs::path& path)
{
    if (o.many.meshes > 0)
        return lodcmd_bench::write_many_meshes_obj(path.string(), o.many);
    lodsdk::FbxManager* manager = lodsdk::CreateManagerWithFileFormats();
    lodsdk::FbxScene* scene = lodsdk::FbxScene::Create(manager, "Bench");
    lodcmd_example::build_example_scene(*scene, o.scene);
    std::string error;
    const bool saved = lodcmd_example::save_fbx_binary(*manager, *scene, path.string(), error);
    if (!saved)
        std::fprintf(stderr, "lodcmd_bench: cannot write %s: %s\n", path.c_str(), error.c_str());
    manager->Destroy();
    return saved;
}

struct stage_figures {
    const char* name;
    stage_time time;
    long stage_peak_mb;  // resident memory at the stage's peak
    long peak_mb;        // the greatest of the stages' peaks so far
};

void print_run(unsigned threads, const std::vector<stage_figures>& stages, const ostrel::reduction_job& job,
               const ostrel::quality_choice& choice)
{
    std::printf("threads %u: %zu bodies, %d triangles; quality %.4f after %d evaluations: %d triangles\n", threads,
                job.bodies().size(), job.full_triangle_count(), choice.quality, choice.evaluations,
                job.triangle_count());
    stage_time whole;
    for (const stage_figures& s : stages) {
        std::printf("  %-18s %7.2f s CPU %7.2f s wall   peak %6ld MB, so far %6ld MB\n", s.name, s.time.cpu,
                    s.time.wall, s.stage_peak_mb, s.peak_mb);
        whole.cpu += s.time.cpu;
        whole.wall += s.time.wall;
    }
    std::printf("  %-18s %7.2f s CPU %7.2f s wall\n", "whole job", whole.cpu, whole.wall);
    const double builds = stages[1].time.cpu;
    const auto goal = [builds](const char* name, double value, double limit) {
        std::printf("  %-12s %6.1f %% of the builds' CPU time (goal < %3.0f %%): %s\n", name, 100.0 * value / builds,
                    100.0 * limit, value < limit * builds ? "met" : "MISSED");
    };
    goal("search", stages[2].time.cpu, 0.10);
    goal("load + save", stages[0].time.cpu + stages[3].time.cpu, 1.0);
    const double per_triangle = static_cast<double>(stages.back().peak_mb) * 1048576.0 / job.full_triangle_count();
    std::printf("  %-12s %6.0f bytes per input triangle at the peak (goal <= 500): %s\n", "memory", per_triangle,
                per_triangle <= 500.0 ? "met" : "MISSED");
}

// The job's stages, timed one by one; the wall time of the whole job, or a negative
// number when it fails.
double run_job(const ostrel::command_options& options, unsigned threads)
{
    ostrel::reduction_job job(options, {}, threads);
    std::vector<stage_figures> stages;
    stage_clock clock;
    const auto done = [&](const char* name) {
        const long peak = lodcmd_bench::peak_resident_mb();
        stages.push_back({name, clock.elapsed(), peak, std::max(peak, stages.empty() ? 0L : stages.back().peak_mb)});
        lodcmd_bench::reset_peak_resident();
        clock = stage_clock();
    };
    if (!job.load()) {
        std::fprintf(stderr, "lodcmd_bench: cannot load %s\n", options.input_file.c_str());
        return -1.0;
    }
    done("load");
    job.build();
    done("simplifier builds");
    const ostrel::quality_choice choice = job.choose_quality();
    done("choose quality");
    const bool saved = static_cast<bool>(job.save());
    done("save");
    print_run(threads, stages, job, choice);
    clock = stage_clock();
    job.shut_down();
    const stage_time shutdown = clock.elapsed();
    std::printf("  %-18s %7.2f s CPU %7.2f s wall\n", "shutdown", shutdown.cpu, shutdown.wall);
    double wall = shutdown.wall;
    for (const stage_figures& s : stages)
        wall += s.time.wall;
    return saved ? wall : -1.0;
}

// What a run in a child process reports: the wall time of the whole job (negative when
// it failed) and a digest of the file it wrote.
struct run_result {
    double wall = -1.0;
    std::uint64_t digest = 0;
};

// Runs work() in a child process, so that the memory it touches and the allocator's
// state stay out of the figures of the other runs.
template <class Work>
run_result in_child(Work&& work)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const run_result result = work();
        std::fflush(stdout);
        const bool sent = write(channel[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    run_result result;
    if (child < 0 || read(channel[0], &result, sizeof result) != static_cast<ssize_t>(sizeof result))
        result = {};
    close(channel[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    return result;
}

// FNV-1a over the file's bytes.
std::uint64_t file_digest(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::uint64_t digest = 1469598103934665603ull;
    for (std::istreambuf_iterator<char> c(in), end; c != end; ++c) {
        digest ^= static_cast<unsigned char>(*c);
        digest *= 1099511628211ull;
    }
    return digest;
}

}  // namespace

int main(int argc, char** argv)
{
    bench_options o;
    if (!parse_options(argc, argv, o)) {
        std::fputs("usage: lodcmd_bench [--triangles N] [--bodies N] [--small] [--many N [--quads N]]\n"
                   "                    [--target N | --percent P] [--threads N[,N...]] [--keep DIR]\n",
                   stderr);
        return 2;
    }
    const bool keep = !o.dir.empty();
    const fs::path dir = keep ? o.dir : fs::temp_directory_path() / ("lodcmd_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const bool many = o.many.meshes > 0;
    const fs::path input = dir / (many ? "bench_meshes.obj" : "bench_scene.fbx");
    if (many)
        std::printf("lodcmd_bench: %d meshes of %d quads\n", o.many.meshes, o.many.quads);
    else
        std::printf("lodcmd_bench: %d triangles requested in %d bodies\n", o.scene.triangles, o.scene.bodies);
    stage_clock clock;
    bool ok = in_child([&] { return run_result{write_scene(o, input) ? 0.0 : -1.0}; }).wall >= 0.0;
    const stage_time generate = clock.elapsed();
    std::printf("generate + write: %.2f s wall, file %.1f MB\n", generate.wall, ok ? fs::file_size(input) / 1e6 : 0.0);

    ostrel::command_options options;
    options.input_file = input.string();
    options.output_format = many ? 5 : 0;
    if (o.percent >= 0) {
        options.use_triangle_percent = true;
        options.triangle_percent = o.percent;
    } else {
        const long requested = many ? 2L * o.many.quads * o.many.meshes : o.scene.triangles;
        options.triangle_count = o.target >= 0 ? o.target : static_cast<int>(requested / 4);
    }
    run_result first;
    for (std::size_t run = 0; ok && run < o.threads.size(); ++run) {
        const unsigned threads = o.threads[run];
        // One folder per run: an OBJ file names its material file.
        const fs::path output = dir / ("run_" + std::to_string(run + 1)) / (many ? "reduced.obj" : "reduced.fbx");
        fs::create_directories(output.parent_path());
        options.output_file = output.string();
        const run_result result = in_child([&] {
            const double wall = run_job(options, threads);
            return run_result{wall, wall >= 0.0 ? file_digest(output) : 0};
        });
        ok = result.wall >= 0.0;
        if (run == 0) {
            first = result;
        } else if (ok) {
            std::printf("  speed-up over the run on %u: %.2f; output %s\n", o.threads[0], first.wall / result.wall,
                        result.digest == first.digest ? "the same bytes" : "DIFFERENT");
            ok = result.digest == first.digest;
        }
    }
    if (!keep)
        fs::remove_all(dir);
    return ok ? 0 : 1;
}
