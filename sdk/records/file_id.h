#pragma once
// The 16-byte FileId record and the footer code of a binary file: both follow from its
// CreationTime string "YYYY-MM-DD HH:MM:SS:mmm".

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lodsdk::fbx::detail {

constexpr std::size_t kCreationTimeLength = 23;
constexpr std::string_view kDefaultCreationTime = "1970-01-01 10:00:00:000";

using Block16 = std::array<std::uint8_t, 16>;

// True for a string of the CreationTime shape (digits and separators in place).
bool IsCreationTime(std::string_view t);
std::string FormatCreationTime(int year, int month, int day, int hour, int minute, int second,
                                 int millisecond);

// `t` must satisfy IsCreationTime().
Block16 FileIdFor(std::string_view t);
Block16 FooterCodeFor(std::string_view t);

}  // namespace lodsdk::fbx::detail
