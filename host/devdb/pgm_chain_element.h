// Device database stand-in: a chain element, one device of a programming chain with the
// programming file or helper image it is given and the settings the writer library reads from
// it. create_chain_element reads the file's header (a stand-in image or raw bitstream) for the
// device, its provisioning flag, its configuration scheme and its option flags; nothing else of
// a file is read. Calls and member writes go to the stand-ins' journal while a test runs it; key
// characters are kept in a buffer that is wiped on release and never journaled.
#ifndef PGM_CHAIN_ELEMENT_H
#define PGM_CHAIN_ELEMENT_H

#include <cstdint>
#include <string>

#include "fio_path.h"
#include "standin_journal.h"

class PGM_DEVICE;
enum PGMIO_CONFIG_SCHEME : std::uint32_t;

// Which of the two AES keys a key character belongs to.
enum PGM_AES_KEY_TYPE : std::uint32_t
{
    PGM_AES_KEY_TYPE_KEY1 = 0,
    PGM_AES_KEY_TYPE_KEY2 = 1,
};

class PGM_CHAIN_ELEMENT
{
public:
    // Key digits kept per key: enough for a 256-bit key in hexadecimal.
    static constexpr unsigned MAX_KEY_CHARS = 64;
    // Bit of option_flags: a key-programming file is to be made.
    static constexpr std::uint32_t OPTION_KEY_PROGRAMMING_FILE = 0x40;

    // An element of the device; null for an element whose device its programming file names.
    explicit PGM_CHAIN_ELEMENT(const PGM_DEVICE* device);
    ~PGM_CHAIN_ELEMENT();
    PGM_CHAIN_ELEMENT(const PGM_CHAIN_ELEMENT&) = delete;
    PGM_CHAIN_ELEMENT& operator=(const PGM_CHAIN_ELEMENT&) = delete;

    const PGM_DEVICE* get_device() const { return m_device; }

    // The programming file; empty for none.
    std::string programming_file;

    // Makes the element usable: reads the header of its programming file, or of its helper image
    // when it has no programming file (the payload is not read), takes the device the file names
    // when the element has none, and learns the file's flags and scheme. False for a file that is
    // missing, foreign or damaged, for one whose device the index does not know or that names
    // another device than the element's, and for an element with neither file nor device. The
    // remaining arguments are taken as the callers pass them and select nothing in this stand-in.
    static bool create_chain_element(PGM_CHAIN_ELEMENT* element, bool reserved_flag1, FIO_PATH* reserved_path,
                                     bool reserved_flag2, PGMIO_CONFIG_SCHEME scheme, bool reserved_flag3,
                                     bool reserved_flag4, bool reserved_flag5);
    // What create_chain_element does, without the journal: for the writer library stand-in,
    // which makes the elements of its pages itself. reason says why a file was refused.
    bool read_header(std::string& reason);

    // The path of the device's helper image of that type: "<common data directory>helpers/
    // <device name>_<helper type>.rbf"; the empty path for no device. The file is not opened.
    static void get_helper_filename(const PGM_DEVICE* device, FIO_PATH& path, bool reserved_flag, void* reserved,
                                    std::uint32_t helper_type);

    // Whether the file read by create_chain_element is a device-provisioning bitstream; false
    // before a successful read.
    bool is_device_provision_bitstream() const { return m_provision; }

    // The device information of the element's image: its configuration scheme ("prog_mode"),
    // 0 before a successful read or for an image without one.
    std::uint32_t get_device_information() const { return m_prog_mode; }

    // A design option of the element's image by name: "sof_option_encryption", the image's
    // encryption flag. False, value untouched, before a successful read and for any other name.
    bool get_option_value(const std::string& name, bool& value) const;

    // Asks for configuration through the PCIe link; it is enabled when asked and the image was
    // built with it.
    void set_cvp_pcie_enabled_flag(bool enable);
    bool is_cvp_pcie_enabled() const { return m_cvp_enabled; }

    // Whether the element's image configures the HPS I/O: true with *supported set when the
    // element's image was read; false, *supported untouched, when it has none.
    bool support_hps_iocsr(bool query, bool* supported, bool reserved_flag);

    // Stores one key character (a hexadecimal digit) at position (from 1) of the key. A
    // position of 0 or past MAX_KEY_CHARS is dropped.
    void set_key_char(PGM_AES_KEY_TYPE type, unsigned position, unsigned char character);
    // Whether the key characters stored so far are exactly the text: for tests, which must not
    // read keys out.
    bool key_matches(PGM_AES_KEY_TYPE type, const std::string& text) const;
    // The key as bytes, two hexadecimal characters a byte; empty when none is stored or a
    // character is no hexadecimal digit. For the writer library, which encrypts with it and
    // wipes the bytes after use.
    std::string key_bytes(PGM_AES_KEY_TYPE type) const;

    // Settings of the security conversion.
    STANDIN_RECORDED<std::uint32_t> encryption_marker{"element", "encryption_marker", 0};
    STANDIN_RECORDED<std::uint32_t> key_length{"element", "key_length", 0};
    STANDIN_RECORDED<std::uint32_t> option_flags{"element", "option_flags", 0};
    STANDIN_RECORDED<FIO_PATH> kpf_path{"element", "kpf_path"};
    STANDIN_RECORDED<FIO_PATH> vky_file_path{"element", "vky_file_path"};
    // Settings of a chain file's device: its key files (the first is the input, then further
    // public root key files), the password file of its input, whether it is selected for the
    // operation, and the operations (1 program, 2 verify, 4 blank check).
    static constexpr unsigned MAX_KEY_FILES = 8;
    FIO_PATH key_file_path[MAX_KEY_FILES];
    FIO_PATH password_file_path;
    STANDIN_RECORDED<bool> selected{"element", "selected", false};
    STANDIN_RECORDED<std::uint32_t> operation_mask{"element", "operation_mask", 0};
    // Whether the element's device authenticates with public root keys (has_secure_device_manager).
    bool is_support_vab() const;
    // Installs the helper image the device is programmed through.
    void setup_helper_image(const FIO_PATH& path);

    // Settings of a helper device.
    STANDIN_RECORDED<FIO_PATH> helper_image_path{"element", "helper_image_path"};
    STANDIN_RECORDED<std::uint32_t> helper_kind{"element", "helper_kind", 0};
    STANDIN_RECORDED<std::string> fw_source{"element", "fw_source"};
    STANDIN_RECORDED<std::string> ccert_file{"element", "ccert_file"};
    STANDIN_RECORDED<std::uint32_t> qspi_cs{"element", "qspi_cs", 0};
    STANDIN_RECORDED<bool> use_qspi_cs{"element", "use_qspi_cs", false};
    STANDIN_RECORDED<bool> alias_l1{"element", "alias_l1", false};

private:
    const PGM_DEVICE* m_device;
    bool m_read = false;
    bool m_provision = false;
    std::uint32_t m_prog_mode = 0;
    std::uint32_t m_image_options = 0;
    bool m_cvp_enabled = false;
    unsigned char m_keys[2][MAX_KEY_CHARS] = {};
    unsigned m_key_size[2] = {0, 0};
};

#endif
