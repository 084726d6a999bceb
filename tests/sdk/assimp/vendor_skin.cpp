#include "tests/sdk/assimp/vendor_skin.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>

#include "tests/e2e/lodcmd_process.h"
#include "tests/oracle/glb_document.h"
#include "tests/oracle/json_value.h"
#include "tests/oracle/vendor_importer.h"

namespace lodsdk::testing {

namespace fs = std::filesystem;
using lodcmd_oracle::JsonValue;
using Glb = lodcmd_oracle::glb_document;

namespace {

// Column-major, as glTF stores matrices.
using Matrix = std::array<double, 16>;

constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k) m[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
    return m;
}

Point Apply(const Matrix& m, const Point& p) {
    Point out{};
    for (int row = 0; row < 3; ++row) out[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
    return out;
}

double Number(const JsonValue& value, double fallback = 0) {
    return value.kind() == JsonValue::Kind::Number ? value.number() : fallback;
}

// A whole non-negative number below `limit`, or `limit` when the value is none.
size_t Index(const JsonValue& value, size_t limit) {
    const double number = Number(value, -1);
    return number >= 0 && number < static_cast<double>(limit) && number == std::floor(number) ? static_cast<size_t>(number)
                                                                                                : limit;
}

// Counts and byte offsets stay below this, strides below 256 (glTF allows 252).
constexpr size_t kLargest = size_t{1} << 40;

// An optional count or byte offset: `fallback` when absent, kLargest when invalid.
size_t Bytes(const JsonValue& value, size_t fallback) {
    return value.kind() == JsonValue::Kind::Null ? fallback : Index(value, kLargest);
}

// Translation * rotation (unit quaternion x, y, z, w) * scale, or the node's matrix.
Matrix LocalMatrix(const JsonValue& node) {
    const auto& matrix = node["matrix"].array();
    if (matrix.size() == 16) {
        Matrix m{};
        for (int i = 0; i < 16; ++i) m[i] = Number(matrix[i]);
        return m;
    }
    auto component = [&node](const char* key, size_t i, double fallback) {
        const auto& values = node[key].array();
        return i < values.size() ? Number(values[i], fallback) : fallback;
    };
    const double x = component("rotation", 0, 0), y = component("rotation", 1, 0), z = component("rotation", 2, 0),
                 w = component("rotation", 3, 1);
    const double rotation[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                                   {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                                   {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
    Matrix m = kIdentity;
    for (int column = 0; column < 3; ++column) {
        const double scale = component("scale", column, 1);
        for (int row = 0; row < 3; ++row) m[column * 4 + row] = rotation[row][column] * scale;
    }
    for (int row = 0; row < 3; ++row) m[12 + row] = component("translation", row, 0);
    return m;
}

// The elements of an accessor, each as its components in double precision; empty
// when the accessor is missing or reaches past the binary chunk.
std::vector<std::vector<double>> ReadAccessor(const Glb& glb, const JsonValue& index) {
    const auto& accessors = glb.json["accessors"].array();
    const size_t a = Index(index, accessors.size());
    if (a == accessors.size()) return {};
    const JsonValue& accessor = accessors[a];
    const auto& views = glb.json["bufferViews"].array();
    const size_t v = Index(accessor["bufferView"], views.size());
    if (v == views.size()) return {};
    static const std::map<std::string, size_t> kWidths = {{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}, {"MAT4", 16}};
    static const std::map<int, size_t> kSizes = {{5120, 1}, {5121, 1}, {5122, 2}, {5123, 2}, {5125, 4}, {5126, 4}};
    const auto width = kWidths.find(accessor["type"].string());
    const int type = static_cast<int>(Number(accessor["componentType"]));
    const auto size = kSizes.find(type);
    if (width == kWidths.end() || size == kSizes.end()) return {};
    const size_t element = width->second * size->second;
    const size_t count = Bytes(accessor["count"], 0);
    const size_t stride = Bytes(views[v]["byteStride"], element);
    const size_t viewStart = Bytes(views[v]["byteOffset"], 0), accessorStart = Bytes(accessor["byteOffset"], 0);
    if (count == kLargest || stride > 256 || viewStart == kLargest || accessorStart == kLargest) return {};
    const size_t start = viewStart + accessorStart;
    if (count > 0 && (start > glb.binary.size() || (count - 1) * stride + element > glb.binary.size() - start)) return {};
    const bool normalized = accessor["normalized"].boolean();
    std::vector<std::vector<double>> values(count, std::vector<double>(width->second));
    for (size_t e = 0; e < count; ++e)
        for (size_t c = 0; c < width->second; ++c) {
            const char* at = glb.binary.data() + start + e * stride + c * size->second;
            double value = 0;
            switch (type) {
            case 5120: { std::int8_t x; std::memcpy(&x, at, 1); value = normalized ? std::max(x / 127.0, -1.0) : x; break; }
            case 5121: { std::uint8_t x; std::memcpy(&x, at, 1); value = normalized ? x / 255.0 : x; break; }
            case 5122: { std::int16_t x; std::memcpy(&x, at, 2); value = normalized ? std::max(x / 32767.0, -1.0) : x; break; }
            case 5123: { std::uint16_t x; std::memcpy(&x, at, 2); value = normalized ? x / 65535.0 : x; break; }
            case 5125: { std::uint32_t x; std::memcpy(&x, at, 4); value = x; break; }
            default: { float x; std::memcpy(&x, at, 4); value = x; break; }
            }
            values[e][c] = value;
        }
    return values;
}

std::vector<Matrix> WorldMatrices(const JsonValue& json) {
    const auto& nodes = json["nodes"].array();
    std::vector<int> parent(nodes.size(), -1);
    for (size_t n = 0; n < nodes.size(); ++n)
        for (const JsonValue& child : nodes[n]["children"].array()) {
            const size_t c = Index(child, nodes.size());
            if (c < nodes.size()) parent[c] = static_cast<int>(n);
        }
    std::vector<Matrix> world(nodes.size());
    std::vector<char> done(nodes.size(), 0);
    for (size_t n = 0; n < nodes.size(); ++n) {
        // Walk up to the first node already known (a cycle ends the walk at its start).
        std::vector<size_t> chain;
        for (int at = static_cast<int>(n); at >= 0 && !done[static_cast<size_t>(at)] && chain.size() <= nodes.size();
             at = parent[static_cast<size_t>(at)])
            chain.push_back(static_cast<size_t>(at));
        for (size_t i = chain.size(); i-- > 0;) {
            const size_t at = chain[i];
            const int up = parent[at];
            world[at] = up >= 0 && done[static_cast<size_t>(up)] ? Multiply(world[static_cast<size_t>(up)], LocalMatrix(nodes[at]))
                                                                 : LocalMatrix(nodes[at]);
            done[at] = 1;
        }
    }
    return world;
}

void AddSkinnedPrimitive(const Glb& glb, const JsonValue& primitive, const Matrix& nodeWorld,
                         const std::vector<Matrix>& jointSkinning, VendorSkin& out) {
    const JsonValue& attributes = primitive["attributes"];
    const auto positions = ReadAccessor(glb, attributes["POSITION"]);
    const auto joints = ReadAccessor(glb, attributes["JOINTS_0"]);
    const auto weights = ReadAccessor(glb, attributes["WEIGHTS_0"]);
    if (positions.empty() || joints.size() != positions.size() || weights.size() != positions.size() ||
        positions[0].size() != 3 || joints[0].size() != 4 || weights[0].size() != 4)
        return;
    for (size_t v = 0; v < positions.size(); ++v) {
        const Point p{positions[v][0], positions[v][1], positions[v][2]};
        SkinnedVertex vertex;
        vertex.unskinned = Apply(nodeWorld, p);
        for (size_t k = 0; k < 4; ++k) {
            if (weights[v][k] == 0 || !(joints[v][k] >= 0 && joints[v][k] < static_cast<double>(jointSkinning.size())))
                continue;
            const auto joint = static_cast<size_t>(joints[v][k]);
            const Point q = Apply(jointSkinning[joint], p);
            for (int c = 0; c < 3; ++c) vertex.skinned[c] += weights[v][k] * q[c];
            vertex.weight += weights[v][k];
        }
        out.vertices.push_back(vertex);
    }
}

VendorSkin ReadSkins(const Glb& glb) {
    VendorSkin out;
    const JsonValue& json = glb.json;
    const std::vector<Matrix> world = WorldMatrices(json);
    const auto& skins = json["skins"].array();
    out.skins = skins.size();
    for (const JsonValue& skin : skins) out.joints += skin["joints"].size();
    const auto& nodes = json["nodes"].array();
    const auto& meshes = json["meshes"].array();
    for (size_t n = 0; n < nodes.size(); ++n) {
        const size_t s = Index(nodes[n]["skin"], skins.size());
        const size_t m = Index(nodes[n]["mesh"], meshes.size());
        if (s >= skins.size() || m >= meshes.size()) continue;
        const auto inverseBinds = ReadAccessor(glb, skins[s]["inverseBindMatrices"]);
        const auto& joints = skins[s]["joints"].array();
        std::vector<Matrix> skinning;
        for (size_t j = 0; j < joints.size(); ++j) {
            const size_t node = Index(joints[j], world.size());
            Matrix inverseBind = kIdentity;
            if (j < inverseBinds.size() && inverseBinds[j].size() == 16)
                std::copy(inverseBinds[j].begin(), inverseBinds[j].end(), inverseBind.begin());
            skinning.push_back(Multiply(node < world.size() ? world[node] : kIdentity, inverseBind));
        }
        for (const JsonValue& primitive : meshes[m]["primitives"].array())
            AddSkinnedPrimitive(glb, primitive, world[n], skinning, out);
    }
    return out;
}

}  // namespace

fs::path VendorConverter() { return lodcmd_oracle::vendor_importer_path(); }

VendorSkin ReadWithVendorImporter(const fs::path& converter, const fs::path& fbx, const fs::path& work_dir) {
    const fs::path base = work_dir / (fbx.stem().string() + "_vendor");
    std::error_code ec;
    fs::remove(base.string() + ".glb", ec);
    const lodcmd_e2e::run_result run =
        lodcmd_e2e::run_program(converter, {"--binary", "--input", fbx.string(), "--output", base.string()}, work_dir);
    std::string failure;
    const std::optional<Glb> glb = lodcmd_oracle::read_glb(base.string() + ".glb", failure);
    if (!glb) {
        VendorSkin failed;
        failed.problem = failure + " (status " + std::to_string(run.status) + "): " + run.out + run.err;
        return failed;
    }
    return ReadSkins(*glb);
}

}  // namespace lodsdk::testing
