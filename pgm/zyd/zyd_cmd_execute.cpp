// Routing of the file arguments and the run of the chosen mode.
#include "zyd_cmd.h"

#include <cstdio>

#include "zyd_cmd_internal.h"
#include "zyd_cmd_msgs.h"

namespace
{
bool given(const FIO_PATH& path) { return !path.fullpath().empty(); }
} // namespace

// Setup files in convert mode are routed once setup files can be read; until then every file of
// a conversion mode is routed as an image, and execute refuses the mode.
bool ZYD_CMD_FRAMEWORK::process_file_argument(const char* argument)
{
    if (m_convert)
    {
        if (!given(m_input_file))
            m_input_file = argument;
        else if (!given(m_output_file))
            m_output_file = argument;
        else
            m_secondary_files.emplace_back(argument);
        return true;
    }
    if (m_helper_image || m_ccert || m_provision_image)
    {
        if (given(m_output_file))
            return false;
        m_output_file = argument;
        return true;
    }
    if (m_check_integrity || m_info)
    {
        if (given(m_input_file))
            return false;
        m_input_file = argument;
        return true;
    }
    return false;
}

bool ZYD_CMD_FRAMEWORK::is_file_conversion_option() { return m_convert || m_helper_image || m_ccert || m_provision_image; }

bool ZYD_CMD_FRAMEWORK::execute()
{
    if (m_info)
        return show_file_info();
    if (m_list)
    {
        list_options();
        return true;
    }
    if (m_check_integrity || is_file_conversion_option())
    {
        std::fputs("Error: this mode is not available in this build yet.\n", stderr);
        return false;
    }
    zyd_cmd_internal::post(MSG_ZYD_CMD::E::INCOMPLETE_COMMAND());
    return false;
}
