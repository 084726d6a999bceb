#include "cli/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace ostrel {
namespace {

double read_real(const std::string& text)
{
    const double value = std::strtod(text.c_str(), nullptr);
    return std::isnan(value) ? 0.0 : value;
}

float clamp_to_float(double value)
{
    // A finite double beyond the float range has no defined conversion.
    constexpr double largest = std::numeric_limits<float>::max();
    if (std::isfinite(value) && std::fabs(value) > largest)
        return static_cast<float>(std::copysign(largest, value));
    return static_cast<float>(value);
}

}  // namespace

long read_integer(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

int clamp_to_int(long value)
{
    using limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<long>(value, limits::min(), limits::max()));
}

float read_percent(const std::string& number)
{
    return clamp_to_float(read_real(number));
}

bool strip_percent(const std::string& text, std::string& number)
{
    if (text.empty() || text.back() != '%')
        return false;
    number = text.substr(0, text.size() - 1);
    return true;
}

}  // namespace ostrel
