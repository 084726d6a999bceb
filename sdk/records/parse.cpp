#include "sdk/records/record.h"

#include "sdk/records/ascii_parser.h"
#include "sdk/records/binary_format.h"
#include "sdk/records/binary_parser.h"

#include <new>

namespace lodsdk::fbx {

namespace {

bool has_binary_magic(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= detail::kBinaryMagicCompared &&
           std::string_view(reinterpret_cast<const char*>(bytes.data()), detail::kBinaryMagicCompared) ==
               detail::kBinaryMagic.substr(0, detail::kBinaryMagicCompared);
}

std::string_view as_text(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

bool looks_like_fbx(std::span<const std::uint8_t> bytes)
{
    return has_binary_magic(bytes) || detail::looks_like_ascii_fbx(as_text(bytes));
}

bool parse_document(std::span<const std::uint8_t> bytes, Document& out, std::string& error,
                    const ParseLimits& limits, const TaskRunner& runner)
{
    out = Document{};
    try {
        if (has_binary_magic(bytes)) return detail::parse_binary(bytes, out, error, limits, runner);
        if (detail::looks_like_ascii_fbx(as_text(bytes))) return detail::parse_ascii(as_text(bytes), out, error, limits);
        error = "not an FBX file";
    } catch (const std::bad_alloc&) {
        error = "out of memory while reading the FBX file";
    } catch (const std::exception& e) {
        error = std::string("FBX reader failed: ") + e.what();
    }
    return false;
}

}  // namespace lodsdk::fbx
