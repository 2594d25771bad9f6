// Base services: configuration variables, printf into strings, memory tags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "cfg_export.h"
#include "mem_export.h"

TEST(Configuration, OnOffOrTheDefault)
{
    const struct
    {
        const char* value; // null: unset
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
        const char* shown = c.value ? c.value : "unset";
        EXPECT_EQ(cfg_is_on("ZYD_TEST_SWITCH", false), c.when_default_off) << shown;
        EXPECT_EQ(cfg_is_on("ZYD_TEST_SWITCH", true), c.when_default_on) << shown;
    }
    unsetenv("ZYD_TEST_SWITCH");
    EXPECT_TRUE(cfg_is_on(nullptr, true));
}

TEST(RawSprintf, FormatsTextsOfAnyLength)
{
    EXPECT_EQ(MEM_DETAIL::stl_raw_sprintf("%s has %d partitions at 0x%08X", "flash", 3, 0x1000u),
              "flash has 3 partitions at 0x00001000");
    EXPECT_EQ(MEM_DETAIL::stl_raw_sprintf("%s", ""), "");
    const std::string option(100000, 'o');
    EXPECT_EQ(MEM_DETAIL::stl_raw_sprintf("[%s]", option.c_str()), "[" + option + "]");
}

TEST(MemoryTags, LiveWhileTheirInitialiserLives)
{
    const auto count = [](const char* tag) {
        const auto tags = MEM_INITIALIZER::live_tags();
        return std::count(tags.begin(), tags.end(), tag);
    };
    auto first = std::make_unique<MEM_INITIALIZER>("ZYD_TEST_TAG");
    {
        const MEM_INITIALIZER second("ZYD_TEST_TAG");
        EXPECT_EQ(count("ZYD_TEST_TAG"), 2);
    }
    EXPECT_EQ(count("ZYD_TEST_TAG"), 1);
    first.reset();
    EXPECT_EQ(count("ZYD_TEST_TAG"), 0);
}
