/*
 * Converts between a raw object name and its name and class parts. The two encodings differ in
 * separator and in order: binary puts the name first, ASCII the class.
 */
#include "sdk/records/record.h"

namespace lodsdk::fbx {

namespace {
// The length is given explicitly because the separator begins with a zero byte, at which a plain C
// string would end.
constexpr std::string_view kBinarySeparator{"\x00\x01", 2};
constexpr std::string_view kAsciiSeparator{"::"};
}  // namespace

ObjectName SplitObjectName(std::string_view raw, bool ascii)
{
    if (ascii) {
        // The first separator splits, so "Model::a::b" gives class "Model" and name "a::b".
        // Without a separator the whole text is the name and the class stays empty.
        const std::size_t at = raw.find(kAsciiSeparator);
        if (at == std::string_view::npos) return {std::string(raw), {}};
        return {std::string(raw.substr(at + kAsciiSeparator.size())), std::string(raw.substr(0, at))};
    }
    const std::size_t at = raw.find(kBinarySeparator);
    if (at == std::string_view::npos) return {std::string(raw), {}};
    return {std::string(raw.substr(0, at)), std::string(raw.substr(at + kBinarySeparator.size()))};
}

std::string JoinObjectName(std::string_view name, std::string_view className, bool ascii)
{
    std::string out;
    out.reserve(name.size() + className.size() + 2);
    if (ascii) {
        out.append(className).append(kAsciiSeparator).append(name);
    } else {
        out.append(name).append(kBinarySeparator).append(className);
    }
    return out;
}

}  // namespace lodsdk::fbx
