// The provisioning-image builder: one for the process, reset before each image. It checks what it
// is given (a known device, files that exist, compact certificates in their form) and writes a
// stand-in raw bitstream of the device with the provisioning bit set, its settings as metadata and
// the SHA-384 of every key, fuse and certificate file (README.md). The entropy text is never
// written, only whether it was given.
#ifndef PGMIO_PROVISION_BITSTREAM_BUILDER_H
#define PGMIO_PROVISION_BITSTREAM_BUILDER_H

#include <string>
#include <vector>

class PGM_DEVICE;

class PGMIO_PROVISION_BITSTREAM_BUILDER
{
public:
    static PGMIO_PROVISION_BITSTREAM_BUILDER& builder();

    void reset();
    bool set_device(const std::string& name);
    bool add_vky_files(const std::vector<std::string>& paths);
    bool add_fuse_file(const std::string& path);
    bool add_ccert_files(const std::vector<std::string>& paths);
    // False, with the error posted, without a device or when the file cannot be written.
    bool write_bitstream(const std::string& path);

    bool service_root_key = false;
    bool non_volatile_key = false;
    bool sdos_test_mode = false;
    std::string entropy;
    bool efuse_write_disable = false;
    std::string fw_source;

    // Why the last call was refused.
    const std::string& get_error() const { return m_error; }

private:
    PGMIO_PROVISION_BITSTREAM_BUILDER() = default;
    bool add_files(const char* call, const std::vector<std::string>& paths, bool certificates,
                   std::vector<std::string>& into);

    const PGM_DEVICE* m_device = nullptr;
    std::vector<std::string> m_vky_files;
    std::vector<std::string> m_fuse_files;
    std::vector<std::string> m_ccert_files;
    std::string m_error;
};

#endif
