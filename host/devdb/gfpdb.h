// Flash-device database stand-in: flash devices by name with their family and density. It knows
// the configuration devices of the device table (built-in devices), a fixture of flash devices
// of its own, and custom devices read from the custom directory (README.md).
#ifndef GFPDB_H
#define GFPDB_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dev_family.h"

// A flash device of the flash database.
struct GFPDB_FLASH_DEVICE
{
    std::string name;
    DEV_FAMILY_ENUM family = DEV_FAMILY_INVALID;
    std::uint64_t density_in_bytes = 0;

    std::uint64_t get_density_in_bytes() const { return density_in_bytes; }
};

// What the database knows of one flash device name.
class GFPDB_MGR
{
public:
    // Makes dir the database's custom directory for the process and reads its custom-device file
    // (CUSTOM_FILE_NAME) anew. True when the file was read; false, with a debug line, when it is
    // refused, and then no custom device is known. A missing file means no custom devices, and
    // so does an empty dir, which reads nothing.
    static bool set_db_custom_dir(const std::string& dir);
    static constexpr const char* CUSTOM_FILE_NAME = "custom_flash_devices.txt";
    // The custom directory of the last set_db_custom_dir, empty before the first.
    static std::string get_db_custom_dir();

    // The database's settings file keeps one custom directory between runs (README.md). The
    // directory it holds; empty when the file is missing, unreadable or names none.
    static std::string get_custom_dir_from_ini();
    // Writes dir into the settings file, replacing the file whole (a failed write leaves the old
    // one); false when it cannot be written, or when dir holds a line break, which the file cannot
    // keep. The flag is taken as the callers pass it (false).
    static bool save_custom_dir_to_ini(const std::string& dir, bool reserved_flag);
    // The settings file: GFPDB_SETTINGS_FILE, else gfpdb.ini in the user's settings folder.
    static std::string settings_file_path();

    // True for a device of the device table (the device index answers for it), false for a
    // device of the flash database itself. The flag is taken as the callers pass it (true).
    bool is_built_in_device(const std::string& name, bool reserved_flag) const;
    // The flash device's family.
    DEV_FAMILY_ENUM get_family() const { return m_device.family; }
    // The flash database's record of the device; null for a built-in device or another name.
    // It lives as long as the manager.
    const GFPDB_FLASH_DEVICE* get_flash_device(const std::string& name, bool reserved_flag) const;

    GFPDB_MGR(GFPDB_FLASH_DEVICE device, bool built_in) : m_device(std::move(device)), m_built_in(built_in) {}

private:
    GFPDB_FLASH_DEVICE m_device;
    bool m_built_in;
};

class GFPDB_HELPER
{
public:
    GFPDB_HELPER() = delete;
    // The manager for a flash device name (compared exactly), owned by the caller; null for a
    // name the database does not know. Built-in devices come before the fixture, the fixture
    // before custom devices. The flags are taken as the callers pass them (true, false).
    static std::unique_ptr<GFPDB_MGR> get_flash_manager(const std::string& name, bool reserved_flag1, bool reserved_flag2);
    // Every flash device name the database knows, in the order get_flash_manager looks: the
    // built-in devices in the device table's order, then the fixture, then the custom devices.
    // A device's density is 0 for a built-in one (the device index answers for it).
    static std::vector<GFPDB_FLASH_DEVICE> get_flash_devices();
};

#endif
