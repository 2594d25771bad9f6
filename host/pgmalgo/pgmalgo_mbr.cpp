/*
 * Collects partition entries as raw bytes and lays them out in a 512-byte boot sector. The entries
 * start zeroed and remain in the object, so a sector can be asked for again after more entries are
 * set, and each successful request hands out a new one.
 */
#include "pgmalgo_export.h"

#include "standin_journal.h"

#include <cstring>

namespace
{
constexpr unsigned SECTOR_SIZE = 512;
constexpr unsigned TABLE_OFFSET = 446;
} // namespace

PGMALGO_MBR_INFO::PGMALGO_MBR_INFO()
{
    std::memset(m_entries, 0, sizeof m_entries);
}

bool PGMALGO_MBR_INFO::set_partition_entry(unsigned index, const unsigned char* entry)
{
    // The call is recorded before its arguments are checked, so refused calls show up too; a null
    // entry goes in with a length of 0.
    STANDIN_JOURNAL::record("mbr_info", "set_partition_entry",
                            standin_format(index) + ", " +
                                standin_format_bytes(entry, entry ? PGMALGO_MBR_PARTITION_ENTRY_SIZE : 0));
    if (index >= PGMALGO_MBR_PARTITION_COUNT || entry == nullptr)
        return false;
    std::memcpy(m_entries[index], entry, PGMALGO_MBR_PARTITION_ENTRY_SIZE);
    return true;
}

const unsigned char* PGMALGO_MBR_INFO::get_partition_entry(unsigned index) const
{
    return index < PGMALGO_MBR_PARTITION_COUNT ? m_entries[index] : nullptr;
}

bool PGMALGO_MBR_INFO::get_mbr_data(unsigned char** data, unsigned* size)
{
    if (STANDIN_JOURNAL::record("mbr_info", "get_mbr_data", "", true))
    {
        m_error = "The MBR sector was not built: the test journal failed this call.";
        return false;
    }
    if (data == nullptr || size == nullptr)
    {
        m_error = "The MBR sector was not built: no place for its data.";
        return false;
    }
    // The trailing parentheses zero the sector, so everything outside the table and the signature
    // is 0. The caller becomes the owner and must release it with delete[].
    unsigned char* sector = new unsigned char[SECTOR_SIZE]();
    std::memcpy(sector + TABLE_OFFSET, m_entries, sizeof m_entries);
    // The boot signature, at offsets 510 and 511.
    sector[SECTOR_SIZE - 2] = 0x55;
    sector[SECTOR_SIZE - 1] = 0xAA;
    *data = sector;
    *size = SECTOR_SIZE;
    return true;
}
