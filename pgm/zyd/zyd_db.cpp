// The device database: its three tables, built once, and the queries on them.
#include "zyd_db_internal.h"

using namespace zyd_db_internal;

namespace
{
// The three tables, built in this order and destroyed in the reverse order.
struct DB_TABLES
{
    // Each table starts out default-constructed and is filled by its own enter function in the
    // constructor below. A new table needs a member, a fill call and an accessor like those
    // further down.
    CONFIG_MODE_TABLE modes;
    OUTPUT_FILE_TYPE_TABLE types;
    CMD_PARAM_TABLE params;

    DB_TABLES()
    {
        // The fill calls follow the order of the members. They take the tables as arguments rather
        // than through tables(), whose static is still under construction at this point; calling
        // it from here would re-enter its initialisation.
        enter_config_modes(modes);
        enter_output_file_types(types);
        enter_cmd_params(params);
    }
};

// Built on first use, which is at the latest while the library loads (below); a unit whose static
// initialisation queries the database earlier still finds complete tables.
const DB_TABLES& tables()
{
    // The language runs this initialisation once, even when several threads arrive together; the
    // others wait until it is complete. If the constructor throws, the next call tries again.
    static const DB_TABLES built;
    return built;
}

// Nothing reads this reference, hence the attribute. Its initialiser is what matters: it forces
// the build during static initialisation, so the first query later on does not pay for it.
[[maybe_unused]] const DB_TABLES& tables_at_load = tables();

// The accessors go through tables() and not through tables_at_load, which may not be bound yet
// when another unit's static initialisation asks first. The reference is const, so queries cannot
// alter the tables.
const CONFIG_MODE_TABLE& modes() { return tables().modes; }
const OUTPUT_FILE_TYPE_TABLE& types() { return tables().types; }
const CMD_PARAM_TABLE& params() { return tables().params; }

using MODE = ZYD_DB_CONFIG_MODE_DATA;
using TYPE = ZYD_DB_OUTPUT_FILE_TYPE_DATA;
using PARAM = ZYD_DB_CMD_PARAM_DATA;
} // namespace

// Configuration modes.
std::vector<PGMIO_CONFIG_SCHEME> ZYD_DB::get_all_config_mode_keys() { return modes().keys(); }
// The queries below share one pattern: the accessor picks the table, the first argument is the key
// and the member pointer picks the field. The "get" form returns the field, while the "is" form
// passes on the value the caller asks about.
bool ZYD_DB::is_enabled(PGMIO_CONFIG_SCHEME s, bool v) { return modes().is(s, &MODE::enabled, v); }
bool ZYD_DB::get_enabled(PGMIO_CONFIG_SCHEME s) { return modes().get(s, &MODE::enabled); }
bool ZYD_DB::is_xml_enum(PGMIO_CONFIG_SCHEME s, PGM_COMMON_XML_ENUM v) { return modes().is(s, &MODE::xml_enum, v); }
PGM_COMMON_XML_ENUM ZYD_DB::get_xml_enum(PGMIO_CONFIG_SCHEME s) { return modes().get(s, &MODE::xml_enum); }
// List fields are returned by value, here and in the queries below, so the caller owns the vector
// and can change it without touching the database. To test for a single entry, the "supports" form
// avoids handing out a list.
std::vector<ZYD_FILE_TYPE> ZYD_DB::get_output_file_type(PGMIO_CONFIG_SCHEME s)
{
    return modes().get(s, &MODE::output_file_type);
}
bool ZYD_DB::supports_output_file_type(PGMIO_CONFIG_SCHEME s, ZYD_FILE_TYPE v)
{
    return modes().supports(s, &MODE::output_file_type, v);
}
// This name is also declared for output-file types. The enum type of the argument selects the
// overload and with it the table, so a cast to the wrong enum would query other data without an
// error.
std::vector<DEV_FAMILY_ENUM> ZYD_DB::get_config_device_family(PGMIO_CONFIG_SCHEME s)
{
    return modes().get(s, &MODE::config_device_family);
}
bool ZYD_DB::supports_config_device_family(PGMIO_CONFIG_SCHEME s, DEV_FAMILY_ENUM v)
{
    return modes().supports(s, &MODE::config_device_family, v);
}

// Output-file types.
std::vector<ZYD_FILE_TYPE> ZYD_DB::get_all_output_file_type_keys() { return types().keys(); }
// From here on the key is a ZYD_FILE_TYPE and the fields come from the output-type table; a type's
// enabled flag is separate from that of a configuration mode.
bool ZYD_DB::is_enabled(ZYD_FILE_TYPE t, bool v) { return types().is(t, &TYPE::enabled, v); }
bool ZYD_DB::get_enabled(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::enabled); }
bool ZYD_DB::is_virtual_type(ZYD_FILE_TYPE t, bool v) { return types().is(t, &TYPE::virtual_type, v); }
bool ZYD_DB::get_virtual_type(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::virtual_type); }
bool ZYD_DB::is_secondary(ZYD_FILE_TYPE t, bool v) { return types().is(t, &TYPE::secondary, v); }
bool ZYD_DB::get_secondary(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::secondary); }
bool ZYD_DB::is_cmd_only(ZYD_FILE_TYPE t, bool v) { return types().is(t, &TYPE::cmd_only, v); }
bool ZYD_DB::get_cmd_only(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::cmd_only); }
bool ZYD_DB::is_independent_of_mode(ZYD_FILE_TYPE t, bool v) { return types().is(t, &TYPE::independent_of_mode, v); }
bool ZYD_DB::get_independent_of_mode(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::independent_of_mode); }
bool ZYD_DB::is_default_checked_state(ZYD_FILE_TYPE t, bool v)
{
    return types().is(t, &TYPE::default_checked_state, v);
}
bool ZYD_DB::get_default_checked_state(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::default_checked_state); }
bool ZYD_DB::is_no_input_file(ZYD_FILE_TYPE t, bool v) { return types().is(t, &TYPE::no_input_file, v); }
// The command line uses this together with the device families: a flash output for which it is
// false refers to the flash device, the others to the bitstream.
bool ZYD_DB::get_no_input_file(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::no_input_file); }
bool ZYD_DB::is_require_flash_loader(ZYD_FILE_TYPE t, bool v)
{
    return types().is(t, &TYPE::require_flash_loader, v);
}
bool ZYD_DB::get_require_flash_loader(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::require_flash_loader); }
bool ZYD_DB::is_has_option(ZYD_FILE_TYPE t, bool v) { return types().is(t, &TYPE::has_option, v); }
bool ZYD_DB::get_has_option(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::has_option); }
bool ZYD_DB::is_xml_enum(ZYD_FILE_TYPE t, PGM_COMMON_XML_ENUM v) { return types().is(t, &TYPE::xml_enum, v); }
// Gives the enum whose text stands for the type in the model; set_output_files converts it for the
// output element and its secondary files.
PGM_COMMON_XML_ENUM ZYD_DB::get_xml_enum(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::xml_enum); }
bool ZYD_DB::is_fio_ext_enum(ZYD_FILE_TYPE t, FIO_EXTENSION_TYPE v) { return types().is(t, &TYPE::fio_ext_enum, v); }
// Leads from a type back to a file extension, as the message about an unreadable device does when
// it names the output type.
FIO_EXTENSION_TYPE ZYD_DB::get_fio_ext_enum(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::fio_ext_enum); }
std::vector<ZYD_FILE_TYPE> ZYD_DB::get_secondary_file_type(ZYD_FILE_TYPE t)
{
    return types().get(t, &TYPE::secondary_file_type);
}
// The order of the two types matters: t is the main output whose list is searched, v the secondary
// type looked for. Swapping them compiles, as both have the same type, but asks a different
// question.
bool ZYD_DB::supports_secondary_file_type(ZYD_FILE_TYPE t, ZYD_FILE_TYPE v)
{
    return types().supports(t, &TYPE::secondary_file_type, v);
}
std::vector<FIO_FILE_TYPE> ZYD_DB::get_input_file_type(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::input_file_type); }
bool ZYD_DB::supports_input_file_type(ZYD_FILE_TYPE t, FIO_FILE_TYPE v)
{
    return types().supports(t, &TYPE::input_file_type, v);
}
// An empty result has a meaning for callers: set_output_files takes it as an output that is not
// written into a configuration device, and then enters no flash device, partition or assignment.
std::vector<DEV_FAMILY_ENUM> ZYD_DB::get_config_device_family(ZYD_FILE_TYPE t)
{
    return types().get(t, &TYPE::config_device_family);
}
bool ZYD_DB::supports_config_device_family(ZYD_FILE_TYPE t, DEV_FAMILY_ENUM v)
{
    return types().supports(t, &TYPE::config_device_family, v);
}
std::vector<DEV_FAMILY_ENUM> ZYD_DB::get_supported_family(ZYD_FILE_TYPE t)
{
    return types().get(t, &TYPE::supported_family);
}
// Looks at the list of supported families alone. The excluded families are a separate field with
// queries of their own, so a caller that needs both rules has to ask both.
bool ZYD_DB::supports_supported_family(ZYD_FILE_TYPE t, DEV_FAMILY_ENUM v)
{
    return types().supports(t, &TYPE::supported_family, v);
}
std::vector<DEV_FAMILY_ENUM> ZYD_DB::get_excluded_family(ZYD_FILE_TYPE t)
{
    return types().get(t, &TYPE::excluded_family);
}
bool ZYD_DB::supports_excluded_family(ZYD_FILE_TYPE t, DEV_FAMILY_ENUM v)
{
    return types().supports(t, &TYPE::excluded_family, v);
}
std::vector<ZYD_FILE_CATEGORY> ZYD_DB::get_file_category(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::file_category); }
bool ZYD_DB::supports_file_category(ZYD_FILE_TYPE t, ZYD_FILE_CATEGORY v)
{
    return types().supports(t, &TYPE::file_category, v);
}
// The text queries take their string by value, so a literal or a temporary can be passed.
bool ZYD_DB::is_description(ZYD_FILE_TYPE t, std::string s) { return types().is(t, &TYPE::description, s); }
std::string ZYD_DB::get_description(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::description); }
bool ZYD_DB::is_file_name_suffix(ZYD_FILE_TYPE t, std::string s) { return types().is(t, &TYPE::file_name_suffix, s); }
std::string ZYD_DB::get_file_name_suffix(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::file_name_suffix); }
bool ZYD_DB::is_child_file_name_suffix(ZYD_FILE_TYPE t, std::string s)
{
    return types().is(t, &TYPE::child_file_name_suffix, s);
}
std::string ZYD_DB::get_child_file_name_suffix(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::child_file_name_suffix); }
bool ZYD_DB::is_tooltip(ZYD_FILE_TYPE t, std::string s) { return types().is(t, &TYPE::tooltip, s); }
std::string ZYD_DB::get_tooltip(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::tooltip); }

// Command parameters.
std::vector<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM> ZYD_DB::get_all_cmd_param_type_keys() { return params().keys(); }
// The key is now a command parameter. Enabled, hidden and enabled-by-ini are separate fields, and
// none of these queries combines them.
bool ZYD_DB::is_enabled(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, bool v) { return params().is(p, &PARAM::enabled, v); }
bool ZYD_DB::get_enabled(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p) { return params().get(p, &PARAM::enabled); }
bool ZYD_DB::is_hidden(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, bool v) { return params().is(p, &PARAM::hidden, v); }
bool ZYD_DB::get_hidden(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p) { return params().get(p, &PARAM::hidden); }
bool ZYD_DB::is_enabled_by_ini(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, bool v)
{
    return params().is(p, &PARAM::enabled_by_ini, v);
}
bool ZYD_DB::get_enabled_by_ini(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p) { return params().get(p, &PARAM::enabled_by_ini); }
// The ini type and the ini key are stored as two fields; code that needs the full setting has to
// read both for the same parameter.
bool ZYD_DB::is_ini_type(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, PGM_COMMON_INI_TYPE v)
{
    return params().is(p, &PARAM::ini_type, v);
}
PGM_COMMON_INI_TYPE ZYD_DB::get_ini_type(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p) { return params().get(p, &PARAM::ini_type); }
bool ZYD_DB::is_ini_key(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, std::uint32_t v) { return params().is(p, &PARAM::ini_key, v); }
std::uint32_t ZYD_DB::get_ini_key(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p) { return params().get(p, &PARAM::ini_key); }
std::vector<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM> ZYD_DB::get_dependent_param(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p)
{
    return params().get(p, &PARAM::dependent_param);
}
// Both arguments have the same enum type, so their order is easily swapped: p is the parameter
// whose list is searched, v the one looked for in it. The exclusive-parameter query below works
// the same way.
bool ZYD_DB::supports_dependent_param(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM v)
{
    return params().supports(p, &PARAM::dependent_param, v);
}
// The values are kept in a list apart from the dependent parameters themselves, and this query
// returns them without saying which parameter they go with.
std::vector<PGM_COMMON_XML_ENUM> ZYD_DB::get_dependent_param_enum_value(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p)
{
    return params().get(p, &PARAM::dependent_param_enum_value);
}
bool ZYD_DB::supports_dependent_param_enum_value(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, PGM_COMMON_XML_ENUM v)
{
    return params().supports(p, &PARAM::dependent_param_enum_value, v);
}
std::vector<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM> ZYD_DB::get_exclusive_param(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p)
{
    return params().get(p, &PARAM::exclusive_param);
}
bool ZYD_DB::supports_exclusive_param(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM v)
{
    return params().supports(p, &PARAM::exclusive_param, v);
}
std::vector<DEV_FAMILY_ENUM> ZYD_DB::get_supported_family(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p)
{
    return params().get(p, &PARAM::supported_family);
}
bool ZYD_DB::supports_supported_family(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, DEV_FAMILY_ENUM v)
{
    return params().supports(p, &PARAM::supported_family, v);
}
// A list of its own beside the supported families: a family entered here alone is not reported by
// supports_supported_family.
std::vector<DEV_FAMILY_ENUM> ZYD_DB::get_hidden_supported_family(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p)
{
    return params().get(p, &PARAM::hidden_supported_family);
}
bool ZYD_DB::supports_hidden_supported_family(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, DEV_FAMILY_ENUM v)
{
    return params().supports(p, &PARAM::hidden_supported_family, v);
}
std::vector<DEV_FAMILY_ENUM> ZYD_DB::get_excluded_family(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p)
{
    return params().get(p, &PARAM::excluded_family);
}
bool ZYD_DB::supports_excluded_family(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, DEV_FAMILY_ENUM v)
{
    return params().supports(p, &PARAM::excluded_family, v);
}
std::vector<FIO_FILE_TYPE> ZYD_DB::get_supported_input_file_type(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p)
{
    return params().get(p, &PARAM::supported_input_file_type);
}
bool ZYD_DB::supports_supported_input_file_type(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, FIO_FILE_TYPE v)
{
    return params().supports(p, &PARAM::supported_input_file_type, v);
}
// The caller has to tell an empty list from one that lacks its type. For the main output,
// set_output_file_element takes a parameter with an empty list as fitting, so it calls this before
// the "supports" query.
std::vector<ZYD_FILE_TYPE> ZYD_DB::get_supported_output_file_type(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p)
{
    return params().get(p, &PARAM::supported_output_file_type);
}
// Answers for one output type. When secondary files are entered it is used without the empty-list
// test, so there a parameter has to list the secondary type to be passed on.
bool ZYD_DB::supports_supported_output_file_type(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, ZYD_FILE_TYPE v)
{
    return params().supports(p, &PARAM::supported_output_file_type, v);
}
bool ZYD_DB::is_option_name(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, std::string s) { return params().is(p, &PARAM::option_name, s); }
// Returns a copy of the stored text, so the result stays valid on its own, as do the descriptions
// below.
std::string ZYD_DB::get_option_name(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p) { return params().get(p, &PARAM::option_name); }
bool ZYD_DB::is_description(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, std::string s) { return params().is(p, &PARAM::description, s); }
std::string ZYD_DB::get_description(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p) { return params().get(p, &PARAM::description); }
