/*
 * Copies the fixture rows that carry device information into the manager's own vector, in table
 * order, and finds a record by a linear scan; the vector is filled only in the constructor, so a
 * returned pointer is not upset by later lookups.
 */
#include "pgmdev_dev_info.h"

#include "devdb_fixture.h"

PGMDEV_DEV_INFO_MANAGER::PGMDEV_DEV_INFO_MANAGER(bool /*reserved_flag*/, int /*reserved_number*/)
{
    for (std::size_t i = 0; i < devdb_fixture::DEVICE_COUNT; ++i)
    {
        const devdb_fixture::DEVICE& row = devdb_fixture::DEVICES[i];
        // Skipped rows make the lookups answer null instead of a record of default values.
        if (row.has_dev_info)
            m_records.push_back({row.family, row.number, row.boot_info, row.cmf_flash_block_size, row.file_system});
    }
}

const PGMDEV_DEV_INFO* PGMDEV_DEV_INFO_MANAGER::get_db_by_device(DEV_DEVICE_ENUM device) const
{
    for (const PGMDEV_DEV_INFO& record : m_records)
        if (record.device == device)
            return &record;
    return nullptr;
}

const PGMDEV_DEV_INFO* PGMDEV_DEV_INFO_MANAGER::get_db_by_family(DEV_FAMILY_ENUM family) const
{
    for (const PGMDEV_DEV_INFO& record : m_records)
        if (record.family == family)
            return &record;
    return nullptr;
}
