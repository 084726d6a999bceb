#pragma once
// Standard base64 (RFC 4648, '=' padding), as ASCII FBX files embed media.

#include <optional>
#include <string>
#include <string_view>

namespace lodsdk::fbx::detail {

void Base64Append(std::string_view bytes, std::string& out);
// Decodes canonical base64 only (padded to a multiple of four, unused bits zero), so that
// encoding the result gives back the same text. Nothing on anything else.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace lodsdk::fbx::detail
