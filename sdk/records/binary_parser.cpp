#include "sdk/records/binary_parser.h"

#include "sdk/memory/huge_pages.h"
#include "sdk/records/binary_format.h"
#include "sdk/records/zlib_codec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>
#include <type_traits>

namespace lodsdk::fbx::detail {

namespace {

// Largest ratio of inflated to deflated bytes a deflate stream can reach (about 1032:1),
// with slack for the zlib wrapper.
constexpr std::uint64_t kMaxInflateRatio = 1040;
constexpr std::size_t kReservedValueBytes = 5;
// Arrays of at least this many decoded bytes are decoded after the records are read, all
// at once; smaller ones as they are met.
constexpr std::uint64_t kDeferredArrayBytes = 64 * 1024;

struct RecordHeader {
    std::uint64_t end = 0;
    std::uint64_t value_count = 0;
    std::uint64_t values_length = 0;
    std::uint8_t name_length = 0;
    bool is_null() const { return end == 0 && value_count == 0 && values_length == 0 && name_length == 0; }
};

template <class T>
T byte_swapped(T v)
{
    if constexpr (sizeof(T) == 1) {
        return v;
    } else {
        using U = std::conditional_t<sizeof(T) == 2, std::uint16_t,
                  std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;
        U u = std::bit_cast<U>(v);
        if constexpr (sizeof(T) == 2) u = __builtin_bswap16(u);
        else if constexpr (sizeof(T) == 4) u = __builtin_bswap32(u);
        else u = __builtin_bswap64(u);
        return std::bit_cast<T>(u);
    }
}

template <class T>
Value make_array(std::vector<T> v, bool bools)
{
    if constexpr (std::is_same_v<T, float>) return Value::float32_array(std::move(v));
    else if constexpr (std::is_same_v<T, double>) return Value::float64_array(std::move(v));
    else if constexpr (std::is_same_v<T, std::int32_t>) return Value::int32_array(std::move(v));
    else if constexpr (std::is_same_v<T, std::int64_t>) return Value::int64_array(std::move(v));
    else return bools ? Value::bool_array(std::move(v)) : Value::byte_array(std::move(v));
}

// An array whose length and payload have been checked against the file, to be decoded
// into its value.
struct ArrayPayload {
    std::size_t at = 0;             // where its type code is, for the error
    std::span<const std::uint8_t> stored;
    std::uint32_t count = 0;
    bool compressed = false;
    bool bools = false;
    bool big_endian = false;
    // Decodes the array into `into` (when not null) with `inflater` (a fresh one when
    // null); false when the compressed data is corrupt.
    bool (*decode)(const ArrayPayload&, Inflater* inflater, Value* into) = nullptr;
};

template <class T>
bool decode_array(const ArrayPayload& a, Inflater* inflater, Value* into)
{
    std::vector<T> values;
    ReserveLarge(values, a.count);
    values.resize(a.count);
    if (a.compressed) {
        std::optional<Inflater> own;
        Inflater& codec = inflater ? *inflater : own.emplace();
        std::span<std::uint8_t> target(reinterpret_cast<std::uint8_t*>(values.data()), a.count * sizeof(T));
        if (!codec.inflate(a.stored, target)) return false;
    } else if (a.count > 0) {
        std::memcpy(values.data(), a.stored.data(), a.stored.size());
    }
    if (a.big_endian)
        for (T& v : values) v = byte_swapped(v);
    if (into) *into = make_array(std::move(values), a.bools);
    return true;
}

// A large array met while reading the records, decoded after them.
struct DeferredArray {
    ArrayPayload payload;
    std::size_t value_index = 0;   // among its record's values
    Value* target = nullptr;       // set once its record's values are all read
};

class BinaryParser {
public:
    BinaryParser(std::span<const std::uint8_t> bytes, const ParseLimits& limits, const TaskRunner& runner)
        : data_(bytes.data()), size_(bytes.size()), limits_(limits), runner_(runner)
    {
        const std::size_t headroom = limits.max_array_expansion == 0 ? 0 :
            std::min(size_, SIZE_MAX / 2 / limits.max_array_expansion) * limits.max_array_expansion;
        array_budget_ = std::min(SIZE_MAX / 2, limits.max_total_array_bytes) + headroom;
    }

    bool run(Document& doc, std::string& error)
    {
        bool ok = parse_header(doc) && parse_list(doc.records, size_, 0);
        if (ok)
            ok = decode_deferred();
        else
            find_corrupt_deferred();
        if (!ok) error = "binary FBX: " + error_;
        return ok;
    }

private:
    bool corrupt(std::size_t at) { return fail(at, "corrupt compressed array"); }

    bool decode_deferred()
    {
        std::vector<char> failed(deferred_.size(), 0);
        RunTasks(runner_, deferred_.size(), [this, &failed](std::size_t i) {
            const DeferredArray& d = deferred_[i];
            failed[i] = !d.payload.decode(d.payload, nullptr, d.target);
        });
        for (std::size_t i = 0; i < deferred_.size(); ++i)
            if (failed[i]) return corrupt(deferred_[i].payload.at);
        return true;
    }

    // The records could not be read: a corrupt array before the failure is the first fault
    // of the file, as a reader decoding arrays in file order meets them.
    void find_corrupt_deferred()
    {
        for (const DeferredArray& d : deferred_) {
            if (!d.payload.decode(d.payload, &inflater_, nullptr)) {
                corrupt(d.payload.at);
                return;
            }
        }
    }

    bool fail(std::size_t at, std::string_view what)
    {
        error_ = std::string(what) + " at byte " + std::to_string(at);
        return false;
    }

    template <class T>
    T load(std::size_t at) const
    {
        T v;
        std::memcpy(&v, data_ + at, sizeof(T));
        return big_endian_ ? byte_swapped(v) : v;
    }

    bool parse_header(Document& doc)
    {
        if (size_ < kBinaryHeaderSize) return fail(size_, "truncated");
        const std::uint8_t order = data_[kByteOrderOffset];
        if (order > 1) return fail(kByteOrderOffset, "invalid byte-order flag");
        big_endian_ = order == 1;
        doc.version = load<std::uint32_t>(kVersionOffset);
        doc.ascii = false;
        wide_ = uses_wide_headers(doc.version);
        pos_ = kBinaryHeaderSize;
        return true;
    }

    bool read_record_header(std::size_t limit, RecordHeader& h)
    {
        const std::size_t size = null_record_size(wide_);
        if (size_ - pos_ < size) return fail(size_, "truncated");
        if (limit - pos_ < size) return fail(pos_, "truncated record header");
        if (wide_) {
            h.end = load<std::uint64_t>(pos_);
            h.value_count = load<std::uint64_t>(pos_ + 8);
            h.values_length = load<std::uint64_t>(pos_ + 16);
        } else {
            h.end = load<std::uint32_t>(pos_);
            h.value_count = load<std::uint32_t>(pos_ + 4);
            h.values_length = load<std::uint32_t>(pos_ + 8);
        }
        h.name_length = data_[pos_ + size - 1];
        pos_ += size;
        return true;
    }

    // Reads records up to and including the null record that ends the list; `limit` is the
    // first byte the list may not touch.
    bool parse_list(std::vector<Record>& out, std::size_t limit, std::size_t depth)
    {
        for (;;) {
            const std::size_t start = pos_;
            RecordHeader h;
            if (!read_record_header(limit, h)) return false;
            if (h.is_null()) return true;
            if (depth > limits_.max_depth) return fail(start, "records nested too deeply");
            Record& rec = out.emplace_back();
            if (!parse_record(start, h, limit, depth, rec)) return false;
        }
    }

    bool parse_record(std::size_t start, const RecordHeader& h, std::size_t limit, std::size_t depth,
                      Record& rec)
    {
        if (h.end == 0) return parse_unsized_record(start, h, limit, depth, rec);
        if (h.end > size_) return fail(size_, "truncated");
        if (h.end > limit) return fail(start, "record ends past its parent");
        const std::size_t end = static_cast<std::size_t>(h.end);
        if (!parse_name(h, end, start, rec)) return false;
        if (h.values_length > end - pos_) return fail(start, "values run past the record end");
        const std::size_t values_end = pos_ + static_cast<std::size_t>(h.values_length);
        if (!parse_values(values_end, h.value_count, rec.values)) return false;
        if (pos_ == end) return true;
        return parse_nested(end, depth, rec);
    }

    bool parse_name(const RecordHeader& h, std::size_t end, std::size_t start, Record& rec)
    {
        if (end < pos_ || end - pos_ < h.name_length) return fail(start, "record ends before its name");
        const char* name = reinterpret_cast<const char*>(data_ + pos_);
        if (std::memchr(name, 0, h.name_length)) return fail(pos_, "NUL in record name");
        rec.name.assign(name, h.name_length);
        pos_ += h.name_length;
        return true;
    }

    // A nested record whose EndOffset a writer left at zero: it ends after its values,
    // unless the first null record of its level after the values comes before the
    // parent's own null record, which then ends the record's nested list. Top-level
    // records need their end offset, as the vendor's reader does.
    bool parse_unsized_record(std::size_t start, const RecordHeader& h, std::size_t limit, std::size_t depth,
                              Record& rec)
    {
        if (depth == 0) return fail(start, "top-level record without an end offset");
        if (!parse_name(h, limit, start, rec)) return false;
        if (h.values_length > limit - pos_) return fail(start, "values run past the parent record");
        const std::size_t values_end = pos_ + static_cast<std::size_t>(h.values_length);
        if (!parse_values(values_end, h.value_count, rec.values)) return false;
        const std::size_t null_size = null_record_size(wide_);
        const std::size_t parent_terminator = limit - null_size;
        const std::optional<std::size_t> terminator = list_terminator(values_end, limit);
        if (!terminator || *terminator >= parent_terminator) return true;
        rec.block = true;
        const std::size_t end = *terminator + null_size;
        if (!parse_list(rec.children, end, depth + 1)) return false;
        if (pos_ != end) return fail(pos_, "bytes between the nested list and the record end");
        return true;
    }

    // Where the list starting at `at` has its null record, records of zero EndOffset
    // counted as ending after their values. Positions on the way share the answer, so
    // every byte is scanned once however many such records there are.
    std::optional<std::size_t> list_terminator(std::size_t at, std::size_t limit)
    {
        const std::size_t size = null_record_size(wide_);
        std::vector<std::size_t> visited;
        std::optional<std::size_t> found;
        for (std::size_t p = at;;) {
            if (auto known = terminators_.find(p); known != terminators_.end()) {
                found = known->second;
                break;
            }
            if (limit < size || p > limit - size) break;
            const std::size_t saved = pos_;
            pos_ = p;
            RecordHeader h;
            const bool read = read_record_header(limit, h);
            pos_ = saved;
            if (!read) break;
            if (h.is_null()) {
                found = p;
                break;
            }
            const std::size_t next = h.end != 0 ? static_cast<std::size_t>(std::min<std::uint64_t>(h.end, SIZE_MAX))
                                                : p + size + h.name_length;
            const std::uint64_t skipped = h.end != 0 ? 0 : h.values_length;
            if (next <= p || next > limit || skipped > limit - next) break;
            visited.push_back(p);
            p = next + static_cast<std::size_t>(skipped);
        }
        if (found)
            for (std::size_t p : visited) terminators_.emplace(p, *found);
        return found;
    }

    bool parse_nested(std::size_t end, std::size_t depth, Record& rec)
    {
        const std::size_t null_size = null_record_size(wide_);
        if (end - pos_ < null_size) return fail(pos_, "nested list without a null record");
        for (std::size_t i = end - null_size; i < end; ++i)
            if (data_[i] != 0) return fail(i, "nested list not ended by a null record");
        rec.block = true;
        if (!parse_list(rec.children, end, depth + 1)) return false;
        if (pos_ != end) return fail(pos_, "bytes between the nested list and the record end");
        return true;
    }

    bool parse_values(std::size_t end, std::uint64_t count, std::vector<Value>& out)
    {
        // Every value takes a type code and at least one payload byte.
        if (count > (end - pos_) / 2) return fail(pos_, "value count exceeds the value bytes");
        // A Value is far larger than its bytes in the file: reserve only as many as the bytes
        // hold at five per value (the size of an 'I'); rarer smaller values grow the vector.
        out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, (end - pos_) / kReservedValueBytes)));
        const std::size_t first_deferred = deferred_.size();
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::size_t deferred = deferred_.size();
            if (!parse_value(end, out.emplace_back())) return false;
            if (deferred_.size() > deferred) deferred_.back().value_index = static_cast<std::size_t>(i);
        }
        if (pos_ != end) return fail(pos_, "values length does not match the values");
        // The values stay where they are from now on: the arrays can be decoded into them.
        for (std::size_t d = first_deferred; d < deferred_.size(); ++d) deferred_[d].target = &out[deferred_[d].value_index];
        return true;
    }

    template <class T>
    bool scalar(std::size_t end, T& v)
    {
        if (end - pos_ < sizeof(T)) return fail(pos_, "truncated value");
        v = load<T>(pos_);
        pos_ += sizeof(T);
        return true;
    }

    template <class T, class Make>
    bool scalar_value(std::size_t end, Value& out, Make make)
    {
        T v{};
        if (!scalar(end, v)) return false;
        out = make(v);
        return true;
    }

    bool parse_value(std::size_t end, Value& out)
    {
        const std::size_t at = pos_;
        if (pos_ >= end) return fail(pos_, "missing value");
        const char code = static_cast<char>(data_[pos_++]);
        switch (code) {
        case 'C': return scalar_value<std::uint8_t>(end, out, [](auto v) { return Value::boolean(static_cast<char>(v)); });
        case 'B': return scalar_value<std::int8_t>(end, out, [](auto v) { return Value::int32(v); });
        case 'Z': return scalar_value<std::uint8_t>(end, out, [](auto v) { return Value::int32(v); });
        case 'Y': return scalar_value<std::int16_t>(end, out, [](auto v) { return Value::int16(v); });
        case 'I': return scalar_value<std::int32_t>(end, out, [](auto v) { return Value::int32(v); });
        case 'L': return scalar_value<std::int64_t>(end, out, [](auto v) { return Value::int64(v); });
        case 'F': return scalar_value<float>(end, out, [](auto v) { return Value::float32(v); });
        case 'D': return scalar_value<double>(end, out, [](auto v) { return Value::float64(v); });
        case 'S': case 'R': return parse_string(end, code == 'R', out);
        case 'f': return parse_array<float>(end, out);
        case 'd': return parse_array<double>(end, out);
        case 'i': return parse_array<std::int32_t>(end, out);
        case 'l': return parse_array<std::int64_t>(end, out);
        case 'b': return parse_array<std::uint8_t>(end, out, true);
        case 'c': return parse_array<std::uint8_t>(end, out, false);
        default: return fail(at, "unknown value type code");
        }
    }

    bool parse_string(std::size_t end, bool raw, Value& out)
    {
        std::uint32_t length = 0;
        if (!scalar(end, length)) return false;
        if (length > end - pos_) return fail(pos_, "string runs past the values");
        std::string s(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
        out = raw ? Value::raw(std::move(s)) : Value::string(std::move(s));
        return true;
    }

    template <class T>
    bool parse_array(std::size_t end, Value& out, bool bools = false)
    {
        const std::size_t at = pos_ - 1;
        if (end - pos_ < kArrayHeaderSize) return fail(pos_, "truncated array header");
        const std::uint32_t count = load<std::uint32_t>(pos_);
        const std::uint32_t encoding = load<std::uint32_t>(pos_ + 4);
        const std::uint32_t stored = load<std::uint32_t>(pos_ + 8);
        pos_ += kArrayHeaderSize;
        if (stored > end - pos_) return fail(at, "array data runs past the values");
        const std::uint64_t bytes = std::uint64_t{count} * sizeof(T);
        if (bytes > limits_.max_array_bytes) return fail(at, "array larger than the limit");
        if (bytes > array_budget_) return fail(at, "arrays of the file larger than the limit");
        const ArrayPayload payload{at, {data_ + pos_, stored}, count, encoding == static_cast<std::uint32_t>(ArrayEncoding::Zlib),
                                   bools, big_endian_, &decode_array<T>};
        if (encoding == static_cast<std::uint32_t>(ArrayEncoding::Raw)) {
            if (stored != bytes) return fail(at, "raw array length does not match its count");
        } else if (encoding == static_cast<std::uint32_t>(ArrayEncoding::Zlib)) {
            if (bytes > std::uint64_t{stored} * kMaxInflateRatio)
                return fail(at, "compressed array cannot hold its declared count");
        } else {
            return fail(at, "unknown array encoding");
        }
        array_budget_ -= static_cast<std::size_t>(bytes);
        pos_ += stored;
        if (bytes >= kDeferredArrayBytes) {
            deferred_.push_back({payload});
            return true;
        }
        return decode_array<T>(payload, &inflater_, &out) || corrupt(at);
    }

    const std::uint8_t* data_;
    std::size_t size_;
    const ParseLimits& limits_;
    const TaskRunner& runner_;
    std::size_t pos_ = 0;
    bool big_endian_ = false;
    bool wide_ = false;
    std::size_t array_budget_ = 0;
    Inflater inflater_;
    std::vector<DeferredArray> deferred_;   // in file order
    std::unordered_map<std::size_t, std::size_t> terminators_;   // list position -> its null record
    std::string error_;
};

}  // namespace

bool parse_binary(std::span<const std::uint8_t> bytes, Document& out, std::string& error,
                  const ParseLimits& limits, const TaskRunner& runner)
{
    BinaryParser parser(bytes, limits, runner);
    return parser.run(out, error);
}

}  // namespace lodsdk::fbx::detail
