// The output side of a new model: the output file's type and element, its secondary files, and
// for an output written into a configuration device the flash device with its built-in layout,
// the user partition, the flash loader and the assignment.
#include "zyd_cmd.h"

#include "pgm_device.h"
#include "zyd_cmd_internal.h"
#include "zyd_cmd_msgs.h"
#include "zyd_msgs.h"
#include "zyd_util.h"

using zyd_cmd_internal::extension_kind;
using zyd_cmd_internal::given;
using zyd_cmd_internal::post;

namespace
{
using PARAMS = ZYD_FILE_ASSISTANT::PARAMS;

// A PARAMS entry holds a parameter and its value as text, so enum, bool and number values pass
// through one of these three converters before they enter a list.
std::string enum_text(PGM_COMMON_XML_ENUM value) { return ZYD_FILE_ASSISTANT::convert_xml_enum_to_string(value); }
std::string bool_text(bool value) { return ZYD_FILE_ASSISTANT::convert_bool_to_string(value); }
std::string dword_text(std::uint32_t value) { return ZYD_FILE_ASSISTANT::convert_dword_to_string(value); }

// The type a "cvp" or "hps" option turns an output type into; ZYD_INVALID_FILE_TYPE for a type
// the option does not apply to.
struct PERIPHERAL_TYPE
{
    // A row whose two types are equal still accepts the type and leaves it as it is; a type
    // without a row is refused.
    ZYD_FILE_TYPE from, to;
};
// With "cvp" on, a POF output becomes the peripheral POF type, while JAM, JBC and SVF map to
// themselves and pass unchanged. RPD has no row here, so it is refused.
constexpr PERIPHERAL_TYPE CVP_TYPES[] = {
    {ZYD_RBF_FILE_TYPE, ZYD_PERIPH_RBF_FILE_TYPE}, {ZYD_JIC_FILE_TYPE, ZYD_PERIPH_JIC_FILE_TYPE},
    {ZYD_POF_FILE_TYPE, ZYD_PERIPH_POF_FILE_TYPE}, {ZYD_JAM_FILE_TYPE, ZYD_JAM_FILE_TYPE},
    {ZYD_JBC_FILE_TYPE, ZYD_JBC_FILE_TYPE},        {ZYD_SVF_FILE_TYPE, ZYD_SVF_FILE_TYPE},
};
// RPD has a row here, unlike in the table above, while JAM, JBC and SVF have none, so "hps"
// refuses those three.
constexpr PERIPHERAL_TYPE HPS_TYPES[] = {
    {ZYD_RBF_FILE_TYPE, ZYD_PERIPH_RBF_FILE_TYPE},
    {ZYD_JIC_FILE_TYPE, ZYD_PERIPH_JIC_FILE_TYPE},
    {ZYD_POF_FILE_TYPE, ZYD_PERIPH_POF_FILE_TYPE},
    {ZYD_RPD_FILE_TYPE, ZYD_PERIPH_RPD_FILE_TYPE},
};

// The parameters of one partition, on the flash device or inside an MBR.
struct PARTITION_PARAMS
{
    // The members hold parameter names, not values. The two constants below are filled by
    // position, so a change to this order has to be made in both of them too.
    PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM id, reserved, s_addr, e_addr, fixed_s_addr, fixed_e_addr, size;
};
constexpr PARTITION_PARAMS DEVICE_PARTITION = {
    ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID,           ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_RESERVED,
    ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_S_ADDR,       ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_E_ADDR,
    ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_FIXED_S_ADDR, ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_FIXED_E_ADDR,
    ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_SIZE};
constexpr PARTITION_PARAMS MBR_PARTITION = {
    ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID,           ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_RESERVED,
    ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_S_ADDR,       ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_E_ADDR,
    ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_FIXED_S_ADDR, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_FIXED_E_ADDR,
    ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_SIZE};

// Appends a reserved partition's pairs to the list that names its flash device (and MBR).
PARAMS with_reserved_partition(PARAMS params, const PARTITION_PARAMS& names, const ZYD_UTIL_PARTITION_INFO& reserved)
{
    // The list is the function's own copy, so a caller can pass a braced list with just the ids.
    // Those stay in front and the seven partition pairs follow: the names come from the chosen
    // set, the values from the reserved partition.
    params.insert(params.end(), {{names.id, reserved.name},
                                 {names.reserved, bool_text(true)},
                                 {names.s_addr, reserved.s_addr},
                                 {names.e_addr, reserved.e_addr},
                                 {names.fixed_s_addr, bool_text(reserved.fixed_s_addr)},
                                 {names.fixed_e_addr, bool_text(reserved.fixed_e_addr)},
                                 {names.size, dword_text(reserved.size)}});
    return params;
}

// A template because the tables differ in length, six rows against four, and a reference to an
// array carries the length in its type.
template <typename TABLE>
ZYD_FILE_TYPE peripheral_type(const TABLE& table, ZYD_FILE_TYPE type)
{
    for (const PERIPHERAL_TYPE& row : table)
        if (row.from == type)
            return row.to;
    // No row matched; update_output_file_type turns this value into the unsupported-type message.
    return ZYD_INVALID_FILE_TYPE;
}

// The line is a parameter because __LINE__ written here would give the wrapper's own line for
// every call; callers pass theirs, which tells the steps of the build apart.
bool set_or_report(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option, const PARAMS& params, int line)
{
    return zyd_cmd_internal::set_or_report(root, option, params, "success", line);
}
} // namespace

// True when the collected output-file options hold the bool parameter with a true value.
bool ZYD_CMD_FRAMEWORK::output_option_is_on(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param)
{
    ZYD_FILE_ASSISTANT::PARAM pair;
    // The pair is read only after find_param reports a hit, so an option that was not given counts
    // as off, as does one given with a false value.
    return find_param(ZYD_CMD_OPT_OUTPUT_FILE, param, pair) && ZYD_FILE_ASSISTANT::convert_string_to_bool(pair.second);
}

// The first rule that applies decides; ZYD_INVALID_FILE_TYPE refuses the output.
ZYD_FILE_TYPE ZYD_CMD_FRAMEWORK::refined_output_type(ZYD_FILE_TYPE type)
{
    // Tested first because the PMSF rule below does not look at the type: without this line an
    // unknown output extension beside a PMSF input would come out as PRRBF.
    if (type == ZYD_INVALID_FILE_TYPE)
        return type;
    // The three image flags each accept a single output type and end the decision, so "cvp" and
    // "hps" are not consulted under them. For a helper image, RBF becomes the helper type and POF
    // is refused.
    if (m_helper_image)
        return type == ZYD_RBF_FILE_TYPE ? ZYD_HELPER_RBF_CMD_FILE_TYPE : ZYD_INVALID_FILE_TYPE;
    if (m_ccert)
        return type == ZYD_CCERT_FILE_TYPE ? type : ZYD_INVALID_FILE_TYPE;
    if (m_provision_image)
        return type == ZYD_RBF_FILE_TYPE ? ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE : ZYD_INVALID_FILE_TYPE;
    // This rule depends on the input file: with a PMSF input, a recognised output type of whatever
    // kind becomes PRRBF.
    if (extension_kind(m_input_file) == FIO_EXT_PMSF)
        return ZYD_PRRBF_FILE_TYPE;
    // "cvp" goes before "hps". With both on, an RBF output takes its peripheral type from the
    // first table and the second is not read.
    if (output_option_is_on(ZYD_CMD_PARAM_OUTPUT_FILE_CVP))
        return peripheral_type(CVP_TYPES, type);
    if (output_option_is_on(ZYD_CMD_PARAM_OUTPUT_FILE_HPS))
        return peripheral_type(HPS_TYPES, type);
    return type;
}

bool ZYD_CMD_FRAMEWORK::update_output_file_type(ZYD_FILE_TYPE& type)
{
    // The result goes into a local so that the caller's type stays untouched when the output is
    // refused.
    const ZYD_FILE_TYPE refined = refined_output_type(type);
    if (refined == ZYD_INVALID_FILE_TYPE)
    {
        post(MSG_ZYD_CMD::E::UNSUPPORTED_OUTPUT_FILE_TYPE(m_output_file.extension()));
        return false;
    }
    type = refined;
    return true;
}

// The type is settled first because every later step depends on it; then come the output element,
// the secondary files and, for a flash output, the device. A failing step ends the sequence, and
// nothing here takes back what earlier steps entered.
bool ZYD_CMD_FRAMEWORK::set_output_files()
{
    if (!given(m_output_file))
    {
        post(MSG_ZYD_CMD::E::INCOMPLETE_COMMAND());
        return false;
    }
    ZYD_FILE_TYPE type = ZYD_FILE_ASSISTANT::map_ext_to_zyd_file_type(extension_kind(m_output_file), false);
    if (!update_output_file_type(type))
        return false;
    // Taken after the refinement, so an RBF output with "hps" on is entered under the peripheral
    // type. The secondary elements carry the same text.
    const std::string type_text = enum_text(ZYD_DB::get_xml_enum(type));
    // A type with at least one configuration-device family in the database counts as written into
    // a flash device. The flag decides both which id the output element may carry and whether the
    // device steps run.
    const bool in_configuration_device = !ZYD_DB::get_config_device_family(type).empty();

    if (!set_output_file_element(type, type_text, in_configuration_device))
        return false;
    // Runs before the loop, so a clash between two secondary names is found while none of them has
    // been entered.
    if (!secondary_types_differ())
        return false;
    for (const FIO_PATH& secondary : m_secondary_files)
        if (!set_secondary_file_element(type, type_text, secondary))
            return false;
    if (!in_configuration_device)
        return true;
    return set_configuration_device(type);
}

bool ZYD_CMD_FRAMEWORK::set_output_file_element(ZYD_FILE_TYPE type, const std::string& type_text,
                                                bool in_configuration_device)
{
    // An output given as a bare name gets "." as its directory, so the directory parameter is not
    // left empty.
    const std::string directory = m_output_file.has_directory() ? m_output_file.full_directory() : ".";
    PARAMS params{{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, type_text},
                  {ZYD_CMD_PARAM_OUTPUT_FILE_DIRECTORY, directory},
                  {ZYD_CMD_PARAM_OUTPUT_FILE_NAME, m_output_file.base()}};
    // A flash output that takes an input file refers to the flash device, and reaches the
    // bitstream through the assignment made in set_configuration_device. The other outputs name
    // the bitstream directly.
    if (!ZYD_DB::get_no_input_file(type) && in_configuration_device)
        params.emplace_back(ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID, m_flash_device_id);
    else
        params.emplace_back(ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID, m_bitstream_id);
    // The user's own output options are appended after the fixed pairs. The loop stops at the
    // first output-file entry in m_options, so later entries of that kind would not be read.
    for (const OPTION_ENTRY& entry : m_options)
    {
        if (entry.first != ZYD_CMD_OPT_OUTPUT_FILE)
            continue;
        for (const ZYD_FILE_ASSISTANT::PARAM& pair : entry.second)
        {
            // An empty type list in the database means the parameter is not tied to certain
            // outputs, so it is taken. With a list, the refined type has to be on it; otherwise
            // the pair is left out and is not passed to set_option_check_list.
            if (!ZYD_DB::get_supported_output_file_type(pair.first).empty() &&
                !ZYD_DB::supports_supported_output_file_type(pair.first, type))
                continue;
            params.push_back(pair);
            set_option_check_list(pair.first);
        }
        break;
    }
    return set_or_report(m_zyd, ZYD_CMD_OPT_OUTPUT_FILE, params, __LINE__);
}

// The model keeps one secondary file of each type, so two names of one type would lose the first;
// one name given twice is one file.
bool ZYD_CMD_FRAMEWORK::secondary_types_differ()
{
    // Rebuilds the name in the output's folder, where the file will be written. "sub/x.rpd" and
    // "x.rpd" therefore compare as one file here; the foreign folder is refused later, in
    // set_secondary_file_element.
    const auto beside_output = [this](const FIO_PATH& secondary) {
        return fio_output_file_path(m_output_file.full_directory(), secondary.filename(), "");
    };
    // With i below j, each pair is compared once: three names give (0,1), (0,2) and (1,2). No
    // names, or a single one, pass without a comparison.
    for (std::size_t j = 0; j < m_secondary_files.size(); ++j)
        for (std::size_t i = 0; i < j; ++i)
        {
            // An unknown type is skipped here because set_secondary_file_element refuses it with a
            // message of its own.
            const ZYD_FILE_TYPE type = ZYD_FILE_ASSISTANT::map_ext_to_zyd_file_type(extension_kind(m_secondary_files[i]), true);
            if (type == ZYD_INVALID_FILE_TYPE ||
                type != ZYD_FILE_ASSISTANT::map_ext_to_zyd_file_type(extension_kind(m_secondary_files[j]), true) ||
                beside_output(m_secondary_files[i]) == beside_output(m_secondary_files[j]))
                continue;
            post(MSG_ZYD_CMD::E::INVALID_OPTIONS("The output file \"" + m_output_file.fullpath() +
                                                 "\" takes one secondary file of type " +
                                                 PGM_COMMON_XML_ENUM_STRING[ZYD_DB::get_xml_enum(type)] + ", not both \"" +
                                                 beside_output(m_secondary_files[i]).fullpath() + "\" and \"" +
                                                 beside_output(m_secondary_files[j]).fullpath() + "\"."));
            return false;
        }
    return true;
}

// The model keeps a secondary file's base name only and writes it beside the output, so a
// secondary path naming another folder is refused rather than written where it was not asked.
bool ZYD_CMD_FRAMEWORK::set_secondary_file_element(ZYD_FILE_TYPE type, const std::string& type_text,
                                                   const FIO_PATH& secondary)
{
    const ZYD_FILE_TYPE secondary_type = ZYD_FILE_ASSISTANT::map_ext_to_zyd_file_type(extension_kind(secondary), true);
    // The test uses the refined output type, so a peripheral RBF output is checked against its own
    // list of secondary types, not that of plain RBF.
    if (secondary_type == ZYD_INVALID_FILE_TYPE || !ZYD_DB::supports_secondary_file_type(type, secondary_type))
    {
        post(MSG_ZYD_CMD::E::UNSUPPORTED_SECONDARY_FILE_TYPE(secondary.extension()));
        return false;
    }
    // A bare name passes, since it lands in the output's folder anyway; a given folder has to
    // equal the output's.
    if (secondary.has_directory() && secondary.full_directory() != m_output_file.full_directory())
    {
        post(MSG_ZYD_CMD::E::INVALID_OPTIONS("The secondary file \"" + secondary.text() +
                                             "\" must be in the folder of the output file (" +
                                             m_output_file.full_directory() + ")."));
        return false;
    }
    // The output type is repeated to say which output file the secondary one belongs to.
    PARAMS params{{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, type_text},
                  {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE, enum_text(ZYD_DB::get_xml_enum(secondary_type))},
                  {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_NAME, secondary.base()}};
    for (const OPTION_ENTRY& entry : m_options)
    {
        if (entry.first != ZYD_CMD_OPT_OUTPUT_FILE)
            continue;
        for (const ZYD_FILE_ASSISTANT::PARAM& pair : entry.second)
        {
            // Stricter than the loop for the output itself: there is no exemption for a parameter
            // with an empty type list, so only options that list the secondary type are passed on.
            // One option can go to both files.
            if (!ZYD_DB::supports_supported_output_file_type(pair.first, secondary_type))
                continue;
            set_option_check_list(pair.first);
            // Bitswap has a separate parameter for secondary files; under its own name the value
            // would be addressed to the output file.
            if (pair.first == ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_BITSWAP)
                params.emplace_back(ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_BITSWAP, pair.second);
            else
                params.push_back(pair);
        }
        break;
    }
    return set_or_report(m_zyd, ZYD_CMD_OPT_OUTPUT_FILE, params, __LINE__);
}

// The flash device with its built-in MBRs or reserved partitions, the user partition, the flash
// loader and the assignment of the bitstream to the user partition.
bool ZYD_CMD_FRAMEWORK::set_configuration_device(ZYD_FILE_TYPE type)
{
    // Starts as ILLEGAL so that the lookups below get a defined value even if the mode is not
    // filled in.
    PGMIO_CONFIG_SCHEME scheme = PGMIO_CONFIG_SCHEME_ILLEGAL;
    ZYD_FILE_ASSISTANT::get_config_mode(m_zyd, scheme);
    // Has to come before the lookups below and before set_reserved_partitions, which use m_device
    // without a test of their own.
    if (m_device == nullptr)
    {
        post(MSG_ZYD::E::SETTINGS_CHECK_ERROR(
            "The output file type " + fio_get_extension_string(ZYD_DB::get_fio_ext_enum(type)) +
            " needs the device of the input file, which cannot be read from " + m_input_file.fullpath() +
            ". Use an SRAM Object File (.sof) or a Raw Binary File (.rbf) as the input file."));
        return false;
    }
    const std::vector<ZYD_UTIL_MBR_INFO> mbrs =
        ZYD_UTIL::get_reserved_mbrs(scheme, m_device->get_family(), m_device->get_device_enum(), m_config_device, false,
                                    false, FIO_INVALID_FILE, true);
    // A copy, because set_reserved_partitions may change it to "CFM0". The assignment below has to
    // name the partition that was really entered, while m_partition_id keeps the given id.
    std::string partition = m_partition_id;
    // A device with MBRs gets its layout from them alone; the plain reserved partitions are looked
    // up only when there are none.
    if (!(mbrs.empty() ? set_reserved_partitions(scheme, partition) : set_reserved_mbrs(mbrs, partition)))
        return false;
    set_option(ZYD_CMD_OPT_FLASH_LOADER);
    return set_or_report(m_zyd, ZYD_CMD_OPT_ASSIGNMENT,
                         {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, partition},
                          {ZYD_CMD_PARAM_ASSIGNMENT_BITSTREAM_ID, m_bitstream_id}},
                         __LINE__);
}

// Every reserved partition of each MBR becomes its own element; the user partition goes into the
// first MBR that takes added partitions, or nowhere.
bool ZYD_CMD_FRAMEWORK::set_reserved_mbrs(const std::vector<ZYD_UTIL_MBR_INFO>& mbrs, const std::string& partition)
{
    for (const ZYD_UTIL_MBR_INFO& mbr : mbrs)
    {
        // The MBR is entered ahead of its partitions, which refer to it by name.
        if (!set_or_report(m_zyd, ZYD_CMD_OPT_FLASH_DEVICE,
                           {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, m_flash_device_id},
                            {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID, mbr.name},
                            {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_TYPE, mbr.type},
                            {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_S_ADDR, mbr.s_addr},
                            {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_E_ADDR, mbr.e_addr}},
                           __LINE__))
            return false;
        for (const ZYD_UTIL_PARTITION_INFO& reserved : mbr.partitions)
            if (!set_or_report(m_zyd, ZYD_CMD_OPT_FLASH_DEVICE,
                               with_reserved_partition({{ZYD_CMD_PARAM_FLASH_DEVICE_ID, m_flash_device_id},
                                                        {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID, mbr.name}},
                                                       MBR_PARTITION, reserved),
                               __LINE__))
                return false;
    }
    // A second pass, so the whole built-in layout is entered before the user partition.
    for (const ZYD_UTIL_MBR_INFO& mbr : mbrs)
    {
        if (!ZYD_UTIL::mbr_is_add_partition_enabled(mbr.name))
            continue;
        PARAMS params{{ZYD_CMD_PARAM_FLASH_DEVICE_ID, m_flash_device_id},
                      {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID, mbr.name},
                      {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID, partition},
                      {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_S_ADDR, zyd_cmd_internal::AUTO_ADDRESS},
                      {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_E_ADDR, zyd_cmd_internal::AUTO_ADDRESS}};
        // Called once the fixed pairs are in the list, so the device, MBR and partition ids are
        // already there.
        find_option(ZYD_CMD_OPT_FLASH_DEVICE, params);
        // Returning inside the loop keeps the partition to one MBR, even when a later one would
        // take it too.
        return set_or_report(m_zyd, ZYD_CMD_OPT_FLASH_DEVICE, params, __LINE__);
    }
    return true;
}

// The scheme's reserved partitions, then the user partition: "CFM0" in the internal flash of a
// device whose image dictates an internal-image scheme, else the given one.
bool ZYD_CMD_FRAMEWORK::set_reserved_partitions(PGMIO_CONFIG_SCHEME scheme, std::string& partition)
{
    for (const ZYD_UTIL_PARTITION_INFO& reserved :
         ZYD_UTIL::get_reserved_partitions(scheme, m_device->get_family(), m_device->get_device_enum(), false, false,
                                           FIO_INVALID_FILE))
        if (!set_or_report(m_zyd, ZYD_CMD_OPT_FLASH_DEVICE,
                           with_reserved_partition({{ZYD_CMD_PARAM_FLASH_DEVICE_ID, m_flash_device_id}}, DEVICE_PARTITION,
                                                   reserved),
                           __LINE__))
            return false;

    PARAMS params{{ZYD_CMD_PARAM_FLASH_DEVICE_ID, m_flash_device_id}};
    // Both conditions count: an internal scheme with an input other than SOF keeps the given
    // partition id and sets no device type.
    if (extension_kind(m_input_file) == FIO_EXT_SOF && zyd_cmd_internal::is_internal_image_scheme(m_config_scheme))
    {
        params.emplace_back(ZYD_CMD_PARAM_FLASH_DEVICE_TYPE, m_device->get_name());
        // Written through the reference, so the assignment in set_configuration_device uses the
        // new name as well.
        partition = "CFM0";
    }
    // Added after the possible change of name above; earlier, it would enter the old id and the
    // assignment would point to another one.
    params.emplace_back(ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID, partition);
    params.emplace_back(ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_S_ADDR, zyd_cmd_internal::AUTO_ADDRESS);
    params.emplace_back(ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_E_ADDR, zyd_cmd_internal::AUTO_ADDRESS);
    find_option(ZYD_CMD_OPT_FLASH_DEVICE, params);
    return set_or_report(m_zyd, ZYD_CMD_OPT_FLASH_DEVICE, params, __LINE__);
}
