#pragma once
// Record tree -> binary record bytes (headers with patched EndOffsets, values, arrays).

#include "sdk/records/array_streams.h"
#include "sdk/records/record.h"
#include "sdk/records/zlib_codec.h"

namespace lodsdk::fbx::detail {

class RecordEncoder {
public:
    // `wide`: 64-bit record headers (7500+). `flattenArrays`: 6.x stores arrays as runs of
    // scalar values. `streams`, when given, holds the zlib streams of arrays compressed
    // beforehand.
    RecordEncoder(std::vector<std::uint8_t>& out, bool wide, bool flattenArrays,
                  const ArrayStreams* streams = nullptr);

    // Throws std::length_error when the record cannot be represented (name over 255 bytes,
    // offsets beyond 32 bits in a narrow file, strings or arrays beyond 32-bit lengths).
    void WriteRecord(const Record& r);
    // `r` with `more` children after its own, each made, written and given back in turn.
    void WriteRecord(const Record& r, std::size_t more, const std::function<Record(std::size_t)>& child,
                     const TaskRunner& runner);
    void NullRecord();

private:
    void WriteValue(const Value& v);
    template <class T> void Array(char code, const std::vector<T>& v);
    template <class T> void ScalarRun(char code, const std::vector<T>& v);
    template <class T> void Put(T v);
    void PutBytes(const void* data, std::size_t size);
    void PutHeaderField(std::size_t at, std::uint64_t v);
    std::uint64_t StoredValueCount(const Record& r) const;
    // Header, name and values of `r`, then `children` between them and the closing patch.
    template <class Children> void WriteRecordWith(const Record& r, bool block, Children&& children);
    // The stream made beforehand for the array stored there; null when there is none.
    const std::vector<std::uint8_t>* StreamOf(const void* array) const;

    std::vector<std::uint8_t>& mOut;
    bool mWide;
    bool mFlatten;
    const ArrayStreams* mStreams;
    Deflater mDeflater;
};

}  // namespace lodsdk::fbx::detail
