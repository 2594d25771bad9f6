// The list mode's layout and entries, the line formatter it shares, and the info mode.
#include "cmd_test_util.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "devdb_image.h"

namespace
{
// Checks the text that the list and info modes print, along with the messages they post. The line
// formatter is tested on literal results first, and the list tests then use it to build the
// entries they look for. ListMode runs the listing once in SetUp and its test cuts the captured
// text into two tables. InfoMode writes an image, makes it the framework's input, and compares the
// printed description in full. Both fixtures undo their environment variables in TearDown, since
// those outlive a test.
const std::string INDENT(36, ' ');

// The text may be at most 36 characters long: the subtraction is unsigned, and a longer text would
// ask for an enormous string. Longer names are therefore written out without it.
std::string pad(const std::string& text) { return text + std::string(36 - text.size(), ' '); }

TEST(FormatOptionString, WrapsAtColumnEightyUnderAThirtySixColumnIndent)
{
    // The lengths sit on both sides of column 80. After the indent of 36, a word of 44 ends at 80
    // and stays, while one of 45 would end at 81 and moves to a new line. The blank after a word
    // is not counted: 36 + 40 + 1 + 3 is 80, so "bbb" still fits and "bbbb" does not.
    const std::string name40(40, 'n'), word40(40, 'a'), word44(44, 'w'), word45(45, 'l');
    const struct
    {
        // Only blanks separate words, and runs of them shrink to one, while a tab or newline stays
        // inside its word. A word too long for any line is still put whole on a line of its own. A
        // name of 36 or more characters is followed by the description with no blank between.
        std::string option, description, result;
    } cases[] = {
        {"opt", "a b", pad("opt") + "a b "},
        {"opt", "  a   b  ", pad("opt") + "a b "},
        {"opt", "a\tb c\nd", pad("opt") + "a\tb c\nd "},
        {"opt", word40 + " bbb", pad("opt") + word40 + " bbb "},
        {"opt", word40 + " bbbb", pad("opt") + word40 + " \n" + INDENT + "bbbb "},
        {"opt", word44, pad("opt") + word44 + " "},
        {"opt", word45, pad("opt") + "\n" + INDENT + word45 + " "},
        {"opt", word45 + " " + word45, pad("opt") + "\n" + INDENT + word45 + " \n" + INDENT + word45 + " "},
        // a longer name is not cut, and the column still counts from 36
        {name40, "x " + word40, name40 + "x " + word40 + " "},
        {name40, word44, name40 + word44 + " "},
        {std::string(36, 'm'), "y", std::string(36, 'm') + "y "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZYD_CMD_FRAMEWORK::format_option_string(c.option, c.description), c.result) << c.description;
}

TEST(FormatOptionString, EmptyTextsAreAnInternalErrorAndGiveNothing)
{
    // One empty text is enough, whichever of the two it is.
    for (const auto& [option, description] : {std::pair<std::string, std::string>{"", "d"}, {"o", ""}})
    {
        // These tests have no fixture to clear the capture, and the second round would otherwise
        // still see the error of the first.
        msg_capture::clear();
        EXPECT_EQ(ZYD_CMD_FRAMEWORK::format_option_string(option, description), "");
        ASSERT_EQ(msg_capture::internal_errors().size(), 1u);
        // The condition is compared as text, so rewording the check in the formatter breaks this
        // test as well.
        EXPECT_EQ(msg_capture::internal_errors()[0].condition, "!option.empty() && !description.empty()");
        EXPECT_EQ(msg_capture::internal_errors()[0].module, "ZYD_CMD");
    }
}

class ListMode : public CmdTest
{
protected:
    void SetUp() override
    {
        // The base clears the captured messages first, so the check for internal errors covers the
        // listing made below.
        CmdTest::SetUp();
        // Has to be set before list_options runs, as the listing is made once, right here.
        setenv("PGM_COMMON_INI_FILE", (testing::TempDir() + "no_such_settings.ini").c_str(), 1);
        // Only one capture of standard output can be active at a time, so it is ended straight
        // after the call.
        testing::internal::CaptureStdout();
        framework().list_options();
        m_text = testing::internal::GetCapturedStdout();
    }
    void TearDown() override { unsetenv("PGM_COMMON_INI_FILE"); }

    // The names of the entries of one table, in order: the lines that start a word at column 0.
    std::vector<std::string> names(const std::string& table) const
    {
        std::vector<std::string> found;
        std::istringstream lines(table);
        // Wrapped description lines begin with blanks and separators with a dash, so both are
        // skipped. The name ends at the first blank. Callers cut the heading off first, because
        // "Output file type" would otherwise count as an entry.
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] != ' ' && line[0] != '-')
                found.push_back(line.substr(0, line.find(' ')));
        return found;
    }

    std::string m_text;
};

TEST_F(ListMode, PrintsTheTwoTablesWithTheirHeadings)
{
    const std::string separator(66, '-');
    const std::string types_heading = separator + "\n" + pad("Output file type") + "Description\n" + separator + "\n";
    const std::string options_heading = separator + "\n" + pad("Option") + "Description\n" + separator + "\n";
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // output begins with the heading.
    ASSERT_EQ(m_text.rfind(types_heading, 0), 0u);
    const std::size_t options_at = m_text.find(options_heading);
    ASSERT_NE(options_at, std::string::npos);
    // The types table is what lies between the two headings. The second heading includes its
    // leading separator, so none of it is left in the slice.
    const std::string types = m_text.substr(types_heading.size(), options_at - types_heading.size());
    EXPECT_EQ(names(types), (std::vector<std::string>{".ccert", ".ekp", ".hexout", ".jam", ".jbc", ".jic", ".pof", ".rbf",
                                                      ".rim", ".rpd", ".sof", ".svf", ".ttf"}));
    // the first type of an extension in key order stands for it
    EXPECT_NE(types.find(ZYD_CMD_FRAMEWORK::format_option_string(".rbf", ZYD_DB::get_tooltip(ZYD_RBF_FILE_TYPE)) + "\n\n"),
              std::string::npos);

    const std::string options = m_text.substr(options_at + options_heading.size());
    const std::vector<std::string> listed = names(options);
    // The order is checked first because adjacent_find sees only neighbours: without sorting, a
    // repeated name further away would go unnoticed.
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end()) << "each name once";
    for (const char* absent : {"key2", "alias_l1", "entropy", "use_relative", "file_system_size", "enable_jtag_security"})
        EXPECT_EQ(std::find(listed.begin(), listed.end(), absent), listed.end()) << absent;
    for (const char* present : {"mode", "bitswap", "hps", "count_dir", "vky_file"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), present), listed.end()) << present;
    // The newline in front ties the match to the start of a line, so a longer name that ends in
    // "password" cannot satisfy it.
    EXPECT_NE(options.find("\n" + ZYD_CMD_FRAMEWORK::format_option_string("password", ZYD_DB::get_description(param(25))) +
                           "\n\n"),
              std::string::npos);
    // The last entry ends with the formatter's blank, its line end and an empty line, and one more
    // newline closes the table.
    EXPECT_EQ(m_text.substr(m_text.size() - 4), " \n\n\n");
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

TEST(ListInputFileTypes, GivesTheDefaultExtensionsOfTheInputKindsInDatabaseOrder)
{
    // Each extension is followed by a blank, the last one included.
    EXPECT_EQ(ZYD_CMD_FRAMEWORK::list_input_file_types(ZYD_RBF_FILE_TYPE), ".sof ");
    // two kinds without an extension of their own still take their blank
    EXPECT_EQ(ZYD_CMD_FRAMEWORK::list_input_file_types(ZYD_JAM_FILE_TYPE), ".sof .pof   .ekp .vky .fuse .rbf ");
    // With no extension to list, the result is empty and holds not even a blank.
    EXPECT_EQ(ZYD_CMD_FRAMEWORK::list_input_file_types(ZYD_CCERT_FILE_TYPE), "");
}

class InfoMode : public CmdDirTest
{
protected:
    void TearDown() override
    {
        // Done here and not at the end of the test that sets it, so a failed assertion there
        // cannot leave it on for later tests.
        unsetenv("ZYD_EXTRA_INFO");
        CmdDirTest::TearDown();
    }

    // Returns the full path, so that a call can be passed straight to info.
    std::string image(const std::string& name, const DEVDB_IMAGE_CONTENT& content)
    {
        const std::string path = m_dir + "/" + name;
        std::string reason;
        EXPECT_TRUE(DEVDB_IMAGE::write(path, content, reason)) << reason;
        return path;
    }

    // Runs the info mode on the input; its result and what it printed.
    std::pair<bool, std::string> info(const std::string& input)
    {
        ACCESS::set_input_file(framework(), input);
        testing::internal::CaptureStdout();
        // The result is held back until the capture has been ended and its text fetched.
        const bool result = framework().show_file_info();
        return {result, testing::internal::GetCapturedStdout()};
    }
};

TEST_F(InfoMode, RefusesWhatItCannotDescribe)
{
    // The percent sign marks where the argument of a case goes. This message takes the extension
    // without its dot, "zyd" or an empty text, while the one below takes the whole path as given.
    const std::string unsupported_kind =
        "Unsupported input file type (%). Use \"--help=i\" option to display supported input file type(s).";
    const std::string unsupported_family =
        "The device family from the input file (%) is not supported for the \"-i\" or \"--info\" option. Ensure that "
        "the device family for the input file is supported.";
    DEVDB_IMAGE_CONTENT no_family; // and a device the table does not hold
    no_family.device_name = "NOSUCH";
    const std::string without_family = image("nofamily.sof", no_family);
    const struct
    {
        // "missing.sof" has a supported extension, so it passes the check of the kind and is
        // refused with the family message, although no such file exists.
        std::string input;
        std::uint32_t id;
        std::string text;
        std::string argument;
    } cases[] = {
        {"", 20819, unsupported_kind, ""},
        {m_dir + "/s.zyd", 20819, unsupported_kind, "zyd"},
        {m_dir + "/a.txt", 20819, unsupported_kind, "txt"},
        {"missing.sof", 23118, unsupported_family, "missing.sof"},
        {without_family, 23118, unsupported_family, without_family},
    };
    for (const auto& c : cases)
    {
        renew();
        const auto [result, out] = info(c.input);
        std::string text = c.text;
        text.replace(text.find('%'), 1, c.argument);
        EXPECT_FALSE(result) << c.input;
        // A refused input prints nothing at all, not even the part of a description that could be
        // given.
        EXPECT_EQ(out, "") << c.input;
        EXPECT_EQ(posted(), (std::vector<std::string>{std::to_string(c.id) + ": " + text}));
    }
}

TEST_F(InfoMode, PrintsTheDescriptionOfAStandInImageVerbatim)
{
    DEVDB_IMAGE_CONTENT content;
    content.device_name = "ZK1SG280LN2";
    content.device_number = 7;
    content.family = 23;
    content.prog_mode = 20;
    // Together the two flags print as 0x00000006, with their names in brackets.
    content.option_flags = DEVDB_IMAGE_OPTION_COMPRESSION | DEVDB_IMAGE_OPTION_HPS;
    content.payload_size = 4096;
    const auto [result, out] = info(image("a.sof", content));
    EXPECT_TRUE(result);
    EXPECT_EQ(out, "File type: SRAM Object File\n"
                   "Device: ZK1SG280LN2\n"
                   "Device number: 7\n"
                   "Family: 23\n"
                   "Configuration scheme: KWST x8\n"
                   "Option flags: 0x00000006 (compression, HPS)\n"
                   "Payload: 4096 bytes\n");
    // The description also arrives as one captured message of the kind MSG_KIND_I. The size is
    // tested first, so an empty capture fails the check without being indexed.
    EXPECT_TRUE(posted().size() == 1 && msg_capture::messages()[0].kind == MSG_KIND_I) << "only the printed text";

    // Device, device number and scheme are left unset, and their lines are missing from the
    // output. The flags and payload lines still appear, as "(none)" and "none".
    DEVDB_IMAGE_CONTENT partial;
    partial.family = 51;
    const auto [partial_result, partial_out] = info(image("b.pmsf", partial));
    EXPECT_TRUE(partial_result);
    EXPECT_EQ(partial_out, "File type: Partial-Masked SRAM Object File\nFamily: 51\nOption flags: 0x00000000 (none)\n"
                           "Payload: none\n");
}

TEST_F(InfoMode, DescribesRawBitstreamsAndTakesTheirFamilyFromTheDevice)
{
    DEVDB_IMAGE_CONTENT content;
    // No family is stored in this content, so the 49 in the output has to come from looking up the
    // device.
    content.kind = DEVDB_IMAGE_KIND_RAW_BITSTREAM;
    content.device_name = "QK3R040";
    content.prog_mode = 13;
    content.option_flags = DEVDB_IMAGE_OPTION_PROVISION;
    content.payload_size = 10;
    const std::string rbf = image("a.rbf", content);
    const auto [result, out] = info(rbf);
    EXPECT_TRUE(result);
    EXPECT_EQ(out, "File type: Raw Binary File\nDevice: QK3R040\nFamily: 49\nConfiguration scheme: Active Serial x4\n"
                   "Option flags: 0x00000010 (provisioning)\nPayload: 10 bytes\n");

    // a raw bitstream named as an SRAM object file, and one whose device the table does not hold
    std::filesystem::copy_file(rbf, m_dir + "/a.sof");
    // With neither a stored family nor a known device there is nothing to take the family from,
    // and the input is refused.
    content.device_name = "NOSUCH";
    const std::string unknown = image("b.rpd", content);
    for (const std::string& path : {m_dir + "/a.sof", unknown})
    {
        // The successful run above has already left a message, and the check below expects exactly
        // one.
        renew();
        EXPECT_FALSE(info(path).first) << path;
        ASSERT_EQ(msg_capture::messages().size(), 1u);
        EXPECT_EQ(msg_capture::messages()[0].id, 23118u);
    }
}

TEST_F(InfoMode, ExtraInformationOnAnSramObjectFileOnly)
{
    // Has to be set before the first info call, and stays set for the other two, which shows that
    // they withhold the extra lines for their own reasons.
    setenv("ZYD_EXTRA_INFO", "on", 1);
    DEVDB_IMAGE_CONTENT content;
    content.device_name = "ZK1SG280LN2";
    // 3003 is 0xBBB, the digits that stand before 0DD in the expected JTAGID.
    content.device_number = 3003;
    content.family = 23;
    const auto [result, out] = info(image("a.sof", content));
    EXPECT_TRUE(result);
    EXPECT_EQ(out, "File type: SRAM Object File\nDevice: ZK1SG280LN2\nDevice number: 3003\nFamily: 23\n"
                   "Option flags: 0x00000000 (none)\nPayload: none\n"
                   "              Device: ZK1SG280LN2\n"
                   "          Device PCF: zk1sg280ln2.pcf\n"
                   "          Family PCF: family_23.pcf\n"
                   "              JTAGID: 0x00BBB0DD\n"
                   "            JTAGMASK: 0x0FFFFFFF\n");

    // a device the table does not hold gives no extra lines
    content.device_name = "NOSUCH";
    // The family is still 23 from above, which is enough for the ordinary description even though
    // the device is unknown.
    content.device_number = 9;
    const std::string unknown = info(image("b.sof", content)).second;
    // Cutting from "Payload" to the end shows that nothing follows that line. If the word were
    // missing, substr would throw and the test would fail.
    EXPECT_EQ(unknown.substr(unknown.find("Payload")), "Payload: none\n");

    // other input kinds get none
    content.kind = DEVDB_IMAGE_KIND_RAW_BITSTREAM;
    // Back to the known device, so the missing extra lines can only be due to the kind of input.
    content.device_name = "ZK1SG280LN2";
    const auto [rbf_result, rbf_out] = info(image("c.rbf", content));
    EXPECT_TRUE(rbf_result);
    EXPECT_EQ(rbf_out.find("PCF"), std::string::npos) << rbf_out;
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

} // namespace
