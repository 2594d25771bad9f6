/*
 * Answers flash device names from three sources in a fixed order: configuration devices of the
 * device index, the fixture table, then custom devices parsed from a text file. The custom list
 * and its directory are process-wide state behind one mutex; set_db_custom_dir replaces both
 * together and lookups copy records out, so a manager keeps its own record when the list changes
 * later. The settings file stands apart: reading or saving a directory there loads no devices
 * until a caller hands it to set_db_custom_dir.
 */
#include "gfpdb.h"

#include <cstdarg>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "cfg_export.h"
#include "devdb_fixture.h"
#include "gen_util.h"
#include "msg_export.h"
#include "pgm_device.h"
#include "vtl_stream.h"

namespace
{
constexpr std::size_t MAX_CUSTOM_FILE_SIZE = 64 * 1024;
constexpr std::size_t MAX_SETTINGS_FILE_SIZE = 64 * 1024;
constexpr const char* CUSTOM_DIR_KEY = "custom_dir=";

struct CUSTOM_DEVICES
{
    // Guards both members below; whoever touches them holds it.
    std::mutex mutex;
    std::string dir;
    std::vector<GFPDB_FLASH_DEVICE> devices;
};

CUSTOM_DEVICES& custom()
{
    // Built on the first call, which C++ makes thread-safe, so the state is ready even for a
    // caller running during static initialisation.
    static CUSTOM_DEVICES state;
    return state;
}

// The attribute lets the compiler check arguments against the format, which it could not do
// through the va_list handed on below.
void debug_line(const char* format, ...) __attribute__((format(printf, 1, 2)));
void debug_line(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    msg_local_vdebug("GFPDB", 2, format, args);
    va_end(args);
}

// One "name family density" line; false for anything else.
bool parse_line(const std::string& line, GFPDB_FLASH_DEVICE& device)
{
    std::istringstream words(line);
    std::string name, family, density, extra;
    // A fourth word refuses the line, so a name cannot hold a space: "X1 5 1024" parses, "My X1 5
    // 1024" does not.
    if (!(words >> name >> family >> density) || (words >> extra))
        return false;
    std::uint64_t family_number = 0, bytes = 0;
    // The family is held to 32 bits before it is cast to the enum. A density of 0 is refused; in
    // the device list 0 stands for built-in devices.
    if (!gen_parse_number(family, 0xFFFFFFFFu, family_number) || !gen_parse_number(density, UINT64_MAX, bytes) ||
        bytes == 0)
        return false;
    device = {name, static_cast<DEV_FAMILY_ENUM>(family_number), bytes};
    return true;
}

bool known_name(const std::vector<GFPDB_FLASH_DEVICE>& devices, const std::string& name)
{
    for (const GFPDB_FLASH_DEVICE& device : devices)
        if (device.name == name)
            return true;
    return false;
}

// The devices of a custom file; false, with a debug line, for a file that is refused whole.
bool read_custom_file(const std::string& path, std::vector<GFPDB_FLASH_DEVICE>& devices)
{
    std::string text;
    if (!gen_read_small_file(path, MAX_CUSTOM_FILE_SIZE, text))
    {
        debug_line("Custom flash devices: '%s' cannot be read or is larger than 64 KiB", path.c_str());
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    for (unsigned number = 1; std::getline(lines, line); ++number)
    {
        gen_remove_leading_and_trailing_white_spaces(line);
        if (line.empty() || line[0] == '#')
            continue;
        GFPDB_FLASH_DEVICE device;
        // Duplicates are sought among the earlier lines of this file only. A custom name equal to
        // a fixture name is accepted, but find_flash_device then answers with the fixture row.
        if (!parse_line(line, device) || known_name(devices, device.name))
        {
            debug_line("Custom flash devices: '%s' line %u is no new \"name family density\" line; the file is not used",
                       path.c_str(), number);
            // Rows taken from earlier lines are still in devices here; the caller has to discard
            // them when the answer is false.
            return false;
        }
        devices.push_back(device);
    }
    return true;
}

bool is_config_device(const PGM_DEVICE* device)
{
    if (device == nullptr)
        return false;
    switch (device->get_family())
    {
    case DEV_FAMILY_ASC:
    case DEV_FAMILY_ZKO1:
    case DEV_FAMILY_ZKO2:
    case DEV_FAMILY_NORVEX_CFI:
    case DEV_FAMILY_OSTEVAL:
        return true;
    default:
        return false;
    }
}

bool find_flash_device(const std::string& name, GFPDB_FLASH_DEVICE& found)
{
    for (std::size_t i = 0; i < devdb_fixture::FLASH_DEVICE_COUNT; ++i)
        if (name == devdb_fixture::FLASH_DEVICES[i].name)
        {
            const auto& row = devdb_fixture::FLASH_DEVICES[i];
            found = {row.name, row.family, row.density_in_bytes};
            return true;
        }
    CUSTOM_DEVICES& state = custom();
    // The lock spans the search and the copy, because set_db_custom_dir may replace the vector
    // from another thread. The fixture above is constant and needs none.
    std::lock_guard<std::mutex> lock(state.mutex);
    for (const GFPDB_FLASH_DEVICE& device : state.devices)
        if (device.name == name)
        {
            found = device;
            return true;
        }
    return false;
}
} // namespace

bool GFPDB_MGR::set_db_custom_dir(const std::string& dir)
{
    std::vector<GFPDB_FLASH_DEVICE> devices;
    bool read = true;
    if (!dir.empty())
    {
        const std::string path = dir + "/" + CUSTOM_FILE_NAME;
        // A missing file is no error: the directory simply defines no device.
        if (std::ifstream(path).is_open())
            read = read_custom_file(path, devices);
    }
    if (!read)
        devices.clear();
    // The file has been parsed by now, so lookups never wait on the disk for this lock. A refused
    // file still changes the directory, and the empty list drops the devices of the previous one.
    CUSTOM_DEVICES& state = custom();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.dir = dir;
    state.devices = std::move(devices);
    return read;
}

std::string GFPDB_MGR::get_db_custom_dir()
{
    CUSTOM_DEVICES& state = custom();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.dir;
}

std::string GFPDB_MGR::settings_file_path()
{
    return cfg_user_settings_file("GFPDB_SETTINGS_FILE", "gfpdb.ini");
}

std::string GFPDB_MGR::get_custom_dir_from_ini()
{
    std::string content;
    const std::string path = settings_file_path();
    if (path.empty() || !gen_read_small_file(path, MAX_SETTINGS_FILE_SIZE, content))
        return {};
    std::string dir;
    std::istringstream lines(content);
    const std::string key = CUSTOM_DIR_KEY;
    // The last matching line wins. compare() clamps to the line's length, so a line shorter than
    // the key is simply unequal. "custom_dir=/data" gives "/data"; blanks after the equals sign
    // are kept.
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, key.size(), key) == 0)
            dir = line.substr(key.size());
    return dir;
}

bool GFPDB_MGR::save_custom_dir_to_ini(const std::string& dir, bool /*reserved_flag*/)
{
    const std::string path = settings_file_path();
    // A line break would cut the value short, since the reader takes one line at a time.
    if (path.empty() || dir.find_first_of("\r\n") != std::string::npos)
        return false;
    std::error_code error;
    // The error_code overload keeps a failure from throwing; the answer rests on the stream state
    // alone.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    VTL_ZOFSTREAM file;
    file.open(path);
    file << CUSTOM_DIR_KEY << dir << '\n';
    file.close();
    // Asked after close(), because buffered output may fail only when it is flushed.
    return !file.fail();
}

bool GFPDB_MGR::is_built_in_device(const std::string& name, bool /*reserved_flag*/) const
{
    return m_built_in && name == m_device.name;
}

const GFPDB_FLASH_DEVICE* GFPDB_MGR::get_flash_device(const std::string& name, bool /*reserved_flag*/) const
{
    return !m_built_in && name == m_device.name ? &m_device : nullptr;
}

std::unique_ptr<GFPDB_MGR> GFPDB_HELPER::get_flash_manager(const std::string& name, bool /*reserved_flag1*/,
                                                           bool /*reserved_flag2*/)
{
    const PGM_DEVICE* device = PGM_DEVICE_INDEX::lookup_device(name);
    // An index device of another family does not end the search: its name is still looked up among
    // the flash devices below.
    if (is_config_device(device))
        return std::make_unique<GFPDB_MGR>(GFPDB_FLASH_DEVICE{name, device->get_family(), 0}, true);
    GFPDB_FLASH_DEVICE found;
    if (find_flash_device(name, found))
        return std::make_unique<GFPDB_MGR>(found, false);
    return nullptr;
}

std::vector<GFPDB_FLASH_DEVICE> GFPDB_HELPER::get_flash_devices()
{
    std::vector<GFPDB_FLASH_DEVICE> devices;
    for (const PGM_DEVICE* device : PGM_DEVICE_INDEX::get_device_list())
        if (is_config_device(device))
            devices.push_back({device->get_name(), device->get_family(), 0});
    for (std::size_t i = 0; i < devdb_fixture::FLASH_DEVICE_COUNT; ++i)
    {
        const auto& row = devdb_fixture::FLASH_DEVICES[i];
        devices.push_back({row.name, row.family, row.density_in_bytes});
    }
    CUSTOM_DEVICES& state = custom();
    std::lock_guard<std::mutex> lock(state.mutex);
    devices.insert(devices.end(), state.devices.begin(), state.devices.end());
    return devices;
}
