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

void check_u32(std::uint64_t v, const char* what)
{
    if (v > std::numeric_limits<std::uint32_t>::max()) throw std::length_error(what);
}

}  // namespace

RecordEncoder::RecordEncoder(std::vector<std::uint8_t>& out, bool wide, bool flatten_arrays,
                             const ArrayStreams* streams)
    : out_(out), wide_(wide), flatten_(flatten_arrays), streams_(streams) {}

template <class T>
void RecordEncoder::put(T v)
{
    put_bytes(&v, sizeof v);
}

void RecordEncoder::put_bytes(const void* data, std::size_t size)
{
    const std::size_t at = out_.size();
    out_.resize(at + size);
    if (size > 0) std::memcpy(out_.data() + at, data, size);
}

void RecordEncoder::put_header_field(std::size_t at, std::uint64_t v)
{
    if (wide_) {
        std::memcpy(out_.data() + at, &v, sizeof v);
        return;
    }
    check_u32(v, "FBX data beyond 4 GiB needs 64-bit record headers (file version 7500 or later)");
    const auto narrow = static_cast<std::uint32_t>(v);
    std::memcpy(out_.data() + at, &narrow, sizeof narrow);
}

std::uint64_t RecordEncoder::stored_value_count(const Record& r) const
{
    if (!flatten_) return r.values.size();
    std::uint64_t n = 0;
    for (const Value& v : r.values) n += v.is_array() ? v.array_size() : 1;
    return n;
}

void RecordEncoder::record(const Record& r)
{
    if (r.name.size() > kMaxNameLength) throw std::length_error("FBX record name longer than 255 bytes");
    const std::size_t start = out_.size();
    const std::size_t field = wide_ ? 8 : 4;
    out_.resize(start + null_record_size(wide_));
    out_.back() = static_cast<std::uint8_t>(r.name.size());
    put_bytes(r.name.data(), r.name.size());
    const std::size_t values_start = out_.size();
    for (const Value& v : r.values) value(v);
    const std::size_t values_length = out_.size() - values_start;
    if (r.block || !r.children.empty()) {
        for (const Record& c : r.children) record(c);
        null_record();
    }
    put_header_field(start, out_.size());
    put_header_field(start + field, stored_value_count(r));
    put_header_field(start + 2 * field, values_length);
}

const std::vector<std::uint8_t>* RecordEncoder::stream_of(const void* array) const
{
    if (streams_ == nullptr) return nullptr;
    const auto found = streams_->find(array);
    return found == streams_->end() ? nullptr : &found->second;
}

void RecordEncoder::null_record()
{
    out_.resize(out_.size() + null_record_size(wide_), 0);
}

void RecordEncoder::value(const Value& v)
{
    using T = Value::Type;
    const char code = static_cast<char>(v.type());
    switch (v.type()) {
    case T::Bool:
        put(code);
        put(static_cast<char>(v.to_int()));
        return;
    case T::Int16: put(code); put(static_cast<std::int16_t>(v.to_int())); return;
    case T::Int32: put(code); put(static_cast<std::int32_t>(v.to_int())); return;
    case T::Int64: put(code); put(v.to_int()); return;
    case T::Float32: put(code); put(static_cast<float>(v.to_double())); return;
    case T::Float64: put(code); put(v.to_double()); return;
    case T::String:
    case T::Raw: {
        const std::string& s = v.to_string();
        check_u32(s.size(), "FBX string longer than 4 GiB");
        put(code);
        put(static_cast<std::uint32_t>(s.size()));
        put_bytes(s.data(), s.size());
        return;
    }
    case T::BoolArray: array('b', *v.bytes()); return;
    case T::ByteArray: array('c', *v.bytes()); return;
    case T::Int32Array: array('i', *v.int32s()); return;
    case T::Int64Array: array('l', *v.int64s()); return;
    case T::Float32Array: array('f', *v.float32s()); return;
    case T::Float64Array: array('d', *v.float64s()); return;
    }
}

template <class T>
void RecordEncoder::array(char code, const std::vector<T>& v)
{
    if (flatten_) {
        scalar_run(code, v);
        return;
    }
    check_u32(v.size(), "FBX array with more than 2^32 elements");
    const std::size_t bytes = v.size() * sizeof(T);
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(v.data()), bytes);
    put(code);
    put(static_cast<std::uint32_t>(v.size()));
    if (bytes < kCompressFromBytes) {
        put(static_cast<std::uint32_t>(ArrayEncoding::Raw));
        put(static_cast<std::uint32_t>(bytes));
        put_bytes(data.data(), bytes);
        return;
    }
    put(static_cast<std::uint32_t>(ArrayEncoding::Zlib));
    if (const std::vector<std::uint8_t>* ready = stream_of(v.data())) {
        check_u32(ready->size(), "compressed FBX array larger than 4 GiB");
        put(static_cast<std::uint32_t>(ready->size()));
        put_bytes(ready->data(), ready->size());
        return;
    }
    const std::size_t length_at = out_.size();
    put(std::uint32_t{0});
    const std::size_t stored = deflater_.deflate_append(data, out_);
    check_u32(stored, "compressed FBX array larger than 4 GiB");
    const auto stored32 = static_cast<std::uint32_t>(stored);
    std::memcpy(out_.data() + length_at, &stored32, sizeof stored32);
}

// 6.x: one scalar per element, 'i' -> 'I', 'd' -> 'D', bool and byte arrays -> 'C'.
template <class T>
void RecordEncoder::scalar_run(char code, const std::vector<T>& v)
{
    const char scalar_code = (code == 'b' || code == 'c') ? 'C' : static_cast<char>(code - 'a' + 'A');
    const std::size_t at = out_.size();
    out_.resize(at + v.size() * (1 + sizeof(T)));
    std::uint8_t* o = out_.data() + at;
    for (const T& e : v) {
        *o++ = static_cast<std::uint8_t>(scalar_code);
        std::memcpy(o, &e, sizeof(T));
        o += sizeof(T);
    }
}

}  // namespace lodsdk::fbx::detail
