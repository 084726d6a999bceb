// Throughput of the FBX record layer on a generated 1M-triangle mesh document: write and
// parse in each flavour (binary/ASCII x 7300/6100), MB/s of file bytes.

#include "sdk/records/record.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <functional>

namespace {

using namespace lodsdk::fbx;
using Clock = std::chrono::steady_clock;

Record rec(std::string name, std::vector<Value> values)
{
    Record r;
    r.name = std::move(name);
    r.values = std::move(values);
    return r;
}

// A wavy grid of side x side vertices, two triangles per cell, normals per corner, UVs with
// an index, and a four-bone skin.
Document generated_scene(int side)
{
    std::vector<double> vertices, uvs, normals;
    std::vector<std::int32_t> polygons, uv_index;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double fx = x / double(side - 1), fy = y / double(side - 1);
            vertices.insert(vertices.end(), {fx * 10.0, std::sin(fx * 31.0) * std::cos(fy * 17.0), fy * 10.0});
            uvs.insert(uvs.end(), {fx, fy});
        }
    for (int y = 0; y + 1 < side; ++y)
        for (int x = 0; x + 1 < side; ++x) {
            const int a = y * side + x, b = a + 1, c = a + side, d = c + 1;
            for (int t : {a, c, b, b, c, d}) uv_index.push_back(t);
            polygons.insert(polygons.end(), {a, c, ~b, b, c, ~d});
        }
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        const int v = polygons[i] < 0 ? ~polygons[i] : polygons[i];
        const double n = std::cos(vertices[3 * v] * 0.7);
        normals.insert(normals.end(), {n * 0.1, std::sqrt(1.0 - 0.01 * n * n), -n * 0.05});
    }
    Document doc;
    Record& objects = doc.records.emplace_back(rec("Objects", {}));
    Record& geometry = objects.Add("Geometry");
    geometry.values = {Value::Int64(2000000000001), Value::String(JoinObjectName("grid", "Geometry", false)),
                       Value::String("Mesh")};
    const std::size_t vertex_count = vertices.size() / 3;
    geometry.children.push_back(rec("Vertices", {Value::Float64Array(std::move(vertices))}));
    geometry.children.push_back(rec("PolygonVertexIndex", {Value::Int32Array(std::move(polygons))}));
    Record& normal = geometry.Add("LayerElementNormal");
    normal.children.push_back(rec("Normals", {Value::Float64Array(std::move(normals))}));
    Record& uv = geometry.Add("LayerElementUV");
    uv.children.push_back(rec("UV", {Value::Float64Array(std::move(uvs))}));
    uv.children.push_back(rec("UVIndex", {Value::Int32Array(std::move(uv_index))}));
    for (int bone = 0; bone < 4; ++bone) {
        std::vector<std::int32_t> indexes;
        std::vector<double> weights;
        for (std::size_t v = static_cast<std::size_t>(bone); v < vertex_count; v += 4) {
            indexes.push_back(static_cast<std::int32_t>(v));
            weights.push_back(0.25 + 0.5 * std::sin(static_cast<double>(v)) * std::sin(static_cast<double>(v)));
        }
        Record& cluster = objects.Add("Deformer");
        cluster.values = {Value::Int64(2000000000100 + bone), Value::String(JoinObjectName("c", "SubDeformer", false)),
                          Value::String("Cluster")};
        cluster.children.push_back(rec("Indexes", {Value::Int32Array(std::move(indexes))}));
        cluster.children.push_back(rec("Weights", {Value::Float64Array(std::move(weights))}));
    }
    return doc;
}

// CPU seconds of this thread (the machine is shared, wall time depends on its load) and
// wall seconds.
struct Timing {
    double cpu = 0;
    double wall = 0;
};

double thread_cpu_seconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

Timing time_of(const std::function<void()>& f)
{
    const double cpu = thread_cpu_seconds();
    const auto start = Clock::now();
    f();
    return {thread_cpu_seconds() - cpu, std::chrono::duration<double>(Clock::now() - start).count()};
}

void measure(const char* flavour, const Document& doc, bool ascii, std::uint32_t version)
{
    std::vector<std::uint8_t> bytes;
    std::string text;
    const Timing write = time_of([&] {
        if (ascii) text = WriteAscii(doc, version);
        else bytes = WriteBinary(doc, version);
    });
    const std::span<const std::uint8_t> file = ascii
        ? std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())
        : std::span<const std::uint8_t>(bytes);
    Document back;
    std::string error;
    bool ok = false;
    const Timing parse = time_of([&] { ok = ParseDocument(file, back, error); });
    const double mb = static_cast<double>(file.size()) / 1e6;
    std::printf("%-12s %7.1f MB | write cpu %6.2f s %7.1f MB/s (wall %6.2f s) | parse cpu %6.2f s %7.1f MB/s (wall %6.2f s) %s\n",
                flavour, mb, write.cpu, mb / write.cpu, write.wall, parse.cpu, mb / parse.cpu, parse.wall,
                ok ? "" : error.c_str());
}

}  // namespace

int main()
{
    const Document doc = generated_scene(708);   // 707 * 707 * 2 = 999 698 triangles
    measure("binary 7300", doc, false, 7300);
    measure("binary 7500", doc, false, 7500);
    measure("ascii 7300", doc, true, 7300);
    measure("binary 6100", doc, false, 6100);
    measure("ascii 6100", doc, true, 6100);
    return 0;
}
