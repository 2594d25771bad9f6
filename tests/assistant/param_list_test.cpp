/*
 * Checks the helpers that search parameter lists, the converters between value texts and numbers,
 * and the dispatcher that hands a list to the writer of its group. A list is a sequence of number
 * and text pairs in which a number may occur more than once, so the search tests fix which pair
 * counts. The converter tests use tables of texts and values, and the dispatcher tests then run
 * whole lists against a model and look at the containers and reports that result.
 */
#include "assistant_test_util.h"

#include <cstdint>

namespace {

using FA = ZYD_FILE_ASSISTANT;

TEST(ParamList, FindPairTakesTheLastPairAndLeavesTheOutputAloneWhenAbsent)
{
    const PARAMS params = {pair(5, "A"), pair(2, "a.hex"), pair(5, "B")};
    PARAM found = pair(99, "untouched");
    EXPECT_TRUE(FA::find_param_pair(params, param(5), found));
    EXPECT_EQ(found, pair(5, "B"));

    // The marker pair is put back first, because the successful search above has overwritten it.
    found = pair(99, "untouched");
    EXPECT_FALSE(FA::find_param_pair(params, param(4), found));
    EXPECT_EQ(found, pair(99, "untouched"));
    EXPECT_FALSE(FA::find_param_pair({}, param(5), found));
}

TEST(ParamList, FindPairListCopiesEveryPairInOrderAndClearsTheOutputFirst)
{
    const PARAMS params = {pair(7, "A"), pair(13, "PUF"), pair(7, "B")};
    PARAMS found = {pair(1, "stale")};
    FA::find_param_pair_list(params, param(7), found);
    EXPECT_EQ(found, (PARAMS{pair(7, "A"), pair(7, "B")}));

    // The output still holds the two pairs of the previous search. No match empties it, unlike
    // find_param_pair, which leaves its output as it was.
    FA::find_param_pair_list(params, param(8), found);
    EXPECT_TRUE(found.empty());
}

TEST(Converters, BoolIsTrueForExactlyThreeTexts)
{
    const struct
    {
        const char* text;
        bool value;
    } cases[] = {{"ON", true}, {"on", true}, {"1", true}, {"On", false}, {"oN", false}, {"true", false},
                 {"yes", false}, {"", false}, {" 1", false}, {"1 ", false}, {"01", false}, {"0", false}};
    for (const auto& c : cases)
        EXPECT_EQ(FA::convert_string_to_bool(c.text), c.value) << '"' << c.text << '"';
}

TEST(Converters, NumbersAndEnumsReadTheNumberText)
{
    // The leading number counts and the rest is dropped, so 12abc gives 12 and a text without a
    // number gives 0. 0x1A5 is 256 + 160 + 5 = 421, and -1 wraps to the largest value.
    const struct
    {
        const char* text;
        std::uint32_t value;
    } cases[] = {{"421", 421}, {"0x1A5", 421}, {"4294967295", 0xFFFFFFFFu}, {"-1", 0xFFFFFFFFu},
                 {"PEM", 0}, {"KWSTX8", 0}, {"", 0}, {"12abc", 12}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(FA::convert_string_to_dword(c.text), c.value) << c.text;
        // Enum texts are read as numbers too; the word PEM therefore gives 0, not the enum value
        // of that name.
        EXPECT_EQ(static_cast<std::uint32_t>(FA::convert_string_to_xml_enum(c.text)), c.value) << c.text;
    }
}

TEST(Converters, ValuesPrintAsSignedDecimalAndReadBack)
{
    // From 0x80000000 on the top bit is taken as the sign, so the printed text is negative.
    // Reading wraps it back to the same 32 bits, which the round trip below checks.
    const struct
    {
        std::uint32_t value;
        const char* text;
    } cases[] = {{0, "0"}, {421, "421"}, {0x7FFFFFFFu, "2147483647"}, {0x80000000u, "-2147483648"}, {0xFFFFFFFFu, "-1"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(FA::convert_dword_to_string(c.value), c.text);
        EXPECT_EQ(FA::convert_xml_enum_to_string(static_cast<PGM_COMMON_XML_ENUM>(c.value)), c.text);
        EXPECT_EQ(FA::convert_string_to_dword(FA::convert_dword_to_string(c.value)), c.value);
    }
    EXPECT_EQ(FA::convert_bool_to_string(true), "1");
    EXPECT_EQ(FA::convert_bool_to_string(false), "0");
}

class Dispatcher : public AssistantTest {};

TEST_F(Dispatcher, OptionsOutsideTheGroupsAreInternalErrors)
{
    for (auto option : {ZYD_CMD_OPT_INVALID, ZYD_CMD_OPT_NO_GROUP, static_cast<PGM_COMMON_XML_ZYD_CMD_OPT_ENUM>(1000)})
    {
        msg_capture::clear();
        EXPECT_FALSE(set(option, {pair(14, "db")})) << option;
        EXPECT_EQ(internal_error_conditions(), std::vector<std::string>{"Unsupported option in psf set function"});
        const auto errors = msg_capture::internal_errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].module, "ZYD_COMMON");
        EXPECT_EQ(errors[0].file, "pgm/zyd/zyd_file_assistant");
    }
    // A refused option must not leave an empty container behind in the root.
    EXPECT_EQ(root_shape(), std::vector<unsigned>(7, 0));
}

TEST_F(Dispatcher, NullRootIsAnInternalErrorOfEveryEntry)
{
    EXPECT_FALSE(FA::set(nullptr, ZYD_CMD_OPT_SETTINGS, {pair(14, "db")}));
    EXPECT_FALSE(FA::set_output_file(nullptr, {pair(79, "425")}));
    EXPECT_FALSE(FA::set_cert(nullptr, {pair(1, "a.cer")}));
    EXPECT_EQ(internal_error_conditions(), (std::vector<std::string>{"object", "object", "object"}));
}

TEST_F(Dispatcher, EachGroupReachesItsWriter)
{
    // One list per group, each holding only what that group's writer needs.
    const struct
    {
        PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option;
        PARAMS params;
        PGM_COMMON_XML_ENUM container;
    } cases[] = {
        {ZYD_CMD_OPT_CERT, {pair(1, "a.cer")}, PGM_COMMON_XML_ENUM_CERTS},
        {ZYD_CMD_OPT_RAW_FILE, {pair(5, "R")}, PGM_COMMON_XML_ENUM_RAW_FILES},
        {ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "P")}, PGM_COMMON_XML_ENUM_ASSIGNMENTS},
        {ZYD_CMD_OPT_SETTINGS, {pair(14, "db")}, PGM_COMMON_XML_ENUM_SETTINGS},
        {ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425")}, PGM_COMMON_XML_ENUM_OUTPUT_FILES},
        {ZYD_CMD_OPT_FLASH_LOADER, {pair(80, "L")}, PGM_COMMON_XML_ENUM_FLASH_DEVICES},
        {ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F")}, PGM_COMMON_XML_ENUM_FLASH_DEVICES},
        {ZYD_CMD_OPT_BITSTREAM, {pair(163, "B")}, PGM_COMMON_XML_ENUM_BITSTREAMS},
    };
    for (const auto& c : cases)
    {
        // Loaders and devices share one container, so without a fresh root the device row would
        // pass on what the loader row left.
        m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
        EXPECT_TRUE(set(c.option, c.params)) << c.option;
        EXPECT_EQ(root()->get_child_count(c.container, true), 1u) << c.option;
    }
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

} // namespace
