// Address, size, offset and type texts of the setup model read as 32-bit numbers, and the
// "auto" address.
#include "zyd_util.h"
#include "gen_util.h"
#include "zyd_util_internal.h"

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

bool ZYD_UTIL::try_convert_whole_string_to_dword(const std::string& text, unsigned int& value)
{
    std::uint64_t number = 0;
    if (!gen_parse_number(text, 0xFFFFFFFFull, number))
        return false;
    value = static_cast<unsigned int>(number);
    return true;
}

bool ZYD_UTIL::is_auto(const std::string& address)
{
    return address == zyd_util_internal::AUTO_ADDRESS;
}

std::string zyd_util_internal::whole_address_space_sentence(const std::string& owner)
{
    return BRISCA::fmt_sprintf(
        "Invalid address range [00000000-ffffffff] for '%s'. Its size of 0x100000000 bytes does not fit in 32 bits.", owner);
}
