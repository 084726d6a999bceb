/*
 * Derives two 16-byte codes from a creation time string by picking 16 of its characters in a fixed
 * order and mixing them with running XORs and a key. The same string gives the same codes, so a
 * file's FileId and footer code can be recomputed from its creation time. Callers check the string
 * with IsCreationTime() first, because the mixing code indexes it without bounds checks.
 */
#include "sdk/records/file_id.h"

#include <cstdio>

namespace lodsdk::fbx::detail {

namespace {

constexpr Block16 kFileIdKey = {0x18, 0xB3, 0x1A, 0xEA, 0x86, 0x24, 0xFC, 0xC3,
                                0x8E, 0xC9, 0x80, 0x23, 0x97, 0x25, 0xC2, 0xFF};
constexpr Block16 kFooterKey = {0xFA, 0xBC, 0x9B, 0x09, 0xD0, 0xC9, 0xE4, 0x67,
                                0xB1, 0x76, 0xCA, 0x82, 0x1D, 0xFF, 0x19, 0x78};

// Seconds, month, hour, day, first two millisecond digits, year, minutes.
constexpr std::array<std::size_t, 16> kTimeBytePositions = {17, 18, 5, 6, 11, 12, 8, 9,
                                                            20, 21, 0, 1, 2, 3, 14, 15};

Block16 ShuffledTime(std::string_view t)
{
    Block16 s{};
    // Takes the character codes, not the digit values. Position 22, the last millisecond digit, is
    // not among those picked, so times that differ just there give equal codes.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::uint8_t>(t[kTimeBytePositions[i]]);
    return s;
}

// Each byte XORed with all before it, then with the key.
Block16 RunningXor(const Block16& in, const Block16& key)
{
    Block16 out{};
    std::uint8_t running = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        // Inputs 1, 2, 4 make `running` 1, 3, 7, and each of these is then XORed with its key
        // byte.
        running ^= in[i];
        out[i] = running ^ key[i];
    }
    return out;
}

}  // namespace

bool IsCreationTime(std::string_view t)
{
    constexpr std::string_view kPattern = "dddd-dd-dd dd:dd:dd:ddd";
    if (t.size() != kPattern.size()) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const bool digit = t[i] >= '0' && t[i] <= '9';
        // A 'd' in the pattern accepts any digit and other characters must match exactly. Ranges
        // are not checked, so month 99 passes.
        if (kPattern[i] == 'd' ? !digit : t[i] != kPattern[i]) return false;
    }
    return true;
}

std::string FormatCreationTime(int year, int month, int day, int hour, int minute, int second,
                                 int millisecond)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d:%03d", year, month, day, hour,
                  minute, second, millisecond);
    return buf;
}

Block16 FileIdFor(std::string_view t) { return RunningXor(ShuffledTime(t), kFileIdKey); }

Block16 FooterCodeFor(std::string_view t)
{
    Block16 b = ShuffledTime(t);
    // Works in place, so each byte gathers all earlier bytes at even or odd positions like its
    // own.
    for (std::size_t i = 2; i < b.size(); ++i) b[i] ^= b[i - 2];
    Block16 c{};
    // Shifts by two: the first two bytes stay 0 and the last two of `b` drop out.
    for (std::size_t i = 2; i < c.size(); ++i) c[i] = b[i - 2];
    return RunningXor(c, kFooterKey);
}

}  // namespace lodsdk::fbx::detail
