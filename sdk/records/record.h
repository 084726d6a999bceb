#pragma once
// Generic FBX record tree: the one in-memory form of every FBX flavour (binary and
// ASCII, file versions 3000 to 7700). Parsers turn bytes into a Document, writers
// turn a Document back into bytes; the typed object layer above reads and builds
// Documents and never touches bytes.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sdk/parallel/task_runner.h"

namespace lodsdk::fbx {

// One typed value of a record. The type code is the binary one, so a binary round
// trip writes the same codes. ASCII input maps integers to Int32 when they fit and
// Int64 otherwise, other numbers to Float64, bare letters to Bool (the character
// code), and 7.x `*N { a: ... }` arrays to Int32Array/Int64Array/Float64Array
// (Float64Array as soon as one element is a float; an empty array is Int32Array).
// Exceptions: `KeyAttrDataFloat` arrays hold float32 bit patterns in ASCII and stay
// Int32Array (reinterpret the bits, never convert); strings of a `Content` record that
// are canonical base64 become Raw. The rare binary codes 'B' and 'Z' read as Int32.
class Value {
public:
    enum class Type : char {
        Bool = 'C', Int16 = 'Y', Int32 = 'I', Int64 = 'L', Float32 = 'F', Float64 = 'D',
        String = 'S', Raw = 'R',
        BoolArray = 'b', ByteArray = 'c', Int32Array = 'i', Int64Array = 'l',
        Float32Array = 'f', Float64Array = 'd',
    };

    Value() : Value(Type::Int32, std::int64_t{0}) {}
    static Value Boolean(char c) { return Value(Type::Bool, std::int64_t{c}); }
    static Value Int16(std::int16_t v) { return Value(Type::Int16, std::int64_t{v}); }
    static Value Int32(std::int32_t v) { return Value(Type::Int32, std::int64_t{v}); }
    static Value Int64(std::int64_t v) { return Value(Type::Int64, v); }
    static Value Float32(float v) { return Value(Type::Float32, double{v}); }
    static Value Float64(double v) { return Value(Type::Float64, v); }
    static Value String(std::string v) { return Value(Type::String, std::move(v)); }
    static Value Raw(std::string bytes) { return Value(Type::Raw, std::move(bytes)); }
    static Value BoolArray(std::vector<std::uint8_t> v) { return Value(Type::BoolArray, std::move(v)); }
    static Value ByteArray(std::vector<std::uint8_t> v) { return Value(Type::ByteArray, std::move(v)); }
    static Value Int32Array(std::vector<std::int32_t> v) { return Value(Type::Int32Array, std::move(v)); }
    static Value Int64Array(std::vector<std::int64_t> v) { return Value(Type::Int64Array, std::move(v)); }
    static Value Float32Array(std::vector<float> v) { return Value(Type::Float32Array, std::move(v)); }
    static Value Float64Array(std::vector<double> v) { return Value(Type::Float64Array, std::move(v)); }

    Type GetType() const { return mType; }
    bool IsArray() const;
    bool IsNumber() const;   // Bool, Int16, Int32, Int64, Float32, Float64
    bool IsString() const;   // String or Raw

    // Scalar reads; a value of another kind reads as 0 / empty.
    std::int64_t ToInt() const;
    double ToDouble() const;
    const std::string& ToString() const;

    // Array reads with conversion from any array element type; a scalar reads as a
    // one-element array, a string as empty.
    std::size_t ArraySize() const;
    std::vector<double> ToDoubles() const;
    std::vector<std::int64_t> ToInts() const;

    // Direct access to the stored array (null when the value holds another type).
    const std::vector<std::int32_t>* Int32s() const { return std::get_if<std::vector<std::int32_t>>(&mData); }
    const std::vector<std::int64_t>* Int64s() const { return std::get_if<std::vector<std::int64_t>>(&mData); }
    const std::vector<float>* Float32s() const { return std::get_if<std::vector<float>>(&mData); }
    const std::vector<double>* Float64s() const { return std::get_if<std::vector<double>>(&mData); }
    const std::vector<std::uint8_t>* Bytes() const { return std::get_if<std::vector<std::uint8_t>>(&mData); }

    bool operator==(const Value&) const = default;

private:
    using Data = std::variant<std::int64_t, double, std::string, std::vector<std::uint8_t>,
                              std::vector<std::int32_t>, std::vector<std::int64_t>,
                              std::vector<float>, std::vector<double>>;
    Value(Type t, Data d) : mType(t), mData(std::move(d)) {}

    Type mType;
    Data mData;
};

// A named record with its values and nested records. `block` says whether the record
// is written with a nested list (binary: null terminator; ASCII: braces) even when it
// has no children.
struct Record {
    std::string name;
    std::vector<Value> values;
    std::vector<Record> children;
    bool block = false;

    const Record* Find(std::string_view childName) const;             // first child so named
    std::vector<const Record*> FindAll(std::string_view childName) const;
    Record& Add(std::string childName);                                // appends a child, marks this a block

    // All values of this record flattened in order: arrays contribute their elements,
    // scalars themselves (6.x stores arrays as runs of scalars).
    std::vector<double> FlatDoubles() const;
    std::vector<std::int64_t> FlatInts() const;

    bool operator==(const Record&) const = default;
};

struct Document {
    std::uint32_t version = 7400;
    bool ascii = false;
    std::vector<Record> records;   // the top-level records, in file order

    const Record* Find(std::string_view name) const;
};

// Object names: binary files write "Name\x00\x01Class", ASCII files "Class::Name".
struct ObjectName {
    std::string name;
    std::string className;
};
ObjectName SplitObjectName(std::string_view raw, bool ascii);
std::string JoinObjectName(std::string_view name, std::string_view className, bool ascii);

// Limits applied to untrusted input.
struct ParseLimits {
    std::size_t maxDepth = 64;                      // nesting of records
    std::size_t maxArrayBytes = std::size_t{1} << 31; // one decoded array
    // All decoded binary arrays of one file together: at most maxTotalArrayBytes
    // plus maxArrayExpansion times the file size (bounds a file of zlib bombs).
    std::size_t maxTotalArrayBytes = std::size_t{1} << 28;
    std::size_t maxArrayExpansion = 64;
};

// True when the bytes start like an FBX file of either encoding.
bool LooksLikeFbx(std::span<const std::uint8_t> bytes);

// Parses a whole file. On failure returns false and sets `error`; `out` is then unspecified.
// The arrays of a binary file are decoded through `runner` (each on its own, at once).
bool ParseDocument(std::span<const std::uint8_t> bytes, Document& out, std::string& error,
                    const ParseLimits& limits = {}, const TaskRunner& runner = {});

// Serialises a document in the given encoding and file version (doc.version and doc.ascii
// are ignored). Binary output for 7500+ uses 64-bit record headers; large arrays are
// zlib-compressed; header, FileId, CreationTime and footer are written as the vendor does.
// 6100 binary output flattens arrays into scalar runs as 6.x files store them.
//
// Both writers own the records that only binary files carry: top-level FileId,
// CreationTime and Creator in the document are dropped; the binary writer writes them
// after FBXHeaderExtension (CreationTime: the document's own when well-formed, else from
// FBXHeaderExtension/CreationTimeStamp, else "1970-01-01 10:00:00:000"; FileId and footer
// code follow from it) and adds FBXHeaderExtension/EncryptionType: 0 when missing; the
// ASCII writer leaves all four out. Neither touches FBXHeaderExtension/FBXVersion.
// ASCII output prints floats as shortest round-trip decimals that read back as floats
// ("1.0", not "1"), binary object names ("Name\0\1Class") as "Class::Name", a Float32Array
// named KeyAttrDataFloat as bit patterns, and Raw values as base64.
// WriteBinary throws std::length_error for what the format cannot hold (a record name over
// 255 bytes, a 32-bit offset overflow below 7500, a string or array beyond 32-bit lengths);
// it compresses large arrays through `runner`, all at once, into the same bytes.
std::vector<std::uint8_t> WriteBinary(const Document& doc, std::uint32_t version, const TaskRunner& runner = {});
std::string WriteAscii(const Document& doc, std::uint32_t version);

// Children of one top-level record made one at a time while a binary file is written:
// after the record's own children come `count` more, the i-th made by `child(i)`, encoded
// (its large arrays compressed through the runner) and given back before the next is made.
// The file holds the same bytes as WriteBinary of the document with them in place.
struct StreamedChildren {
    std::string parent;   // the top-level record's name
    std::size_t count = 0;
    std::function<Record(std::size_t)> child;
};
std::vector<std::uint8_t> WriteBinary(const Document& doc, std::uint32_t version, const TaskRunner& runner,
                                      const StreamedChildren& streamed);

}  // namespace lodsdk::fbx
