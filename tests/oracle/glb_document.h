#pragma once
// A binary glTF as a converter wrote it: its JSON chunk, parsed, and its binary chunk,
// with the float data of its accessors read back.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/oracle/json_value.h"

namespace lodcmd_oracle {

struct glb_document {
    JsonValue json;
    std::string binary;  // the BIN chunk; empty when there is none
};

// The document in `file`; nullopt, with the reason in `failure`, when the file is not a
// binary glTF or its JSON does not parse.
std::optional<glb_document> read_glb(const std::filesystem::path& file, std::string& failure);

// The elements of a float accessor, `components` floats each ("SCALAR" 1, "VEC3" 3,
// ...); empty when the index, the accessor or its data do not hold that many floats.
std::vector<std::vector<float>> accessor_floats(const glb_document& glb, const JsonValue& index,
                                                std::size_t components);

}  // namespace lodcmd_oracle
