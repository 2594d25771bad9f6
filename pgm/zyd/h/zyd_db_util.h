// Questions about the setup database that need more than one row, or one of the two fixed family
// lists. Every query walks the tables in the source order of their key vectors and returns a new
// value; nothing is kept between calls.
#ifndef ZYD_DB_UTIL_H
#define ZYD_DB_UTIL_H

#include <cstdint>
#include <vector>

#include "zyd_common_export.h"
#include "zyd_db.h"

class ZYD_COMMON_EXPORT ZYD_DB_UTIL
{
public:
    ZYD_DB_UTIL() = delete;

    static bool is_supported_family(DEV_FAMILY_ENUM family);
    static bool is_configuration_family(DEV_FAMILY_ENUM family);
    static bool is_supported_file_category(ZYD_FILE_TYPE type, ZYD_FILE_CATEGORY category);

    // The last type in key-vector order that carries the word or extension; ZYD_INVALID_FILE_TYPE
    // when none does. The seven types without a word all carry 0, so the word 0 finds the last of
    // them, ZYD_CONFIG_DEVICE_HEXOUT_FILE_TYPE: callers check for a word before they look it up.
    static ZYD_FILE_TYPE get_zyd_file_type_enum(PGM_COMMON_XML_ENUM word);
    static ZYD_FILE_TYPE get_zyd_file_type_enum(FIO_EXTENSION_TYPE extension);

    // True when some type, enabled or not, lists the type among its secondary types.
    static bool has_parent(ZYD_FILE_TYPE type);

    // True for a parameter that no programmer setting gates (the store is then not read);
    // otherwise whether the gating setting is on. A gated row of an unknown setting kind is an
    // internal error and answers false.
    static bool param_enabled_by_ini(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);

    static std::vector<ZYD_FILE_TYPE> get_common_secondary_file_types(const std::vector<ZYD_FILE_TYPE>& types);
    static std::vector<ZYD_FILE_TYPE> get_primary_file_types(const std::vector<ZYD_FILE_TYPE>& types);
    static std::vector<PGMIO_CONFIG_SCHEME> get_enabled_config_modes();
    static std::vector<ZYD_FILE_CATEGORY> get_common_file_categories(const std::vector<ZYD_FILE_TYPE>& types);
    static std::vector<FIO_FILE_TYPE> get_common_input_file_types(const std::vector<ZYD_FILE_TYPE>& types);
    static std::vector<DEV_FAMILY_ENUM> get_common_config_device_families(const std::vector<ZYD_FILE_TYPE>& types);

private:
    // Reads one gating setting of the given kind. Separate from the table lookup so that tests
    // can reach the kinds that no row carries.
    static bool is_ini_setting_on(PGM_COMMON_INI_TYPE kind, std::uint32_t key);
    friend struct ZYD_DB_UTIL_TEST_ACCESS;
};

#endif
