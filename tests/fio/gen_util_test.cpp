/*
 * Checks the number readers, the text helpers and the test mode switch against tables of inputs.
 * The two number readers follow opposite rules: gen_atoi takes what it can from the front of a
 * text and wraps to 32 bits, while gen_parse_number refuses whatever is not entirely a number
 * within its bound. Code that moves from one to the other therefore changes which inputs it
 * accepts.
 */
#include "gen_util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct AtoiCase
{
    const char* text;
    std::uint32_t value;
};

class GenAtoi : public testing::TestWithParam<AtoiCase> {};

TEST_P(GenAtoi, ReadsTheNumberTheRuleGives)
{
    // Both overloads, for a plain pointer and for a std::string, must follow the same rule.
    EXPECT_EQ(gen_atoi(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
    EXPECT_EQ(gen_atoi(std::string(GetParam().text)), GetParam().value);
}

// A minus sign wraps as well, so "-1" gives 0xFFFFFFFF. Reading stops at the first character that
// does not fit: "12ab" is 12, and "0xg1" is 0 because no hex digit follows the prefix.
INSTANTIATE_TEST_SUITE_P(
    Texts, GenAtoi,
    testing::Values(AtoiCase{"0", 0}, AtoiCase{"421", 421}, AtoiCase{"4294967295", 0xFFFFFFFFu},
                    AtoiCase{"-1", 0xFFFFFFFFu}, AtoiCase{"-2147483648", 0x80000000u},
                    AtoiCase{"+7", 7},
                    // 2^32 + 5: only the low 32 bits stay
                    AtoiCase{"4294967301", 5},
                    // far beyond 64 bits: wraps, never undefined
                    AtoiCase{"99999999999999999999999", 0xF67FFFFFu},
                    AtoiCase{"0x1F", 0x1F}, AtoiCase{"0XfF", 0xFF}, AtoiCase{"0x80000000", 0x80000000u},
                    AtoiCase{"-0x1", 0xFFFFFFFFu}, AtoiCase{"  \t 12", 12}, AtoiCase{" -0x10", 0xFFFFFFF0u},
                    // decimal, never octal
                    AtoiCase{"010", 10}, AtoiCase{"12ab", 12}, AtoiCase{"0x", 0}, AtoiCase{"0xg1", 0},
                    AtoiCase{"PEM", 0}, AtoiCase{"", 0}, AtoiCase{"-", 0}, AtoiCase{"- 1", 0},
                    AtoiCase{"1 2", 1}));

TEST(GenAtoiNull, NullTextIsZero)
{
    EXPECT_EQ(gen_atoi(static_cast<const char*>(nullptr)), 0u);
}

TEST(GenParseNumber, TakesOnlyWholeNumbersWithinTheirBound)
{
    constexpr std::uint64_t dword = 0xFFFFFFFFu;
    constexpr std::uint64_t qword = ~std::uint64_t(0);
    struct Case { const char* text; std::uint64_t max; bool ok; std::uint64_t value; };
    // The bound is inclusive, and one above it is refused instead of wrapping: 4294967296 fails
    // for a dword, where keeping the low 32 bits would give 0. Signs, surrounding spaces and an
    // upper-case 0X are refused too, although gen_atoi accepts them.
    const Case cases[] = {
        {"0", dword, true, 0},
        {"010", dword, true, 10},
        {"4294967295", dword, true, 0xFFFFFFFFu},
        {"0xFFFFFFFF", dword, true, 0xFFFFFFFFu},
        {"0xab", dword, true, 0xAB},
        {"18446744073709551615", qword, true, qword},
        {"4294967296", dword, false, 0},
        {"0x100000000", dword, false, 0},
        {"18446744073709551616", qword, false, 0},
        {"10", 9, false, 0},
        {"", dword, false, 0},
        {"0x", dword, false, 0},
        {"0X10", dword, false, 0},
        {"-1", dword, false, 0},
        {"+1", dword, false, 0},
        {" 1", dword, false, 0},
        {"1 ", dword, false, 0},
        {"12a", dword, false, 0},
        {"0x1g", dword, false, 0},
    };
    for (const Case& c : cases)
    {
        // No row expects 77, so finding it afterwards proves that a refused text leaves the
        // caller's value untouched.
        std::uint64_t value = 77;
        EXPECT_EQ(gen_parse_number(c.text, c.max, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 77u) << c.text;
    }
}

TEST(GenTextHelpers, TrimsWhiteSpaceAtBothEndsOnly)
{
    // White space includes vertical tab and form feed, a text made up of nothing else becomes
    // empty, and inner spaces stay.
    const struct
    {
        std::string in, out;
    } cases[] = {{"  a b \t\r\n", "a b"}, {"\t", ""}, {"", ""}, {"x", "x"}, {" \v\fx y", "x y"}};
    for (const auto& c : cases)
    {
        std::string text = c.in;
        gen_remove_leading_and_trailing_white_spaces(text);
        EXPECT_EQ(text, c.out) << '"' << c.in << '"';
    }
}

TEST(GenTextHelpers, UpperCasesAsciiLettersInPlace)
{
    // The byte 0xE9 lies outside ASCII and must pass through unchanged, as must digits, the
    // underscore and the dot.
    std::string text = "kwstx8 Pem_1.a\xE9";
    stl_toupper(text);
    EXPECT_EQ(text, "KWSTX8 PEM_1.A\xE9");
}

} // namespace

namespace {

TEST(GenRegtestMode, FollowsItsConfigurationVariableAndIsOffByDefault)
{
    const struct
    {
        const char* value; // null: unset
        bool on;
    } cases[] = {{nullptr, false}, {"ON", true}, {"1", true}, {"0", false}, {"yes", false}};
    // The variable changes between passes within one process, so the mode has to be read anew on
    // each call; a remembered first answer would fail at the "ON" row.
    for (const auto& c : cases)
    {
        // An unset variable and one with a value need different calls, since setenv takes no null
        // value. Its last argument makes it overwrite the value from the previous row.
        if (c.value)
            ::setenv("TST_REGTEST_MODE", c.value, 1);
        else
            ::unsetenv("TST_REGTEST_MODE");
        EXPECT_EQ(tst_is_regtest_mode(), c.on) << (c.value ? c.value : "unset");
    }
    ::unsetenv("TST_REGTEST_MODE");
}

} // namespace
