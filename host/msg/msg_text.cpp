// Message objects and how their texts are filled.
#include <cstdio>
#include <cstring>
#include <vector>

#include "msg_export.h"

namespace
{

// Placeholders are "%N!s!" with N from 1 to 99; anything else after a "%" is plain text.
constexpr std::size_t MAX_PLACEHOLDER_DIGITS = 2;

// The placeholder number at text, or 0 when text does not start a placeholder; length receives
// the placeholder's length.
unsigned parse_placeholder(const char* text, std::size_t* length)
{
    if (text[0] != '%')
        return 0;
    std::size_t digits = 0;
    unsigned number = 0;
    while (digits < MAX_PLACEHOLDER_DIGITS && text[1 + digits] >= '0' && text[1 + digits] <= '9')
    {
        number = number * 10 + static_cast<unsigned>(text[1 + digits] - '0');
        ++digits;
    }
    if (digits == 0 || number == 0 || std::strncmp(text + 1 + digits, "!s!", 3) != 0)
        return 0;
    *length = 1 + digits + 3;
    return number;
}

// The length of the valid UTF-8 sequence of two to four bytes at text, or 0.
std::size_t utf8_sequence(const unsigned char* text)
{
    const unsigned char lead = text[0];
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || text[1] < low || text[1] > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (text[i] < 0x80 || text[i] > 0xBF)
            return 0;
    return length;
}

// An argument as it is shown: names and contents of files may hold any bytes, so control
// characters and bytes that are no UTF-8 are written as "\x1b"; valid UTF-8 stays as it is.
void append_shown(std::string& text, const char* value)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(value);
    for (std::size_t i = 0; bytes[i] != 0;)
    {
        const unsigned char byte = bytes[i];
        if (byte >= 0x20 && byte < 0x7F)
        {
            text += static_cast<char>(byte);
            ++i;
        }
        else if (const std::size_t length = byte >= 0x80 ? utf8_sequence(bytes + i) : 0)
        {
            text.append(value + i, length);
            i += length;
        }
        else
        {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            text += escaped;
            ++i;
        }
    }
}

unsigned highest_placeholder(const char* format)
{
    unsigned highest = 0;
    for (const char* p = format; *p; ++p)
    {
        std::size_t length = 0;
        const unsigned number = parse_placeholder(p, &length);
        if (number > highest)
            highest = number;
        if (number)
            p += length - 1;
    }
    return highest;
}

std::string printf_text(const char* format, va_list args)
{
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    va_list fill;
    va_copy(fill, args);
    std::vsnprintf(text.data(), text.size() + 1, format, fill);
    va_end(fill);
    return text;
}

} // namespace

std::string msg_shown_argument(const std::string& text)
{
    std::string shown;
    append_shown(shown, text.c_str());
    return shown;
}

const char* msg_kind_name(MSG_KIND kind)
{
    switch (kind)
    {
    case MSG_KIND_E:
        return "E";
    case MSG_KIND_W:
        return "W";
    case MSG_KIND_I:
        return "I";
    case MSG_KIND_O:
        return "O";
    case MSG_KIND_YN:
        return "YN";
    case MSG_KIND_D:
        return "D";
    }
    return "?";
}

MSG_BASE::MSG_BASE(MSG_KIND kind, MSG_REPORT*) : m_kind(kind) {}

// Out of line so that the classes' vtables live in this library alone.
MSG_BASE::~MSG_BASE() = default;
MSG_E::~MSG_E() = default;
MSG_W::~MSG_W() = default;
MSG_I::~MSG_I() = default;
MSG_I_NULL::~MSG_I_NULL() = default;
MSG_W_NULL::~MSG_W_NULL() = default;
MSG_O::~MSG_O() = default;
MSG_YN::~MSG_YN() = default;
MSG_D::~MSG_D() = default;

void MSG_BASE::fill_args(const char* format, va_list args)
{
    m_text.clear();
    m_shown_length = 0;
    if (!format)
        return;
    if (m_kind == MSG_KIND_D)
    {
        m_text = printf_text(format, args);
        m_shown_length = m_text.size();
        return;
    }

    // Gather the arguments first, then copy the template once, so that nothing inserted is ever
    // scanned again.
    std::vector<const char*> values(highest_placeholder(format));
    va_list list;
    va_copy(list, args);
    for (auto& value : values)
    {
        value = va_arg(list, const char*);
        if (!value)
            value = "";
    }
    va_end(list);

    const char* key_slash = std::strrchr(format, '/');
    m_shown_length = std::string::npos;
    for (const char* p = format; *p;)
    {
        if (p == key_slash)
            m_shown_length = m_text.size();
        std::size_t length = 0;
        if (const unsigned number = parse_placeholder(p, &length))
        {
            append_shown(m_text, values[number - 1]);
            p += length;
        }
        else
        {
            m_text += *p++;
        }
    }
    if (m_shown_length == std::string::npos)
        m_shown_length = m_text.size();
}

void MSG_D::set_module_and_level(const char* module, MSG_D_LEVEL level)
{
    m_module = module ? module : "";
    m_level = level;
}
