// The compiled-in fixture of the device database stand-in: one row per fictional device, read by
// the device index, the device-information manager and the flash database. Private to host/devdb.
#ifndef DEVDB_FIXTURE_H
#define DEVDB_FIXTURE_H

#include <cstddef>
#include <cstdint>

#include "dev_device.h"
#include "dev_family.h"

namespace devdb_fixture
{
struct DEVICE
{
    const char* name;
    DEV_DEVICE_ENUM number;
    DEV_FAMILY_ENUM family;
    // the one capability record
    std::uint32_t prog_mode_mask;
    std::uint32_t virtual_prog_mode_mask;
    std::uint64_t file_mask;
    std::uint64_t device_bit_count;
    // the device-information record, when has_dev_info
    bool has_dev_info;
    bool boot_info;
    std::uint32_t cmf_flash_block_size;
    bool file_system;
    // what the add-device list asks of a configuration device (pgm_device.h)
    std::uint32_t device_class = 0;
    bool qmb_osteval = false;
    bool asc_enabled = false;
};

// A flash device of the flash database (not of the device table).
struct FLASH_DEVICE
{
    const char* name;
    DEV_FAMILY_ENUM family;
    std::uint64_t density_in_bytes;
};

extern const DEVICE DEVICES[];
extern const std::size_t DEVICE_COUNT;
extern const FLASH_DEVICE FLASH_DEVICES[];
extern const std::size_t FLASH_DEVICE_COUNT;
} // namespace devdb_fixture

#endif
