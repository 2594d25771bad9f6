/*
 * Runs a command-line program around a VEXE_FRAMEWORK object. parse turns the arguments into a
 * COMMAND_LINE without calling any callback or hook; vexe_standard_main then reports a fault,
 * prints help or calls run, which feeds options and files to the program and drives its hooks.
 * Parser and help share find_row and is_end, so both see the same tables. A COMMAND_LINE points
 * into argv and the tables, which must outlive it.
 */
#include "vexe_framework.h"

#include "msg_export.h"
#include "vexe_help.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

VEXE_FRAMEWORK::~VEXE_FRAMEWORK() = default;
bool VEXE_FRAMEWORK::parallel_publicly_supported() const { return false; }
bool VEXE_FRAMEWORK::parallel_begin() { return false; }
void VEXE_FRAMEWORK::parallel_end() {}

namespace
{
// Begins with a blank because fault appends it directly after the full stop of its sentence.
constexpr const char* SEE_HELP = " Use \"-h\" or \"--help\" option to display command information.";
constexpr std::size_t OPTION_COLUMN = 30;

const VEXE_OPTION_DEFINITION COMMON_OPTIONS[] = {
    {'h', "help", nullptr, ACF_VARIABLE_TYPE_FLAG, nullptr, VEXE_HELP_KEY, VEXE_HELP_FILE},
    {0, nullptr, nullptr, ACF_VARIABLE_TYPE_FLAG, nullptr, nullptr, nullptr},
};
// Help is recognized by the address of this row, not by its letter or name. The caller's table
// list must therefore include vexe_get_common_options(), and a row with the same letter or name in
// an earlier table would hide it.
const VEXE_OPTION_DEFINITION* const HELP_ROW = &COMMON_OPTIONS[0];

// Both fields must be unset: a row with only a letter or only a long name is a normal option.
bool is_end(const VEXE_OPTION_DEFINITION& row) { return row.short_name == 0 && row.long_name == nullptr; }

// One option of the command line with its value (null for a flag).
struct GIVEN_OPTION
{
    const VEXE_OPTION_DEFINITION* row;
    const char* value;
};

struct COMMAND_LINE
{
    std::vector<GIVEN_OPTION> options;
    std::vector<const char*> files;
    bool help = false;
    std::string help_topic; // "--help=<topic>"; empty for the whole help
    std::string error;      // the first fault, a whole sentence; empty when the line is sound
};

// A nonzero letter searches by letter and ignores the name; letter 0 searches by long name and
// passes over rows without one. The first match wins.
const VEXE_OPTION_DEFINITION* find_row(const VEXE_OPTION_DEFINITION* const* tables, char letter, const std::string& name)
{
    for (; *tables != nullptr; ++tables)
        for (const VEXE_OPTION_DEFINITION* row = *tables; !is_end(*row); ++row)
            if (letter != 0 ? row->short_name == letter : row->long_name != nullptr && name == row->long_name)
                return row;
    return nullptr;
}

// The sentence names what the user typed, shown as the message layer shows arguments.
std::string fault(const std::string& sentence) { return "Error: " + msg_shown_argument(sentence) + "." + SEE_HELP; }

COMMAND_LINE parse(const VEXE_OPTION_DEFINITION* const* tables, int argc, const char** argv)
{
    COMMAND_LINE line;
    bool options_ended = false;
    for (int i = 1; i < argc && line.error.empty(); ++i)
    {
        const char* argument = argv[i];
        const std::size_t length = std::strlen(argument);
        // The length test makes a lone "-" and an empty argument files; run refuses the empty one
        // later.
        if (options_ended || length < 2 || argument[0] != '-')
        {
            line.files.push_back(argument);
            continue;
        }
        if (std::strcmp(argument, "--") == 0)
        {
            options_ended = true;
            continue;
        }
        const bool is_long = argument[1] == '-';
        std::string typed = argument;
        const char* inline_value = nullptr;
        const VEXE_OPTION_DEFINITION* row = nullptr;
        if (is_long)
        {
            // Only the first "=" splits: "--save=a=b" gives the name "--save" and the value "a=b".
            // "--save=" gives an empty value, which is not null and so counts as given. typed
            // keeps its dashes for the messages.
            const char* equals = std::strchr(argument, '=');
            if (equals != nullptr)
            {
                typed.assign(argument, equals);
                inline_value = equals + 1;
            }
            row = find_row(tables, 0, typed.substr(2));
        }
        else if (length == 2)
            row = find_row(tables, argument[1], "");
        // A short argument with more than one letter, such as "-ab", was not looked up at all and
        // also ends here.
        if (row == nullptr)
        {
            line.error = fault("unknown option '" + typed + "'");
            break;
        }
        if (row == HELP_ROW)
        {
            // The first help option decides the topic, so "-h --help=i" prints the whole help.
            // Parsing goes on, and a later fault takes precedence over the help.
            if (!line.help)
                line.help_topic = inline_value != nullptr ? inline_value : "";
            line.help = true;
            continue;
        }
        // Stays null for a flag. Otherwise text after "=" is preferred, and only without it is the
        // next argument consumed, even one that looks like an option: "-o --help" gives -o the
        // value "--help".
        const char* value = nullptr;
        if (row->value_type == ACF_VARIABLE_TYPE_FLAG)
        {
            if (inline_value != nullptr)
                line.error = fault("option '" + typed + "' takes no value");
        }
        else if (inline_value != nullptr)
            value = inline_value;
        else if (i + 1 < argc)
            value = argv[++i];
        else
            line.error = fault("option '" + typed + "' requires a value");
        line.options.push_back({row, value});
    }
    return line;
}

// Four blanks stand in for a missing "-x, ", so long names start in the same column. The row must
// be passed by reference, since the help row is told by its address.
std::string option_column(const VEXE_OPTION_DEFINITION& row)
{
    std::string text = "  ";
    text += row.short_name != 0 ? std::string("-") + row.short_name + (row.long_name != nullptr ? ", " : "") : "    ";
    if (row.long_name != nullptr)
        text += std::string("--") + row.long_name;
    if (&row == HELP_ROW)
        text += "[=<option>]";
    else if (row.value_type != ACF_VARIABLE_TYPE_FLAG)
        text += std::string(" <") + (row.value_name != nullptr ? row.value_name : "value") + ">";
    return text;
}

void print_option_line(const VEXE_OPTION_DEFINITION& row)
{
    std::string text = option_column(row);
    const char* summary = vexe_find_help_text(row.help_file, row.help_key).summary;
    // The summary starts at column 30. A text of 29 characters gets one blank, while one of 30 or
    // more runs past the column and gets two.
    if (*summary != '\0')
        text += (text.size() < OPTION_COLUMN ? std::string(OPTION_COLUMN - text.size(), ' ') : std::string("  ")) + summary;
    std::printf("%s\n", text.c_str());
}

void print_help(const VEXE_FRAMEWORK& framework, const VEXE_OPTION_DEFINITION* const* tables)
{
    std::printf("Usage:\n");
    for (const char* const* usage = framework.get_usages(); usage != nullptr && *usage != nullptr; ++usage)
        std::printf("  %s %s\n", framework.get_exe_name(), *usage);
    std::printf("\nOptions:\n");
    for (const VEXE_OPTION_DEFINITION* const* table = tables; *table != nullptr; ++table)
        for (const VEXE_OPTION_DEFINITION* row = *table; !is_end(*row); ++row)
            print_option_line(*row);
}

bool print_topic_help(const VEXE_OPTION_DEFINITION* const* tables, const std::string& topic)
{
    // A topic of one character is tried as a letter first and then, like a longer one, as a long
    // name.
    const VEXE_OPTION_DEFINITION* row = topic.size() == 1 ? find_row(tables, topic[0], "") : nullptr;
    if (row == nullptr && !topic.empty())
        row = find_row(tables, 0, topic);
    if (row == nullptr)
    {
        std::fprintf(stderr, "%s\n", fault("unknown option '" + topic + "'").c_str());
        return false;
    }
    print_option_line(*row);
    const char* details = vexe_find_help_text(row->help_file, row->help_key).details;
    // The text is printed without an added line end, so details must bring their own.
    if (*details != '\0')
        std::printf("\n%s", details);
    return true;
}

// The hooks from the callbacks on; false where the run stops with status 1.
bool run(VEXE_FRAMEWORK& framework, const COMMAND_LINE& line)
{
    // The first callback that returns false ends the run; later options and all files are then not
    // handed over.
    for (const GIVEN_OPTION& option : line.options)
        if (option.row->callback != nullptr && !option.row->callback(option.row->value_type, option.value))
            return false;
    for (const char* file : line.files)
        if (*file == '\0')
        {
            // An empty name would otherwise stand for no file, and the next one take its place.
            std::fprintf(stderr, "%s\n", fault("a file argument is empty; every file needs a name").c_str());
            return false;
        }
        else if (!framework.process_file_argument(file))
        {
            std::fprintf(stderr, "%s\n", fault("unexpected file argument \"" + std::string(file) + "\"").c_str());
            return false;
        }
    // The tests stop at the first false, so each hook can rely on the ones before it having
    // succeeded.
    if (!framework.post_check_arguments() || !framework.create_facade() || !framework.initialize_databases())
        return false;
    framework.initialize_echowire();
    // The result is passed from hook to hook, and each return value replaces it, so the reporting
    // and database hooks must return false themselves to keep a failure. They and the cleanup run
    // even when execute failed.
    bool result = framework.execute();
    result = framework.write_reports(result, nullptr);
    result = framework.write_databases(result);
    framework.cleanup_echowire();
    // release_databases stands on the left so that it is called even when result is already false.
    return framework.release_databases() && result;
}
} // namespace

const VEXE_OPTION_DEFINITION* vexe_get_common_options() { return COMMON_OPTIONS; }

int vexe_standard_main(VEXE_FRAMEWORK& framework, const VEXE_OPTION_DEFINITION* const* tables, int argc,
                       const char** argv)
{
    const COMMAND_LINE line = parse(tables, argc, argv);
    // The fault branch leaves this value as it is.
    int status = 1;
    if (!line.error.empty())
        std::fprintf(stderr, "%s\n", line.error.c_str());
    else if (line.help && line.help_topic.empty())
    {
        print_help(framework, tables);
        status = 0;
    }
    else if (line.help)
        status = print_topic_help(tables, line.help_topic) ? 0 : 1;
    else
        status = run(framework, line) ? 0 : 1;
    std::fflush(stdout);
    std::fflush(stderr);
    return status;
}
