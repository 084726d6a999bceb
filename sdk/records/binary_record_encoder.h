#pragma once
// Record tree -> binary record bytes (headers with patched EndOffsets, values, arrays).

#include "sdk/records/array_streams.h"
#include "sdk/records/record.h"
#include "sdk/records/zlib_codec.h"

namespace lodsdk::fbx::detail {

class RecordEncoder {
public:
    // `wide`: 64-bit record headers (7500+). `flatten_arrays`: 6.x stores arrays as runs of
    // scalar values. `streams`, when given, holds the zlib streams of arrays compressed
    // beforehand.
    RecordEncoder(std::vector<std::uint8_t>& out, bool wide, bool flatten_arrays,
                  const ArrayStreams* streams = nullptr);

    // Throws std::length_error when the record cannot be represented (name over 255 bytes,
    // offsets beyond 32 bits in a narrow file, strings or arrays beyond 32-bit lengths).
    void record(const Record& r);
    void null_record();

private:
    void value(const Value& v);
    template <class T> void array(char code, const std::vector<T>& v);
    template <class T> void scalar_run(char code, const std::vector<T>& v);
    template <class T> void put(T v);
    void put_bytes(const void* data, std::size_t size);
    void put_header_field(std::size_t at, std::uint64_t v);
    std::uint64_t stored_value_count(const Record& r) const;
    // The stream made beforehand for the array stored there; null when there is none.
    const std::vector<std::uint8_t>* stream_of(const void* array) const;

    std::vector<std::uint8_t>& out_;
    bool wide_;
    bool flatten_;
    const ArrayStreams* streams_;
    Deflater deflater_;
};

}  // namespace lodsdk::fbx::detail
