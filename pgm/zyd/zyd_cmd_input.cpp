// The input side of a new model: the collected options of one group, the input image with its
// prechecks, and the ";" lists of key, raw and certificate files that some outputs take.
#include "zyd_cmd.h"

#include <algorithm>
#include <memory>

#include <sys/stat.h>

#include "fio_file_system.h"
#include "gen_input_file.h"
#include "mem_export.h"
#include "pgm_common.h"
#include "pgm_device.h"
#include "pgmio_device_file_reader.h"
#include "pgmio_pofio_util.h"
#include "zyd_cmd_internal.h"
#include "zyd_cmd_msgs.h"
#include "zyd_msgs.h"
#include "zyd_util.h"

using zyd_cmd_internal::extension_kind;
using zyd_cmd_internal::given;
using zyd_cmd_internal::is_internal_image_scheme;
using zyd_cmd_internal::post;
using zyd_cmd_internal::report_internal_error;
using zyd_cmd_internal::set_or_report;

namespace
{
using PARAMS = ZYD_FILE_ASSISTANT::PARAMS;

// Stands in as the reason when a reader gives none. It is a full sentence because
// FAIL_TO_PARSE_FILE appends it after its own.
constexpr const char* CORRUPTED = "The file is corrupted.";

// Whether the input names one existing file. The full path folds ".." lexically, so a list
// "a.vky;sub/../b.vky" would pass as the file b.vky; a name holding ";" must also exist as typed.
bool input_exists(const FIO_PATH& input)
{
    struct stat status;
    return FIO_FILE_SYSTEM::exists(input) &&
           (input.text().find(';') == std::string::npos || stat(input.text().c_str(), &status) == 0);
}

// The pieces of a ";" list as typed, so that a ".." in one piece never folds into another.
std::vector<std::string> list_pieces(const FIO_PATH& input)
{
    return PGM_COMMON::split_string(input.text(), ";", true, false, 0xFFFFFFFF, {}, "", true);
}
} // namespace

bool zyd_cmd_internal::readable_input(const FIO_PATH& input)
{
    const std::string full = input.fullpath();
    GEN_INPUT_FILE file;
    std::string reason;
    // Existence is tested first, so a missing file returns true without an attempt to open it and
    // without a message from here.
    if (!FIO_FILE_SYSTEM::exists(input) || file.open(full, GEN_INPUT_KIND::REGULAR, reason))
        return true;
    // The reason is placed right after the file name, so it has to read as the rest of that
    // sentence.
    post(MSG_ZYD_CMD::E::INVALID_OPTIONS(MEM_DETAIL::stl_raw_sprintf("The input file \"%s\" %s.", full.c_str(), reason.c_str())));
    return false;
}

// Appends the collected pairs of one group behind those already in params and marks each as used,
// which is what check_option_check_list later looks at. Without such a group params stays as it
// was.
void ZYD_CMD_FRAMEWORK::find_option(PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option, ZYD_FILE_ASSISTANT::PARAMS& params)
{
    const auto entry = std::find_if(m_options.begin(), m_options.end(),
                                    [option](const OPTION_ENTRY& e) { return e.first == option; });
    if (entry == m_options.end())
        return;
    for (const ZYD_FILE_ASSISTANT::PARAM& pair : entry->second)
    {
        params.push_back(pair);
        set_option_check_list(pair.first);
    }
}

// Looks a collected value up without marking it as used, unlike find_option. A caller that reads
// an option only through this method leaves it to be reported as belonging to no output.
bool ZYD_CMD_FRAMEWORK::find_param(PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option, PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param,
                                   ZYD_FILE_ASSISTANT::PARAM& pair)
{
    const auto entry = std::find_if(m_options.begin(), m_options.end(),
                                    [option](const OPTION_ENTRY& e) { return e.first == option; });
    if (entry == m_options.end())
        return false;
    return ZYD_FILE_ASSISTANT::find_param_pair(entry->second, param, pair);
}

// Hands one collected group to the model as it is, with no pairs of the program added. A group the
// user gave nothing for counts as success, and options are marked as used only once the model has
// accepted them.
bool ZYD_CMD_FRAMEWORK::set_option(PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option)
{
    if (m_zyd == nullptr)
    {
        report_internal_error("m_zyd", __LINE__);
        return false;
    }
    // The first match is the whole group, because collect_options keeps one entry per group and
    // adds later pairs to it.
    const auto entry = std::find_if(m_options.begin(), m_options.end(),
                                    [option](const OPTION_ENTRY& e) { return e.first == option; });
    if (entry == m_options.end())
        return true;
    if (!set_or_report(m_zyd, option, entry->second, "success", __LINE__))
        return false;
    for (const ZYD_FILE_ASSISTANT::PARAM& pair : entry->second)
        set_option_check_list(pair.first);
    return true;
}

// Chooses between three ways to fill the input: the placeholder when no conversion with an input
// file is asked for, the ";" list when the name is no existing file, and otherwise the single
// file. For a single file the prechecks run before the bitstream is set, since they can set the
// device, the scheme and the mode.
bool ZYD_CMD_FRAMEWORK::set_input_file()
{
    if (!(m_convert && given(m_input_file)))
        return set_placeholder_input();
    // A text such as "a.rbf;b.rbf" normally names no file and goes on as a list. A plain name that
    // does not exist takes the same way, and the list methods report it as missing.
    if (!input_exists(m_input_file))
        return set_input_list();
    // The order matters: readable_input turns away what cannot be opened or is no regular file
    // before a precheck tries to parse it.
    if (!zyd_cmd_internal::readable_input(m_input_file) || !precheck_input())
        return false;

    PARAMS params{{ZYD_CMD_PARAM_BITSTREAM_ID, m_bitstream_id}, {ZYD_CMD_PARAM_BITSTREAM_PATH, m_input_file.fullpath()}};
    // An .ekp output is made by encrypting this bitstream, so the path element gets the encryption
    // flag and the output path as its EKP file.
    if (given(m_output_file) && extension_kind(m_output_file) == FIO_EXT_EKP)
    {
        params.emplace_back(ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, "1");
        params.emplace_back(ZYD_CMD_PARAM_BITSTREAM_PATH_EKP_FILE, m_output_file.fullpath());
    }
    // The user's bitstream options follow the program's own pairs in the same list, so one call
    // sets the bitstream with all its attributes.
    find_option(ZYD_CMD_OPT_BITSTREAM, params);
    return set_or_report(m_zyd, ZYD_CMD_OPT_BITSTREAM, params, "success", __LINE__);
}

// The modes that take no input file name a placeholder image in the working folder.
bool ZYD_CMD_FRAMEWORK::set_placeholder_input()
{
    // Only these three modes work without an input file; any other command that gets here lacks
    // something the user has to supply.
    if (!(m_helper_image || m_ccert || m_provision_image))
    {
        post(MSG_ZYD_CMD::E::INCOMPLETE_COMMAND());
        return false;
    }
    // The member itself is replaced, so later readers of m_input_file see the placeholder path and
    // not an empty one. Whether that file exists is not checked here.
    m_input_file = m_default_input_file;
    PARAMS params{{ZYD_CMD_PARAM_BITSTREAM_ID, m_bitstream_id}, {ZYD_CMD_PARAM_BITSTREAM_PATH, m_input_file.fullpath()}};
    find_option(ZYD_CMD_OPT_BITSTREAM, params);
    return set_or_report(m_zyd, ZYD_CMD_OPT_BITSTREAM, params, "success", __LINE__);
}

// The device of a raw binary file or SRAM object file, and the internal-image scheme an image of
// family 73 dictates. Every failure is said once.
bool ZYD_CMD_FRAMEWORK::precheck_input()
{
    const std::string full = m_input_file.fullpath();
    const FIO_EXTENSION_TYPE kind = extension_kind(m_input_file);
    if (kind == FIO_EXT_RBF)
    {
        std::string device_name;
        // Also fills m_device. This check hands back no reason text, hence the fixed sentence in
        // the message below.
        if (PGMIO_POFIO_UTIL_EXPORT::precheck_rbf(m_input_file, &m_device, device_name, true))
            return true;
        post(MSG_ZYD_CMD::E::FAIL_TO_PARSE_FILE("RBF", full, CORRUPTED));
        return false;
    }
    // Other kinds pass unexamined and leave m_device as it was.
    if (kind != FIO_EXT_SOF)
        return true;

    std::string device_name, error;
    if (!ZYD_UTIL::precheck_input_file(m_input_file, &m_device, device_name, error, false))
    {
        post(MSG_ZYD_CMD::E::FAIL_TO_PARSE_FILE("SOF", full, error.empty() ? CORRUPTED : error));
        return false;
    }
    // Only an image of this family needs the full read below to learn its scheme; for the others,
    // or when no device was found, the precheck is done.
    if (m_device == nullptr || m_device->get_family() != DEV_FAMILY_XANKOBEL)
        return true;

    std::uint64_t size = 0;
    PGMIO_BITFIELD* read = nullptr;
    std::string reason;
    if (!PGMIO_DEVICE_FILE_READER::read_file(m_input_file, size, &read, &m_device, FIO_PATH(), nullptr, false, nullptr,
                                             false, nullptr, false, nullptr, nullptr, false, reason))
    {
        post(MSG_ZYD_CMD::E::FAIL_TO_PARSE_FILE("SOF", full, reason.empty() ? CORRUPTED : reason));
        return false;
    }
    // Takes ownership of the bitfield the reader allocated, so each return below frees it.
    const std::unique_ptr<PGMIO_BITFIELD> bitfield(read);
    // read_file was given the address of m_device and may have changed it, so the earlier test for
    // null no longer counts.
    if (m_device == nullptr)
    {
        report_internal_error("m_device", __LINE__);
        return false;
    }
    // With any other scheme m_config_scheme keeps the value it had.
    if (bitfield == nullptr || !is_internal_image_scheme(bitfield->get_config_scheme()))
        return true;
    // Overwrites a scheme set earlier, and the settings mode in the model is set to INTERNAL with
    // it, so that the two agree before the bitstream is added.
    m_config_scheme = bitfield->get_config_scheme();
    return set_or_report(m_zyd, ZYD_CMD_OPT_SETTINGS,
                         {{ZYD_CMD_PARAM_SETTINGS_MODE, ZYD_FILE_ASSISTANT::convert_xml_enum_to_string(PGM_COMMON_XML_ENUM_INTERNAL)}},
                         "success", __LINE__);
}

// An input name that is no file may join several inputs with ";", for the outputs that take them.
bool ZYD_CMD_FRAMEWORK::set_input_list()
{
    // The output's extension decides what the pieces must be. With out.jam, "a.vky;b.vky" becomes
    // two key bitstreams; with out.rim the pieces are raw binary files without a limit on their
    // number. Without an output file, or with another extension, the whole text is reported as a
    // missing file.
    const std::string full = m_input_file.fullpath();
    if (given(m_output_file))
    {
        switch (extension_kind(m_output_file))
        {
        case FIO_EXT_JAM:
        case FIO_EXT_JBC:
            // At most five key files; a sixth piece refuses the whole list.
            return set_bitstream_list(FIO_EXT_VKY, 5);
        case FIO_EXT_RIM:
            return set_bitstream_list(FIO_EXT_RBF, 0);
        case FIO_EXT_BIN:
        case FIO_EXT_CHAIN:
            return set_cert_list();
        default:
            break;
        }
    }
    post(MSG_ZYD_CMD::E::MISSING_FILE(full));
    return false;
}

// One bitstream per piece, "Bitstream_1" onwards, each piece an existing file of the kind; at most
// max_pieces of them unless that is 0. A refusal names the whole text.
bool ZYD_CMD_FRAMEWORK::set_bitstream_list(FIO_EXTENSION_TYPE piece_kind, std::size_t max_pieces)
{
    const std::vector<std::string> pieces = list_pieces(m_input_file);
    // One answer for an empty list, too many pieces, a piece that does not exist and a piece of
    // the wrong kind. It quotes m_input_file, which therefore must still hold the whole text.
    const auto missing = [this] {
        post(MSG_ZYD_CMD::E::MISSING_FILE(m_input_file.fullpath()));
        return false;
    };
    if (pieces.empty() || (max_pieces != 0 && pieces.size() > max_pieces))
        return missing();
    for (std::size_t n = 0; n < pieces.size(); ++n)
    {
        const FIO_PATH piece(pieces[n]);
        if (!FIO_FILE_SYSTEM::exists(piece) || extension_kind(piece) != piece_kind)
            return missing();
        // Ids count from 1, so piece 0 becomes "Bitstream_1".
        PARAMS params{{ZYD_CMD_PARAM_BITSTREAM_ID, "Bitstream_" + std::to_string(n + 1)},
                      {ZYD_CMD_PARAM_BITSTREAM_PATH, piece.fullpath()}};
        // Runs for each piece, so the user's bitstream options apply to every bitstream of the
        // list. Marking them as used again changes nothing.
        find_option(ZYD_CMD_OPT_BITSTREAM, params);
        if (!set_or_report(m_zyd, ZYD_CMD_OPT_BITSTREAM, params, "status", __LINE__))
            return false;
    }
    // Done after the loop, since missing() needs the full text until then. From here on the member
    // names one real file.
    m_input_file = pieces.front();
    return true;
}

// One certificate element per piece; the attestation outputs take no bitstream.
bool ZYD_CMD_FRAMEWORK::set_cert_list()
{
    // Checks and sets the pieces one at a time, in the order typed. When a later piece is refused,
    // the certificates before it are already in the model and the method returns false.
    const std::vector<std::string> pieces = list_pieces(m_input_file);
    if (pieces.empty())
    {
        post(MSG_ZYD::E::SETTINGS_CHECK_ERROR("Missing input file."));
        return false;
    }
    for (std::size_t n = 0; n < pieces.size(); ++n)
    {
        const FIO_PATH piece(pieces[n]);
        if (!FIO_FILE_SYSTEM::exists(piece))
        {
            post(MSG_ZYD_CMD::E::MISSING_FILE(pieces[n]));
            return false;
        }
        // The text is already split and the messages below quote the piece, so the member can
        // change to the first piece during the loop.
        if (n == 0)
            m_input_file = piece;
        const FIO_EXTENSION_TYPE kind = extension_kind(piece);
        // The kind is judged by the extension; the content of the certificate is not read here.
        if (kind != FIO_EXT_DER && kind != FIO_EXT_CER)
        {
            post(MSG_ZYD::E::SETTINGS_CHECK_ERROR("Invalid input cert type with extension:." + piece.extension() +
                                                  ". The input file must be in .cer or .der extension."));
            return false;
        }
        if (!set_or_report(m_zyd, ZYD_CMD_OPT_CERT, {{ZYD_CMD_PARAM_CERT_CERT, piece.fullpath()}}, "status", __LINE__))
            return false;
    }
    return true;
}
