#include "sdk/records/zlib_codec.h"

#include <libdeflate.h>

#include <new>
#include <stdexcept>

namespace lodsdk::fbx::detail {

namespace {
// Fastest level: the vendor's streams carry the matching 78 01 header too.
constexpr int kCompressionLevel = 1;
}  // namespace

Inflater::Inflater() : mImpl(libdeflate_alloc_decompressor())
{
    if (!mImpl) throw std::bad_alloc();
}

Inflater::~Inflater() { libdeflate_free_decompressor(mImpl); }

bool Inflater::Inflate(std::span<const std::uint8_t> in, std::span<std::uint8_t> out)
{
    // A null actual-size pointer makes libdeflate demand exactly out.size() bytes.
    return libdeflate_zlib_decompress(mImpl, in.data(), in.size(), out.data(), out.size(),
                                      nullptr) == LIBDEFLATE_SUCCESS;
}

Deflater::Deflater() : mImpl(libdeflate_alloc_compressor(kCompressionLevel))
{
    if (!mImpl) throw std::bad_alloc();
}

Deflater::~Deflater() { libdeflate_free_compressor(mImpl); }

std::size_t Deflater::DeflateAppend(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out)
{
    const std::size_t start = out.size();
    out.resize(start + libdeflate_zlib_compress_bound(mImpl, in.size()));
    const std::size_t written =
        libdeflate_zlib_compress(mImpl, in.data(), in.size(), out.data() + start, out.size() - start);
    if (written == 0) throw std::runtime_error("zlib compression failed");
    out.resize(start + written);
    return written;
}

std::vector<std::uint8_t> Deflater::Deflate(std::span<const std::uint8_t> in)
{
    std::vector<std::uint8_t> bound;
    DeflateAppend(in, bound);
    return {bound.begin(), bound.end()};
}

}  // namespace lodsdk::fbx::detail
