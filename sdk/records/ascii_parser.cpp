#include "sdk/records/ascii_parser.h"

#include "sdk/records/ascii_numbers.h"
#include "sdk/records/base64.h"
#include "sdk/records/binary_format.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace lodsdk::fbx::detail {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::size_t kMaxReservedElements = std::size_t{1} << 20;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Unquoted record names: identifiers with '-' (Pre-Extrapolation), leniently also '|', '.' and UTF-8.
bool IsNameChar(char c)
{
    return IsLetter(c) || IsDigit(c) || c == '_' || c == '-' || c == '|' || c == '.' ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool EndsToken(char c) { return IsSpace(c) || c == ',' || c == '{' || c == '}' || c == ';' || c == '"' || c == ':'; }

std::string_view SkipBom(std::string_view text)
{
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
    return text;
}

// "&quot;", "&cr;" and "&lf;" stand for '"', CR and LF; any other '&' is literal.
std::string DecodeEntities(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            const std::string_view rest = s.substr(i);
            if (rest.starts_with("&quot;")) { out.push_back('"'); i += 5; continue; }
            if (rest.starts_with("&cr;")) { out.push_back('\r'); i += 3; continue; }
            if (rest.starts_with("&lf;")) { out.push_back('\n'); i += 3; continue; }
        }
        out.push_back(s[i]);
    }
    return out;
}

// Numbers of a `*N { a: ... }` array: integers until the first float, then doubles.
class ArrayBuilder {
public:
    explicit ArrayBuilder(std::size_t expected) { mInts.reserve(expected); }

    void Add(const NumberToken& n)
    {
        if (n.kind == NumberToken::Kind::Integer) {
            if (mFloats) mReals.push_back(static_cast<double>(n.integer));
            else mInts.push_back(n.integer);
            return;
        }
        if (!mFloats) SwitchToFloats();
        mReals.push_back(n.real);
    }

    Value Finish()
    {
        if (mFloats) return Value::Float64Array(std::move(mReals));
        const bool fits32 = std::all_of(mInts.begin(), mInts.end(), [](std::int64_t v) {
            return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
        });
        if (!fits32) return Value::Int64Array(std::move(mInts));
        std::vector<std::int32_t> narrow(mInts.begin(), mInts.end());
        return Value::Int32Array(std::move(narrow));
    }

private:
    void SwitchToFloats()
    {
        mFloats = true;
        mReals.reserve(mInts.capacity());
        for (std::int64_t v : mInts) mReals.push_back(static_cast<double>(v));
        mInts = {};
    }

    bool mFloats = false;
    std::vector<std::int64_t> mInts;
    std::vector<double> mReals;
};

class AsciiParser {
public:
    AsciiParser(std::string_view text, const ParseLimits& limits)
        : mBegin(text.data()), mCursor(text.data()), mEnd(text.data() + text.size()), mLimits(limits) {}

    bool Run(Document& doc, std::string& error)
    {
        if (!ParseList(doc.records, 0, true)) {
            error = "ASCII FBX line " + std::to_string(LineOf(mErrorAt)) + ": " + mError;
            return false;
        }
        return true;
    }

private:
    bool Fail(const char* at, std::string_view what)
    {
        mErrorAt = at;
        mError = what;
        return false;
    }

    std::size_t LineOf(const char* at) const
    {
        return 1 + static_cast<std::size_t>(std::count(mBegin, std::min(at, mEnd), '\n'));
    }

    bool AtEnd() const { return mCursor >= mEnd; }

    // Whitespace (newlines included) and ';' comments.
    void SkipSpace()
    {
        while (mCursor < mEnd) {
            if (IsSpace(*mCursor)) {
                ++mCursor;
            } else if (*mCursor == ';') {
                const void* nl = std::memchr(mCursor, '\n', static_cast<std::size_t>(mEnd - mCursor));
                mCursor = nl ? static_cast<const char*>(nl) + 1 : mEnd;
            } else {
                return;
            }
        }
    }

    // True when the text at p_ is a record name followed by ':' (ends a value list).
    bool AtRecordStart() const
    {
        const char* q = mCursor;
        if (q < mEnd && *q == '"') {
            const void* close = std::memchr(q + 1, '"', static_cast<std::size_t>(mEnd - q - 1));
            if (!close) return false;
            q = static_cast<const char*>(close) + 1;
        } else {
            const char* start = q;
            while (q < mEnd && IsNameChar(*q)) ++q;
            if (q == start) return false;
        }
        while (q < mEnd && (*q == ' ' || *q == '\t')) ++q;
        return q < mEnd && *q == ':';
    }

    bool ParseList(std::vector<Record>& out, std::size_t depth, bool top)
    {
        for (;;) {
            SkipSpace();
            if (AtEnd()) return top ? true : Fail(mCursor, "missing '}'");
            if (*mCursor == '}') {
                if (top) return Fail(mCursor, "unexpected '}'");
                ++mCursor;
                return true;
            }
            if (depth > mLimits.maxDepth) return Fail(mCursor, "records nested too deeply");
            Record& rec = out.emplace_back();
            if (!ParseName(rec.name) || !ParseRecordBody(rec, depth)) return false;
        }
    }

    bool ParseName(std::string& name)
    {
        const char* start = mCursor;
        if (*mCursor == '"') {
            std::string_view quoted;
            if (!ParseQuoted(quoted)) return false;
            name = DecodeEntities(quoted);
            if (name.find('\0') != std::string::npos) return Fail(start, "NUL in record name");
        } else {
            while (mCursor < mEnd && IsNameChar(*mCursor)) ++mCursor;
            if (mCursor == start) return Fail(start, "expected a record name");
            name.assign(start, mCursor);
        }
        if (name.size() > kMaxNameLength) return Fail(start, "record name longer than 255 bytes");
        while (mCursor < mEnd && (*mCursor == ' ' || *mCursor == '\t')) ++mCursor;
        if (AtEnd() || *mCursor != ':') return Fail(mCursor, "expected ':' after the record name");
        ++mCursor;
        return true;
    }

    bool ParseQuoted(std::string_view& out)
    {
        const char* open = mCursor;
        const void* close = std::memchr(mCursor + 1, '"', static_cast<std::size_t>(mEnd - mCursor - 1));
        if (!close) return Fail(open, "unterminated string");
        const char* c = static_cast<const char*>(close);
        out = std::string_view(mCursor + 1, static_cast<std::size_t>(c - mCursor - 1));
        mCursor = c + 1;
        return true;
    }

    // After "Name:": values, then an optional nested block.
    bool ParseRecordBody(Record& rec, std::size_t depth)
    {
        SkipSpace();
        if (!AtEnd() && *mCursor == ',') {  // "Content: ," puts the first value on the next line
            ++mCursor;
            SkipSpace();
        }
        if (!AtEnd() && *mCursor == '*') return ParseArrayRecord(rec, depth);
        while (!AtEnd() && *mCursor != '{' && *mCursor != '}' && !AtRecordStart()) {
            if (!ParseValue(rec.values)) return false;
            SkipSpace();
            if (AtEnd() || *mCursor != ',') break;
            ++mCursor;
            SkipSpace();
        }
        if (rec.name == "Content") DecodeMedia(rec);
        if (AtEnd() || *mCursor != '{') return true;
        return ParseBlock(rec, depth);
    }

    bool ParseBlock(Record& rec, std::size_t depth)
    {
        ++mCursor;
        rec.block = true;
        return ParseList(rec.children, depth + 1, false);
    }

    std::string_view ReadToken()
    {
        const char* start = mCursor;
        while (mCursor < mEnd && !EndsToken(*mCursor)) ++mCursor;
        return std::string_view(start, static_cast<std::size_t>(mCursor - start));
    }

    bool ParseValue(std::vector<Value>& out)
    {
        const char* start = mCursor;
        if (*mCursor == '"') {
            std::string_view quoted;
            if (!ParseQuoted(quoted)) return false;
            out.push_back(Value::String(DecodeEntities(quoted)));
            return true;
        }
        const std::string_view token = ReadToken();
        if (token.empty()) return Fail(start, "expected a value");
        if (IsLetter(token[0]) && !IsFloatWord(token)) {
            // A bare letter is a byte value (Shading: T); longer words are kept as text.
            out.push_back(token.size() == 1 ? Value::Boolean(token[0]) : Value::String(std::string(token)));
            return true;
        }
        const NumberToken n = ParseNumber(token);
        switch (n.kind) {
        case NumberToken::Kind::Integer:
            if (n.integer >= std::numeric_limits<std::int32_t>::min() &&
                n.integer <= std::numeric_limits<std::int32_t>::max())
                out.push_back(Value::Int32(static_cast<std::int32_t>(n.integer)));
            else
                out.push_back(Value::Int64(n.integer));
            return true;
        case NumberToken::Kind::Float:
            out.push_back(Value::Float64(n.real));
            return true;
        case NumberToken::Kind::Invalid:
            break;
        }
        return Fail(start, "invalid value");
    }

    // "Name: *N { a: v,v,... }": the `a` child becomes one array value of the record.
    bool ParseArrayRecord(Record& rec, std::size_t depth)
    {
        const char* star = mCursor++;
        const NumberToken count = ParseNumber(ReadToken());
        if (count.kind != NumberToken::Kind::Integer || count.integer < 0)
            return Fail(star, "invalid array length");
        SkipSpace();
        if (AtEnd() || *mCursor != '{') return Fail(mCursor, "expected '{' after the array length");
        ++mCursor;
        // Each element takes at least two characters; never trust the declared count further,
        // and reserve no more than a bounded head start.
        const std::size_t expected = std::min({static_cast<std::size_t>(count.integer),
                                               static_cast<std::size_t>(mEnd - mCursor) / 2, kMaxReservedElements});
        bool haveArray = false;
        for (;;) {
            SkipSpace();
            if (AtEnd()) return Fail(mCursor, "missing '}'");
            if (*mCursor == '}') {
                ++mCursor;
                break;
            }
            std::string name;
            if (!ParseName(name)) return false;
            if (name == "a" && !haveArray) {
                haveArray = true;
                if (!ParseArrayElements(expected, rec.values)) return false;
                continue;
            }
            if (depth + 1 > mLimits.maxDepth) return Fail(mCursor, "records nested too deeply");
            Record& child = rec.children.emplace_back();
            child.name = std::move(name);
            if (!ParseRecordBody(child, depth + 1)) return false;
        }
        if (!haveArray) rec.values.push_back(Value::Int32Array({}));
        rec.block = !rec.children.empty();
        return true;
    }

    bool ParseArrayElements(std::size_t expected, std::vector<Value>& out)
    {
        const std::size_t maxElements = mLimits.maxArrayBytes / sizeof(double);
        ArrayBuilder array(std::min(expected, maxElements));
        std::size_t count = 0;
        SkipSpace();
        while (!AtEnd() && *mCursor != '}' && !AtRecordStart()) {
            const char* start = mCursor;
            const NumberToken n = ParseNumber(ReadToken());
            if (n.kind == NumberToken::Kind::Invalid) return Fail(start, "invalid array element");
            if (++count > maxElements) return Fail(start, "array larger than the limit");
            array.Add(n);
            SkipSpace();
            if (AtEnd() || *mCursor != ',') break;
            ++mCursor;
            SkipSpace();
        }
        out.push_back(array.Finish());
        return true;
    }

    // Embedded media: base64 text becomes the raw bytes.
    static void DecodeMedia(Record& rec)
    {
        for (Value& v : rec.values) {
            if (v.GetType() != Value::Type::String) continue;
            if (auto bytes = Base64Decode(v.ToString())) v = Value::Raw(std::move(*bytes));
        }
    }

    const char* mBegin;
    const char* mCursor;
    const char* mEnd;
    const ParseLimits& mLimits;
    const char* mErrorAt = nullptr;
    std::string mError;
};

std::optional<std::uint32_t> VersionFromHeader(const Document& doc)
{
    const Record* header = doc.Find("FBXHeaderExtension");
    const Record* version = header ? header->Find("FBXVersion") : nullptr;
    if (!version || version->values.empty() || !version->values[0].IsNumber()) return std::nullopt;
    const std::int64_t v = version->values[0].ToInt();
    if (v <= 0 || v > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return static_cast<std::uint32_t>(v);
}

}  // namespace

std::optional<std::uint32_t> AsciiBannerVersion(std::string_view text)
{
    text = SkipBom(text);
    while (!text.empty()) {
        const std::size_t skipped = text.find_first_not_of(" \t\r\n");
        if (skipped == std::string_view::npos || text[skipped] != ';') return std::nullopt;
        text.remove_prefix(skipped);
        const std::size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        const std::size_t at = line.find("FBX ");
        if (at != std::string_view::npos) {
            const std::string_view v = line.substr(at + 4);
            if (v.size() >= 5 && IsDigit(v[0]) && v[1] == '.' && IsDigit(v[2]) && v[3] == '.' && IsDigit(v[4]))
                return static_cast<std::uint32_t>((v[0] - '0') * 1000 + (v[2] - '0') * 100 + (v[4] - '0') * 10);
        }
        if (nl == std::string_view::npos) return std::nullopt;
        text.remove_prefix(nl + 1);
    }
    return std::nullopt;
}

bool LooksLikeAsciiFbx(std::string_view text)
{
    if (AsciiBannerVersion(text)) return true;
    text = SkipBom(text);
    for (;;) {
        const std::size_t skipped = text.find_first_not_of(" \t\r\n");
        if (skipped == std::string_view::npos) return false;
        text.remove_prefix(skipped);
        if (text[0] != ';') break;
        const std::size_t nl = text.find('\n');
        if (nl == std::string_view::npos) return false;
        text.remove_prefix(nl + 1);
    }
    return text.starts_with("FBXHeaderExtension:");
}

bool ParseAscii(std::string_view text, Document& out, std::string& error, const ParseLimits& limits)
{
    const std::optional<std::uint32_t> banner = AsciiBannerVersion(text);
    AsciiParser parser(SkipBom(text), limits);
    if (!parser.Run(out, error)) return false;
    const std::optional<std::uint32_t> version = VersionFromHeader(out);
    if (!version && !banner) {
        error = "ASCII FBX: no file version (neither banner nor FBXHeaderExtension/FBXVersion)";
        return false;
    }
    out.version = version ? *version : *banner;
    out.ascii = true;
    return true;
}

}  // namespace lodsdk::fbx::detail
