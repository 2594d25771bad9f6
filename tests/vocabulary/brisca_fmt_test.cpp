#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "brisca_fmt.h"

namespace
{
// An argument that brace-style formatting cannot show: {fmt} refuses a null C string.
const char* const unprintable = nullptr;
const std::string header = "ERROR: args not compatible with format string\n";
} // namespace

TEST(BriscaFmt, FormatsEverySupportedArgumentKind)
{
    enum LOCAL : std::uint32_t { SEVEN = 7 };
    const std::string s = "str";
    EXPECT_EQ(BRISCA::fmt_sprintf("%s|%s|%d|%u|%llu|%d|%d", "c", s, -3, 4u,
                                  static_cast<unsigned long long>(1) << 40, true, SEVEN),
              "c|str|-3|4|1099511627776|1|7");
    EXPECT_EQ(BRISCA::fmt_format("{}|{}|{}|{}", "c", s, 5, std::uint64_t(9)), "c|str|5|9");
}

TEST(BriscaFmt, ArgumentErrorTexts)
{
    struct Case { std::string got; std::string want; };
    const Case cases[] = {
        // A missing second argument: the error, the format, the one argument.
        {BRISCA::fmt_sprintf("Element \"%s\" does not support child element \"%s\"", "zyd"),
         header + "format: Element \"%s\" does not support child element \"%s\"\narg[0]: zyd\n"},
        // No arguments at all: only the two lines.
        {BRISCA::fmt_sprintf("%d"), header + "format: %d\n"},
        // Braces stand verbatim on the format line.
        {BRISCA::fmt_format("{} {}", 1), header + "format: {} {}\narg[0]: 1\n"},
        // An argument brace style cannot show is listed as such, the others still shown.
        {BRISCA::fmt_sprintf("%d %d %d", 1, unprintable, "x"),
         header + "format: %d %d %d\narg[0]: 1\narg[1]: (unprintable)\narg[2]: x\n"},
        // A character array runs over its length, embedded NUL included.
        {BRISCA::fmt_format("{}{}\0tail", 1), header + std::string("format: {}{}\0tail\n", 18) + "arg[0]: 1\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(BriscaFmt, HelpersReplaceTheResult)
{
    std::string result = "old";
    EXPECT_TRUE(BRISCA::fmt_sprintf_helper(result, "%d", fmt::make_printf_args(42)));
    EXPECT_EQ(result, "42");
    EXPECT_TRUE(BRISCA::fmt_format_helper(result, "{}", fmt::make_format_args(43)));
    EXPECT_EQ(result, "43");

    EXPECT_FALSE(BRISCA::fmt_sprintf_helper(result, "%s %s", fmt::make_printf_args(1)));
    EXPECT_EQ(result, "(unprintable)");
    result = "old";
    EXPECT_FALSE(BRISCA::fmt_format_helper(result, "{", fmt::make_format_args(1)));
    EXPECT_EQ(result, "(unprintable)");
}

TEST(BriscaFmt, ErrorTextLeavesNoUnprintablePrefix)
{
    const std::string text = BRISCA::fmt_sprintf("%s %s", "a");
    EXPECT_EQ(text.rfind(header, 0), 0u);
    EXPECT_EQ(text.find("(unprintable)"), std::string::npos);
}
