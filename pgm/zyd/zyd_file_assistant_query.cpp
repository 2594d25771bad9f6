/*
 * Answers questions about a setup tree: its custom database directory, its input files, the kind
 * of input an id names and the options of a flash device. References are resolved by id: an
 * assignment names a bitstream or a raw file, and that element supplies the path. A failed lookup
 * shows as false, an empty path or the invalid enum, and out parameters are written after the
 * lookups have succeeded. The dump writes child counts as debug lines.
 */
#include "zyd_file_assistant.h"

#include "brisca_fmt.h"
#include "fio_extension.h"
#include "zyd_db.h"
#include "zyd_db_util.h"

#include "zyd_file_assistant_internal.h"

using namespace zyd_file_assistant_internal;

// ---- derived queries and the dump ----

bool ZYD_FILE_ASSISTANT::get_custom_db_dir(PGM_COMMON_XML_ZYD_ZYD* root, std::string& dir)
{
    // Without settings the answer is false and dir keeps its value. With settings it is true even
    // when the attribute is empty, so a caller must test dir as well.
    if (!root_given(root, __LINE__) || root->get_child_count(PGM_COMMON_XML_ENUM_SETTINGS, true) == 0)
        return false;
    const auto* settings = static_cast<const PGM_COMMON_XML_ZYD_SETTINGS*>(root->get_element(PGM_COMMON_XML_ENUM_SETTINGS, 0, true));
    if (settings == nullptr)
    {
        internal_error("settings", __LINE__);
        return false;
    }
    dir = settings->attribute.custom_db_dir;
    return true;
}

// Follows one reference from the assignment to its file. An empty path means that nothing was
// resolved: no reference, no container to look in, or an id that matches no element. An element
// that is counted but cannot be fetched is reported as an internal error first.
FIO_PATH ZYD_FILE_ASSISTANT::get_input_file_path(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment)
{
    if (!root_given(root, __LINE__))
        return FIO_PATH();
    if (assignment == nullptr)
    {
        internal_error("assignment", __LINE__);
        return FIO_PATH();
    }
    // A bitstream reference wins over raw-file references; only the first reference counts.
    if (assignment->get_child_count(PGM_COMMON_XML_ENUM_BITSTREAM_ID, true) != 0)
    {
        // Once a bitstream reference exists, failing to resolve it gives an empty path; the
        // raw-file references are not tried instead.
        if (root->get_child_count(PGM_COMMON_XML_ENUM_BITSTREAMS, true) == 0)
            return FIO_PATH();
        const auto* reference = static_cast<const PGM_COMMON_XML_ZYD_BITSTREAM_ID*>(
            assignment->get_element(PGM_COMMON_XML_ENUM_BITSTREAM_ID, 0, true));
        if (reference == nullptr)
        {
            internal_error("bitstream_id", __LINE__);
            return FIO_PATH();
        }
        // A bitstream with paths A and B gives A here, while the overload for the whole setup
        // lists both.
        const PGM_COMMON_XML_ZYD_BITSTREAM* bitstream = get_bitstream_element(root, reference->value);
        const auto* path = bitstream != nullptr
                               ? static_cast<const PGM_COMMON_XML_ZYD_PATH*>(bitstream->get_element(PGM_COMMON_XML_ENUM_PATH, 0, true))
                               : nullptr;
        return path != nullptr ? FIO_PATH(path->value) : FIO_PATH();
    }
    if (assignment->get_child_count(PGM_COMMON_XML_ENUM_RAW_FILE_ID, true) == 0 ||
        root->get_child_count(PGM_COMMON_XML_ENUM_RAW_FILES, true) == 0)
        return FIO_PATH();
    const auto* reference =
        static_cast<const PGM_COMMON_XML_ZYD_RAW_FILE_ID*>(assignment->get_element(PGM_COMMON_XML_ENUM_RAW_FILE_ID, 0, true));
    if (reference == nullptr)
    {
        internal_error("raw_file_id", __LINE__);
        return FIO_PATH();
    }
    const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file = get_raw_file_element(root, reference->value);
    return raw_file != nullptr ? FIO_PATH(raw_file->value) : FIO_PATH();
}

// Flattens the bitstreams and their paths into one list: two bitstreams with two paths and one
// path give three entries. Raw files and certificates are left out, and duplicates are kept.
std::vector<FIO_PATH> ZYD_FILE_ASSISTANT::get_input_file_path(PGM_COMMON_XML_ZYD_ZYD* root)
{
    std::vector<FIO_PATH> paths;
    for (const PGM_COMMON_XML_ZYD_BITSTREAM* bitstream : get_bitstream_elements(root))
        for (const PGM_COMMON_XML_ZYD_PATH* path : children_of<PGM_COMMON_XML_ZYD_PATH>(bitstream, PGM_COMMON_XML_ENUM_PATH))
            paths.emplace_back(path->value);
    return paths;
}

bool ZYD_FILE_ASSISTANT::get_input_file_exists(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (!root_given(root, __LINE__))
        return false;
    // Asks for elements in the setup, not for files on disk. Certificates count as input here,
    // although get_input_file_type has no kind for them.
    return !get_bitstream_elements(root).empty() || !get_raw_file_elements(root).empty() || !get_cert_elements(root).empty();
}

PGM_COMMON_XML_ENUM ZYD_FILE_ASSISTANT::get_input_file_type(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id)
{
    if (!root_given(root, __LINE__))
        return PGM_COMMON_XML_ENUM__INVALID__;
    // Bitstreams are searched first, so an id used in both groups is answered as a bitstream.
    if (get_bitstream_element(root, id) != nullptr)
        return PGM_COMMON_XML_ENUM_BITSTREAM;
    if (get_raw_file_element(root, id) != nullptr)
        return PGM_COMMON_XML_ENUM_RAW_FILE;
    return PGM_COMMON_XML_ENUM__INVALID__;
}

bool ZYD_FILE_ASSISTANT::get_internal_configuration_options(PGM_COMMON_XML_ZYD_ZYD* root, DSET_JKQ_DEV_OPTIONS_INFO& info,
                                                            const std::string& flash_device_id)
{
    if (!root_given(root, __LINE__))
        return false;
    const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = get_flash_device_element(root, flash_device_id);
    // Nothing has been written to info yet, so a false return leaves it as it was.
    if (device == nullptr)
        return false;
    const auto& a = device->attribute;
    info.power_on_scheme = a.power_on_scheme;
    info.enable_user_ios_weak_pullup = a.enable_user_ios_weak_pullup;
    // One attribute drives both pull-up fields.
    info.enable_user_ios_weak_pullup_2 = a.enable_user_ios_weak_pullup;
    // Inverted on the way: config_from_cfm0_only true gives config_beyond_cfm0 false.
    info.config_beyond_cfm0 = !a.config_from_cfm0_only;
    info.isp_source = a.isp_source;
    info.enable_verify_protect = a.enable_verify_protect;
    info.enable_encrypted_pof_only = a.enable_encrypted_pof_only;
    // The flag tells an unset value from a given zero: empty text gives false and 0. The fall-back
    // address below follows the same pattern.
    info.watchdog_value_set = !a.watchdog_value.empty();
    info.watchdog_value = a.watchdog_value.empty() ? 0 : convert_string_to_dword(a.watchdog_value);
    info.ufm_source_file = a.ufm_source_file;
    // Reads info.ufm_source_file, so it must stay after the line that sets it. A ufm_source of 1
    // becomes 2 when a file is named and stays 1 otherwise.
    info.ufm_source = info.ufm_source_file.empty() ? a.ufm_source : 2; // 2: the UFM comes from the file
    info.enable_jtag_security = a.enable_jtag_security;
    info.enable_spi_mode = a.enable_spi_mode;
    info.fallback_address_set = !a.fallback_address.empty();
    info.fallback_address = a.fallback_address.empty() ? 0 : convert_string_to_dword(a.fallback_address);
    info.force_ssmclk_to_use_ismclk = a.force_ssmclk_to_use_ismclk;
    info.enable_test = a.enable_test;
    info.disable_test = a.disable_test;
    return true;
}

namespace
{
// Asked before every line, so that a host may switch debug lines on or off during a dump.
bool dump_lines_enabled()
{
    // The message system must be up before it is asked anything. The general switch is tested
    // before a probe is built; the probe then answers for this module's tag and level.
    if (!msg_initialized() || !MSG_D::debug_messages_enabled(nullptr))
        return false;
    MSG_D probe(nullptr);
    return probe.set_enabled(MODULE_TAG, DEBUG_LEVEL);
}

void dump_line(const std::string& line)
{
    // The text is an argument to "%s", so a percent sign in it is not read as a format.
    if (dump_lines_enabled())
        msg_local_vdebug_no_checking_impl(MODULE_TAG, "%s", line.c_str());
}

void dump_count(const char* format, std::uint64_t count)
{
    // Formatting sits behind the test, so no text is built while debug lines are off.
    if (dump_lines_enabled())
        msg_local_vdebug_no_checking_impl(MODULE_TAG, "%s", BRISCA::fmt_format(format, count).c_str());
}
} // namespace

void ZYD_FILE_ASSISTANT::dump(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (!root_given(root, __LINE__))
        return;
    // Counts only: no value of the setup, and so no key text, reaches these lines.
    dump_line("ZYD element count");
    // These lines count containers under the root: raw_files = 1 says that the group exists, not
    // how many raw files it holds.
    dump_count("\tsettings        = {}", root->get_child_count(PGM_COMMON_XML_ENUM_SETTINGS, true));
    dump_count("\traw_files       = {}", root->get_child_count(PGM_COMMON_XML_ENUM_RAW_FILES, true));
    dump_count("\tassignments     = {}", root->get_child_count(PGM_COMMON_XML_ENUM_ASSIGNMENTS, true));
    dump_count("\tbitstreams      = {}", root->get_child_count(PGM_COMMON_XML_ENUM_BITSTREAMS, true));
    dump_count("\tflash_devices   = {}", root->get_child_count(PGM_COMMON_XML_ENUM_FLASH_DEVICES, true));
    if (root->get_child_count(PGM_COMMON_XML_ENUM_FLASH_DEVICES, true) != 0)
    {
        // Loaders and devices are children of this container, not of the root, so it has to be
        // fetched before they can be counted. Their two lines are left out when it is absent.
        if (const PGM_COMMON_XML_ELEMENT* devices = root->get_element(PGM_COMMON_XML_ENUM_FLASH_DEVICES, 0, true))
        {
            dump_count("\t\tflash_loader    = {}", devices->get_child_count(PGM_COMMON_XML_ENUM_FLASH_LOADER, true));
            dump_count("\t\tflash_device    = {}", devices->get_child_count(PGM_COMMON_XML_ENUM_FLASH_DEVICE, true));
        }
    }
    dump_count("\toutput_files    = {}", root->get_child_count(PGM_COMMON_XML_ENUM_OUTPUT_FILES, true));
}
