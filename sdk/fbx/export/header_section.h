#pragma once
// The sections around the objects: FBXHeaderExtension with its time stamp and scene
// information, the 7.x Documents/References sections and the 6.x Document/Version5.

#include <cstdint>
#include <string>

#include "sdk/records/record.h"

namespace lodsdk {
class FbxDocument;
class FbxDocumentInfo;
}

namespace lodsdk::fbx {

struct CreationStamp {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;

    static CreationStamp Now();   // UTC
    // The stamp a document keeps from the file it was read from, else now().
    static CreationStamp Of(const FbxDocument& document);
    // "YYYY-MM-DD HH:MM:SS:mmm", the binary CreationTime record.
    std::string Text() const;
};

inline constexpr const char* kCreator = "lodsdk FBX writer 2020.1.1";

// FBXHeaderExtension; 7.x files carry the scene information (`info`, may be null) in
// it, 6.x files keep SceneInfo in Objects instead.
Record HeaderExtension(std::uint32_t version, bool ascii, const CreationStamp& stamp, const FbxDocumentInfo* info);

// The SceneInfo object record: "SceneInfo::GlobalInfo", "UserData" with MetaData and
// the information properties (DocumentUrl, Original|..., LastSaved|...).
Record SceneInfoRecord(std::uint32_t version, bool ascii, const FbxDocumentInfo* info);

// 7.x: Documents with the one scene document, and an empty References block.
Record DocumentsSection(std::int64_t documentId, const std::string& activeStack);
Record ReferencesSection();

// 6.x: Document { Name: "" } and the Version5 block with time settings.
Record DocumentSection6();
Record Version5Section(double frameRate, std::int64_t start, std::int64_t stop);

}  // namespace lodsdk::fbx
