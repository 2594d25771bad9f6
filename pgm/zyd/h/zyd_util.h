// The generation engine: the validation of a whole setup (its outputs, inputs, flash devices,
// partitions and MBRs), the checks of input images, the integrity-check mode, the built-in flash
// layouts (reserved partitions, reserved MBRs, flash densities), the extent of hexadecimal raw
// files, the address texts, and the conversion of each output file into the writer
// library's conversion setup.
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
class PGMIO_CCF;
enum ZYD_FILE_TYPE : std::uint32_t;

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

// A file a run reads or writes that its setup does not name (an option file, the setup file, the
// setup file --save writes), as the check of a run's files takes it.
struct ZYD_RUN_FILE
{
    FIO_PATH path;
    std::string role; // how a refusal calls it: "the option file"
    bool written = false;
    std::string kind;        // of a file read: a tag a written file's may_replace can name
    std::string may_replace; // of a file written: the kind of a file read it may be, the run having read it first
};

class ZYD_COMMON_EXPORT ZYD_UTIL
{
public:
    ZYD_UTIL() = delete;

    // ---- whole-setup validation ----

    // Whether the setup may be saved and generated: the enumerated values, the outputs, the
    // inputs and their firmware sources, every output file with its target, and the flash
    // loader's family. False with the first failing check's sentence, which is posted as the
    // settings-check error unless quiet (or empty, when a check posted its own errors). Both
    // flags equal the result. May add the settings element with the derived mode; a mode so
    // recorded is tested against the output types before the check passes.
    static bool check(PGM_COMMON_XML_ZYD_ZYD* root, bool& may_save, bool& may_generate, std::string& error,
                      bool& error_text_flag, bool quiet);
    // Every enumerated attribute of every element holds a name of its allowed list (the
    // invalid value only where it is the default); the first misfit's sentence names it.
    static bool check_attribute_values(PGM_COMMON_XML_ZYD_ZYD* root, std::string& error);
    // The firmware sources of the first image: at most two ZIP files of at least 4096 bytes.
    // Posts its own errors, also when the whole check is quiet, and writes no sentence.
    static bool check_input_files(PGM_COMMON_XML_ZYD_ZYD* root, bool& may_save, bool& may_generate, std::string& error,
                                  bool& error_text_flag);
    // Every output file against the mode, the database and the helper-image rules, then the
    // flash loader when a type needs one, then each output file's target.
    static bool check_output_files(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CONFIG_SCHEME mode, bool& may_save,
                                   bool& may_generate, std::string& error, bool& error_text_flag);
    // One output file's directory, name and target (a flash device or a bitstream).
    static bool check_output_file_and_target(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file,
                                             std::vector<FIO_FILE_TYPE> input_types,
                                             std::vector<DEV_FAMILY_ENUM> families, std::string& error,
                                             bool& error_text_flag);
    // The elements of the first list that the second holds, in the first list's order. For
    // families an empty list stands for no restriction; empty type lists are internal errors.
    static std::vector<FIO_FILE_TYPE> check_and_merge_input_file_type(std::vector<FIO_FILE_TYPE> supported_input_file_type,
                                                                      std::vector<FIO_FILE_TYPE> to_be_checked_input_file_type);
    static std::vector<DEV_FAMILY_ENUM> check_and_merge_config_device_family(std::vector<DEV_FAMILY_ENUM> supported_family,
                                                                             std::vector<DEV_FAMILY_ENUM> to_be_checked_family);
    // The setup has exactly one flash loader, naming a known device. Empties error first; the
    // flag tells whether error is set.
    static bool check_flash_loader(PGM_COMMON_XML_ZYD_ZYD* root, std::string& error, bool& error_text_flag);
    // The flash loader's family is that of the input images (any, for images of no family).
    static bool check_helper_image_flash_loader_compatible(PGM_COMMON_XML_ZYD_ZYD* root, bool& may_save, bool& may_generate,
                                                           std::string& error, bool& error_text_flag);

    // ---- setup files ----

    // Reads the setup file into a new model after its schema check, brings an older file up to
    // date and refuses enumerated values outside their lists (check_attribute_values). On true *object is the new model, which the caller owns; on false the caller owns
    // nothing: *object is untouched when no model was made, and null when the model was made and
    // then refused (it is released here). Posts what went wrong.
    static bool parse(PGM_COMMON_XML_ZYD_ZYD** object, const std::string& zyd_file);
    // The fix-ups of older files on a model just read from zyd_file (whose text is read again).
    static bool parse_post_process(PGM_COMMON_XML_ZYD_ZYD* object, std::string zyd_file);
    // Writes the model (with version 1) as a setup file, replacing the file only when the whole
    // text was written. A setup whose first output type is command-line only is not written: a
    // warning, and true.
    static bool save(PGM_COMMON_XML_ZYD_ZYD* object, const std::string& zyd_file);
    // The schema of setup files in the common data directory.
    static std::string get_xsd_file();

    // ---- generation ----

    // Before anything is written: every file the run writes (each pass's output, secondary,
    // split and helper-image files, key-programming files, the copies of images with their boot
    // loaders, and the written files of further) against every file it reads (the setup's files
    // and those of further) and against each other, and at most one secondary file of each type
    // per output file. The same file is the same device and inode when it exists, else the same
    // resolved folder and name. Allowed: an SRAM Object File output that takes its boot loader
    // into its own input image, and a written file of further onto a read one of the kind it may
    // replace. False with the sentence that names both files.
    static bool check_run_files(PGM_COMMON_XML_ZYD_ZYD* root, const std::vector<ZYD_RUN_FILE>& further,
                                std::string& sentence);

    // Writes every output file of the setup in model order, stopping after the first that
    // fails; true when all were written or there are none. Only reads the model.
    static bool generate(PGM_COMMON_XML_ZYD_ZYD* root);
    // Writes one output file in one pass per bitstream (one with fewer than two); every pass
    // runs, each writing its own path, and the result is true only when every pass succeeded.
    static bool generate_output_file(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file);
    // The type and subtype of a compact-certificate kind; 0 for none. Three subtypes need hidden
    // setting 13.
    static std::uint32_t get_compact_cert_type(PGM_COMMON_XML_ENUM kind);
    static std::uint32_t get_compact_cert_subtype(PGM_COMMON_XML_ENUM kind);
    // Writes the setup's SRAM object file output: its one input image with the boot loader of
    // the input's hps_path embedded (the output may be the input itself).
    static bool embed_hps_boot_info(PGM_COMMON_XML_ZYD_ZYD* root);

    // ---- input images and bitstreams ----

    // The image exists and, for programmer-object-like files (and raw bitstreams when
    // rbf_precheck is set), the writer library can parse it; *device and device_name are then
    // its device. Other kinds pass without a device. Both texts are emptied first.
    static bool precheck_input_file(const FIO_PATH& path, const PGM_DEVICE** device, std::string& device_name,
                                    std::string& error, bool rbf_precheck);
    // The sentence of a precheck that could not parse the image.
    static std::string get_parse_failure_text(const FIO_PATH& path);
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

    // ---- flash devices, MBRs and partition lists ----

    // The layout of every flash device: MBR entries where the first image's device and the
    // setup's mode offer the MBR layout, plain partitions where they do not, each inside the
    // flash's density. Each flash device is an address space of its own. Gives a JIC setup's
    // custom flash database to the flash database first.
    static bool check_flash_partitions(PGM_COMMON_XML_ZYD_ZYD* root, std::string& error, bool& error_text_flag);
    // The targeted configuration device (a custom one of the flash database registered for the
    // check only), its family, the images and pages of its own partitions (another device's are
    // written into another file), remote-update partitions and the inputs of its partitions.
    static bool check_flash_devices(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID* flash_device_id,
                                    std::vector<FIO_FILE_TYPE> input_types, std::vector<DEV_FAMILY_ENUM> families,
                                    std::string& error, bool& error_text_flag);
    // Posts the auto-addressing warning for a remote-update layout in Active Serial x4; always
    // passes.
    static bool check_RSU_partitions(PGM_COMMON_XML_ZYD_ZYD* root, std::vector<PGM_COMMON_XML_ZYD_PARTITION*>& partitions,
                                     std::string& error, bool& error_text_flag);
    // The page numbers of the images assigned to flash partitions: FACTORY_IMAGE on page 0, no
    // page twice, pages from 0 without a gap, boot information for a raw factory image.
    static bool check_assignment_page_settings(PGM_COMMON_XML_ZYD_ZYD* root, std::string& error, bool& error_text_flag);

    // A flash device's MBR entries: at most five, the MBR first, types of 0 to 0xFF (the MBR's
    // "MBR"), one configuration-data entry (type 0xA2), apart partitions inside each entry, fixed
    // addresses inside the flash that do not overlap, 32 KiB sizes of at least the entry's
    // minimum, files that fit. Posts the missing-configuration-data warning in Active Serial x4.
    static bool check_mbrs(PGM_COMMON_XML_ZYD_ZYD* root, std::vector<PGM_COMMON_XML_ZYD_MBR*>& mbrs, std::string& error,
                           bool& error_text_flag);
    // [s_addr, e_addr] against the accepted entries; the first it overlaps is named.
    static bool check_mbr_address(unsigned int s_addr, unsigned int e_addr, std::vector<PGM_COMMON_XML_ZYD_MBR*>& accepted,
                                  std::string& error, bool& error_text_flag);
    static bool check_mbr_size(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_MBR* mbr, std::string& error,
                               bool& error_text_flag);
    // The least size of the entry in bytes: a reserved entry's own, else that of its raw file
    // rounded up to 32 KiB, else 32 KiB.
    static unsigned int get_mbr_expected_size(PGM_COMMON_XML_ZYD_ZYD* root, const PGM_COMMON_XML_ZYD_MBR* mbr);
    // The raw files assigned to the entry are raw binary or hexadecimal files, or a ZIP file in
    // the file-system entry.
    static bool check_mbr_assignment(PGM_COMMON_XML_ZYD_ZYD* root, const PGM_COMMON_XML_ZYD_MBR* mbr, std::string& error,
                                     bool& error_text_flag);

    // One list of partitions: the PUF partition's input, fixed addresses (inside the flash of the
    // flash device holding the list, not 0xFFFFFFFF for a start, not the whole address space)
    // against the accepted partitions (to which each partition that passes is added), the data
    // files of a fixed range within it, then the provisioning rule.
    static bool check_partitions(PGM_COMMON_XML_ZYD_ZYD* root, std::vector<PGM_COMMON_XML_ZYD_PARTITION*>& partitions,
                                 std::vector<PGM_COMMON_XML_ZYD_PARTITION*>& accepted, std::string& error,
                                 bool& error_text_flag);
    // [s_addr, e_addr] (e_addr 0: "auto") against the accepted partitions; the first in list
    // order it conflicts with is named.
    static bool check_partition_address(unsigned int s_addr, unsigned int e_addr,
                                        std::vector<PGM_COMMON_XML_ZYD_PARTITION*> accepted, std::string& error,
                                        bool& error_text_flag);
    static bool check_partition_assignment(PGM_COMMON_XML_ZYD_ZYD* root, const PGM_COMMON_XML_ZYD_PARTITION* partition,
                                           std::string& error, bool& error_text_flag);
    // Non-JTAG provisioning bitstreams among the user partitions: at most two, first, and not alone.
    static bool check_dpb_partitions(PGM_COMMON_XML_ZYD_ZYD* root, const std::vector<PGM_COMMON_XML_ZYD_PARTITION*>& partitions,
                                     std::string& error, bool& error_text_flag);

    // ---- hexadecimal raw files ----

    // The lowest and the highest address of the file's data (0xFFFFFFFF and 0 for a file
    // without data); false when the file cannot be read as hexadecimal records.
    static bool hex_get_start_address(PGM_COMMON_XML_ZYD_RAW_FILE_ID* raw_file_id, std::string path, unsigned& start,
                                      unsigned& end);

    // ---- address texts ----

    // "0x" (lower-case x) then hexadecimal, else decimal, as the standard unsigned conversion
    // reads it (leading blanks skipped, the rest after the number ignored), low 32 bits. Text
    // without a number gives 0: callers that must tell use the checked form.
    static unsigned int convert_string_to_dword(std::string text);
    // The same reading, false for text with no number at its start and for a value above
    // 0xFFFFFFFF; value is untouched then.
    static bool try_convert_string_to_dword(const std::string& text, unsigned int& value);
    // The same, false also for text around the number: blanks, a sign, anything after it.
    static bool try_convert_whole_string_to_dword(const std::string& text, unsigned int& value);
    // Whether an address text leaves the address to the writer ("auto").
    static bool is_auto(const std::string& address);

    // ---- conversion into the writer library's setup ----
    //
    // Each output file of a checked setup becomes one conversion setup per pass: its scheme,
    // output path, target (helper image, flash device or bitstream), type flags, file options
    // and secondary files. A conversion that fails has posted why (a settings-check error, or
    // the missing output directory) and returns false; only a broken invariant (a null pointer,
    // a stand-in's guarantee) is an internal error. Address and size texts must be 32-bit
    // numbers, and a region must not end below its start or past 0xFFFFFFFF.

    // Creates the setup (the caller owns it from then on, also on failure) and fills it for the
    // pass: pass k >= 1 writes "<name>_k" (and its secondary files likewise).
    static bool convert_zyd_to_ccf(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file,
                                   unsigned pass, PGMIO_CCF** setup);
    static bool convert_zyd_to_ccf_output_file(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file,
                                               unsigned pass, PGMIO_CCF* setup);
    // The flags of one output type; path is where it is written, input the setup's first image.
    static bool convert_zyd_to_ccf_output_file_type(ZYD_FILE_TYPE type, FIO_PATH path, FIO_PATH input, PGMIO_CCF* setup);
    static bool convert_zyd_to_ccf_output_file_attributes(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, FIO_PATH input,
                                                          PGMIO_CCF* setup);
    static bool convert_zyd_to_ccf_output_file_options_properties(PGM_COMMON_XML_ZYD_FILE_OPTIONS* options,
                                                                  ZYD_FILE_TYPE type, PGMIO_CCF* setup);
    // The scheme the setup was checked against.
    static bool convert_zyd_to_ccf_settings(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup);
    static bool convert_zyd_to_ccf_flash_loader(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup);
    // The device-chain set-ups the generation applies after the conversion.
    static bool convert_zyd_to_ccf_setup_cvp(PGMIO_CCF* setup);
    static bool convert_zyd_to_ccf_setup_hps(PGMIO_CCF* setup);

    // The flash device and its layout, walked from the last entry to the first: an assigned
    // partition or MBR entry gives its input, any other one the region its reservation calls for.
    static bool convert_zyd_to_ccf_flash_devices(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup,
                                                 PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID* flash_device_id);
    // found tells whether an assignment's input was taken.
    static bool convert_zyd_to_ccf_assignments(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup,
                                               PGM_COMMON_XML_ZYD_PARTITION* partition, unsigned base, bool& found);
    static bool convert_zyd_to_ccf_assignments(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup, PGM_COMMON_XML_ZYD_MBR* mbr,
                                               bool& found);
    static bool convert_zyd_to_ccf_reserved_partition(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup,
                                                      PGM_COMMON_XML_ZYD_PARTITION* partition, unsigned base);
    // mbrs: every MBR entry of the flash device, in child order.
    static bool convert_zyd_to_ccf_reserved_mbr(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup, PGM_COMMON_XML_ZYD_MBR* mbr,
                                                const std::vector<PGM_COMMON_XML_ZYD_MBR*>& mbrs);

    // The raw files of an assignment, at the addresses of its partition plus base, or of its MBR entry.
    static bool convert_zyd_to_ccf_raw_files(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup,
                                             PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment,
                                             PGM_COMMON_XML_ZYD_PARTITION* partition, unsigned base);
    static bool convert_zyd_to_ccf_raw_files(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup,
                                             PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment, PGM_COMMON_XML_ZYD_MBR* mbr);

    // The images of a bitstream on one page (with the partition's addresses when one is given),
    // partial-reconfiguration masks, and each image's security settings.
    static bool convert_zyd_to_ccf_bitstreams(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup,
                                              PGM_COMMON_XML_ZYD_BITSTREAM_ID* bitstream_id,
                                              PGM_COMMON_XML_ZYD_PARTITION* partition, unsigned page_number,
                                              ZYD_FILE_TYPE type);
    static bool convert_zyd_to_ccf_bitstream_properties(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup,
                                                        PGM_COMMON_XML_ZYD_PATH* path, ZYD_FILE_TYPE type,
                                                        unsigned file_index, unsigned page);

    // The helper image of the device the setup's first output file names, on page 0.
    static bool convert_zyd_to_ccf_helper_image(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup, ZYD_FILE_TYPE type);
};

#endif
