#include "sdk/records/ascii_numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace lodsdk::fbx::detail {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool LooksFloat(std::string_view t)
{
    for (char c : t)
        if (c == '.' || c == 'e' || c == 'E' || c == '#' || Lower(c) == 'n' || Lower(c) == 'i') return true;
    return false;
}

// "1.#INF", "-1.#IND", "1.#QNAN" as printed by one C runtime.
bool ParseRuntimeSpecial(std::string_view t, double& out)
{
    const std::size_t hash = t.find('#');
    if (hash == std::string_view::npos) return false;
    const bool negative = !t.empty() && t[0] == '-';
    const std::string_view word = t.substr(hash + 1);
    auto starts = [&](std::string_view p) { return EqualsIgnoringCase(word.substr(0, p.size()), p); };
    if (starts("INF")) out = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    else if (starts("IND") || starts("QNAN") || starts("SNAN") || starts("NAN")) out = std::numeric_limits<double>::quiet_NaN();
    else return false;
    return true;
}

// from_chars reports over- and underflow without a value: saturate by the exponent's sign.
double OutOfRangeValue(std::string_view t)
{
    const bool negative = t[0] == '-';
    const std::size_t e = t.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && e + 1 < t.size() && t[e + 1] == '-';
    const double magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    return negative ? -magnitude : magnitude;
}

}  // namespace

bool IsFloatWord(std::string_view t)
{
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.remove_prefix(1);
    // "nan(ind)" and the like: a newer C runtime's spelling of an indeterminate NaN.
    const bool nanWithPayload = EqualsIgnoringCase(t.substr(0, 4), "nan(") && t.back() == ')';
    return EqualsIgnoringCase(t, "nan") || EqualsIgnoringCase(t, "inf") || EqualsIgnoringCase(t, "infinity") || nanWithPayload;
}

NumberToken ParseNumber(std::string_view t)
{
    NumberToken out;
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    if (t.empty() || t[0] == '+') return out;
    const char* first = t.data();
    const char* last = t.data() + t.size();
    if (!LooksFloat(t)) {
        const auto [end, ec] = std::from_chars(first, last, out.integer);
        if (ec == std::errc() && end == last) {
            out.kind = NumberToken::Kind::Integer;
            return out;
        }
        if (ec != std::errc::result_out_of_range) return out;
    }
    if (ParseRuntimeSpecial(t, out.real)) {
        out.kind = NumberToken::Kind::Float;
        return out;
    }
    const auto [end, ec] = std::from_chars(first, last, out.real);
    if (end != last) return out;
    if (ec == std::errc::result_out_of_range) out.real = OutOfRangeValue(t);
    else if (ec != std::errc()) return out;
    out.kind = NumberToken::Kind::Float;
    return out;
}

std::size_t FormatDouble(double v, char* buf)
{
    const auto [end, ec] = std::to_chars(buf, buf + 31, v);
    std::size_t n = static_cast<std::size_t>(end - buf);
    if (std::isfinite(v) && !LooksFloat(std::string_view(buf, n))) {
        buf[n++] = '.';
        buf[n++] = '0';
    }
    (void)ec;
    return n;
}

std::size_t FormatInt(std::int64_t v, char* buf)
{
    const auto [end, ec] = std::to_chars(buf, buf + 31, v);
    (void)ec;
    return static_cast<std::size_t>(end - buf);
}

}  // namespace lodsdk::fbx::detail
