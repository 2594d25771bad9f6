// Private to the units that show the setup model's texts in widgets (the Configuration Device tab,
// its dialogs and model, the output-file dialog): texts both ways and addresses in hexadecimal
// fields.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace zyd_layout
{
// Text of the setup model and of the widgets: UTF-8 both ways.
inline QString text_of(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}
inline std::string std_text(const QString& text)
{
    return text.toUtf8().toStdString();
}
// A stored address for a hexadecimal field: "0x%08X" of it read as the engine reads addresses
// ("0x" hexadecimal, else decimal); a text the engine cannot read stays as it is.
QString hex_field_text(const std::string& stored);
// What a hexadecimal field holds: "0x%08X" of its digits, read as hexadecimal with or without
// "0x"; an empty field, or text that is no such number, as it is.
std::string hex_field_value(const QString& text);
// What a hexadecimal field opened on a stored text returns: that text while the field still shows
// it as opened, so a plain OK writes back what was read; otherwise hex_field_value.
std::string hex_field_value(const QString& text, const std::string& stored);
// The number a hexadecimal field holds: up to eight digits after an optional "0x"; false for an
// empty field or other text.
bool hex_field_number(const QString& text, unsigned int& value);
// "0x%08X"; a value past 32 bits keeps all its digits.
QString address_text(std::uint64_t value);
} // namespace zyd_layout
