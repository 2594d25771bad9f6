// Executable framework stand-in: the option tables, the framework object whose hooks a program
// overrides, and the standard main that parses the command line, prints help, runs the option
// callbacks and then the program's hooks. There are no script or worker modes.
//
// Command line: "-x", "-x VALUE", "--name", "--name VALUE" and "--name=VALUE" (split at the first
// "="); names are exact, letters are never grouped, and a value option takes the next argument
// whatever it is. "--" ends the options; "-" and every other argument is a file. The whole line is
// checked before any callback runs: an unknown option, a missing value or a value on a flag prints
// one line on standard error and ends with status 1.
//
// Order: every option callback in command-line order, then process_file_argument for each file in
// order, then post_check_arguments, create_facade, initialize_databases, initialize_echowire,
// execute, write_reports, write_databases, cleanup_echowire, release_databases. A false callback
// or hook before execute stops the run with status 1; a refused file prints a line naming it.
// Status 0 when the hooks from execute on pass true through, else 1.
//
// Help: "-h" or "--help" anywhere before "--" prints the usage lines and one line per option and
// ends with status 0 before any callback; "--help=NAME" (long name or letter) prints that option's
// line and its longer text.
#ifndef VEXE_FRAMEWORK_H
#define VEXE_FRAMEWORK_H

#define VEXE_API __attribute__((visibility("default")))

// How an option takes its value.
enum ACF_VARIABLE_TYPE_ENUM : int
{
    ACF_VARIABLE_TYPE_FLAG = 0,   // no value; the callback gets a null value
    ACF_VARIABLE_TYPE_STRING = 4, // one value, the next argument or the text after "="
};

using VEXE_OPTION_CALLBACK = bool (*)(ACF_VARIABLE_TYPE_ENUM type, const char* value);

// One row of an option table; a table ends with a row whose fields are all zero.
struct VEXE_OPTION_DEFINITION
{
    char short_name;        // 0: none
    const char* long_name;
    const char* value_name; // shown in the help of a value option; null for a flag
    ACF_VARIABLE_TYPE_ENUM value_type;
    VEXE_OPTION_CALLBACK callback;
    const char* help_key;
    const char* help_file;
};

class VEXE_API VEXE_FRAMEWORK
{
public:
    virtual ~VEXE_FRAMEWORK();

    virtual const char* get_exe_name() const = 0;
    virtual const char* get_app_name() const = 0;
    virtual const char* get_dbg_name() const = 0;
    // Null-terminated; each line is shown after the program's name.
    virtual const char* const* get_usages() const = 0;
    virtual bool allows_tcl() const = 0;
    virtual bool process_file_argument(const char* argument) = 0;
    virtual bool post_check_arguments() = 0;
    virtual bool is_tcl_mode() const = 0;
    virtual void set_tcl_mode() = 0;
    virtual bool create_facade() = 0;
    virtual bool initialize_databases() = 0;
    virtual void initialize_echowire() = 0;
    virtual bool execute() = 0;
    virtual bool write_reports(bool result, const char* report_file) = 0;
    virtual bool write_databases(bool result) = 0;
    virtual void cleanup_echowire() = 0;
    virtual bool release_databases() = 0;
    // Parallel runs are not offered by this stand-in; the defaults say so and do nothing.
    virtual bool parallel_publicly_supported() const;
    virtual bool parallel_begin();
    virtual void parallel_end();
    virtual bool is_grunt_mode() const = 0;
    virtual void set_grunt_mode() = 0;
};

// The framework's own options: "-h"/"--help", optionally "--help=<option>".
VEXE_API const VEXE_OPTION_DEFINITION* vexe_get_common_options();

// Runs the program: tables is a null-terminated list of option tables, looked up in order.
// Returns the exit status.
VEXE_API int vexe_standard_main(VEXE_FRAMEWORK& framework, const VEXE_OPTION_DEFINITION* const* tables, int argc,
                                const char** argv);

#endif
