// Private to the generation engine's implementation files: its module tag and source unit, the
// internal-error and debug-line helpers, and what several concerns share.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "brisca_fmt.h"
#include "fio_extension.h"
#include "fio_path.h"
#include "msg_export.h"
#include "pgmdev_dev_info.h"
#include "zyd_file_assistant.h"
#include "zyd_msgs.h"
#include "zyd_util.h"

class ZYD_UTIL_SETUP_INDEX;

namespace zyd_util_internal
{
constexpr const char* MODULE_TAG = "ZYD_COMMON";
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_util";
constexpr MSG_D_LEVEL DEBUG_LEVEL = 2;

inline void internal_error(const char* condition, int line)
{
    MSG_INTERNAL_ERROR::report(condition, MODULE_TAG, SOURCE_UNIT, line);
}

inline void debug_line(const std::string& text)
{
    msg_vdebug_impl(DEBUG_LEVEL, "%s", text.c_str());
}

// Whether a pointer an operation needs is given; a null one is reported as the internal error
// with the condition text, at the caller's line.
inline bool given(const void* pointer, const char* condition, int line)
{
    if (pointer == nullptr)
        internal_error(condition, line);
    return pointer != nullptr;
}

// The checks keep a const root, while the setup assistant's lookups take a non-const one and
// only read it. This passes the root on to such lookups, and to nothing that changes the model.
inline PGM_COMMON_XML_ZYD_ZYD* for_reading(const PGM_COMMON_XML_ZYD_ZYD* root)
{
    return const_cast<PGM_COMMON_XML_ZYD_ZYD*>(root);
}

// A path's extension kind: that of its file name's extension.
inline FIO_EXTENSION_TYPE extension_kind(const FIO_PATH& path)
{
    return fio_get_extension_type(path.extension());
}

inline std::string address_text(std::uint32_t address)
{
    return BRISCA::fmt_sprintf("0x%08X", address);
}

// The address text that leaves an address to the writer; ZYD_UTIL::is_auto tests for it.
constexpr const char* AUTO_ADDRESS = "auto";

// The MBR itself has this text as its type; every other entry's type is a number.
constexpr const char* MBR_TYPE = "MBR";
// The type of the entry that holds the configuration data.
constexpr unsigned int CONFIG_DATA_MBR_TYPE = 0xA2;
// The number an MBR entry's type text holds: the whole text one number of 0 to 0xFF. False for
// "MBR" and for any other text.
bool read_mbr_type(const std::string& text, unsigned int& type);
// Whether the entry's type is the configuration data's, however the number is written.
bool is_config_data_entry(const PGM_COMMON_XML_ZYD_MBR& mbr);

// The number of an address text of a partition or MBR entry; false with the sentence that names
// the text and its owner for text that is no 32-bit number.
inline bool read_address(const std::string& text, const std::string& owner, unsigned int& value, std::string& error)
{
    if (ZYD_UTIL::try_convert_string_to_dword(text, value))
        return true;
    error = BRISCA::fmt_sprintf("Invalid address '%s' for '%s'.", text, owner);
    return false;
}

// The sentence of a fixed range of the whole 32-bit address space, whose size needs 33 bits.
std::string whole_address_space_sentence(const std::string& owner);

// An address as the range sentences show it.
inline std::string range_text(unsigned int address)
{
    return BRISCA::fmt_sprintf("%08x", address);
}

// A fixed range whose end lies below its start would wrap every size computed from it, and one
// of the whole address space has a size past 32 bits.
inline bool fixed_range(unsigned int start, unsigned int end, const std::string& owner, std::string& error)
{
    if (end < start)
        error = BRISCA::fmt_sprintf(
            "Invalid address range [%08x-%08x] for '%s'. The start address must not be above the end address.", start, end, owner);
    else if (start == 0 && end == 0xFFFFFFFFu)
        error = whole_address_space_sentence(owner);
    else
        return true;
    return false;
}

// The sentence of a region [start-end_text] that does not lie inside the flash of that size.
inline std::string past_flash_sentence(const std::string& owner, unsigned int start, const std::string& end_text,
                                       std::uint64_t flash_size)
{
    return BRISCA::fmt_sprintf("'%s' address range [%08x-%s] lies past the end of the flash device of 0x%08llX bytes.", owner, start,
                               end_text, static_cast<unsigned long long>(flash_size));
}

// The flash device of the setup whose partition or MBR list begins with the element; null for
// none (the partitions of an MBR entry).
const PGM_COMMON_XML_ZYD_FLASH_DEVICE* flash_device_holding(const PGM_COMMON_XML_ZYD_ZYD* root, const PGM_COMMON_XML_ELEMENT* first);
// The flash device's density in bytes; 0 for no device and for a type of no known density.
std::uint64_t flash_size_of(const PGM_COMMON_XML_ZYD_FLASH_DEVICE* flash_device);
// Gives a JIC setup's custom flash-database directory to the flash database, so that its flash
// devices are known, and stay so after the check.
void use_custom_flash_database(PGM_COMMON_XML_ZYD_ZYD* root);

// A raw file names a file; false with the sentence naming the raw file otherwise.
bool raw_file_has_path(const PGM_COMMON_XML_ZYD_RAW_FILE& raw_file, std::string& error);
// The bytes a data file spans: a raw binary file's size, a hexadecimal file's lowest to highest
// address; 0 for other types and for a file that is missing or cannot be read.
std::uint64_t raw_file_extent(PGM_COMMON_XML_ZYD_RAW_FILE_ID* reference, const PGM_COMMON_XML_ZYD_RAW_FILE& raw_file);
// Every data file of the assignment (null: none) fits in the fixed range [start, end] of the
// partition or MBR entry owner; false with the sentence naming file, range and owner.
bool data_files_fit(ZYD_UTIL_SETUP_INDEX& index, const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment, const std::string& owner,
                    unsigned int start, unsigned int end, std::string& error);

// Families 0 and 74 name no family.
inline bool is_no_family(DEV_FAMILY_ENUM family)
{
    return family == DEV_FAMILY_INVALID || family == DEV_FAMILY_GENERIC;
}

// The device-information record of the device, else of the family; null for neither or none.
inline const PGMDEV_DEV_INFO* dev_info_record(const PGMDEV_DEV_INFO_MANAGER& manager, DEV_FAMILY_ENUM family,
                                              DEV_DEVICE_ENUM device)
{
    if (!dev_is_no_device(device))
        return manager.get_db_by_device(device);
    return is_no_family(family) ? nullptr : manager.get_db_by_family(family);
}
// Whether the first output type writes a flash image through a flash loader (JIC), whose flash
// device may be a custom one of the flash database.
inline bool targets_flash_image(const std::vector<ZYD_FILE_TYPE>& output_types)
{
    return !output_types.empty() &&
           (output_types.front() == ZYD_JIC_FILE_TYPE || output_types.front() == ZYD_PERIPH_JIC_FILE_TYPE);
}

// The configuration scheme a setup is checked and generated with: that of the first settings
// element's mode, or KWST x8 without settings or with an empty mode. Only reads the model.
inline PGMIO_CONFIG_SCHEME setup_scheme(const PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (root->settings.empty() || root->settings.front()->is_attribute_empty("mode"))
        return PGMIO_CONFIG_SCHEME_KWST_X8;
    return ZYD_FILE_ASSISTANT::map_enum_to_config_mode(root->settings.front()->attribute.mode);
}

// The flag of the reserved partition of that name in the list (names compare byte for byte);
// true for a name the list does not hold.
bool reserved_flag_or_true(const std::vector<ZYD_UTIL_PARTITION_INFO>& list, const std::string& name,
                           bool ZYD_UTIL_PARTITION_INFO::*flag);

// The names of one flash device's partitions and MBR entries: the assignments a rule of that
// device considers. Null stands for the assignments of every flash device.
using PARTITION_NAMES = std::unordered_set<std::string>;
PARTITION_NAMES partition_names_of(const PGM_COMMON_XML_ZYD_FLASH_DEVICE& flash_device);
inline bool considers(const PARTITION_NAMES* names, const std::string& partition_id)
{
    return names == nullptr || names->count(partition_id) != 0;
}
// check_assignment_bitstream_settings and check_assignment_page_settings on the assignments of
// the names: one flash device's images are written without the other devices' ones.
bool check_device_bitstream_settings(PGM_COMMON_XML_ZYD_ZYD* root, const PARTITION_NAMES* names, std::string& error,
                                     bool& error_text_flag);
bool check_device_page_settings(PGM_COMMON_XML_ZYD_ZYD* root, const PARTITION_NAMES* names, std::string& error,
                                bool& error_text_flag);

// check_assignment with the assignment and its raw file found through the walk's index.
bool check_indexed_assignment(const PGM_COMMON_XML_ZYD_ZYD* root, ZYD_UTIL_SETUP_INDEX& index,
                              const std::string& partition_id, const std::vector<FIO_FILE_TYPE>& input_types,
                              bool& assigned, std::string& error, bool& error_text_flag);
// Posts a message and releases it.
template <typename MESSAGE>
void post_message(MESSAGE* message)
{
    MSG_POST(message);
    delete message;
}

// Posts the settings-check error with the sentence; false.
bool post_settings_error(const std::string& sentence);
// Posts that the output file could not be generated; false.
inline bool post_cannot_generate(const FIO_PATH& path)
{
    post_message(MSG_ZYD::E::CAN_NOT_GENERATE(path.fullpath()));
    return false;
}

// The name of an enumerated value, or its number when it has none.
inline std::string enum_word(PGM_COMMON_XML_ENUM value)
{
    return value < PGM_COMMON_XML_ENUM_COUNT ? PGM_COMMON_XML_ENUM_STRING[value] : std::to_string(value);
}

// The types the writer library's programming-file conversion writes (raw, hexadecimal, tabular,
// flash and raw programming data files, helper images).
bool is_programming_file(ZYD_FILE_TYPE type);

// The dedicated writers' passes, each writing path; true when the file was written.
bool write_compact_cert(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const FIO_PATH& path);
// Does nothing, and fails, when running_result (the earlier passes') is false.
bool write_manifest(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const FIO_PATH& path,
                    bool running_result);
bool write_provision_image(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const FIO_PATH& path);
bool write_attestation_chain(PGM_COMMON_XML_ZYD_ZYD* root, const FIO_PATH& path);
bool embed_boot_info(PGM_COMMON_XML_ZYD_ZYD* root, const FIO_PATH& path);
} // namespace zyd_util_internal
