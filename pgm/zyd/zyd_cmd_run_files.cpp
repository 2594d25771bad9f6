// The files of a command-line run: besides those its setup names, the option files and the setup
// file it reads and the setup file --save writes, none replaced by another file of the run.
#include "zyd_cmd.h"

#include "zyd_cmd_internal.h"
#include "zyd_cmd_msgs.h"
#include "zyd_util.h"

namespace
{
// The kind of the setup file read, which --save may replace: it was read whole before.
constexpr const char* SETUP = "setup";
} // namespace

bool ZYD_CMD_FRAMEWORK::run_files_are_free(bool saving)
{
    std::vector<ZYD_RUN_FILE> further;
    for (const FIO_PATH& option_file : m_option_files)
        further.push_back({option_file, "the option file", false, "", ""});
    if (!m_zyd_files.empty())
        further.push_back({m_zyd_files.front(), "the setup file", false, SETUP, ""});
    if (saving)
        further.push_back({m_save_file, "the setup file given by --save", true, "", SETUP});
    std::string refusal;
    if (ZYD_UTIL::check_run_files(m_zyd, further, refusal))
        return true;
    if (!refusal.empty())
        zyd_cmd_internal::post(MSG_ZYD_CMD::E::INVALID_OPTIONS(refusal));
    return false;
}
