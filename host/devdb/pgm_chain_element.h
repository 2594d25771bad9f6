// Device database stand-in: a chain element, one device of a programming chain and the
// programming file it is given. This stand-in holds what the flash checks use: the device,
// the file, and whether the file is a device-provisioning bitstream.
#ifndef PGM_CHAIN_ELEMENT_H
#define PGM_CHAIN_ELEMENT_H

#include <cstdint>
#include <string>

class FIO_PATH;
class PGM_DEVICE;
enum PGMIO_CONFIG_SCHEME : std::uint32_t;

class PGM_CHAIN_ELEMENT
{
public:
    // An element of the device; null for an element whose device its programming file names.
    explicit PGM_CHAIN_ELEMENT(const PGM_DEVICE* device) : m_device(device) {}

    const PGM_DEVICE* get_device() const { return m_device; }

    // The programming file; empty for none.
    std::string programming_file;

    // Makes the element usable: reads the header of its programming file (a stand-in image or
    // raw bitstream; the payload is not read), takes the device the file names when the element
    // has none, and learns the file's provisioning flag. False for a file that is missing,
    // foreign or damaged, for one whose device the index does not know, and for an element with
    // neither file nor device. The remaining arguments are taken as the callers pass them and
    // select nothing in this stand-in.
    static bool create_chain_element(PGM_CHAIN_ELEMENT* element, bool reserved_flag1, FIO_PATH* reserved_path,
                                     bool reserved_flag2, PGMIO_CONFIG_SCHEME scheme, bool reserved_flag3,
                                     bool reserved_flag4, bool reserved_flag5);

    // Whether the programming file read by create_chain_element is a device-provisioning
    // bitstream; false before a successful read.
    bool is_device_provision_bitstream() const { return m_provision; }

private:
    const PGM_DEVICE* m_device;
    bool m_provision = false;
};

#endif
