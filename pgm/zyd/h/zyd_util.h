// The generation engine: the checks of input images, the integrity-check mode, the built-in flash
// layouts (reserved partitions, reserved MBRs, flash densities) and the address texts.
//
// Every member is static and keeps no state. A check returns false with one English sentence in
// the caller's error string; a broken invariant (a null model, element or device pointer) is
// reported as an internal error (module "ZYD_COMMON", unit "pgm/zyd/zyd_util") and the call then
// fails at once. A user's setup or file never leads to an internal error.
#ifndef ZYD_UTIL_H
#define ZYD_UTIL_H

#include <cstdint>
#include <string>
#include <vector>

#include "dev_device.h"
#include "dev_family.h"
#include "fio_path.h"
#include "fio_types.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "pgmio_config_scheme.h"
#include "zyd_common_export.h"

class PGM_DEVICE;

// One built-in reserved flash partition. Addresses are "auto" (the writer chooses) or "0x%08X".
struct ZYD_UTIL_PARTITION_INFO
{
    std::string name; // the partition's "id"
    std::string s_addr;
    std::string e_addr;
    std::uint32_t size = 0;        // default size in bytes; 0: none
    std::uint32_t extra_space = 0; // bytes kept free behind the image; 0: none
    bool reserved = false;
    bool fixed_s_addr = false;
    bool fixed_e_addr = false;
    bool factory_image = false;
    std::uint32_t page = 0; // the assignment's page when has_page
    bool editable = false;
    bool has_page = false;
    bool removable = true;
};

// One built-in reserved MBR entry with the reserved partitions it holds.
struct ZYD_UTIL_MBR_INFO
{
    std::string name; // the MBR's "id"
    std::string type; // the MBR's "type"
    std::string s_addr;
    std::string e_addr;
    std::uint32_t size = 0;
    bool reserved = false;
    bool fixed_s_addr = false;
    bool fixed_e_addr = false;
    bool editable = false;
    bool removable = false;
    bool filesystem = false;
    bool backup = false;
    bool input_file_allowed = false;
    bool add_partition_enabled = false;
    std::vector<ZYD_UTIL_PARTITION_INFO> partitions;
};

class ZYD_COMMON_EXPORT ZYD_UTIL
{
public:
    ZYD_UTIL() = delete;

    // ---- input images and bitstreams ----

    // The image exists and, for programmer-object-like files (and raw bitstreams when
    // rbf_precheck is set), the writer library can parse it; *device and device_name are then
    // its device. Other kinds pass without a device. Both texts are emptied first.
    static bool precheck_input_file(const FIO_PATH& path, const PGM_DEVICE** device, std::string& device_name,
                                    std::string& error, bool rbf_precheck);
    // Every file the path names (several joined by ";") exists; the sentence names the last
    // missing one.
    static bool check_file_exist(FIO_PATH path, std::string& error);
    // The bitstream an output file or assignment refers to: its first image, device, family,
    // input type, and its signing and encryption settings. The flag tells whether error is set.
    static bool check_bitstream(const PGM_COMMON_XML_ZYD_ZYD* root, const PGM_COMMON_XML_ZYD_BITSTREAM_ID* bitstream_id,
                                const std::vector<FIO_FILE_TYPE>& input_types, std::string& error, bool& error_text_flag);
    static bool check_bitstream_signing_settings(const PGM_COMMON_XML_ZYD_ZYD* root, const PGM_COMMON_XML_ZYD_PATH* path,
                                                 std::string& error);
    static bool check_bitstream_encryption_settings(const PGM_COMMON_XML_ZYD_PATH* path, std::string& error);
    // The raw file a reference names, by its type's file kind; the flag is not touched.
    static bool check_raw_file(const PGM_COMMON_XML_ZYD_ZYD* root, const PGM_COMMON_XML_ZYD_RAW_FILE_ID* raw_file_id,
                               const std::vector<FIO_FILE_TYPE>& input_types, std::string& error, bool& error_text_flag);
    // The input assigned to one flash partition; assigned tells whether there is one.
    static bool check_assignment(const PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id,
                                 const std::vector<FIO_FILE_TYPE>& input_types, bool& assigned, std::string& error,
                                 bool& error_text_flag);
    // Several SRAM object files on one remote-update flash device in an Active Serial mode need a
    // FACTORY_IMAGE partition. May add the settings element with the derived mode.
    static bool check_assignment_bitstream_settings(PGM_COMMON_XML_ZYD_ZYD* root, std::string& error,
                                                    bool& error_text_flag);

    // ---- image integrity and boot information ----

    // The integrity-check mode on a .rbf, .cmf or .ccert file: true when it passes, else one
    // INTEGRITY_CHECK_ERROR has been posted. Reads the size and only the bytes it tests; the
    // bitstream tools stream the rest.
    static bool check_integrity(FIO_PATH path);
    // A boot-information file's size, layout and contents; false with one sentence in error.
    static bool check_boot_info(std::string file, std::string& error);

    // ---- reserved partitions and families ----

    // The reserved partitions of a scheme for a device (or, with device 0 or 1176, a family),
    // in flash order.
    static std::vector<ZYD_UTIL_PARTITION_INFO> get_reserved_partitions(PGMIO_CONFIG_SCHEME scheme, DEV_FAMILY_ENUM family,
                                                                        DEV_DEVICE_ENUM device, bool multiple_bitstreams,
                                                                        bool puf_raw_file, FIO_FILE_TYPE first_image_type);
    // The same for the scheme and contents of a setup (device 0: by family). Empty, with a debug
    // line, for a setup without settings and bitstreams or whose first bitstream has no path.
    static std::vector<ZYD_UTIL_PARTITION_INFO> get_reserved_partitions(PGM_COMMON_XML_ZYD_ZYD* root, DEV_FAMILY_ENUM family);
    // A flag of the reserved partition of that name in that layout (names compared byte for
    // byte); true for any other name.
    static bool partition_is_editable(const std::string& name, PGMIO_CONFIG_SCHEME scheme, DEV_FAMILY_ENUM family,
                                      DEV_DEVICE_ENUM device, bool multiple_bitstreams, bool puf_raw_file,
                                      FIO_FILE_TYPE first_image_type);
    static bool partition_is_removable(const std::string& name, PGMIO_CONFIG_SCHEME scheme, DEV_FAMILY_ENUM family,
                                       DEV_DEVICE_ENUM device, bool multiple_bitstreams, bool puf_raw_file,
                                       FIO_FILE_TYPE first_image_type);
    static bool partition_has_page(const std::string& name, PGMIO_CONFIG_SCHEME scheme, DEV_FAMILY_ENUM family,
                                   DEV_DEVICE_ENUM device, bool multiple_bitstreams, bool puf_raw_file,
                                   FIO_FILE_TYPE first_image_type);
    static bool partition_has_page(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& name, DEV_FAMILY_ENUM family);
    // The family of the device of the setup's first input image; 74 (generic) when there is
    // none or it names no device.
    static DEV_FAMILY_ENUM get_family(PGM_COMMON_XML_ZYD_ZYD* root);
    // The two scheme masks and the output-type mask of the device, or of the family's first
    // device; the masks stay unchanged when there is none.
    static void get_family_pcf_info(DEV_FAMILY_ENUM family, DEV_DEVICE_ENUM device, unsigned int& prog_mode_mask,
                                    unsigned int& virtual_prog_mode_mask, unsigned long long& file_mask);

    // ---- reserved MBRs ----

    // The four reserved MBR entries in flash order, their addresses from the flash density, or
    // none when require_support holds and the MBR layout is not offered. An entry whose end
    // would lie past 32 bits, or that the flash is too small for, is "auto".
    static std::vector<ZYD_UTIL_MBR_INFO> get_reserved_mbrs(PGMIO_CONFIG_SCHEME scheme, DEV_FAMILY_ENUM family,
                                                            DEV_DEVICE_ENUM device, std::string flash_name,
                                                            bool multiple_bitstreams, bool puf_raw_file,
                                                            FIO_FILE_TYPE first_image_type, bool require_support);
    // Flags of a reserved MBR entry by its exact name. For any other name editable, removable
    // and input_file_allowed answer true, the others false.
    static bool mbr_is_reserved(const std::string& name);
    static bool mbr_is_editable(const std::string& name);
    static bool mbr_is_removable(const std::string& name);
    static bool mbr_is_filesystem(const std::string& name);
    static bool mbr_is_backup(const std::string& name);
    static bool mbr_is_input_file_allowed(const std::string& name);
    static bool mbr_is_add_partition_enabled(const std::string& name);
    // Whether the MBR flash layout is offered: Active Serial x4 only, and then hidden setting 19,
    // or the device's name code with hidden string setting 3 equal to the MBR access code (the
    // configuration variable ZYD_MBR_ACCESS_CODE; no built-in value) on a family-28 device.
    static bool mbr_is_supported(PGMIO_CONFIG_SCHEME scheme, DEV_FAMILY_ENUM family, DEV_DEVICE_ENUM device);
    static bool file_system_is_supported(PGMIO_CONFIG_SCHEME scheme, DEV_FAMILY_ENUM family, DEV_DEVICE_ENUM device);
    // Whether one more MBR may be added: ZYD_ALLOW_ADDING_MBR on (the default) and at most four.
    static bool mbr_is_addable(const PGM_COMMON_XML_ZYD_FLASH_DEVICE* flash_device);
    // The capacity of the named flash device in bytes; 0 when the databases give none.
    static std::uint64_t get_flash_density_in_bytes(std::string flash_name);

    // ---- address texts ----

    // "0x" (lower-case x) then hexadecimal, else decimal, as the standard unsigned conversion
    // reads it (leading blanks skipped, the rest after the number ignored), low 32 bits. Text
    // without a number gives 0: callers that must tell use the checked form.
    static unsigned int convert_string_to_dword(std::string text);
    // The same reading, false for text with no number at its start and for a value above
    // 0xFFFFFFFF; value is untouched then.
    static bool try_convert_string_to_dword(const std::string& text, unsigned int& value);
};

#endif
