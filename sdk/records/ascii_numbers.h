#pragma once
// Number tokens of ASCII FBX: integers, floats with any exponent form, nan/inf spellings.

#include <cstdint>
#include <string_view>

namespace lodsdk::fbx::detail {

struct NumberToken {
    enum class Kind { Invalid, Integer, Float } kind = Kind::Invalid;
    std::int64_t integer = 0;
    double real = 0.0;
};

// Parses a whole token: a float when it holds '.', an exponent, or a nan/inf spelling
// (including "1.#INF", "-1.#IND", "1.#QNAN", "INF", "NaN" and "-nan(ind)"); an integer
// otherwise (floats when beyond int64).
NumberToken ParseNumber(std::string_view token);

// True for tokens ParseNumber reads as a float although they start with a letter.
bool IsFloatWord(std::string_view token);

// Shortest text that reads back as the same double and as a float (an integral value
// gets ".0"). `buf` needs 32 chars; returns the length.
std::size_t FormatDouble(double v, char* buf);
std::size_t FormatInt(std::int64_t v, char* buf);

}  // namespace lodsdk::fbx::detail
