// Whole-setup validation: the top of the check tree, from the presence of outputs and inputs
// through every output file and its target to the flash loader's family. The first failing
// check writes one sentence; check posts it unless asked to be quiet.

#include "zyd_util.h"
#include "zyd_util_convert_internal.h"
#include "zyd_util_internal.h"

#include <algorithm>

#include "brisca_fmt.h"
#include "dstr_user_string.h"
#include "fio_extension.h"
#include "fio_file_system.h"
#include "pgm_common.h"
#include "pgm_device.h"
#include "pgmio_config_scheme.h"
#include "zyd_db.h"
#include "zyd_db_util.h"
#include "zyd_file_assistant.h"
#include "zyd_msgs.h"

using namespace zyd_util_internal;

namespace
{
// The size comparison is strict, so a zip of exactly 4096 bytes is accepted and one of 4095 bytes
// is refused.
constexpr std::uint64_t MIN_FIRMWARE_SOURCE_SIZE = 4096;
constexpr std::size_t MAX_FIRMWARE_SOURCES = 2;
// The highest value accepted, not a count: 3 passes and 4 is refused.
constexpr std::uint32_t MAX_QSPI_CHIP_SELECT = 3;

// The elements of the first list that occur in the second, in the first list's order.
template <class T>
std::vector<T> intersection(const std::vector<T>& first, const std::vector<T>& second)
{
    // Neither list needs to be sorted. The lists {A, B, C} and {C, A} give {A, C}, and a value
    // that stands twice in the first list stays twice in the result.
    std::vector<T> common;
    for (const T& value : first)
        if (std::find(second.begin(), second.end(), value) != second.end())
            common.push_back(value);
    return common;
}

// Saving and generating are allowed or refused together. The checks clear both flags on entry and
// set them again at the end, so an early return leaves both false.
void set_flags(bool& may_save, bool& may_generate, bool value)
{
    may_save = value;
    may_generate = value;
}

bool is_helper_image(ZYD_FILE_TYPE type)
{
    // Output files of these two types must name a helper device and a subtype, whatever the inputs
    // are.
    return type == ZYD_HELPER_RBF_FILE_TYPE || type == ZYD_HELPER_RBF_CMD_FILE_TYPE;
}

bool is_jtag_file(ZYD_FILE_TYPE type)
{
    // For these types the kind of the first input decides whether a helper device is needed.
    return type == ZYD_JAM_FILE_TYPE || type == ZYD_JBC_FILE_TYPE || type == ZYD_SVF_FILE_TYPE;
}

// Key and certificate inputs: a JTAG file made of them runs on a helper device.
bool is_key_input(FIO_EXTENSION_TYPE kind)
{
    return kind == FIO_EXT_VKY || kind == FIO_EXT_VEK || kind == FIO_EXT_FUSE || kind == FIO_EXT_CCERT;
}

bool is_helper_subtype(PGM_COMMON_XML_ENUM subtype)
{
    return subtype == PGM_COMMON_XML_ENUM_QSPI || subtype == PGM_COMMON_XML_ENUM_SDMMC || subtype == PGM_COMMON_XML_ENUM_FUSE ||
           subtype == PGM_COMMON_XML_ENUM_PROVISION || subtype == PGM_COMMON_XML_ENUM_DEBUG;
}

// The one flash loader of the setup's first flash-device list; null for none or several.
const PGM_COMMON_XML_ZYD_FLASH_LOADER* single_flash_loader(const PGM_COMMON_XML_ZYD_ZYD* root)
{
    // Size is tested before front(), so an empty list is never read. Null only means there is
    // nothing to compare; a missing or surplus loader is reported by check_flash_loader when an
    // output type requires one.
    if (root->flash_devices.empty() || root->flash_devices.front()->flash_loader.size() != 1)
        return nullptr;
    return root->flash_devices.front()->flash_loader.front();
}

// The sentence of an output type the scheme does not offer; empty when it does. A stored word
// that names no output type (a raw-file kind such as ZIP) has no extension: the word is named.
std::string mode_misfit(PGMIO_CONFIG_SCHEME scheme, const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, ZYD_FILE_TYPE type)
{
    // A type that is independent of the mode is accepted before the scheme is looked at, so it
    // passes under an illegal scheme too.
    if (ZYD_DB::get_independent_of_mode(type) || ZYD_DB::supports_output_file_type(scheme, type))
        return "";
    // A scheme at or past PGMIO_CONFIG_SCHEME_COUNT is named through the ILLEGAL entry, which
    // keeps the index inside the string table.
    return BRISCA::fmt_sprintf("Configuration mode '%s' does not support output file type '%s'",
                               PGMIO_CONFIG_SCHEME_STR[scheme < PGMIO_CONFIG_SCHEME_COUNT ? scheme : PGMIO_CONFIG_SCHEME_ILLEGAL],
                               type == ZYD_INVALID_FILE_TYPE ? output_file->read_attribute_string("type")
                                                             : fio_get_extension_string(ZYD_DB::get_fio_ext_enum(type)));
}

// Every output file's type against the scheme; the first misfit's sentence.
bool output_types_fit_mode(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CONFIG_SCHEME scheme, std::string& error)
{
    // Needed a second time when the sub-checks recorded a mode: the types were first measured
    // against the scheme read before that.
    for (const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : ZYD_FILE_ASSISTANT::get_output_file_elements(root))
    {
        const std::string misfit =
            mode_misfit(scheme, output_file, ZYD_DB_UTIL::get_zyd_file_type_enum(output_file->attribute.type));
        if (!misfit.empty())
        {
            error = misfit;
            return false;
        }
    }
    return true;
}

// The helper-device rule: a device is named and, where the type lists families, of one of them.
bool helper_device_fits(const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, ZYD_FILE_TYPE type, std::string& error)
{
    const std::string& name = output_file->attribute.device;
    if (name.empty())
    {
        error = "Missing 'helper_device' option or user have specified an invalid value.";
        return false;
    }
    // A name the index does not know gives null and passes here, because output_file_fits has
    // already refused unknown names. A type with an empty family list accepts a device of any
    // family.
    const PGM_DEVICE* device = PGM_DEVICE_INDEX::lookup_device(name, nullptr);
    if (device != nullptr && !ZYD_DB::get_supported_family(type).empty() &&
        !ZYD_DB::supports_supported_family(type, device->get_family()))
    {
        error = BRISCA::fmt_sprintf("Helper image is not supported on device '%s'.", name);
        return false;
    }
    return true;
}

// The address and size texts of file options, which the writers read as numbers; an empty text is
// the default. The conversion reads them with the same rule.
bool file_option_numbers_fit(const std::vector<PGM_COMMON_XML_ZYD_FILE_OPTIONS*>& options, std::string& error)
{
    for (const PGM_COMMON_XML_ZYD_FILE_OPTIONS* option : options)
    {
        const auto& a = option->attribute;
        // The texts are held by pointer, so none is copied, and each is paired with its attribute
        // name for the error sentence. A new address or size attribute that the writers read as a
        // number belongs in this list.
        for (const auto& [text, name] : {std::pair<const std::string*, const char*>{&a.s_addr, "s_addr"},
                                         {&a.puf_s_addr, "puf_s_addr"},
                                         {&a.file_system_s_addr, "file_system_s_addr"},
                                         {&a.file_system_size, "file_system_size"}})
        {
            // The number itself is dropped; the call is made for its verdict and its error
            // sentence.
            std::uint32_t value = 0;
            if (!text->empty() && !zyd_util_convert::read_number(*text, name, value, error))
                return false;
        }
    }
    return true;
}

// The checks of one output file in the first walk: mode, number texts, helper device and helper
// rules.
bool output_file_fits(PGM_COMMON_XML_ZYD_ZYD* root, const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, ZYD_FILE_TYPE type,
                      PGMIO_CONFIG_SCHEME scheme, std::string& error)
{
    // The mode comes first, so a type the scheme does not offer is reported before faults in its
    // options or device.
    const std::string misfit = mode_misfit(scheme, output_file, type);
    if (!misfit.empty())
    {
        error = misfit;
        return false;
    }
    if (!file_option_numbers_fit(output_file->file_options, error))
        return false;
    // Secondary files carry file options of their own, held to the same number rule as those of
    // the main file.
    for (const PGM_COMMON_XML_ZYD_SECONDARY_FILE* secondary : output_file->secondary_file)
        if (!file_option_numbers_fit(secondary->file_options, error))
            return false;
    const std::string& device = output_file->attribute.device;
    // An empty name passes at this point because most of the rules here do not ask for a device.
    // Where one is required, helper_device_fits refuses the empty name.
    if (!device.empty() && PGM_DEVICE_INDEX::lookup_device(device, nullptr) == nullptr)
    {
        error = BRISCA::fmt_sprintf("Helper device '%s' is not supported.", device);
        return false;
    }
    if (is_helper_image(type))
    {
        // The subtype is judged before the device, so a helper image lacking both is reported for
        // its subtype.
        if (!is_helper_subtype(output_file->attribute.subtype))
        {
            error = "Missing 'subtype' option or user have specified an invalid helper image type.";
            return false;
        }
        return helper_device_fits(output_file, type, error);
    }
    if (is_jtag_file(type))
    {
        // A setup of certificates alone has no image path; its target check refuses it.
        const std::vector<FIO_PATH> paths = ZYD_FILE_ASSISTANT::get_input_file_path(root);
        // The first input path alone decides. With a key file first the helper-device rule
        // applies; with a programming image first the output needs no device.
        if (!paths.empty() && is_key_input(extension_kind(paths.front())))
            return helper_device_fits(output_file, type, error);
    }
    return true;
}
} // namespace

// Runs the checks in a fixed order and stops at the first that fails. The flags end up equal to
// the returned value, except that a null root returns before they are touched.
bool ZYD_UTIL::check(PGM_COMMON_XML_ZYD_ZYD* root, bool& may_save, bool& may_generate, std::string& error, bool& error_text_flag,
                     bool quiet)
{
    if (!given(root, "object", __LINE__))
        return false;
    set_flags(may_save, may_generate, false);
    // The lambda lets each failing check return at once while the flags and the posting are still
    // handled in one place below.
    const bool passed = [&] {
        if (!check_attribute_values(root, error))
            return false;
        // Both values are taken before the sub-checks run, since those may add settings to root
        // and the comparison further down needs the state from before.
        const PGMIO_CONFIG_SCHEME scheme = setup_scheme(root);
        const bool had_settings = !root->settings.empty();
        if (ZYD_FILE_ASSISTANT::get_output_file_elements(root).empty())
        {
            error = "Missing output file setting. Please select the output file type in Output Files tab.";
            error_text_flag = true;
            return false;
        }
        // Presence of outputs and inputs is settled first, so the later checks can treat an empty
        // output list as an internal error.
        if (!ZYD_FILE_ASSISTANT::get_input_file_exists(root))
        {
            error = "Missing input file setting. Please add the input file(s) into Input Files tab.";
            error_text_flag = true;
            return false;
        }
        // The short-circuit keeps the order: firmware sources, then output files with their
        // targets, then the loader's family. A later check does not run after an earlier one has
        // failed.
        if (!check_input_files(root, may_save, may_generate, error, error_text_flag) ||
            !check_output_files(root, scheme, may_save, may_generate, error, error_text_flag) ||
            !check_helper_image_flash_loader_compatible(root, may_save, may_generate, error, error_text_flag))
            return false;
        // A sub-check may have recorded the mode it derived; generation will use that one.
        if (!had_settings && !root->settings.empty())
        {
            // If the setup had no settings and a sub-check recorded a mode other than the one
            // first read, an output type accepted under the first mode may not exist in the
            // recorded one, so the types are tested again.
            const PGMIO_CONFIG_SCHEME recorded = setup_scheme(root);
            if (recorded != scheme && !output_types_fit_mode(root, recorded, error))
                return false;
        }
        return true;
    }();
    // This overwrites what the sub-checks left in the flags. The input check may have set both to
    // true before the output check failed.
    set_flags(may_save, may_generate, passed);
    // An empty text means the failing check reported through its own message, as the
    // firmware-source check does, so there is nothing to post here.
    if (!passed && !quiet && !error.empty())
        post_settings_error(error);
    return passed;
}

// Checks the firmware sources of one path. It posts a message for each bad source itself and
// leaves the two error parameters unused.
bool ZYD_UTIL::check_input_files(PGM_COMMON_XML_ZYD_ZYD* root, bool& may_save, bool& may_generate, std::string&, bool&)
{
    if (!given(root, "object", __LINE__))
        return false;
    set_flags(may_save, may_generate, false);
    // Each level of the tree is tested for emptiness before its first element is taken. Only the
    // first path of the first bitstream is examined.
    const PGM_COMMON_XML_ZYD_PATH* path = nullptr;
    if (!root->bitstreams.empty() && !root->bitstreams.front()->bitstream.empty() &&
        !root->bitstreams.front()->bitstream.front()->path.empty())
        path = root->bitstreams.front()->bitstream.front()->path.front();
    // The firmware source is optional, so a setup without a path or without this attribute passes.
    if (path == nullptr || path->attribute.fw_source.empty())
    {
        set_flags(may_save, may_generate, true);
        return true;
    }
    // The attribute may hold several paths separated by semicolons: "a.zip;b.zip" gives two pieces
    // and passes the count, while a third piece would be refused before any file is looked at.
    const std::vector<std::string> pieces =
        PGM_COMMON::split_string(path->attribute.fw_source, ";", true, false, 0xFFFFFFFFu, {}, "", true);
    bool passed = true;
    if (pieces.size() > MAX_FIRMWARE_SOURCES)
    {
        post_message(MSG_ZYD::E::GENERIC_ERROR(
            "Firmware source", "Invalid Firmware source provided. The fw_source argument only able to accept up to 2 zip file paths."));
        passed = false;
    }
    else
    {
        // The loop does not stop at a bad piece, so one run reports both files when both are
        // unusable.
        for (const std::string& piece : pieces)
        {
            const FIO_PATH source(piece);
            const std::string full = source.fullpath();
            std::uint64_t size = 0;
            // Existence is tested before kind and size, so an absent file gets the missing-file
            // message. The size is read only for a zip, and a size that cannot be read counts as
            // invalid.
            if (!FIO_FILE_SYSTEM::exists(source))
                post_message(MSG_ZYD::E::FILE_MISSING(full));
            else if (extension_kind(source) != FIO_EXT_ZIP ||
                     !PGM_COMMON::get_input_bin_file_size(full, size) || size < MIN_FIRMWARE_SOURCE_SIZE)
                post_message(MSG_ZYD::E::INVALID_FILE(full));
            else
                continue;
            // Reached from the two message branches alone, since a good piece has already
            // continued with the next one.
            passed = false;
        }
    }
    set_flags(may_save, may_generate, passed);
    return passed;
}

// Walks the output files twice. The first walk checks each file by itself and narrows the input
// types and families the outputs share; the second tests each target against those finished lists.
bool ZYD_UTIL::check_output_files(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CONFIG_SCHEME scheme, bool& may_save, bool& may_generate,
                                  std::string& error, bool& error_text_flag)
{
    if (!given(root, "object", __LINE__))
        return false;
    set_flags(may_save, may_generate, false);
    const std::vector<PGM_COMMON_XML_ZYD_OUTPUT_FILE*> output_files = ZYD_FILE_ASSISTANT::get_output_file_elements(root);
    if (output_files.empty())
    {
        internal_error("output_file_elements.size() > 0", __LINE__);
        return false;
    }
    // One output type that requires a loader is enough to demand it for the whole setup.
    bool loader_required = false;
    std::vector<FIO_FILE_TYPE> input_types;
    std::vector<DEV_FAMILY_ENUM> families;
    for (const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : output_files)
    {
        const ZYD_FILE_TYPE type = ZYD_DB_UTIL::get_zyd_file_type_enum(output_file->attribute.type);
        if (!output_file_fits(root, output_file, type, scheme, error))
            return false;
        loader_required = loader_required || ZYD_DB::get_require_flash_loader(type);
        const std::vector<FIO_FILE_TYPE> type_inputs = ZYD_DB::get_input_file_type(type);
        // A type that lists no input types sets no restriction and must not reach the merge, which
        // treats an empty list as an internal error.
        if (!type_inputs.empty())
        {
            // The list can be empty here only before the first restriction, because a merge that
            // leaves nothing returns below. With {A, B} from one output and {B, C} from the next,
            // inputs of type B remain.
            input_types = input_types.empty() ? type_inputs : check_and_merge_input_file_type(input_types, type_inputs);
            if (input_types.empty())
            {
                error = "Output file conflict due to input file type not match";
                return false;
            }
        }
        const std::vector<DEV_FAMILY_ENUM> type_families = ZYD_DB::get_config_device_family(type);
        // A type without configuration-device families leaves the collected list as it is.
        families = families.empty() ? type_families : check_and_merge_config_device_family(families, type_families);
    }
    // Done once, after the walk has shown whether a loader is needed and before targets are
    // checked.
    if (loader_required && !check_flash_loader(root, error, error_text_flag))
        return false;
    // This needs a separate walk: the last output may still narrow the lists that the first
    // output's target is held to.
    for (PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : output_files)
        if (!check_output_file_and_target(root, output_file, input_types, families, error, error_text_flag))
            return false;
    set_flags(may_save, may_generate, true);
    return true;
}

// A target is either a flash device or a bitstream, never both. An output type with
// configuration-device families must use the flash device, and one without them must use the
// bitstream.
bool ZYD_UTIL::check_output_file_and_target(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file,
                                            std::vector<FIO_FILE_TYPE> input_types, std::vector<DEV_FAMILY_ENUM> families,
                                            std::string& error, bool& error_text_flag)
{
    if (!given(root, "object", __LINE__) || !given(output_file, "output_file", __LINE__))
        return false;
    const ZYD_FILE_TYPE type = ZYD_DB_UTIL::get_zyd_file_type_enum(output_file->attribute.type);
    if (output_file->attribute.directory.empty())
    {
        error = "Missing output file directory";
        return false;
    }
    if (output_file->attribute.name.empty())
    {
        error = "Missing output file name";
        return false;
    }
    bool passed = true;
    // Types that take no input skip the target rules altogether, but they still need a directory
    // and a name.
    const bool needs_target =
        type != ZYD_ATTEST_BIN_FILE_TYPE && type != ZYD_SPDM_CHAIN_FILE_TYPE && !ZYD_DB::get_no_input_file(type);
    if (needs_target && !output_file->flash_device_id.empty())
    {
        if (!output_file->bitstream_id.empty())
        {
            error = "Conflict input setting in output element, both flash_device_id and bitstream_id are set in output element";
            return false;
        }
        // The type's own family list is asked here, not the merged one, because the question is
        // whether this output is a flash programming file.
        if (ZYD_DB::get_config_device_family(type).empty())
        {
            error = "Conflict input setting in output element, flash_device_id is set, however the output file is not flash "
                    "programming file.";
            return false;
        }
        if (families.empty())
        {
            internal_error("supported_config_device_family.size() > 0", __LINE__);
            return false;
        }
        // The partitions are checked before the devices, and a failure there skips the device
        // check. Only the first flash device ID is followed.
        passed = check_flash_partitions(root, error, error_text_flag) &&
                 check_flash_devices(root, output_file->flash_device_id.front(), input_types, families, error, error_text_flag);
    }
    else if (needs_target)
    {
        if (output_file->bitstream_id.empty())
        {
            error = "Missing input setting in output element";
            return false;
        }
        if (!ZYD_DB::get_config_device_family(type).empty())
        {
            error = "Conflict input setting in output element, bitstream_id is set, however the output file is flash programming "
                    "file.";
            return false;
        }
        passed = check_bitstream(root, output_file->bitstream_id.front(), input_types, error, error_text_flag);
    }
    // Tested last, so an error in the target is reported before the chip select.
    if (passed && type == ZYD_HELPER_RBF_CMD_FILE_TYPE && output_file->attribute.qspi_cs > MAX_QSPI_CHIP_SELECT)
    {
        error = BRISCA::fmt_sprintf("Invalid chip select value '%u', Specify a valid chip select value in the range of 0 to 3",
                                    output_file->attribute.qspi_cs);
        return false;
    }
    return passed;
}

// An empty result means the two outputs share no input type. Empty arguments are therefore
// refused, as they would be mistaken for such a conflict.
std::vector<FIO_FILE_TYPE> ZYD_UTIL::check_and_merge_input_file_type(std::vector<FIO_FILE_TYPE> supported_input_file_type,
                                                                     std::vector<FIO_FILE_TYPE> to_be_checked_input_file_type)
{
    if (supported_input_file_type.empty())
    {
        internal_error("supported_input_file_type.size() > 0", __LINE__);
        return {};
    }
    if (to_be_checked_input_file_type.empty())
    {
        internal_error("to_be_checked_input_file_type.size() > 0", __LINE__);
        return {};
    }
    return intersection(supported_input_file_type, to_be_checked_input_file_type);
}

// Here an empty argument means "no restriction", so the other list is returned unchanged. The
// input-type merge treats the same case as an error.
std::vector<DEV_FAMILY_ENUM> ZYD_UTIL::check_and_merge_config_device_family(std::vector<DEV_FAMILY_ENUM> families,
                                                                            std::vector<DEV_FAMILY_ENUM> to_be_checked)
{
    if (families.empty())
        return to_be_checked;
    if (to_be_checked.empty())
        return families;
    return intersection(families, to_be_checked);
}

// Each branch relies on the ones before it: the first loader is looked up only once a device list
// with exactly one loader is known to exist.
bool ZYD_UTIL::check_flash_loader(PGM_COMMON_XML_ZYD_ZYD* root, std::string& error, bool& error_text_flag)
{
    if (!given(root, "object", __LINE__))
        return false;
    // Earlier text is dropped, so the flag set from the text at the end reflects this check alone.
    error_text_flag = false;
    error.clear();
    bool passed = false;
    if (root->flash_devices.empty())
        error = "Missing configuration device setting. Please add the device into Configuration Device tab.";
    else if (root->flash_devices.front()->flash_loader.empty())
        error = "Missing flash loader. Please assign the flash loader in Configuration Device tab.";
    else if (root->flash_devices.front()->flash_loader.size() > 1)
        error = "Found multiple flash loaders, however only allow one.";
    else if (PGM_DEVICE_INDEX::lookup_device(root->flash_devices.front()->flash_loader.front()->value, nullptr) == nullptr)
        error = BRISCA::fmt_sprintf("Unrecognized flash loader %s", root->flash_devices.front()->flash_loader.front()->value);
    else
        passed = true;
    error_text_flag = !error.empty();
    return passed;
}

bool ZYD_UTIL::check_helper_image_flash_loader_compatible(PGM_COMMON_XML_ZYD_ZYD* root, bool& may_save, bool& may_generate,
                                                          std::string& error, bool&)
{
    if (!given(root, "object", __LINE__))
        return false;
    // The check starts as passed and fails only on a proven mismatch. No single loader, an unknown
    // loader or a loader without a valid family leaves it passed.
    bool passed = true;
    const PGM_COMMON_XML_ZYD_FLASH_LOADER* loader = single_flash_loader(root);
    const PGM_DEVICE* loader_device = loader != nullptr ? PGM_DEVICE_INDEX::lookup_device(loader->value, nullptr) : nullptr;
    if (loader_device != nullptr && loader_device->get_family() != DEV_FAMILY_INVALID)
    {
        const DEV_FAMILY_ENUM image_family = get_family(root);
        // An invalid or generic image family gives nothing definite to compare with, so neither
        // counts as a mismatch.
        if (image_family != DEV_FAMILY_INVALID && image_family != DEV_FAMILY_GENERIC && image_family != loader_device->get_family())
        {
            error = BRISCA::fmt_sprintf("The selected flash loader and input file device family (%s) do not match.",
                                        dstr_get_user_string(image_family));
            passed = false;
        }
    }
    set_flags(may_save, may_generate, passed);
    return passed;
}
