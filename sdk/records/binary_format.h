#pragma once
// Fixed facts of the binary FBX container shared by the parser and the writer.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lodsdk::fbx::detail {

// Files are little-endian; loads and stores copy bytes as they are on such a host.
static_assert(std::endian::native == std::endian::little, "little-endian host required");

// "Kaydara FBX Binary", two spaces, NUL, 0x1A; then the byte-order flag and the version.
constexpr std::string_view kBinaryMagic{"Kaydara FBX Binary  \x00\x1a", 22};
constexpr std::size_t kBinaryMagicCompared = 18;   // lenient readers compare only this much
constexpr std::size_t kBinaryHeaderSize = 27;
constexpr std::size_t kByteOrderOffset = 22;
constexpr std::size_t kVersionOffset = 23;

// 7500 and later widen EndOffset, NumValues and ValuesLength to 64 bits.
constexpr std::uint32_t kWideHeaderVersion = 7500;
constexpr bool UsesWideHeaders(std::uint32_t version) { return version >= kWideHeaderVersion; }
constexpr std::size_t NullRecordSize(bool wide) { return wide ? 25 : 13; }

constexpr std::size_t kArrayHeaderSize = 12;
enum class ArrayEncoding : std::uint32_t { Raw = 0, Zlib = 1 };

constexpr std::size_t kMaxNameLength = 255;

constexpr std::array<std::uint8_t, 16> kFooterTrailer = {
    0xF8, 0x5A, 0x8C, 0x6A, 0xDE, 0xF5, 0xD9, 0x7E, 0xEC, 0xE9, 0x0C, 0xE3, 0x75, 0x8F, 0x29, 0x0B};
constexpr std::size_t kFooterZeros = 120;

}  // namespace lodsdk::fbx::detail
