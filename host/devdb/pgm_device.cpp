/*
 * Turns the rows of the fixture table into PGM_DEVICE objects and answers lookups over them by
 * number, name or family. Those lookups share one scan, first_device, which reads the built table
 * or, while one is set, the list given to replace_device_list_for_tests; get_device_list makes the
 * same choice on its own. No lock guards that replacement, so set it while no other thread is
 * looking devices up. Custom devices stand outside the table and are counted in the journal from
 * their creation to their destruction.
 */
#include "pgm_device.h"

#include "devdb_fixture.h"
#include "standin_journal.h"

#include <cctype>
#include <optional>

namespace
{
std::unique_ptr<PGM_DEVICE> make_device(const devdb_fixture::DEVICE& row)
{
    std::vector<PGMIO_PCF_FILE_INFO> records{
        PGMIO_PCF_FILE_INFO(row.prog_mode_mask, row.virtual_prog_mode_mask, row.file_mask, row.device_bit_count)};
    // The container is filed under the device's own name, because get_pcf_file_info answers null
    // for a different one.
    return std::make_unique<PGM_DEVICE>(row.name, row.number, row.family,
                                        std::make_unique<PGM_PCF_CONTAINER>(row.name, std::move(records)), false, false,
                                        PGM_DEVICE_CONFIG_TRAITS{row.device_class, row.qmb_osteval, row.asc_enabled});
}

// Built once, on first use, and kept for the process.
const std::vector<std::unique_ptr<PGM_DEVICE>>& devices()
{
    // The language runs this initialiser once even when several threads arrive together. Holding
    // the devices by pointer keeps their addresses fixed while the vector grows.
    static const std::vector<std::unique_ptr<PGM_DEVICE>> table = [] {
        std::vector<std::unique_ptr<PGM_DEVICE>> built;
        for (std::size_t i = 0; i < devdb_fixture::DEVICE_COUNT; ++i)
            built.push_back(make_device(devdb_fixture::DEVICES[i]));
        return built;
    }();
    return table;
}

// A test's own list, answered in place of the table while set.
std::optional<std::vector<const PGM_DEVICE*>> replaced_device_list;

// Returns the first match in list order, so a later device with the same name, number or family is
// not reached.
template <class MATCH>
const PGM_DEVICE* first_device(MATCH matches)
{
    // An empty replacement list still counts as set: the lookups then give null and do not fall
    // back to the table.
    if (replaced_device_list)
    {
        for (const PGM_DEVICE* device : *replaced_device_list)
            if (device != nullptr && matches(*device))
                return device;
        return nullptr;
    }
    for (const auto& device : devices())
        if (matches(*device))
            return device.get();
    return nullptr;
}
} // namespace

const PGM_DEVICE* PGM_DEVICE_INDEX::lookup_device(DEV_DEVICE_ENUM device)
{
    // A custom device placed in a replacement list carries DEV_DEVICE_NONE; without this test that
    // number would find it.
    if (dev_is_no_device(device))
        return nullptr;
    return first_device([device](const PGM_DEVICE& d) { return d.get_device_enum() == device; });
}

const PGM_DEVICE* PGM_DEVICE_INDEX::lookup_device(const std::string& name, bool* is_cfg_device)
{
    const PGM_DEVICE* found = first_device([&name](const PGM_DEVICE& d) { return d.get_name() == name; });
    // The flag is written for an unknown name too, as false, so the caller need not set it
    // beforehand.
    if (is_cfg_device != nullptr)
        *is_cfg_device = found != nullptr && found->get_family() == DEV_FAMILY_ASC;
    return found;
}

const PGM_DEVICE* PGM_DEVICE_INDEX::get_first_device_of_family(DEV_FAMILY_ENUM family)
{
    return first_device([family](const PGM_DEVICE& d) { return d.get_family() == family; });
}

void PGM_DEVICE_INDEX::replace_device_list_for_tests(const std::vector<const PGM_DEVICE*>* list)
{
    if (list == nullptr)
        replaced_device_list.reset();
    else
        replaced_device_list = *list;
}

std::vector<const PGM_DEVICE*> PGM_DEVICE_INDEX::get_device_list()
{
    // Null entries of a replacement list are passed on here, while first_device skips them, so
    // code walking this list has to expect them.
    if (replaced_device_list)
        return *replaced_device_list;
    std::vector<const PGM_DEVICE*> list;
    for (const auto& device : devices())
        list.push_back(device.get());
    return list;
}

bool PGM_DEVICE_INDEX::is_qmb_osteval_device(const std::string& name)
{
    const PGM_DEVICE* device = lookup_device(name);
    return device != nullptr && device->get_family() == DEV_FAMILY_OSTEVAL && device->m_traits.qmb_osteval;
}

bool PGM_DEVICE_INDEX::enable_asc_device(const PGM_DEVICE* device, bool /*check_family*/, bool /*check_density*/)
{
    return device != nullptr && device->get_family() == DEV_FAMILY_ASC && device->m_traits.asc_enabled;
}

std::unique_ptr<PGM_DEVICE> PGM_DEVICE_INDEX::create_new_cfg_device(const std::string& name, DEV_FAMILY_ENUM family)
{
    // With a null container get_pcf_info gives null, and the default traits leave asc_enabled
    // false, so enable_asc_device refuses the device even in family DEV_FAMILY_ASC.
    auto device = std::make_unique<PGM_DEVICE>(name, DEV_DEVICE_NONE, family, nullptr);
    // The mark and the count belong together: the destructor takes one off for marked devices
    // only.
    device->m_custom = true;
    STANDIN_JOURNAL::count_live(STANDIN_LIVE_CUSTOM_DEVICE, +1);
    return device;
}

PGM_DEVICE::~PGM_DEVICE()
{
    if (m_custom)
        STANDIN_JOURNAL::count_live(STANDIN_LIVE_CUSTOM_DEVICE, -1);
}

std::uint32_t PGM_DEVICE::get_key_length() const
{
    // has_secure_device_manager and get_max_supported_vky_files are derived from this length, so a
    // family added to the 256 cases also starts to take 3 root key files.
    switch (m_family)
    {
    case DEV_FAMILY_ZERKVARN:
    case DEV_FAMILY_JOLTVARN:
    case DEV_FAMILY_QALKREN:
        return 256;
    default:
        return 128;
    }
}

std::string PGM_DEVICE::get_pcf_name() const
{
    std::string name;
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (const char c : m_name)
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + ".pcf";
}

std::string PGM_DEVICE::get_family_pcf_name() const { return "family_" + std::to_string(m_family) + ".pcf"; }

PGM_JTAG_INFO PGM_DEVICE::get_jtag_info() const
{
    // Part number from the device number, and a fictional maker code with the marker bit.
    constexpr std::uint32_t MAKER_BITS = 0x0DD;
    constexpr std::uint32_t IGNORE_VERSION = 0x0FFFFFFF;
    // The low 16 bits of the device number land in bits 12 to 27: number 5 gives 0x5000 | 0x0DD =
    // 0x50DD. The mask leaves out the top four bits, and numbers that differ by a multiple of
    // 65536 share an id.
    return PGM_JTAG_INFO((static_cast<std::uint32_t>(m_device) & 0xFFFF) << 12 | MAKER_BITS, IGNORE_VERSION);
}
