// Texts of the setup model in hexadecimal fields.
#include "zyd_flash_layout_text_internal.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "zyd_util.h"

namespace zyd_layout
{
QString hex_field_text(const std::string& stored)
{
    unsigned int value = 0;
    // Text that does not convert is shown unchanged, so the user sees what is stored.
    return ZYD_UTIL::try_convert_string_to_dword(stored, value) ? address_text(value) : text_of(stored);
}

bool hex_field_number(const QString& text, unsigned int& value)
{
    QString digits = text;
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits.remove(0, 2);
    // Characters outside Latin-1 turn into 0 and fail the test; the unsigned cast keeps isxdigit
    // within its valid range.
    const auto is_hex_digit = [](QChar c) { return std::isxdigit(static_cast<unsigned char>(c.toLatin1())) != 0; };
    // Limits the number to 32 bits: "FFFFFFFF" passes, "100000000" with nine digits does not.
    if (digits.isEmpty() || digits.size() > 8 || !std::all_of(digits.begin(), digits.end(), is_hex_digit))
        return false;
    value = digits.toUInt(nullptr, 16);
    return true;
}

std::string hex_field_value(const QString& text)
{
    unsigned int value = 0;
    return std_text(hex_field_number(text, value) ? address_text(value) : text);
}

std::string hex_field_value(const QString& text, const std::string& stored)
{
    // Normalising happens only after an edit; otherwise the stored spelling, such as "0x1000",
    // survives.
    return text == hex_field_text(stored) ? stored : hex_field_value(text);
}

QString address_text(std::uint64_t value)
{
    char text[24];
    // Eight digits are a minimum, padded with zeros: 4096 gives "0x00001000".
    std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(value));
    return QString::fromLatin1(text);
}
} // namespace zyd_layout
