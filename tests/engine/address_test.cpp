// Address texts read as 32-bit numbers, as specified and in the checked form.
#include <gtest/gtest.h>

#include <string>

#include "zyd_util.h"

TEST(AddressTexts, ReadLikeTheStandardUnsignedConversion)
{
    const struct
    {
        std::string text;
        unsigned int value; // convert_string_to_dword
        bool checked;       // try_convert_string_to_dword succeeds, with the same value
    } cases[] = {
        {"0x10", 16, true},
        {"10", 10, true},
        {"0X10", 0, true},   // only a lower-case x makes it hexadecimal
        {" 12ab", 12, true}, // blanks skipped, the rest ignored
        {"\t7", 7, true},
        {"0", 0, true},      // the model's default
        {"0xFFFFFFFF", 0xFFFFFFFF, true},
        {"4294967295", 0xFFFFFFFF, true},
        {" 0x10", 0, true},  // not beginning with 0x: decimal, which stops at the x
        {"0x123456789", 0x23456789, false},     // nine digits: low 32 bits, or refused
        {"4294967296", 0, false},
        {"99999999999999999999999", 0xFFFFFFFF, false}, // past 64 bits
        {"-1", 0xFFFFFFFF, false},
        {"auto", 0, false},
        {"abc", 0, false},
        {"", 0, false},
        {" ", 0, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ZYD_UTIL::convert_string_to_dword(c.text), c.value) << '"' << c.text << '"';
        unsigned int value = 12345;
        EXPECT_EQ(ZYD_UTIL::try_convert_string_to_dword(c.text, value), c.checked) << '"' << c.text << '"';
        EXPECT_EQ(value, c.checked ? c.value : 12345u) << '"' << c.text << '"';
    }
}
