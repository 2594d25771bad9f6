// File arguments into the framework's fields, the exclusive conversion modes, and the rule that
// the setup file of --save never replaces a file the run reads or writes.
#include "cmd_test_util.h"

#include <unistd.h>

namespace
{
using LINES = std::vector<std::string>;

// Checks how a ZYD_CMD_FRAMEWORK sorts file arguments into its fields, which conversion modes it
// refuses together, and whether a save path collides with a file of the run. ACCESS sets modes and
// reads private fields directly, so no command line is parsed. Each case begins with renew, which
// replaces the framework and clears the captured messages. For comparison the fields are flattened
// into one string, in which this function puts commas between the paths of a list.
std::string joined(const std::vector<FIO_PATH>& paths)
{
    std::string text;
    for (const FIO_PATH& path : paths)
        text += (text.empty() ? "" : ",") + path.text();
    return text;
}

// The file fields after routing, or the index of the refused argument.
TEST_F(CmdTest, FileArgumentsAreRoutedByMode)
{
    // In convert mode leading setup files are collected first, then come the input, the output and
    // the secondaries. Once an input is taken, a setup file is refused, as {"a.sof", "s.zyd"}
    // shows with index 1. " s.zyd" is stored as "s.zyd", so a later "s.zyd" matches it, while the
    // reverse order finds no match and stores the name twice.
    const struct
    {
        std::string modes;
        std::vector<std::string> arguments;
        // Four fields and three bars; an empty field keeps its bar, so "|out.rbf||" means an
        // output and nothing else.
        std::string fields; // "in|out|secondaries|setup files"
        int refused;         // -1: every argument taken
    } cases[] = {
        {"c", {"a.sof", "out.jic", "out.map", "x.rpd"}, "a.sof|out.jic|out.map,x.rpd|", -1},
        {"c", {"s.zyd", "a.sof", "out.rbf"}, "a.sof|out.rbf||s.zyd", -1},
        {"c", {"s.zyd", "s.zyd", "./s.zyd"}, "|||s.zyd", -1},
        // compared as typed, stored trimmed
        {"c", {" s.zyd", "s.zyd"}, "|||s.zyd", -1},
        {"c", {"s.zyd", " s.zyd"}, "|||s.zyd,s.zyd", -1},
        {"c", {"s.zyd", "t.ZYD"}, "|||s.zyd,t.ZYD", -1},
        {"c", {"a.sof", "s.zyd"}, "a.sof|||", 1},
        // convert mode routes every file, whatever other modes are set
        {"cgi", {"a.rbf", "b.rbf"}, "a.rbf|b.rbf||", -1},
        {"h", {"out.rbf", "b.rbf"}, "|out.rbf||", 1},
        {"kp", {"s.zyd"}, "|s.zyd||", -1},
        {"g", {"a.rbf", "b.rbf"}, "a.rbf|||", 1},
        {"i", {"a.sof"}, "a.sof|||", -1},
        {"l", {"x.rbf"}, "|||", 0},
        {"", {"a.sof"}, "|||", 0},
    };
    for (const auto& c : cases)
    {
        renew();
        ACCESS::set_modes(framework(), c.modes);
        int refused = -1;
        // Stops at the first refusal, so the fields then show just what was taken before it.
        for (std::size_t n = 0; n < c.arguments.size() && refused < 0; ++n)
            if (!framework().process_file_argument(c.arguments[n].c_str()))
                refused = static_cast<int>(n);
        EXPECT_EQ(refused, c.refused) << c.modes << " " << c.fields;
        EXPECT_EQ(ACCESS::input_file(framework()).text() + "|" + ACCESS::output_file(framework()).text() + "|" +
                      joined(ACCESS::secondary_files(framework())) + "|" + joined(ACCESS::zyd_files(framework())),
                  c.fields);
        // A refusal is told by the result alone, without a message.
        EXPECT_TRUE(posted().empty());
    }
}

TEST_F(CmdTest, TwoOrMoreConversionModesAreExclusive)
{
    // Info, list and integrity check do not count as conversion modes, so "cgil" holds only one of
    // them.
    for (const char* modes : {"", "c", "k", "cgil"})
    {
        renew();
        ACCESS::set_modes(framework(), modes);
        EXPECT_FALSE(framework().contain_exclusive_options()) << modes;
        EXPECT_TRUE(posted().empty());
    }
    for (const char* modes : {"ck", "hp", "chkp"})
    {
        renew();
        ACCESS::set_modes(framework(), modes);
        EXPECT_TRUE(framework().contain_exclusive_options()) << modes;
        // The message names all four conversion modes, even when only two are set.
        EXPECT_EQ(posted(), LINES{"20544: Following options \"c|convert, helper_image, ccert, provision_image\" must be "
                                  "exclusive to each other for a successful file generation."});
    }
}

// Works in the private folder that ModelTest makes current, so the relative names in the cases
// resolve there.
class SaveTarget : public ModelTest
{
protected:
    // A model built as execute builds it, with the save target; whether the target is free.
    bool free_with(const std::string& save, std::vector<std::string> arguments, const std::vector<std::string>& options = {})
    {
        renew();
        ACCESS::set_modes(framework(), "c");
        for (const std::string& argument : arguments)
            EXPECT_TRUE(framework().process_file_argument(argument.c_str()));
        // The equals sign decides: "key_file=..." is an option text, while "opts.txt" is the name
        // of an option file to parse.
        for (const std::string& option : options)
            EXPECT_TRUE(option.find('=') == std::string::npos ? framework().parse_option_file(option)
                                                              : framework().collect_options(option));
        // Files and options have to be in place by now, because the model is built from them and
        // the save check comes after it.
        EXPECT_TRUE(ACCESS::build_model(framework())) << posted().size();
        // Drops whatever the build posted, so that the caller sees only the messages of the save
        // check.
        msg_capture::clear();
        ACCESS::set_save_file(framework(), save);
        return ACCESS::run_files_are_free(framework(), true);
    }
};

TEST_F(SaveTarget, NoFileOfTheRunIsReplaced)
{
    image("a.sof", "ZK1SG280LN2", 13);
    plain("opts.txt", "mode=asx4\ndevice=CFGQ128\nflash_loader=ZK1SG280LN2\n");
    plain("key.txt");
    std::ignore = mkdir(full("sub").c_str(), 0777);
    // A hard link gives one file two unrelated names, so comparing path texts would not find this
    // collision.
    ASSERT_EQ(link(full("a.sof").c_str(), full("sub/other.name").c_str()), 0);
    const std::vector<std::string> jic = {"a.sof", "sub/out.jic", "sub/out.map"};
    // The messages show full, resolved paths: "sub/../opts.txt" is reported as opts.txt in the
    // folder itself.
    const std::string prefix = "21999: The setup file given by --save \"";
    const struct
    {
        std::string save;
        std::vector<std::string> arguments;
        std::vector<std::string> options;
        std::string message; // empty: free
    } cases[] = {
        {"s.zyd", jic, {"opts.txt"}, ""},
        {"sub/s.zyd", {"a.sof", "out.rbf"}, {}, ""},
        {"a.sof", {"a.sof", "out.rbf"}, {}, full("a.sof") + "\" would overwrite the input file \"" + full("a.sof") + "\"."},
        // the same file under another name
        {"sub/other.name", {"a.sof", "out.rbf"}, {}, full("sub/other.name") + "\" would overwrite the input file \"" + full("a.sof") + "\"."},
        {"sub/../opts.txt", jic, {"opts.txt"}, full("opts.txt") + "\" would overwrite the option file \"" + full("opts.txt") + "\"."},
        // outputs as the engine names them: the type's extension, secondaries beside the output
        {"sub/out.jic", jic, {"opts.txt"}, full("sub/out.jic") + "\" would overwrite the output file \"" + full("sub/out.jic") + "\"."},
        {"sub/out.map", jic, {"opts.txt"}, full("sub/out.map") + "\" would overwrite the secondary file \"" + full("sub/out.map") + "\"."},
        {"out.rbf", {"a.sof", "out.RBF"}, {}, full("out.rbf") + "\" would overwrite the output file \"" + full("out.rbf") + "\"."},
        {"key.txt", {"a.sof", "out.rbf"}, {"key_file=" + full("key.txt")},
         full("key.txt") + "\" would overwrite the input file \"" + full("key.txt") + "\"."},
    };
    for (const auto& c : cases)
    {
        const bool free = free_with(c.save, c.arguments, c.options);
        EXPECT_EQ(free, c.message.empty()) << c.save;
        // A free target must post nothing, and a taken one exactly one message.
        EXPECT_EQ(posted(), c.message.empty() ? LINES{} : LINES{prefix + c.message}) << c.save;
    }
}
} // namespace
