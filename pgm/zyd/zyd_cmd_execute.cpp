// Routing of the file arguments and the run of the chosen mode.
#include "zyd_cmd.h"

#include "cfg_export.h"
#include "gen_util.h"
#include "pgm_common_xml_zyd_auto_export.h"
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

bool ZYD_CMD_FRAMEWORK::load_zyds()
{
    if (m_zyd_files.empty())
        return true;
    // Where the schema comes from tells an installed tree from a build tree.
    post(MSG_ZYD_CMD::DEBUG_MSG("Setup files are checked against %s", FIO_PATH(ZYD_UTIL::get_xsd_file()).fullpath().c_str()));
    if (!ZYD_UTIL::parse(&m_zyd, m_zyd_files.front().text()))
        return false;
    if (m_zyd_files.size() > 1)
    {
        post(MSG_ZYD_CMD::E::UNSUPPORTED_MULTIPLE_ZYD_FILES());
        return false;
    }
    return true;
}

// Builds the model from the command line or reads it from the setup file, validates and
// generates it, and saves it when asked. A run that would replace a file of its own, the save
// included, is refused before anything is validated or written.
bool ZYD_CMD_FRAMEWORK::convert()
{
    const bool built = m_zyd_files.empty() ? build_model() : load_zyds();
    const bool saving = given(m_save_file) && m_zyd != nullptr && (built || forced_save());
    if ((built || saving) && !run_files_are_free(saving))
        return false;
    bool may_save = false;
    bool result = built && validate_and_generate(may_save);
    if (saving && ((result && may_save) || (!result && forced_save())))
        result = ZYD_UTIL::save(m_zyd, m_save_file.text());
    return result;
}

bool ZYD_CMD_FRAMEWORK::build_model()
{
    m_zyd = new PGM_COMMON_XML_ZYD_ZYD(PGM_COMMON_XML_ENUM_ZYD);
    return set_option(ZYD_CMD_OPT_SETTINGS) && set_input_file() && set_output_files() && check_option_check_list();
}

// The check is aloud, so a failure is posted; generation runs when the check allows it.
bool ZYD_CMD_FRAMEWORK::validate_and_generate(bool& may_save)
{
    bool may_generate = false;
    bool error_text_flag = false;
    std::string sentence;
    if (!ZYD_UTIL::check(m_zyd, may_save, may_generate, sentence, error_text_flag, false))
        return false;
    return !may_generate || ZYD_UTIL::generate(m_zyd);
}

// With ZYD_ALWAYS_ALLOW_SAVE_FILE on, a failed run still saves its model, but only a model with
// an output file: the save refuses one without as a broken invariant.
bool ZYD_CMD_FRAMEWORK::forced_save()
{
    return cfg_is_on("ZYD_ALWAYS_ALLOW_SAVE_FILE", false) && !ZYD_FILE_ASSISTANT::get_output_file_elements(m_zyd).empty();
}
