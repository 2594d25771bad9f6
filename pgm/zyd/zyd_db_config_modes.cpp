// The device database's table of configuration modes.
#include "zyd_db_internal.h"

using namespace zyd_db_internal;

// Configuration modes, in source order.
void zyd_db_internal::enter_config_modes(CONFIG_MODE_TABLE& table)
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
