// The info mode (describe one input file) and the list mode (output types and options).
#include "zyd_cmd.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>

#include "cfg_export.h"
#include "fio_extension.h"
#include "msg_export.h"
#include "pgm_chain_element.h"
#include "pgm_device.h"
#include "pgmtcl_mgr.h"
#include "zyd_cmd_internal.h"
#include "zyd_cmd_msgs.h"
#include "zyd_db_util.h"

namespace
{
// The input kinds the info mode describes.
constexpr FIO_EXTENSION_TYPE INFO_INPUT_KINDS[] = {FIO_EXT_SOF, FIO_EXT_POF, FIO_EXT_JIC,
                                                  FIO_EXT_RBF, FIO_EXT_RPD, FIO_EXT_PMSF};

// Descriptions start after 36 columns and wrap at 80, which leaves 44 columns for their words. The
// table headings are padded with the same width, so "Description" stands above the texts it names.
constexpr std::size_t NAME_COLUMNS = 36;
constexpr std::size_t LINE_COLUMNS = 80;
const std::string SEPARATOR(66, '-');

// Fills short text with spaces up to NAME_COLUMNS; text of 36 characters or more comes back whole,
// not cut. "Option" gets 30 spaces.
std::string pad(const std::string& text)
{
    return text.size() < NAME_COLUMNS ? text + std::string(NAME_COLUMNS - text.size(), ' ') : text;
}

// A list entry; a name without description stands alone (three gated parameters have none).
std::string entry(const std::string& name, const std::string& description)
{
    // The empty case has to be caught here, because format_option_string reports an internal error
    // for an empty description.
    return description.empty() ? name : ZYD_CMD_FRAMEWORK::format_option_string(name, description);
}

// The device lines of an SRAM object file; a step that finds nothing ends them.
void print_extra_info(PGM_CHAIN_ELEMENT& element, const FIO_PATH& input)
{
    // The path goes into the element first, since create_chain_element gets no other argument that
    // names the file.
    element.programming_file = input.fullpath();
    if (!PGM_CHAIN_ELEMENT::create_chain_element(&element, true, nullptr, true, PGMIO_CONFIG_SCHEME_PS_1BIT, false, false,
                                                 false))
        return;
    const PGM_DEVICE* device = element.get_device();
    std::printf("%20s: %s\n", "Device", device->get_name().c_str());
    std::printf("%20s: %s\n", "Device PCF", device->get_pcf_name().c_str());
    std::printf("%20s: %s\n", "Family PCF", device->get_family_pcf_name().c_str());
    const PGM_JTAG_INFO jtag = device->get_jtag_info();
    // idcode(0) carries two 32-bit values: the low half is printed as the id and the high half as
    // the mask. A value of 0x0FFFFFFF12345678 prints 0x12345678 and then 0x0FFFFFFF.
    std::printf("%20s: 0x%08X\n", "JTAGID", static_cast<unsigned>(jtag.idcode(0) & 0xFFFFFFFFu));
    std::printf("%20s: 0x%08X\n", "JTAGMASK", static_cast<unsigned>(jtag.idcode(0) >> 32));
}

// The mapped values are complete, already wrapped entries, so the keys are not printed; they only
// give the rows their sorted order.
void append_table(std::string& out, const char* heading, const std::map<std::string, std::string>& lines)
{
    out += SEPARATOR + "\n" + pad(heading) + "Description\n" + SEPARATOR + "\n";
    for (const auto& line : lines)
        out += line.second + "\n\n";
}
} // namespace

bool ZYD_CMD_FRAMEWORK::show_file_info()
{
    PGM_CHAIN_ELEMENT element(nullptr);
    const std::string extension = m_input_file.extension();
    const FIO_EXTENSION_TYPE kind = fio_get_extension_type(extension);
    // The kind is taken from the extension alone; nothing has been opened yet at this point.
    if (std::find(std::begin(INFO_INPUT_KINDS), std::end(INFO_INPUT_KINDS), kind) == std::end(INFO_INPUT_KINDS))
    {
        zyd_cmd_internal::post(MSG_ZYD_CMD::E::UNSUPPORTED_INPUT_FILE_TYPE_W_INFO_OPTION(extension));
        return false;
    }
    if (!zyd_cmd_internal::readable_input(m_input_file))
        return false;
    const std::unique_ptr<PGMTCL_FILE_PARSER> parser = PGMTCL_MGR::get_manager().get_file_parser(m_input_file, nullptr);
    std::string text;
    // No parser for the file and a parser that cannot describe it end in the same message.
    if (!parser || !parser->describe(text))
    {
        zyd_cmd_internal::post(MSG_ZYD_CMD::E::UNSUPPORTED_DEVICE_FAMILY_W_INFO_OPTION(m_input_file.text()));
        return false;
    }
    PGM_COMMON_MSG::print_msg(0, 0, text.c_str());
    // The extra device lines are an addition to the description: they need the ZYD_EXTRA_INFO
    // setting and an SRAM object file, and finding nothing there does not change the result.
    if (cfg_is_on("ZYD_EXTRA_INFO", false) && kind == FIO_EXT_SOF)
    {
        // Flushing before and after keeps these printf lines in their place among output that may
        // not share the stdout buffer.
        std::fflush(stdout);
        print_extra_info(element, m_input_file);
        std::fflush(stdout);
    }
    return true;
}

// Collects both tables in sorted maps first and writes them as one block at the end, so the order
// in which the database numbers its types and parameters does not show.
void ZYD_CMD_FRAMEWORK::list_options()
{
    std::map<std::string, std::string> types;
    std::set<FIO_EXTENSION_TYPE> seen_kinds;
    for (const ZYD_FILE_TYPE type : ZYD_DB::get_all_output_file_type_keys())
    {
        if (!ZYD_DB::get_enabled(type) || !ZYD_DB::is_virtual_type(type, false) || !ZYD_DB::is_secondary(type, false))
            continue;
        const FIO_EXTENSION_TYPE kind = ZYD_DB::get_fio_ext_enum(type);
        // Several types can share one extension. The first that passes the filter above supplies
        // the tooltip; a filtered type does not reach this set and so cannot hide a later one.
        if (!seen_kinds.insert(kind).second)
            continue;
        const std::string extension = fio_get_extension_string(kind);
        types.emplace(extension, entry(extension, ZYD_DB::get_tooltip(type)));
    }

    std::map<std::string, std::string> options;
    for (std::uint32_t number = 0; number < PGM_COMMON_XML_ZYD_CMD_PARAM_COUNT; ++number)
    {
        const auto param = static_cast<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM>(number);
        const std::string name = ZYD_DB::get_option_name(param);
        // An option name can belong to several parameters. It is listed once, with the description
        // of the first parameter that passes the filters below; a hidden or disabled one leaves
        // the name free for the next.
        if (name.empty() || options.count(name) != 0)
            continue;
        if (!ZYD_DB::get_enabled(param) || !ZYD_DB_UTIL::param_enabled_by_ini(param) || ZYD_DB::get_hidden(param))
            continue;
        options.emplace(name, entry(name, ZYD_DB::get_description(param)));
    }

    std::string out;
    append_table(out, "Output file type", types);
    append_table(out, "Option", options);
    out += "\n";
    // Written by length and not as a format, so a percent sign in a description prints as it is.
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

// Wraps the description word by word beside the padded name. Runs of spaces shrink to one, each
// word is followed by one space, and continuation lines are indented to the description column.
std::string ZYD_CMD_FRAMEWORK::format_option_string(std::string option, std::string description)
{
    if (option.empty() || description.empty())
    {
        zyd_cmd_internal::report_internal_error("!option.empty() && !description.empty()", __LINE__);
        return std::string();
    }
    std::string result = pad(option);
    std::size_t column = NAME_COLUMNS;
    for (std::size_t start = description.find_first_not_of(' '); start != std::string::npos;
         start = description.find_first_not_of(' ', start))
    {
        // The last word has no space after it, so find gives npos and min brings the end back to
        // the text's size; the next search then finds nothing and ends the loop.
        const std::size_t end = std::min(description.find(' ', start), description.size());
        const std::size_t length = end - start;
        // From column 36 a word of 44 characters still fits (80), one of 45 does not. After a
        // 10-letter word the column is 47, so the next word may have 33. A longer word than the
        // column holds is kept unbroken on its own line.
        if (column + length > LINE_COLUMNS)
        {
            result += "\n" + std::string(NAME_COLUMNS, ' ');
            column = NAME_COLUMNS;
        }
        result.append(description, start, length);
        result += ' ';
        column += length + 1;
        start = end;
    }
    return result;
}

std::string ZYD_CMD_FRAMEWORK::list_input_file_types(ZYD_FILE_TYPE type)
{
    std::string text;
    // Each extension is followed by a space, so a non-empty result ends in one; a type without
    // input kinds gives an empty string.
    for (const FIO_FILE_TYPE kind : ZYD_DB::get_input_file_type(type))
        text += fio_get_default_extension_string(kind) + " ";
    return text;
}
