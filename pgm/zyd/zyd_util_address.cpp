// Address, size and offset texts of the setup model read as 32-bit numbers.
#include "zyd_util.h"

#include <cerrno>
#include <cstdlib>

namespace
{
// The standard unsigned conversion: "0x" then hexadecimal, anything else decimal. False when no
// digit is read; value then is 0. A value past 64 bits saturates (errno ERANGE).
bool read_number(const std::string& text, unsigned long long& value, bool& out_of_range)
{
    const int base = text.compare(0, 2, "0x") == 0 ? 16 : 10;
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(start, &end, base);
    out_of_range = errno == ERANGE;
    return end != start;
}
} // namespace

unsigned int ZYD_UTIL::convert_string_to_dword(std::string text)
{
    unsigned long long value = 0;
    bool out_of_range = false;
    read_number(text, value, out_of_range);
    return static_cast<unsigned int>(value);
}

bool ZYD_UTIL::try_convert_string_to_dword(const std::string& text, unsigned int& value)
{
    unsigned long long number = 0;
    bool out_of_range = false;
    // A sign turns into a huge value, so "-1" is out of range as well.
    if (!read_number(text, number, out_of_range) || out_of_range || number > 0xFFFFFFFFull)
        return false;
    value = static_cast<unsigned int>(number);
    return true;
}
