#include "sdk/fbx/export/header_section.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "sdk/fbx/export/property_records.h"
#include "sdk/fbx/export/record_building.h"
#include "sdk/scene/fbxdocument.h"
#include "sdk/scene/fbxdocumentinfo.h"

namespace lodsdk::fbx {

namespace {

Record& AddInt(Record& parent, const char* name, std::int32_t v) {
    Record& r = parent.Add(name);
    r.values.push_back(Value::Int32(v));
    return r;
}

Record& AddString(Record& parent, const char* name, std::string v) {
    Record& r = parent.Add(name);
    r.values.push_back(Value::String(std::move(v)));
    return r;
}

Record Block(std::string name) {
    Record r;
    r.name = std::move(name);
    r.block = true;
    return r;
}

std::string FormatFrameRate(double fps) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", fps);
    return text;
}

}  // namespace

CreationStamp CreationStamp::Now() {
    using namespace std::chrono;
    const auto t = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(t);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    CreationStamp s;
    s.year = utc.tm_year + 1900;
    s.month = utc.tm_mon + 1;
    s.day = utc.tm_mday;
    s.hour = utc.tm_hour;
    s.minute = utc.tm_min;
    s.second = utc.tm_sec;
    s.millisecond = static_cast<int>(duration_cast<milliseconds>(t.time_since_epoch()).count() % 1000);
    return s;
}

CreationStamp CreationStamp::Of(const FbxDocument& document) {
    CreationStamp s;
    const FbxString& kept = document.GetCreationTimeStamp();
    if (std::sscanf(kept.Buffer(), "%4d-%2d-%2d %2d:%2d:%2d:%3d", &s.year, &s.month, &s.day, &s.hour, &s.minute,
                    &s.second, &s.millisecond) == 7)
        return s;
    return Now();
}

std::string CreationStamp::Text() const {
    char out[40];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d:%03d", year % 10000, month % 100, day % 100,
                  hour % 100, minute % 100, second % 100, millisecond % 1000);
    return out;
}

Record SceneInfoRecord(std::uint32_t version, bool ascii, const FbxDocumentInfo* info) {
    Record record = Block("SceneInfo");
    record.values.push_back(Value::String(JoinObjectName("GlobalInfo", "SceneInfo", ascii)));
    record.values.push_back(Value::String("UserData"));
    AddString(record, "Type", "UserData");
    AddInt(record, "Version", 100);
    Record& meta = record.Add("MetaData");
    AddInt(meta, "Version", 100);
    const FbxString empty;
    AddString(meta, "Title", (info ? info->mTitle : empty).Str());
    AddString(meta, "Subject", (info ? info->mSubject : empty).Str());
    AddString(meta, "Author", (info ? info->mAuthor : empty).Str());
    AddString(meta, "Keywords", (info ? info->mKeywords : empty).Str());
    AddString(meta, "Revision", (info ? info->mRevision : empty).Str());
    AddString(meta, "Comment", (info ? info->mComment : empty).Str());
    record.children.push_back(PropertiesBlock(info ? info->GetPropertyTable() : FbxPropertyTable(), version >= 7000));
    if (info) AppendKeptRecords(record, info->GetKeptRecords());
    return record;
}

Record HeaderExtension(std::uint32_t version, bool ascii, const CreationStamp& stamp, const FbxDocumentInfo* info) {
    Record header = Block("FBXHeaderExtension");
    AddInt(header, "FBXHeaderVersion", version >= 7700 ? 1004 : 1003);
    AddInt(header, "FBXVersion", static_cast<std::int32_t>(version));
    Record& time = header.Add("CreationTimeStamp");
    AddInt(time, "Version", 1000);
    AddInt(time, "Year", stamp.year);
    AddInt(time, "Month", stamp.month);
    AddInt(time, "Day", stamp.day);
    AddInt(time, "Hour", stamp.hour);
    AddInt(time, "Minute", stamp.minute);
    AddInt(time, "Second", stamp.second);
    AddInt(time, "Millisecond", stamp.millisecond);
    AddString(header, "Creator", kCreator);
    if (version >= 7000) header.children.push_back(SceneInfoRecord(version, ascii, info));
    if (version >= 7700) AddInt(header.Add("OtherFlags"), "TCDefinition", 127);
    return header;
}

Record DocumentsSection(std::int64_t documentId, const std::string& activeStack) {
    Record documents = Block("Documents");
    AddInt(documents, "Count", 1);
    Record& document = documents.Add("Document");
    document.values = {Value::Int64(documentId), Value::String(""), Value::String("Scene")};
    FbxPropertyTable properties;
    properties.Add({"SourceObject", "object", "", "", {}, false});
    properties.Add({"ActiveAnimStackName", "KString", "", "", {FbxPropertyValue::Text(activeStack)}, false});
    document.children.push_back(PropertiesBlock(properties, true));
    Record& root = document.Add("RootNode");
    root.values.push_back(Value::Int64(0));
    return documents;
}

Record ReferencesSection() { return Block("References"); }

Record DocumentSection6() {
    Record document = Block("Document");
    AddString(document, "Name", "");
    return document;
}

Record Version5Section(double frameRate, std::int64_t start, std::int64_t stop) {
    Record v5 = Block("Version5");
    Record& ambient = v5.Add("AmbientRenderSettings");
    AddInt(ambient, "Version", 101);
    Record& light = ambient.Add("AmbientLightColor");
    light.values = {Value::Float64(0), Value::Float64(0), Value::Float64(0), Value::Float64(1)};
    Record& settings = v5.Add("Settings");
    AddString(settings, "FrameRate", FormatFrameRate(frameRate));
    AddInt(settings, "TimeFormat", 1);
    AddInt(settings, "SnapOnFrames", 0);
    AddInt(settings, "ReferenceTimeIndex", -1);
    settings.Add("TimeLineStartTime").values.push_back(Value::Int64(start));
    settings.Add("TimeLineStopTime").values.push_back(Value::Int64(stop));
    Record& renderer = v5.Add("RendererSetting");
    AddString(renderer, "DefaultCamera", "Producer Perspective");
    AddInt(renderer, "DefaultViewingMode", 0);
    return v5;
}

}  // namespace lodsdk::fbx
