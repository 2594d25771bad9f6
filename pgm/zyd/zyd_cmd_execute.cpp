// Routing of the file arguments and the run of the chosen mode.
#include "zyd_cmd.h"

#include <cstdio>

#include "gen_util.h"
#include "zyd_cmd_internal.h"
#include "zyd_cmd_msgs.h"
#include "zyd_util.h"

using zyd_cmd_internal::extension_kind;
using zyd_cmd_internal::given;
using zyd_cmd_internal::post;

namespace
{
constexpr const char* CONVERSION_MODES = "c|convert, helper_image, ccert, provision_image";
} // namespace

bool ZYD_CMD_FRAMEWORK::process_file_argument(const char* argument)
{
    if (m_convert)
    {
        if (extension_kind(FIO_PATH(argument)) == FIO_EXT_ZYD)
        {
            if (given(m_input_file))
                return false;
            add_zyd(argument);
        }
        else if (!given(m_input_file))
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

void ZYD_CMD_FRAMEWORK::add_zyd(const char* path)
{
    const std::string text(path);
    for (const FIO_PATH& known : m_zyd_files)
        if (known == text)
            return;
    std::string trimmed = text;
    gen_remove_leading_and_trailing_white_spaces(trimmed);
    m_zyd_files.emplace_back(trimmed);
}

bool ZYD_CMD_FRAMEWORK::is_file_conversion_option() { return m_convert || m_helper_image || m_ccert || m_provision_image; }

bool ZYD_CMD_FRAMEWORK::contain_exclusive_options()
{
    const int modes = int(m_convert) + int(m_helper_image) + int(m_ccert) + int(m_provision_image);
    if (modes < 2)
        return false;
    post(MSG_ZYD_CMD::E::EXCLUSIVE_OPTIONS(CONVERSION_MODES));
    return true;
}

bool ZYD_CMD_FRAMEWORK::execute()
{
    if (m_info)
        return show_file_info();
    if (m_list)
    {
        list_options();
        return true;
    }
    if (m_check_integrity)
    {
        if (!given(m_input_file))
        {
            post(MSG_ZYD_CMD::E::INCOMPLETE_COMMAND());
            return false;
        }
        return ZYD_UTIL::check_integrity(FIO_PATH(m_input_file));
    }
    if (contain_exclusive_options())
        return false;
    if (!is_file_conversion_option())
    {
        post(MSG_ZYD_CMD::E::INCOMPLETE_COMMAND());
        return false;
    }
    const bool result = convert();
    delete m_zyd;
    m_zyd = nullptr;
    return result;
}

// Builds the model from the command line or reads it from the setup file, then validates,
// generates and saves it.
bool ZYD_CMD_FRAMEWORK::convert()
{
    if (!m_zyd_files.empty())
    {
        std::fputs("Error: setup files are not read in this build yet.\n", stderr);
        return false;
    }
    if (!build_model())
        return false;
    if (given(m_save_file) && !save_target_is_free())
        return false;
    std::fputs("Error: the setup is built, but its validation and generation are not available in this build yet.\n",
               stderr);
    return false;
}

bool ZYD_CMD_FRAMEWORK::build_model()
{
    m_zyd = new PGM_COMMON_XML_ZYD_ZYD(PGM_COMMON_XML_ENUM_ZYD);
    return set_option(ZYD_CMD_OPT_SETTINGS) && set_input_file() && set_output_files() && check_option_check_list();
}
