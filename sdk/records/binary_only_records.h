#pragma once
// Records that only binary files carry: the top-level FileId, CreationTime and Creator,
// FBXHeaderExtension/EncryptionType, and the 6.1 appended header block.

#include "sdk/records/file_id.h"
#include "sdk/records/record.h"

namespace lodsdk::fbx::detail {

bool IsBinaryOnlyTopLevel(std::string_view name);
bool IsBinaryOnlyHeaderChild(std::string_view name);

struct BinaryStamp {
    std::string creationTime;   // satisfies IsCreationTime()
    std::string creator;
};

// CreationTime: the document's own when well-formed, else from
// FBXHeaderExtension/CreationTimeStamp, else kDefaultCreationTime. Creator: the top-level
// one, else FBXHeaderExtension/Creator, else empty.
BinaryStamp BinaryStampOf(const Document& doc);

// FileId, CreationTime and Creator records in file order, FileId consistent with the time.
std::vector<Record> StampRecords(const BinaryStamp& stamp);

// The header with `EncryptionType: 0` after FBXVersion when it has none.
Record HeaderWithEncryptionType(const Record& header);

// 6.1: `Summary` block of the appended header block.
Record SummaryRecord(const Document& doc);

}  // namespace lodsdk::fbx::detail
