/*
 * Finds the configuration scheme of a setup and turns setup enums and file extensions into fixed
 * numbers and types. The scheme comes from the settings element when there is one. Otherwise it is
 * derived from the first path of the first bitstream and written back as a new settings element,
 * so this query can change the tree. The maps are constant tables searched row by row; an enum
 * missing from its table is reported and answered with a fall-back number.
 */
#include "zyd_file_assistant.h"

#include <cstddef>

#include "bitasm_mgr.h"
#include "fio_extension.h"
#include "pgm_common.h"

#include "zyd_file_assistant_internal.h"

using namespace zyd_file_assistant_internal;

// ---- configuration mode and the fixed maps ----

namespace
{
// One row of a map. The number is a plain std::uint32_t so that map_enum can serve schemes,
// voltages, masks and levels alike; a caller that wants an enum casts the result back.
struct ENUM_NUMBER
{
    PGM_COMMON_XML_ENUM value;
    std::uint32_t number;
};

// Settings "mode" to scheme. The first row is the unset mode; the others name their schemes,
// which map_enum_to_mode reads in reverse.
constexpr ENUM_NUMBER CONFIG_MODES[] = {
    {PGM_COMMON_XML_ENUM__INVALID__, PGMIO_CONFIG_SCHEME_ILLEGAL},
    {PGM_COMMON_XML_ENUM_PS, PGMIO_CONFIG_SCHEME_PS_1BIT},
    {PGM_COMMON_XML_ENUM_FPP, PGMIO_CONFIG_SCHEME_PP_X8},
    {PGM_COMMON_XML_ENUM_ASX1, PGMIO_CONFIG_SCHEME_AS},
    {PGM_COMMON_XML_ENUM_ASX4, PGMIO_CONFIG_SCHEME_AS_X4},
    {PGM_COMMON_XML_ENUM_KWSTX8, PGMIO_CONFIG_SCHEME_KWST_X8},
    {PGM_COMMON_XML_ENUM_KWSTX16, PGMIO_CONFIG_SCHEME_KWST_X16},
    {PGM_COMMON_XML_ENUM_KWSTX32, PGMIO_CONFIG_SCHEME_KWST_X32},
    {PGM_COMMON_XML_ENUM_INTERNAL, PGMIO_CONFIG_SCHEME_INTERNAL},
};

constexpr ENUM_NUMBER SVFE_VOLTAGES[] = {
    {PGM_COMMON_XML_ENUM_1_5V, 0}, {PGM_COMMON_XML_ENUM_1_8V, 1}, {PGM_COMMON_XML_ENUM_2_5V, 2},
    {PGM_COMMON_XML_ENUM_3_3V, 3}, {PGM_COMMON_XML_ENUM_5_0V, 4},
};

// P and PB share bit 1, as 5 is 4 + 1, while bit 2 belongs to V alone.
constexpr ENUM_NUMBER PGM_OP_MASKS[] = {
    {PGM_COMMON_XML_ENUM_P, 1}, {PGM_COMMON_XML_ENUM_V, 2}, {PGM_COMMON_XML_ENUM_PB, 5},
};

constexpr ENUM_NUMBER SECURITY_LEVELS[] = {
    {PGM_COMMON_XML_ENUM_0, 0}, {PGM_COMMON_XML_ENUM_1, 1}, {PGM_COMMON_XML_ENUM_2, 2}, {PGM_COMMON_XML_ENUM_3, 3},
};

// The line is passed in so that an error points at the public map that asked. A fall-back can
// equal a number of the table: an unlisted operation yields 2, just as V does, so the return value
// alone does not tell the two apart.
template <std::size_t N>
std::uint32_t map_enum(const ENUM_NUMBER (&table)[N], PGM_COMMON_XML_ENUM value, const char* error, std::uint32_t fall_back,
                       int line)
{
    for (const ENUM_NUMBER& row : table)
        if (row.value == value)
            return row.number;
    internal_error(error, line);
    return fall_back;
}

struct EXTENSION_TYPE
{
    FIO_EXTENSION_TYPE extension;
    ZYD_FILE_TYPE type;
};

// Raw programming data is the one extension with a secondary type (ZYD_SEC_RPD_FILE_TYPE).
constexpr EXTENSION_TYPE EXTENSION_TYPES[] = {
    {FIO_EXT_RBF, ZYD_RBF_FILE_TYPE},     {FIO_EXT_SOF, ZYD_SOF_FILE_TYPE},       {FIO_EXT_HEXOUT, ZYD_HEX_FILE_TYPE},
    {FIO_EXT_TTF, ZYD_TTF_FILE_TYPE},     {FIO_EXT_JIC, ZYD_JIC_FILE_TYPE},       {FIO_EXT_POF, ZYD_POF_FILE_TYPE},
    {FIO_EXT_RPD, ZYD_RPD_FILE_TYPE},     {FIO_EXT_MAP, ZYD_MAP_FILE_TYPE},       {FIO_EXT_JAM, ZYD_JAM_FILE_TYPE},
    {FIO_EXT_JBC, ZYD_JBC_FILE_TYPE},     {FIO_EXT_SVF, ZYD_SVF_FILE_TYPE},       {FIO_EXT_EKP, ZYD_EKP_FILE_TYPE},
    {FIO_EXT_CCERT, ZYD_CCERT_FILE_TYPE}, {FIO_EXT_RIM, ZYD_RIM_FILE_TYPE},       {FIO_EXT_BIN, ZYD_ATTEST_BIN_FILE_TYPE},
    {FIO_EXT_CHAIN, ZYD_SPDM_CHAIN_FILE_TYPE},
};

// Must name the same mode as PGMIO_CONFIG_SCHEME_KWST_X8, which get_config_mode sets beside it;
// otherwise its first answer and the recorded one would differ.
constexpr const char* DEFAULT_MODE_NAME = "KWSTX8";

// The first path of the first bitstream, or null when there is none.
const PGM_COMMON_XML_ZYD_PATH* first_input_image(PGM_COMMON_XML_ZYD_ZYD* root)
{
    const std::vector<PGM_COMMON_XML_ZYD_BITSTREAM*> bitstreams = ZYD_FILE_ASSISTANT::get_bitstream_elements(root);
    if (bitstreams.empty())
        return nullptr;
    return static_cast<const PGM_COMMON_XML_ZYD_PATH*>(bitstreams.front()->get_element(PGM_COMMON_XML_ENUM_PATH, 0, true));
}

// The "prog_mode" of an SRAM object file, when the file can be read and holds one.
bool read_prog_mode(const std::string& path, std::uint32_t& prog_mode)
{
    BITASM_SOF_DEVICE_INFO info;
    std::vector<BITASM_DATA> data;
    std::vector<BITASM_MSG> messages;
    // One scratch vector serves both data arguments, since only info is looked at afterwards. The
    // messages are dropped too, so a file that yields no "prog_mode" is answered with false
    // whatever the reader had to say.
    BITASM_MGR::get_sof_reader_ptr(path, std::string(), &info, false, false, false, data, data, messages, nullptr);
    const auto found = info.values.find("prog_mode");
    if (found == info.values.end())
        return false;
    prog_mode = found->second;
    return true;
}
} // namespace

// Settings decide even when their mode is unset: the result is then true with
// PGMIO_CONFIG_SCHEME_ILLEGAL, and the bitstreams are not consulted.
bool ZYD_FILE_ASSISTANT::get_config_mode(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CONFIG_SCHEME& scheme)
{
    if (!root_given(root, __LINE__))
        return false;
    if (root->get_child_count(PGM_COMMON_XML_ENUM_SETTINGS, true) != 0)
    {
        const auto* settings = static_cast<const PGM_COMMON_XML_ZYD_SETTINGS*>(root->get_element(PGM_COMMON_XML_ENUM_SETTINGS, 0, true));
        if (settings == nullptr)
        {
            internal_error("settings", __LINE__);
            return false;
        }
        scheme = map_enum_to_config_mode(settings->attribute.mode);
        return true;
    }
    if (root->get_child_count(PGM_COMMON_XML_ENUM_BITSTREAMS, true) == 0)
        return false;
    // Any input but an SRAM object file with a "prog_mode", or no input at all, stays KWST x8.
    std::string mode = DEFAULT_MODE_NAME;
    scheme = PGMIO_CONFIG_SCHEME_KWST_X8;
    const PGM_COMMON_XML_ZYD_PATH* image = first_input_image(root);
    std::uint32_t prog_mode = 0;
    // The order matters: the null test guards the dereference, and the extension test keeps other
    // files from being read as SRAM object files.
    if (image != nullptr && PGM_COMMON::match_extension(image->value, {".sof"}) && read_prog_mode(image->value, prog_mode))
    {
        // A number equal to PGMIO_CONFIG_SCHEME_AS, for example, gives that scheme and records the
        // name of the ASX1 row.
        scheme = static_cast<PGMIO_CONFIG_SCHEME>(prog_mode);
        mode = map_enum_to_mode(scheme);
    }
    // Recorded by name; a scheme without a mode name is recorded as KWST x8, so later calls
    // answer 20 for it.
    auto* settings = append_new<PGM_COMMON_XML_ZYD_SETTINGS>(root, PGM_COMMON_XML_ENUM_SETTINGS);
    // The scheme is already set here, so on this false it holds a value that was not recorded.
    if (settings == nullptr)
        return false;
    settings->write_attribute_string("mode", mode);
    return true;
}

PGMIO_CONFIG_SCHEME ZYD_FILE_ASSISTANT::map_enum_to_config_mode(PGM_COMMON_XML_ENUM mode)
{
    return static_cast<PGMIO_CONFIG_SCHEME>(map_enum(CONFIG_MODES, mode, "Fail to map xml enum to config mode", 0, __LINE__));
}

std::string ZYD_FILE_ASSISTANT::map_enum_to_mode(PGMIO_CONFIG_SCHEME scheme)
{
    // The unset row is skipped so that the illegal scheme does not yield that row's name; it gets
    // the default, like a scheme outside the table.
    for (const ENUM_NUMBER& row : CONFIG_MODES)
        if (row.value != PGM_COMMON_XML_ENUM__INVALID__ && row.number == scheme)
            return PGM_COMMON_XML_ENUM_STRING[row.value];
    return DEFAULT_MODE_NAME;
}

std::uint32_t ZYD_FILE_ASSISTANT::map_enum_to_svfe_voltage_type(PGM_COMMON_XML_ENUM voltage)
{
    return map_enum(SVFE_VOLTAGES, voltage, "Fail to map xml enum to svfe voltage type", 0, __LINE__);
}

std::uint32_t ZYD_FILE_ASSISTANT::map_enum_to_pgm_op_mask(PGM_COMMON_XML_ENUM operation)
{
    return map_enum(PGM_OP_MASKS, operation, "Fail to map xml enum to pgm operation mask", 2, __LINE__);
}

std::uint32_t ZYD_FILE_ASSISTANT::map_enum_to_security_level(PGM_COMMON_XML_ENUM level)
{
    return map_enum(SECURITY_LEVELS, level, "Fail to map xml enum to security level", 2, __LINE__);
}

// An extension outside the table gives the invalid type without an error report, unlike the enum
// maps. For extensions other than raw programming data, secondary has no effect.
ZYD_FILE_TYPE ZYD_FILE_ASSISTANT::map_ext_to_zyd_file_type(FIO_EXTENSION_TYPE extension, bool secondary)
{
    if (extension == FIO_EXT_RPD && secondary)
        return ZYD_SEC_RPD_FILE_TYPE;
    for (const EXTENSION_TYPE& row : EXTENSION_TYPES)
        if (row.extension == extension)
            return row.type;
    return ZYD_INVALID_FILE_TYPE;
}
