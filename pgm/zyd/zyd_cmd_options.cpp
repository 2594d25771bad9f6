// Translation of -o texts and option files into parameter pairs, and the check of unused options.
#include "zyd_cmd.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

#include "fio_file_system.h"
#include "gen_input_file.h"
#include "gen_util.h"
#include "mem_export.h"
#include "pgm_common.h"
#include "pgm_common_xml_util.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "pgm_common_xml_zyd_cmd_util.h"
#include "zyd_cmd_internal.h"
#include "zyd_cmd_msgs.h"

namespace
{
using namespace PGM_COMMON_XML_ZYD_AUTO_EXPORT;

// Ties a parameter to the names it accepts, joined with "|" as allows() splits them.
struct ENUMERATED_OPTION
{
    PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param;
    const char* allowed;
};

// Every enumerated parameter a user can name; its value is read by name.
constexpr ENUMERATED_OPTION ENUMERATED_OPTIONS[] = {
    {ZYD_CMD_PARAM_SETTINGS_MODE, ALLOWED_MODE},
    {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_DIRECTION, ALLOWED_DIRECTION},
    {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_VOLTAGE, ALLOWED_VOLTAGE},
    {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_OPERATION, ALLOWED_OPERATION},
    {ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_CCERT_TYPE, ALLOWED_CCERT_TYPE},
    {ZYD_CMD_PARAM_OUTPUT_FILE_SUBTYPE, ALLOWED_SUBTYPE},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING, ALLOWED_SIGNING},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_OTP_KEY, ALLOWED_SECURITY_OPTION},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_LOCK_BATTERY_KEY, ALLOWED_SECURITY_OPTION},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_JTAG_KEY, ALLOWED_SECURITY_OPTION},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_BATTERY_KEY, ALLOWED_SECURITY_OPTION},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_JTAG, ALLOWED_SECURITY_OPTION},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_CONFIG, ALLOWED_SECURITY_OPTION},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_PR, ALLOWED_SECURITY_OPTION},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_EPOF_ONLY, ALLOWED_SECURITY_OPTION},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_SECURE, ALLOWED_SECURITY_OPT_SECURE},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_JTAG_EXT, ALLOWED_SECURITY_OPTION},
    {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_HPS_JTAG, ALLOWED_SECURITY_OPTION},
};

// Number parameters whose value is normalised to decimal.
constexpr PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM NUMBER_OPTIONS[] = {
    ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_COUNTER_VALUE,
    ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_CANCEL_KEY,
    ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_PR_SLOT,
};

// Address and size parameters held as text; their value must be a whole number all the same, since
// the writers read the number at its start and would take "0X10" as 0 and "1e3" as 1.
constexpr PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM NUMBER_TEXT_OPTIONS[] = {
    ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_S_ADDR,
    ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_PUF_S_ADDR,
    ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_FILE_SYSTEM_S_ADDR,
    ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_FILE_SYSTEM_SIZE,
    ZYD_CMD_PARAM_FLASH_DEVICE_FALLBACK_ADDRESS,
};

// Both ends are included: 16 and 31 pass, 15 and 32 are refused.
constexpr std::uint32_t MEASUREMENT_IDX_FIRST = 16;
constexpr std::uint32_t MEASUREMENT_IDX_LAST = 31;
// Counted in bytes, so the option text needs 64 hexadecimal digits.
constexpr unsigned int ENTROPY_BYTES = 32;

// An option-file line holds at most this many characters with its line feed.
constexpr std::size_t LINE_LIMIT = 1022;
// No option file comes near this size: every option at most once, each line within the limit.
constexpr std::size_t OPTION_FILE_LIMIT = std::size_t(1) << 20;

// Includes the carriage return, so a line that ended in "\r\n" loses it when the option text is
// trimmed.
constexpr const char* BLANKS = " \t\r\n";
// A run of these parts name and value, so "mode=PS", "mode PS" and "mode = PS" read the same.
constexpr const char* SEPARATORS = " \t=";

// The text without the blanks, tabs and line ends around it.
std::string without_blanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(BLANKS);
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

// Takes the array by reference, which keeps its length for std::begin and std::end.
template <typename LIST>
bool listed(const LIST& list, PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param)
{
    return std::find(std::begin(list), std::end(list), param) != std::end(list);
}

// Compares whole entries: in "PS|FPP" the name "PS" is found, "P" is not.
bool allows(const char* allowed, const std::string& name)
{
    std::istringstream names(allowed);
    for (std::string entry; std::getline(names, entry, '|');)
        if (entry == name)
            return true;
    return false;
}

// The arguments go to a printf-like formatter, so strings must be passed as c_str().
template <typename... ARGS>
void post_invalid(const char* format, ARGS... args)
{
    zyd_cmd_internal::post(MSG_ZYD_CMD::E::INVALID_OPTIONS(MEM_DETAIL::stl_raw_sprintf(format, args...)));
}

// The value text the setup assistant reads for the parameter, in place; false after posting.
bool normalise_value(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param, const std::string& name, std::string& value)
{
    // The tests run from the most specific to the most general: names, switches, range-checked and
    // normalised numbers, other numbers, entropy. What matches none of them passes unchanged at
    // the end.
    if (const char* allowed = zyd_cmd_internal::enumerated_option_values(param))
    {
        // Makes the names independent of case; a refusal consequently shows the value in capitals.
        stl_toupper(value);
        const PGM_COMMON_XML_ENUM number = PGM_COMMON_XML_UTIL::convert_string_to_enum(value, false);
        // A known name is not enough: it may belong to another parameter, so it must also stand in
        // this one's list. The test for the invalid number comes first because that number must
        // not index the table of names.
        if (number == PGM_COMMON_XML_ENUM__INVALID__ || !allows(allowed, PGM_COMMON_XML_ENUM_STRING[number]))
        {
            post_invalid("Option \"%s\" does not support value \"%s\". Use --list option to list the valid parameters "
                         "and values for the options.",
                         name.c_str(), value.c_str());
            return false;
        }
        // From here on the value is the assistant's own text for the enumeration, the form that
        // convert_string_to_xml_enum reads back in collect_options.
        value = ZYD_FILE_ASSISTANT::convert_xml_enum_to_string(number);
        return true;
    }
    const PGM_COMMON_XML_ZYD_CMD_UTIL::VALUE_TYPE type = PGM_COMMON_XML_ZYD_CMD_UTIL::get_type_of_param(param);
    if (type == PGM_COMMON_XML_ZYD_CMD_UTIL::VALUE_TYPE_BOOL)
    {
        // Just these six spellings are accepted; "On" or "true" is refused.
        if (value == "ON" || value == "on" || value == "1")
            value = "1";
        else if (value == "OFF" || value == "off" || value == "0")
            value = "0";
        else
        {
            post_invalid("Option \"%s\" does not support value \"%s\"", name.c_str(), value.c_str());
            return false;
        }
        return true;
    }
    const bool measurement = param == ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_MEASUREMENT_IDX;
    if (measurement || listed(NUMBER_OPTIONS, param))
    {
        bool ok = false;
        const std::uint32_t number = PGM_COMMON::convert_string_to_dword(value, false, &ok, nullptr, false);
        // A measurement index that is no number and one outside the range get the same sentence,
        // so the general test below concerns only the parameters in NUMBER_OPTIONS.
        if (measurement && (!ok || number < MEASUREMENT_IDX_FIRST || number > MEASUREMENT_IDX_LAST))
        {
            post_invalid("Option \"%s\" does not support value \"%s\".The value must be 16-31.", name.c_str(),
                         value.c_str());
            return false;
        }
        if (!ok)
        {
            post_invalid("Option \"%s\" does not support value \"%s\"", name.c_str(), value.c_str());
            return false;
        }
        value = ZYD_FILE_ASSISTANT::convert_dword_to_string(number);
        return true;
    }
    // Any other number is checked and kept as typed: its reader takes it as it is.
    if (type == PGM_COMMON_XML_ZYD_CMD_UTIL::VALUE_TYPE_DWORD || listed(NUMBER_TEXT_OPTIONS, param))
    {
        std::uint64_t number = 0;
        // The parsed number is dropped; the call only proves that the whole text is a number no
        // greater than 4294967295.
        if (!gen_parse_number(value, UINT32_MAX, number))
        {
            post_invalid("Option \"%s\" does not support value \"%s\". The value must be a number: decimal, or "
                         "hexadecimal after \"0x\".",
                         name.c_str(), value.c_str());
            return false;
        }
        return true;
    }
    if (param == ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_ENTROPY)
    {
        unsigned int length = 0;
        bool ok = false;
        // Decoded only to learn whether the digits are valid and how many bytes they make; the
        // value stays as typed. The array form of unique_ptr frees it with delete[].
        const std::unique_ptr<unsigned char[]> bytes(
            PGM_COMMON::convert_hex_string_to_byte_array(value, 0xFFFFFFFF, length, false, ok));
        if (!ok || length != ENTROPY_BYTES)
        {
            // Entropy is key material: the sentence never shows it.
            post_invalid("Invalid \"%s\" value. The value must be a 32-byte hexadecimal number.", name.c_str());
            return false;
        }
    }
    // Plain text, such as a path, gets here without any check of its content.
    return true;
}
} // namespace

const char* zyd_cmd_internal::enumerated_option_values(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param)
{
    for (const ENUMERATED_OPTION& option : ENUMERATED_OPTIONS)
        if (option.param == param)
            return option.allowed;
    return nullptr;
}

// Splits at the first run of separators, so "a=b=c" gives "a" and "b=c", and a value may hold
// blanks. "=x" succeeds with an empty name. A name without a value, as in "mode" or "mode=",
// returns false with both results cleared. Blank text returns true and leaves both untouched, so
// the caller must pass them in empty.
bool ZYD_CMD_FRAMEWORK::extract_option_value(const std::string& text, std::string& name, std::string& value)
{
    const std::string trimmed = without_blanks(text);
    if (trimmed.empty())
        return true;
    const std::size_t separator = trimmed.find_first_of(SEPARATORS);
    // The text is already trimmed, so separators that run to its end mean there is no value.
    const std::size_t value_start =
        separator == std::string::npos ? std::string::npos : trimmed.find_first_not_of(SEPARATORS, separator);
    if (value_start == std::string::npos)
    {
        name.clear();
        value.clear();
        return false;
    }
    name = trimmed.substr(0, separator);
    value = trimmed.substr(value_start);
    return true;
}

// Looks the name up among all parameters, because one option name can belong to several; each
// match gets its own pair in its group. Stores nothing in the model itself: find_option and
// set_option do that later. After a failure no further pair is stored, but pairs from earlier
// matches stay in m_options.
bool ZYD_CMD_FRAMEWORK::collect_options(std::string text)
{
    std::string name, value;
    if (!extract_option_value(text, name, value))
    {
        post_invalid("Invalid format for option string: %s. Expected format: param=value", text.c_str());
        return false;
    }
    unsigned matches = 0;
    bool failed = false;
    for (std::uint32_t number = 0; number < PGM_COMMON_XML_ZYD_CMD_PARAM_COUNT; ++number)
    {
        const auto param = static_cast<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM>(number);
        const std::string option_name = ZYD_DB::get_option_name(param);
        if (option_name.empty() || option_name != name)
            continue;
        ++matches;
        // One failure is reported once; the remaining matches are only counted.
        if (failed)
            continue;
        // The check list is shared by the -o texts and the option files, so an option given in
        // both is a duplicate too. Two parameters of one name do not collide, as the list is keyed
        // by parameter and not by name.
        if (!add_option_check_list(param))
        {
            post_invalid("Found duplicated option: %s", name.c_str());
            failed = true;
            continue;
        }
        // Rewrites value in place, so what is stored below is the form the setup assistant reads:
        // "on" is stored as "1".
        if (!normalise_value(param, name, value))
        {
            failed = true;
            continue;
        }
        const PGM_COMMON_XML_ZYD_CMD_OPT_ENUM group = PGM_COMMON_XML_ZYD_CMD_UTIL::get_option_enum_of_param(param);
        if (group == ZYD_CMD_OPT_NO_GROUP)
        {
            zyd_cmd_internal::report_internal_error("option_enum != ZYD_CMD_OPT_MAX", __LINE__);
            failed = true;
            continue;
        }
        const auto entry = std::find_if(m_options.begin(), m_options.end(),
                                        [group](const OPTION_ENTRY& e) { return e.first == group; });
        // Keeping one entry per group is what lets find_option, find_param and set_option stop at
        // the first match.
        if (entry == m_options.end())
            m_options.emplace_back(group, ZYD_FILE_ASSISTANT::PARAMS{{param, value}});
        else
            entry->second.emplace_back(param, value);
        // The mode and the flash device are also kept in members, besides their pairs in
        // m_options. The value is already normalised, which the conversion to a scheme relies on.
        if (param == ZYD_CMD_PARAM_SETTINGS_MODE)
            m_config_scheme = ZYD_FILE_ASSISTANT::map_enum_to_config_mode(ZYD_FILE_ASSISTANT::convert_string_to_xml_enum(value));
        else if (param == ZYD_CMD_PARAM_FLASH_DEVICE_TYPE)
            m_config_device = value;
    }
    // Covers blank text as well, since extract_option_value accepts it and leaves the name empty.
    if (matches == 0)
    {
        // A text without a name ("=x") is shown whole, in quotes, so that the sentence shows something.
        if (name.empty())
            post_invalid("Found unsupported option string: \"%s\"", without_blanks(text).c_str());
        else
            post_invalid("Found unsupported option string: %s", name.c_str());
        return false;
    }
    return !failed;
}

// Lines are read as a 1,024-character buffer reads them: a line counts its line feed, and one of
// more than 1,022 counted characters fails the file. The text of a line ends at its first NUL.
// The file is read whole first, up to a bound no option file reaches, so that a pipe, a growing
// file or a file without line feeds cannot hold the run.
bool ZYD_CMD_FRAMEWORK::parse_option_file(FIO_PATH path)
{
    const std::string full = path.fullpath();
    if (!FIO_FILE_SYSTEM::exists(path))
    {
        // The text may have been meant as an option or as a file name, so the sentence covers
        // both.
        post_invalid("\"%s\" is not a valid option or option file.", full.c_str());
        return false;
    }
    std::string content, reason;
    if (!gen_read_input_file(full, GEN_INPUT_KIND::REGULAR_OR_PIPE, OPTION_FILE_LIMIT, content, reason))
    {
        post_invalid("Option file \"%s\" %s.", full.c_str(), reason.c_str());
        return false;
    }
    // Recorded once the file has been read and before its lines are parsed, so a file with a bad
    // option is in the list too.
    m_option_files.push_back(path);
    unsigned line_number = 1;
    // The line number advances in the loop header, so skipped empty lines are counted and the
    // messages point at the right line.
    for (std::size_t begin = 0; begin < content.size(); ++line_number)
    {
        const std::size_t feed = content.find('\n', begin);
        const std::size_t end = feed == std::string::npos ? content.size() : feed;
        // The line feed counts where there is one: 1,021 characters and a feed make 1,022 and
        // pass, 1,022 and a feed fail. A last line without a feed may hold 1,022.
        const std::size_t count = end - begin + (feed == std::string::npos ? 0 : 1);
        if (count > LINE_LIMIT)
        {
            post_invalid("Option file \"%s\", line %u: the line is longer than 1021 characters.", full.c_str(),
                         line_number);
            return false;
        }
        std::string line = content.substr(begin, end - begin);
        // Moves on before the first continue; otherwise an empty line would be read again without
        // end.
        begin += count;
        // Without a NUL, find gives npos and min keeps the full length. A line that starts with a
        // NUL becomes empty and is skipped.
        line.resize(std::min(line.size(), line.find('\0')));
        if (line.empty())
            continue;
        // A line of blanks holds no option at all; say where it is, since nothing else shows it.
        if (without_blanks(line).empty())
        {
            post_invalid("Found unsupported option string: \"\" (option file \"%s\", line %u)", full.c_str(),
                         line_number);
            return false;
        }
        // Stops at the first bad line; the options of the lines before it remain collected.
        if (!collect_options(line))
            return false;
    }
    return true;
}

// Enters the parameter as given but not yet used. False means it was there already, which
// collect_options reports as a duplicate.
bool ZYD_CMD_FRAMEWORK::add_option_check_list(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param)
{
    return m_option_check_list.emplace(param, false).second;
}

// Marks a given option as used; false means the user did not give this parameter.
bool ZYD_CMD_FRAMEWORK::set_option_check_list(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param)
{
    const auto entry = m_option_check_list.find(param);
    if (entry == m_option_check_list.end())
        return false;
    entry->second = true;
    return true;
}

// Has to run after the find_option and set_option calls, since their marks are what it judges. It
// reports given options that nothing took up, and used options that may not go together with
// o|rsu_boot.
bool ZYD_CMD_FRAMEWORK::check_option_check_list()
{
    std::vector<std::string> unused;
    for (const auto& [param, used] : m_option_check_list)
        if (!used)
            unused.push_back(ZYD_DB::get_option_name(param));
    // Works by name because one option can stand for several parameters. If one of two parameters
    // with the same name was used, the first loop has added the name and this one takes it out
    // again, so the user is not told that the option was useless.
    for (const auto& [param, used] : m_option_check_list)
        if (used)
            unused.erase(std::remove(unused.begin(), unused.end(), ZYD_DB::get_option_name(param)), unused.end());

    bool result = true;
    bool rsu_boot = false;
    std::string other;
    for (const auto& [param, used] : m_option_check_list)
    {
        // Unused options cannot conflict; they are reported by the last loop instead.
        if (!used)
            continue;
        if (param == ZYD_CMD_PARAM_OUTPUT_FILE_RSU_BOOT)
            rsu_boot = true;
        else if (param != ZYD_CMD_PARAM_BITSTREAM_PATH_HPS_PATH && param != ZYD_CMD_PARAM_BITSTREAM_PATH_FW_SOURCE)
            other = ZYD_DB::get_option_name(param);
        // Tested at each step, so the conflict is found whichever of the two comes first in the
        // list. The HPS path and firmware source options may accompany o|rsu_boot and do not
        // count. One conflict is named, then the search ends.
        if (rsu_boot && !other.empty())
        {
            zyd_cmd_internal::post(MSG_ZYD_CMD::E::EXCLUSIVE_OPTIONS(other + ", o|rsu_boot"));
            result = false;
            break;
        }
    }
    // Goes through the whole list, so the user sees all unused options in one run.
    for (const std::string& name : unused)
    {
        zyd_cmd_internal::post(MSG_ZYD_CMD::E::FILE_AND_OPT_MISMATCH(name));
        result = false;
    }
    return result;
}
