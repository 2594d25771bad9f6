/*
 * Turns text into numbers, tidies text and offers a few small services to other code. Both number
 * readers take their digits from gen_digit_value: gen_atoi stops at the first character it cannot
 * use and wraps on overflow, while gen_parse_number refuses the whole text. File reading and the
 * test-mode switch are passed on to gen_input_file.h and the configuration, and nothing here keeps
 * state of its own.
 */
#include "gen_util.h"

#include "cfg_export.h"
#include "gen_input_file.h"

#include <cctype>
#include <cerrno>
#include <cstring>

namespace {

// The cast is needed because isspace is undefined for the negative values that a plain char above
// 0x7F may have.
bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

} // namespace

int gen_digit_value(char c, unsigned base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value >= 0 && static_cast<unsigned>(value) < base ? value : -1;
}

std::uint32_t gen_atoi(const char* text)
{
    if (!text)
        return 0;
    const char* p = text;
    while (is_space(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    unsigned base = 10;
    // p[1] is only looked at after a '0', so it is at worst the terminating NUL. A bare "0x"
    // leaves no digits and gives 0.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
    {
        base = 16;
        p += 2;
    }
    // Unsigned arithmetic wraps, so overlong text cannot overflow into undefined behaviour.
    std::uint64_t value = 0;
    for (int digit; (digit = gen_digit_value(*p, base)) >= 0; ++p)
        value = value * base + static_cast<std::uint64_t>(digit);
    if (negative)
        value = ~value + 1;
    return static_cast<std::uint32_t>(value);
}

std::uint32_t gen_atoi(const std::string& text) { return gen_atoi(text.c_str()); }

bool gen_parse_number(const std::string& text, std::uint64_t max, std::uint64_t& value)
{
    const bool hex = text.size() > 2 && text[0] == '0' && text[1] == 'x';
    const unsigned base = hex ? 16 : 10;
    const std::size_t first = hex ? 2 : 0;
    if (text.size() == first)
        return false;
    std::uint64_t result = 0;
    for (std::size_t i = first; i < text.size(); ++i)
    {
        const int digit = gen_digit_value(text[i], base);
        // Tested before multiplying, so that result * base + digit can neither pass max nor wrap.
        // With max 255, "256" arrives here with result 25 and digit 6: (255 - 6) / 10 is 24, so it
        // is refused; for "255" the limit is 25 and it passes.
        if (digit < 0 || static_cast<std::uint64_t>(digit) > max ||
            result > (max - static_cast<std::uint64_t>(digit)) / base)
            return false;
        result = result * base + static_cast<std::uint64_t>(digit);
    }
    value = result;
    return true;
}

std::string gen_with_errno(const char* what)
{
    // errno is read here, so call this right after the failing call, before another one can change
    // it.
    return errno != 0 ? std::string(what) + " (" + std::strerror(errno) + ")" : std::string(what);
}

bool gen_read_small_file(const std::string& path, std::size_t max_size, std::string& text)
{
    std::string reason;
    return gen_read_input_file(path, GEN_INPUT_KIND::REGULAR_OR_PIPE, max_size, text, reason);
}

void gen_remove_leading_and_trailing_white_spaces(std::string& text)
{
    std::string::size_type end = text.size();
    while (end > 0 && is_space(text[end - 1]))
        --end;
    std::string::size_type begin = 0;
    while (begin < end && is_space(text[begin]))
        ++begin;
    text = text.substr(begin, end - begin);
}

void stl_toupper(std::string& text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
}

std::string gen_get_bitstream_encryption_legal_text()
{
    return "Encryption protects the configuration data only as well as its keys are kept. "
           "Store key files, password files and unencrypted images in a secure place, and "
           "check that the chosen options suit your device and your security needs before "
           "you program it.";
}

bool tst_is_regtest_mode() { return cfg_is_on("TST_REGTEST_MODE", false); }
