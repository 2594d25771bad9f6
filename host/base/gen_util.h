// General text helpers shared by the programs and libraries.
#ifndef GEN_UTIL_H
#define GEN_UTIL_H

#include <cstddef>
#include <cstdint>
#include <string>

// Reads a number from text. Leading white space and one sign ('+' or '-') are skipped;
// a "0x" or "0X" prefix then makes the digits hexadecimal, anything else is decimal.
// Reading stops at the first character that is no digit. The value is accumulated in
// 64 bits and its low 32 bits are returned, so "-1" gives 0xFFFFFFFF. There is no error
// channel: text without digits (and a null pointer) gives 0.
std::uint32_t gen_atoi(const char* text);
std::uint32_t gen_atoi(const std::string& text);

// The checked form of the same rule, for text that must be a number: decimal digits, or
// hexadecimal digits after "0x"; no blanks, no sign, nothing after the digits, and a value of at
// most max. On failure value is untouched and the result is false.
bool gen_parse_number(const std::string& text, std::uint64_t max, std::uint64_t& value);

// Reads a whole small file (a regular file or a pipe, gen_input_file.h): false, text untouched,
// when it cannot be read or holds more than max_size bytes.
bool gen_read_small_file(const std::string& path, std::size_t max_size, std::string& text);

// The text followed by the system's reason in brackets when errno holds one: "what (reason)".
std::string gen_with_errno(const char* what);

// The value of one digit of the base (2 to 16, letters in any case); -1 for any other character.
int gen_digit_value(char c, unsigned base);

// Removes white space (as isspace accepts it) at both ends of the text, in place.
void gen_remove_leading_and_trailing_white_spaces(std::string& text);

// Upper-cases the text in place, byte by byte (ASCII letters only).
void stl_toupper(std::string& text);

// The disclaimer shown before a bitstream's encryption options.
std::string gen_get_bitstream_encryption_legal_text();

// Whether the process runs under the regression-test harness: the configuration
// variable TST_REGTEST_MODE, off unless set.
bool tst_is_regtest_mode();

#endif
