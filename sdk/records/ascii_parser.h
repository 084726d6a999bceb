#pragma once
// ASCII FBX text -> record tree.

#include "sdk/records/record.h"

#include <optional>

namespace lodsdk::fbx::detail {

bool ParseAscii(std::string_view text, Document& out, std::string& error, const ParseLimits& limits);

// Version from a "; FBX 7.3.0 project file" banner among the leading comment lines.
std::optional<std::uint32_t> AsciiBannerVersion(std::string_view text);

// True when the text opens with such a banner or with an FBXHeaderExtension record.
bool LooksLikeAsciiFbx(std::string_view text);

}  // namespace lodsdk::fbx::detail
