// The setup assistant: applies parameter lists to a setup model and finds its elements.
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

#include "pgm_common_xml_enum.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "pgm_common_xml_zyd_enum.h"
#include "zyd_common_export.h"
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
};

#endif
