#include "sdk/records/record.h"

#include "sdk/records/ascii_numbers.h"
#include "sdk/records/base64.h"
#include "sdk/records/binary_only_records.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace lodsdk::fbx {

namespace {

constexpr std::uint32_t kFirstVersion7 = 7000;
// Plain value lists break before a comma past this width (6.x style continuation lines);
// 7.x `a:` lines break after a comma past the wider one.
constexpr std::size_t kValueLineWidth = 120;
constexpr std::size_t kArrayLineWidth = 2000;
constexpr std::string_view kBinaryNameSeparator{"\x00\x01", 2};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsIdentifier(std::string_view s)
{
    if (s.empty() || !(IsLetter(s[0]) || s[0] == '_')) return false;
    for (char c : s)
        if (!(IsLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    return true;
}

class AsciiWriter {
public:
    explicit AsciiWriter(std::uint32_t version) : mVersion7(version >= kFirstVersion7)
    {
        Banner(version);
    }

    std::string Finish(const Document& doc)
    {
        for (const Record& r : doc.records) {
            if (detail::IsBinaryOnlyTopLevel(r.name)) continue;
            if (r.name == "FBXHeaderExtension") WriteRecord(WithoutBinaryOnlyChildren(r), 0);
            else WriteRecord(r, 0);
            mOut += '\n';
        }
        return std::move(mOut);
    }

private:
    static Record WithoutBinaryOnlyChildren(const Record& header)
    {
        Record out = header;
        std::erase_if(out.children, [](const Record& c) { return detail::IsBinaryOnlyHeaderChild(c.name); });
        return out;
    }

    void Banner(std::uint32_t version)
    {
        char digits[3] = {static_cast<char>('0' + version / 1000 % 10), static_cast<char>('0' + version / 100 % 10),
                          static_cast<char>('0' + version / 10 % 10)};
        mOut += "; FBX ";
        mOut += digits[0];
        mOut += '.';
        mOut += digits[1];
        mOut += '.';
        mOut += digits[2];
        mOut += " project file\n; ----------------------------------------------------\n\n";
    }

    void Newline()
    {
        mOut += '\n';
        mLineStart = mOut.size();
    }

    void Indent(std::size_t depth) { mOut.append(depth, '\t'); }

    void WriteRecord(const Record& r, std::size_t depth)
    {
        Indent(depth);
        Name(r.name);
        mOut += ':';
        if (mVersion7 && r.values.size() == 1 && r.values[0].IsArray()) {
            ArrayBlock(r, depth);
            return;
        }
        const bool wroteValues = Values(r, depth);
        if (r.block || !r.children.empty()) {
            mOut += wroteValues ? " {" : "  {";
            Newline();
            Children(r, depth);
        } else {
            Newline();
        }
    }

    void Children(const Record& r, std::size_t depth)
    {
        for (const Record& c : r.children) WriteRecord(c, depth + 1);
        Indent(depth);
        mOut += '}';
        Newline();
    }

    void Name(const std::string& n)
    {
        if (IsIdentifier(n)) {
            mOut += n;
        } else {
            Quoted(n);
        }
    }

    // Values after "Name:", arrays flattened into the list; embedded media starts on the
    // next line ("Content: ,"). Returns whether anything was written.
    bool Values(const Record& r, std::size_t depth)
    {
        mFirstValue = true;
        mFirstPrefix = " ";
        if (r.name == "Content" && !r.values.empty() && r.values[0].GetType() == Value::Type::Raw) {
            mOut += " ,";
            Newline();
            Indent(depth + 1);
            mFirstPrefix = "";
        }
        for (const Value& v : r.values) WriteValue(v, depth);
        return !mFirstValue;
    }

    void BeginValue(bool isString, std::size_t depth)
    {
        if (mFirstValue) {
            mOut += mFirstPrefix;
            mFirstValue = false;
        } else {
            Separator(isString, depth);
        }
    }

    // ", " before strings and "," before numbers; long lines continue with the comma.
    void Separator(bool beforeString, std::size_t depth)
    {
        if (mOut.size() - mLineStart > kValueLineWidth) {
            Newline();
            Indent(depth + 1);
        }
        mOut += beforeString ? ", " : ",";
    }

    void WriteValue(const Value& v, std::size_t depth)
    {
        using T = Value::Type;
        if (!v.IsArray()) BeginValue(v.IsString(), depth);
        switch (v.GetType()) {
        case T::Bool: {
            const auto c = static_cast<char>(v.ToInt());
            if (IsLetter(c)) mOut += c;
            else Integer(v.ToInt());
            return;
        }
        case T::Int16: case T::Int32: case T::Int64: Integer(v.ToInt()); return;
        case T::Float32: case T::Float64: Real(v.ToDouble()); return;
        case T::String: StringValue(v.ToString()); return;
        case T::Raw: {
            mOut += '"';
            detail::Base64Append(v.ToString(), mOut);
            mOut += '"';
            return;
        }
        case T::BoolArray: case T::ByteArray: InlineElements(*v.Bytes(), depth); return;
        case T::Int32Array: InlineElements(*v.Int32s(), depth); return;
        case T::Int64Array: InlineElements(*v.Int64s(), depth); return;
        case T::Float32Array: InlineElements(*v.Float32s(), depth); return;
        case T::Float64Array: InlineElements(*v.Float64s(), depth); return;
        }
    }

    // 6.x: array elements are part of the record's plain value list.
    template <class E>
    void InlineElements(const std::vector<E>& elements, std::size_t depth)
    {
        for (const E& e : elements) {
            BeginValue(false, depth);
            Element(e);
        }
    }

    template <class E>
    void Element(E e)
    {
        if constexpr (std::is_floating_point_v<E>) Real(e);
        else Integer(static_cast<std::int64_t>(e));
    }

    // 7.x: "Name: *N {" / "a: v,v,..." / "}"; KeyAttrDataFloat holds float32 bit patterns.
    void ArrayBlock(const Record& r, std::size_t depth)
    {
        const Value& v = r.values[0];
        mOut += " *";
        Integer(static_cast<std::int64_t>(v.ArraySize()));
        mOut += " {";
        Newline();
        Indent(depth + 1);
        mOut += "a: ";
        using T = Value::Type;
        if (v.GetType() == T::Float32Array && r.name == "KeyAttrDataFloat") {
            WrappedElements(*v.Float32s(), [this](float f) { Integer(std::bit_cast<std::int32_t>(f)); });
        } else {
            switch (v.GetType()) {
            case T::BoolArray: case T::ByteArray: WrappedElements(*v.Bytes()); break;
            case T::Int32Array: WrappedElements(*v.Int32s()); break;
            case T::Int64Array: WrappedElements(*v.Int64s()); break;
            case T::Float32Array: WrappedElements(*v.Float32s()); break;
            default: WrappedElements(*v.Float64s()); break;
            }
        }
        Newline();
        Children(r, depth);
    }

    template <class E, class Print>
    void WrappedElements(const std::vector<E>& elements, Print print)
    {
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (i > 0) {
                mOut += ',';
                if (mOut.size() - mLineStart > kArrayLineWidth) Newline();
            }
            print(elements[i]);
        }
    }

    template <class E>
    void WrappedElements(const std::vector<E>& elements)
    {
        WrappedElements(elements, [this](E e) { Element(e); });
    }

    void Integer(std::int64_t v)
    {
        char buf[32];
        mOut.append(buf, detail::FormatInt(v, buf));
    }

    void Real(double v)
    {
        char buf[32];
        mOut.append(buf, detail::FormatDouble(v, buf));
    }

    // Binary object names ("Name\0\1Class", one separator) are written in ASCII form
    // ("Class::Name"); other strings as they are.
    void StringValue(const std::string& s)
    {
        const std::size_t at = s.find(kBinaryNameSeparator);
        if (at == std::string::npos || s.find(kBinaryNameSeparator, at + 1) != std::string::npos) {
            Quoted(s);
            return;
        }
        const ObjectName n = SplitObjectName(s, false);
        Quoted(JoinObjectName(n.name, n.className, true));
    }

    // '"' -> &quot;, CR -> &cr;, LF -> &lf;
    void Quoted(std::string_view s)
    {
        mOut += '"';
        std::size_t from = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const char c = s[i];
            const char* entity = c == '"' ? "&quot;" : c == '\r' ? "&cr;" : c == '\n' ? "&lf;" : nullptr;
            if (!entity) continue;
            mOut.append(s.substr(from, i - from));
            mOut += entity;
            from = i + 1;
        }
        mOut.append(s.substr(from));
        mOut += '"';
    }

    bool mVersion7;
    bool mFirstValue = true;
    std::string_view mFirstPrefix = " ";
    std::string mOut;
    std::size_t mLineStart = 0;
};

}  // namespace

std::string WriteAscii(const Document& doc, std::uint32_t version)
{
    AsciiWriter writer(version);
    return writer.Finish(doc);
}

}  // namespace lodsdk::fbx
