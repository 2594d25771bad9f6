// The texts that stand for the programs' help files: one short line and an optional longer text
// per help key. Private to host/vexe.
#ifndef VEXE_HELP_H
#define VEXE_HELP_H

struct VEXE_HELP_TEXT
{
    const char* summary; // one line, shown in the option list
    const char* details; // shown by --help=<option>; may be empty
};

// The text of a help key in a help file; empty texts for a key the table does not hold.
VEXE_HELP_TEXT vexe_find_help_text(const char* help_file, const char* help_key);

// The help file and key of the framework's own help option.
extern const char* const VEXE_HELP_FILE;
extern const char* const VEXE_HELP_KEY;

#endif
