#include "tests/oracle/glb_document.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

namespace lodcmd_oracle {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t float_component = 5126;
constexpr std::size_t header_bytes = 12, chunk_header_bytes = 8;

std::string read_bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::uint32_t little_endian_u32(const std::string& data, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(data[at + static_cast<std::size_t>(i)]);
    return value;
}

// The chunk of that type ("JSON", "BIN\0") at `at`, when one starts there.
std::optional<std::string> chunk_at(const std::string& glb, std::size_t at, const char* type)
{
    if (glb.size() < at + chunk_header_bytes || glb.compare(at + 4, 4, type, 4) != 0)
        return std::nullopt;
    const std::uint32_t length = little_endian_u32(glb, at);
    if (length > glb.size() - at - chunk_header_bytes)
        return std::nullopt;
    return glb.substr(at + chunk_header_bytes, length);
}

// A non-negative integer member, or -1.
long long index_of(const JsonValue& value)
{
    if (value.kind() != JsonValue::Kind::Number || value.number() < 0 || value.number() > 1e15)
        return -1;
    return static_cast<long long>(value.number());
}

const JsonValue* element(const JsonValue& array, const JsonValue& index)
{
    const long long i = index_of(index);
    if (i < 0 || static_cast<std::size_t>(i) >= array.array().size())
        return nullptr;
    return &array.array()[static_cast<std::size_t>(i)];
}

}  // namespace

std::optional<glb_document> read_glb(const fs::path& file, std::string& failure)
{
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        failure = "no glTF written";
        return std::nullopt;
    }
    const std::string glb = read_bytes(file);
    const std::optional<std::string> json = glb.compare(0, 4, "glTF") == 0 ? chunk_at(glb, header_bytes, "JSON")
                                                                           : std::nullopt;
    if (!json) {
        failure = "the glTF has no JSON chunk";
        return std::nullopt;
    }
    std::optional<JsonValue> parsed = JsonValue::parse(*json);
    if (!parsed) {
        failure = "the glTF's JSON does not parse";
        return std::nullopt;
    }
    glb_document document{std::move(*parsed), {}};
    // Chunks are padded to four bytes.
    const std::size_t binary_at = header_bytes + chunk_header_bytes + (json->size() + 3) / 4 * 4;
    if (std::optional<std::string> binary = chunk_at(glb, binary_at, std::string("BIN\0", 4).c_str()))
        document.binary = std::move(*binary);
    return document;
}

std::vector<std::vector<float>> accessor_floats(const glb_document& glb, const JsonValue& index,
                                                std::size_t components)
{
    const JsonValue* accessor = element(glb.json["accessors"], index);
    if (!accessor || (*accessor)["componentType"].number() != float_component)
        return {};
    const JsonValue* view = element(glb.json["bufferViews"], (*accessor)["bufferView"]);
    const long long count = index_of((*accessor)["count"]);
    if (!view || count < 0 || index_of((*view)["buffer"]) != 0)
        return {};
    const long long view_offset = (*view)["byteOffset"].kind() == JsonValue::Kind::Null ? 0 : index_of((*view)["byteOffset"]);
    const long long offset = (*accessor)["byteOffset"].kind() == JsonValue::Kind::Null ? 0 : index_of((*accessor)["byteOffset"]);
    const long long view_length = index_of((*view)["byteLength"]);
    const std::size_t element_bytes = components * sizeof(float);
    const long long stride = (*view)["byteStride"].kind() == JsonValue::Kind::Null
                                 ? static_cast<long long>(element_bytes)
                                 : index_of((*view)["byteStride"]);
    if (view_offset < 0 || offset < 0 || view_length < 0 || stride < static_cast<long long>(element_bytes) ||
        static_cast<unsigned long long>(view_offset + view_length) > glb.binary.size())
        return {};
    const long long room = view_length - offset - static_cast<long long>(element_bytes);
    if (count > 0 && (room < 0 || count - 1 > room / stride))
        return {};
    std::vector<std::vector<float>> elements(static_cast<std::size_t>(count), std::vector<float>(components));
    for (std::size_t e = 0; e < elements.size(); ++e) {
        const std::size_t at = static_cast<std::size_t>(view_offset + offset + static_cast<long long>(e) * stride);
        std::memcpy(elements[e].data(), glb.binary.data() + at, element_bytes);  // glTF is little-endian, as we are
    }
    return elements;
}

}  // namespace lodcmd_oracle
