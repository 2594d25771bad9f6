// The fixture's data. Every name and number is fictional; README.md lists what each row is for.
#include "devdb_fixture.h"

#include "pgm_device.h"

#include <iterator>

namespace devdb_fixture
{
namespace
{
// Turns a scheme number into its bit, so that a set of schemes fits one 32-bit mask. The number
// must be below 32, as a larger shift is undefined.
constexpr std::uint32_t scheme(unsigned number) { return 1u << number; }

// Passive serial, the passive parallel widths, active serial (x1 and x4) and KWST.
constexpr std::uint32_t EXTERNAL_SCHEMES = scheme(0) | scheme(7) | scheme(10) | scheme(11) | scheme(12) | scheme(13) |
                                           scheme(20) | scheme(21) | scheme(22);
// The internal-flash images.
constexpr std::uint32_t INTERNAL_SCHEMES = scheme(15) | scheme(16) | scheme(17) | scheme(18) | scheme(19);
// Bits 7 and 13, that is 0x80 | 0x2000 = 0x2080.
constexpr std::uint32_t ACTIVE_SERIAL = scheme(7) | scheme(13);

// The enumeration names just two numbers. Its fixed 32-bit underlying type makes the cast valid
// for other values too, so rows can use numbers without an enumerator.
constexpr DEV_DEVICE_ENUM number(std::uint32_t value) { return static_cast<DEV_DEVICE_ENUM>(value); }
// Equal in value to MIB but counted in bits, so the two must not be swapped: 128 * MBIT is
// 0x8000000 bits or 16 MiB, the density that VQF128M states as 16 * MIB. A mix-up would be wrong
// by a factor of 8.
constexpr std::uint64_t MBIT = 0x100000; // capacities of the device table are in bits
// 64 bits wide because the largest densities need it: 4096 * MIB is already 2^32 and would wrap to
// 0 in 32 bits.
constexpr std::uint64_t MIB = 0x100000;  // densities of the flash database in bytes
// The device class of serial configuration devices.
constexpr std::uint32_t SERIAL_CONFIG = PGM_DEVICE_CLASS_SERIAL_CONFIG;
} // namespace

// Rows are filled by position, in the column order given below, so a new field in the middle of
// DEVICE shifts the values after it. Rows that stop after the file-system flag leave the
// add-device fields at their defaults. The rows keep some rules: device numbers are unique, the
// virtual mask holds only schemes also set in modes, and a row has a block size other than 0
// exactly when it has boot info. Some rows form pairs for comparison: the two JOLTVARN devices
// differ only in name, number and file system, and ZKC1Q64 and ZKC1P64 only in name, number and
// class.
const DEVICE DEVICES[] = {
    // name             number        family                     modes              virtual        files   bits
    //                                                           dev-info: has, boot info, block size, file system
    // Configuration devices: their capacity is the density of a built-in flash device.
    //                                                           add-device list: class, osteval kind, ASC enabled
    {"CFGA4",           number(2001), DEV_FAMILY_ASC,            ACTIVE_SERIAL,     0,             0,      4 * MBIT,
                                                                 false, false, 0, false, SERIAL_CONFIG, false, false},
    {"CFGQ128",         number(2002), DEV_FAMILY_ASC,            ACTIVE_SERIAL,     scheme(13),    0,      128 * MBIT,
                                                                 false, false, 0, false, SERIAL_CONFIG, false, true},
    {"CFGQ512",         number(2003), DEV_FAMILY_ASC,            ACTIVE_SERIAL,     scheme(13),    0,      512 * MBIT,
                                                                 false, false, 0, false, SERIAL_CONFIG, false, true},
    {"NCFI256a",        number(2004), DEV_FAMILY_NORVEX_CFI,     scheme(8),         0,             0,      256 * MBIT,
                                                                 false, false, 0, false},
    {"NCFI1Ga",         number(677),  DEV_FAMILY_NORVEX_CFI,     scheme(8),         0,             0,      1024 * MBIT,
                                                                 false, false, 0, false},
    {"ZKC1Q64",         number(2005), DEV_FAMILY_ZKO1,           ACTIVE_SERIAL,     0,             0,      64 * MBIT,
                                                                 false, false, 0, false, SERIAL_CONFIG},
    {"ZKC1P64",         number(2006), DEV_FAMILY_ZKO1,           ACTIVE_SERIAL,     0,             0,      64 * MBIT,
                                                                 false, false, 0, false},
    {"ZKC2Q256",        number(2007), DEV_FAMILY_ZKO2,           ACTIVE_SERIAL,     scheme(13),    0,      256 * MBIT,
                                                                 false, false, 0, false, SERIAL_CONFIG},
    {"OSTQ128",         number(2008), DEV_FAMILY_OSTEVAL,        ACTIVE_SERIAL,     scheme(13),    0,      128 * MBIT,
                                                                 false, false, 0, false, SERIAL_CONFIG, true},
    {"OSTE256",         number(2009), DEV_FAMILY_OSTEVAL,        ACTIVE_SERIAL,     scheme(13),    0,      256 * MBIT,
                                                                 false, false, 0, false, SERIAL_CONFIG, false},
    // FPGAs, one or more per family.
    {"SV10GX220",       number(3001), DEV_FAMILY_SELVANE10GX,    EXTERNAL_SCHEMES,  0,             0,      0x0E000000,
                                                                 true, false, 0, false},
    {"SV10LP016",       number(3002), DEV_FAMILY_SELVANE10LP,    INTERNAL_SCHEMES,  scheme(19),    0x3F,   0x00800000,
                                                                 false, false, 0, false},
    {"ZK1SG280LN2",     number(3003), DEV_FAMILY_ZERKVARN,       EXTERNAL_SCHEMES,  scheme(13),    0,      0x1C000000,
                                                                 true, true, 0x10000, false},
    {"JV2Xjvq7F40",     number(3004), DEV_FAMILY_JOLTVARN,       EXTERNAL_SCHEMES,  scheme(13),    0,      0x20000000,
                                                                 true, true, 0x10000, true},
    {"JV2X044F40",      number(3005), DEV_FAMILY_JOLTVARN,       EXTERNAL_SCHEMES,  scheme(13),    0,      0x20000000,
                                                                 true, true, 0x10000, false},
    {"ZT5E064",         number(3006), DEV_FAMILY_ZENTHV,         EXTERNAL_SCHEMES,  0,             0,      0x04000000,
                                                                 false, false, 0, false},
    {"QK3R040",         number(3007), DEV_FAMILY_QALKREN,        EXTERNAL_SCHEMES,  scheme(13),    0,      0x10000000,
                                                                 true, true, 0x20000, false},
    {"UV4M015",         number(3008), DEV_FAMILY_UMBRAVEL,       EXTERNAL_SCHEMES,  0,             0,      0x02000000,
                                                                 true, false, 0, false},
    {"QS6C120",         number(3009), DEV_FAMILY_QESTVARN,       EXTERNAL_SCHEMES,  0,             0x1FF,  0x08000000,
                                                                 true, true, 0x10000, false},
    {"XK7A032",         number(3010), DEV_FAMILY_XANKOBEL,       EXTERNAL_SCHEMES,  0,             0,      0x04000000,
                                                                 false, false, 0, false},
};
// Taken from the array, so adding a row needs no second edit.
const std::size_t DEVICE_COUNT = std::size(DEVICES);

// Densities are in bytes, unlike the bits of the table above. The parallel devices match their
// counterparts there under another name: NCFI256a has 256 * MBIT bits, which is the 32 * MIB bytes
// of NCFI256b, and NCFI1Ga has 1024 * MBIT, the 128 * MIB of NCFI1Gb. Change both sides together.
// VQF192K's 0x30000 is 196608 bytes, or 192 KiB.
const FLASH_DEVICE FLASH_DEVICES[] = {
    {"VQF192K", DEV_FAMILY_ASC, 0x30000},
    {"VQF128M", DEV_FAMILY_ASC, 16 * MIB},
    {"VQF32G", DEV_FAMILY_ASC, 4096 * MIB},
    {"VQF64G", DEV_FAMILY_ASC, 8192 * MIB},
    // The names under which the add-device list offers the parallel flash devices.
    {"NCFI256b", DEV_FAMILY_NORVEX_CFI, 32 * MIB},
    {"NCFI1Gb", DEV_FAMILY_NORVEX_CFI, 128 * MIB},
};
const std::size_t FLASH_DEVICE_COUNT = std::size(FLASH_DEVICES);
} // namespace devdb_fixture
