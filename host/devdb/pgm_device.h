// Device database stand-in: the devices, their programming-capability records and the index
// that finds them. The devices are a compiled-in table of fictional devices (README.md); they
// live for the process and callers never free them.
#ifndef PGM_DEVICE_H
#define PGM_DEVICE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dev_device.h"
#include "dev_family.h"

// One programming-capability record: the configuration schemes a device takes (bit m for
// scheme m, twice: the programming modes and the virtual ones), the output types it may be
// written to (0: every type) and its capacity in bits.
class PGMIO_PCF_FILE_INFO
{
public:
    PGMIO_PCF_FILE_INFO(std::uint32_t prog_mode_mask, std::uint32_t virtual_prog_mode_mask, std::uint64_t file_mask,
                        std::uint64_t device_bit_count)
        : m_prog_mode_mask(prog_mode_mask), m_virtual_prog_mode_mask(virtual_prog_mode_mask), m_file_mask(file_mask),
          m_device_bit_count(device_bit_count)
    {
    }

    std::uint32_t get_prog_mode_mask() const { return m_prog_mode_mask; }
    std::uint32_t get_virtual_prog_mode_mask() const { return m_virtual_prog_mode_mask; }
    std::uint64_t get_file_mask() const { return m_file_mask; }
    // The capacity in bits. A record holds one count, so the flag, taken as the callers pass
    // it, does not change the answer.
    std::uint64_t get_device_bit_count(bool /*whole_device*/) const { return m_device_bit_count; }

private:
    std::uint32_t m_prog_mode_mask;
    std::uint32_t m_virtual_prog_mode_mask;
    std::uint64_t m_file_mask;
    std::uint64_t m_device_bit_count;
};

// The programming-capability records of one device, kept under the device's name.
class PGM_PCF_CONTAINER
{
public:
    PGM_PCF_CONTAINER(std::string device_name, std::vector<PGMIO_PCF_FILE_INFO> records)
        : m_device_name(std::move(device_name)), m_records(std::move(records))
    {
    }

    // The records of the named device; null for another name.
    const std::vector<PGMIO_PCF_FILE_INFO>* get_pcf_file_info(const std::string& device_name) const
    {
        return device_name == m_device_name ? &m_records : nullptr;
    }

private:
    std::string m_device_name;
    std::vector<PGMIO_PCF_FILE_INFO> m_records;
};

// The JTAG identity of a device: idcode(0) holds the id in its low 32 bits and the mask of the
// bits that identify the device in its high 32 bits. One die per device: other indexes give 0.
class PGM_JTAG_INFO
{
public:
    PGM_JTAG_INFO(std::uint32_t id, std::uint32_t mask) : m_idcode(static_cast<std::uint64_t>(mask) << 32 | id) {}
    std::uint64_t idcode(unsigned index) const { return index == 0 ? m_idcode : 0; }

private:
    std::uint64_t m_idcode;
};

// The device-class code of serial configuration devices, the flash devices the add-device list
// offers; other devices have 0.
constexpr std::uint32_t PGM_DEVICE_CLASS_SERIAL_CONFIG = 20;

// What the add-device list asks of a configuration device besides its family: its device class,
// whether it is of the QMB kind among the family-70 devices, and whether the index enables it
// as a family-10 device.
struct PGM_DEVICE_CONFIG_TRAITS
{
    std::uint32_t device_class = 0;
    bool qmb_osteval = false;
    bool asc_enabled = false;
};

class PGM_DEVICE
{
public:
    // A device the device list does not offer for selection (not_listed), or one without a
    // programmer object file (no_pof). The fixture's devices are listed and have one.
    PGM_DEVICE(std::string name, DEV_DEVICE_ENUM device, DEV_FAMILY_ENUM family, std::unique_ptr<PGM_PCF_CONTAINER> pcf,
               bool not_listed = false, bool no_pof = false, PGM_DEVICE_CONFIG_TRAITS traits = {})
        : m_name(std::move(name)), m_device(device), m_family(family), m_pcf(std::move(pcf)),
          m_not_listed(not_listed), m_no_pof(no_pof), m_traits(traits)
    {
    }
    ~PGM_DEVICE();
    PGM_DEVICE(const PGM_DEVICE&) = delete;
    PGM_DEVICE& operator=(const PGM_DEVICE&) = delete;

    const std::string& get_name() const { return m_name; }
    DEV_DEVICE_ENUM get_device_enum() const { return m_device; }
    DEV_FAMILY_ENUM get_family() const { return m_family; }
    bool is_dev_not_listed() const { return m_not_listed; }
    bool is_dev_no_pof() const { return m_no_pof; }
    std::uint32_t get_device_class() const { return m_traits.device_class; }
    // The device's capability records; null for a device without any.
    const PGM_PCF_CONTAINER* get_pcf_info() const { return m_pcf.get(); }
    // Names of the device's and its family's programming-capability files, and the JTAG
    // identity: the fictional devices derive them from their name and numbers (README.md).
    std::string get_pcf_name() const;
    std::string get_family_pcf_name() const;
    PGM_JTAG_INFO get_jtag_info() const;
    // The length in bits of the device's AES keys: 256 for the families with a secure device
    // manager (23, 28, 49), 128 for the others.
    std::uint32_t get_key_length() const;
    // Whether the device authenticates bitstreams with public root keys, and how many root key
    // files it takes: the families with a secure device manager (23, 28, 49) take 3, the others
    // none and 1.
    bool has_secure_device_manager() const { return get_key_length() == 256; }
    std::uint32_t get_max_supported_vky_files() const { return has_secure_device_manager() ? 3 : 1; }
    // The JTAG instruction register: every fictional device has one of 10 bits and the same
    // instruction codes.
    static constexpr std::uint32_t IR_LENGTH = 10;
    enum JTAG_INSTRUCTION : std::uint32_t
    {
        JTAG_IDCODE = 0x006,
        JTAG_PROGRAM = 0x002,
        JTAG_VERIFY = 0x005,
        JTAG_BLANK_CHECK = 0x00A,
        JTAG_KEY_PROGRAM = 0x012,
        JTAG_BYPASS = 0x3FF,
    };

private:
    friend class PGM_DEVICE_INDEX;
    std::string m_name;
    DEV_DEVICE_ENUM m_device;
    DEV_FAMILY_ENUM m_family;
    std::unique_ptr<PGM_PCF_CONTAINER> m_pcf;
    bool m_custom = false; // made by create_new_cfg_device: counted while it lives
    bool m_not_listed;
    bool m_no_pof;
    PGM_DEVICE_CONFIG_TRAITS m_traits;
};

class PGM_DEVICE_INDEX
{
public:
    PGM_DEVICE_INDEX() = delete;

    // The device of that number; null for an unknown number (0 and 1176 name none).
    static const PGM_DEVICE* lookup_device(DEV_DEVICE_ENUM device);
    // The device of that name, compared exactly; null for an unknown name. When given,
    // *is_cfg_device tells whether it is a configuration device (family 10).
    static const PGM_DEVICE* lookup_device(const std::string& name, bool* is_cfg_device = nullptr);
    // The first device of the family in the table; null when the family has none.
    static const PGM_DEVICE* get_first_device_of_family(DEV_FAMILY_ENUM family);
    // A copy of the device list: every device, in table order.
    static std::vector<const PGM_DEVICE*> get_device_list();
    // Test seam: every lookup answers from a copy of this list (entries may be null) in place of
    // the table, until it is called again with null. The caller keeps the devices alive.
    static void replace_device_list_for_tests(const std::vector<const PGM_DEVICE*>* list);
    // Whether the family-70 device of that name is of the QMB kind; false for any other name.
    static bool is_qmb_osteval_device(const std::string& name);
    // Whether the family-10 device may be offered as a flash device; false for null. The flags
    // select nothing (callers pass true, true).
    static bool enable_asc_device(const PGM_DEVICE* device, bool check_family, bool check_density);
    // A configuration device of the name and family for a flash device that the device table
    // does not hold (a custom one of the flash database). The caller owns it; the index never
    // keeps or hands it out, so releasing it leaves nothing behind. It has no capability records
    // and takes the number 1176 (no device of the table).
    static std::unique_ptr<PGM_DEVICE> create_new_cfg_device(const std::string& name, DEV_FAMILY_ENUM family);
};

#endif
