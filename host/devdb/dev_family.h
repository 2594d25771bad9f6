// Device families of the device database, by the numbers that databases and image files store:
// never renumber. Only the families that the system's tables and checks name are listed.
#ifndef DEV_FAMILY_H
#define DEV_FAMILY_H

#include <cstdint>

enum DEV_FAMILY_ENUM : std::uint32_t
{
    DEV_FAMILY_INVALID = 0,
    DEV_FAMILY_ASC = 10,
    DEV_FAMILY_SELVANE10GX = 15,
    DEV_FAMILY_SELVANE10LP = 16,
    DEV_FAMILY_ZERKVARN = 23,
    DEV_FAMILY_ZKO1 = 25,
    DEV_FAMILY_ZKO2 = 26,
    DEV_FAMILY_JOLTVARN = 28,
    DEV_FAMILY_NORVEX_CFI = 40,
    DEV_FAMILY_ZENTHV = 48,
    DEV_FAMILY_QALKREN = 49,
    DEV_FAMILY_UMBRAVEL = 51,
    DEV_FAMILY_QESTVARN = 63,
    DEV_FAMILY_OSTEVAL = 70,
    DEV_FAMILY_XANKOBEL = 73,
    DEV_FAMILY_GENERIC = 74, // names no family
};

#endif
