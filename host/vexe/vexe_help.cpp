/*
 * Finds help texts in a constant table by help file and key together. The file names serve only as
 * part of the key; nothing here opens a file. A pair that is not found gives two empty strings
 * instead of null pointers, so the help printer can test the first character directly.
 */
#include "vexe_help.h"

#include <cstring>

// Both constants are initialized before any start-up code runs, so the option table in
// vexe_framework.cpp can copy them while it is being set up.
const char* const VEXE_HELP_FILE = "vexe.hlp";
const char* const VEXE_HELP_KEY = "VEXE_HELP";

namespace
{
struct ENTRY
{
    const char* file;
    const char* key;
    VEXE_HELP_TEXT text;
};

constexpr const char* ZYD_HELP = "zyd.options.hlp";

// clang-format off
const ENTRY ENTRIES[] = {
    {VEXE_HELP_FILE, VEXE_HELP_KEY,
     {"Shows this help, or one option's help.", ""}},
    {ZYD_HELP, "ZYD_SAVE",
     {"Saves the setup to a setup file (.zyd).",
      "The setup built from the command line, or read from a setup file, is saved to the named\n"
      "file once it has been checked and the output files written. The last --save counts.\n"}},
    {ZYD_HELP, "ZYD_CONVERT",
     {"Converts an input file, or runs a setup file.",
      "With an input file, an output file and optional secondary files, the output types follow\n"
      "from the extensions. With a setup file (.zyd) the setup comes from that file alone.\n"}},
    {ZYD_HELP, "ZYD_INFO",
     {"Describes an input file (see --help=i).",
      "Input file types of the info mode:\n"
      "  .sof   SRAM Object File\n"
      "  .pof   Programmer Object File\n"
      "  .jic   JTAG Indirect Configuration File\n"
      "  .rbf   Raw Binary File\n"
      "  .rpd   Raw Programming Data File\n"
      "  .pmsf  Partial-Masked SRAM Object File\n"}},
    {ZYD_HELP, "ZYD_LIST_OPTION",
     {"Lists the output file types and the -o options.", ""}},
    {ZYD_HELP, "ZYD_OPTION",
     {"Sets one option (param=value) or an option file.",
      "A value that contains \"=\" is one option: the name, then \"=\", blanks or both, then the\n"
      "value (\"mode=ASX4\", \"mode = ASX4\"). A value without \"=\" is always the path of an\n"
      "option file, so -o \"mode ASX4\" names a file. An option file holds one option per line,\n"
      "\"mode ASX4\" or \"mode=ASX4\"; empty lines are skipped and there are no comment lines.\n"
      "An option may be given once per run. Use --list for the options and their values.\n"}},
    {ZYD_HELP, "ZYD_HELPER_IMAGE",
     {"Creates a helper image without an input file.", ""}},
    {ZYD_HELP, "ZYD_CHECK_INTEGRITY",
     {"Checks the integrity of a programming file.", ""}},
    {ZYD_HELP, "ZYD_COMPACT_CERTIFICATE",
     {"Creates a compact certificate file (.ccert).", ""}},
    {ZYD_HELP, "ZYD_PROVISION_IMAGE",
     {"Creates a provisioning image.", ""}},
};
// clang-format on

bool same(const char* a, const char* b)
{
    // A null matches nothing, not even another null, so an option row without help fields finds no
    // entry. Comparing contents lets a row use its own copy of the strings.
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}
} // namespace

VEXE_HELP_TEXT vexe_find_help_text(const char* help_file, const char* help_key)
{
    // The first match wins, so an entry repeating an earlier file and key would not be reached.
    // The returned pointers refer to string literals and stay valid.
    for (const ENTRY& entry : ENTRIES)
        if (same(entry.file, help_file) && same(entry.key, help_key))
            return entry.text;
    return {"", ""};
}
