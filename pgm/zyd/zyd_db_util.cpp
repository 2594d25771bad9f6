/*
 * Answers questions about output file types, families and configuration modes by reading ZYD_DB's
 * tables. Nothing is cached or changed here: the functions read ZYD_DB or the constant family
 * lists and return a fresh value. Lists of several types are combined by different rules, and this
 * is easy to get wrong. Categories and input types are intersected in the first type's order,
 * device families are intersected in enum order with empty lists skipped, and secondary types are
 * united.
 */
#include "zyd_db_util.h"

#include <algorithm>
#include <iterator>

#include "msg_export.h"
#include "pgm_common_ini.h"

namespace
{
// Named by unit, not by __FILE__, so that reports carry no build-machine path.
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_db_util";

constexpr DEV_FAMILY_ENUM SUPPORTED_FAMILIES[] = {
    DEV_FAMILY_ASC,     DEV_FAMILY_SELVANE10LP, DEV_FAMILY_ZERKVARN, DEV_FAMILY_JOLTVARN,
    DEV_FAMILY_ZENTHV,  DEV_FAMILY_QALKREN,     DEV_FAMILY_QESTVARN, DEV_FAMILY_XANKOBEL,
};

// Only DEV_FAMILY_ASC is in both lists, so neither family check implies the other.
constexpr DEV_FAMILY_ENUM CONFIGURATION_FAMILIES[] = {
    DEV_FAMILY_ASC, DEV_FAMILY_ZKO1, DEV_FAMILY_ZKO2, DEV_FAMILY_NORVEX_CFI, DEV_FAMILY_OSTEVAL,
};

template <typename LIST, typename T>
bool contains(const LIST& list, T value)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// The last output type in key-vector order whose field equals the value.
template <typename T>
ZYD_FILE_TYPE last_type_with(T (*field_of)(ZYD_FILE_TYPE), T value)
{
    // Stays the result when no type has the value, so callers must be ready for
    // ZYD_INVALID_FILE_TYPE.
    ZYD_FILE_TYPE found = ZYD_INVALID_FILE_TYPE;
    // There is no break on a match: where several types share a value, a later key replaces an
    // earlier one, and stopping early would change the answer.
    for (ZYD_FILE_TYPE type : ZYD_DB::get_all_output_file_type_keys())
        if (field_of(type) == value)
            found = type;
    return found;
}

// The first type's list, reduced to the values that every other type's list holds; its order kept.
template <typename T>
std::vector<T> common_in_first_order(const std::vector<ZYD_FILE_TYPE>& types, std::vector<T> (*list_of)(ZYD_FILE_TYPE))
{
    // front() on an empty vector is undefined, so no types gives no values.
    if (types.empty())
        return {};
    std::vector<T> common = list_of(types.front());
    // With lists {A, B, C} and {C, A} the result is {A, C}. Once nothing is left, the remaining
    // types are not looked up, as they could only remove values.
    for (auto type = std::next(types.begin()); type != types.end() && !common.empty(); ++type)
    {
        const std::vector<T> other = list_of(*type);
        common.erase(std::remove_if(common.begin(), common.end(), [&](T value) { return !contains(other, value); }),
                     common.end());
    }
    return common;
}

// Merge step of two lists taken as ascending: values of both, a value that heads both once.
std::vector<ZYD_FILE_TYPE> ordered_union(const std::vector<ZYD_FILE_TYPE>& running, const std::vector<ZYD_FILE_TYPE>& next)
{
    std::vector<ZYD_FILE_TYPE> merged;
    merged.reserve(running.size() + next.size());
    auto a = running.begin();
    auto b = next.begin();
    while (a != running.end() && b != next.end())
    {
        // Lists {1, 4} and {2, 4} merge to {1, 2, 4}. The result is ascending again when both
        // inputs are, which lets it serve as the running list of the next merge.
        if (*a < *b)
            merged.push_back(*a++);
        else if (*b < *a)
            merged.push_back(*b++);
        else
        {
            merged.push_back(*a++);
            ++b;
        }
    }
    merged.insert(merged.end(), a, running.end());
    merged.insert(merged.end(), b, next.end());
    return merged;
}
} // namespace

bool ZYD_DB_UTIL::is_supported_family(DEV_FAMILY_ENUM family)
{
    return contains(SUPPORTED_FAMILIES, family);
}

bool ZYD_DB_UTIL::is_configuration_family(DEV_FAMILY_ENUM family)
{
    return contains(CONFIGURATION_FAMILIES, family);
}

bool ZYD_DB_UTIL::is_supported_file_category(ZYD_FILE_TYPE type, ZYD_FILE_CATEGORY category)
{
    return contains(ZYD_DB::get_file_category(type), category);
}

ZYD_FILE_TYPE ZYD_DB_UTIL::get_zyd_file_type_enum(PGM_COMMON_XML_ENUM word)
{
    return last_type_with<PGM_COMMON_XML_ENUM>(ZYD_DB::get_xml_enum, word);
}

ZYD_FILE_TYPE ZYD_DB_UTIL::get_zyd_file_type_enum(FIO_EXTENSION_TYPE extension)
{
    return last_type_with<FIO_EXTENSION_TYPE>(ZYD_DB::get_fio_ext_enum, extension);
}

// Searches the secondary lists of all output types, as the relation is read from parent to child
// only.
bool ZYD_DB_UTIL::has_parent(ZYD_FILE_TYPE type)
{
    const std::vector<ZYD_FILE_TYPE> keys = ZYD_DB::get_all_output_file_type_keys();
    return std::any_of(keys.begin(), keys.end(),
                       [type](ZYD_FILE_TYPE parent) { return ZYD_DB::supports_secondary_file_type(parent, type); });
}

// A parameter that is not gated by an ini setting counts as enabled without any lookup; otherwise
// the setting its row names decides.
bool ZYD_DB_UTIL::param_enabled_by_ini(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param)
{
    if (!ZYD_DB::is_enabled_by_ini(param, true))
        return true;
    return is_ini_setting_on(ZYD_DB::get_ini_type(param), ZYD_DB::get_ini_key(param));
}

bool ZYD_DB_UTIL::is_ini_setting_on(PGM_COMMON_INI_TYPE kind, std::uint32_t key)
{
    switch (kind)
    {
    case PGM_COMMON_INI_TYPE_BOOLEAN:
        return PGM_COMMON_INI::get_boolean(PGM_COMMON_INI_BOOLEAN_ENUM(key), false);
    case PGM_COMMON_INI_TYPE_ENCRYPTED_BOOLEAN:
    {
        const auto encrypted_key = PGM_COMMON_INI_ENCRYPTED_BOOLEAN_ENUM(key);
        // The two reads differ in their last argument, and either one being on is enough; the
        // second is made only if the first is off.
        return PGM_COMMON_INI::get_encrypted_boolean(encrypted_key, false, true) ||
               PGM_COMMON_INI::get_encrypted_boolean(encrypted_key, false, false);
    }
    case PGM_COMMON_INI_TYPE_ENCRYPTED_TIMING_BOOLEAN:
        return PGM_COMMON_INI::get_encrypted_timing_boolean(PGM_COMMON_INI_ENCRYPTED_TIMING_BOOLEAN_ENUM(key), false,
                                                            true, true, nullptr, nullptr);
    // An unsupported kind is reported and counts as off, so a parameter gated by it stays
    // disabled.
    default:
        MSG_INTERNAL_ERROR::report("Found unsupported ini type", "ZYD_COMMON", SOURCE_UNIT, __LINE__);
        return false;
    }
}

// Builds the union, not the intersection: a type that is secondary to just one of the given types
// is in the result. ordered_union relies on each secondary list being ascending.
std::vector<ZYD_FILE_TYPE> ZYD_DB_UTIL::get_common_secondary_file_types(const std::vector<ZYD_FILE_TYPE>& types)
{
    std::vector<ZYD_FILE_TYPE> common;
    for (ZYD_FILE_TYPE type : types)
        common = ordered_union(common, ZYD_DB::get_secondary_file_type(type));
    return common;
}

// Drops each type that is secondary to some type in the same list, keeping the order of the rest.
// If A lists B as secondary, {A, B} gives {A}, while {B} alone gives {B}.
std::vector<ZYD_FILE_TYPE> ZYD_DB_UTIL::get_primary_file_types(const std::vector<ZYD_FILE_TYPE>& types)
{
    const std::vector<ZYD_FILE_TYPE> secondary = get_common_secondary_file_types(types);
    std::vector<ZYD_FILE_TYPE> primary;
    std::copy_if(types.begin(), types.end(), std::back_inserter(primary),
                 [&](ZYD_FILE_TYPE type) { return !contains(secondary, type); });
    return primary;
}

std::vector<PGMIO_CONFIG_SCHEME> ZYD_DB_UTIL::get_enabled_config_modes()
{
    std::vector<PGMIO_CONFIG_SCHEME> enabled;
    for (PGMIO_CONFIG_SCHEME scheme : ZYD_DB::get_all_config_mode_keys())
        if (ZYD_DB::get_enabled(scheme))
            enabled.push_back(scheme);
    return enabled;
}

std::vector<ZYD_FILE_CATEGORY> ZYD_DB_UTIL::get_common_file_categories(const std::vector<ZYD_FILE_TYPE>& types)
{
    return common_in_first_order(types, ZYD_DB::get_file_category);
}

std::vector<FIO_FILE_TYPE> ZYD_DB_UTIL::get_common_input_file_types(const std::vector<ZYD_FILE_TYPE>& types)
{
    return common_in_first_order(types, ZYD_DB::get_input_file_type);
}

std::vector<DEV_FAMILY_ENUM> ZYD_DB_UTIL::get_common_config_device_families(const std::vector<ZYD_FILE_TYPE>& types)
{
    std::vector<DEV_FAMILY_ENUM> common;
    // Tells "no list seen yet" from "intersection is empty". Testing common.empty() instead would
    // let a later type refill a result that had already been narrowed to nothing.
    bool seeded = false;
    for (ZYD_FILE_TYPE type : types)
    {
        std::vector<DEV_FAMILY_ENUM> families = ZYD_DB::get_config_device_family(type);
        // A type without families sets no restriction; intersecting with its empty list would wipe
        // out the result.
        if (families.empty())
            continue;
        // std::set_intersection needs both ranges sorted, and the result therefore comes in enum
        // order.
        std::sort(families.begin(), families.end());
        if (!seeded)
        {
            common = std::move(families);
            seeded = true;
            continue;
        }
        std::vector<DEV_FAMILY_ENUM> narrowed;
        std::set_intersection(common.begin(), common.end(), families.begin(), families.end(),
                              std::back_inserter(narrowed));
        common = std::move(narrowed);
    }
    return common;
}
