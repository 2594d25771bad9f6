// The setup database: what the system can produce and how. Three read-only tables, built when
// the core library loads: configuration modes (keyed by scheme), output-file types and command
// parameters, each an ordered map with a vector of its keys in source order.
//
// Every query of ZYD_DB answers from one row. A key without a row gives false, 0, an empty list
// or an empty text; a value test (is_FIELD) is false for such a key whatever value is asked, so a
// false answer does not by itself mean that a flag is clear. A membership test (supports_FIELD)
// is false for an empty list. Lists and texts are returned as new copies.
#ifndef ZYD_DB_H
#define ZYD_DB_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dev_family.h"
#include "fio_types.h"
#include "pgm_common_ini.h"
#include "pgm_common_xml_enum.h"
#include "pgm_common_xml_zyd_enum.h"
#include "pgmio_config_scheme.h"
#include "zyd_common_export.h"

// Output-file types. The label is the type's setup-file word where it has one.
enum ZYD_FILE_TYPE : std::uint32_t
{
    // Zero is a real type, so a zero-initialised ZYD_FILE_TYPE names this one and not "no type";
    // start from ZYD_INVALID_FILE_TYPE where nothing has been chosen yet.
    ZYD_RBF_FILE_TYPE = 0,
    ZYD_SOF_FILE_TYPE = 1,
    ZYD_HEX_FILE_TYPE = 2,
    ZYD_TTF_FILE_TYPE = 3,
    ZYD_JIC_FILE_TYPE = 4,
    ZYD_POF_FILE_TYPE = 5,
    ZYD_REMOTE_UPDATE_POF_FILE_TYPE = 6,
    ZYD_LOCAL_UPDATE_POF_FILE_TYPE = 7,
    ZYD_RPD_FILE_TYPE = 8,
    ZYD_PMSF_FILE_TYPE = 9,
    ZYD_MSF_FILE_TYPE = 10,
    ZYD_MERGED_PMSF_FILE_TYPE = 11,
    ZYD_HIOF_FILE_TYPE = 12,
    ZYD_CONFIG_DEVICE_HEXOUT_FILE_TYPE = 13,
    ZYD_CVP_CORE_RBF_FILE_TYPE = 14,
    ZYD_HPS_CORE_RBF_FILE_TYPE = 15,
    ZYD_PERIPH_RBF_FILE_TYPE = 16,
    ZYD_PERIPH_JIC_FILE_TYPE = 17,
    ZYD_PERIPH_POF_FILE_TYPE = 18,
    ZYD_PRRBF_FILE_TYPE = 19,
    ZYD_MAP_FILE_TYPE = 20,
    ZYD_SEC_RPD_FILE_TYPE = 21,
    ZYD_JAM_FILE_TYPE = 22,
    ZYD_JBC_FILE_TYPE = 23,
    ZYD_SVF_FILE_TYPE = 24,
    ZYD_EKP_FILE_TYPE = 25,
    ZYD_PERIPH_RPD_FILE_TYPE = 26,
    ZYD_HELPER_RBF_FILE_TYPE = 27,
    ZYD_HELPER_RBF_CMD_FILE_TYPE = 28,
    ZYD_CCERT_FILE_TYPE = 29,
    ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE = 30,
    ZYD_RIM_FILE_TYPE = 31,
    ZYD_ATTEST_BIN_FILE_TYPE = 32,
    ZYD_SPDM_CHAIN_FILE_TYPE = 33,
    // One past the last real type, which run from 0 to 33 without a gap. The numbers are written
    // out, so a new type needs a free one: the language accepts two enumerators with the same
    // value without a word.
    ZYD_INVALID_FILE_TYPE = 34, // no type
};

// Compatibility classes of output types: output types can be chosen together only while they
// share a category. The values carry no meaning beyond that.
enum ZYD_FILE_CATEGORY : std::uint32_t
{
    // A type can carry several categories. If one type lists 1 and 3 and another lists 3 and 5,
    // they share 3; a third that lists only 5 shares one with the second but none with the first.
    ZYD_FILE_CATEGORY_0 = 0,
    ZYD_FILE_CATEGORY_1 = 1,
    ZYD_FILE_CATEGORY_2 = 2,
    ZYD_FILE_CATEGORY_3 = 3,
    ZYD_FILE_CATEGORY_4 = 4,
    ZYD_FILE_CATEGORY_5 = 5,
    ZYD_FILE_CATEGORY_6 = 6,
    ZYD_FILE_CATEGORY_7 = 7,
    ZYD_FILE_CATEGORY_8 = 8,
    ZYD_FILE_CATEGORY_9 = 9,
    ZYD_FILE_CATEGORY_10 = 10,
    ZYD_FILE_CATEGORY_11 = 11,
    ZYD_FILE_CATEGORY_12 = 12,
    ZYD_FILE_CATEGORY_13 = 13,
    ZYD_FILE_CATEGORY_14 = 14,
};

// One configuration mode.
struct ZYD_DB_CONFIG_MODE_DATA
{
    // Stored apart from the lists below: the row of a mode that is not enabled can still hold
    // output types and families, and their queries report them without looking at this flag.
    bool enabled;
    // The values are keys of the output-file type table, so each can be passed on to the
    // ZYD_FILE_TYPE overloads of ZYD_DB to learn more about it.
    std::vector<ZYD_FILE_TYPE> output_file_type;
    std::vector<DEV_FAMILY_ENUM> config_device_family;
    PGM_COMMON_XML_ENUM xml_enum;

    // The lists come in by value and are moved into place, so a caller passing temporaries pays
    // for no copy. Parameters and members share their names: in each initialiser the outer name is
    // the member and the one in parentheses is the parameter.
    ZYD_DB_CONFIG_MODE_DATA(bool enabled, std::vector<ZYD_FILE_TYPE> output_file_type,
                            std::vector<DEV_FAMILY_ENUM> config_device_family, PGM_COMMON_XML_ENUM xml_enum)
        : enabled(enabled), output_file_type(std::move(output_file_type)),
          config_device_family(std::move(config_device_family)), xml_enum(xml_enum)
    {
    }
    // Takes over the lists and leaves the source's empty.
    ZYD_DB_CONFIG_MODE_DATA(ZYD_DB_CONFIG_MODE_DATA&& source) noexcept
        : enabled(source.enabled), output_file_type(std::exchange(source.output_file_type, {})),
          config_device_family(std::exchange(source.config_device_family, {})), xml_enum(source.xml_enum)
    {
    }
    // Declaring the move constructor deletes the implicit copy operations and leaves the row
    // without any assignment. Rows can therefore be moved into a map but not copied, which rules
    // out filling the map from an initializer list, and without a default constructor operator[]
    // cannot create one either.
    ~ZYD_DB_CONFIG_MODE_DATA() = default;
};

// One output-file type.
struct ZYD_DB_OUTPUT_FILE_TYPE_DATA
{
    // This flag and the next five are the first six constructor arguments, all bool and in this
    // order. Swapping two of them in a table row still compiles and silently changes what the row
    // says.
    bool enabled;
    bool virtual_type;
    bool secondary;
    bool cmd_only;
    bool independent_of_mode;
    bool default_checked_state;
    // Refers back to keys of this same table, so the entries can be looked up with the same
    // queries as the type that lists them.
    std::vector<ZYD_FILE_TYPE> secondary_file_type;
    // Independent of input_file_type: an empty list there makes every membership test false but
    // does not set this flag, so a caller has to ask for it separately.
    bool no_input_file;
    std::vector<FIO_FILE_TYPE> input_file_type;
    // This list and the two after it have the same element type and stand side by side in the
    // constructor, so the compiler cannot notice when a row gives them in the wrong order.
    std::vector<DEV_FAMILY_ENUM> config_device_family;
    // Kept separate from excluded_family, and no query combines the two. Whoever decides whether a
    // family is acceptable has to consult both lists.
    std::vector<DEV_FAMILY_ENUM> supported_family;
    std::vector<DEV_FAMILY_ENUM> excluded_family;
    // Holds all compatibility classes of the type. An empty list shares nothing with any other
    // type, since every membership test on it is false.
    std::vector<ZYD_FILE_CATEGORY> file_category;
    std::string description;
    bool require_flash_loader;
    // The query names are built from a prefix and the field name, which is why this field is
    // tested with is_has_option.
    bool has_option;
    PGM_COMMON_XML_ENUM xml_enum;
    // A key without a row gives 0 here, which cannot be told from an extension whose enumerator is
    // 0 by the getter alone; is_fio_ext_enum with the value 0 is true only when the row exists.
    FIO_EXTENSION_TYPE fio_ext_enum;
    std::string file_name_suffix;
    std::string child_file_name_suffix;
    std::string tooltip;

    // Takes one argument per field in declaration order, 21 in all. Members are initialised in the
    // order they are declared, so a new field should go to the same place in the struct, the
    // parameter list, and both initialiser lists.
    ZYD_DB_OUTPUT_FILE_TYPE_DATA(bool enabled, bool virtual_type, bool secondary, bool cmd_only,
                                 bool independent_of_mode, bool default_checked_state,
                                 std::vector<ZYD_FILE_TYPE> secondary_file_type, bool no_input_file,
                                 std::vector<FIO_FILE_TYPE> input_file_type,
                                 std::vector<DEV_FAMILY_ENUM> config_device_family,
                                 std::vector<DEV_FAMILY_ENUM> supported_family,
                                 std::vector<DEV_FAMILY_ENUM> excluded_family,
                                 std::vector<ZYD_FILE_CATEGORY> file_category, std::string description,
                                 bool require_flash_loader, bool has_option, PGM_COMMON_XML_ENUM xml_enum,
                                 FIO_EXTENSION_TYPE fio_ext_enum, std::string file_name_suffix,
                                 std::string child_file_name_suffix, std::string tooltip)
        : enabled(enabled), virtual_type(virtual_type), secondary(secondary), cmd_only(cmd_only),
          independent_of_mode(independent_of_mode), default_checked_state(default_checked_state),
          secondary_file_type(std::move(secondary_file_type)), no_input_file(no_input_file),
          input_file_type(std::move(input_file_type)), config_device_family(std::move(config_device_family)),
          supported_family(std::move(supported_family)), excluded_family(std::move(excluded_family)),
          file_category(std::move(file_category)), description(std::move(description)),
          require_flash_loader(require_flash_loader), has_option(has_option), xml_enum(xml_enum),
          fio_ext_enum(fio_ext_enum), file_name_suffix(std::move(file_name_suffix)),
          child_file_name_suffix(std::move(child_file_name_suffix)), tooltip(std::move(tooltip))
    {
    }
    // Takes over the lists and texts and leaves the source's empty.
    ZYD_DB_OUTPUT_FILE_TYPE_DATA(ZYD_DB_OUTPUT_FILE_TYPE_DATA&& source) noexcept
        : enabled(source.enabled), virtual_type(source.virtual_type), secondary(source.secondary),
          cmd_only(source.cmd_only), independent_of_mode(source.independent_of_mode),
          default_checked_state(source.default_checked_state),
          secondary_file_type(std::exchange(source.secondary_file_type, {})), no_input_file(source.no_input_file),
          input_file_type(std::exchange(source.input_file_type, {})),
          config_device_family(std::exchange(source.config_device_family, {})),
          supported_family(std::exchange(source.supported_family, {})),
          excluded_family(std::exchange(source.excluded_family, {})),
          file_category(std::exchange(source.file_category, {})),
          description(std::exchange(source.description, {})), require_flash_loader(source.require_flash_loader),
          has_option(source.has_option), xml_enum(source.xml_enum), fio_ext_enum(source.fio_ext_enum),
          file_name_suffix(std::exchange(source.file_name_suffix, {})),
          child_file_name_suffix(std::exchange(source.child_file_name_suffix, {})),
          tooltip(std::exchange(source.tooltip, {}))
    {
    }
    // Movable but neither copyable nor assignable, like the other row types. The move constructor
    // is written out by hand, so a field left out of it would not keep its value when a row is
    // moved: a list or text would arrive empty and a flag or number indeterminate.
    ~ZYD_DB_OUTPUT_FILE_TYPE_DATA() = default;
};

// One command parameter.
struct ZYD_DB_CMD_PARAM_DATA
{
    bool enabled;
    bool hidden;
    // Keys of this same table. The relation is stored on the dependent side only: the row of a
    // parameter named here does not show who depends on it.
    std::vector<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM> dependent_param;
    // Queried on its own, apart from dependent_param: no query pairs an entry of one list with an
    // entry of the other.
    std::vector<PGM_COMMON_XML_ENUM> dependent_param_enum_value;
    // Recorded per row, so A listing B does not make B list A. A check that looks at only one of
    // the two parameters relies on that one's row naming the other.
    std::vector<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM> exclusive_param;
    std::string option_name;
    std::string description;
    // Three family lists in a row again, with the same danger of a silent swap in a table row.
    // Each has its own queries, and none of them takes the other two into account.
    std::vector<DEV_FAMILY_ENUM> supported_family;
    std::vector<DEV_FAMILY_ENUM> hidden_supported_family;
    std::vector<DEV_FAMILY_ENUM> excluded_family;
    std::vector<FIO_FILE_TYPE> supported_input_file_type;
    std::vector<ZYD_FILE_TYPE> supported_output_file_type;
    // A stored property of the parameter, not the present state of a setting: the query returns
    // this flag and consults no ini value. The two fields below are handed out by their own
    // queries.
    bool enabled_by_ini;
    PGM_COMMON_INI_TYPE ini_type;
    // A plain number, so 0 from get_ini_key can mean a stored 0 or a key without a row.
    std::uint32_t ini_key;

    // Two bools open the list and a third stands near its end, with lists and texts between them.
    // Both texts are strings side by side, option name first, so exchanging them compiles too.
    ZYD_DB_CMD_PARAM_DATA(bool enabled, bool hidden, std::vector<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM> dependent_param,
                          std::vector<PGM_COMMON_XML_ENUM> dependent_param_enum_value,
                          std::vector<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM> exclusive_param, std::string option_name,
                          std::string description, std::vector<DEV_FAMILY_ENUM> supported_family,
                          std::vector<DEV_FAMILY_ENUM> hidden_supported_family,
                          std::vector<DEV_FAMILY_ENUM> excluded_family,
                          std::vector<FIO_FILE_TYPE> supported_input_file_type,
                          std::vector<ZYD_FILE_TYPE> supported_output_file_type, bool enabled_by_ini,
                          PGM_COMMON_INI_TYPE ini_type, std::uint32_t ini_key)
        : enabled(enabled), hidden(hidden), dependent_param(std::move(dependent_param)),
          dependent_param_enum_value(std::move(dependent_param_enum_value)),
          exclusive_param(std::move(exclusive_param)), option_name(std::move(option_name)),
          description(std::move(description)), supported_family(std::move(supported_family)),
          hidden_supported_family(std::move(hidden_supported_family)), excluded_family(std::move(excluded_family)),
          supported_input_file_type(std::move(supported_input_file_type)),
          supported_output_file_type(std::move(supported_output_file_type)), enabled_by_ini(enabled_by_ini),
          ini_type(ini_type), ini_key(ini_key)
    {
    }
    // Takes over the lists and texts and leaves the source's empty.
    ZYD_DB_CMD_PARAM_DATA(ZYD_DB_CMD_PARAM_DATA&& source) noexcept
        : enabled(source.enabled), hidden(source.hidden), dependent_param(std::exchange(source.dependent_param, {})),
          dependent_param_enum_value(std::exchange(source.dependent_param_enum_value, {})),
          exclusive_param(std::exchange(source.exclusive_param, {})),
          option_name(std::exchange(source.option_name, {})), description(std::exchange(source.description, {})),
          supported_family(std::exchange(source.supported_family, {})),
          hidden_supported_family(std::exchange(source.hidden_supported_family, {})),
          excluded_family(std::exchange(source.excluded_family, {})),
          supported_input_file_type(std::exchange(source.supported_input_file_type, {})),
          supported_output_file_type(std::exchange(source.supported_output_file_type, {})),
          enabled_by_ini(source.enabled_by_ini), ini_type(source.ini_type), ini_key(source.ini_key)
    {
    }
    // As with the other two row types, a row can be moved into its table but not copied or
    // assigned, so the queries hand out single fields and never a whole row.
    ~ZYD_DB_CMD_PARAM_DATA() = default;
};

// A static front for the three tables. Many query names occur once per table and the type of the
// key picks the overload: get_xml_enum takes a scheme or a ZYD_FILE_TYPE, and each answers from
// its own table. A plain integer does not convert to an enumeration, so a key held as a number has
// to be cast to the right type first.
class ZYD_COMMON_EXPORT ZYD_DB
{
public:
    // No object can be made, as there is no per-object state: the queries are static and read the
    // shared tables.
    ZYD_DB() = delete;

    // Configuration modes.
    static std::vector<PGMIO_CONFIG_SCHEME> get_all_config_mode_keys();
    // For a row that is not enabled, asking with false gives true and asking with true gives
    // false; without a row both give false. So is_enabled(scheme, false) is not the opposite of
    // is_enabled(scheme, true).
    static bool is_enabled(PGMIO_CONFIG_SCHEME scheme, bool value);
    // False both for a disabled mode and for a scheme without a row; where the difference matters,
    // is_enabled(scheme, false) is true only for the disabled one.
    static bool get_enabled(PGMIO_CONFIG_SCHEME scheme);
    static bool is_xml_enum(PGMIO_CONFIG_SCHEME scheme, PGM_COMMON_XML_ENUM value);
    static PGM_COMMON_XML_ENUM get_xml_enum(PGMIO_CONFIG_SCHEME scheme);
    // Each call builds a new vector. Keep the result in a variable before taking iterators,
    // because begin() from one call and end() from another belong to different vectors.
    static std::vector<ZYD_FILE_TYPE> get_output_file_type(PGMIO_CONFIG_SCHEME scheme);
    // Gives the same answer as searching the list from get_output_file_type, without handing the
    // caller a copy.
    static bool supports_output_file_type(PGMIO_CONFIG_SCHEME scheme, ZYD_FILE_TYPE value);
    static std::vector<DEV_FAMILY_ENUM> get_config_device_family(PGMIO_CONFIG_SCHEME scheme);
    static bool supports_config_device_family(PGMIO_CONFIG_SCHEME scheme, DEV_FAMILY_ENUM value);

    // Output-file types.
    static std::vector<ZYD_FILE_TYPE> get_all_output_file_type_keys();
    static bool is_enabled(ZYD_FILE_TYPE type, bool value);
    static bool get_enabled(ZYD_FILE_TYPE type);
    // The tests from here to is_has_option follow the pattern of is_enabled: the second argument
    // is the value to compare with, not a default to fall back on.
    static bool is_virtual_type(ZYD_FILE_TYPE type, bool value);
    static bool get_virtual_type(ZYD_FILE_TYPE type);
    static bool is_secondary(ZYD_FILE_TYPE type, bool value);
    static bool get_secondary(ZYD_FILE_TYPE type);
    static bool is_cmd_only(ZYD_FILE_TYPE type, bool value);
    static bool get_cmd_only(ZYD_FILE_TYPE type);
    static bool is_independent_of_mode(ZYD_FILE_TYPE type, bool value);
    static bool get_independent_of_mode(ZYD_FILE_TYPE type);
    static bool is_default_checked_state(ZYD_FILE_TYPE type, bool value);
    static bool get_default_checked_state(ZYD_FILE_TYPE type);
    static bool is_no_input_file(ZYD_FILE_TYPE type, bool value);
    static bool get_no_input_file(ZYD_FILE_TYPE type);
    static bool is_require_flash_loader(ZYD_FILE_TYPE type, bool value);
    static bool get_require_flash_loader(ZYD_FILE_TYPE type);
    static bool is_has_option(ZYD_FILE_TYPE type, bool value);
    static bool get_has_option(ZYD_FILE_TYPE type);
    static bool is_xml_enum(ZYD_FILE_TYPE type, PGM_COMMON_XML_ENUM value);
    static PGM_COMMON_XML_ENUM get_xml_enum(ZYD_FILE_TYPE type);
    static bool is_fio_ext_enum(ZYD_FILE_TYPE type, FIO_EXTENSION_TYPE value);
    static FIO_EXTENSION_TYPE get_fio_ext_enum(ZYD_FILE_TYPE type);
    static std::vector<ZYD_FILE_TYPE> get_secondary_file_type(ZYD_FILE_TYPE type);
    // The first argument picks the row and the second is looked for in it. Both are ZYD_FILE_TYPE,
    // so the compiler accepts them in either order, but the answers can differ.
    static bool supports_secondary_file_type(ZYD_FILE_TYPE type, ZYD_FILE_TYPE value);
    static std::vector<FIO_FILE_TYPE> get_input_file_type(ZYD_FILE_TYPE type);
    static bool supports_input_file_type(ZYD_FILE_TYPE type, FIO_FILE_TYPE value);
    static std::vector<DEV_FAMILY_ENUM> get_config_device_family(ZYD_FILE_TYPE type);
    static bool supports_config_device_family(ZYD_FILE_TYPE type, DEV_FAMILY_ENUM value);
    static std::vector<DEV_FAMILY_ENUM> get_supported_family(ZYD_FILE_TYPE type);
    // False for a family that is not listed, for an empty list and for a type without a row. Only
    // get_supported_family shows whether the list is empty.
    static bool supports_supported_family(ZYD_FILE_TYPE type, DEV_FAMILY_ENUM value);
    static std::vector<DEV_FAMILY_ENUM> get_excluded_family(ZYD_FILE_TYPE type);
    // True means that the family is on the exclusion list, so despite the prefix it is the answer
    // that speaks against the family.
    static bool supports_excluded_family(ZYD_FILE_TYPE type, DEV_FAMILY_ENUM value);
    static std::vector<ZYD_FILE_CATEGORY> get_file_category(ZYD_FILE_TYPE type);
    static bool supports_file_category(ZYD_FILE_TYPE type, ZYD_FILE_CATEGORY value);
    // Compares the whole text. An empty text matches only a row whose description is empty, while
    // get_description gives an empty text for a missing row as well.
    static bool is_description(ZYD_FILE_TYPE type, std::string text);
    static std::string get_description(ZYD_FILE_TYPE type);
    static bool is_file_name_suffix(ZYD_FILE_TYPE type, std::string text);
    static std::string get_file_name_suffix(ZYD_FILE_TYPE type);
    static bool is_child_file_name_suffix(ZYD_FILE_TYPE type, std::string text);
    static std::string get_child_file_name_suffix(ZYD_FILE_TYPE type);
    static bool is_tooltip(ZYD_FILE_TYPE type, std::string text);
    static std::string get_tooltip(ZYD_FILE_TYPE type);

    // Command parameters.
    static std::vector<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM> get_all_cmd_param_type_keys();
    // The same names serve a third table here; the parameter enumeration as key selects these
    // overloads.
    static bool is_enabled(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param, bool value);
    static bool get_enabled(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
    static bool is_hidden(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param, bool value);
    static bool get_hidden(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
    static bool is_enabled_by_ini(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param, bool value);
    static bool get_enabled_by_ini(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
    static bool is_ini_type(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param, PGM_COMMON_INI_TYPE value);
    static PGM_COMMON_INI_TYPE get_ini_type(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
    static bool is_ini_key(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param, std::uint32_t value);
    static std::uint32_t get_ini_key(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
    static std::vector<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM> get_dependent_param(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
    // Asks whether the row of param lists value, not the other way round; with both arguments of
    // one type, a swapped call compiles and reads the wrong row.
    static bool supports_dependent_param(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param,
                                         PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM value);
    static std::vector<PGM_COMMON_XML_ENUM> get_dependent_param_enum_value(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
    static bool supports_dependent_param_enum_value(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param,
                                                    PGM_COMMON_XML_ENUM value);
    static std::vector<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM> get_exclusive_param(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
    // Reads only the row of param. To find a conflict whichever row records it, ask a second time
    // with the two arguments exchanged.
    static bool supports_exclusive_param(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param,
                                         PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM value);
    static std::vector<DEV_FAMILY_ENUM> get_supported_family(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
    static bool supports_supported_family(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param, DEV_FAMILY_ENUM value);
    static std::vector<DEV_FAMILY_ENUM> get_hidden_supported_family(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
    static bool supports_hidden_supported_family(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param, DEV_FAMILY_ENUM value);
    static std::vector<DEV_FAMILY_ENUM> get_excluded_family(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
    static bool supports_excluded_family(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param, DEV_FAMILY_ENUM value);
    static std::vector<FIO_FILE_TYPE> get_supported_input_file_type(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
    static bool supports_supported_input_file_type(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param, FIO_FILE_TYPE value);
    static std::vector<ZYD_FILE_TYPE> get_supported_output_file_type(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
    // Links a parameter to the output-file type table: value is a key there, so the type's own
    // queries can be asked about it next.
    static bool supports_supported_output_file_type(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param, ZYD_FILE_TYPE value);
    // No query goes from a name to its parameter. Finding one means walking
    // get_all_cmd_param_type_keys and testing each key here.
    static bool is_option_name(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param, std::string text);
    static std::string get_option_name(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
    static bool is_description(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param, std::string text);
    static std::string get_description(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
};

#endif
