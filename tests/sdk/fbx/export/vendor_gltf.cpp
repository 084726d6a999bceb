#include "tests/sdk/fbx/export/vendor_gltf.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/oracle/child_process.h"

namespace lodsdk::test {

namespace fs = std::filesystem;
using lodcmd_oracle::JsonValue;

namespace {

const JsonValue& null_value() {
    static const JsonValue null;
    return null;
}

std::uint32_t u32_at(const std::string& data, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, data.data() + at, sizeof value);
    return value;
}

// The chunks of a binary glTF: JSON then BIN; false when the layout does not hold.
bool split_glb(const std::string& glb, std::string& json, std::string& binary) {
    if (glb.size() < 20 || glb.compare(0, 4, "glTF") != 0) return false;
    std::size_t at = 12;
    while (at + 8 <= glb.size()) {
        const std::uint32_t length = u32_at(glb, at);
        const std::string type = glb.substr(at + 4, 4);
        if (length > glb.size() - at - 8) return false;
        (type == "JSON" ? json : binary) = glb.substr(at + 8, length);
        at += 8 + length;
    }
    return !json.empty();
}

std::size_t index_of(const JsonValue& value) {
    return value.kind() == JsonValue::Kind::Number && value.number() >= 0 ? static_cast<std::size_t>(value.number())
                                                                          : SIZE_MAX;
}

const JsonValue& element(const JsonValue& array, const JsonValue& index) {
    const std::size_t i = index_of(index);
    return i < array.array().size() ? array.array()[i] : null_value();
}

}  // namespace

const JsonValue& VendorGltf::node(const std::string& name) const {
    for (const JsonValue& n : json["nodes"].array())
        if (n["name"].string() == name) return n;
    return null_value();
}

std::vector<std::vector<float>> VendorGltf::samples(const std::string& node_name, const std::string& path) const {
    const auto& nodes = json["nodes"].array();
    const auto& animations = json["animations"].array();
    if (animations.empty()) return {};
    const JsonValue& animation = animations.front();
    for (const JsonValue& channel : animation["channels"].array()) {
        const JsonValue& target = channel["target"];
        const std::size_t n = index_of(target["node"]);
        if (n >= nodes.size() || nodes[n]["name"].string() != node_name || target["path"].string() != path) continue;
        const JsonValue& accessor = element(json["accessors"], element(animation["samplers"], channel["sampler"])["output"]);
        const JsonValue& view = element(json["bufferViews"], accessor["bufferView"]);
        const std::string& type = accessor["type"].string();
        const std::size_t width = type == "VEC4" ? 4 : type == "VEC3" ? 3 : 1;
        const std::size_t count = index_of(accessor["count"]);
        const std::size_t offset = index_of(view["byteOffset"]) == SIZE_MAX ? 0 : index_of(view["byteOffset"]);
        const std::size_t start = offset + (accessor["byteOffset"].kind() == JsonValue::Kind::Number
                                                ? index_of(accessor["byteOffset"]) : 0);
        // Weights are stored as one scalar per target per frame.
        const std::size_t frames = count == SIZE_MAX ? 0 : count;
        if (start > binary.size() || frames * width > (binary.size() - start) / sizeof(float)) return {};
        std::vector<std::vector<float>> out(frames, std::vector<float>(width));
        for (std::size_t f = 0; f < frames; ++f)
            std::memcpy(out[f].data(), binary.data() + start + f * width * sizeof(float), width * sizeof(float));
        return out;
    }
    return {};
}

const JsonValue& VendorGltf::light_of(const std::string& node_name) const {
    const JsonValue& index = node(node_name)["extensions"]["KHR_lights_punctual"]["light"];
    return element(json["extensions"]["KHR_lights_punctual"]["lights"], index);
}

const JsonValue& VendorGltf::camera_of(const std::string& node_name) const {
    return element(json["cameras"], node(node_name)["camera"]);
}

std::optional<VendorGltf> convert_with_vendor_importer(const fs::path& converter, const fs::path& fbx,
                                                       const fs::path& work_dir, std::string& failure) {
    const std::string name = "gltf_" + fbx.stem().string();
    const fs::path glb = work_dir / (name + ".glb");
    std::error_code error;
    fs::remove(glb, error);
    const lodcmd_oracle::child_result run = lodcmd_oracle::run_child(
        converter, {"--binary", "--input", fbx.string(), "--output", (work_dir / name).string()}, work_dir, name,
        std::chrono::seconds(120));
    if (!run.succeeded()) {
        failure = "FBX2glTF " + run.outcome() + "\n" + run.output();
        return std::nullopt;
    }
    std::ifstream in(glb, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    VendorGltf out;
    std::string json;
    std::optional<JsonValue> parsed;
    if (!split_glb(bytes.str(), json, out.binary) || !(parsed = JsonValue::parse(json))) {
        failure = "no readable glTF from " + fbx.string() + "\n" + run.output();
        return std::nullopt;
    }
    out.json = std::move(*parsed);
    out.log = run.output();
    return out;
}

}  // namespace lodsdk::test
