// The reserved MBR layout of Active Serial x4 flash, its flag lookups, the switches that offer
// it and the file system, and the flash density its addresses come from.
#include "zyd_util.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>

#include "cfg_export.h"
#include "gfpdb.h"
#include "pgm_common_ini.h"
#include "pgm_device.h"
#include "zyd_util_internal.h"

using namespace zyd_util_internal;

namespace
{
// An address of an entry: a fixed one, or one counted back from the flash's end.
struct ADDRESS
{
    bool from_end;
    std::uint64_t amount;

    std::uint64_t at(std::uint64_t density) const { return from_end ? density - amount : amount; }
};

struct MBR_ROW
{
    const char* name;
    const char* type;
    ADDRESS s_addr;
    ADDRESS e_addr;
    std::uint64_t smallest_density; // the entry has addresses only on a flash of at least this many bytes
    std::uint32_t size;
    bool fixed; // both addresses
    bool editable;
    bool removable;
    bool filesystem;
    bool backup;
    bool input_file_allowed;
    bool add_partition_enabled;
};

constexpr std::size_t CONFIG_ENTRY = 1; // holds the reserved partitions
constexpr MBR_ROW MBR_ROWS[] = {
    // name                      type    s_addr              e_addr              smallest  size     fixed  edit   remove fs     backup input  add
    {"MBR",                     "MBR",  {false, 0},         {false, 0x7FFF},    0,        0x8000,  true,  false, false, false, false, false, false},
    {"PARTITION_A2 (CONFIG)",   "0xA2", {false, 0x8000},    {true, 0x18001},    0x30000,  0,       false, true,  true,  false, false, false, true},
    {"PARTITION_48 (LITTLEFS)", "0x48", {true, 0x18000},    {true, 0x8001},     0x20000,  0x10000, false, true,  true,  true,  false, true,  false},
    {"PARTITION_A3 (BACKUP)",   "0xA3", {true, 0x8000},     {true, 1},          0x10000,  0x8000,  true,  false, false, false, true,  false, false},
};

// The entry's addresses, when the flash is large enough for them and they fit in 32 bits.
void set_addresses(ZYD_UTIL_MBR_INFO& entry, const MBR_ROW& row, std::uint64_t density)
{
    const std::uint64_t end = row.e_addr.at(density);
    if (density < row.smallest_density || end > 0xFFFFFFFFu)
    {
        entry.s_addr = entry.e_addr = AUTO_ADDRESS;
        return;
    }
    entry.s_addr = address_text(static_cast<std::uint32_t>(row.s_addr.at(density)));
    entry.e_addr = address_text(static_cast<std::uint32_t>(end));
}

ZYD_UTIL_MBR_INFO make(const MBR_ROW& row, std::uint64_t density)
{
    ZYD_UTIL_MBR_INFO entry;
    entry.name = row.name;
    entry.type = row.type;
    set_addresses(entry, row, density);
    entry.size = row.size;
    entry.reserved = true;
    entry.fixed_s_addr = entry.fixed_e_addr = row.fixed;
    entry.editable = row.editable;
    entry.removable = row.removable;
    entry.filesystem = row.filesystem;
    entry.backup = row.backup;
    entry.input_file_allowed = row.input_file_allowed;
    entry.add_partition_enabled = row.add_partition_enabled;
    return entry;
}

// The flag of the reserved entry of that name; other names give the fallback.
bool entry_flag(const std::string& name, bool ZYD_UTIL_MBR_INFO::*flag, bool fallback)
{
    for (const ZYD_UTIL_MBR_INFO& entry : ZYD_UTIL::get_reserved_mbrs(PGMIO_CONFIG_SCHEME_ILLEGAL, DEV_FAMILY_INVALID,
                                                                      DEV_DEVICE_INVALID, "", false, false,
                                                                      FIO_INVALID_FILE, false))
        if (entry.name == name)
            return entry.*flag;
    return fallback;
}

// The configured MBR access code: 11 letters, digits or "@". No code is built in.
bool mbr_access_code(std::string& code)
{
    std::string value;
    if (!cfg_get_string("ZYD_MBR_ACCESS_CODE", value) || value.size() != 11 ||
        !std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isalnum(c) || c == '@'; }))
        return false;
    code = value;
    return true;
}

const PGM_DEVICE* device_or_first_of_family(DEV_FAMILY_ENUM family, DEV_DEVICE_ENUM device)
{
    if (!dev_is_no_device(device))
        return PGM_DEVICE_INDEX::lookup_device(device);
    return is_no_family(family) ? nullptr : PGM_DEVICE_INDEX::get_first_device_of_family(family);
}

// The device's name carries the code, the hidden string setting holds the access code, and the
// family is the one that offers the layout.
bool mbr_unlocked_for(DEV_FAMILY_ENUM family, DEV_DEVICE_ENUM device)
{
    const PGM_DEVICE* found = device_or_first_of_family(family, device);
    std::string code;
    return found != nullptr && found->get_name().find("jvq7") != std::string::npos && mbr_access_code(code) &&
           PGM_COMMON_INI::get_string(static_cast<PGM_COMMON_INI_STRING_ENUM>(3)) == code &&
           family == DEV_FAMILY_JOLTVARN;
}

// The capacity of a device of the device table, from its first capability record's bit count.
std::uint64_t device_capacity_in_bytes(const std::string& name)
{
    const PGM_DEVICE* device = PGM_DEVICE_INDEX::lookup_device(name, nullptr);
    if (device == nullptr || device->get_pcf_info() == nullptr)
        return 0;
    // An empty list is no list: there is no first record to read.
    const std::vector<PGMIO_PCF_FILE_INFO>* records = device->get_pcf_info()->get_pcf_file_info(device->get_name());
    if (records == nullptr || records->empty())
        return 0;
    const std::uint64_t bits = records->front().get_device_bit_count(true);
    if (bits % 8 != 0)
    {
        internal_error("(bv_n_bits % 8) == 0", __LINE__);
        return 0;
    }
    return bits / 8;
}
} // namespace

std::vector<ZYD_UTIL_MBR_INFO> ZYD_UTIL::get_reserved_mbrs(PGMIO_CONFIG_SCHEME scheme, DEV_FAMILY_ENUM family,
                                                           DEV_DEVICE_ENUM device, std::string flash_name,
                                                           bool multiple_bitstreams, bool puf_raw_file,
                                                           FIO_FILE_TYPE first_image_type, bool require_support)
{
    if (require_support && !mbr_is_supported(scheme, family, device))
        return {};
    const std::uint64_t density = flash_name.empty() ? 0 : get_flash_density_in_bytes(flash_name);
    std::vector<ZYD_UTIL_MBR_INFO> entries;
    for (const MBR_ROW& row : MBR_ROWS)
        entries.push_back(make(row, density));
    entries[CONFIG_ENTRY].partitions =
        get_reserved_partitions(scheme, family, device, multiple_bitstreams, puf_raw_file, first_image_type);
    return entries;
}

bool ZYD_UTIL::mbr_is_reserved(const std::string& name)
{
    return std::any_of(std::begin(MBR_ROWS), std::end(MBR_ROWS), [&name](const MBR_ROW& row) { return name == row.name; });
}

bool ZYD_UTIL::mbr_is_editable(const std::string& name)
{
    return entry_flag(name, &ZYD_UTIL_MBR_INFO::editable, true);
}

bool ZYD_UTIL::mbr_is_removable(const std::string& name)
{
    return entry_flag(name, &ZYD_UTIL_MBR_INFO::removable, true);
}

bool ZYD_UTIL::mbr_is_filesystem(const std::string& name)
{
    return entry_flag(name, &ZYD_UTIL_MBR_INFO::filesystem, false);
}

bool ZYD_UTIL::mbr_is_backup(const std::string& name)
{
    return entry_flag(name, &ZYD_UTIL_MBR_INFO::backup, false);
}

bool ZYD_UTIL::mbr_is_input_file_allowed(const std::string& name)
{
    return entry_flag(name, &ZYD_UTIL_MBR_INFO::input_file_allowed, true);
}

bool ZYD_UTIL::mbr_is_add_partition_enabled(const std::string& name)
{
    return entry_flag(name, &ZYD_UTIL_MBR_INFO::add_partition_enabled, false);
}

bool ZYD_UTIL::mbr_is_supported(PGMIO_CONFIG_SCHEME scheme, DEV_FAMILY_ENUM family, DEV_DEVICE_ENUM device)
{
    if (scheme != PGMIO_CONFIG_SCHEME_AS_X4)
        return false;
    return PGM_COMMON_INI::get_encrypted_boolean(static_cast<PGM_COMMON_INI_ENCRYPTED_BOOLEAN_ENUM>(19), false, false) ||
           mbr_unlocked_for(family, device);
}

bool ZYD_UTIL::file_system_is_supported(PGMIO_CONFIG_SCHEME scheme, DEV_FAMILY_ENUM family, DEV_DEVICE_ENUM device)
{
    if (scheme != PGMIO_CONFIG_SCHEME_AS_X4)
        return false;
    const PGMDEV_DEV_INFO_MANAGER manager(false, 0);
    const PGMDEV_DEV_INFO* record = dev_info_record(manager, family, device);
    return record != nullptr && record->file_system;
}

bool ZYD_UTIL::mbr_is_addable(const PGM_COMMON_XML_ZYD_FLASH_DEVICE* flash_device)
{
    if (flash_device == nullptr)
    {
        internal_error("flash_device", __LINE__);
        return false;
    }
    return cfg_is_on("ZYD_ALLOW_ADDING_MBR", true) && flash_device->get_child_count(PGM_COMMON_XML_ENUM_MBR, true) <= 4;
}

std::uint64_t ZYD_UTIL::get_flash_density_in_bytes(std::string flash_name)
{
    if (flash_name.empty())
    {
        internal_error("!flash_name.empty()", __LINE__);
        return 0;
    }
    const auto manager = GFPDB_HELPER::get_flash_manager(flash_name, true, false);
    if (manager != nullptr && !manager->is_built_in_device(flash_name, true))
    {
        const GFPDB_FLASH_DEVICE* record = manager->get_flash_device(flash_name, true);
        return record != nullptr ? record->get_density_in_bytes() : 0;
    }
    return device_capacity_in_bytes(flash_name);
}
