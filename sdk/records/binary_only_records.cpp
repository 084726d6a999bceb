/*
 * Derives the records a binary file needs from a document that may lack them. One path settles a
 * creation time and creator in a BinaryStamp, which StampRecords then turns into the three
 * top-level records. The others build a header copy with its encryption field and a Summary that
 * gathers object counts, scene info and takes. The source document is only read, so everything
 * returned is a copy, and absent or mistyped input falls back to a default or is left out.
 */
#include "sdk/records/binary_only_records.h"

#include <algorithm>
#include <array>
#include <optional>

namespace lodsdk::fbx::detail {

namespace {

constexpr int kSummaryVersion = 101;
constexpr int kTakesVersion = 101;

// Looks at the first value only. A missing child, an empty one and a non-number all give nothing,
// so callers need a single check.
std::optional<std::int64_t> IntChild(const Record& r, std::string_view name)
{
    const Record* c = r.Find(name);
    if (!c || c->values.empty() || !c->values[0].IsNumber()) return std::nullopt;
    return c->values[0].ToInt();
}

// Accepts a null record, which lets callers pass on a failed Find unchecked. The result points
// into that record and must not outlive it. An empty string is still a non-null result.
const std::string* StringChild(const Record* r, std::string_view name)
{
    const Record* c = r ? r->Find(name) : nullptr;
    if (!c || c->values.empty() || c->values[0].GetType() != Value::Type::String) return nullptr;
    return &c->values[0].ToString();
}

const std::string* TopLevelString(const Document& doc, std::string_view name)
{
    const Record* r = doc.Find(name);
    if (!r || r->values.empty() || r->values[0].GetType() != Value::Type::String) return nullptr;
    return &r->values[0].ToString();
}

// "YYYY-MM-DD HH:MM:SS:mmm" from a CreationTimeStamp block whose fields are all in range.
std::optional<std::string> TimeFromStamp(const Record& stamp)
{
    // Limits are inclusive, so second 60 passes. They also keep the later narrowing to int
    // lossless.
    struct Field { std::string_view name; std::int64_t min, max; };
    constexpr std::array<Field, 7> kFields = {{{"Year", 0, 9999}, {"Month", 1, 12}, {"Day", 1, 31},
        {"Hour", 0, 23}, {"Minute", 0, 59}, {"Second", 0, 60}, {"Millisecond", 0, 999}}};
    std::array<int, 7> v{};
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const auto x = IntChild(stamp, kFields[i].name);
        // One missing or out-of-range field rejects the whole stamp; month 13, for instance,
        // yields no time rather than a clamped one.
        if (!x || *x < kFields[i].min || *x > kFields[i].max) return std::nullopt;
        v[i] = static_cast<int>(*x);
    }
    return FormatCreationTime(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
}

Record IntRecord(std::string name, std::int32_t v)
{
    Record r;
    r.name = std::move(name);
    r.values.push_back(Value::Int32(v));
    return r;
}

Record StringRecord(std::string name, std::string v)
{
    Record r;
    r.name = std::move(name);
    r.values.push_back(Value::String(std::move(v)));
    return r;
}

// Compares the names of direct children only; records nested deeper are not counted.
std::int32_t CountObjects(const Record* objects, std::string_view kind)
{
    if (!objects) return 0;
    return static_cast<std::int32_t>(std::count_if(objects->children.begin(), objects->children.end(),
                                                   [&](const Record& r) { return r.name == kind; }));
}

Record ContentCount(const Record* objects)
{
    Record r;
    r.name = "ContentCount";
    r.block = true;
    // This version is a string value, unlike the integer versions of Summary and Takes.
    r.children.push_back(StringRecord("Version", "100"));
    r.children.push_back(IntRecord("Model", CountObjects(objects, "Model")));
    // These four are written as zero whatever the document holds; only Model and Media are
    // counted.
    for (const char* kind : {"Device", "Character", "Actor", "Constraint"})
        r.children.push_back(IntRecord(kind, 0));
    // The count named Media comes from the records named Video.
    r.children.push_back(IntRecord("Media", CountObjects(objects, "Video")));
    return r;
}

// Takes { Version, Current, Take: name { LocalTime, ReferenceTime } ... }
Record TakesSummary(const Record* takes)
{
    Record r;
    r.name = "Takes";
    r.block = true;
    r.children.push_back(IntRecord("Version", kTakesVersion));
    const std::string* current = StringChild(takes, "Current");
    // Current is written even when the source has none, then as an empty string.
    r.children.push_back(StringRecord("Current", current ? *current : std::string()));
    if (!takes) return r;
    for (const Record* take : takes->FindAll("Take")) {
        // `t` refers into r's children, which the next Add may move, so it is not kept beyond this
        // pass.
        Record& t = r.Add("Take");
        t.values = take->values;
        for (const char* field : {"LocalTime", "ReferenceTime"})
            if (const Record* c = take->Find(field)) t.children.push_back(*c);
    }
    return r;
}

// Objects is searched first. A section that exists without a SceneInfo does not end the search, so
// the header extension still gets its turn.
const Record* SceneInfo(const Document& doc)
{
    for (const char* section : {"Objects", "FBXHeaderExtension"})
        if (const Record* s = doc.Find(section))
            if (const Record* info = s->Find("SceneInfo")) return info;
    return nullptr;
}

}  // namespace

bool IsBinaryOnlyTopLevel(std::string_view name)
{
    return name == "FileId" || name == "CreationTime" || name == "Creator";
}

bool IsBinaryOnlyHeaderChild(std::string_view name) { return name == "EncryptionType"; }

BinaryStamp BinaryStampOf(const Document& doc)
{
    BinaryStamp stamp;
    const Record* header = doc.Find("FBXHeaderExtension");
    const Record* timeStamp = header ? header->Find("CreationTimeStamp") : nullptr;
    // A time that is present but malformed counts as absent and falls through to the stamp, then
    // to the default. This upholds the IsCreationTime() rule of the struct.
    if (const std::string* t = TopLevelString(doc, "CreationTime"); t && IsCreationTime(*t))
        stamp.creationTime = *t;
    else if (auto fromStamp = timeStamp ? TimeFromStamp(*timeStamp) : std::nullopt)
        stamp.creationTime = *fromStamp;
    else
        stamp.creationTime = kDefaultCreationTime;
    // Only the presence of a string matters here: an empty top-level Creator still wins over the
    // one in the header.
    if (const std::string* c = TopLevelString(doc, "Creator")) stamp.creator = *c;
    else if (const std::string* hc = StringChild(header, "Creator")) stamp.creator = *hc;
    return stamp;
}

std::vector<Record> StampRecords(const BinaryStamp& stamp)
{
    // The id is computed from the same string that goes into CreationTime below. Changing either
    // record alone would break their agreement.
    const Block16 id = FileIdFor(stamp.creationTime);
    std::vector<Record> out(3);
    out[0].name = "FileId";
    out[0].values.push_back(Value::Raw(std::string(id.begin(), id.end())));
    out[1] = StringRecord("CreationTime", stamp.creationTime);
    out[2] = StringRecord("Creator", stamp.creator);
    return out;
}

Record HeaderWithEncryptionType(const Record& header)
{
    Record out = header;
    // An existing record is kept with its value, even a nonzero one, so applying this twice adds
    // nothing.
    if (out.Find("EncryptionType")) return out;
    auto at = std::find_if(out.children.begin(), out.children.end(),
                           [](const Record& c) { return c.name == "FBXVersion"; });
    // The new record goes right after FBXVersion: if that is child 1, it becomes child 2. Without
    // FBXVersion it goes to the front, which also works for an empty list.
    at = at == out.children.end() ? out.children.begin() : at + 1;
    out.children.insert(at, IntRecord("EncryptionType", 0));
    // A header that had no children has one now, so it must be marked as a block.
    out.block = true;
    return out;
}

Record SummaryRecord(const Document& doc)
{
    const Record* objects = doc.Find("Objects");
    Record r;
    r.name = "Summary";
    r.block = true;
    r.children.push_back(IntRecord("Version", kSummaryVersion));
    r.children.push_back(IntRecord("Template", 0));
    r.children.push_back(IntRecord("PasswordProtection", 0));
    r.children.push_back(ContentCount(objects));
    // SceneInfo is left out when the document has none, whereas the Takes block below is written
    // even for a null source.
    if (const Record* info = SceneInfo(doc)) r.children.push_back(*info);
    r.children.push_back(TakesSummary(doc.Find("Takes")));
    return r;
}

}  // namespace lodsdk::fbx::detail
