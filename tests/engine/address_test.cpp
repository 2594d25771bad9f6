// Address texts read as 32-bit numbers: the standard unsigned conversion, its checked form, and
// the whole-text form that refuses anything around the number; the "auto" address.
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
        bool whole;         // try_convert_whole_string_to_dword succeeds, with the same value
    } cases[] = {
        {"0x10", 16, true, true},
        {"10", 10, true, true},
        {"0x000000A2", 0xA2, true, true},
        {"0X10", 0, true, false},   // only a lower-case x makes it hexadecimal
        {" 12ab", 12, true, false}, // blanks skipped, the rest ignored
        {"12ab", 12, true, false},
        {"\t7", 7, true, false},
        {"+7", 7, true, false},
        {"0x+7", 0, true, false},   // the 0 before the x
        {"0", 0, true, true},      // the model's default
        {"0xFFFFFFFF", 0xFFFFFFFF, true, true},
        {"4294967295", 0xFFFFFFFF, true, true},
        {" 0x10", 0, true, false},  // not beginning with 0x: decimal, which stops at the x
        {"0x", 0, true, false},     // the 0 before the x
        {"0x123456789", 0x23456789, false, false},     // nine digits: low 32 bits, or refused
        {"4294967296", 0, false, false},
        {"99999999999999999999999", 0xFFFFFFFF, false, false}, // past 64 bits
        {"-1", 0xFFFFFFFF, false, false},
        {"auto", 0, false, false},
        {"abc", 0, false, false},
        {"", 0, false, false},
        {" ", 0, false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ZYD_UTIL::convert_string_to_dword(c.text), c.value) << '"' << c.text << '"';
        unsigned int value = 12345;
        EXPECT_EQ(ZYD_UTIL::try_convert_string_to_dword(c.text, value), c.checked) << '"' << c.text << '"';
        EXPECT_EQ(value, c.checked ? c.value : 12345u) << '"' << c.text << '"';
        value = 12345;
        EXPECT_EQ(ZYD_UTIL::try_convert_whole_string_to_dword(c.text, value), c.whole) << '"' << c.text << '"';
        EXPECT_EQ(value, c.whole ? c.value : 12345u) << '"' << c.text << '"';
    }
}

TEST(AddressTexts, OnlyTheWordAutoLeavesTheAddressToTheWriter)
{
    EXPECT_TRUE(ZYD_UTIL::is_auto("auto"));
    for (const char* text : {"AUTO", "auto ", "", "0xFFFFFFFF", "0"})
        EXPECT_FALSE(ZYD_UTIL::is_auto(text)) << '"' << text << '"';
}
