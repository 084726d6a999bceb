// Binary writer: the vendor layout of header, records, arrays, stamp records and footers.

#include "sdk/records/record.h"
#include "tests/sdk/records/sample_document.h"
#include "tests/sdk/parallel/thread_runner.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace lodsdk::fbx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads in the host's byte order, which matches these files on a little-endian host. memcpy copes
// with any alignment; at plus the size of T must lie inside b.
template <class T>
T load(const Bytes& b, std::size_t at)
{
    T v;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

// Pairs of digits stand three characters apart, and i + 1 < size lets the last pair go without a
// space after it: for "F8 5A" i is 0, then 3.
Bytes hex(std::string_view text)
{
    Bytes out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 3)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    return out;
}

const Bytes kTrailer = hex("F8 5A 8C 6A DE F5 D9 7E EC E9 0C E3 75 8F 29 0B");

// Gives the first match at or after from, or npos. The cast matters where char is signed: the byte
// 0xF8 would be -8 as a char and not equal 248.
std::size_t find(const Bytes& b, std::string_view needle, std::size_t from = 0)
{
    const auto it = std::search(b.begin() + static_cast<std::ptrdiff_t>(from), b.end(), needle.begin(), needle.end(),
                                [](std::uint8_t x, char y) { return x == static_cast<std::uint8_t>(y); });
    return it == b.end() ? std::string::npos : static_cast<std::size_t>(it - b.begin());
}

Record named(std::string name, std::vector<Value> values = {})
{
    Record r;
    r.name = std::move(name);
    r.values = std::move(values);
    return r;
}

Document parsed(const Bytes& bytes)
{
    Document d;
    std::string error;
    EXPECT_TRUE(ParseDocument(bytes, d, error)) << error;
    return d;
}

TEST(BinaryWriter, WritesTheHeaderAndTheVendorFooter)
{
    for (std::uint32_t version : {7300u, 7400u, 7500u, 7700u}) {
        const Bytes b = WriteBinary(testing::minimal_scene(version, false), version);
        ASSERT_GT(b.size(), 200u);
        // The length 23 is given because the magic holds zero bytes that would end a plain C
        // string early. The version follows at 23 and the first record at 27.
        EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(b.data()), 23),
                  std::string_view("Kaydara FBX Binary  \x00\x1a\x00", 23));
        EXPECT_EQ(load<std::uint32_t>(b, 23), version);
        EXPECT_EQ(b.size() % 16, 0u);
        EXPECT_TRUE(std::equal(kTrailer.begin(), kTrailer.end(), b.end() - 16));
        // Counted back from the end: 16 bytes of trailer, 120 zeros, 4 of version. That is 140, so
        // in a file whose size divides by 16 the version sits at remainder 4, right after a zero
        // word that starts on a 16-byte boundary.
        const std::size_t version_at = b.size() - 16 - 120 - 4;
        EXPECT_EQ(version_at % 16, 4u);
        EXPECT_EQ(load<std::uint32_t>(b, version_at), version);
        EXPECT_EQ(load<std::uint32_t>(b, version_at - 4), 0u);
        EXPECT_TRUE(std::all_of(b.end() - 136, b.end() - 16, [](std::uint8_t x) { return x == 0; }));
    }
}

TEST(BinaryWriter, StampsFileIdAndFooterCodeFromTheCreationTime)
{
    Document doc;   // no time anywhere: the fixed 1970 triple
    doc.records.push_back(named("FBXHeaderExtension"));
    doc.records[0].Add("FBXVersion").values = {Value::Int32(7400)};
    doc.records.push_back(named("Objects"));
    const Bytes b = WriteBinary(doc, 7400);
    const Document back = parsed(b);
    ASSERT_GE(back.records.size(), 5u);
    const Bytes file_id = hex("28 B3 2A EB B6 24 CC C2 BF C8 B0 2A A9 2B FC F1");
    EXPECT_EQ(back.records[1].name, "FileId");
    EXPECT_EQ(back.records[1].values, std::vector<Value>{Value::Raw(std::string(file_id.begin(), file_id.end()))});
    EXPECT_EQ(back.records[2].values, std::vector<Value>{Value::String("1970-01-01 10:00:00:000")});
    EXPECT_EQ(back.records[3].name, "Creator");
    EXPECT_EQ(back.records[4].name, "Objects");
    const Bytes code = hex("FA BC AB 09 D0 C8 D4 66 B1 76 FB 83 1C F7 26 7E");
    const std::size_t code_at = find(b, std::string_view(reinterpret_cast<const char*>(code.data()), code.size()));
    ASSERT_NE(code_at, std::string::npos);
    // What follows the 16-byte code is padding and then 144 bytes: a zero word, the version, 120
    // zeros and the trailer. A code that ends at remainder 3 gets 13 zeros, and one that ends on a
    // boundary gets 16, not 0.
    EXPECT_EQ(b.size() - code_at - 16, 144u + (16 - (code_at + 16) % 16)) << "padding to 16 bytes, 1 to 16 zeros";
    const Record& header = back.records[0];
    ASSERT_EQ(header.children.size(), 2u);
    EXPECT_EQ(header.children[1].name, "EncryptionType");
    EXPECT_EQ(header.children[1].values, std::vector<Value>{Value::Int32(0)});
}

TEST(BinaryWriter, TakesTimeAndCreatorFromTheDocumentAndNeverDuplicatesStampRecords)
{
    Document doc = testing::minimal_scene(7300, false);
    EXPECT_EQ(parsed(WriteBinary(doc, 7300)).records[2].values,
              std::vector<Value>{Value::String("2024-05-17 09:41:07:250")}) << "from CreationTimeStamp";

    // Stamp records already in the document sit in odd places here, one first and two last. The
    // writer must emit each once in its fixed slot after the header, and a top-level CreationTime
    // wins over the CreationTimeStamp used above.
    doc.records.insert(doc.records.begin(), named("CreationTime", {Value::String("2001-02-03 04:05:06:789")}));
    doc.records.push_back(named("Creator", {Value::String("the top-level creator")}));
    doc.records.push_back(named("FileId", {Value::Raw("stale")}));
    const Document back = parsed(WriteBinary(doc, 7300));
    std::vector<std::string> names;
    for (const Record& r : back.records) names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::string>{"FBXHeaderExtension", "FileId", "CreationTime", "Creator", "GlobalSettings",
                                               "Documents", "References", "Definitions", "Objects", "Connections",
                                               "Takes"}));
    EXPECT_EQ(back.records[2].values, std::vector<Value>{Value::String("2001-02-03 04:05:06:789")});
    EXPECT_EQ(back.records[3].values, std::vector<Value>{Value::String("the top-level creator")});
}

TEST(BinaryWriter, UsesRecordHeadersOfTheVersionsWidth)
{
    for (auto [version, null_size] : {std::pair{7400u, 13u}, std::pair{7500u, 25u}}) {
        const Bytes b = WriteBinary(testing::minimal_scene(version, false), version);
        const std::uint64_t end = null_size == 25 ? load<std::uint64_t>(b, 27) : load<std::uint32_t>(b, 27);
        ASSERT_LT(end, b.size());
        // The name length byte closes the fixed part of the header: 3 fields of 4 bytes put it at
        // offset 12, 3 of 8 at offset 24. A null record is that fixed part with all bytes zero,
        // hence the same size.
        EXPECT_EQ(b[27 + (null_size - 1)], std::string_view("FBXHeaderExtension").size());
        EXPECT_TRUE(std::all_of(b.begin() + static_cast<std::ptrdiff_t>(end - null_size),
                                b.begin() + static_cast<std::ptrdiff_t>(end), [](std::uint8_t x) { return x == 0; }))
            << version << ": a block ends with its null record";
    }
}

// Type code and array header of the first value of the record called `name`.
struct ArrayHeader {
    char code;
    std::uint32_t count, encoding, stored;
    std::size_t payload_at;
};

// The name has to be present, and its first match must be the record itself. The values start
// right after it: type code, then count, encoding and stored length of 4 bytes each, then the
// payload at +13.
ArrayHeader array_header(const Bytes& b, std::string_view name)
{
    const std::size_t at = find(b, name) + name.size();
    return {static_cast<char>(b[at]), load<std::uint32_t>(b, at + 1), load<std::uint32_t>(b, at + 5),
            load<std::uint32_t>(b, at + 9), at + 13};
}

TEST(BinaryWriter, StoresSmallArraysRawAndCompressesLargeOnes)
{
    // 124 doubles are 992 bytes and stay raw; 128 are 1024 and get compressed, so the switch lies
    // above 992 and no higher than 1024.
    std::vector<double> small(124), large(128);
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<double>(i % 5);
    std::copy_n(large.begin(), small.size(), small.begin());
    Document doc;
    doc.records.push_back(named("SmallArray", {Value::Float64Array(small)}));
    doc.records.push_back(named("LargeArray", {Value::Float64Array(large)}));
    const Bytes b = WriteBinary(doc, 7300);

    const ArrayHeader s = array_header(b, "SmallArray");
    EXPECT_EQ(s.code, 'd');
    EXPECT_EQ(s.count, 124u);
    EXPECT_EQ(s.encoding, 0u);
    EXPECT_EQ(s.stored, 124u * 8);

    const ArrayHeader l = array_header(b, "LargeArray");
    EXPECT_EQ(l.count, 128u);
    EXPECT_EQ(l.encoding, 1u);
    EXPECT_EQ(b[l.payload_at], 0x78) << "zlib wrapper";
    std::vector<double> inflated(128);
    uLongf size = 128 * 8;
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size, b.data() + l.payload_at, l.stored), Z_OK);
    EXPECT_EQ(inflated, large);
}

using lodsdk::test::run_on_threads;

TEST(ThreadsBinaryWriter, CompressesLargeArraysAtOnceIntoTheSameBytes)
{
    Document doc = testing::minimal_scene(7400, false);
    Record& geometry = doc.records.emplace_back(named("Geometry"));
    // The arrays vary with k and sit between scalars, so a compressed result put back in the wrong
    // place would change the bytes.
    for (int k = 0; k < 12; ++k) {
        std::vector<double> points(40000 + 1000 * static_cast<std::size_t>(k));
        for (std::size_t i = 0; i < points.size(); ++i) points[i] = static_cast<double>((i * 7 + k) % 1000) * 0.25;
        std::vector<std::int32_t> corners(70000);
        for (std::size_t i = 0; i < corners.size(); ++i) corners[i] = static_cast<std::int32_t>((i * 13) % 4000) - k;
        Record& part = geometry.Add("Part");
        part.values = {Value::Int32(k), Value::Float64Array(points), Value::Int32Array(corners), Value::String("x")};
        part.Add("Small").values = {Value::Float64Array(std::vector<double>(200, 1.5))};
    }
    for (std::uint32_t version : {7400u, 7500u, 6100u}) {
        const Bytes alone = WriteBinary(doc, version);
        EXPECT_EQ(WriteBinary(doc, version, run_on_threads), alone) << version;
    }
}

// A section whose children are made while the file is written gives the bytes of the same
// section with the children in place: own children first, every version's layout, large
// arrays compressed through the runner.
TEST(ThreadsBinaryWriter, StreamedChildrenGiveTheBytesOfChildrenInPlace)
{
    auto part = [](std::size_t k) {
        Record r = named("Part", {Value::Int64(static_cast<std::int64_t>(k)), Value::String("Part" + std::to_string(k))});
        std::vector<double> points(k % 2 == 0 ? 50000 : 30);
        for (std::size_t i = 0; i < points.size(); ++i) points[i] = static_cast<double>((i * 7 + k) % 1000) * 0.5;
        r.Add("Points").values = {Value::Float64Array(points)};
        r.Add("Empty").block = true;
        return r;
    };
    const std::size_t streamed = 5;
    Document streamedDoc = testing::minimal_scene(7400, false);
    Record& section = streamedDoc.records.emplace_back(named("Parts"));
    section.block = true;
    section.Add("Own").values = {Value::Int32(3)};
    streamedDoc.records.push_back(named("After", {Value::String("tail")}));
    Document inPlace = streamedDoc;
    // Parts is the last record but one, with After behind it. The parts go in after Own, and the
    // streamed file must keep that order.
    for (std::size_t k = 0; k < streamed; ++k) inPlace.records[inPlace.records.size() - 2].children.push_back(part(k));

    StreamedChildren stream;
    stream.parent = "Parts";
    stream.count = streamed;
    std::size_t made = 0;
    // made counts the calls and is also the index due next, so a repeated, skipped or early child
    // fails at once. It is set back to 0 for each version, and the total is checked after the
    // write.
    stream.child = [&](std::size_t k) {
        EXPECT_EQ(k, made++) << "children are made once each, in order";
        return part(k);
    };
    for (std::uint32_t version : {7400u, 7500u, 6100u}) {
        made = 0;
        EXPECT_EQ(WriteBinary(streamedDoc, version, run_on_threads, stream), WriteBinary(inPlace, version)) << version;
        EXPECT_EQ(made, streamed);
    }
    Document empty = streamedDoc;
    empty.records[empty.records.size() - 2].children.clear();
    // Only the parent is set, so the writer gets no child function to call and must still write
    // the emptied Parts as a plain block.
    StreamedChildren none;
    none.parent = "Parts";
    EXPECT_EQ(WriteBinary(empty, 7400, {}, none), WriteBinary(empty, 7400)) << "an empty stream leaves the section as it is";
}

TEST(BinaryWriter, Version6FlattensArraysAndAppendsTheHeaderBlock)
{
    Document doc = testing::minimal_scene(6100, false);
    doc.records.push_back(named("Ints", {Value::Int32Array({5, -6, 7})}));
    const Bytes b = WriteBinary(doc, 6100);

    // Version 6100 has 4-byte fields, so the header starts 13 bytes before the name, with
    // NumValues at +4 and ValuesLength at +8. Three ints of a type code and 4 bytes each make 15.
    const std::size_t at = find(b, "Ints") - 13;
    EXPECT_EQ(load<std::uint32_t>(b, at + 4), 3u) << "three scalar values";
    EXPECT_EQ(load<std::uint32_t>(b, at + 8), 15u);
    EXPECT_EQ(b[at + 13 + 4], 'I');

    // The first trailer closes the main part. The appended block starts right there, and the name
    // of its first record follows a 13-byte header.
    const std::size_t first_footer_end = find(b, std::string_view(reinterpret_cast<const char*>(kTrailer.data()), 16)) + 16;
    ASSERT_LT(first_footer_end, b.size());
    EXPECT_EQ(first_footer_end % 16, 0u);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(b.data()) + first_footer_end + 13, 6), "FileId");
    EXPECT_NE(find(b, "Summary", first_footer_end), std::string::npos);
    EXPECT_NE(find(b, "ContentCount", first_footer_end), std::string::npos);
    EXPECT_EQ(b.size() % 16, 0u);
    // Here the word before the version holds the distance from the block start to the word itself;
    // in the footers of the versions checked at the top it is 0.
    const std::size_t field_at = b.size() - 16 - 120 - 8;
    EXPECT_EQ(load<std::uint32_t>(b, field_at), field_at - first_footer_end) << "distance from the block start";
    EXPECT_EQ(load<std::uint32_t>(b, field_at + 4), 6100u);
}

TEST(BinaryWriter, RefusesWhatTheFormatCannotHold)
{
    Document doc;
    // The length of a record's name is stored in one byte, so 255 is the longest that fits; 256
    // would wrap to 0.
    doc.records.push_back(named(std::string(256, 'n')));
    EXPECT_THROW(WriteBinary(doc, 7400), std::length_error);
}

}  // namespace
}  // namespace lodsdk::fbx
