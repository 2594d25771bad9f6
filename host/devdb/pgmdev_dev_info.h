// Device-information records of the device database stand-in: the facts of a device's flash
// layout. A manager holds its own copies of the records; what it returns lives as long as it.
#ifndef PGMDEV_DEV_INFO_H
#define PGMDEV_DEV_INFO_H

#include <cstdint>
#include <vector>

#include "dev_device.h"
#include "dev_family.h"

struct PGMDEV_DEV_INFO
{
    DEV_FAMILY_ENUM family = DEV_FAMILY_INVALID;
    DEV_DEVICE_ENUM device = DEV_DEVICE_INVALID;
    bool boot_info = false;                 // boot information at the start of the flash (remote update)
    std::uint32_t cmf_flash_block_size = 0; // flash block size of the configuration firmware, in bytes
    bool file_system = false;               // a flash file-system partition can be laid out
};

class PGMDEV_DEV_INFO_MANAGER
{
public:
    // The arguments are taken as the callers pass them (false, 0); the stand-in has one set of
    // records, so they select nothing.
    PGMDEV_DEV_INFO_MANAGER(bool reserved_flag, int reserved_number);

    // The record of the device; null for a device without one.
    const PGMDEV_DEV_INFO* get_db_by_device(DEV_DEVICE_ENUM device) const;
    // The record of the family's first device that has one; null when none has.
    const PGMDEV_DEV_INFO* get_db_by_family(DEV_FAMILY_ENUM family) const;

private:
    std::vector<PGMDEV_DEV_INFO> m_records;
};

#endif
