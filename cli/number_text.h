#pragma once
// Numbers read from option parameters and percentage entries, the way strtol and strtod
// read them: leading white space skipped, reading stops at the first character that
// cannot continue the number, text without a number reads as 0.

#include <string>

namespace ostrel {

// Decimal integer (base 10, sign accepted); out-of-range text saturates like strtol.
long read_integer(const std::string& text);

// Narrowing that saturates instead of wrapping or overflowing.
int clamp_to_int(long value);

// The text before a '%': a floating-point number in any form strtod accepts, except that
// "nan" is no number and reads as 0, narrowed to float with saturation. A value too small
// for a float reads as the 0 it becomes.
float read_percent(const std::string& number);

// Whether text ends in '%'; if so, the text before it.
bool strip_percent(const std::string& text, std::string& number);

}  // namespace ostrel
