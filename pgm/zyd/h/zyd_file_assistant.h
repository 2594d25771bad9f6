// The setup assistant: applies parameter lists to a setup model, reads them back, finds, removes
// and renames its elements, and answers the questions about a setup that need several lookups.
//
// A parameter list is an ordered list of (command parameter, value text) pairs. Each option
// group has a writer that finds or creates the element the list names and writes the values
// the list carries, a later pair of one parameter replacing an earlier one. Value texts: a
// bool is true for exactly "ON", "on" or "1"; numbers are decimal (or "0x" hexadecimal); an
// enumerated value is the decimal number of its PGM_COMMON_XML_ENUM value, never its name.
//
// Lookups return non-owning pointers into the model; a pointer stays valid until its element
// is removed. Identifiers are compared as exact byte strings, and among elements that share one
// the first in child order wins (one exception: get_partition_element by partition id alone).
// Missing input is reported only through the result and a debug line; a null root or output
// file is an internal error. The class keeps no state.
#ifndef ZYD_FILE_ASSISTANT_H
#define ZYD_FILE_ASSISTANT_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dset_jkq_dev_options_info.h"
#include "fio_path.h"
#include "fio_types.h"
#include "pgm_common_xml_enum.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "pgm_common_xml_zyd_enum.h"
#include "zyd_common_export.h"
#include "pgmio_config_scheme.h"
#include "zyd_db.h"

class ZYD_COMMON_EXPORT ZYD_FILE_ASSISTANT
{
public:
    using PARAM = std::pair<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM, std::string>;
    using PARAMS = std::vector<PARAM>;

    // Applies the list with the writer of the option group (1 cert to 8 bitstream).
    static bool set(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option, const PARAMS& params);

    // The last pair of the parameter, when there is one; pair is left alone otherwise.
    static bool find_param_pair(const PARAMS& params, PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param, PARAM& pair);
    // Every pair of the parameter, in list order; pairs is emptied first.
    static void find_param_pair_list(const PARAMS& params, PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param, PARAMS& pairs);

    static PGM_COMMON_XML_ENUM convert_string_to_xml_enum(const std::string& value);
    static std::uint32_t convert_string_to_dword(const std::string& value);
    static bool convert_string_to_bool(const std::string& value);
    // "%d" forms: 4294967295 gives "-1", which convert_string_to_dword reads back.
    static std::string convert_dword_to_string(std::uint32_t value);
    static std::string convert_xml_enum_to_string(PGM_COMMON_XML_ENUM value);
    static std::string convert_bool_to_string(bool value);

    // The writers of the option groups; front ends call set.
    static bool set_settings(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params);
    static bool set_cert(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params);
    static bool set_flash_loader(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params);
    static bool set_raw_file(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params);
    static bool set_assignment(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params);
    static bool set_output_file(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params);
    static bool set_flash_device(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params);
    static bool set_bitstream(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params);

    // The parts of set_output_file, each over the whole list, in the order set_output_file runs them.
    static void set_output_file_contents(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params);
    static void set_output_file_file_options(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params);
    static void set_output_file_flash_device_id(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params);
    static void set_output_file_bitstream_id(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params);
    static void set_output_file_secondary_file_type(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params);
    static void set_output_file_ccert_options(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params);
    static void set_output_file_provision_options(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params);

    // The elements of one kind under the root's first container of that kind.
    static std::vector<PGM_COMMON_XML_ZYD_RAW_FILE*> get_raw_file_elements(PGM_COMMON_XML_ZYD_ZYD* root);
    static std::vector<PGM_COMMON_XML_ZYD_ASSIGNMENT*> get_assignment_elements(PGM_COMMON_XML_ZYD_ZYD* root);
    static std::vector<PGM_COMMON_XML_ZYD_CERT*> get_cert_elements(PGM_COMMON_XML_ZYD_ZYD* root);
    static std::vector<PGM_COMMON_XML_ZYD_BITSTREAM*> get_bitstream_elements(PGM_COMMON_XML_ZYD_ZYD* root);
    static std::vector<PGM_COMMON_XML_ZYD_FLASH_LOADER*> get_flash_loader_elements(PGM_COMMON_XML_ZYD_ZYD* root);
    static std::vector<PGM_COMMON_XML_ZYD_FLASH_DEVICE*> get_flash_device_elements(PGM_COMMON_XML_ZYD_ZYD* root);
    static std::vector<PGM_COMMON_XML_ZYD_OUTPUT_FILE*> get_output_file_elements(PGM_COMMON_XML_ZYD_ZYD* root);

    // Children of one element.
    static std::vector<PGM_COMMON_XML_ZYD_SECONDARY_FILE*> get_secondary_file_elements(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file);
    static PGM_COMMON_XML_ZYD_FILE_OPTIONS* get_file_options_element(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file);
    static PGM_COMMON_XML_ZYD_FILE_OPTIONS* get_file_options_element(PGM_COMMON_XML_ZYD_SECONDARY_FILE* secondary_file);
    static std::vector<PGM_COMMON_XML_ZYD_PATH*> get_path_elements(PGM_COMMON_XML_ZYD_ZYD* root);
    static std::vector<PGM_COMMON_XML_ZYD_PATH*> get_path_elements(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& bitstream_id);
    static std::vector<PGM_COMMON_XML_ZYD_PARTITION*> get_partition_elements(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& flash_device_id);
    static std::vector<PGM_COMMON_XML_ZYD_MBR*> get_mbr_elements(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& flash_device_id);
    static std::vector<PGM_COMMON_XML_ZYD_PARTITION*> get_mbr_partition_elements(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& flash_device_id,
                                                                                 const std::string& mbr_id);
    static std::vector<PGM_COMMON_XML_ZYD_RAW_FILE_ID*> get_raw_file_id_elements(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id);

    // Finders: the first element whose key equals the wanted text, or null. With several
    // texts the wanted element's own key comes first, then the flash device's, then the MBR's.
    static PGM_COMMON_XML_ZYD_RAW_FILE* get_raw_file_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id);
    static PGM_COMMON_XML_ZYD_BITSTREAM* get_bitstream_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id);
    static PGM_COMMON_XML_ZYD_FLASH_DEVICE* get_flash_device_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id);
    static PGM_COMMON_XML_ZYD_ASSIGNMENT* get_assignment_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id);
    // Compares the stored path text exactly, not the full paths.
    static PGM_COMMON_XML_ZYD_PATH* get_path_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& path, const std::string& bitstream_id);
    static PGM_COMMON_XML_ZYD_PARTITION* get_partition_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id,
                                                              const std::string& flash_device_id);
    static PGM_COMMON_XML_ZYD_MBR* get_mbr_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& mbr_id, const std::string& flash_device_id);
    static PGM_COMMON_XML_ZYD_PARTITION* get_mbr_partition_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id,
                                                                  const std::string& flash_device_id, const std::string& mbr_id);
    static PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID* get_flash_device_id_element(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const std::string& id);
    static PGM_COMMON_XML_ZYD_BITSTREAM_ID* get_bitstream_id_element(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const std::string& id);
    // The first bitstream_id (raw_file_id) child of the assignment of the partition.
    static PGM_COMMON_XML_ZYD_BITSTREAM_ID* get_bitstream_id_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id);
    static PGM_COMMON_XML_ZYD_RAW_FILE_ID* get_raw_file_id_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id);
    // The first output file whose "type" is the type's setup-file word.
    static PGM_COMMON_XML_ZYD_OUTPUT_FILE* get_output_file_element(PGM_COMMON_XML_ZYD_ZYD* root, ZYD_FILE_TYPE type);
    // The partition of that id directly under the LAST flash device that has one.
    static PGM_COMMON_XML_ZYD_PARTITION* get_partition_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id);
    // The first partition of that id inside any MBR, each device's MBRs found through its id.
    static PGM_COMMON_XML_ZYD_PARTITION* get_mbr_partition_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id);

    // Lists of values, in model order.
    static std::vector<std::string> get_bitstream_ids(PGM_COMMON_XML_ZYD_ZYD* root);
    static std::vector<std::string> get_flash_device_ids(PGM_COMMON_XML_ZYD_ZYD* root);
    static std::vector<std::string> get_raw_file_ids(PGM_COMMON_XML_ZYD_ZYD* root);
    // The partition id of every assignment whose first bitstream_id names bitstream_id, and again
    // of every one whose first raw_file_id names raw_file_id; an empty wanted text matches none.
    static std::vector<std::string> get_partition_ids(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& bitstream_id,
                                                      const std::string& raw_file_id);
    // The type of every output file; the invalid type where the database knows none.
    static std::vector<ZYD_FILE_TYPE> get_output_file_types(PGM_COMMON_XML_ZYD_ZYD* root);
    // Only the types that have configuration-device families (flash_types true) or have none (false).
    static std::vector<ZYD_FILE_TYPE> get_output_file_types(PGM_COMMON_XML_ZYD_ZYD* root, bool flash_types);

    // The configuration scheme of the setup: that of its settings' mode, or, in a setup without
    // settings, the one derived from the first input image (its "prog_mode" when it is an SRAM
    // object file, else KWST x8), then recorded as the mode of a new settings element. So the
    // query changes the model. False, scheme untouched, for a setup without settings and
    // bitstreams.
    static bool get_config_mode(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CONFIG_SCHEME& scheme);

    // Fixed maps from setup-file values to the writer library's numbers. A value outside a map
    // is an internal error and gives the map's fall-back (see each).
    static PGMIO_CONFIG_SCHEME map_enum_to_config_mode(PGM_COMMON_XML_ENUM mode); // unset: none (25); else 0
    static std::string map_enum_to_mode(PGMIO_CONFIG_SCHEME scheme); // no error: "KWSTX8" for others
    static std::uint32_t map_enum_to_svfe_voltage_type(PGM_COMMON_XML_ENUM voltage); // else 0
    static std::uint32_t map_enum_to_pgm_op_mask(PGM_COMMON_XML_ENUM operation);   // else 2
    static std::uint32_t map_enum_to_security_level(PGM_COMMON_XML_ENUM level);    // else 2
    // The output type of an extension; raw programming data is the secondary type when asked.
    static ZYD_FILE_TYPE map_ext_to_zyd_file_type(FIO_EXTENSION_TYPE extension, bool secondary);

    // The settings' custom database directory; false, dir untouched, without settings.
    static bool get_custom_db_dir(PGM_COMMON_XML_ZYD_ZYD* root, std::string& dir);
    // The input file the assignment places: the first path of the bitstream its first
    // bitstream reference names, else the raw file its first raw-file reference names; the empty
    // path when that is missing.
    static FIO_PATH get_input_file_path(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment);
    // Every path of every bitstream, in model order.
    static std::vector<FIO_PATH> get_input_file_path(PGM_COMMON_XML_ZYD_ZYD* root);
    // Whether the setup holds a bitstream, a raw file or a certificate.
    static bool get_input_file_exists(PGM_COMMON_XML_ZYD_ZYD* root);
    // BITSTREAM or RAW_FILE by what the identifier names (a bitstream first); _INVALID__ for none.
    static PGM_COMMON_XML_ENUM get_input_file_type(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id);
    // Fills the internal-flash options of the flash device; the record's other fields keep their
    // values. False, info untouched, when there is no such device.
    static bool get_internal_configuration_options(PGM_COMMON_XML_ZYD_ZYD* root, DSET_JKQ_DEV_OPTIONS_INFO& info,
                                                   const std::string& flash_device_id);
    // The path of every output file: its directory with its name and its type's extension.
    static std::vector<FIO_PATH> get_output_file_path(PGM_COMMON_XML_ZYD_ZYD* root);
    // The path of a file an output file writes in a pass, the one rule every writer follows: the
    // output file's directory, the name as stored (its dots are part of it), "_<pass>" from the
    // second pass on, then the type's extension appended. The files made from it (split parts,
    // helper image) add their suffix before that extension (fio_derived_file_path).
    static FIO_PATH get_output_file_path(const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, unsigned pass);
    // A secondary file's path by the same rule, in the output file's directory, with the secondary
    // file's own name and type; an empty name takes the output file's name.
    static FIO_PATH get_secondary_file_path(const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file,
                                            const PGM_COMMON_XML_ZYD_SECONDARY_FILE* secondary, unsigned pass);
    // The copy of an image that takes its boot loader: "<base>_hps_auto.<extension>" beside it.
    static FIO_PATH get_boot_loader_copy_path(const FIO_PATH& image);

    // One stored text of the setup that names a file: an element's own text or one attribute.
    struct FILE_TEXT
    {
        PGM_COMMON_XML_ELEMENT* element;
        const std::string* text;
        const char* attribute; // null for the element's own text
        bool written;          // a file the run writes (a key-programming file), not one it reads
        bool list;             // files separated by ";"
    };
    // Every stored text of the setup that names a file, in model order (empty texts left out): each image's
    // text and path attributes, the raw files, the certificates, the flash devices' UFM source
    // files, and the files of the output files' certificate and provisioning options. The one
    // list of the model's file attributes, for the checks of the files a run touches and for
    // the rewriting of paths.
    static std::vector<FILE_TEXT> get_file_texts(PGM_COMMON_XML_ZYD_ZYD* root);
    // Writes the element counts of the setup as debug lines, when such lines are enabled.
    static void dump(PGM_COMMON_XML_ZYD_ZYD* root);

    // Reads stored values back as a parameter list in the value texts set takes (bools "0" or
    // "1", numbers and enumerated values in decimal), for the raw-file (2) and bitstream (8)
    // groups. The answer starts with the identity pairs and then answers each requested
    // parameter in request order; it is empty when the element is missing, and a parameter of
    // another group is an internal error that empties it.
    static PARAMS get(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option, const PARAMS& request);
    static PARAMS get_raw_file(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& request);
    // The input path is found by its full path and answered as requested; "hps_path" is answered
    // as a full path, every other value as stored.
    static PARAMS get_bitstream(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& request);

    // Removes what the list names from the model: an element, or only the part of it that the
    // list names too. A container left without children goes with it. True when the named
    // element is absent afterwards, whether or not this call removed it; false for a missing
    // list or identity. References elsewhere to a removed element stay.
    static bool remove(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option, const PARAMS& params);
    static bool remove_raw_file(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params);
    static bool remove_assignment(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params);
    static bool remove_output_file(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params);
    static bool remove_flash_loader(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params);
    static bool remove_flash_device(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params);
    static bool remove_bitstream(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params);
    // Strip the first reference to the identifier from every output file.
    static bool remove_output_file_flash_device_id(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id);
    static bool remove_output_file_bitstream_id(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id);

    // Give an element a new "id". Only that attribute changes: references to the old identifier
    // (an assignment's partition id) are the caller's to rewrite, and a duplicate is allowed.
    // The element's own identifier comes first, then the flash device's, then the MBR's.
    static bool modify_partition_id(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& new_id, const std::string& partition_id,
                                    const std::string& flash_device_id);
    static bool modify_mbr_id(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& new_id, const std::string& mbr_id,
                              const std::string& flash_device_id);
    static bool modify_mbr_partition_id(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& new_id, const std::string& partition_id,
                                        const std::string& flash_device_id, const std::string& mbr_id);
};

#endif
