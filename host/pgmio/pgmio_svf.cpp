/*
 * Reads a frequency text in one pass: the leading digits build the number, and the rest must be a
 * unit that unit_factor knows. Both overflow tests divide the limit instead of multiplying the
 * value, so nothing wraps before it is refused.
 */
#include "pgmio_svf.h"

#include <cctype>
#include <limits>

namespace
{
std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The factor of a unit text; 0 for an unknown one.
std::uint64_t unit_factor(const std::string& unit)
{
    const std::string name = lower(unit);
    if (name.empty() || name == "hz")
        return 1;
    if (name == "khz")
        return 1000;
    if (name == "mhz")
        return 1000000;
    return 0;
}
} // namespace

std::uint64_t PGMIO_SVF::convert_frequency_string_to_uint(const std::string& text)
{
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    std::size_t digits = 0;
    std::uint64_t number = 0;
    for (; digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])); ++digits)
    {
        const unsigned digit = static_cast<unsigned>(text[digits] - '0');
        if (number > (max - digit) / 10)
            return 0;
        number = number * 10 + digit;
    }
    // The whole rest counts as the unit: "10khz" leaves "khz" and gives 10000, while "1.5MHz"
    // leaves ".5MHz" and gives 0.
    const std::uint64_t factor = unit_factor(text.substr(digits));
    if (digits == 0 || factor == 0 || number > max / factor)
        return 0;
    return number * factor;
}
