/*
 * Turns a record tree into binary FBX bytes by appending to a caller-owned buffer and going back
 * to fill in what was unknown at first. Each record reserves its header, writes name and values,
 * recurses into its children and then patches end offset, value count and value length into the
 * reserved bytes. End offsets are positions in the buffer itself, so the buffer must hold the file
 * from its first byte. Large arrays take a zlib stream prepared beforehand when one is found for
 * their address, and are deflated in place otherwise. In flattening mode arrays become runs of
 * scalars and no compression takes place.
 */
#include "sdk/records/binary_record_encoder.h"

#include "sdk/records/binary_format.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace lodsdk::fbx::detail {

namespace {

// Arrays up to this many bytes are stored raw, larger ones zlib-compressed (vendor: <= 996
// bytes raw, >= 1032 compressed).
constexpr std::size_t kCompressFromBytes = 1024;

void CheckU32(std::uint64_t v, const char* what)
{
    if (v > std::numeric_limits<std::uint32_t>::max()) throw std::length_error(what);
}

}  // namespace

RecordEncoder::RecordEncoder(std::vector<std::uint8_t>& out, bool wide, bool flattenArrays,
                             const ArrayStreams* streams)
    : mOut(out), mWide(wide), mFlatten(flattenArrays), mStreams(streams) {}

// The type of `v` decides how many bytes go out, so callers cast to the exact width the format
// expects. Bytes are copied in host order, which matches the file's little-endian layout on a
// little-endian host.
template <class T>
void RecordEncoder::Put(T v)
{
    PutBytes(&v, sizeof v);
}

// `data` must not point into the output buffer, since the resize may reallocate it. The size test
// keeps memcpy from being handed the null pointer an empty vector may return.
void RecordEncoder::PutBytes(const void* data, std::size_t size)
{
    const std::size_t at = mOut.size();
    mOut.resize(at + size);
    if (size > 0) std::memcpy(mOut.data() + at, data, size);
}

// Overwrites a field already reserved at `at` and does not grow the buffer. Narrow files hold
// 32-bit fields, so a larger value throws instead of being cut off.
void RecordEncoder::PutHeaderField(std::size_t at, std::uint64_t v)
{
    if (mWide) {
        std::memcpy(mOut.data() + at, &v, sizeof v);
        return;
    }
    CheckU32(v, "FBX data beyond 4 GiB needs 64-bit record headers (file version 7500 or later)");
    const auto narrow = static_cast<std::uint32_t>(v);
    std::memcpy(mOut.data() + at, &narrow, sizeof narrow);
}

// The count must match the values as written, not as held in memory: with flattening, one Int32
// followed by an array of three elements counts as 4, without it as 2.
std::uint64_t RecordEncoder::StoredValueCount(const Record& r) const
{
    if (!mFlatten) return r.values.size();
    std::uint64_t n = 0;
    for (const Value& v : r.values) n += v.IsArray() ? v.ArraySize() : 1;
    return n;
}

template <class Children>
void RecordEncoder::WriteRecordWith(const Record& r, bool block, Children&& children)
{
    if (r.name.size() > kMaxNameLength) throw std::length_error("FBX record name longer than 255 bytes");
    const std::size_t start = mOut.size();
    const std::size_t field = mWide ? 8 : 4;
    mOut.resize(start + NullRecordSize(mWide));
    // The header is three fields followed by the name length in one byte, so the length goes into
    // the last reserved byte. This has to happen before the name is appended, while that byte is
    // still the back of the buffer.
    mOut.back() = static_cast<std::uint8_t>(r.name.size());
    PutBytes(r.name.data(), r.name.size());
    const std::size_t valuesStart = mOut.size();
    for (const Value& v : r.values) WriteValue(v);
    const std::size_t valuesLength = mOut.size() - valuesStart;
    if (block) {
        children();
        NullRecord();
    }
    // Patched last because the end offset covers the values, the nested records and the closing
    // null record. `start` is an index and not a pointer, so it survives reallocation while
    // children are written.
    PutHeaderField(start, mOut.size());
    PutHeaderField(start + field, StoredValueCount(r));
    PutHeaderField(start + 2 * field, valuesLength);
}

void RecordEncoder::WriteRecord(const Record& r)
{
    WriteRecordWith(r, r.block || !r.children.empty(), [&] {
        for (const Record& c : r.children) WriteRecord(c);
    });
}

void RecordEncoder::WriteRecord(const Record& r, std::size_t more, const std::function<Record(std::size_t)>& child,
                                const TaskRunner& runner)
{
    // `more > 0` forces a nested list even for a record that has no children of its own and is not
    // marked as a block.
    WriteRecordWith(r, r.block || !r.children.empty() || more > 0, [&] {
        for (const Record& c : r.children) WriteRecord(c);
        const ArrayStreams* own = mStreams;
        for (std::size_t i = 0; i < more; ++i) {
            const Record c = child(i);
            const ArrayStreams streams = mFlatten ? ArrayStreams{} : CompressLargeArrays(c, runner);
            // Streams are found by array address, so this map is valid just while `c` lives. The
            // previous map is put back afterwards, because the next child may get its arrays at
            // the same addresses.
            mStreams = &streams;
            WriteRecord(c);
            mStreams = own;
        }
    });
}

// The key is the address of the array's first element. A copied array has another address and
// finds nothing, in which case Array() compresses it itself.
const std::vector<std::uint8_t>* RecordEncoder::StreamOf(const void* array) const
{
    if (mStreams == nullptr) return nullptr;
    const auto found = mStreams->find(array);
    return found == mStreams->end() ? nullptr : &found->second;
}

void RecordEncoder::NullRecord()
{
    mOut.resize(mOut.size() + NullRecordSize(mWide), 0);
}

// Writes the type code and then the payload; the codes are the enum's own character values. The
// array cases dereference the typed getters without a test, relying on the Value factories to pair
// each type with its matching storage.
void RecordEncoder::WriteValue(const Value& v)
{
    using T = Value::Type;
    const char code = static_cast<char>(v.GetType());
    switch (v.GetType()) {
    case T::Bool:
        Put(code);
        Put(static_cast<char>(v.ToInt()));
        return;
    case T::Int16: Put(code); Put(static_cast<std::int16_t>(v.ToInt())); return;
    case T::Int32: Put(code); Put(static_cast<std::int32_t>(v.ToInt())); return;
    case T::Int64: Put(code); Put(v.ToInt()); return;
    case T::Float32: Put(code); Put(static_cast<float>(v.ToDouble())); return;
    case T::Float64: Put(code); Put(v.ToDouble()); return;
    case T::String:
    case T::Raw: {
        const std::string& s = v.ToString();
        CheckU32(s.size(), "FBX string longer than 4 GiB");
        Put(code);
        Put(static_cast<std::uint32_t>(s.size()));
        PutBytes(s.data(), s.size());
        return;
    }
    case T::BoolArray: Array('b', *v.Bytes()); return;
    case T::ByteArray: Array('c', *v.Bytes()); return;
    case T::Int32Array: Array('i', *v.Int32s()); return;
    case T::Int64Array: Array('l', *v.Int64s()); return;
    case T::Float32Array: Array('f', *v.Float32s()); return;
    case T::Float64Array: Array('d', *v.Float64s()); return;
    }
}

template <class T>
void RecordEncoder::Array(char code, const std::vector<T>& v)
{
    if (mFlatten) {
        ScalarRun(code, v);
        return;
    }
    // After the type code come element count, encoding and stored byte length, 32 bits each, and
    // then the data.
    CheckU32(v.size(), "FBX array with more than 2^32 elements");
    const std::size_t bytes = v.size() * sizeof(T);
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(v.data()), bytes);
    Put(code);
    Put(static_cast<std::uint32_t>(v.size()));
    // The size in bytes decides, not the element count: 127 doubles are 1016 bytes and stay raw,
    // 128 doubles are 1024 bytes and are compressed.
    if (bytes < kCompressFromBytes) {
        Put(static_cast<std::uint32_t>(ArrayEncoding::Raw));
        Put(static_cast<std::uint32_t>(bytes));
        PutBytes(data.data(), bytes);
        return;
    }
    Put(static_cast<std::uint32_t>(ArrayEncoding::Zlib));
    if (const std::vector<std::uint8_t>* ready = StreamOf(v.data())) {
        CheckU32(ready->size(), "compressed FBX array larger than 4 GiB");
        Put(static_cast<std::uint32_t>(ready->size()));
        PutBytes(ready->data(), ready->size());
        return;
    }
    // The compressed size is known after deflating, so a zero holds its place and is overwritten
    // below. The position is kept as an index because DeflateAppend grows the same buffer.
    const std::size_t lengthAt = mOut.size();
    Put(std::uint32_t{0});
    const std::size_t stored = mDeflater.DeflateAppend(data, mOut);
    CheckU32(stored, "compressed FBX array larger than 4 GiB");
    const auto stored32 = static_cast<std::uint32_t>(stored);
    std::memcpy(mOut.data() + lengthAt, &stored32, sizeof stored32);
}

// 6.x: one scalar per element, 'i' -> 'I', 'd' -> 'D', bool and byte arrays -> 'C'.
template <class T>
void RecordEncoder::ScalarRun(char code, const std::vector<T>& v)
{
    const char scalarCode = (code == 'b' || code == 'c') ? 'C' : static_cast<char>(code - 'a' + 'A');
    // Grows the buffer once for the whole run and then fills it through a pointer taken after the
    // resize. Three int32 elements take 3 * (1 + 4) = 15 bytes; an empty array writes nothing and
    // adds 0 to the record's value count.
    const std::size_t at = mOut.size();
    mOut.resize(at + v.size() * (1 + sizeof(T)));
    std::uint8_t* o = mOut.data() + at;
    for (const T& e : v) {
        *o++ = static_cast<std::uint8_t>(scalarCode);
        std::memcpy(o, &e, sizeof(T));
        o += sizeof(T);
    }
}

}  // namespace lodsdk::fbx::detail
