// Settings, certificates, flash loader, raw files and assignments.
#include "assistant_test_util.h"

namespace {

// The tests here call set with an option and a list of pair(number, text) parameters, then compare
// three results: the returned bool, the captured debug lines, and the elements that now exist
// under root().
class SmallWriters : public AssistantTest
{
protected:
    // Gives null while no settings element exists, so tests assert on it before reading
    // attributes. The root is looked up on each call, so the helper still works after a test
    // replaces m_root.
    PGM_COMMON_XML_ZYD_SETTINGS* settings() const { return root()->settings.empty() ? nullptr : root()->settings[0]; }
};

TEST_F(SmallWriters, SettingsWriteTheirTwoAttributes)
{
    // Parameter 15 appears twice in one list, which is accepted: the call succeeds and a single
    // mode remains.
    ASSERT_TRUE(set(ZYD_CMD_OPT_SETTINGS, {pair(14, "db/dir"), pair(15, "420"), pair(15, "421")}));
    ASSERT_NE(settings(), nullptr);
    EXPECT_EQ(settings()->attribute.custom_db_dir, "db/dir");
    EXPECT_EQ(settings()->attribute.mode, PGM_COMMON_XML_ENUM_KWSTX8);

    // A second list changes the one settings element.
    ASSERT_TRUE(set(ZYD_CMD_OPT_SETTINGS, {pair(15, "424")}));
    // The second list names only parameter 15, so the directory written by the first call must
    // survive. Settings are merged into the existing element, not rebuilt from each list.
    EXPECT_EQ(root()->get_child_count(PGM_COMMON_XML_ENUM_SETTINGS, true), 1u);
    EXPECT_EQ(settings()->attribute.mode, PGM_COMMON_XML_ENUM_INTERNAL);
    EXPECT_EQ(settings()->attribute.custom_db_dir, "db/dir");
}

TEST_F(SmallWriters, SettingsReportForeignParametersButApplyTheRest)
{
    // The foreign parameters stand on both sides of the valid one, so the writer may neither stop
    // at the first unknown number nor undo what it wrote. False here means "something was not
    // recognized", not "nothing was written".
    EXPECT_FALSE(set(ZYD_CMD_OPT_SETTINGS, {pair(5, "x"), pair(14, "db"), pair(163, "y")}));
    ASSERT_NE(settings(), nullptr);
    EXPECT_EQ(settings()->attribute.custom_db_dir, "db");
    // The whole captured list is compared, which fixes one line per foreign parameter, in list
    // order, and no further output.
    EXPECT_EQ(debug_texts(), (std::vector<std::string>{"Set settings - unrecognized param 5",
                                                       "Set settings - unrecognized param 163"}));

    // Only foreign parameters still leave a settings element behind.
    m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
    // The root was just replaced, so the element found below can only come from this failing call
    // and not from the first half of the test.
    EXPECT_FALSE(set(ZYD_CMD_OPT_SETTINGS, {pair(80, "x")}));
    EXPECT_NE(settings(), nullptr);
}

TEST_F(SmallWriters, RefusedValueKeepsTheMemberAndNamesTheParameter)
{
    // A known mode is written first (419 reads back as ASX1), so that "unchanged" can be checked
    // against a value the test chose itself.
    ASSERT_TRUE(set(ZYD_CMD_OPT_SETTINGS, {pair(15, "419")}));
    msg_capture::clear();
    // 523 is past the last enumeration value: refused by the element layer, result unchanged.
    EXPECT_TRUE(set(ZYD_CMD_OPT_SETTINGS, {pair(15, "523")}));
    // Unlike a foreign parameter, a refused value does not turn the result to false. It shows in
    // the debug line and in the member keeping ASX1.
    EXPECT_EQ(settings()->attribute.mode, PGM_COMMON_XML_ENUM_ASX1);
    EXPECT_TRUE(debugged("Set settings - invalid value for param 15"));
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

TEST_F(SmallWriters, EmptyListsCreateNothing)
{
    // Each row pairs an option with the one line it logs for an empty list. The certificate row
    // has the same text as in the missing-identity test below, because an empty list and a list
    // without a certificate are reported alike.
    const struct
    {
        PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option;
        const char* line;
    } cases[] = {
        {ZYD_CMD_OPT_SETTINGS, "Set settings - param list is empty"},
        {ZYD_CMD_OPT_CERT, "Set cert - missing inter cert in param list"},
        {ZYD_CMD_OPT_FLASH_LOADER, "Set flash loader - param list is empty"},
        {ZYD_CMD_OPT_RAW_FILE, "Set raw file - param list is empty"},
        {ZYD_CMD_OPT_ASSIGNMENT, "Set assignments - param list is empty"},
        {ZYD_CMD_OPT_OUTPUT_FILE, "Set output file - param list is empty"},
        {ZYD_CMD_OPT_FLASH_DEVICE, "Set flash device - param list is empty"},
        {ZYD_CMD_OPT_BITSTREAM, "Set bitstream - param list is empty"},
    };
    for (const auto& c : cases)
    {
        // The comparison below covers everything captured, so a line left from the previous row
        // would make the next one fail.
        msg_capture::clear();
        EXPECT_FALSE(set(c.option, {})) << c.option;
        EXPECT_EQ(debug_texts(), std::vector<std::string>{c.line});
    }
    // Checked once after all the calls on the same root: no option may leave even an empty
    // container. This differs from settings with only foreign parameters, where an element does
    // stay behind.
    EXPECT_EQ(root_shape(), std::vector<unsigned>(7, 0));
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

TEST_F(SmallWriters, MissingIdentityIsLoggedAndFailsExceptForAssignments)
{
    // Parameter 14 belongs to settings, so for every option in this table the list is filled but
    // lacks the parameter that identifies the element. Settings itself is left out because it
    // would accept 14.
    const PARAMS foreign = {pair(14, "db")};
    const struct
    {
        PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option;
        const char* line;
        bool result;
        std::vector<unsigned> shape; // containers after the call
    } cases[] = {
        {ZYD_CMD_OPT_CERT, "Set cert - missing inter cert in param list", false, {0, 0, 0, 0, 0, 0, 0}},
        {ZYD_CMD_OPT_FLASH_LOADER, "Set flash loader - missing flash loader param", false, {0, 0, 0, 0, 0, 0, 0}},
        {ZYD_CMD_OPT_RAW_FILE, "Set raw file - missing id in param list", false, {0, 0, 0, 0, 0, 0, 0}},
        {ZYD_CMD_OPT_ASSIGNMENT, "Set assignments - missing partition id", true, {0, 0, 0, 0, 0, 0, 0}},
        {ZYD_CMD_OPT_FLASH_DEVICE, "Set flash device - missing id in param list", false, {0, 0, 0, 0, 0, 0, 0}},
        {ZYD_CMD_OPT_BITSTREAM, "Set bitstream - missing id in param list", false, {0, 0, 0, 0, 0, 0, 0}},
        // the output-file container comes before the type is looked at
        {ZYD_CMD_OPT_OUTPUT_FILE, "Set output file - missing id in param list", false, {0, 0, 0, 0, 0, 0, 1}},
    };
    // The root is not reset between rows, so each shape is the running total. The output-file row
    // has to stay last: its container would otherwise appear in the shapes of the rows after it.
    for (const auto& c : cases)
    {
        msg_capture::clear();
        EXPECT_EQ(set(c.option, foreign), c.result) << c.option;
        EXPECT_EQ(debug_texts(), std::vector<std::string>{c.line});
        EXPECT_EQ(root_shape(), c.shape) << c.option;
    }
}

TEST_F(SmallWriters, EveryCertListAddsOneCertWithItsFirstCertificatePath)
{
    // The lists run one after another on the same root, and the final comparison checks number,
    // order and text of the certs together: a.cer, a.cer, a.cer, c.cer.
    const struct
    {
        PARAMS params;
        const char* text;
    } lists[] = {
        {{pair(1, "a.cer")}, "a.cer"},
        {{pair(1, "a.cer")}, "a.cer"}, // the same path again is a second cert
        {{pair(1, "a.cer"), pair(1, "b.cer")}, "a.cer"},
        {{pair(5, "not.cer"), pair(1, "c.cer")}, "c.cer"}, // a foreign first pair is no certificate
    };
    std::vector<std::string> expected;
    for (const auto& list : lists)
    {
        // True is expected for the last list too, although it holds foreign parameter 5. Settings
        // and raw files return false in that situation.
        EXPECT_TRUE(set(ZYD_CMD_OPT_CERT, list.params));
        expected.push_back(list.text);
    }
    std::vector<std::string> texts;
    for (const auto* cert : ZYD_FILE_ASSISTANT::get_cert_elements(root()))
        texts.push_back(cert->value);
    EXPECT_EQ(texts, expected);
    // All four certs share one container, so later calls must reuse the one made by the first.
    EXPECT_EQ(root()->get_child_count(PGM_COMMON_XML_ENUM_CERTS, true), 1u);
}

TEST_F(SmallWriters, FlashLoaderIsOneElementHoldingTheLastName)
{
    // Both calls write the same element and the last 80 wins, first within a list and then across
    // calls: DEV_B after this line, DEV_D after the next. Parameter 118 identifies a flash device
    // elsewhere, but here it neither fails the call nor creates a device.
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_LOADER, {pair(80, "DEV_A"), pair(118, "ignored"), pair(80, "DEV_B")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_LOADER, {pair(80, "DEV_C"), pair(80, "DEV_D")}));
    const auto loaders = ZYD_FILE_ASSISTANT::get_flash_loader_elements(root());
    ASSERT_EQ(loaders.size(), 1u);
    EXPECT_EQ(loaders[0]->value, "DEV_D");
    EXPECT_TRUE(ZYD_FILE_ASSISTANT::get_flash_device_elements(root()).empty());
}

TEST_F(SmallWriters, RawFileWritesItsFiveParameters)
{
    // Parameter 5 is the id used for the lookup, and 2 becomes the element's own text rather than
    // an attribute. The switches accept different spellings: "ON" and "1" both read as true.
    ASSERT_TRUE(set(ZYD_CMD_OPT_RAW_FILE, {pair(5, "R1"), pair(2, "data/a.hex"), pair(3, "ON"), pair(4, "340"), pair(6, "1")}));
    const auto* raw = ZYD_FILE_ASSISTANT::get_raw_file_element(root(), "R1");
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->value, "data/a.hex");
    EXPECT_TRUE(raw->attribute.bitswap);
    EXPECT_EQ(raw->attribute.type, PGM_COMMON_XML_ENUM_HEX);
    EXPECT_TRUE(raw->attribute.uds_puf);

    // The same id again updates; other values stay unless given.
    ASSERT_TRUE(set(ZYD_CMD_OPT_RAW_FILE, {pair(5, "R1"), pair(3, "0")}));
    // The pointer fetched before the second call is read again below, which relies on the update
    // changing the element in place instead of replacing it.
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_raw_file_elements(root()).size(), 1u);
    EXPECT_FALSE(raw->attribute.bitswap);
    EXPECT_EQ(raw->value, "data/a.hex");
}

TEST_F(SmallWriters, RawFileReportsForeignParametersAndAppliesTheRest)
{
    // The path follows the foreign 87 in the list and must still be written, even though the call
    // returns false.
    EXPECT_FALSE(set(ZYD_CMD_OPT_RAW_FILE, {pair(5, "R1"), pair(87, "P1"), pair(2, "b.bin")}));
    const auto* raw = ZYD_FILE_ASSISTANT::get_raw_file_element(root(), "R1");
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->value, "b.bin");
    EXPECT_EQ(debug_texts(), std::vector<std::string>{"Set raw file - unrecogized param enum 87"});
}

TEST_F(SmallWriters, RawFileIdsAreCaseSensitive)
{
    // Ids match character by character, so a different case or a trailing space makes another raw
    // file. The id alone is enough to create one, and the ids come back in creation order.
    ASSERT_TRUE(set(ZYD_CMD_OPT_RAW_FILE, {pair(5, "A")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_RAW_FILE, {pair(5, "a")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_RAW_FILE, {pair(5, "A ")}));
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_raw_file_ids(root()), (std::vector<std::string>{"A", "a", "A "}));
}

class Assignments : public AssistantTest
{
protected:
    // Collects the reference texts in stored order, so that one vector comparison covers count,
    // order and content.
    std::vector<std::string> references(const std::string& partition) const
    {
        std::vector<std::string> texts;
        for (const auto* reference : ZYD_FILE_ASSISTANT::get_raw_file_id_elements(root(), partition))
            texts.push_back(reference->value);
        return texts;
    }
};

TEST_F(Assignments, PufPartitionReplacesAllReferencesInListOrder)
{
    // Leaves C and D behind for the next call to remove. If that call appended instead, the result
    // would be C, D, A, B.
    ASSERT_TRUE(set(ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "PUF"), pair(7, "C"), pair(7, "D")}));
    ASSERT_EQ(references("PUF"), (std::vector<std::string>{"C", "D"}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "PUF"), pair(7, "A"), pair(8, "455"), pair(7, "B"), pair(9, "0x10")}));
    EXPECT_EQ(references("PUF"), (std::vector<std::string>{"A", "B"}));
    // address mode and offset are not applied to PUF references
    for (const auto* reference : ZYD_FILE_ASSISTANT::get_raw_file_id_elements(root(), "PUF"))
    {
        EXPECT_EQ(reference->attribute.addr_mode, PGM_COMMON_XML_ENUM_AUTO);
        EXPECT_EQ(reference->attribute.addr_offset, "");
    }
}

TEST_F(Assignments, OtherPartitionsKeepOneReferenceWithTheLastValues)
{
    // Lower-case "puf" is expected to behave like P1, so only the exact spelling "PUF" gets the
    // list treatment of the test above.
    for (const char* partition : {"P1", "puf"})
    {
        // Parameter 8 stands between the two references, yet its mode ends up on the surviving
        // reference B. A value is therefore not tied to the 7 that precedes it.
        ASSERT_TRUE(set(ZYD_CMD_OPT_ASSIGNMENT, {pair(13, partition), pair(7, "A"), pair(8, "455"), pair(7, "B"), pair(9, "0x10")}));
        ASSERT_TRUE(set(ZYD_CMD_OPT_ASSIGNMENT, {pair(13, partition), pair(8, "456")}));
        EXPECT_EQ(references(partition), std::vector<std::string>{"B"}) << partition;
        const auto* reference = ZYD_FILE_ASSISTANT::get_raw_file_id_element(root(), partition);
        ASSERT_NE(reference, nullptr);
        // 8 without 7 changes nothing: the mode is the one given with the references
        EXPECT_EQ(reference->attribute.addr_mode, PGM_COMMON_XML_ENUM_ABS) << partition;
        EXPECT_EQ(reference->attribute.addr_offset, "0x10");
    }
}

TEST_F(Assignments, PageAndBitstreamReferenceLeaveOtherReferencesAlone)
{
    ASSERT_TRUE(set(ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "P1"), pair(7, "R1")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "P1"), pair(12, "3")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "P1"), pair(11, "457")})); // 11 without 10: nothing
    // The same rule as for raw file references: Y replaces X, and the section given before Y still
    // applies to it.
    ASSERT_TRUE(set(ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "P1"), pair(10, "X"), pair(11, "457"), pair(10, "Y")}));
    const auto* assignment = ZYD_FILE_ASSISTANT::get_assignment_element(root(), "P1");
    ASSERT_NE(assignment, nullptr);
    EXPECT_EQ(assignment->attribute.page, 3u);
    EXPECT_EQ(references("P1"), std::vector<std::string>{"R1"});
    ASSERT_EQ(assignment->bitstream_id.size(), 1u);
    EXPECT_EQ(assignment->bitstream_id[0]->value, "Y");
    EXPECT_EQ(assignment->bitstream_id[0]->attribute.section, PGM_COMMON_XML_ENUM_HPS);
    // Every call named partition P1, so all of them must have found the same assignment instead of
    // adding their own.
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_assignment_elements(root()).size(), 1u);
}

TEST_F(Assignments, ReferenceParametersWithoutTheirTextCreateNothing)
{
    // Parameters 8 and 9 need a 7, and 11 needs a 10. Without them the call still succeeds and the
    // partition id creates the assignment, but it stays without children.
    ASSERT_TRUE(set(ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "P1"), pair(8, "455"), pair(9, "4"), pair(11, "457")}));
    const auto* assignment = ZYD_FILE_ASSISTANT::get_assignment_element(root(), "P1");
    ASSERT_NE(assignment, nullptr);
    EXPECT_EQ(assignment->get_child_count(PGM_COMMON_XML_ENUM__INVALID__, true), 0u);
}

} // namespace
