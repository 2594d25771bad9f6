// Conversion of one output file into a writer-library conversion setup: creating the setup, its
// scheme, path and target, the flags of the output type and of its secondary files, the file
// options, and the device-chain set-ups the generation applies afterwards. Also the helpers the
// conversion files share.
#include "zyd_util.h"

#include <memory>
#include <new>

#include "fio_file_system.h"
#include "pgm_chain_element.h"
#include "pgmio_ccf.h"
#include "pgmio_svf.h"
#include "zyd_db.h"
#include "zyd_db_util.h"
#include "zyd_file_assistant.h"
#include "zyd_util_convert_internal.h"
#include "zyd_util_internal.h"

using namespace zyd_util_internal;
using namespace zyd_util_convert;

// ---- shared by the conversion files ----

bool zyd_util_convert::post_error(const std::string& sentence)
{
    // Returns what post_settings_error returns, so a caller can report and fail in a single return
    // statement.
    return post_settings_error(sentence);
}

bool zyd_util_convert::post_if_any(const std::string& sentence)
{
    // An empty sentence means the callee failed without a sentence to post, so nothing is posted
    // here, but the result is still false and the conversion stops.
    return sentence.empty() ? false : post_error(sentence);
}

bool zyd_util_convert::read_number(const std::string& text, const std::string& owner, std::uint32_t& value,
                                   std::string& error)
{
    // The number goes into a local first, so a text that fails to convert leaves the caller's
    // value as it was.
    unsigned int number = 0;
    // The whole text: read as its longest prefix, "0X10" would write from 0 and "1e3" from 1.
    if (!ZYD_UTIL::try_convert_whole_string_to_dword(text, number))
    {
        error = BRISCA::fmt_sprintf("Invalid address '%s' for '%s'.", text, owner);
        return false;
    }
    value = number;
    return true;
}

namespace
{
// Held in 64 bits so that sums of a base and an address are compared before they are narrowed; a
// 32-bit sum would wrap and pass the check.
constexpr std::uint64_t LAST_ADDRESS = 0xFFFFFFFFu;

// Picks the sentence from the numbers themselves: an end below the start is reported as reversed,
// and whatever else arrives here is taken to pass 0xFFFFFFFF. Call it after a range check has
// failed. It returns false so the caller can return it directly.
bool range_error(const std::string& name, std::uint64_t start, std::uint64_t end, std::string& error)
{
    if (end < start)
        error = BRISCA::fmt_sprintf(
            "Invalid address range [%08llx-%08llx] for '%s'. The start address must not be above the end address.",
            static_cast<unsigned long long>(start), static_cast<unsigned long long>(end), name);
    else
        error = BRISCA::fmt_sprintf("Invalid address range [%08llx-%08llx] for '%s'. The range ends past 0xFFFFFFFF.",
                                    static_cast<unsigned long long>(start), static_cast<unsigned long long>(end), name);
    return false;
}
} // namespace

bool zyd_util_convert::region_of(const std::string& name, const std::string& s_addr, const std::string& e_addr,
                                 std::uint32_t base, REGION& region, std::string& error)
{
    // Starts from the defaults, so a reused region keeps no address from an earlier call and an
    // "auto" start returns with mode AUTO and both addresses 0xFFFFFFFF.
    region = REGION();
    if (ZYD_UTIL::is_auto(s_addr))
        return true;
    std::uint32_t s = 0, e = 0;
    if (!read_number(s_addr, name, s, error))
        return false;
    // The base is added in 64 bits. With base 0xFFFFF000 and start 0x2000 the sum is 0x100001000,
    // which the next check rejects; in 32 bits it would wrap to 0x1000 and look valid.
    const std::uint64_t start = std::uint64_t{base} + s;
    // Start is passed as both ends because the end has not been read yet; being equal, they select
    // the "ends past 0xFFFFFFFF" sentence.
    if (start > LAST_ADDRESS)
        return range_error(name, start, start, error);
    // Start and mode are stored before the end is looked at, so the early returns below already
    // hold a complete START region. When the end then fails, the region keeps this half-filled
    // state and must not be used.
    region.start = static_cast<std::uint32_t>(start);
    region.mode = PGMIO_PAGE_ADDRESS_MODE_START;
    if (ZYD_UTIL::is_auto(e_addr))
        return true;
    if (!read_number(e_addr, name, e, error))
        return false;
    // Tested before the base is added. With base 0x10000, start 0x1000 and end "0", adding first
    // would give an end of 0x10000 below the start of 0x11000 and fail; this way the region stays
    // open-ended at 0x11000.
    if (e == 0)
        return true;
    const std::uint64_t end = std::uint64_t{base} + e;
    // Start and end carry the same base, so the order test gives the same answer as on the texts;
    // the second test catches an end that the base pushes out of 32 bits.
    if (end < start || end > LAST_ADDRESS)
        return range_error(name, start, end, error);
    region.end = static_cast<std::uint32_t>(end);
    region.mode = PGMIO_PAGE_ADDRESS_MODE_START_END;
    return true;
}

bool zyd_util_convert::region_size(const std::string& name, const REGION& region, std::uint32_t& size,
                                    std::string& error)
{
    // The end is inclusive, hence the + 1: 0x1000 to 0x1FFF gives 0x1000 bytes. Call it for mode
    // START_END, where region_of has ensured that end is not below start; in the other modes the
    // end is the 0xFFFFFFFF placeholder and the result means nothing.
    const std::uint64_t bytes = std::uint64_t{region.end} + 1 - region.start;
    // The one range that fails is 0 to 0xFFFFFFFF: its 0x100000000 bytes would be stored as 0 in
    // 32 bits.
    if (bytes > LAST_ADDRESS)
    {
        error = whole_address_space_sentence(name);
        return false;
    }
    size = static_cast<std::uint32_t>(bytes);
    return true;
}

bool zyd_util_convert::fixed_region_of(const std::string& name, const std::string& s_addr, const std::string& e_addr,
                                       std::uint32_t& start, std::uint32_t& end, std::uint32_t& size, std::string& error)
{
    // The end is read after the start has succeeded, so error holds the sentence for the first bad
    // text. The outputs are written directly, and start may already be set when this returns
    // false.
    if (!read_number(s_addr, name, start, error) || !read_number(e_addr, name, end, error))
        return false;
    // No "auto" and no special meaning for 0 here: an end of 0 with a start above it is a reversed
    // range, unlike in region_of.
    if (end < start)
        return range_error(name, start, end, error);
    // Computed in 64 bits for the same reason as in region_size; start 0 with end 0xFFFFFFFF is
    // refused, and a range with equal addresses gives 1 byte.
    const std::uint64_t bytes = std::uint64_t{end} + 1 - start;
    if (bytes > LAST_ADDRESS)
    {
        error = whole_address_space_sentence(name);
        return false;
    }
    size = static_cast<std::uint32_t>(bytes);
    return true;
}

// ---- the output file ----

namespace
{
constexpr const char* OUT_OF_MEMORY = "Out of memory when alloc mem for PGMIO_CCF";

bool is_image_input(const FIO_PATH& input)
{
    // Tells whether an RPD is to be made straight from a SOF or RBF input. An empty path, which
    // stands for a setup without input files, counts as no image.
    const FIO_EXTENSION_TYPE kind = extension_kind(input);
    return !input.empty() && (kind == FIO_EXT_SOF || kind == FIO_EXT_RBF);
}

// A flash file needs its flash loader when its type does, or when it writes the loader's helper
// image as a secondary file.
bool needs_flash_loader(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, ZYD_FILE_TYPE type)
{
    // The type alone can settle it; the secondary files are searched when it does not.
    if (ZYD_DB::get_require_flash_loader(type))
        return true;
    for (const PGM_COMMON_XML_ZYD_SECONDARY_FILE* secondary : ZYD_FILE_ASSISTANT::get_secondary_file_elements(output_file))
        if (ZYD_DB_UTIL::get_zyd_file_type_enum(secondary->attribute.type) == ZYD_HELPER_RBF_FILE_TYPE)
            return true;
    return false;
}

// The target of the output file: a helper image, its first flash device, or the pass's bitstream.
bool convert_target(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, unsigned pass,
                    ZYD_FILE_TYPE type, PGMIO_CCF* setup)
{
    // Tested first, so a helper image output is built as such even when it also names flash
    // devices or bitstreams.
    if (type == ZYD_HELPER_RBF_FILE_TYPE || type == ZYD_HELPER_RBF_CMD_FILE_TYPE)
        return ZYD_UTIL::convert_zyd_to_ccf_helper_image(root, setup, type);
    // Flash devices win over bitstreams. The first device is converted whatever the pass is, while
    // a bitstream output takes one bitstream for each pass.
    if (!output_file->flash_device_id.empty())
    {
        // The loader is set before the flash devices are converted, and a failure there ends the
        // target conversion.
        if (needs_flash_loader(output_file, type) && !ZYD_UTIL::convert_zyd_to_ccf_flash_loader(root, setup))
            return false;
        return ZYD_UTIL::convert_zyd_to_ccf_flash_devices(root, setup, output_file->flash_device_id.front());
    }
    if (!output_file->bitstream_id.empty())
    {
        // Pass is an index into the bitstream list, so with two bitstreams the valid passes are 0
        // and 1. A larger one is a caller's mistake and goes to internal_error, not to the
        // settings check.
        if (pass >= output_file->bitstream_id.size())
        {
            internal_error("pass < bitstream_id.size()", __LINE__);
            return false;
        }
        return ZYD_UTIL::convert_zyd_to_ccf_bitstreams(root, setup, output_file->bitstream_id[pass], nullptr, 0, type);
    }
    internal_error("Missing target object (bitstream or flash_device) in output file", __LINE__);
    return false;
}

// The secondary files: each its own type's flags at its own path (an empty name takes the output
// file's). One that would overwrite the output file fails.
bool convert_secondary_files(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, unsigned pass, const FIO_PATH& primary,
                             PGMIO_CCF* setup)
{
    for (PGM_COMMON_XML_ZYD_SECONDARY_FILE* secondary : ZYD_FILE_ASSISTANT::get_secondary_file_elements(output_file))
    {
        // Secondary files are converted into the same setup as the output file, so their flags add
        // to those already set and one conversion setup describes all of them.
        const ZYD_FILE_TYPE type = ZYD_DB_UTIL::get_zyd_file_type_enum(secondary->attribute.type);
        const FIO_PATH path = ZYD_FILE_ASSISTANT::get_secondary_file_path(output_file, secondary, pass);
        // Compared before this file's flags are set. Secondary files handled earlier in the loop
        // have already left theirs in the setup, so a false result means the setup is not to be
        // used.
        if (path == primary)
            return post_error(BRISCA::fmt_sprintf("The secondary file %s would overwrite the output file.", path.fullpath()));
        // The empty input path makes a secondary RPD take the plain rpd flag: rpd_from_image is
        // chosen from the setup's input and applies to the output file itself.
        if (!ZYD_UTIL::convert_zyd_to_ccf_output_file_type(type, path, FIO_PATH(), setup))
            return false;
        // File options are optional; without the element the members keep the values they already
        // have.
        if (PGM_COMMON_XML_ZYD_FILE_OPTIONS* options = ZYD_FILE_ASSISTANT::get_file_options_element(secondary))
            if (!ZYD_UTIL::convert_zyd_to_ccf_output_file_options_properties(options, type, setup))
                return false;
    }
    return true;
}

bool convert_svf_options(PGM_COMMON_XML_ZYD_FILE_OPTIONS* options, PGMIO_FILE_OPTIONS& file_options)
{
    const std::uint32_t mask = ZYD_FILE_ASSISTANT::map_enum_to_pgm_op_mask(options->attribute.operation);
    const std::uint32_t voltage = ZYD_FILE_ASSISTANT::map_enum_to_svfe_voltage_type(options->attribute.voltage);
    const std::uint64_t frequency = PGMIO_SVF::convert_frequency_string_to_uint(options->attribute.frequency);
    // A result of 0 is treated as an unreadable frequency. The test stands before the first
    // assignment, so a bad text leaves the SVF options unchanged.
    if (frequency == 0)
        return post_error(BRISCA::fmt_sprintf("Invalid SVF frequency '%s'. Specify the frequency in Hz, kHz or MHz.",
                                              options->attribute.frequency));
    file_options.svf_number = 0;
    // Bit 0 wins over bit 1: masks 1 and 3 give operation 0, mask 2 gives 3, and a mask with
    // neither bit falls back to 0. Bit 2 is independent and becomes the blank check below, so mask
    // 6 gives operation 3 with blank check.
    file_options.svf_operation = (mask & 1) ? 0u : (mask & 2) ? 3u : 0u;
    file_options.svf_voltage = voltage;
    file_options.svf_frequency = frequency;
    file_options.svf_blank_check = (mask & 4) != 0;
    file_options.svf_second_flag = false;
    return true;
}

// Reads the named number texts of the file options into their members, all or none.
struct NUMBER_OPTION
{
    // Text and member are borrowed pointers, used during the read_number_options call; name
    // appears in the error sentence as the owner of the text.
    const std::string* text;
    const char* name;
    STANDIN_RECORDED<std::uint32_t>* member;
};

bool read_number_options(std::initializer_list<NUMBER_OPTION> options)
{
    // The first loop only parses. If the third of four texts is bad, the function returns before
    // any member is written, and the first bad text is the one reported.
    std::vector<std::uint32_t> values;
    std::string error;
    for (const NUMBER_OPTION& option : options)
    {
        std::uint32_t value = 0;
        if (!read_number(*option.text, option.name, value, error))
            return post_error(error);
        values.push_back(value);
    }
    // Values were pushed in the order of the list, so the running index pairs each value with its
    // own member.
    std::size_t i = 0;
    for (const NUMBER_OPTION& option : options)
        *option.member = values[i++];
    return true;
}
} // namespace

bool ZYD_UTIL::convert_zyd_to_ccf(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file,
                                  unsigned pass, PGMIO_CCF** setup)
{
    if (root == nullptr || output_file == nullptr || setup == nullptr)
    {
        internal_error(root == nullptr ? "object" : output_file == nullptr ? "output_file" : "ccf", __LINE__);
        return false;
    }
    *setup = nullptr;
    // The nothrow form makes a failed allocation a null pointer, which the check below handles
    // together with a failed setup.
    PGMIO_FILE_OPTIONS* options = new (std::nothrow) PGMIO_FILE_OPTIONS();
    if (options != nullptr)
        *setup = new (std::nothrow) PGMIO_CCF(FIO_PATH("dummy"), "", options, 1, 0, false, 10.0, 1.0, false, true);
    if (*setup == nullptr)
    {
        // Reached when either allocation failed. If the options exist but the setup does not,
        // nothing else holds them, so they are freed here; deleting null does nothing.
        delete options;
        internal_error(OUT_OF_MEMORY, __LINE__);
        return false;
    }
    // The settings go first, and the output file is not converted if they fail. When either step
    // fails *setup still points to the created object, so a caller must look at the result and not
    // just at the pointer.
    return convert_zyd_to_ccf_settings(root, *setup) && convert_zyd_to_ccf_output_file(root, output_file, pass, *setup);
}

bool ZYD_UTIL::convert_zyd_to_ccf_settings(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup)
{
    if (root == nullptr || setup == nullptr)
    {
        internal_error(root == nullptr ? "object" : "ccf", __LINE__);
        return false;
    }
    // The scheme belongs to the whole setup, not to an output file, which is why it is set apart
    // from the output file's conversion and takes no pass.
    setup->set_passive_prog_mode(setup_scheme(root));
    return true;
}

bool ZYD_UTIL::convert_zyd_to_ccf_output_file(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file,
                                              unsigned pass, PGMIO_CCF* setup)
{
    if (root == nullptr || output_file == nullptr || setup == nullptr)
    {
        internal_error(root == nullptr ? "object" : output_file == nullptr ? "output_file" : "ccf", __LINE__);
        return false;
    }
    const ZYD_FILE_TYPE type = ZYD_DB_UTIL::get_zyd_file_type_enum(output_file->attribute.type);
    // Directory and name are checked before the path is built from them, so the user gets a
    // sentence about the missing setting instead of one about a wrong path.
    if (output_file->attribute.directory.empty())
        return post_error("Missing output file directory. Specify the directory of the output file.");
    if (output_file->attribute.name.empty())
        return post_error("Missing output file name. Specify the name of the output file.");
    FIO_PATH path = ZYD_FILE_ASSISTANT::get_output_file_path(output_file, pass);
    // The directory must exist already; it is not created here. The test comes before the target
    // is converted, so a wrong directory is reported without that work.
    if (!FIO_FILE_SYSTEM::exists(FIO_PATH(path.full_directory())))
    {
        post_message(MSG_ZYD::E::OUTPUT_DIRECTORY_DOES_NOT_EXISTS(path.full_directory()));
        return false;
    }
    if (!convert_target(root, output_file, pass, type, setup))
        return false;
    const std::vector<FIO_PATH> inputs = ZYD_FILE_ASSISTANT::get_input_file_path(root);
    // The first input file stands for all of them in the choices that depend on the input's kind:
    // the RPD flag and the alias key tweak. With no inputs the path is empty, which those checks
    // accept.
    const FIO_PATH input = inputs.empty() ? FIO_PATH() : inputs.front();
    bool result = convert_zyd_to_ccf_output_file_type(type, path, input, setup);
    // Set even when the type was refused; the result is carried in the variable, and the steps
    // below are skipped once it is false.
    setup->set_output_file(&path);
    if (result)
        result = convert_zyd_to_ccf_output_file_attributes(output_file, input, setup);
    if (result)
        if (PGM_COMMON_XML_ZYD_FILE_OPTIONS* options = ZYD_FILE_ASSISTANT::get_file_options_element(output_file))
            result = convert_zyd_to_ccf_output_file_options_properties(options, type, setup);
    // Secondary files come last and are reached only if the output file itself converted. They
    // need its path to detect a name that would overwrite it.
    return result && convert_secondary_files(output_file, pass, path, setup);
}

bool ZYD_UTIL::convert_zyd_to_ccf_output_file_type(ZYD_FILE_TYPE type, FIO_PATH path, FIO_PATH input, PGMIO_CCF* setup)
{
    if (setup == nullptr)
    {
        internal_error("ccf", __LINE__);
        return false;
    }
    // The flags live in the setup's own options object and are switched on here, never off, so
    // calling this once for each file collects the types of the output file and its secondary
    // files.
    PGMIO_FILE_OPTIONS& options = *setup->get_file_options();
    switch (type)
    {
    case ZYD_RBF_FILE_TYPE:
    case ZYD_PERIPH_RBF_FILE_TYPE:
    case ZYD_PRRBF_FILE_TYPE:
        options.rbf = true;
        break;
    case ZYD_HEX_FILE_TYPE:
        options.hex = true;
        break;
    case ZYD_TTF_FILE_TYPE:
        options.ttf = true;
        break;
    case ZYD_JIC_FILE_TYPE:
    case ZYD_PERIPH_JIC_FILE_TYPE:
        options.jic = true;
        break;
    case ZYD_POF_FILE_TYPE:
    case ZYD_PERIPH_POF_FILE_TYPE:
        options.pof = true;
        break;
    case ZYD_RPD_FILE_TYPE:
    case ZYD_PERIPH_RPD_FILE_TYPE:
        // Exactly one of the two flags is set per call: a SOF or RBF input selects rpd_from_image,
        // any other or no input selects rpd.
        if (is_image_input(input))
            options.rpd_from_image = true;
        else
            options.rpd = true;
        break;
    case ZYD_MAP_FILE_TYPE:
        setup->map_flag = true;
        // An empty path keeps the one the setup already has; the flag is set either way. The
        // SEC_RPD and helper image cases follow the same rule.
        if (!path.empty())
            setup->map_file_path = path;
        break;
    case ZYD_SEC_RPD_FILE_TYPE:
        setup->sec_rpd_flag = true;
        if (!path.empty())
            setup->sec_rpd_path = path;
        break;
    case ZYD_JAM_FILE_TYPE:
        options.jam = true;
        break;
    case ZYD_JBC_FILE_TYPE:
        options.jbc = true;
        break;
    case ZYD_SVF_FILE_TYPE:
        options.svf = true;
        break;
    case ZYD_EKP_FILE_TYPE:
        setup->set_gen_kpf(true, 0xFFFFFFFF, 0, 0xFFFFFFFF);
        break;
    case ZYD_HELPER_RBF_FILE_TYPE:
    case ZYD_HELPER_RBF_CMD_FILE_TYPE:
        setup->helper_image_flag = true;
        if (!path.empty())
            setup->set_hlpr_file(&path);
        break;
    // A type without a case stops the conversion, so a new file type needs its flag added here as
    // well as in the database.
    default:
        internal_error("Found unsupported output file type when convert to traditional PGMIO object", __LINE__);
        return false;
    }
    return true;
}

bool ZYD_UTIL::convert_zyd_to_ccf_output_file_attributes(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, FIO_PATH input,
                                                         PGMIO_CCF* setup)
{
    if (output_file == nullptr || setup == nullptr)
    {
        internal_error(output_file == nullptr ? "output_file" : "ccf", __LINE__);
        return false;
    }
    const ZYD_FILE_TYPE type = ZYD_DB_UTIL::get_zyd_file_type_enum(output_file->attribute.type);
    // The tweak applies to an RBF made from a SOF. A value of 0 counts as not given and leaves the
    // setup's own value alone; the other combinations succeed without a change.
    if (type == ZYD_RBF_FILE_TYPE && !input.empty() && extension_kind(input) == FIO_EXT_SOF &&
        output_file->attribute.alias_key_tweak != 0)
        setup->alias_key_tweak = output_file->attribute.alias_key_tweak;
    return true;
}

bool ZYD_UTIL::convert_zyd_to_ccf_output_file_options_properties(PGM_COMMON_XML_ZYD_FILE_OPTIONS* options,
                                                                 ZYD_FILE_TYPE type, PGMIO_CCF* setup)
{
    if (options == nullptr || setup == nullptr)
    {
        internal_error(options == nullptr ? "file_options" : "ccf", __LINE__);
        return false;
    }
    PGMIO_FILE_OPTIONS& file_options = *setup->get_file_options();
    const auto& a = options->attribute;
    switch (type)
    {
    case ZYD_HEX_FILE_TYPE:
        // Any direction other than UP counts down. It is stored before the start address is read,
        // so it stays set even if the address text fails.
        file_options.hex_count_up = a.direction == PGM_COMMON_XML_ENUM_UP;
        return read_number_options({{&a.s_addr, "s_addr", &file_options.hex_start_address}});
    case ZYD_RPD_FILE_TYPE:
    case ZYD_SEC_RPD_FILE_TYPE:
    case ZYD_PERIPH_RPD_FILE_TYPE:
        // The option says whether to swap and the member holds the opposite, so bitswap off gives
        // true; raw files use the same inversion.
        setup->rpd_bit_order = !a.bitswap;
        // The four numbers are taken together or not at all; one bad text leaves all four members
        // unchanged and returns before relative addressing is set.
        if (!read_number_options({{&a.s_addr, "s_addr", &file_options.rpd_start_address},
                                  {&a.puf_s_addr, "puf_s_addr", &file_options.puf_start_address},
                                  {&a.file_system_s_addr, "file_system_s_addr", &file_options.file_system_start_address},
                                  {&a.file_system_size, "file_system_size", &file_options.file_system_size}}))
            return false;
        file_options.relative_addressing = a.use_relative;
        return true;
    case ZYD_HELPER_RBF_CMD_FILE_TYPE:
        return read_number_options(
            {{&a.file_system_s_addr, "file_system_s_addr", &file_options.file_system_start_address},
             {&a.file_system_size, "file_system_size", &file_options.file_system_size}});
    case ZYD_SVF_FILE_TYPE:
        return convert_svf_options(options, file_options);
    case ZYD_JIC_FILE_TYPE:
        setup->jic_option_flag = true;
        return true;
    // Types without options of their own succeed, so a file options element on such a file is
    // ignored and is not an error.
    default:
        return true;
    }
}

bool ZYD_UTIL::convert_zyd_to_ccf_flash_loader(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup)
{
    if (root == nullptr || setup == nullptr)
    {
        internal_error(root == nullptr ? "object" : "ccf", __LINE__);
        return false;
    }
    if (root->flash_devices.empty())
    {
        internal_error("flash_devices", __LINE__);
        return false;
    }
    const PGM_COMMON_XML_ZYD_FLASH_DEVICES* flash_devices = root->flash_devices.front();
    // A missing loader is not an error here: the function succeeds and the setup keeps its helper
    // device unset by this step. The first flash_devices element and its first loader are the ones
    // used.
    if (!flash_devices->flash_loader.empty())
    {
        std::string device = flash_devices->flash_loader.front()->value;
        setup->set_hlpr_device(&device);
    }
    return true;
}

bool ZYD_UTIL::convert_zyd_to_ccf_setup_cvp(PGMIO_CCF* setup)
{
    if (setup == nullptr)
    {
        internal_error("ccf", __LINE__);
        return false;
    }
    // Reads the chain that the target conversion put in the setup, so this must run after
    // convert_zyd_to_ccf. An empty chain fails with the same sentence as one that is too long.
    const std::vector<PGM_CHAIN_ELEMENT*>& chain = setup->get_device_chain(0, 0);
    if (chain.size() != 1)
        return post_error("Fail to generate CVP programming files due to there are more than one devices in the chain");
    if (chain.front() == nullptr)
    {
        internal_error("chain[0] != NULL", __LINE__);
        return false;
    }
    chain.front()->set_cvp_pcie_enabled_flag(true);
    // The flag is read back from the device after being requested, and that answer decides the
    // result: a device that does not take it leaves cvp_flag false and gets the CVP error.
    setup->cvp_flag = chain.front()->is_cvp_pcie_enabled();
    return setup->cvp_flag || post_error("Fail to generate CVP programming files due to the design does not have CVP enabled");
}

bool ZYD_UTIL::convert_zyd_to_ccf_setup_hps(PGMIO_CCF* setup)
{
    if (setup == nullptr)
    {
        internal_error("ccf", __LINE__);
        return false;
    }
    // Becomes true once a query succeeds; with no pages, or a chain that is not a single device,
    // it stays false and ends in the error below.
    bool result = false;
    for (unsigned page = 0; page < setup->get_n_pages(); ++page)
    {
        const std::vector<PGM_CHAIN_ELEMENT*>& chain = setup->get_device_chain(0, 0);
        if (chain.size() != 1 || chain.front() == nullptr)
        {
            debug_line("MSG: HPS setting have been ignored due to there is more than one devices in the chain");
            continue;
        }
        bool supported = false;
        // Two answers come back: the return value decides whether the step succeeds, while the
        // supported argument is what goes into hps_iocsr_flag.
        if (chain.front()->support_hps_iocsr(true, &supported, true))
        {
            setup->hps_iocsr_flag = supported;
            result = true;
        }
    }
    return result ||
           post_error("Fail to generate HPS programming files due to the design does not support HPS I/O configuration");
}
