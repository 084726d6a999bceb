#include "tests/sdk/fbx/export/vendor_gltf.h"

#include <chrono>
#include <cstdint>

#include "tests/oracle/child_process.h"

namespace lodsdk::test {

namespace fs = std::filesystem;
using lodcmd_oracle::JsonValue;

namespace {

const JsonValue& null_value() {
    static const JsonValue null;
    return null;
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
        const JsonValue& output = element(animation["samplers"], channel["sampler"])["output"];
        // Weights are stored as one scalar per target per frame.
        const std::string& type = element(json["accessors"], output)["type"].string();
        return lodcmd_oracle::accessor_floats(*this, output, type == "VEC4" ? 4 : type == "VEC3" ? 3 : 1);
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
    std::optional<lodcmd_oracle::glb_document> document = lodcmd_oracle::read_glb(glb, failure);
    if (!document) {
        failure += " from " + fbx.string() + "\n" + run.output();
        return std::nullopt;
    }
    return VendorGltf{std::move(*document), run.output()};
}

}  // namespace lodsdk::test
