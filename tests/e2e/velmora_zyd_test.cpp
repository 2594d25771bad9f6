// velmora_zyd as users and scripts run it: help, the list, the info mode on a made image, and the
// refusals, each with its exit status and exactly what it prints where.
#include "e2e_fixture.h"

namespace
{
// Begins with a blank because it is appended to the refusal's own sentence on the same line.
const std::string SEE_HELP = " Use \"-h\" or \"--help\" option to display command information.\n";

class VelmoraZyd : public E2eTest
{
protected:
    PROCESS_RESULT zyd(std::vector<std::string> arguments, std::map<std::string, std::optional<std::string>> environment = {})
    {
        return run(VELMORA_ZYD, std::move(arguments), std::move(environment));
    }

    // The output name goes in front of the caller's options. A failed assertion leaves only this
    // helper, not the test that called it, so the test goes on and its later checks fail as well.
    void make_image(const std::string& name, std::vector<std::string> options)
    {
        options.insert(options.begin(), {"-o", name});
        const PROCESS_RESULT made = run(ZYD_MKIMAGE, options);
        ASSERT_EQ(made.status, 0) << made.err;
    }
};

TEST_F(VelmoraZyd, HelpShowsTheUsageLinesAndTheOptions)
{
    const PROCESS_RESULT help = zyd({"-h"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the output begins with this text.
    EXPECT_EQ(help.out.rfind("Usage:\n"
                             "  velmora_zyd -c [options or option file] <input file> <output file> [secondary output file(s)]\n"
                             "  velmora_zyd -c <settings file (.zyd)>\n"
                             "  velmora_zyd --list\n"
                             "  velmora_zyd --helper_image [options or option file] <output file>\n\nOptions:\n",
                             0),
              0u)
        << help.out;
    // Just the beginning of each option's line is looked for; the descriptions behind them are not
    // fixed by this test.
    for (const char* line : {"  -c, --convert ", "      --save <filename> ", "  -o, --option <value> ",
                             "      --provision_image "})
        EXPECT_NE(help.out.find(line), std::string::npos) << line;

    const PROCESS_RESULT kinds = zyd({"--help=i"});
    EXPECT_EQ(kinds.status, 0);
    EXPECT_NE(kinds.out.find("  .pmsf  Partial-Masked SRAM Object File\n"), std::string::npos) << kinds.out;
}

TEST_F(VelmoraZyd, ListPrintsBothTablesOnStandardOutput)
{
    const PROCESS_RESULT list = zyd({"--list"});
    const std::string separator(66, '-');
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.err, "");
    // Nothing may come before the first table, and its first row must be the .ccert type; the
    // second table is then looked for anywhere in the text.
    EXPECT_EQ(list.out.rfind(separator + "\nOutput file type                    Description\n" + separator + "\n.ccert ", 0), 0u);
    EXPECT_NE(list.out.find(separator + "\nOption                              Description\n" + separator + "\n"),
              std::string::npos);
    // The list ends in a line of one blank followed by two empty lines.
    EXPECT_EQ(list.out.substr(list.out.size() - 4), " \n\n\n");
}

TEST_F(VelmoraZyd, InfoDescribesAMadeImage)
{
    make_image("a.sof", {"--device", "ZK5A", "--device-number", "7", "--family", "23", "--prog-mode", "13",
                         "--encryption", "--payload-size", "1000"});
    const PROCESS_RESULT info = zyd({"-i", "a.sof"});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.err, "");
    // The whole text is compared, so an added line fails the test. The options can be followed
    // into it: mode 13 shows as Active Serial x4, and the encryption option as flag 0x00000001.
    EXPECT_EQ(info.out, "File type: SRAM Object File\n"
                        "Device: ZK5A\n"
                        "Device number: 7\n"
                        "Family: 23\n"
                        "Configuration scheme: Active Serial x4\n"
                        "Option flags: 0x00000001 (encryption)\n"
                        "Payload: 1000 bytes\n");

    // The raw image is made without a family or a mode, yet family 23 is printed and the
    // configuration scheme line is absent. The extra-info variable adds no line for this device.
    make_image("b.rbf", {"--kind", "raw", "--device", "ZK1SG280LN2", "--device-number", "3003", "--payload-size", "64"});
    const PROCESS_RESULT raw = zyd({"-i", "b.rbf"}, {{"ZYD_EXTRA_INFO", "on"}});
    EXPECT_EQ(raw.status, 0) << raw.err;
    EXPECT_EQ(raw.out, "File type: Raw Binary File\nDevice: ZK1SG280LN2\nDevice number: 3003\nFamily: 23\n"
                       "Option flags: 0x00000000 (none)\nPayload: 64 bytes\n");
    // For this device the same variable does add lines after the payload, among them a file name
    // that is the device name in lower case. Without a payload size the payload shows as none.
    make_image("c.sof", {"--device", "QK3R040", "--family", "49"});
    const PROCESS_RESULT extra = zyd({"-i", "c.sof"}, {{"ZYD_EXTRA_INFO", "on"}});
    EXPECT_EQ(extra.status, 0) << extra.err;
    EXPECT_NE(extra.out.find("Family: 49\nOption flags: 0x00000000 (none)\nPayload: none\n              Device: QK3R040\n"
                             "          Device PCF: qk3r040.pcf\n"),
              std::string::npos)
        << extra.out;
}

TEST_F(VelmoraZyd, RefusalsEndWithOneLineAndStatusOne)
{
    // The first line is a valid option and the second is not, so the refusal has to name foo from
    // the second line.
    write("opts.txt", "mode=ASX4\nfoo=1\n");
    // Each row pairs the arguments with the complete standard error. Rows that also ask for the
    // list show that a bad option is refused before anything is listed, whether it stands before
    // or after -l. The text "mode ASX4" has no equals sign and is taken for an option file, which
    // is why its full path is named.
    const struct
    {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{}, "Error (19510): Incomplete command." + SEE_HELP},
        {{"-o", "foo=1", "-l"}, "Error (21999): Found unsupported option string: foo\n"},
        {{"-l", "-o", "mode=ON"},
         "Error (21999): Option \"mode\" does not support value \"ON\". Use --list option to list the valid "
         "parameters and values for the options.\n"},
        {{"-l", "-o", "mode ASX4"}, "Error (21999): \"" + path("mode ASX4") + "\" is not a valid option or option file.\n"},
        {{"-l", "-o", "opts.txt"}, "Error (21999): Found unsupported option string: foo\n"},
        {{"-l", "x.rbf"}, "Error: unexpected file argument \"x.rbf\"." + SEE_HELP},
        {{"-i", "a.sof", "b.sof"}, "Error: unexpected file argument \"b.sof\"." + SEE_HELP},
        {{"-i", "s.zyd"},
         "Error (20819): Unsupported input file type (zyd). Use \"--help=i\" option to display supported input file type(s).\n"},
        {{"-i", "missing.sof"},
         "Error (23118): The device family from the input file (missing.sof) is not supported for the \"-i\" or \"--info\" "
         "option. Ensure that the device family for the input file is supported.\n"},
        {{"--convert=1"}, "Error: option '--convert' takes no value." + SEE_HELP},
    };
    for (const auto& c : cases)
    {
        const PROCESS_RESULT result = zyd(c.arguments);
        std::string line;
        // The joined arguments name the failing row; for the first row, which has none, the text
        // stays empty.
        for (const std::string& a : c.arguments)
            line += a + " ";
        EXPECT_EQ(result.status, 1) << line;
        EXPECT_EQ(result.err, c.err) << line;
        EXPECT_EQ(result.out, "") << line;
    }
}

TEST_F(VelmoraZyd, ValidOptionsAndOptionFilesLetTheModeRun)
{
    // An option file is read more loosely than the command line: blanks around the equals sign, an
    // empty line and a blank in place of the sign are accepted here. The value may be in lower
    // case in both.
    write("opts.txt", "mode = asx4\n\nhps on\n");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--option=mode=asx4", "-l"}, {"-o", "opts.txt", "--list"}})
    {
        const PROCESS_RESULT result = zyd(arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
    }
}

} // namespace
