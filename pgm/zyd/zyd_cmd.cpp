// The framework object, its option table and callbacks, and the framework hooks.
#include "zyd_cmd.h"

#include <cstring>

#include "zyd_cmd_internal.h"
#include "zyd_cmd_msgs.h"

namespace
{
// Turns the command line into state on a single shared framework object, which the run then acts
// on. zyd_cmd_main hands that object and the option tables to vexe_standard_main, and the
// callbacks in zyd_option_def record mode flags, the save name and the settings through
// instance(). The callbacks for the modes do no work themselves: execute picks the mode from the
// flags later. process_file_argument reads the same flags to decide what a file name means, so a
// mode has to be recorded before the files are routed.
constexpr const char* HELP_FILE = "zyd.options.hlp";

// get_usages returns this array as a bare pointer with no count, so the closing nullptr must stay
// last.
constexpr const char* USAGES[] = {
    "-c [options or option file] <input file> <output file> [secondary output file(s)]",
    "-c <settings file (.zyd)>",
    "--list",
    "--helper_image [options or option file] <output file>",
    nullptr,
};

// A repeated mode option leaves its flag set.
bool set_mode_flag(bool ZYD_CMD_FRAMEWORK::*flag)
{
    // Clashes are not looked for here. execute tests info, list and check_integrity first, in that
    // order, and only then does contain_exclusive_options refuse two conversion modes together.
    ZYD_CMD_FRAMEWORK::instance().*flag = true;
    return true;
}
} // namespace

// The table is passed on without a length; the row with a null name marks its end, so new options
// go above it.
const VEXE_OPTION_DEFINITION zyd_option_def[] = {
    {0, "save", "filename", ACF_VARIABLE_TYPE_STRING, zyd_save_settings_file, "ZYD_SAVE", HELP_FILE},
    {'c', "convert", nullptr, ACF_VARIABLE_TYPE_FLAG, zyd_get_convert, "ZYD_CONVERT", HELP_FILE},
    {'i', "info", nullptr, ACF_VARIABLE_TYPE_FLAG, zyd_info, "ZYD_INFO", HELP_FILE},
    {'l', "list", nullptr, ACF_VARIABLE_TYPE_FLAG, zyd_list_options, "ZYD_LIST_OPTION", HELP_FILE},
    {'o', "option", "value", ACF_VARIABLE_TYPE_STRING, zyd_get_options, "ZYD_OPTION", HELP_FILE},
    {0, "helper_image", nullptr, ACF_VARIABLE_TYPE_FLAG, zyd_create_helper_image, "ZYD_HELPER_IMAGE", HELP_FILE},
    {0, "check_integrity", nullptr, ACF_VARIABLE_TYPE_FLAG, zyd_check_image_integrity, "ZYD_CHECK_INTEGRITY", HELP_FILE},
    {0, "ccert", nullptr, ACF_VARIABLE_TYPE_FLAG, zyd_create_compact_certificate, "ZYD_COMPACT_CERTIFICATE", HELP_FILE},
    {0, "provision_image", nullptr, ACF_VARIABLE_TYPE_FLAG, zyd_create_provision_image, "ZYD_PROVISION_IMAGE", HELP_FILE},
    {0, nullptr, nullptr, ACF_VARIABLE_TYPE_FLAG, nullptr, nullptr, nullptr},
};

ZYD_CMD_FRAMEWORK& ZYD_CMD_FRAMEWORK::instance()
{
    // Built on the first call and kept until the process ends, so the callbacks, which get no
    // object passed in, reach the same state as the run.
    static ZYD_CMD_FRAMEWORK framework;
    return framework;
}

// The model is execute's to delete; the fields release themselves.
ZYD_CMD_FRAMEWORK::~ZYD_CMD_FRAMEWORK() = default;

const char* ZYD_CMD_FRAMEWORK::get_exe_name() const { return "velmora_zyd"; }
const char* ZYD_CMD_FRAMEWORK::get_app_name() const { return "Orvanta"; }
const char* ZYD_CMD_FRAMEWORK::get_dbg_name() const { return "zyd"; }
const char* const* ZYD_CMD_FRAMEWORK::get_usages() const { return USAGES; }
bool ZYD_CMD_FRAMEWORK::allows_tcl() const { return false; }
bool ZYD_CMD_FRAMEWORK::post_check_arguments() { return true; }
bool ZYD_CMD_FRAMEWORK::is_tcl_mode() const { return false; }
void ZYD_CMD_FRAMEWORK::set_tcl_mode() { zyd_cmd_internal::report_internal_error("TCL not support for ZYD", __LINE__); }
bool ZYD_CMD_FRAMEWORK::create_facade() { return true; }
bool ZYD_CMD_FRAMEWORK::initialize_databases() { return true; }
void ZYD_CMD_FRAMEWORK::initialize_echowire() {}
// Hands the result back unchanged, so a failed run stays failed.
bool ZYD_CMD_FRAMEWORK::write_reports(bool result, const char*) { return result; }
bool ZYD_CMD_FRAMEWORK::write_databases(bool result) { return result; }
void ZYD_CMD_FRAMEWORK::cleanup_echowire() {}
bool ZYD_CMD_FRAMEWORK::release_databases() { return true; }
bool ZYD_CMD_FRAMEWORK::is_grunt_mode() const { return false; }
void ZYD_CMD_FRAMEWORK::set_grunt_mode()
{
    zyd_cmd_internal::report_internal_error("Grunt mode not supported for ZYD", __LINE__);
}

namespace
{
// An empty name would stand for no file: nothing saved, nothing said.
bool refuse_empty(const char* value, const char* sentence)
{
    // Reads the first character without a null test, so only options that carry a value may use
    // this. A single blank counts as a name. True means refused, which the callers turn into their
    // own false.
    if (*value != '\0')
        return false;
    zyd_cmd_internal::post(MSG_ZYD_CMD::E::INVALID_OPTIONS(sentence));
    return true;
}
} // namespace

bool zyd_save_settings_file(ACF_VARIABLE_TYPE_ENUM, const char* value)
{
    if (refuse_empty(value, "The --save option is given an empty name; it needs the name of the setup file to save."))
        return false;
    // Only the name is kept, and a later --save replaces it. convert writes the file once a model
    // exists.
    ZYD_CMD_FRAMEWORK::instance().m_save_file = value;
    return true;
}

bool zyd_get_convert(ACF_VARIABLE_TYPE_ENUM, const char*) { return set_mode_flag(&ZYD_CMD_FRAMEWORK::m_convert); }

bool zyd_info(ACF_VARIABLE_TYPE_ENUM, const char*) { return set_mode_flag(&ZYD_CMD_FRAMEWORK::m_info); }

// process_file_argument has no branch for this flag, so a file given with --list alone is refused.
bool zyd_list_options(ACF_VARIABLE_TYPE_ENUM, const char*) { return set_mode_flag(&ZYD_CMD_FRAMEWORK::m_list); }

bool zyd_create_helper_image(ACF_VARIABLE_TYPE_ENUM, const char*) { return set_mode_flag(&ZYD_CMD_FRAMEWORK::m_helper_image); }

bool zyd_check_image_integrity(ACF_VARIABLE_TYPE_ENUM, const char*) { return set_mode_flag(&ZYD_CMD_FRAMEWORK::m_check_integrity); }

bool zyd_create_compact_certificate(ACF_VARIABLE_TYPE_ENUM, const char*) { return set_mode_flag(&ZYD_CMD_FRAMEWORK::m_ccert); }

bool zyd_create_provision_image(ACF_VARIABLE_TYPE_ENUM, const char*) { return set_mode_flag(&ZYD_CMD_FRAMEWORK::m_provision_image); }

// A value with "=" anywhere is one option; any other value names an option file.
bool zyd_get_options(ACF_VARIABLE_TYPE_ENUM, const char* value)
{
    if (refuse_empty(value, "The -o option is given an empty text; it needs an option or the name of an option file."))
        return false;
    ZYD_CMD_FRAMEWORK& framework = ZYD_CMD_FRAMEWORK::instance();
    // "a=b" goes to collect_options and "my.opt" is parsed as a file. A path such as "x=1/my.opt"
    // also counts as an option.
    if (std::strchr(value, '=') != nullptr)
        return framework.collect_options(value);
    return framework.parse_option_file(FIO_PATH(value));
}

int zyd_cmd_main(int argc, const char** argv)
{
    // The nullptr ends the list of tables, as no count is passed.
    const VEXE_OPTION_DEFINITION* const tables[] = {vexe_get_common_options(), zyd_option_def, nullptr};
    return vexe_standard_main(ZYD_CMD_FRAMEWORK::instance(), tables, argc, argv);
}
