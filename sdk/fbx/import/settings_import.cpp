#include "sdk/fbx/import/settings_import.h"

#include <array>
#include <cstdio>

#include "sdk/fbx/import/object_import.h"
#include "sdk/fbx/import/property_import.h"
#include "sdk/scene/fbxglobalsettings.h"

namespace lodsdk::fbx {

namespace {

// Top-level sections a writer makes itself.
constexpr std::array<std::string_view, 13> kWrittenSections = {
    "FBXHeaderExtension", "FileId", "CreationTime", "Creator", "GlobalSettings", "Documents", "Document",
    "References", "Definitions", "Objects", "Connections", "Takes", "Version5"};

FbxString TextOf(const Record* r) {
    return r && !r->values.empty() && r->values[0].IsString() ? FbxString(r->values[0].ToString()) : FbxString();
}

}  // namespace

void ImportGlobalSettings(ImportContext& context) {
    FbxGlobalSettings& settings = context.scene.GetGlobalSettings();
    for (const Property& p : context.view.GlobalProperties().Entries())
        settings.GetPropertyTable().Add(ToPropertyEntry(p, false));
    if (const Record* r = context.view.GlobalSettings()) KeepChildren(*r, {}, settings.GetKeptRecords());
}

void ImportTakeInfos(ImportContext& context) {
    const Takes& takes = context.view.GetTakes();
    for (const TakeInfo& t : takes.takes) {
        FbxTakeInfo info;
        info.mName = FbxString(t.name);
        info.mImportName = info.mName;
        info.mFileName = FbxString(t.fileName);
        if (t.hasLocalTime) info.mLocalTimeSpan.Set(FbxTime(t.localStart), FbxTime(t.localStop));
        if (t.hasReferenceTime)
            info.mReferenceTimeSpan.Set(FbxTime(t.referenceStart), FbxTime(t.referenceStop));
        context.scene.SetTakeInfo(info);
    }
    context.scene.SetCurrentTakeName(FbxString(takes.current));
}

void ImportSceneInfo(const Record& record, FbxDocumentInfo& info) {
    if (const Record* meta = record.Find("MetaData")) {
        info.mTitle = TextOf(meta->Find("Title"));
        info.mSubject = TextOf(meta->Find("Subject"));
        info.mAuthor = TextOf(meta->Find("Author"));
        info.mKeywords = TextOf(meta->Find("Keywords"));
        info.mRevision = TextOf(meta->Find("Revision"));
        info.mComment = TextOf(meta->Find("Comment"));
    }
    KeepChildren(record, {"MetaData"}, info.GetKeptRecords());
}

void ImportCreationStamp(ImportContext& context) {
    const Record* header = context.view.Header();
    const Record* time = header ? header->Find("CreationTimeStamp") : nullptr;
    if (!time) return;
    constexpr std::array<const char*, 7> kFields = {"Year", "Month", "Day", "Hour", "Minute", "Second", "Millisecond"};
    std::array<long long, 7> values{};
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const Record* field = time->Find(kFields[i]);
        if (!field || field->values.empty() || !field->values[0].IsNumber()) return;
        values[i] = field->values[0].ToInt();
        if (values[i] < 0 || values[i] > 9999) return;
    }
    char text[96];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld:%03lld", values[0], values[1],
                  values[2], values[3], values[4], values[5], values[6]);
    context.scene.SetCreationTimeStamp(FbxString(text));
}

void ImportHeaderSceneInfo(ImportContext& context) {
    const Record* header = context.view.Header();
    const Record* record = header ? header->Find("SceneInfo") : nullptr;
    if (!record) return;
    Object object;
    bool nameKeyed = false;
    if (!ReadObjectHeader(*record, context.view.Ascii(), object, nameKeyed)) return;
    if (const Record* block = FindPropertiesBlock(*record)) object.properties = PropertyTable::Parse(*block);
    FbxDocumentInfo* info = FbxDocumentInfo::Create(&context.scene, object.name.c_str());
    ImportIdentity(object, false, *info);
    ImportSceneInfo(*record, *info);
    context.scene.SetSceneInfo(info);
}

void KeepOtherSections(ImportContext& context) {
    for (const Record* r : context.view.OtherSections()) {
        bool written = false;
        for (std::string_view name : kWrittenSections) written = written || r->name == name;
        if (!written) context.scene.GetKeptRecords().push_back(*r);
    }
}

}  // namespace lodsdk::fbx
