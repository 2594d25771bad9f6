// The framework stand-in as a program meets it: the forms it accepts, the faults it refuses before
// any callback, the order of callbacks, files and hooks, the exit status, and the help.
#include "vexe_framework.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The one record of a run: option callbacks, file arguments and hooks all append here, so
// comparing it checks their order across the three groups. run() empties it first, so it must be
// read before the next run.
std::vector<std::string> g_log;
bool g_refuse_files = false; // process_file_argument refuses "bad"
// What execute() answers once it has logged itself. It is global, so a test that clears it has to
// set it back for the tests that follow.
bool g_execute_result = true;

// A null value logs the bare name, while an empty one keeps the equals sign: "flag" against
// "value=". The text "fail" is logged first and then answered with false, which is how a command
// line makes a callback fail.
bool record(const char* name, const char* value)
{
    g_log.push_back(std::string(name) + (value != nullptr ? "=" + std::string(value) : ""));
    return value == nullptr || std::string(value) != "fail";
}
bool on_flag(ACF_VARIABLE_TYPE_ENUM, const char* value) { return record("flag", value); }
bool on_value(ACF_VARIABLE_TYPE_ENUM, const char* value) { return record("value", value); }
bool on_info(ACF_VARIABLE_TYPE_ENUM, const char* value) { return record("info", value); }

// The table is passed on without a length, so the row with a null name has to stay last. A letter
// of 0 leaves an option with its long name only. NO_SUCH_KEY is there to have no help text: the
// help then shows that option without a description.
const VEXE_OPTION_DEFINITION TABLE[] = {
    {'f', "flag", nullptr, ACF_VARIABLE_TYPE_FLAG, on_flag, "ZYD_CONVERT", "zyd.options.hlp"},
    {'o', "option", "value", ACF_VARIABLE_TYPE_STRING, on_value, "ZYD_OPTION", "zyd.options.hlp"},
    {'i', "info", nullptr, ACF_VARIABLE_TYPE_FLAG, on_info, "ZYD_INFO", "zyd.options.hlp"},
    {0, "long_only", nullptr, ACF_VARIABLE_TYPE_FLAG, on_flag, "NO_SUCH_KEY", "zyd.options.hlp"},
    {0, nullptr, nullptr, ACF_VARIABLE_TYPE_FLAG, nullptr, nullptr, nullptr},
};

// Logs each hook it is asked to run and lets one of them fail. The mode queries answer without
// logging, but the two mode setters do log, so an unexpected call to either would show up as an
// extra entry and break the comparison with HOOKS.
class TEST_FRAMEWORK : public VEXE_FRAMEWORK
{
public:
    const char* get_exe_name() const override { return "prog"; }
    const char* get_app_name() const override { return "App"; }
    const char* get_dbg_name() const override { return "dbg"; }
    const char* const* get_usages() const override
    {
        static const char* const usages[] = {"-f <file>", "--info <file>", nullptr};
        return usages;
    }
    bool allows_tcl() const override { return false; }
    bool process_file_argument(const char* argument) override
    {
        // Logged before the answer, so a refused file still appears as the last entry, as in
        // "file:bad".
        g_log.push_back(std::string("file:") + argument);
        return !(g_refuse_files && std::string(argument) == "bad");
    }
    bool post_check_arguments() override { return hook("post_check_arguments"); }
    bool is_tcl_mode() const override { return false; }
    void set_tcl_mode() override { hook("set_tcl_mode"); }
    bool create_facade() override { return hook("create_facade"); }
    bool initialize_databases() override { return hook("initialize_databases"); }
    void initialize_echowire() override { hook("initialize_echowire"); }
    // hook() stands on the left of && so that the call is logged even when the result is set to
    // false. The same order is used in the two write hooks below.
    bool execute() override { return hook("execute") && g_execute_result; }
    bool write_reports(bool result, const char* report) override
    {
        // A run given a report file logs a different name, so HOOKS matches only when the report
        // is null. Returning the incoming result keeps a failed execute from being turned into
        // success.
        return hook(report == nullptr ? "write_reports" : "write_reports with a file") && result;
    }
    bool write_databases(bool result) override { return hook("write_databases") && result; }
    void cleanup_echowire() override { hook("cleanup_echowire"); }
    bool release_databases() override { return hook("release_databases"); }
    bool is_grunt_mode() const override { return false; }
    void set_grunt_mode() override { hook("set_grunt_mode"); }

    std::string refuse; // the hook that answers false
private:
    bool hook(const char* name)
    {
        g_log.push_back(name);
        // Compares contents, not pointers. An empty refuse equals no hook name, so by default
        // every hook answers true.
        return refuse != name;
    }
};

// The full sequence of a run that gets as far as execute. It also holds when execute or a later
// hook answers false, because the writing and cleaning up still take place.
const std::vector<std::string> HOOKS = {"post_check_arguments", "create_facade", "initialize_databases",
                                        "initialize_echowire", "execute", "write_reports", "write_databases",
                                        "cleanup_echowire", "release_databases"};

// Builds the expected log of a complete run: the callbacks and files given, then all hooks.
// Stopped runs list their entries without it.
std::vector<std::string> with_hooks(std::vector<std::string> log)
{
    log.insert(log.end(), HOOKS.begin(), HOOKS.end());
    return log;
}

struct RUN
{
    int status;
    std::string out, err;
};

RUN run(TEST_FRAMEWORK& framework, std::vector<const char*> arguments)
{
    g_log.clear();
    // The program name takes the place of argv[0], so the cases list only what a user types after
    // it.
    arguments.insert(arguments.begin(), "prog");
    // The list of tables ends with a null pointer. The common options come first, which is why
    // --help heads the option list in the expected help text.
    const VEXE_OPTION_DEFINITION* const tables[] = {vexe_get_common_options(), TABLE, nullptr};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = vexe_standard_main(framework, tables, static_cast<int>(arguments.size()), arguments.data());
    // Fetching the text also ends each capture, so failure messages printed by the calling test
    // reach the real output again.
    RUN result{status, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
    return result;
}

const std::string SEE_HELP = " Use \"-h\" or \"--help\" option to display command information.\n";

TEST(VexeFramework, CommandLines)
{
    // Each case gives the arguments, the exit status, the exact log and the exact error text. A
    // log without with_hooks means that the run stopped early; an empty one means that not even
    // the first callback ran, as for "-f -x", where the valid -f comes before the fault.
    const struct
    {
        std::vector<const char*> arguments;
        int status;
        std::vector<std::string> log;
        std::string err;
    } cases[] = {
        // accepted forms, options before files whatever their place
        {{"-f", "-o", "v", "--option", "w", "--option=mode=ASX4", "--flag"},
         0, with_hooks({"flag", "value=v", "value=w", "value=mode=ASX4", "flag"}), ""},
        {{"a.sof", "-f", "b.rbf"}, 0, with_hooks({"flag", "file:a.sof", "file:b.rbf"}), ""},
        {{"--option="}, 0, with_hooks({"value="}), ""},
        // a value option takes the next argument whatever it is
        {{"-o", "-f", "-o", "--", "-o", "-h"}, 0, with_hooks({"value=-f", "value=--", "value=-h"}), ""},
        // "--" ends the options; "-" is a file, the empty text names none and stops the run
        {{"--", "-f", "--info"}, 0, with_hooks({"file:-f", "file:--info"}), ""},
        {{"-", "x"}, 0, with_hooks({"file:-", "file:x"}), ""},
        {{"-", "", "x"}, 1, {"file:-"}, "Error: a file argument is empty; every file needs a name." + SEE_HELP},
        // faults of the line: one line, no callback, status 1
        {{"-f", "-x"}, 1, {}, "Error: unknown option '-x'." + SEE_HELP},
        {{"-fo", "v"}, 1, {}, "Error: unknown option '-fo'." + SEE_HELP},
        {{"--fla"}, 1, {}, "Error: unknown option '--fla'." + SEE_HELP},
        {{"--Flag"}, 1, {}, "Error: unknown option '--Flag'." + SEE_HELP},
        {{"--nope=1"}, 1, {}, "Error: unknown option '--nope'." + SEE_HELP},
        {{"-f", "-o"}, 1, {}, "Error: option '-o' requires a value." + SEE_HELP},
        {{"--option"}, 1, {}, "Error: option '--option' requires a value." + SEE_HELP},
        {{"--flag=1"}, 1, {}, "Error: option '--flag' takes no value." + SEE_HELP},
        {{"--help=zz"}, 1, {}, "Error: unknown option 'zz'." + SEE_HELP},
        // a false callback stops everything after it
        {{"-o", "fail", "-f", "a"}, 1, {"value=fail"}, ""},
        // a refused file stops the run with a line naming it
        {{"-f", "a", "bad", "c"}, 1, {"flag", "file:a", "file:bad"}, "Error: unexpected file argument \"bad\"." + SEE_HELP},
    };
    // On for the whole table, though it affects only the case that passes "bad". It is switched
    // off after the loop because the flag outlives this test.
    g_refuse_files = true;
    for (const auto& c : cases)
    {
        TEST_FRAMEWORK framework;
        const RUN result = run(framework, c.arguments);
        std::string line;
        for (const char* a : c.arguments)
            line += std::string(a) + " ";
        EXPECT_EQ(result.status, c.status) << line;
        EXPECT_EQ(g_log, c.log) << line;
        EXPECT_EQ(result.err, c.err) << line;
    }
    g_refuse_files = false;
}

TEST(VexeFramework, AFalseHookBeforeExecuteStopsTheRunAndExecuteSetsTheStatus)
{
    // These three hooks come before execute. The refused one must be the last entry, which shows
    // that neither execute nor any cleanup hook followed it.
    for (const char* refused : {"post_check_arguments", "create_facade", "initialize_databases"})
    {
        TEST_FRAMEWORK framework;
        framework.refuse = refused;
        const RUN result = run(framework, {"-f"});
        EXPECT_EQ(result.status, 1) << refused;
        EXPECT_EQ(g_log.back(), refused);
    }
    // After execute a refusal changes only the status: the log must still be complete, so a failed
    // write_reports does not keep release_databases from being called.
    for (const char* refused : {"write_reports", "write_databases", "release_databases"})
    {
        TEST_FRAMEWORK framework;
        framework.refuse = refused;
        const RUN result = run(framework, {"-f"});
        EXPECT_EQ(result.status, 1) << refused;
        EXPECT_EQ(g_log, with_hooks({"flag"})) << refused;
    }
    TEST_FRAMEWORK framework;
    g_execute_result = false;
    const RUN failed = run(framework, {"-f"});
    // Restored before the expectations, so their outcome has no bearing on later tests.
    g_execute_result = true;
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(g_log, with_hooks({"flag"}));
}

TEST(VexeFramework, HelpComesBeforeAnyCallbackAndEndsWithStatusZero)
{
    TEST_FRAMEWORK framework;
    // Help stands behind a flag and a file here, yet neither may be logged: the whole line is
    // examined before the first callback.
    const RUN help = run(framework, {"-f", "a.sof", "--help", "-o", "v"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out, "Usage:\n"
                        "  prog -f <file>\n"
                        "  prog --info <file>\n"
                        "\n"
                        "Options:\n"
                        "  -h, --help[=<option>]       Shows this help, or one option's help.\n"
                        "  -f, --flag                  Converts an input file, or runs a setup file.\n"
                        "  -o, --option <value>        Sets one option (param=value) or an option file.\n"
                        "  -i, --info                  Describes an input file (see --help=i).\n"
                        "      --long_only\n");
    EXPECT_EQ(run(framework, {"-h"}).out, help.out);
    // after "--" it is a file
    EXPECT_EQ(run(framework, {"--", "-h"}).out, "");
    // Holds the last run only: "-h" arrived as a file and the run went through all its hooks.
    EXPECT_EQ(g_log, with_hooks({"file:-h"}));
}

TEST(VexeFramework, HelpOfOneOptionByNameOrLetter)
{
    TEST_FRAMEWORK framework;
    const RUN info = run(framework, {"--help=i"});
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.out, "  -i, --info                  Describes an input file (see --help=i).\n"
                        "\n"
                        "Input file types of the info mode:\n"
                        "  .sof   SRAM Object File\n"
                        "  .pof   Programmer Object File\n"
                        "  .jic   JTAG Indirect Configuration File\n"
                        "  .rbf   Raw Binary File\n"
                        "  .rpd   Raw Programming Data File\n"
                        "  .pmsf  Partial-Masked SRAM Object File\n");
    EXPECT_EQ(run(framework, {"--help=info"}).out, info.out);
    const RUN option = run(framework, {"--help=o"});
    EXPECT_EQ(option.status, 0);
    EXPECT_NE(option.out.find("A value without \"=\" is always the path of an\noption file, so -o \"mode ASX4\" names a file."),
              std::string::npos)
        << option.out;
    // With no text under its key, the option's help is just its line from the option list,
    // indented past the missing letter.
    EXPECT_EQ(run(framework, {"--help=long_only"}).out, "      --long_only\n");
    EXPECT_TRUE(g_log.empty());
}

} // namespace
