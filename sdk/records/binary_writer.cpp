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

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    const std::size_t at = out.size();
    out.resize(at + sizeof v);
    std::memcpy(out.data() + at, &v, sizeof v);
}

void write_file_header(std::vector<std::uint8_t>& out, std::uint32_t version)
{
    out.insert(out.end(), detail::kBinaryMagic.begin(), detail::kBinaryMagic.end());
    out.push_back(0);  // little-endian
    put_u32(out, version);
}

// Footer code, zero padding to a 16-byte boundary (a full 16 when already aligned), a uint32
// (0, or in the 6.1 appended block its distance from `block_start`), the version, 120 zeros
// and the fixed trailer.
void write_footer(std::vector<std::uint8_t>& out, const Block16& code, std::uint32_t version,
                  std::optional<std::size_t> block_start)
{
    out.insert(out.end(), code.begin(), code.end());
    const std::size_t misalign = out.size() % 16;
    out.resize(out.size() + (16 - misalign), 0);
    const std::size_t field_at = out.size();
    put_u32(out, block_start ? static_cast<std::uint32_t>(field_at - *block_start) : 0);
    put_u32(out, version);
    out.resize(out.size() + detail::kFooterZeros, 0);
    out.insert(out.end(), detail::kFooterTrailer.begin(), detail::kFooterTrailer.end());
}

bool has_header_extension(const Document& doc) { return doc.find("FBXHeaderExtension") != nullptr; }

// Top-level records in vendor order: the binary-only stamp right after FBXHeaderExtension.
void write_top_level(detail::RecordEncoder& encoder, const Document& doc,
                     const std::vector<Record>& stamp)
{
    bool stamped = false;
    auto write_stamp = [&] {
        for (const Record& r : stamp) encoder.record(r);
        stamped = true;
    };
    if (!has_header_extension(doc)) write_stamp();
    for (const Record& r : doc.records) {
        if (detail::is_binary_only_top_level(r.name)) continue;
        if (!stamped && r.name == "FBXHeaderExtension") {
            encoder.record(detail::header_with_encryption_type(r));
            write_stamp();
            continue;
        }
        encoder.record(r);
    }
    encoder.null_record();
}

// 6.1: the stamp again, a Summary block, a null record and a second footer.
void write_appended_block(std::vector<std::uint8_t>& out, detail::RecordEncoder& encoder,
                          const Document& doc, const std::vector<Record>& stamp, const Block16& code,
                          std::uint32_t version)
{
    const std::size_t start = out.size();
    for (const Record& r : stamp) encoder.record(r);
    encoder.record(detail::summary_record(doc));
    encoder.null_record();
    write_footer(out, code, version, start);
}

std::size_t estimated_size(const Document& doc)
{
    std::size_t n = 1024;
    auto walk = [&](const auto& self, const Record& r) -> void {
        n += 32 + r.name.size();
        for (const Value& v : r.values) n += 16 + v.to_string().size() + v.array_size() * 8;
        for (const Record& c : r.children) self(self, c);
    };
    for (const Record& r : doc.records) walk(walk, r);
    return n;
}

}  // namespace

std::vector<std::uint8_t> write_binary(const Document& doc, std::uint32_t version, const TaskRunner& runner)
{
    const detail::BinaryStamp stamp = detail::binary_stamp(doc);
    const std::vector<Record> stamp_records = detail::stamp_records(stamp);
    const Block16 code = detail::footer_code_for(stamp.creation_time);
    const bool version6 = version < kFirstVersion7;
    // 6.x files store arrays as scalars: nothing to compress.
    const detail::ArrayStreams streams = version6 ? detail::ArrayStreams{} : detail::compress_large_arrays(doc, runner);

    std::vector<std::uint8_t> out;
    out.reserve(estimated_size(doc));
    write_file_header(out, version);
    detail::RecordEncoder encoder(out, detail::uses_wide_headers(version), version6, &streams);
    write_top_level(encoder, doc, stamp_records);
    write_footer(out, code, version, std::nullopt);
    if (version6) write_appended_block(out, encoder, doc, stamp_records, code, version);
    return out;
}

}  // namespace lodsdk::fbx
