// Binary reader: the strict checks, lying lengths, truncation, zlib bombs, nesting depth and
// big-endian files, on bytes assembled field by field.

#include "sdk/records/record.h"
#include "tests/sdk/records/binary_builder.h"
#include "tests/sdk/records/sample_document.h"
#include "tests/sdk/parallel/thread_runner.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <functional>
#include <numeric>

namespace lodsdk::fbx {
namespace {

using testing::BinaryBuilder;

// compress2 takes the available room in size and hands back the bytes it used, so the buffer
// starts at compressBound and is then cut to the real length.
std::vector<std::uint8_t> zlib_compress(const std::vector<std::uint8_t>& raw, int level = 9)
{
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(size);
    EXPECT_EQ(compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), level), Z_OK);
    out.resize(size);
    return out;
}

// Top: I 42, S "hi", d [1.5, -2, 3] { Leaf: L 7   Inner: { } }  + top-level null record
struct Sample {
    std::vector<std::uint8_t> bytes;
    // Offsets into bytes: at is where a record's header starts, values_at the byte after its name,
    // where the first value's type code sits.
    BinaryBuilder::Placed top, leaf, inner;
    std::size_t string_at = 0;   // type code of "hi"
    std::size_t array_at = 0;    // type code of the array
    std::size_t field = 4;
};

Sample make_sample(std::uint32_t version, bool big_endian = false, bool compressed = false)
{
    BinaryBuilder b(version, big_endian);
    Sample s;
    s.field = b.field_size();
    s.top = b.begin("Top");
    b.scalar('I', std::int32_t{42});
    s.string_at = b.bytes.size();
    b.string('S', "hi");
    s.array_at = b.bytes.size();
    const auto elements = b.elements(std::vector<double>{1.5, -2.0, 3.0});
    b.array('d', 3, compressed ? 1 : 0, compressed ? zlib_compress(elements) : elements);
    s.leaf = b.begin("Leaf");
    b.scalar('L', std::int64_t{7});
    // Leaf closes without a nested list, while Inner closes with one that holds nothing but its
    // null record. The expected document marks that difference with block.
    b.end(false);
    s.inner = b.begin("Inner");
    b.end(true);
    b.end(true);
    b.null_record();
    s.bytes = std::move(b.bytes);
    return s;
}

Document expected_sample(std::uint32_t version)
{
    Document d;
    d.version = version;
    Record& top = d.records.emplace_back();
    top.name = "Top";
    top.values = {Value::Int32(42), Value::String("hi"), Value::Float64Array({1.5, -2.0, 3.0})};
    top.Add("Leaf").values = {Value::Int64(7)};
    top.Add("Inner").block = true;
    return d;
}

bool parse(const std::vector<std::uint8_t>& bytes, Document& doc, std::string& error,
           const ParseLimits& limits = {})
{
    return ParseDocument(bytes, doc, error, limits);
}

TEST(BinaryParser, ReadsHandAssembledFilesOfBothHeaderWidthsAndByteOrders)
{
    // Eight runs: version 7400 has 4-byte header fields and 7500 has 8-byte ones, each in both
    // byte orders with raw and compressed arrays.
    for (std::uint32_t version : {7400u, 7500u})
        for (bool big : {false, true})
            for (bool compressed : {false, true}) {
                Document doc;
                std::string error;
                ASSERT_TRUE(parse(make_sample(version, big, compressed).bytes, doc, error))
                    << version << big << compressed << ": " << error;
                EXPECT_EQ(doc.version, version);
                EXPECT_FALSE(doc.ascii);
                EXPECT_EQ(doc.records, expected_sample(version).records) << version << big << compressed;
            }
}

struct Corruption {
    const char* what;
    std::function<void(Sample&)> apply;
    const char* error;
};

// Writes in the host's byte order, which suits the little-endian samples on a little-endian host.
// The type of v decides how many bytes change, hence the explicit uint32_t in the array cases
// below.
template <class T>
void poke(Sample& s, std::size_t at, T v)
{
    std::memcpy(s.bytes.data() + at, &v, sizeof v);
}

void poke_field(Sample& s, std::size_t at, std::uint64_t v)
{
    if (s.field == 8) poke(s, at, v);
    else poke(s, at, static_cast<std::uint32_t>(v));
}

// Copies 4 or 8 bytes into a zeroed 64-bit value, so on a little-endian host a narrow field fills
// the low half and the rest stays 0.
std::uint64_t field(const Sample& s, std::size_t at)
{
    std::uint64_t v = 0;
    std::memcpy(&v, s.bytes.data() + at, s.field);
    return v;
}

// Record headers hold EndOffset, NumValues and ValuesLength, then a name length byte and the name.
// Leaf's value is 9 bytes, a type code and 8 of data, so ValuesLength 10 runs past the record and
// 8 cuts the value short. An EndOffset of leaf.at + 3 lies inside the header itself. Arrays keep
// their count at +1, encoding at +5 and byte length at +9 from the type code; a count of 1000
// cannot match the 24 raw bytes. The last case drops the 13 or 25 bytes of the closing null
// record.
const Corruption kCorruptions[] = {
    {"EndOffset past the file", [](Sample& s) { poke_field(s, s.top.at, s.bytes.size() + 1); }, "truncated at byte"},
    {"EndOffset past the parent", [](Sample& s) { poke_field(s, s.leaf.at, field(s, s.top.at) + 1); }, "ends past"},
    {"EndOffset before the name", [](Sample& s) { poke_field(s, s.leaf.at, s.leaf.at + 3); }, "ends before its name"},
    {"EndOffset before the values end", [](Sample& s) { poke_field(s, s.leaf.at, s.leaf.values_at + 4); },
     "values run past the record end"},
    {"ValuesLength too long",
     [](Sample& s) { poke_field(s, s.leaf.at + 2 * s.field, field(s, s.leaf.at + 2 * s.field) + 1); },
     "values run past the record end"},
    {"ValuesLength too short",
     [](Sample& s) { poke_field(s, s.leaf.at + 2 * s.field, field(s, s.leaf.at + 2 * s.field) - 1); },
     "truncated value"},
    {"NumValues too high", [](Sample& s) { poke_field(s, s.top.at + s.field, 4); }, "missing value"},
    {"NumValues beyond the value bytes", [](Sample& s) { poke_field(s, s.top.at + s.field, 1000); },
     "value count exceeds"},
    {"NumValues too low", [](Sample& s) { poke_field(s, s.top.at + s.field, 2); }, "values length does not match"},
    {"nested list without terminator", [](Sample& s) { s.bytes[field(s, s.inner.at) - 1] = 1; },
     "not ended by a null record"},
    {"NUL in a record name", [](Sample& s) { s.bytes[s.leaf.values_at - 2] = 0; }, "NUL in record name"},
    {"unknown type code", [](Sample& s) { s.bytes[s.leaf.values_at] = 'X'; }, "unknown value type code"},
    {"string longer than the values", [](Sample& s) { poke(s, s.string_at + 1, std::uint32_t{1000}); },
     "string runs past"},
    {"array count lies", [](Sample& s) { poke(s, s.array_at + 1, std::uint32_t{1000}); },
     "raw array length does not match"},
    {"array byte length lies", [](Sample& s) { poke(s, s.array_at + 9, std::uint32_t{1000}); },
     "array data runs past"},
    {"unknown array encoding", [](Sample& s) { poke(s, s.array_at + 5, std::uint32_t{7}); },
     "unknown array encoding"},
    {"byte-order flag", [](Sample& s) { s.bytes[22] = 2; }, "byte-order flag"},
    {"missing top-level null record", [](Sample& s) { s.bytes.resize(s.bytes.size() - (s.field == 8 ? 25 : 13)); },
     "truncated at byte"},
};

TEST(BinaryParser, RejectsEachBrokenStrictCheck)
{
    for (std::uint32_t version : {7400u, 7500u})
        for (const Corruption& c : kCorruptions) {
            Sample s = make_sample(version);
            c.apply(s);
            Document doc;
            std::string error;
            EXPECT_FALSE(parse(s.bytes, doc, error)) << c.what << " " << version;
            // Failing is not enough: a broken field could trip some other check first, so the
            // message has to name the expected one.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << " " << version << ": " << error;
        }
}

// The child list of Gap ends at the first null record, and end(true) adds a second inside the same
// record. That leaves 13 bytes between the end of the list and EndOffset.
TEST(BinaryParser, RejectsBytesBetweenChildrenAndTheRecordEnd)
{
    BinaryBuilder b(7400);
    b.begin("Gap");
    b.close_values();
    b.null_record();   // the list ends here, yet the record claims one more null record
    b.end(true);
    b.null_record();
    Document doc;
    std::string error;
    EXPECT_FALSE(parse(b.bytes, doc, error));
    EXPECT_NE(error.find("bytes between"), std::string::npos) << error;
}

TEST(BinaryParser, RejectsEveryTruncationOfAWrittenFile)
{
    for (std::uint32_t version : {6100u, 7400u, 7500u}) {
        const std::vector<std::uint8_t> full = WriteBinary(testing::minimal_scene(version, false), version);
        // Everything from the top-level null record on may be cut: readers stop there.
        const std::uint8_t trailer[] = {0xF8, 0x5A, 0x8C, 0x6A, 0xDE, 0xF5, 0xD9, 0x7E};
        // These 8 bytes open the 16-byte trailer of a footer, so adding 16 to the match gives the
        // footer's end. The first match matters for version 6100, where an appended block brings a
        // second footer.
        const std::size_t first_footer_end =
            static_cast<std::size_t>(std::search(full.begin(), full.end(), std::begin(trailer), std::end(trailer)) - full.begin()) + 16;
        // Footer code, at most 16 bytes of padding, a zero word with the version, 120 zeros and
        // the trailer: 176 bytes. With the longest padding the last cut tried, 177 bytes before
        // the footer's end, still loses one byte of the null record.
        constexpr std::size_t kLongestFooter = 16 + 16 + 8 + 120 + 16;
        // If the trailer were not found, the sum would be full.size() + 16 and stop the test here.
        ASSERT_LT(first_footer_end, full.size() + 1);
        for (std::size_t n = 0; n + kLongestFooter < first_footer_end; ++n) {
            const std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            Document doc;
            std::string error;
            ASSERT_FALSE(parse(cut, doc, error)) << version << " cut at " << n;
            ASSERT_FALSE(error.empty());
        }
    }
}

// declared_count goes into the array header as it is and need not match what the stream inflates
// to. More copies raise the file's total while each array stays the same size.
std::vector<std::uint8_t> one_compressed_array(std::uint32_t declared_count, const std::vector<std::uint8_t>& stream,
                                               int copies = 1)
{
    BinaryBuilder b(7400);
    for (int i = 0; i < copies; ++i) {
        b.begin("Bomb");
        b.array('d', declared_count, 1, stream);
        b.end(false);
    }
    b.null_record();
    return b.bytes;
}

TEST(BinaryParser, CompressedArraysMustInflateToExactlyTheirCount)
{
    const std::vector<std::uint8_t> three = zlib_compress(std::vector<std::uint8_t>(3 * 8, 0));
    Document doc;
    std::string error;
    EXPECT_TRUE(parse(one_compressed_array(3, three), doc, error)) << error;
    // A count of 2 asks for 16 bytes and the stream has more to give; 4 and 1000 ask for 32 and
    // 8000 and the stream ends early. Both directions must be reported as corrupt.
    for (std::uint32_t lie : {2u, 4u, 1000u}) {
        EXPECT_FALSE(parse(one_compressed_array(lie, three), doc, error)) << lie;
        EXPECT_NE(error.find("corrupt compressed array"), std::string::npos) << error;
    }
    std::vector<std::uint8_t> damaged = three;
    // The data still inflates to the right 24 bytes, so only the checksum can show the damage.
    damaged[damaged.size() - 1] ^= 0xFF;   // Adler-32 trailer
    EXPECT_FALSE(parse(one_compressed_array(3, damaged), doc, error));
}

TEST(BinaryParser, BoundsZlibBombs)
{
    // 8 MiB of zeros, which is 1 << 20 doubles. The count declared for this stream below is true,
    // so only a limit can refuse it.
    const std::vector<std::uint8_t> zeros = zlib_compress(std::vector<std::uint8_t>(std::size_t{8} << 20, 0));
    Document doc;
    std::string error;

    // A count no stream of this size can reach is refused before anything is allocated,
    // whatever the limits allow.
    ParseLimits limits;
    // With both limits at 1 TiB the 2 GiB claimed by 0x10000000 doubles would be allowed, so the
    // refusal has to come from comparing the count with the size of the stream.
    limits.maxArrayBytes = limits.maxTotalArrayBytes = std::size_t{1} << 40;
    EXPECT_FALSE(parse(one_compressed_array(0x10000000, zlib_compress({0, 0, 0, 0, 0, 0, 0, 0})), doc, error, limits));
    EXPECT_NE(error.find("cannot hold"), std::string::npos) << error;
    EXPECT_FALSE(parse(one_compressed_array(0x10000000, zlib_compress({0, 0, 0, 0, 0, 0, 0, 0})), doc, error));

    limits = {};
    limits.maxArrayBytes = std::size_t{1} << 20;
    EXPECT_FALSE(parse(one_compressed_array(1 << 20, zeros), doc, error, limits));
    EXPECT_NE(error.find("array larger than the limit"), std::string::npos) << error;

    limits = {};
    // Two arrays of 8 MiB make 16 and fit into 20; a third brings the sum to 24, though each array
    // passes on its own.
    limits.maxTotalArrayBytes = std::size_t{20} << 20;
    limits.maxArrayExpansion = 0;
    EXPECT_TRUE(parse(one_compressed_array(1 << 20, zeros, 2), doc, error, limits)) << error;
    EXPECT_FALSE(parse(one_compressed_array(1 << 20, zeros, 3), doc, error, limits));
    EXPECT_NE(error.find("arrays of the file larger than the limit"), std::string::npos) << error;
}

// All records are opened before the first is closed, so each holds the next. Each gets a null
// record, even the deepest, whose list is empty.
std::vector<std::uint8_t> nested(std::size_t levels, std::uint32_t version)
{
    BinaryBuilder b(version);
    for (std::size_t i = 0; i < levels; ++i) b.begin("N");
    for (std::size_t i = 0; i < levels; ++i) b.end(true);
    b.null_record();
    return b.bytes;
}

TEST(BinaryParser, BoundsNestingDepth)
{
    ParseLimits limits;
    limits.maxDepth = 8;
    Document doc;
    std::string error;
    EXPECT_TRUE(parse(nested(9, 7500), doc, error, limits)) << error;   // depths 0..8
    // The tenth level is depth 9, one past the limit.
    EXPECT_FALSE(parse(nested(10, 7500), doc, error, limits));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
    EXPECT_FALSE(parse(nested(5000, 7400), doc, error));
}

TEST(BinaryParser, ReadsRareScalarCodes)
{
    BinaryBuilder b(7400);
    b.begin("Rare");
    // Y keeps a 16-bit value type, while the one-byte codes B and Z widen to Int32. Z is unsigned:
    // 200 must stay 200 and not turn into -56.
    b.scalar('Y', std::int16_t{-3});
    b.scalar('B', std::int8_t{-4});
    b.scalar('Z', std::uint8_t{200});
    b.scalar('F', 0.5f);
    b.end(false);
    b.null_record();
    Document doc;
    std::string error;
    ASSERT_TRUE(parse(b.bytes, doc, error)) << error;
    EXPECT_EQ(doc.records[0].values,
              (std::vector<Value>{Value::Int16(-3), Value::Int32(-4), Value::Int32(200), Value::Float32(0.5f)}));
}

using lodsdk::test::run_on_threads;

template <class T>
std::vector<T> counting(std::size_t n, T first)
{
    std::vector<T> v(n);
    std::iota(v.begin(), v.end(), first);
    return v;
}

// Records holding arrays large enough to be decoded after the records, between scalars and
// small arrays, raw and compressed; enough records that their list grows meanwhile.
struct LargeArrays {
    std::vector<std::uint8_t> bytes;
    Document expected;
};

// The file and its expected document are built side by side from the same vectors. Start values,
// the length of doubles and the place of the set flag depend on r, so an array that lands in
// another record's value shows up.
LargeArrays large_arrays(bool big_endian)
{
    BinaryBuilder b(7400, big_endian);
    LargeArrays out;
    out.expected.version = 7400;
    for (int r = 0; r < 24; ++r) {
        const std::uint32_t encoding = r % 2;
        auto add = [&](char code, const std::vector<std::uint8_t>& elements, std::uint32_t count) {
            b.array(code, count, encoding, encoding ? zlib_compress(elements, 1) : elements);
        };
        // The large arrays are at least 72000 bytes of doubles, 80000 of ints and 70000 of flags;
        // the three longs take 24 bytes and sit between them.
        const auto doubles = counting<double>(9000 + static_cast<std::size_t>(r), 0.5 * r);
        const auto ints = counting<std::int32_t>(20000, -r);
        const auto longs = counting<std::int64_t>(3, r);
        std::vector<std::uint8_t> flags(70000, 0);
        flags[static_cast<std::size_t>(r)] = 1;
        b.begin("R");
        b.scalar('I', std::int32_t{r});
        add('d', b.elements(doubles), static_cast<std::uint32_t>(doubles.size()));
        add('l', b.elements(longs), 3);
        add('i', b.elements(ints), static_cast<std::uint32_t>(ints.size()));
        add('b', flags, static_cast<std::uint32_t>(flags.size()));
        b.string('S', "after");
        b.end(false);
        Record& record = out.expected.records.emplace_back();
        record.name = "R";
        record.values = {Value::Int32(r),          Value::Float64Array(doubles), Value::Int64Array(longs),
                         Value::Int32Array(ints), Value::BoolArray(flags),      Value::String("after")};
    }
    b.null_record();
    out.bytes = std::move(b.bytes);
    return out;
}

TEST(ThreadsBinaryParser, LargeArraysDecodedAtOnceLandInTheirValues)
{
    for (bool big : {false, true}) {
        const LargeArrays file = large_arrays(big);
        // Both results are held against the expected records; comparing them only with each other
        // would miss an error they share.
        Document alone, threaded;
        std::string error;
        ASSERT_TRUE(ParseDocument(file.bytes, alone, error)) << error;
        ASSERT_TRUE(ParseDocument(file.bytes, threaded, error, {}, run_on_threads)) << error;
        EXPECT_EQ(alone.records, file.expected.records) << big;
        EXPECT_EQ(threaded.records, file.expected.records) << big;
    }
}

// A file whose first record has a large array, its second a small one; each may be corrupt,
// and the file may be cut short after them.
struct FaultCase {
    const char* name;
    bool large_corrupt;
    bool small_corrupt;
    bool truncated;
    bool reports_large;  // else the small array's byte, or the truncation
};

// Large arrays are decoded after the records are read, so a fault in one may be found later than a
// cut or a broken small array further on. The first two cases demand the large array's offset all
// the same; the third checks that a sound large array does not hide the small one's fault.
const FaultCase kFaultCases[] = {
    {"large array before a cut", true, false, true, true},
    {"large array before a corrupt small one", true, true, false, true},
    {"small array after a sound large one", false, true, false, false},
};

TEST(ThreadsBinaryParser, ReportsTheFirstFaultInFileOrder)
{
    for (const FaultCase& c : kFaultCases) {
        BinaryBuilder b(7400);
        auto stream = [&b](std::size_t n, bool corrupt) {
            std::vector<std::uint8_t> z = zlib_compress(b.elements(counting<double>(n, 1.0)), 1);
            if (corrupt) z[z.size() - 1] ^= 0xFF;   // Adler-32 trailer
            return z;
        };
        b.begin("Large");
        // The offset of the array's type code, which is the byte the parser's message names.
        const std::size_t large_at = b.bytes.size();
        b.array('d', 10000, 1, stream(10000, c.large_corrupt));
        b.end(false);
        b.begin("Small");
        const std::size_t small_at = b.bytes.size();
        b.array('d', 10, 1, stream(10, c.small_corrupt));
        b.end(false);
        b.null_record();
        // The null record has 13 bytes here; 9 are left, too few for a record header.
        if (c.truncated) b.bytes.resize(b.bytes.size() - 4);
        Document doc;
        std::string error;
        EXPECT_FALSE(ParseDocument(b.bytes, doc, error, {}, run_on_threads)) << c.name;
        const std::size_t at = c.reports_large ? large_at : small_at;
        EXPECT_NE(error.find("corrupt compressed array at byte " + std::to_string(at)), std::string::npos)
            << c.name << ": " << error;
    }
}

TEST(Parser, RejectsWhatIsNoFbx)
{
    Document doc;
    std::string error;
    // The third text is the start of the binary magic, cut short, so a matching prefix alone must
    // not count.
    for (std::string_view text : {"", "hello: world", "Kaydara FBX Bin", "\x89PNG\r\n"}) {
        EXPECT_FALSE(LooksLikeFbx(testing::bytes_of(text))) << text;
        EXPECT_FALSE(ParseDocument(testing::bytes_of(text), doc, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace lodsdk::fbx
