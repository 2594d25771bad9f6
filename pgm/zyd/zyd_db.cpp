#include "zyd_db.h"

#include <algorithm>
#include <map>

namespace
{
// One table: the rows in an ordered map and the keys in the order in which they were entered.
template <typename KEY, typename ROW>
class TABLE
{
public:
    // Entered with the map's end as hint; a key already present keeps its first row.
    void add(KEY key, ROW row)
    {
        const auto count = m_rows.size();
        m_rows.try_emplace(m_rows.end(), key, std::move(row));
        if (m_rows.size() > count)
            m_keys.push_back(key);
    }

    const std::vector<KEY>& keys() const { return m_keys; }

    template <typename T>
    T get(KEY key, T ROW::*field) const
    {
        const ROW* row = find(key);
        return row ? row->*field : T{};
    }

    template <typename T>
    bool is(KEY key, T ROW::*field, const T& value) const
    {
        const ROW* row = find(key);
        return row && row->*field == value;
    }

    template <typename T>
    bool supports(KEY key, std::vector<T> ROW::*field, T value) const
    {
        const ROW* row = find(key);
        return row && std::find((row->*field).begin(), (row->*field).end(), value) != (row->*field).end();
    }

private:
    const ROW* find(KEY key) const
    {
        const auto it = m_rows.find(key);
        return it == m_rows.end() ? nullptr : &it->second;
    }

    // Declared in this order so that the map goes before its key vector at exit.
    std::vector<KEY> m_keys;
    std::map<KEY, ROW> m_rows;
};

using CONFIG_MODE_TABLE = TABLE<PGMIO_CONFIG_SCHEME, ZYD_DB_CONFIG_MODE_DATA>;
using OUTPUT_FILE_TYPE_TABLE = TABLE<ZYD_FILE_TYPE, ZYD_DB_OUTPUT_FILE_TYPE_DATA>;
using CMD_PARAM_TABLE = TABLE<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM, ZYD_DB_CMD_PARAM_DATA>;

// A parameter row without content: disabled, visible, ungated, no texts, empty lists.
ZYD_DB_CMD_PARAM_DATA no_content()
{
    return ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {}, "", "", {}, {}, {}, {}, {}, false,
                                 PGM_COMMON_INI_TYPE_NONE, 0);
}

// Configuration modes, in source order.
void enter_config_modes(CONFIG_MODE_TABLE& table)
{
    // "1-bit Passive Serial"
    table.add(PGMIO_CONFIG_SCHEME_PS_1BIT,
              ZYD_DB_CONFIG_MODE_DATA(true,
                                      {ZYD_RBF_FILE_TYPE, ZYD_TTF_FILE_TYPE, ZYD_HEX_FILE_TYPE, ZYD_PRRBF_FILE_TYPE, ZYD_POF_FILE_TYPE, ZYD_MAP_FILE_TYPE},
                                      {DEV_FAMILY_ASC, DEV_FAMILY_NORVEX_CFI},
                                      PGM_COMMON_XML_ENUM_PS));
    // "2-bit Passive Serial"
    table.add(PGMIO_CONFIG_SCHEME_PS_2BIT,
              ZYD_DB_CONFIG_MODE_DATA(false,
                                      {ZYD_RBF_FILE_TYPE, ZYD_TTF_FILE_TYPE, ZYD_HEX_FILE_TYPE, ZYD_PRRBF_FILE_TYPE, ZYD_POF_FILE_TYPE, ZYD_MAP_FILE_TYPE},
                                      {},
                                      PGM_COMMON_XML_ENUM__INVALID__));
    // "4-bit Passive Serial"
    table.add(PGMIO_CONFIG_SCHEME_PS_4BIT,
              ZYD_DB_CONFIG_MODE_DATA(false,
                                      {ZYD_RBF_FILE_TYPE, ZYD_TTF_FILE_TYPE, ZYD_HEX_FILE_TYPE, ZYD_PRRBF_FILE_TYPE, ZYD_POF_FILE_TYPE, ZYD_MAP_FILE_TYPE},
                                      {},
                                      PGM_COMMON_XML_ENUM__INVALID__));
    // "8-bit Passive Serial"
    table.add(PGMIO_CONFIG_SCHEME_PS_8BIT,
              ZYD_DB_CONFIG_MODE_DATA(false,
                                      {ZYD_RBF_FILE_TYPE, ZYD_TTF_FILE_TYPE, ZYD_HEX_FILE_TYPE, ZYD_PRRBF_FILE_TYPE, ZYD_POF_FILE_TYPE, ZYD_MAP_FILE_TYPE},
                                      {},
                                      PGM_COMMON_XML_ENUM__INVALID__));
    // "Active Parallel"
    table.add(PGMIO_CONFIG_SCHEME_AP,
              ZYD_DB_CONFIG_MODE_DATA(false,
                                      {ZYD_RBF_FILE_TYPE, ZYD_TTF_FILE_TYPE, ZYD_HEX_FILE_TYPE, ZYD_POF_FILE_TYPE, ZYD_MAP_FILE_TYPE},
                                      {},
                                      PGM_COMMON_XML_ENUM__INVALID__));
    // "Active Serial"
    table.add(PGMIO_CONFIG_SCHEME_AS,
              ZYD_DB_CONFIG_MODE_DATA(true,
                                      {ZYD_JIC_FILE_TYPE, ZYD_POF_FILE_TYPE, ZYD_RPD_FILE_TYPE, ZYD_PRRBF_FILE_TYPE, ZYD_CVP_CORE_RBF_FILE_TYPE, ZYD_HPS_CORE_RBF_FILE_TYPE, ZYD_PERIPH_JIC_FILE_TYPE, ZYD_PERIPH_POF_FILE_TYPE, ZYD_PERIPH_RPD_FILE_TYPE, ZYD_MAP_FILE_TYPE, ZYD_SEC_RPD_FILE_TYPE},
                                      {DEV_FAMILY_ASC},
                                      PGM_COMMON_XML_ENUM_ASX1));
    // "Active Serial x4"
    table.add(PGMIO_CONFIG_SCHEME_AS_X4,
              ZYD_DB_CONFIG_MODE_DATA(true,
                                      {ZYD_JIC_FILE_TYPE, ZYD_POF_FILE_TYPE, ZYD_RPD_FILE_TYPE, ZYD_PRRBF_FILE_TYPE, ZYD_CVP_CORE_RBF_FILE_TYPE, ZYD_HPS_CORE_RBF_FILE_TYPE, ZYD_PERIPH_JIC_FILE_TYPE, ZYD_PERIPH_POF_FILE_TYPE, ZYD_PERIPH_RPD_FILE_TYPE, ZYD_MAP_FILE_TYPE, ZYD_SEC_RPD_FILE_TYPE, ZYD_HELPER_RBF_FILE_TYPE},
                                      {DEV_FAMILY_ASC},
                                      PGM_COMMON_XML_ENUM_ASX4));
    // "KWST x8"
    table.add(PGMIO_CONFIG_SCHEME_KWST_X8,
              ZYD_DB_CONFIG_MODE_DATA(true,
                                      {ZYD_RBF_FILE_TYPE, ZYD_TTF_FILE_TYPE, ZYD_HEX_FILE_TYPE, ZYD_POF_FILE_TYPE, ZYD_PRRBF_FILE_TYPE, ZYD_CVP_CORE_RBF_FILE_TYPE, ZYD_HPS_CORE_RBF_FILE_TYPE, ZYD_PERIPH_RBF_FILE_TYPE, ZYD_MAP_FILE_TYPE},
                                      {DEV_FAMILY_ASC, DEV_FAMILY_NORVEX_CFI},
                                      PGM_COMMON_XML_ENUM_KWSTX8));
    // "KWST x16"
    table.add(PGMIO_CONFIG_SCHEME_KWST_X16,
              ZYD_DB_CONFIG_MODE_DATA(true,
                                      {ZYD_RBF_FILE_TYPE, ZYD_TTF_FILE_TYPE, ZYD_HEX_FILE_TYPE, ZYD_POF_FILE_TYPE, ZYD_PRRBF_FILE_TYPE, ZYD_CVP_CORE_RBF_FILE_TYPE, ZYD_HPS_CORE_RBF_FILE_TYPE, ZYD_PERIPH_RBF_FILE_TYPE, ZYD_MAP_FILE_TYPE},
                                      {DEV_FAMILY_ASC, DEV_FAMILY_NORVEX_CFI},
                                      PGM_COMMON_XML_ENUM_KWSTX16));
    // "KWST x32"
    table.add(PGMIO_CONFIG_SCHEME_KWST_X32,
              ZYD_DB_CONFIG_MODE_DATA(true,
                                      {ZYD_RBF_FILE_TYPE, ZYD_TTF_FILE_TYPE, ZYD_HEX_FILE_TYPE, ZYD_POF_FILE_TYPE, ZYD_PRRBF_FILE_TYPE, ZYD_CVP_CORE_RBF_FILE_TYPE, ZYD_HPS_CORE_RBF_FILE_TYPE, ZYD_PERIPH_RBF_FILE_TYPE, ZYD_MAP_FILE_TYPE},
                                      {DEV_FAMILY_ASC, DEV_FAMILY_NORVEX_CFI},
                                      PGM_COMMON_XML_ENUM_KWSTX32));
    // "Internal Configuration"
    table.add(PGMIO_CONFIG_SCHEME_INTERNAL,
              ZYD_DB_CONFIG_MODE_DATA(true,
                                      {ZYD_POF_FILE_TYPE, ZYD_MAP_FILE_TYPE, ZYD_SEC_RPD_FILE_TYPE},
                                      {DEV_FAMILY_XANKOBEL, DEV_FAMILY_ZERKVARN},
                                      PGM_COMMON_XML_ENUM_INTERNAL));
    // "Passive Parallel x8"
    table.add(PGMIO_CONFIG_SCHEME_PP_X8,
              ZYD_DB_CONFIG_MODE_DATA(true,
                                      {ZYD_RBF_FILE_TYPE, ZYD_TTF_FILE_TYPE, ZYD_HEX_FILE_TYPE, ZYD_PRRBF_FILE_TYPE, ZYD_POF_FILE_TYPE, ZYD_MAP_FILE_TYPE},
                                      {DEV_FAMILY_ASC, DEV_FAMILY_NORVEX_CFI},
                                      PGM_COMMON_XML_ENUM_FPP));
    // "Passive Parallel x16"
    table.add(PGMIO_CONFIG_SCHEME_PP_X16,
              ZYD_DB_CONFIG_MODE_DATA(true,
                                      {ZYD_RBF_FILE_TYPE, ZYD_TTF_FILE_TYPE, ZYD_HEX_FILE_TYPE, ZYD_PRRBF_FILE_TYPE, ZYD_POF_FILE_TYPE, ZYD_MAP_FILE_TYPE},
                                      {DEV_FAMILY_ASC, DEV_FAMILY_NORVEX_CFI},
                                      PGM_COMMON_XML_ENUM_FPP));
    // "Passive Parallel x32"
    table.add(PGMIO_CONFIG_SCHEME_PP_X32,
              ZYD_DB_CONFIG_MODE_DATA(true,
                                      {ZYD_RBF_FILE_TYPE, ZYD_TTF_FILE_TYPE, ZYD_HEX_FILE_TYPE, ZYD_PRRBF_FILE_TYPE, ZYD_POF_FILE_TYPE, ZYD_MAP_FILE_TYPE},
                                      {DEV_FAMILY_ASC, DEV_FAMILY_NORVEX_CFI},
                                      PGM_COMMON_XML_ENUM_FPP));
    // "Passive Parallel Asynchronous"
    table.add(PGMIO_CONFIG_SCHEME_PP_ASYNC,
              ZYD_DB_CONFIG_MODE_DATA(false,
                                      {ZYD_RBF_FILE_TYPE, ZYD_TTF_FILE_TYPE, ZYD_HEX_FILE_TYPE, ZYD_PRRBF_FILE_TYPE, ZYD_POF_FILE_TYPE, ZYD_MAP_FILE_TYPE},
                                      {},
                                      PGM_COMMON_XML_ENUM__INVALID__));
    // "Passive Parallel Synchronous"
    table.add(PGMIO_CONFIG_SCHEME_PP_SYNC,
              ZYD_DB_CONFIG_MODE_DATA(false,
                                      {ZYD_RBF_FILE_TYPE, ZYD_TTF_FILE_TYPE, ZYD_HEX_FILE_TYPE, ZYD_PRRBF_FILE_TYPE, ZYD_POF_FILE_TYPE, ZYD_MAP_FILE_TYPE},
                                      {},
                                      PGM_COMMON_XML_ENUM__INVALID__));
    // "Fast Passive Parallel"
    table.add(PGMIO_CONFIG_SCHEME_FPP,
              ZYD_DB_CONFIG_MODE_DATA(true,
                                      {ZYD_RBF_FILE_TYPE, ZYD_TTF_FILE_TYPE, ZYD_HEX_FILE_TYPE, ZYD_PRRBF_FILE_TYPE, ZYD_POF_FILE_TYPE, ZYD_MAP_FILE_TYPE},
                                      {DEV_FAMILY_ASC, DEV_FAMILY_NORVEX_CFI},
                                      PGM_COMMON_XML_ENUM_FPP));
}

// Output-file types, in source order.
void enter_output_file_types(OUTPUT_FILE_TYPE_TABLE& table)
{
    table.add(ZYD_HEX_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, false, false, false,
                                           {}, false,
                                           {FIO_SOF_FILE},
                                           {}, {}, {},
                                           {ZYD_FILE_CATEGORY_0, ZYD_FILE_CATEGORY_1, ZYD_FILE_CATEGORY_11, ZYD_FILE_CATEGORY_12},
                                           "Hexadecimal (Record-Format) Output File for SRAM (.hexout)",
                                           false, true, PGM_COMMON_XML_ENUM_HEX, FIO_EXT_HEXOUT, "", "",
                                           "An ASCII text file in record hexadecimal format containing configuration data for use outside the Velmora Pellan software."));
    table.add(ZYD_RBF_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, false, false, false,
                                           {}, false,
                                           {FIO_SOF_FILE},
                                           {}, {}, {},
                                           {ZYD_FILE_CATEGORY_0, ZYD_FILE_CATEGORY_1, ZYD_FILE_CATEGORY_11, ZYD_FILE_CATEGORY_12},
                                           "Raw Binary File (.rbf)",
                                           false, false, PGM_COMMON_XML_ENUM_RBF, FIO_EXT_RBF, "", "",
                                           "A binary file containing configuration data for use outside the Velmora Pellan software."));
    table.add(ZYD_TTF_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, false, false, false,
                                           {}, false,
                                           {FIO_SOF_FILE},
                                           {}, {}, {},
                                           {ZYD_FILE_CATEGORY_0, ZYD_FILE_CATEGORY_1, ZYD_FILE_CATEGORY_11, ZYD_FILE_CATEGORY_12},
                                           "Tabular Text File (.ttf)",
                                           false, false, PGM_COMMON_XML_ENUM_TTF, FIO_EXT_TTF, "", "",
                                           "An ASCII text file in tabular format containing configuration data for use outside the Velmora Pellan software."));
    table.add(ZYD_JIC_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, false, false, false,
                                           {ZYD_SEC_RPD_FILE_TYPE, ZYD_MAP_FILE_TYPE, ZYD_HELPER_RBF_FILE_TYPE}, false,
                                           {FIO_SOF_FILE, FIO_PMSF_FILE, FIO_HEX_FILE, FIO_RBF_FILE, FIO_BIN_FILE, FIO_IMG_FILE, FIO_PUF_FILE, FIO_WKEY_FILE, FIO_ZIP_FILE},
                                           {DEV_FAMILY_ASC}, {}, {},
                                           {ZYD_FILE_CATEGORY_13},
                                           "JTAG Indirect Configuration File (.jic)",
                                           true, false, PGM_COMMON_XML_ENUM_JIC, FIO_EXT_JIC, "", "",
                                           "A binary file containing serial configuration device data and the serial flash loader device name."));
    table.add(ZYD_POF_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, false, false, false,
                                           {ZYD_SEC_RPD_FILE_TYPE, ZYD_MAP_FILE_TYPE}, false,
                                           {FIO_SOF_FILE, FIO_PMSF_FILE, FIO_HEX_FILE, FIO_RBF_FILE, FIO_BIN_FILE, FIO_IMG_FILE, FIO_PUF_FILE, FIO_WKEY_FILE, FIO_ZIP_FILE},
                                           {DEV_FAMILY_NORVEX_CFI, DEV_FAMILY_ASC, DEV_FAMILY_XANKOBEL, DEV_FAMILY_ZERKVARN}, {}, {},
                                           {ZYD_FILE_CATEGORY_14},
                                           "Programmer Object File (.pof)",
                                           false, false, PGM_COMMON_XML_ENUM_POF, FIO_EXT_POF, "", "",
                                           "A binary file containing the data for programming a ZENTH device or a configuration device that can configure other devices."));
    table.add(ZYD_REMOTE_UPDATE_POF_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(false, false, false, false, false, false,
                                           {}, false,
                                           {FIO_SOF_FILE, FIO_POF_FILE},
                                           {}, {}, {},
                                           {ZYD_FILE_CATEGORY_2},
                                           "Programmer Object File for Remote Update (.pof)",
                                           false, false, PGM_COMMON_XML_ENUM__INVALID__, FIO_EXT_POF, "", "",
                                           "A Programmer Object File that consists of a remote update enabled Programmer Object File and additional remote update enabled SRAM Object Files (.sof), and is used to program configuration devices in remote update configuration mode."));
    table.add(ZYD_LOCAL_UPDATE_POF_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(false, false, false, false, false, false,
                                           {}, false,
                                           {FIO_SOF_FILE, FIO_POF_FILE},
                                           {}, {}, {},
                                           {ZYD_FILE_CATEGORY_3},
                                           "Programmer Object File for Local Update (.pof)",
                                           false, false, PGM_COMMON_XML_ENUM__INVALID__, FIO_EXT_POF, "", "",
                                           "A Programmer Object File that consists of a local update enabled Programmer Object File and additional local update enabled SRAM Object Files (.sof), and is used to program configuration devices in local update configuration mode."));
    table.add(ZYD_RPD_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, false, false, false,
                                           {}, false,
                                           {FIO_SOF_FILE, FIO_POF_FILE, FIO_RBF_FILE},
                                           {}, {}, {},
                                           {ZYD_FILE_CATEGORY_4},
                                           "Raw Programming Data File (.rpd)",
                                           false, true, PGM_COMMON_XML_ENUM_RPD, FIO_EXT_RPD, "", "",
                                           "A binary file containing flash programming data for use outside the Velmora Pellan software to program the flash. A Raw Programming Data File is a subset of the Programmer Object File (.pof) or JTAG Indirect Configuration File (.jic)  file type, containing only flash binary programming data."));
    table.add(ZYD_PMSF_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(false, false, false, false, false, false,
                                           {}, false,
                                           {FIO_SOF_FILE},
                                           {}, {}, {DEV_FAMILY_SELVANE10GX},
                                           {ZYD_FILE_CATEGORY_5},
                                           "Partial-Masked SRAM Object File (.pmsf)",
                                           false, false, PGM_COMMON_XML_ENUM__INVALID__, FIO_EXT_PMSF, "", "",
                                           "An intermediate file format that represents a partial reconfiguration bitstream."));
    table.add(ZYD_MSF_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(false, false, false, false, false, false,
                                           {}, false,
                                           {FIO_MSF_FILE},
                                           {}, {}, {DEV_FAMILY_SELVANE10GX},
                                           {ZYD_FILE_CATEGORY_6},
                                           "Merged Mask Settings File (.msf)",
                                           false, false, PGM_COMMON_XML_ENUM__INVALID__, FIO_EXT_MSF, "", "",
                                           "A mask file for a partial reconfiguration region."));
    table.add(ZYD_MERGED_PMSF_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(false, false, false, false, false, false,
                                           {}, false,
                                           {FIO_PMSF_FILE},
                                           {}, {}, {DEV_FAMILY_SELVANE10GX},
                                           {ZYD_FILE_CATEGORY_7},
                                           "Merged Partial-Masked SRAM Object File (.pmsf)",
                                           false, false, PGM_COMMON_XML_ENUM__INVALID__, FIO_EXT_PMSF, "", "",
                                           "An intermediate file format that represents a partial reconfiguration bitstream."));
    table.add(ZYD_PRRBF_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, false, false, false,
                                           {}, false,
                                           {FIO_PMSF_FILE},
                                           {}, {}, {DEV_FAMILY_SELVANE10GX},
                                           {ZYD_FILE_CATEGORY_8},
                                           "Raw Binary File for Partial Reconfiguration (.rbf)",
                                           false, false, PGM_COMMON_XML_ENUM_PRRBF, FIO_EXT_RBF, "", "",
                                           "A binary file containing a partial configuration bitstream."));
    table.add(ZYD_HIOF_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(false, false, false, false, false, false,
                                           {}, false,
                                           {FIO_SOF_FILE},
                                           {}, {}, {},
                                           {ZYD_FILE_CATEGORY_9},
                                           "HPS IO File (.hiof)",
                                           false, false, PGM_COMMON_XML_ENUM__INVALID__, FIO_EXT_HIOF, "", "",
                                           ""));
    table.add(ZYD_CONFIG_DEVICE_HEXOUT_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(false, false, false, false, false, false,
                                           {}, false,
                                           {FIO_POF_FILE},
                                           {}, {}, {},
                                           {ZYD_FILE_CATEGORY_10},
                                           "Hexadecimal (Record-Format) Output File for ZKOE(4|8|16)/ZKO(4|8|16) (.hexout)",
                                           false, false, PGM_COMMON_XML_ENUM__INVALID__, FIO_EXT_HEXOUT, "", "",
                                           ""));
    table.add(ZYD_CVP_CORE_RBF_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, true, false, false, false, false,
                                           {ZYD_PERIPH_RBF_FILE_TYPE, ZYD_PERIPH_JIC_FILE_TYPE, ZYD_PERIPH_POF_FILE_TYPE}, false,
                                           {},
                                           {}, {}, {},
                                           {ZYD_FILE_CATEGORY_11},
                                           "Raw Binary File for CvP Core Configuration (.rbf)",
                                           false, false, PGM_COMMON_XML_ENUM_CVP_CORE_RBF, FIO_EXT_RBF, ".core", ".periph",
                                           "A binary file containing logic that is programmed by configuration RAM (CRAM) for CVP core configuration."));
    table.add(ZYD_HPS_CORE_RBF_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, true, false, false, false, false,
                                           {ZYD_PERIPH_RBF_FILE_TYPE, ZYD_PERIPH_JIC_FILE_TYPE, ZYD_PERIPH_POF_FILE_TYPE, ZYD_PERIPH_RPD_FILE_TYPE}, false,
                                           {},
                                           {}, {}, {DEV_FAMILY_SELVANE10GX},
                                           {ZYD_FILE_CATEGORY_12},
                                           "Raw Binary File for HPS Core Configuration (.rbf)",
                                           false, false, PGM_COMMON_XML_ENUM_HPS_CORE_RBF, FIO_EXT_RBF, ".core", ".hps",
                                           "A binary file containing logic that is programmed by configuration RAM (CRAM) for HPS core configuration."));
    table.add(ZYD_PERIPH_RBF_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, false, false, false,
                                           {}, false,
                                           {FIO_SOF_FILE},
                                           {}, {}, {},
                                           {ZYD_FILE_CATEGORY_0, ZYD_FILE_CATEGORY_1, ZYD_FILE_CATEGORY_11, ZYD_FILE_CATEGORY_12},
                                           "Raw Binary File for Periphery Configuration (.rbf)",
                                           false, false, PGM_COMMON_XML_ENUM_PERIPH_RBF, FIO_EXT_RBF, "", "",
                                           "A binary file containing configuration data for periphery components."));
    table.add(ZYD_PERIPH_JIC_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, false, false, false,
                                           {ZYD_SEC_RPD_FILE_TYPE, ZYD_MAP_FILE_TYPE}, false,
                                           {FIO_SOF_FILE, FIO_PMSF_FILE, FIO_HEX_FILE, FIO_RBF_FILE, FIO_BIN_FILE, FIO_IMG_FILE, FIO_PUF_FILE, FIO_WKEY_FILE, FIO_ZIP_FILE},
                                           {DEV_FAMILY_ASC}, {}, {},
                                           {ZYD_FILE_CATEGORY_13},
                                           "JTAG Indirect Configuration File for Periphery Configuration (.jic)",
                                           true, false, PGM_COMMON_XML_ENUM_PERIPH_JIC, FIO_EXT_JIC, "", "",
                                           "A binary file containing configuration data for periphery components."));
    table.add(ZYD_PERIPH_POF_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, false, false, false,
                                           {ZYD_SEC_RPD_FILE_TYPE, ZYD_MAP_FILE_TYPE}, false,
                                           {FIO_SOF_FILE, FIO_PMSF_FILE, FIO_HEX_FILE, FIO_RBF_FILE, FIO_BIN_FILE, FIO_IMG_FILE, FIO_PUF_FILE, FIO_WKEY_FILE, FIO_ZIP_FILE},
                                           {DEV_FAMILY_NORVEX_CFI, DEV_FAMILY_ASC}, {}, {},
                                           {ZYD_FILE_CATEGORY_14},
                                           "Programmer Object File for Periphery Configuration (.pof)",
                                           false, false, PGM_COMMON_XML_ENUM_PERIPH_POF, FIO_EXT_POF, "", "",
                                           "A binary file containing configuration data for periphery components."));
    table.add(ZYD_PERIPH_RPD_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, false, false, false,
                                           {}, false,
                                           {FIO_SOF_FILE},
                                           {}, {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN}, {},
                                           {ZYD_FILE_CATEGORY_4},
                                           "Raw Programming Data File (.rpd)",
                                           false, true, PGM_COMMON_XML_ENUM_PERIPH_RPD, FIO_EXT_RPD, "", "",
                                           "A binary file containing configuration data for periphery components."));
    table.add(ZYD_MAP_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, true, false, false, true,
                                           {}, false,
                                           {},
                                           {}, {}, {},
                                           {},
                                           "Memory Map File (.map)",
                                           false, false, PGM_COMMON_XML_ENUM_MAP, FIO_EXT_MAP, "", "",
                                           "A text file containing the byte addresses of pages and data stored in the memory of a configuration device."));
    table.add(ZYD_SEC_RPD_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, true, false, false, false,
                                           {}, false,
                                           {},
                                           {}, {}, {},
                                           {},
                                           "Raw Programming Data File (.rpd)",
                                           false, true, PGM_COMMON_XML_ENUM_SEC_RPD, FIO_EXT_RPD, "", "",
                                           "A binary file containing flash programming data for use outside the Velmora Pellan software to program the flash. A Raw Programming Data File is a subset of the Programmer Object File (.pof) or JTAG Indirect Configuration File (.jic)  file type, containing only flash binary programming data."));
    table.add(ZYD_JAM_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, true, true, false,
                                           {}, false,
                                           {FIO_SOF_FILE, FIO_POF_FILE, FIO_FILE_TYPE_99, FIO_FILE_TYPE_75, FIO_EKP_FILE, FIO_VKY_FILE, FIO_FUSE_FILE, FIO_RBF_FILE},
                                           {}, {}, {},
                                           {},
                                           "Jam STAPL File (.jam)",
                                           false, false, PGM_COMMON_XML_ENUM_JAM, FIO_EXT_JAM, "", "",
                                           "An ASCII text file, in the STAPL format, that stores programming data for programming, configuring, verifying, and blank-checking one or more devices in a JTAG chain."));
    table.add(ZYD_JBC_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, true, true, false,
                                           {}, false,
                                           {FIO_SOF_FILE, FIO_POF_FILE, FIO_FILE_TYPE_99, FIO_FILE_TYPE_75, FIO_EKP_FILE, FIO_VKY_FILE, FIO_FUSE_FILE, FIO_RBF_FILE},
                                           {}, {}, {},
                                           {},
                                           "Byte-Code Jam STAPL File (.jbc)",
                                           false, false, PGM_COMMON_XML_ENUM_JBC, FIO_EXT_JBC, "", "",
                                           "A binary file, in the STAPL format, that stores programming data for programming, configuring, verifying, and blank-checking one or more devices in a JTAG chain."));
    table.add(ZYD_SVF_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, true, true, false,
                                           {}, false,
                                           {FIO_SOF_FILE, FIO_POF_FILE, FIO_FILE_TYPE_99, FIO_FILE_TYPE_75, FIO_EKP_FILE},
                                           {}, {}, {},
                                           {},
                                           "Serial Vector Format File (.svf)",
                                           false, true, PGM_COMMON_XML_ENUM_SVF, FIO_EXT_SVF, "", "",
                                           "An ASCII text file, in the Serial Vector Format, that stores programming data for programming, configuring, verifying, and blank-checking one or more devices in a JTAG chain."));
    table.add(ZYD_EKP_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, true, true, false,
                                           {}, false,
                                           {FIO_SOF_FILE, FIO_POF_FILE},
                                           {}, {}, {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN},
                                           {},
                                           "Encryption Key Programming File(.ekp)",
                                           false, false, PGM_COMMON_XML_ENUM_EKP, FIO_EXT_EKP, "", "",
                                           "A binary file containing bitstream encryption key."));
    table.add(ZYD_HELPER_RBF_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, true, false, false, false,
                                           {}, true,
                                           {},
                                           {}, {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {},
                                           {},
                                           "Raw Binary File of Programming Helper Image (.rbf)",
                                           false, false, PGM_COMMON_XML_ENUM_HELPER_RBF, FIO_EXT_RBF, "", "",
                                           "A binary file containing configuration data for use in flash programming."));
    table.add(ZYD_HELPER_RBF_CMD_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, true, true, false,
                                           {}, true,
                                           {},
                                           {}, {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {},
                                           {},
                                           "Raw Binary File of Programming Helper Image (.rbf)",
                                           false, false, PGM_COMMON_XML_ENUM_HELPER_RBF_CMD, FIO_EXT_RBF, "", "",
                                           "A binary file containing configuration data for use in flash or fuse programming."));
    table.add(ZYD_SOF_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, true, true, false,
                                           {}, false,
                                           {FIO_SOF_FILE},
                                           {}, {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {},
                                           {},
                                           "SRAM Object File (.sof)",
                                           false, false, PGM_COMMON_XML_ENUM_SOF, FIO_EXT_SOF, "", "",
                                           "A binary file containing the data for configuring all SRAM-based Norvex devices."));
    table.add(ZYD_CCERT_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, true, true, false,
                                           {}, true,
                                           {},
                                           {}, {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {},
                                           {},
                                           "Velmora Compact Certificate File (.ccert)",
                                           false, false, PGM_COMMON_XML_ENUM_CCERT, FIO_EXT_CCERT, "", "",
                                           "A Velmora Compact Certificate File that stores the data for use in device provisioning."));
    table.add(ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, true, true, false,
                                           {}, true,
                                           {},
                                           {}, {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {},
                                           {},
                                           "Non-JTAG provision Raw Binary File (.rbf)",
                                           false, false, PGM_COMMON_XML_ENUM_NON_JTAG_PROVISION_RBF, FIO_EXT_RBF, "", "",
                                           "A binary file containing configuration data for use in Non-JTAG provisiooning."));
    table.add(ZYD_RIM_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(true, false, false, true, true, false,
                                           {}, false,
                                           {FIO_RBF_FILE},
                                           {}, {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {},
                                           {},
                                           "Reference Integrity Manifest File (.rim)",
                                           false, false, PGM_COMMON_XML_ENUM_RIM, FIO_EXT_RIM, "", "",
                                           "A reference manifest will contain the measurements derived from one or more Raw Binary File(s)."));
    table.add(ZYD_ATTEST_BIN_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(false, false, false, true, true, false,
                                           {}, false,
                                           {FIO_ATTEST_CERT1_FILE, FIO_ATTEST_CERT2_FILE},
                                           {}, {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {},
                                           {},
                                           "Binary file for attestation authority certificate chain (.bin)",
                                           false, false, PGM_COMMON_XML_ENUM_ATTEST_BIN, FIO_EXT_BIN, "", "",
                                           "A binary file containing authority certificate chain, e.g. attest_root_0.bin."));
    table.add(ZYD_SPDM_CHAIN_FILE_TYPE,
              ZYD_DB_OUTPUT_FILE_TYPE_DATA(false, false, false, true, true, false,
                                           {}, false,
                                           {FIO_ATTEST_CERT1_FILE, FIO_ATTEST_CERT2_FILE},
                                           {}, {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {},
                                           {},
                                           "Security Protocol and Data Model (SPDM) Chain file for attestation authority certificate chain (.chain)",
                                           false, false, PGM_COMMON_XML_ENUM_SPDM_CHAIN, FIO_EXT_CHAIN, "", "",
                                           "A Security Protocol and Data Model (SPDM) Chain File containing authority certificate chain, e.g. attest_root_0.chain."));
}

// Command parameters, in source order.
void enter_cmd_params(CMD_PARAM_TABLE& table)
{
    table.add(ZYD_CMD_PARAM_INVALID, no_content());
    table.add(ZYD_CMD_PARAM_RAW_FILE_RAW_FILE, no_content());
    table.add(ZYD_CMD_PARAM_RAW_FILE_BITSWAP,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "",
                                    "Swap bit order within a byte of Raw Data File (*.hex,*.rbf,*.bin,*.img).",
                                    {}, {}, {},
                                    {FIO_HEX_FILE, FIO_RBF_FILE, FIO_BIN_FILE, FIO_IMG_FILE}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_RAW_FILE_TYPE, no_content());
    table.add(ZYD_CMD_PARAM_RAW_FILE_ID, no_content());
    table.add(ZYD_CMD_PARAM_RAW_FILE_UDS_PUF,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "",
                                    "Specifies the Raw Data File (*.puf,*.wkey) is using the Unique Device Secret (UDS) Physically Unclonable Function (PUF).",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {FIO_PUF_FILE, FIO_WKEY_FILE}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_E_ADDR, no_content());
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_RESERVED, no_content());
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID, no_content());
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_S_ADDR, no_content());
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_FIXED_E_ADDR, no_content());
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_FIXED_S_ADDR, no_content());
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_SIZE, no_content());
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_EXTRA_SPACE, no_content());
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_E_ADDR,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_RESERVED,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_S_ADDR,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_FIXED_E_ADDR,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_FIXED_S_ADDR,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_SIZE,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_EXTRA_SPACE,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_MBR_TYPE,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_MBR_S_ADDR,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_MBR_E_ADDR,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_TYPE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "device",
                                    "Specifies the configuration device.",
                                    {}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_ID, no_content());
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_CHIP_SELECT,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_POWER_ON_SCHEME,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "power_on_scheme",
                                    "",
                                    {}, {}, {},
                                    {}, {},
                                    true, PGM_COMMON_INI_TYPE_BOOLEAN, 7));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_USER_IOS_WEAK_PULLUP,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "enable_user_ios_weak_pullup",
                                    "Enable user I/Os weak pull up during configuration for ZENTH 10 devices.",
                                    {DEV_FAMILY_XANKOBEL}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_CONFIG_FROM_CFM0_ONLY,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "config_from_cfm0_only",
                                    "When enabled in ZENTH 10 dual image designs this will disable the CONFIG_SEL pin, the ZENTH 10 device will then configure from CFM0 only. If configuration fails the device will stop and wait for reconfiguration. It will not fall-back to the CFM1 in this mode.",
                                    {DEV_FAMILY_XANKOBEL}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_ISP_SOURCE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "isp_source",
                                    "Use secondary image ISP data as default setting when available for ZENTH 10 devices.",
                                    {DEV_FAMILY_XANKOBEL}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_VERIFY_PROTECT,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "enable_verify_protect",
                                    "Enable design security verify protect for ZENTH 10 devices.",
                                    {DEV_FAMILY_XANKOBEL}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_ENCRYPTED_POF_ONLY,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "enable_encrypted_pof_only",
                                    "Accepts encrypted POF only for ZENTH 10 devices.",
                                    {DEV_FAMILY_XANKOBEL}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_WATCHDOG_VALUE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "watchdog_value",
                                    "Enables and specifies the dual boot watchdog value as a hexadecimal number for ZENTH 10 devices.",
                                    {DEV_FAMILY_XANKOBEL}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_UFM_SOURCE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "ufm_source",
                                    "ZENTH 10 device User Flash Memory source.",
                                    {DEV_FAMILY_XANKOBEL}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_UFM_SOURCE_FILE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "ufm_source_file",
                                    "ZENTH 10 device User Flash Memory memory file, accepts either Hexadecimal Record-Format Files (*.hex) or Memory Initialization Files (*.mif).",
                                    {DEV_FAMILY_XANKOBEL}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_JTAG_SECURITY,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "enable_jtag_security",
                                    "Enable JTAG Security feature.",
                                    {DEV_FAMILY_XANKOBEL}, {}, {},
                                    {}, {},
                                    true, PGM_COMMON_INI_TYPE_BOOLEAN, 3));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_SPI_MODE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "enable_spi_mode",
                                    "Configure device in Active Serial mode after power-up.",
                                    {DEV_FAMILY_XANKOBEL}, {}, {},
                                    {}, {},
                                    true, PGM_COMMON_INI_TYPE_BOOLEAN, 6));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_FALLBACK_ADDRESS,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "fallback_address",
                                    "Specifies the fallback image location address in ZKOQ configuration device.",
                                    {DEV_FAMILY_XANKOBEL}, {}, {},
                                    {}, {},
                                    true, PGM_COMMON_INI_TYPE_BOOLEAN, 6));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_FORCE_SSMCLK_TO_USE_ISMCLK,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "force_ssmclk_to_use_ismclk",
                                    "Force SSM clock to use internal oscillator clock.",
                                    {DEV_FAMILY_XANKOBEL}, {}, {},
                                    {}, {},
                                    true, PGM_COMMON_INI_TYPE_BOOLEAN, 6));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_TEST,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "enable_test",
                                    "",
                                    {DEV_FAMILY_XANKOBEL}, {}, {},
                                    {}, {},
                                    true, PGM_COMMON_INI_TYPE_ENCRYPTED_TIMING_BOOLEAN, 1));
    table.add(ZYD_CMD_PARAM_FLASH_DEVICE_DISABLE_TEST,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "disable_test",
                                    "",
                                    {DEV_FAMILY_XANKOBEL}, {}, {},
                                    {}, {},
                                    true, PGM_COMMON_INI_TYPE_ENCRYPTED_TIMING_BOOLEAN, 1));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH, no_content());
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_HPS_PATH,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "hps_path",
                                    "Specifies the HPS bootloader file in Hexadecimal Record-Format (*.hex).",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {FIO_SOF_FILE}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_COMPRESSION,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "compression",
                                    "Controls whether the configuration data sent to the FPGA device is compressed. compression=ON|OFF(default)",
                                    {}, {}, {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN},
                                    {FIO_SOF_FILE, FIO_PMSF_FILE}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_ENHANCED_COMPRESSION,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION},
                                    "enhanced_compression",
                                    "Controls whether the partial reconfiguration data sent to the FPGA device is compressed via enhanced compression algorithm. Turning this on requires you to enable enhanced decompression on the PR IP. enhanced_compression=ON|OFF(default)",
                                    {}, {}, {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN},
                                    {FIO_PMSF_FILE}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_DECOMPRESSION_DURING_PR,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "bitstream_decompression_during_pr",
                                    "Controls whether the configuration data sent to the FPGA device during Partial Reconfiguration is compressed. bitstream_decompression_during_pr=ON|OFF(default)",
                                    {DEV_FAMILY_UMBRAVEL}, {}, {},
                                    {FIO_PMSF_FILE}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_DECRYPTION_DURING_PR,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "bitstream_decryption_during_pr",
                                    "Controls whether the configuration data sent to the FPGA device during Partial Reconfiguration is encrypted. bitstream_decryption_during_pr=ON|OFF(default)",
                                    {DEV_FAMILY_UMBRAVEL}, {}, {},
                                    {FIO_PMSF_FILE}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENHANCED_COMPRESSION},
                                    "",
                                    "",
                                    {}, {}, {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN, DEV_FAMILY_SELVANE10LP},
                                    {FIO_SOF_FILE, FIO_PMSF_FILE}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_NON_VOLATILE_KEY,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, ZYD_CMD_PARAM_BITSTREAM_PATH_DECRYPTION_DURING_PR}, {}, {},
                                    "non_volatile_key",
                                    "Enable non volatile key feature. non_volatile_key=ON|OFF(default)",
                                    {}, {}, {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN, DEV_FAMILY_SELVANE10LP, DEV_FAMILY_XANKOBEL},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_EKP_FILE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, ZYD_CMD_PARAM_BITSTREAM_PATH_DECRYPTION_DURING_PR}, {}, {},
                                    "ekp_file",
                                    "Specifies the target encrypted key programming file (*.ekp).",
                                    {}, {}, {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN, DEV_FAMILY_SELVANE10LP},
                                    {FIO_SOF_FILE, FIO_PMSF_FILE}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_VLK_FILE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, ZYD_CMD_PARAM_BITSTREAM_PATH_DECRYPTION_DURING_PR}, {}, {},
                                    "vlk_file",
                                    "Specifies the target encryption lock file (*.vlk).",
                                    {DEV_FAMILY_UMBRAVEL, DEV_FAMILY_SELVANE10GX}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_KEY1,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, ZYD_CMD_PARAM_BITSTREAM_PATH_DECRYPTION_DURING_PR}, {}, {},
                                    "key",
                                    "Specifies the encryption key id from key_file.",
                                    {}, {}, {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN, DEV_FAMILY_SELVANE10LP},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_KEY2,
              ZYD_DB_CMD_PARAM_DATA(false, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_KEY1}, {}, {},
                                    "key2",
                                    "Specifies the second key id, the second key id could be from key_file1 or key_file2.",
                                    {}, {}, {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN, DEV_FAMILY_SELVANE10LP},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE1,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, ZYD_CMD_PARAM_BITSTREAM_PATH_DECRYPTION_DURING_PR}, {}, {},
                                    "key_file",
                                    "Specifies the key file that contains key.",
                                    {}, {}, {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN, DEV_FAMILY_SELVANE10LP},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE2,
              ZYD_DB_CMD_PARAM_DATA(false, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_KEY1}, {}, {},
                                    "key_file2",
                                    "Specifies the second key file (*.key), the second key file contains key2.",
                                    {}, {}, {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN, DEV_FAMILY_SELVANE10LP},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_PR,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, ZYD_CMD_PARAM_BITSTREAM_PATH_DECRYPTION_DURING_PR}, {}, {},
                                    "no_pr",
                                    "Controls security option: Disables external Partial Reconfiguration. no_pr=0(default)|1|2|3",
                                    {DEV_FAMILY_UMBRAVEL, DEV_FAMILY_SELVANE10GX}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_JTAG_EXT,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, ZYD_CMD_PARAM_BITSTREAM_PATH_DECRYPTION_DURING_PR}, {}, {},
                                    "no_jtag_ext",
                                    "Controls security option: Disable other extended JTAG instructions. no_jtag_ext=0(default)|1|2|3",
                                    {DEV_FAMILY_UMBRAVEL, DEV_FAMILY_SELVANE10GX}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_JTAG_KEY,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, ZYD_CMD_PARAM_BITSTREAM_PATH_DECRYPTION_DURING_PR}, {}, {},
                                    "no_jtag_key",
                                    "Controls security option: Disables key-related JTAG instructions. no_jtag_key=0(default)|1|2|3",
                                    {DEV_FAMILY_UMBRAVEL, DEV_FAMILY_SELVANE10GX}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_OTP_KEY,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, ZYD_CMD_PARAM_BITSTREAM_PATH_DECRYPTION_DURING_PR}, {}, {},
                                    "no_otp_key",
                                    "Controls security option: Disable use of the non-volatile OTP fuse key. no_otp_key=0(default)|1|2|3",
                                    {DEV_FAMILY_UMBRAVEL, DEV_FAMILY_SELVANE10GX}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_LOCK_BATTERY_KEY,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, ZYD_CMD_PARAM_BITSTREAM_PATH_DECRYPTION_DURING_PR}, {}, {},
                                    "lock_battery_key",
                                    "Controls security option: Prevent the battery-backed key from being changed. lock_battery_key=0(default)|1|2|3",
                                    {DEV_FAMILY_UMBRAVEL, DEV_FAMILY_SELVANE10GX}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_JTAG,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, ZYD_CMD_PARAM_BITSTREAM_PATH_DECRYPTION_DURING_PR}, {}, {},
                                    "no_jtag",
                                    "Controls security option: Force the external JTAG pins into BYPASS mode. no_jtag=0(default)|1|2|3",
                                    {DEV_FAMILY_UMBRAVEL, DEV_FAMILY_SELVANE10GX}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_BATTERY_KEY,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, ZYD_CMD_PARAM_BITSTREAM_PATH_DECRYPTION_DURING_PR}, {}, {},
                                    "no_battery_key",
                                    "Controls security option: Disable use of the battery-backed key. no_battery_key=0(default)|1|2|3",
                                    {DEV_FAMILY_UMBRAVEL, DEV_FAMILY_SELVANE10GX}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_CONFIG,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, ZYD_CMD_PARAM_BITSTREAM_PATH_DECRYPTION_DURING_PR}, {}, {},
                                    "no_config",
                                    "Controls security option: Disable external full-configuration. no_config=0(default)|1|2|3",
                                    {DEV_FAMILY_UMBRAVEL, DEV_FAMILY_SELVANE10GX}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_EPOF_ONLY,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, ZYD_CMD_PARAM_BITSTREAM_PATH_DECRYPTION_DURING_PR}, {}, {},
                                    "epof_only",
                                    "Controls security option: Only allow encrypted, authenticated POFs. epof_only=0(default)|1|2|3",
                                    {DEV_FAMILY_UMBRAVEL, DEV_FAMILY_SELVANE10GX}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_HPS_JTAG,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, ZYD_CMD_PARAM_BITSTREAM_PATH_DECRYPTION_DURING_PR}, {}, {},
                                    "no_hps_jtag",
                                    "Controls security option: Force the internal HPS JTAG into BYPASS mode. no_hps_jtag=0(default)|1|2|3",
                                    {DEV_FAMILY_UMBRAVEL, DEV_FAMILY_SELVANE10GX}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_SECURE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, ZYD_CMD_PARAM_BITSTREAM_PATH_DECRYPTION_DURING_PR}, {}, {},
                                    "secure",
                                    "Controls security option: Enable other security measures. secure=2(default)|3",
                                    {DEV_FAMILY_UMBRAVEL, DEV_FAMILY_SELVANE10GX}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_SEU_RECOVERY,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "seu_recovery",
                                    "Generates binary file containing a bitstream to restore SEU features in partial reconfiguration (PR) sector. When a PR region is placed in a sector, any SEU features in this sector disable temporarily during the PR operation, and restore at the end of successful PR. If an error occurs during PR, you can manually restore the SEU features of that sector with this bitstream file. seu_recovery=ON|OFF",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {ZYD_PRRBF_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_RSU_UPGRADE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "rsu_upgrade",
                                    "Generates raw programming file containing a bitstream to upgrade the rsu firmware. rsu_upgrade=ON|OFF",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {FIO_SOF_FILE}, {ZYD_RPD_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_FW_SOURCE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "fw_source",
                                    "Specifies the firmware source file (*.zip) to include the signed firmware in bitstream.",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {FIO_SOF_FILE}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "signing",
                                    "Specifies the signing flow. signing=ON|OFF(default)",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {FIO_SOF_FILE, FIO_PMSF_FILE}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING_PEM_FILE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING}, {PGM_COMMON_XML_ENUM_ON}, {},
                                    "pem_file",
                                    "Specifies the private key pem file (*.pem) for PEM signing flow.",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {FIO_SOF_FILE, FIO_PMSF_FILE}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_SIGN_LATER,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "sign_later",
                                    "Do not sign the bitstream. sign_later=ON|OFF(default)",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {FIO_SOF_FILE, FIO_PMSF_FILE}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_FINALIZE_ENCRYPTION,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING}, {PGM_COMMON_XML_ENUM_ON}, {},
                                    "finalize_encryption",
                                    "Finalize the encryption of the bitstream. finalize_encryption=ON|OFF(default)",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {FIO_SOF_FILE, FIO_PMSF_FILE}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_VEK_FILE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_FINALIZE_ENCRYPTION}, {}, {},
                                    "vek_file",
                                    "Specifies the encryption key file (*.vek).",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {FIO_SOF_FILE, FIO_PMSF_FILE}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_FINALIZE_ENCRYPTION_LATER,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING}, {}, {},
                                    "finalize_encryption_later",
                                    "Do not finalize the encryption of the bitstream. finalize_encryption_later=ON|OFF(default)",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {FIO_SOF_FILE, FIO_PMSF_FILE}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_PASSWORD,
              ZYD_DB_CMD_PARAM_DATA(true, true, {}, {}, {},
                                    "password",
                                    "Specifies the password file of encryption key file (*.vek). password=password.txt",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {FIO_VEK_FILE}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_VKY_FILE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING}, {PGM_COMMON_XML_ENUM_ON}, {},
                                    "vky_file",
                                    "Specifies the velmora public root key file (*.vky).",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_HELPER_RBF_CMD_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_SMSF_FILE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "smsf_file",
                                    "Specify verification file for pmsf",
                                    {}, {}, {},
                                    {FIO_FILE_TYPE_85}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_APP_IMAGE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "app_image",
                                    "Specifies the application image (*.sof) to include in RSU upgrade bitstream.",
                                    {DEV_FAMILY_QALKREN}, {}, {},
                                    {FIO_SOF_FILE}, {ZYD_RPD_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_APP_IMAGE_HPS_PATH,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "app_image_hps_path",
                                    "Specifies the HPS bootloader file of RSU upgrade application image in Hexadecimal Record-Format (*.hex).",
                                    {DEV_FAMILY_QALKREN}, {}, {},
                                    {FIO_SOF_FILE}, {ZYD_RPD_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_APP_IMAGE_ONLY,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "app_image_only",
                                    "Generates RSU upgrade bitstream containing only DCMF and application image. app_image_only=ON|OFF",
                                    {DEV_FAMILY_QALKREN}, {}, {},
                                    {FIO_SOF_FILE}, {ZYD_RPD_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_FIRMWARE_ONLY,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "firmware_only",
                                    "Generates RSU upgrade bitstream containing only DCMF. Firmware_only=ON|OFF",
                                    {}, {}, {},
                                    {FIO_SOF_FILE}, {ZYD_RPD_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_RSU_VERSION,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "rsu_version",
                                    "Specifies the RSU version number.",
                                    {}, {}, {},
                                    {FIO_SOF_FILE}, {ZYD_RPD_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_RSU_BOOT_INFO,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "rsu_boot_info",
                                    "Specifies the binary file (*.rbf) containing the decision image bitstream for remote system upgrade. ",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {FIO_RBF_FILE}, {ZYD_RPD_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_PATH_CCERT_FILE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {ZYD_CMD_PARAM_BITSTREAM_PATH_FW_SOURCE}, {}, {},
                                    "ccert_file",
                                    "Specifies the compact certificate file (*.ccert) to be included.",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {FIO_SOF_FILE}, {ZYD_HELPER_RBF_CMD_FILE_TYPE, ZYD_RBF_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_BITSTREAM_ID, no_content());
    table.add(ZYD_CMD_PARAM_SETTINGS_MODE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "mode",
                                    "Specifies the configuration mode.",
                                    {}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_SETTINGS_CUSTOM_DB_DIR,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "custom_db_dir",
                                    "Specifies the custom database directory for flash configuration devices.",
                                    {}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, no_content());
    table.add(ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID_ADDR_MODE, no_content());
    table.add(ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID_ADDR_OFFSET, no_content());
    table.add(ZYD_CMD_PARAM_ASSIGNMENT_BITSTREAM_ID, no_content());
    table.add(ZYD_CMD_PARAM_ASSIGNMENT_BITSTREAM_ID_SECTION, no_content());
    table.add(ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, no_content());
    table.add(ZYD_CMD_PARAM_ASSIGNMENT_PAGE, no_content());
    table.add(ZYD_CMD_PARAM_FLASH_LOADER_FLASH_LOADER,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "flash_loader",
                                    "Specifies the helper device of serial flash loader.",
                                    {}, {}, {},
                                    {}, {ZYD_JIC_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_DIRECTION,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "count_dir",
                                    "Specifies the direction of the file content in Hexadecimal Record-Format (*.hex). count_dir = UP|DOWN(default)",
                                    {}, {}, {},
                                    {}, {ZYD_HEX_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_BITSWAP,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "bitswap",
                                    "Swap bit order within a byte of Raw Programming Data File (*.rpd). bitswap = ON|OFF(default)",
                                    {}, {}, {},
                                    {}, {ZYD_RPD_FILE_TYPE, ZYD_PERIPH_RPD_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_S_ADDR,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "start_address",
                                    "Specifies the start address of the file content in Hexadecimal Record-Format (*.hex).",
                                    {}, {}, {},
                                    {}, {ZYD_HEX_FILE_TYPE, ZYD_RPD_FILE_TYPE, ZYD_PERIPH_RPD_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_PUF_S_ADDR,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "puf_start_address",
                                    "Specifies the PUF start address of the file content.",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {ZYD_RPD_FILE_TYPE, ZYD_PERIPH_RPD_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_FILE_SYSTEM_S_ADDR,
              ZYD_DB_CMD_PARAM_DATA(true, true, {}, {}, {},
                                    "file_system_start_address",
                                    "Specifies the file system start address of the file content.",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_RPD_FILE_TYPE, ZYD_PERIPH_RPD_FILE_TYPE, ZYD_HELPER_RBF_CMD_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_FILE_SYSTEM_SIZE,
              ZYD_DB_CMD_PARAM_DATA(true, true, {}, {}, {},
                                    "file_system_size",
                                    "Specifies the file system size in bytes of the file content.",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_RPD_FILE_TYPE, ZYD_PERIPH_RPD_FILE_TYPE, ZYD_HELPER_RBF_CMD_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_FREQUENCY,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "frequency",
                                    "Specifies the TCK frequency of Serial Vector Format file (*.svf). frequency=100KHz|6MHz|...",
                                    {}, {}, {},
                                    {}, {ZYD_SVF_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_VOLTAGE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "voltage",
                                    "Specifies the voltage of Serial Vector Format file (*.svf). voltage=1_5V|1_8V|2_5V|3_3V|5_0V",
                                    {}, {}, {},
                                    {}, {ZYD_SVF_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_OPERATION,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "operation",
                                    "Specifies the operation of Serial Vector Format file (*.svf). operation = P|V|PV",
                                    {}, {}, {},
                                    {}, {ZYD_SVF_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_USE_RELATIVE,
              ZYD_DB_CMD_PARAM_DATA(true, true, {}, {}, {},
                                    "use_relative",
                                    "Specifies to use relative addressing mode when converting to Raw Programming File (*.rpd).",
                                    {}, {}, {},
                                    {}, {ZYD_RPD_FILE_TYPE, ZYD_PERIPH_RPD_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_DIRECTION,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "Specifies the direction of the file content in Hexadecimal Record-Format (*.hex). count_dir = UP|DOWN(default)",
                                    {}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_BITSWAP,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "bitswap",
                                    "Swap bit order within a byte of Raw Programming Data File (*.rpd). bitswap = ON|OFF(default)",
                                    {}, {}, {},
                                    {}, {ZYD_SEC_RPD_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_S_ADDR,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "Specifies the start address of the file content in Hexadecimal Record-Format (*.hex).",
                                    {}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_PUF_S_ADDR,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "Specifies the PUF start address of the file content.",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_FILE_SYSTEM_S_ADDR,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "Specifies the file system start address of the file content.",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_FILE_SYSTEM_SIZE,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "Specifies the file system size in bytes of the file content.",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_FREQUENCY,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "Specifies the TCK frequency of  Serial Vector Format file (*.svf).",
                                    {}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_VOLTAGE,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "Specifies the voltage of  Serial Vector Format file (*.svf).",
                                    {}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_OPERATION,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "Specifies the operation of  Serial Vector Format file (*.svf). operation = P|V|PB",
                                    {}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_USE_RELATIVE,
              ZYD_DB_CMD_PARAM_DATA(false, false, {}, {}, {},
                                    "",
                                    "Specifies to use relative addressing mode when converting to Raw Programming File (*.rpd).",
                                    {}, {}, {},
                                    {}, {},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE, no_content());
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_NAME, no_content());
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID, no_content());
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID, no_content());
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID_SECTION, no_content());
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_HPS,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "hps",
                                    "Split programming file into core.rbf and periph file for HPS. hps=ON|OFF",
                                    {}, {}, {},
                                    {}, {ZYD_PERIPH_RBF_FILE_TYPE, ZYD_PERIPH_JIC_FILE_TYPE, ZYD_PERIPH_POF_FILE_TYPE, ZYD_PERIPH_RPD_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_DIRECTORY, no_content());
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, no_content());
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_NAME, no_content());
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_CVP,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "cvp",
                                    "Split programming file into core.rbf and periph file for CVP. cvp=ON|OFF",
                                    {}, {}, {},
                                    {}, {ZYD_PERIPH_RBF_FILE_TYPE, ZYD_PERIPH_JIC_FILE_TYPE, ZYD_PERIPH_POF_FILE_TYPE, ZYD_JAM_FILE_TYPE, ZYD_JBC_FILE_TYPE, ZYD_SVF_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_DEVICE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "helper_device",
                                    "Specifies the helper device of user public key (*.vky), user encryption key (*.vek) and fuse (*.fuse)  programming. helper_device=3KQ450JT4R1",
                                    {}, {}, {},
                                    {FIO_VKY_FILE, FIO_VEK_FILE, FIO_FUSE_FILE}, {ZYD_JAM_FILE_TYPE, ZYD_JBC_FILE_TYPE, ZYD_SVF_FILE_TYPE, ZYD_HELPER_RBF_CMD_FILE_TYPE, ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_SUBTYPE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "subtype",
                                    "Specifies the type of Programmer Factory Helper Image (*.rbf). subtype = QSPI|FUSE|PROVISION",
                                    {}, {}, {},
                                    {}, {ZYD_HELPER_RBF_CMD_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_RSU_BOOT,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "rsu_boot",
                                    "Generates a binary file containing the decision image bitstream for remote system upgrade. rsu_boot=ON|OFF",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {FIO_SOF_FILE}, {ZYD_RBF_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_ALLOW_DEVICE_STATE,
              ZYD_DB_CMD_PARAM_DATA(true, true, {}, {}, {},
                                    "allow_device_state",
                                    "Specify the device state information in device status measurement. The value will be inverted and stored.",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_RIM_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_ALIAS_KEY_TWEAK,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "alias_key_tweak",
                                    "Specifies the value to change the key tweak value.",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {FIO_SOF_FILE}, {ZYD_RBF_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_QSPI_CS,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "qspi_cs",
                                    "Specifies the chip select value.",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {ZYD_HELPER_RBF_CMD_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_USE_QSPI_CS, no_content());
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_ALIAS_L1,
              ZYD_DB_CMD_PARAM_DATA(true, true, {}, {}, {},
                                    "alias_l1",
                                    "Specifies the generation of Alias L1 certificate for platform attestation with SPDM protocol. alias_l1=ON|OFF",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {ZYD_HELPER_RBF_CMD_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_CCERT_TYPE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "ccert_type",
                                    "Specifies the type of Velmora Compact Certificate (*.ccert). ccert_type = IID_PUF_WRAPPED_AES_KEY|UDS_IID_PUF_WRAPPED_AES_KEY |BBRAM_WRAPPED_AES_KEY|BBRAM_IID_PUF_WRAPPED_AES_KEY |BBRAM_UDS_IID_PUF_WRAPPED_AES_KEY|EFUSE_WRAPPED_AES_KEY |CANCEL_KEY_HASH|CANCEL_NORVEX_KEY |CANCEL_OWNER_KEY|PTS_COUNTER |SVN_COUNTER_A|SVN_COUNTER_B |SVN_COUNTER_C|SVN_COUNTER_D |PR_PUBKEY_PROG_AUTH|DEVICE_PERMIT_KILL|CANCEL_OLD_SERVICE_ROOT_KEY|PROV_SERVICE_ROOT_KEY",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_CCERT_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_IV,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "iv",
                                    "Specifies the initialization vector in hexadecimal format for AES key wrapping.",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_CCERT_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_VEK_FILE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "vek_file",
                                    "Specifies the encryption key file (*.vek).",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_CCERT_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_PASSWORD,
              ZYD_DB_CMD_PARAM_DATA(true, true, {}, {}, {},
                                    "password",
                                    "Specifies the password file of encryption key file (*.vek). password=password.txt",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_CCERT_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_CANCEL_KEY,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "cancel_key",
                                    "Specifies the key cancellation ID in decimal format.",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_CCERT_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_COUNTER_VALUE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "counter",
                                    "Specifies the counter value in decimal format.",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_CCERT_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_SIGNING_PEM_FILE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "pem_file",
                                    "Specifies the private key pem file (*.pem) for PEM signing flow.",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_CCERT_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_SIGNING_VKY_FILE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "vky_file",
                                    "Specifies the velmora public root key file (*.vky).",
                                    {DEV_FAMILY_QALKREN, DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_CCERT_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_OWNER_VKY_FILE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "owner_vky_file",
                                    "Specifies the velmora public root key file (*.vky) that provisioned to the owner root hash. Allow input of multiple .vky files with ; as separator.",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {ZYD_CCERT_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_ID,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "id",
                                    "Specifies the identifier in alphanumeric format.",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {ZYD_CCERT_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_PR_SLOT,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "pr_slot",
                                    "Specifies the cancelled owner root hash slot that is allowed to be programmed by the partial reconfiguration (PR) bitstream owner.",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {ZYD_CCERT_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_MEASUREMENT_IDX,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "measurement_idx",
                                    "Specifies the measurement index for attestation measurement. The value must be 16 to 31.",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {ZYD_CCERT_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_ENTROPY,
              ZYD_DB_CMD_PARAM_DATA(true, true, {}, {}, {},
                                    "entropy",
                                    "Specifies the user entropy.",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_CCERT_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_NON_VOLATILE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "non_volatile",
                                    "Specifies the virtual fusing.",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_CCERT_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_SDOS_TEST_MODE,
              ZYD_DB_CMD_PARAM_DATA(true, true, {}, {}, {},
                                    "sdos_test_mode",
                                    "Specifies the cryto validation mode.",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_CCERT_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_AUTH_OBJ,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "auth_obj",
                                    "Specifies the authentication object  for external authentication.The value must be either the path to the object file (.bin) or the SHA384 hash value of the object file for authentication. If SHA384 hash value is specified, the value must be in HEX string with 48 bytes length.",
                                    {DEV_FAMILY_JOLTVARN}, {}, {},
                                    {}, {ZYD_CCERT_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_VKY_FILE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "vky_file",
                                    "Specify the public root key file (.vky) for owner root public key hash programming. Allow input of multiple .vky files with ; as separator.",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_FUSE_FILE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "fuse_file",
                                    "Specify the fuse file (.fuse) for user eFuse programming.",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_CCERT_FILE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "ccert_file",
                                    "Specify the signed compact certificate file (.ccert) for device provisioning. Allow input of multiple .ccert files with ; as separator.",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_SERVICE_ROOT_KEY,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "service_root_key",
                                    "Specify service root key provision. service_root_key=ON|OFF(default)",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_FW_SOURCE,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "fw_source",
                                    "Specifies the firmware source file (*.zip) to include the signed firmware in bitstream.",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_NON_VOLATILE_KEY,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "non_volatile_key",
                                    "Specify the option to enable non-volatile key feature. non_volatile_key=ON|OFF(default)",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_SDOS_TEST_MODE,
              ZYD_DB_CMD_PARAM_DATA(true, true, {}, {}, {},
                                    "sdos_test_mode",
                                    "Specify the option to enable SDOS test mode feature. sdos_test_mode=ON|OFF(default)",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_ENTROPY,
              ZYD_DB_CMD_PARAM_DATA(true, true, {}, {}, {},
                                    "entropy",
                                    "Specifies the user entropy.",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_PASSWORD,
              ZYD_DB_CMD_PARAM_DATA(true, false, {}, {}, {},
                                    "password",
                                    "Specifies the password file of encryption key file (*.vek). password=password.txt",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_EFUSE_WRITE_DISABLE,
              ZYD_DB_CMD_PARAM_DATA(true, true, {}, {}, {},
                                    "efuse_write_disable",
                                    "Specify to enable virtual fusing. efuse_write_diasble=ON|OFF(default)",
                                    {DEV_FAMILY_JOLTVARN, DEV_FAMILY_ZERKVARN}, {}, {},
                                    {}, {ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE},
                                    false, PGM_COMMON_INI_TYPE_NONE, 0));
    table.add(ZYD_CMD_PARAM_CERT_CERT, no_content());
}

// The three tables, built in this order and destroyed in the reverse order.
struct DB_TABLES
{
    CONFIG_MODE_TABLE modes;
    OUTPUT_FILE_TYPE_TABLE types;
    CMD_PARAM_TABLE params;

    DB_TABLES()
    {
        enter_config_modes(modes);
        enter_output_file_types(types);
        enter_cmd_params(params);
    }
};

// Built on first use, which is at the latest while the library loads (below); a unit whose static
// initialisation queries the database earlier still finds complete tables.
const DB_TABLES& tables()
{
    static const DB_TABLES built;
    return built;
}

[[maybe_unused]] const DB_TABLES& tables_at_load = tables();

const CONFIG_MODE_TABLE& modes() { return tables().modes; }
const OUTPUT_FILE_TYPE_TABLE& types() { return tables().types; }
const CMD_PARAM_TABLE& params() { return tables().params; }

using MODE = ZYD_DB_CONFIG_MODE_DATA;
using TYPE = ZYD_DB_OUTPUT_FILE_TYPE_DATA;
using PARAM = ZYD_DB_CMD_PARAM_DATA;
} // namespace

// Configuration modes.
std::vector<PGMIO_CONFIG_SCHEME> ZYD_DB::get_all_config_mode_keys() { return modes().keys(); }
bool ZYD_DB::is_enabled(PGMIO_CONFIG_SCHEME s, bool v) { return modes().is(s, &MODE::enabled, v); }
bool ZYD_DB::get_enabled(PGMIO_CONFIG_SCHEME s) { return modes().get(s, &MODE::enabled); }
bool ZYD_DB::is_xml_enum(PGMIO_CONFIG_SCHEME s, PGM_COMMON_XML_ENUM v) { return modes().is(s, &MODE::xml_enum, v); }
PGM_COMMON_XML_ENUM ZYD_DB::get_xml_enum(PGMIO_CONFIG_SCHEME s) { return modes().get(s, &MODE::xml_enum); }
std::vector<ZYD_FILE_TYPE> ZYD_DB::get_output_file_type(PGMIO_CONFIG_SCHEME s)
{
    return modes().get(s, &MODE::output_file_type);
}
bool ZYD_DB::supports_output_file_type(PGMIO_CONFIG_SCHEME s, ZYD_FILE_TYPE v)
{
    return modes().supports(s, &MODE::output_file_type, v);
}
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
bool ZYD_DB::get_no_input_file(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::no_input_file); }
bool ZYD_DB::is_require_flash_loader(ZYD_FILE_TYPE t, bool v)
{
    return types().is(t, &TYPE::require_flash_loader, v);
}
bool ZYD_DB::get_require_flash_loader(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::require_flash_loader); }
bool ZYD_DB::is_has_option(ZYD_FILE_TYPE t, bool v) { return types().is(t, &TYPE::has_option, v); }
bool ZYD_DB::get_has_option(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::has_option); }
bool ZYD_DB::is_xml_enum(ZYD_FILE_TYPE t, PGM_COMMON_XML_ENUM v) { return types().is(t, &TYPE::xml_enum, v); }
PGM_COMMON_XML_ENUM ZYD_DB::get_xml_enum(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::xml_enum); }
bool ZYD_DB::is_fio_ext_enum(ZYD_FILE_TYPE t, FIO_EXTENSION_TYPE v) { return types().is(t, &TYPE::fio_ext_enum, v); }
FIO_EXTENSION_TYPE ZYD_DB::get_fio_ext_enum(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::fio_ext_enum); }
std::vector<ZYD_FILE_TYPE> ZYD_DB::get_secondary_file_type(ZYD_FILE_TYPE t)
{
    return types().get(t, &TYPE::secondary_file_type);
}
bool ZYD_DB::supports_secondary_file_type(ZYD_FILE_TYPE t, ZYD_FILE_TYPE v)
{
    return types().supports(t, &TYPE::secondary_file_type, v);
}
std::vector<FIO_FILE_TYPE> ZYD_DB::get_input_file_type(ZYD_FILE_TYPE t) { return types().get(t, &TYPE::input_file_type); }
bool ZYD_DB::supports_input_file_type(ZYD_FILE_TYPE t, FIO_FILE_TYPE v)
{
    return types().supports(t, &TYPE::input_file_type, v);
}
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
bool ZYD_DB::is_enabled(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, bool v) { return params().is(p, &PARAM::enabled, v); }
bool ZYD_DB::get_enabled(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p) { return params().get(p, &PARAM::enabled); }
bool ZYD_DB::is_hidden(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, bool v) { return params().is(p, &PARAM::hidden, v); }
bool ZYD_DB::get_hidden(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p) { return params().get(p, &PARAM::hidden); }
bool ZYD_DB::is_enabled_by_ini(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, bool v)
{
    return params().is(p, &PARAM::enabled_by_ini, v);
}
bool ZYD_DB::get_enabled_by_ini(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p) { return params().get(p, &PARAM::enabled_by_ini); }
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
bool ZYD_DB::supports_dependent_param(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM v)
{
    return params().supports(p, &PARAM::dependent_param, v);
}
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
std::vector<ZYD_FILE_TYPE> ZYD_DB::get_supported_output_file_type(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p)
{
    return params().get(p, &PARAM::supported_output_file_type);
}
bool ZYD_DB::supports_supported_output_file_type(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, ZYD_FILE_TYPE v)
{
    return params().supports(p, &PARAM::supported_output_file_type, v);
}
bool ZYD_DB::is_option_name(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, std::string s) { return params().is(p, &PARAM::option_name, s); }
std::string ZYD_DB::get_option_name(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p) { return params().get(p, &PARAM::option_name); }
bool ZYD_DB::is_description(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p, std::string s) { return params().is(p, &PARAM::description, s); }
std::string ZYD_DB::get_description(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM p) { return params().get(p, &PARAM::description); }
