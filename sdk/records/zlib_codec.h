#pragma once
// zlib streams (RFC 1950) for binary FBX arrays.

#include <cstdint>
#include <span>
#include <vector>

struct libdeflate_compressor;
struct libdeflate_decompressor;

namespace lodsdk::fbx::detail {

class Inflater {
public:
    Inflater();
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // True when `in` is one zlib stream that inflates to exactly out.size() bytes.
    // Never writes past `out`.
    bool Inflate(std::span<const std::uint8_t> in, std::span<std::uint8_t> out);

private:
    libdeflate_decompressor* mImpl;
};

class Deflater {
public:
    Deflater();
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // Appends one zlib stream holding `in` to `out`; returns its length.
    std::size_t DeflateAppend(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out);
    // The zlib stream holding `in`, the same bytes DeflateAppend appends, in storage of
    // its own size.
    std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> in);

private:
    libdeflate_compressor* mImpl;
};

}  // namespace lodsdk::fbx::detail
