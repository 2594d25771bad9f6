// Configuration schemes of the writer library and their display names.
// The numbers are stored in setup databases and image files: never renumber.
#ifndef PGMIO_CONFIG_SCHEME_H
#define PGMIO_CONFIG_SCHEME_H

#include <cstdint>

// Numbers the configuration schemes and gives each a display name through a table indexed by the
// same number, so that scheme 7 yields "Active Serial". The enum and the table must therefore keep
// the same order. The fixed 32-bit base lets a stored number be cast to the enum even when it
// names no scheme, so compare it with the count before using it as an index.
enum PGMIO_CONFIG_SCHEME : std::uint32_t
{
    PGMIO_CONFIG_SCHEME_PS_1BIT = 0,
    PGMIO_CONFIG_SCHEME_PS_2BIT = 1,
    PGMIO_CONFIG_SCHEME_PS_4BIT = 2,
    PGMIO_CONFIG_SCHEME_PS_8BIT = 3,
    PGMIO_CONFIG_SCHEME_PP_ASYNC = 4,
    PGMIO_CONFIG_SCHEME_PP_SYNC = 5,
    PGMIO_CONFIG_SCHEME_FPP = 6,
    PGMIO_CONFIG_SCHEME_AS = 7,
    PGMIO_CONFIG_SCHEME_AP = 8,
    PGMIO_CONFIG_SCHEME_AP_CASCADE = 9,
    PGMIO_CONFIG_SCHEME_PP_X8 = 10,
    PGMIO_CONFIG_SCHEME_PP_X16 = 11,
    PGMIO_CONFIG_SCHEME_PP_X32 = 12,
    // Related schemes are not adjacent, as Active Serial is 7 and its x4 form 13, so a range test
    // cannot pick out a family.
    PGMIO_CONFIG_SCHEME_AS_X4 = 13,
    PGMIO_CONFIG_SCHEME_INTERNAL = 14,
    PGMIO_CONFIG_SCHEME_SINGLE_IMAGE = 15,
    PGMIO_CONFIG_SCHEME_SINGLE_IMAGE_ERAM = 16,
    PGMIO_CONFIG_SCHEME_SINGLE_COMP_IMAGE = 17,
    PGMIO_CONFIG_SCHEME_SINGLE_COMP_IMAGE_ERAM = 18,
    PGMIO_CONFIG_SCHEME_DUAL_COMP_IMAGES = 19,
    PGMIO_CONFIG_SCHEME_KWST_X8 = 20,
    PGMIO_CONFIG_SCHEME_KWST_X16 = 21,
    PGMIO_CONFIG_SCHEME_KWST_X32 = 22,
    PGMIO_CONFIG_SCHEME_SDMMC_X4 = 23,
    PGMIO_CONFIG_SCHEME_SDMMC_X8 = 24,
    PGMIO_CONFIG_SCHEME_ILLEGAL = 25, // no scheme set
};

// One more than the highest number, 25. Raise it with each added scheme and name: a name too many
// does not compile, while a missing one leaves a null pointer at the table's end.
constexpr std::uint32_t PGMIO_CONFIG_SCHEME_COUNT = 26;

// Display names, indexed by scheme.
inline constexpr const char* PGMIO_CONFIG_SCHEME_STR[PGMIO_CONFIG_SCHEME_COUNT] = {
    "1-bit Passive Serial",
    "2-bit Passive Serial",
    "4-bit Passive Serial",
    "8-bit Passive Serial",
    "Passive Parallel Asynchronous",
    "Passive Parallel Synchronous",
    "Fast Passive Parallel",
    "Active Serial",
    "Active Parallel",
    "Active Parallel Cascade",
    "Passive Parallel x8",
    "Passive Parallel x16",
    "Passive Parallel x32",
    "Active Serial x4",
    "Internal Configuration",
    "Single Internal Image",
    "Single Internal Image With ERAM",
    "Single Internal Compressed Image",
    "Single Internal Compressed Image with ERAM",
    "Dual Compressed Internal Images",
    "KWST x8",
    "KWST x16",
    "KWST x32",
    "SDMMC x4",
    "SDMMC x8",
    "Illegal Configuration Scheme",
};

#endif
