#pragma once
// What the vendor's importer (inside FBX2glTF) makes of a file beyond its counts: the
// glTF document it writes, with the animation it bakes and the lights and cameras.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/oracle/glb_document.h"

namespace lodsdk::test {

struct VendorGltf : lodcmd_oracle::glb_document {
    std::string log;   // what the converter printed

    // The node of that name, or a null value.
    const lodcmd_oracle::JsonValue& node(const std::string& name) const;
    // The baked samples of a node's channel ("translation", "rotation", "scale",
    // "weights") in the first animation: one vector of components per frame; empty
    // when the node has no such channel.
    std::vector<std::vector<float>> samples(const std::string& node_name, const std::string& path) const;
    // The KHR_lights_punctual light, or the camera, of the node of that name; a null
    // value when it has none.
    const lodcmd_oracle::JsonValue& light_of(const std::string& node_name) const;
    const lodcmd_oracle::JsonValue& camera_of(const std::string& node_name) const;
};

// Converts `fbx` into work_dir; nullopt (and a message in `failure`) when the
// converter or its output cannot be read.
std::optional<VendorGltf> convert_with_vendor_importer(const std::filesystem::path& converter,
                                                       const std::filesystem::path& fbx,
                                                       const std::filesystem::path& work_dir, std::string& failure);

}  // namespace lodsdk::test
