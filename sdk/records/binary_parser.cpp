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
    std::uint64_t valueCount = 0;
    std::uint64_t valuesLength = 0;
    std::uint8_t nameLength = 0;
    bool IsNull() const { return end == 0 && valueCount == 0 && valuesLength == 0 && nameLength == 0; }
};

template <class T>
T ByteSwapped(T v)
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
Value MakeArray(std::vector<T> v, bool bools)
{
    if constexpr (std::is_same_v<T, float>) return Value::Float32Array(std::move(v));
    else if constexpr (std::is_same_v<T, double>) return Value::Float64Array(std::move(v));
    else if constexpr (std::is_same_v<T, std::int32_t>) return Value::Int32Array(std::move(v));
    else if constexpr (std::is_same_v<T, std::int64_t>) return Value::Int64Array(std::move(v));
    else return bools ? Value::BoolArray(std::move(v)) : Value::ByteArray(std::move(v));
}

// An array whose length and payload have been checked against the file, to be decoded
// into its value.
struct ArrayPayload {
    std::size_t at = 0;             // where its type code is, for the error
    std::span<const std::uint8_t> stored;
    std::uint32_t count = 0;
    bool compressed = false;
    bool bools = false;
    bool bigEndian = false;
    // Decodes the array into `into` (when not null) with `inflater` (a fresh one when
    // null); false when the compressed data is corrupt.
    bool (*decode)(const ArrayPayload&, Inflater* inflater, Value* into) = nullptr;
};

template <class T>
bool DecodeArray(const ArrayPayload& a, Inflater* inflater, Value* into)
{
    std::vector<T> values;
    ReserveLarge(values, a.count);
    values.resize(a.count);
    if (a.compressed) {
        std::optional<Inflater> own;
        Inflater& codec = inflater ? *inflater : own.emplace();
        std::span<std::uint8_t> target(reinterpret_cast<std::uint8_t*>(values.data()), a.count * sizeof(T));
        if (!codec.Inflate(a.stored, target)) return false;
    } else if (a.count > 0) {
        std::memcpy(values.data(), a.stored.data(), a.stored.size());
    }
    if (a.bigEndian)
        for (T& v : values) v = ByteSwapped(v);
    if (into) *into = MakeArray(std::move(values), a.bools);
    return true;
}

// A large array met while reading the records, decoded after them.
struct DeferredArray {
    ArrayPayload payload;
    std::size_t valueIndex = 0;   // among its record's values
    Value* target = nullptr;       // set once its record's values are all read
};

class BinaryParser {
public:
    BinaryParser(std::span<const std::uint8_t> bytes, const ParseLimits& limits, const TaskRunner& runner)
        : mData(bytes.data()), mSize(bytes.size()), mLimits(limits), mRunner(runner)
    {
        const std::size_t headroom = limits.maxArrayExpansion == 0 ? 0 :
            std::min(mSize, SIZE_MAX / 2 / limits.maxArrayExpansion) * limits.maxArrayExpansion;
        mArrayBudget = std::min(SIZE_MAX / 2, limits.maxTotalArrayBytes) + headroom;
    }

    bool Run(Document& doc, std::string& error)
    {
        bool ok = ParseHeader(doc) && ParseList(doc.records, mSize, 0);
        if (ok)
            ok = DecodeDeferred();
        else
            FindCorruptDeferred();
        if (!ok) error = "binary FBX: " + mError;
        return ok;
    }

private:
    bool Corrupt(std::size_t at) { return Fail(at, "corrupt compressed array"); }

    bool DecodeDeferred()
    {
        std::vector<char> failed(mDeferred.size(), 0);
        RunTasks(mRunner, mDeferred.size(), [this, &failed](std::size_t i) {
            const DeferredArray& d = mDeferred[i];
            failed[i] = !d.payload.decode(d.payload, nullptr, d.target);
        });
        for (std::size_t i = 0; i < mDeferred.size(); ++i)
            if (failed[i]) return Corrupt(mDeferred[i].payload.at);
        return true;
    }

    // The records could not be read: a corrupt array before the failure is the first fault
    // of the file, as a reader decoding arrays in file order meets them.
    void FindCorruptDeferred()
    {
        for (const DeferredArray& d : mDeferred) {
            if (!d.payload.decode(d.payload, &mInflater, nullptr)) {
                Corrupt(d.payload.at);
                return;
            }
        }
    }

    bool Fail(std::size_t at, std::string_view what)
    {
        mError = std::string(what) + " at byte " + std::to_string(at);
        return false;
    }

    template <class T>
    T Load(std::size_t at) const
    {
        T v;
        std::memcpy(&v, mData + at, sizeof(T));
        return mBigEndian ? ByteSwapped(v) : v;
    }

    bool ParseHeader(Document& doc)
    {
        if (mSize < kBinaryHeaderSize) return Fail(mSize, "truncated");
        const std::uint8_t order = mData[kByteOrderOffset];
        if (order > 1) return Fail(kByteOrderOffset, "invalid byte-order flag");
        mBigEndian = order == 1;
        doc.version = Load<std::uint32_t>(kVersionOffset);
        doc.ascii = false;
        mWide = UsesWideHeaders(doc.version);
        mPos = kBinaryHeaderSize;
        return true;
    }

    bool ReadRecordHeader(std::size_t limit, RecordHeader& h)
    {
        const std::size_t size = NullRecordSize(mWide);
        if (mSize - mPos < size) return Fail(mSize, "truncated");
        if (limit - mPos < size) return Fail(mPos, "truncated record header");
        if (mWide) {
            h.end = Load<std::uint64_t>(mPos);
            h.valueCount = Load<std::uint64_t>(mPos + 8);
            h.valuesLength = Load<std::uint64_t>(mPos + 16);
        } else {
            h.end = Load<std::uint32_t>(mPos);
            h.valueCount = Load<std::uint32_t>(mPos + 4);
            h.valuesLength = Load<std::uint32_t>(mPos + 8);
        }
        h.nameLength = mData[mPos + size - 1];
        mPos += size;
        return true;
    }

    // Reads records up to and including the null record that ends the list; `limit` is the
    // first byte the list may not touch.
    bool ParseList(std::vector<Record>& out, std::size_t limit, std::size_t depth)
    {
        for (;;) {
            const std::size_t start = mPos;
            RecordHeader h;
            if (!ReadRecordHeader(limit, h)) return false;
            if (h.IsNull()) return true;
            if (depth > mLimits.maxDepth) return Fail(start, "records nested too deeply");
            Record& rec = out.emplace_back();
            if (!ParseRecord(start, h, limit, depth, rec)) return false;
        }
    }

    bool ParseRecord(std::size_t start, const RecordHeader& h, std::size_t limit, std::size_t depth,
                      Record& rec)
    {
        if (h.end == 0) return ParseUnsizedRecord(start, h, limit, depth, rec);
        if (h.end > mSize) return Fail(mSize, "truncated");
        if (h.end > limit) return Fail(start, "record ends past its parent");
        const std::size_t end = static_cast<std::size_t>(h.end);
        if (!ParseName(h, end, start, rec)) return false;
        if (h.valuesLength > end - mPos) return Fail(start, "values run past the record end");
        const std::size_t valuesEnd = mPos + static_cast<std::size_t>(h.valuesLength);
        if (!ParseValues(valuesEnd, h.valueCount, rec.values)) return false;
        if (mPos == end) return true;
        return ParseNested(end, depth, rec);
    }

    bool ParseName(const RecordHeader& h, std::size_t end, std::size_t start, Record& rec)
    {
        if (end < mPos || end - mPos < h.nameLength) return Fail(start, "record ends before its name");
        const char* name = reinterpret_cast<const char*>(mData + mPos);
        if (std::memchr(name, 0, h.nameLength)) return Fail(mPos, "NUL in record name");
        rec.name.assign(name, h.nameLength);
        mPos += h.nameLength;
        return true;
    }

    // A nested record whose EndOffset a writer left at zero: it ends after its values,
    // unless the first null record of its level after the values comes before the
    // parent's own null record, which then ends the record's nested list. Top-level
    // records need their end offset, as the vendor's reader does.
    bool ParseUnsizedRecord(std::size_t start, const RecordHeader& h, std::size_t limit, std::size_t depth,
                              Record& rec)
    {
        if (depth == 0) return Fail(start, "top-level record without an end offset");
        if (!ParseName(h, limit, start, rec)) return false;
        if (h.valuesLength > limit - mPos) return Fail(start, "values run past the parent record");
        const std::size_t valuesEnd = mPos + static_cast<std::size_t>(h.valuesLength);
        if (!ParseValues(valuesEnd, h.valueCount, rec.values)) return false;
        const std::size_t nullSize = NullRecordSize(mWide);
        const std::size_t parentTerminator = limit - nullSize;
        const std::optional<std::size_t> terminator = ListTerminator(valuesEnd, limit);
        if (!terminator || *terminator >= parentTerminator) return true;
        rec.block = true;
        const std::size_t end = *terminator + nullSize;
        if (!ParseList(rec.children, end, depth + 1)) return false;
        if (mPos != end) return Fail(mPos, "bytes between the nested list and the record end");
        return true;
    }

    // Where the list starting at `at` has its null record, records of zero EndOffset
    // counted as ending after their values. Positions on the way share the answer, so
    // every byte is scanned once however many such records there are.
    std::optional<std::size_t> ListTerminator(std::size_t at, std::size_t limit)
    {
        const std::size_t size = NullRecordSize(mWide);
        std::vector<std::size_t> visited;
        std::optional<std::size_t> found;
        for (std::size_t p = at;;) {
            if (auto known = mTerminators.find(p); known != mTerminators.end()) {
                found = known->second;
                break;
            }
            if (limit < size || p > limit - size) break;
            const std::size_t saved = mPos;
            mPos = p;
            RecordHeader h;
            const bool read = ReadRecordHeader(limit, h);
            mPos = saved;
            if (!read) break;
            if (h.IsNull()) {
                found = p;
                break;
            }
            const std::size_t next = h.end != 0 ? static_cast<std::size_t>(std::min<std::uint64_t>(h.end, SIZE_MAX))
                                                : p + size + h.nameLength;
            const std::uint64_t skipped = h.end != 0 ? 0 : h.valuesLength;
            if (next <= p || next > limit || skipped > limit - next) break;
            visited.push_back(p);
            p = next + static_cast<std::size_t>(skipped);
        }
        if (found)
            for (std::size_t p : visited) mTerminators.emplace(p, *found);
        return found;
    }

    bool ParseNested(std::size_t end, std::size_t depth, Record& rec)
    {
        const std::size_t nullSize = NullRecordSize(mWide);
        if (end - mPos < nullSize) return Fail(mPos, "nested list without a null record");
        for (std::size_t i = end - nullSize; i < end; ++i)
            if (mData[i] != 0) return Fail(i, "nested list not ended by a null record");
        rec.block = true;
        if (!ParseList(rec.children, end, depth + 1)) return false;
        if (mPos != end) return Fail(mPos, "bytes between the nested list and the record end");
        return true;
    }

    bool ParseValues(std::size_t end, std::uint64_t count, std::vector<Value>& out)
    {
        // Every value takes a type code and at least one payload byte.
        if (count > (end - mPos) / 2) return Fail(mPos, "value count exceeds the value bytes");
        // A Value is far larger than its bytes in the file: reserve only as many as the bytes
        // hold at five per value (the size of an 'I'); rarer smaller values grow the vector.
        out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, (end - mPos) / kReservedValueBytes)));
        const std::size_t firstDeferred = mDeferred.size();
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::size_t deferred = mDeferred.size();
            if (!ParseValue(end, out.emplace_back())) return false;
            if (mDeferred.size() > deferred) mDeferred.back().valueIndex = static_cast<std::size_t>(i);
        }
        if (mPos != end) return Fail(mPos, "values length does not match the values");
        // The values stay where they are from now on: the arrays can be decoded into them.
        for (std::size_t d = firstDeferred; d < mDeferred.size(); ++d) mDeferred[d].target = &out[mDeferred[d].valueIndex];
        return true;
    }

    template <class T>
    bool Scalar(std::size_t end, T& v)
    {
        if (end - mPos < sizeof(T)) return Fail(mPos, "truncated value");
        v = Load<T>(mPos);
        mPos += sizeof(T);
        return true;
    }

    template <class T, class Make>
    bool ScalarValue(std::size_t end, Value& out, Make make)
    {
        T v{};
        if (!Scalar(end, v)) return false;
        out = make(v);
        return true;
    }

    bool ParseValue(std::size_t end, Value& out)
    {
        const std::size_t at = mPos;
        if (mPos >= end) return Fail(mPos, "missing value");
        const char code = static_cast<char>(mData[mPos++]);
        switch (code) {
        case 'C': return ScalarValue<std::uint8_t>(end, out, [](auto v) { return Value::Boolean(static_cast<char>(v)); });
        case 'B': return ScalarValue<std::int8_t>(end, out, [](auto v) { return Value::Int32(v); });
        case 'Z': return ScalarValue<std::uint8_t>(end, out, [](auto v) { return Value::Int32(v); });
        case 'Y': return ScalarValue<std::int16_t>(end, out, [](auto v) { return Value::Int16(v); });
        case 'I': return ScalarValue<std::int32_t>(end, out, [](auto v) { return Value::Int32(v); });
        case 'L': return ScalarValue<std::int64_t>(end, out, [](auto v) { return Value::Int64(v); });
        case 'F': return ScalarValue<float>(end, out, [](auto v) { return Value::Float32(v); });
        case 'D': return ScalarValue<double>(end, out, [](auto v) { return Value::Float64(v); });
        case 'S': case 'R': return ParseString(end, code == 'R', out);
        case 'f': return ParseArray<float>(end, out);
        case 'd': return ParseArray<double>(end, out);
        case 'i': return ParseArray<std::int32_t>(end, out);
        case 'l': return ParseArray<std::int64_t>(end, out);
        case 'b': return ParseArray<std::uint8_t>(end, out, true);
        case 'c': return ParseArray<std::uint8_t>(end, out, false);
        default: return Fail(at, "unknown value type code");
        }
    }

    bool ParseString(std::size_t end, bool raw, Value& out)
    {
        std::uint32_t length = 0;
        if (!Scalar(end, length)) return false;
        if (length > end - mPos) return Fail(mPos, "string runs past the values");
        std::string s(reinterpret_cast<const char*>(mData + mPos), length);
        mPos += length;
        out = raw ? Value::Raw(std::move(s)) : Value::String(std::move(s));
        return true;
    }

    template <class T>
    bool ParseArray(std::size_t end, Value& out, bool bools = false)
    {
        const std::size_t at = mPos - 1;
        if (end - mPos < kArrayHeaderSize) return Fail(mPos, "truncated array header");
        const std::uint32_t count = Load<std::uint32_t>(mPos);
        const std::uint32_t encoding = Load<std::uint32_t>(mPos + 4);
        const std::uint32_t stored = Load<std::uint32_t>(mPos + 8);
        mPos += kArrayHeaderSize;
        if (stored > end - mPos) return Fail(at, "array data runs past the values");
        const std::uint64_t bytes = std::uint64_t{count} * sizeof(T);
        if (bytes > mLimits.maxArrayBytes) return Fail(at, "array larger than the limit");
        if (bytes > mArrayBudget) return Fail(at, "arrays of the file larger than the limit");
        const ArrayPayload payload{at, {mData + mPos, stored}, count, encoding == static_cast<std::uint32_t>(ArrayEncoding::Zlib),
                                   bools, mBigEndian, &DecodeArray<T>};
        if (encoding == static_cast<std::uint32_t>(ArrayEncoding::Raw)) {
            if (stored != bytes) return Fail(at, "raw array length does not match its count");
        } else if (encoding == static_cast<std::uint32_t>(ArrayEncoding::Zlib)) {
            if (bytes > std::uint64_t{stored} * kMaxInflateRatio)
                return Fail(at, "compressed array cannot hold its declared count");
        } else {
            return Fail(at, "unknown array encoding");
        }
        mArrayBudget -= static_cast<std::size_t>(bytes);
        mPos += stored;
        if (bytes >= kDeferredArrayBytes) {
            mDeferred.push_back({payload});
            return true;
        }
        return DecodeArray<T>(payload, &mInflater, &out) || Corrupt(at);
    }

    const std::uint8_t* mData;
    std::size_t mSize;
    const ParseLimits& mLimits;
    const TaskRunner& mRunner;
    std::size_t mPos = 0;
    bool mBigEndian = false;
    bool mWide = false;
    std::size_t mArrayBudget = 0;
    Inflater mInflater;
    std::vector<DeferredArray> mDeferred;   // in file order
    std::unordered_map<std::size_t, std::size_t> mTerminators;   // list position -> its null record
    std::string mError;
};

}  // namespace

bool ParseBinary(std::span<const std::uint8_t> bytes, Document& out, std::string& error,
                  const ParseLimits& limits, const TaskRunner& runner)
{
    BinaryParser parser(bytes, limits, runner);
    return parser.Run(out, error);
}

}  // namespace lodsdk::fbx::detail
