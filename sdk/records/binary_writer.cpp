/*
 * Assembles a complete binary FBX file in one growing buffer: file header, top-level records, null
 * record and footer. The creation stamp is derived from the document first, since both the stamp
 * records and the footer code depend on it. Large arrays are compressed before encoding starts,
 * and the encoder looks the results up while it walks the same document. Versions below 7000 store
 * arrays as scalars instead and get a second block with its own footer at the end.
 */
#include "sdk/records/record.h"

#include "sdk/records/binary_format.h"
#include "sdk/records/binary_only_records.h"
#include "sdk/records/binary_record_encoder.h"

#include <cstring>
#include <optional>

namespace lodsdk::fbx {

namespace {

using detail::Block16;

constexpr std::uint32_t kFirstVersion7 = 7000;

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    const std::size_t at = out.size();
    out.resize(at + sizeof v);
    std::memcpy(out.data() + at, &v, sizeof v);
}

// Must run on the empty buffer: record offsets and footer padding are measured from the buffer's
// start.
void WriteFileHeader(std::vector<std::uint8_t>& out, std::uint32_t version)
{
    out.insert(out.end(), detail::kBinaryMagic.begin(), detail::kBinaryMagic.end());
    out.push_back(0);  // little-endian
    PutU32(out, version);
}

// Footer code, zero padding to a 16-byte boundary (a full 16 when already aligned), a uint32
// (0, or in the 6.1 appended block its distance from `blockStart`), the version, 120 zeros
// and the fixed trailer.
void WriteFooter(std::vector<std::uint8_t>& out, const Block16& code, std::uint32_t version,
                  std::optional<std::size_t> blockStart)
{
    out.insert(out.end(), code.begin(), code.end());
    // If the buffer holds 1016 bytes after the code, misalign is 8 and 8 zeros bring it to 1024.
    // At 1024 misalign is 0 and a full 16 zeros follow, so there is padding in either case.
    const std::size_t misalign = out.size() % 16;
    out.resize(out.size() + (16 - misalign), 0);
    const std::size_t fieldAt = out.size();
    PutU32(out, blockStart ? static_cast<std::uint32_t>(fieldAt - *blockStart) : 0);
    PutU32(out, version);
    out.resize(out.size() + detail::kFooterZeros, 0);
    out.insert(out.end(), detail::kFooterTrailer.begin(), detail::kFooterTrailer.end());
}

bool HasHeaderExtension(const Document& doc) { return doc.Find("FBXHeaderExtension") != nullptr; }

// Top-level records in vendor order: the binary-only stamp right after FBXHeaderExtension.
void WriteTopLevel(detail::RecordEncoder& encoder, const Document& doc,
                     const std::vector<Record>& stamp, const StreamedChildren& streamed, const TaskRunner& runner)
{
    // Keeps the stamp to one copy: once it is written, a further FBXHeaderExtension record is
    // encoded like an ordinary one.
    bool stamped = false;
    auto writeStamp = [&] {
        for (const Record& r : stamp) encoder.WriteRecord(r);
        stamped = true;
    };
    // Without a header extension there is nothing to place the stamp after, so it goes first.
    if (!HasHeaderExtension(doc)) writeStamp();
    for (const Record& r : doc.records) {
        // The document's own versions of these records are dropped, as the stamp supplies them and
        // they would otherwise appear twice.
        if (detail::IsBinaryOnlyTopLevel(r.name)) continue;
        if (!stamped && r.name == "FBXHeaderExtension") {
            encoder.WriteRecord(detail::HeaderWithEncryptionType(r));
            writeStamp();
            continue;
        }
        if (streamed.count > 0 && r.name == streamed.parent) encoder.WriteRecord(r, streamed.count, streamed.child, runner);
        else encoder.WriteRecord(r);
    }
    // The top-level list has no enclosing record to close it, so its terminator is written here.
    encoder.NullRecord();
}

// 6.1: the stamp again, a Summary block, a null record and a second footer.
void WriteAppendedBlock(std::vector<std::uint8_t>& out, detail::RecordEncoder& encoder,
                          const Document& doc, const std::vector<Record>& stamp, const Block16& code,
                          std::uint32_t version)
{
    // `encoder` must write into `out`, because the footer's distance field is measured from this
    // position. Taken before the stamp is written, it makes the distance cover the whole block.
    const std::size_t start = out.size();
    for (const Record& r : stamp) encoder.WriteRecord(r);
    encoder.WriteRecord(detail::SummaryRecord(doc));
    encoder.NullRecord();
    WriteFooter(out, code, version, start);
}

// Used just to reserve memory: a low estimate costs a reallocation and does not change the output.
// Array elements count as 8 bytes, the widest element type, and children made by streaming are not
// included.
std::size_t EstimatedSize(const Document& doc)
{
    std::size_t n = 1024;
    // A lambda cannot name itself, so it is passed to itself as `self` in order to recurse.
    auto walk = [&](const auto& self, const Record& r) -> void {
        n += 32 + r.name.size();
        for (const Value& v : r.values) n += 16 + v.ToString().size() + v.ArraySize() * 8;
        for (const Record& c : r.children) self(self, c);
    };
    for (const Record& r : doc.records) walk(walk, r);
    return n;
}

}  // namespace

std::vector<std::uint8_t> WriteBinary(const Document& doc, std::uint32_t version, const TaskRunner& runner)
{
    // An empty StreamedChildren has count 0, so no record takes the streaming path.
    return WriteBinary(doc, version, runner, StreamedChildren{});
}

std::vector<std::uint8_t> WriteBinary(const Document& doc, std::uint32_t version, const TaskRunner& runner,
                                      const StreamedChildren& streamed)
{
    const detail::BinaryStamp stamp = detail::BinaryStampOf(doc);
    const std::vector<Record> stampRecords = detail::StampRecords(stamp);
    // The footer code uses the same creation time as the stamp records, which keeps the two
    // consistent within the file.
    const Block16 code = detail::FooterCodeFor(stamp.creationTime);
    const bool version6 = version < kFirstVersion7;
    // 6.x files store arrays as scalars: nothing to compress.
    const detail::ArrayStreams streams = version6 ? detail::ArrayStreams{} : detail::CompressLargeArrays(doc, runner);

    std::vector<std::uint8_t> out;
    out.reserve(EstimatedSize(doc));
    WriteFileHeader(out, version);
    // The encoder holds a reference to `out` and a pointer to `streams`, so both must outlive it.
    // The document must stay unchanged too, as the streams are keyed by the addresses of its
    // arrays.
    detail::RecordEncoder encoder(out, detail::UsesWideHeaders(version), version6, &streams);
    WriteTopLevel(encoder, doc, stampRecords, streamed, runner);
    WriteFooter(out, code, version, std::nullopt);
    if (version6) WriteAppendedBlock(out, encoder, doc, stampRecords, code, version);
    return out;
}

}  // namespace lodsdk::fbx
