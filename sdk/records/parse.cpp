/*
 * Recognises the encoding of a file from its first bytes and hands it to the binary or ASCII
 * parser. The binary magic is tested first, and exceptions derived from std::exception become a
 * false result with a message.
 */
#include "sdk/records/record.h"

#include "sdk/records/ascii_parser.h"
#include "sdk/records/binary_format.h"
#include "sdk/records/binary_parser.h"

#include <new>

namespace lodsdk::fbx {

namespace {

bool HasBinaryMagic(std::span<const std::uint8_t> bytes)
{
    // The size test comes first so that a short input is not read past its end.
    return bytes.size() >= detail::kBinaryMagicCompared &&
           std::string_view(reinterpret_cast<const char*>(bytes.data()), detail::kBinaryMagicCompared) ==
               detail::kBinaryMagic.substr(0, detail::kBinaryMagicCompared);
}

std::string_view AsText(std::span<const std::uint8_t> bytes)
{
    // A view of the same bytes without a copy, valid as long as the caller's buffer.
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

bool LooksLikeFbx(std::span<const std::uint8_t> bytes)
{
    return HasBinaryMagic(bytes) || detail::LooksLikeAsciiFbx(AsText(bytes));
}

bool ParseDocument(std::span<const std::uint8_t> bytes, Document& out, std::string& error,
                    const ParseLimits& limits, const TaskRunner& runner)
{
    out = Document{};
    try {
        if (HasBinaryMagic(bytes)) return detail::ParseBinary(bytes, out, error, limits, runner);
        if (detail::LooksLikeAsciiFbx(AsText(bytes))) return detail::ParseAscii(AsText(bytes), out, error, limits);
        error = "not an FBX file";
    } catch (const std::bad_alloc&) {
        error = "out of memory while reading the FBX file";
    } catch (const std::exception& e) {
        error = std::string("FBX reader failed: ") + e.what();
    }
    return false;
}

}  // namespace lodsdk::fbx
