// Base services: configuration variables, printf into strings, memory tags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "cfg_export.h"
#include "mem_export.h"
#include "pgm_common.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

// Calls the base services directly, mostly with tables of inputs and the results expected for
// them. The environment is shared by the whole process, so the tests that read it set and unset
// their variables around the calls they check. Memory tags are likewise counted in one live list,
// which is why their test uses a tag of its own. The file test depends on its order, since its
// last checks need the file to be gone.
TEST(Configuration, OnOffOrTheDefault)
{
    const struct
    {
        const char* value; // null: unset
        // Each value is tried with both defaults. Where the two columns agree the value was
        // understood, and where they differ it was not and the default came through, as for "yes"
        // or " ON".
        bool when_default_off;
        bool when_default_on;
    } cases[] = {
        {nullptr, false, true}, {"ON", true, true},    {"on", true, true},   {"1", true, true},
        {"OFF", false, false},  {"Off", false, false}, {"0", false, false},  {"", false, true},
        {"yes", false, true},   {"10", false, true},   {" ON", false, true},
    };
    for (const auto& c : cases)
    {
        if (c.value)
            setenv("ZYD_TEST_SWITCH", c.value, 1);
        else
            unsetenv("ZYD_TEST_SWITCH");
        // An unset case has a null value, which gives no readable text for the failure message.
        const char* shown = c.value ? c.value : "unset";
        EXPECT_EQ(cfg_is_on("ZYD_TEST_SWITCH", false), c.when_default_off) << shown;
        EXPECT_EQ(cfg_is_on("ZYD_TEST_SWITCH", true), c.when_default_on) << shown;
    }
    unsetenv("ZYD_TEST_SWITCH");
    // A null name is treated like an unset variable and yields the default.
    EXPECT_TRUE(cfg_is_on(nullptr, true));
}

TEST(RawSprintf, FormatsTextsOfAnyLength)
{
    EXPECT_EQ(MEM_DETAIL::stl_raw_sprintf("%s has %d partitions at 0x%08X", "flash", 3, 0x1000u),
              "flash has 3 partitions at 0x00001000");
    EXPECT_EQ(MEM_DETAIL::stl_raw_sprintf("%s", ""), "");
    // Long enough to outgrow a buffer of guessed size: the result must hold all 100002 characters,
    // brackets included.
    const std::string option(100000, 'o');
    EXPECT_EQ(MEM_DETAIL::stl_raw_sprintf("[%s]", option.c_str()), "[" + option + "]");
}

TEST(MemoryTags, LiveWhileTheirInitialiserLives)
{
    const auto count = [](const char* tag) {
        const auto tags = MEM_INITIALIZER::live_tags();
        return std::count(tags.begin(), tags.end(), tag);
    };
    // Held by pointer so that its life can be ended by `reset` at a chosen point, after the scoped
    // one has gone.
    auto first = std::make_unique<MEM_INITIALIZER>("ZYD_TEST_TAG");
    {
        const MEM_INITIALIZER second("ZYD_TEST_TAG");
        // Equal tags are counted separately. If they were merged, the end of `second` would also
        // remove the entry of `first`.
        EXPECT_EQ(count("ZYD_TEST_TAG"), 2);
    }
    EXPECT_EQ(count("ZYD_TEST_TAG"), 1);
    first.reset();
    EXPECT_EQ(count("ZYD_TEST_TAG"), 0);
}

TEST(Configuration, StringVariablesAreTakenAsSet)
{
    std::string value = "kept";
    unsetenv("ZYD_TEST_TEXT");
    EXPECT_FALSE(cfg_get_string("ZYD_TEST_TEXT", value));
    // The caller's text survives a failed lookup, so it can be preset with a default.
    EXPECT_EQ(value, "kept");
    setenv("ZYD_TEST_TEXT", " a b ", 1);
    EXPECT_TRUE(cfg_get_string("ZYD_TEST_TEXT", value));
    EXPECT_EQ(value, " a b ");
    unsetenv("ZYD_TEST_TEXT");
}

TEST(ProgrammerUtilities, SplitKeepsPiecesInOrderAndDropsEmptyOnes)
{
    const auto split = [](const std::string& text) {
        return PGM_COMMON::split_string(text, ";", true, false, 0xFFFFFFFF, {}, "", true);
    };
    EXPECT_EQ(split("a;b"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(split(";;a b;;c;"), (std::vector<std::string>{"a b", "c"}));
    // Blanks are text, not emptiness: both pieces are kept and neither is trimmed.
    EXPECT_EQ(split(" ; "), (std::vector<std::string>{" ", " "}));
    EXPECT_TRUE(split("").empty());
    EXPECT_TRUE(split(";;").empty());
    // These two argument combinations are refused with an exception instead of giving a different
    // split.
    EXPECT_THROW(PGM_COMMON::split_string("a;b", ";", false, false, 0xFFFFFFFF, {}, "", true), std::invalid_argument);
    EXPECT_THROW(PGM_COMMON::split_string("a;b", ";", true, false, 1, {}, "", true), std::invalid_argument);
}

TEST(ProgrammerUtilities, WordsTextsAndComparisons)
{
    const unsigned char bytes[] = {0x95, 0x48, 0x29, 0x62, 'C', 'M', 'F', 0, 'D', 'C', 'I', 'O'};
    // The first byte is the lowest one: 95 48 29 62 in memory reads as 0x62294895.
    EXPECT_EQ(PGM_COMMON::get_dword(bytes), 0x62294895u);
    EXPECT_EQ(PGM_COMMON::get_null_termination_string(bytes + 4, 4), "CMF");
    EXPECT_EQ(PGM_COMMON::get_null_termination_string(bytes + 8, 4), "DCIO"); // no NUL within the four bytes
    EXPECT_EQ(PGM_COMMON::get_null_termination_string(bytes + 8, 0), "");
    EXPECT_TRUE(PGM_COMMON::compare_string("CMF", "CMF", false));
    EXPECT_FALSE(PGM_COMMON::compare_string("CMF", "cmf", false));
    EXPECT_TRUE(PGM_COMMON::compare_string("CMF", "cmf", true));
    EXPECT_FALSE(PGM_COMMON::compare_string("CMF", "CMF ", true));
}

TEST(ProgrammerUtilities, SizeQueryAndBoundedReads)
{
    const std::string path = testing::TempDir() + "base_read_" + std::to_string(getpid());
    // The stream is a temporary that closes at the end of this statement, so the ten bytes are on
    // disk before the size is asked for.
    std::ofstream(path, std::ios::binary) << "0123456789";
    std::uint64_t size = 0;
    ASSERT_TRUE(PGM_COMMON::get_input_bin_file_size(path, size));
    EXPECT_EQ(size, 10u);
    char buffer[4] = {};
    // 6 + 4 = 10 is exactly the file's end and still a full read. One byte further on, the next
    // read falls short and fails.
    ASSERT_TRUE(PGM_COMMON::read_input_bin_file(path, 6, buffer, 4));
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_FALSE(PGM_COMMON::read_input_bin_file(path, 7, buffer, 4)); // ends before the fourth byte
    // Taken as a signed 64-bit offset this is -16, so it checks that huge offsets are refused and
    // do not turn negative.
    EXPECT_FALSE(PGM_COMMON::read_input_bin_file(path, 0xFFFFFFFFFFFFFFF0u, buffer, 4));
    EXPECT_FALSE(PGM_COMMON::get_input_bin_file_size(testing::TempDir(), size)); // a directory
    std::remove(path.c_str());
    EXPECT_FALSE(PGM_COMMON::get_input_bin_file_size(path, size));
    EXPECT_FALSE(PGM_COMMON::read_input_bin_file(path, 0, buffer, 1));
}

TEST(ProgrammerUtilities, CommonDataDirectoryEndsInASeparator)
{
    ::unsetenv("ZYD_DATA_DIR");
    const std::string built_in = PGM_COMMON::pgm_get_common_programmer();
    EXPECT_EQ(built_in, ZYD_TEST_DATA_DIR);
    const struct
    {
        const char* value;
        std::string expected;
    } cases[] = {{"/tmp/zyd-data", "/tmp/zyd-data/"}, {"/tmp/zyd-data/", "/tmp/zyd-data/"}, {"", built_in}};
    for (const auto& c : cases)
    {
        ::setenv("ZYD_DATA_DIR", c.value, 1);
        // A separator is added only where it is missing, and an empty variable counts as unset.
        EXPECT_EQ(PGM_COMMON::pgm_get_common_programmer(), c.expected) << "'" << c.value << "'";
    }
    ::unsetenv("ZYD_DATA_DIR");
}

TEST(ProgrammerUtilities, ReverseByteMirrorsTheBits)
{
    // Worked by hand: 0xA2 is 10100010, which mirrored is 01000101, or 0x45.
    const unsigned char cases[][2] = {{0x00, 0x00}, {0x01, 0x80}, {0xA2, 0x45}, {0x55, 0xAA}, {0xF0, 0x0F}, {0xFF, 0xFF}};
    for (const auto& c : cases)
        EXPECT_EQ(PGM_COMMON::reverse_byte(c[0]), c[1]) << int(c[0]);
    // The counter is an `int` because an `unsigned char` would wrap from 255 to 0 and the loop
    // would not end.
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(PGM_COMMON::reverse_byte(PGM_COMMON::reverse_byte(static_cast<unsigned char>(byte))), byte);
}
