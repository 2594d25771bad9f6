/*
 * Collects a device, settings and lists of files in one shared object, then writes them as a
 * provisioning image. The add calls check files and keep only their paths; the contents are read
 * again and hashed when write_bitstream runs. Settings and lists stay from one image to the next
 * until reset, so a caller resets first, then sets the device and adds files, and writes last.
 */
#include "pgmio_provision_bitstream_builder.h"

#include "devdb_forms.h"
#include "devdb_image.h"
#include "pgm_common.h"
#include "pgm_device.h"
#include "pgmio_container.h"
#include "pgmio_output_file.h"
#include "standin_journal.h"

using namespace pgmio_container;

namespace
{
// One file and its SHA-384, as a measurement section's data; empty with the reason when the
// file cannot be read.
std::string measurement(const std::string& path, std::string& reason)
{
    const std::string digest = pgmio_file_digest(path, PGMIO_DIGEST_SINK::SHA384, reason);
    if (digest.empty())
        return std::string();
    // The text put in front of the digest is the path as the caller gave it, so the same file
    // named by another path gives different data. A good result holds at least the 48 digest
    // bytes, which leaves the empty string free to mean failure.
    std::string data;
    put_text(data, path);
    return data + digest;
}

bool is_compact_cert(const std::string& path)
{
    unsigned char head[4];
    // The magic is looked at only after the read succeeded, as head is not initialised.
    return PGM_COMMON::read_input_bin_file(path, 0, head, sizeof head) && PGM_COMMON::get_dword(head) == DEVDB_CCERT_MAGIC;
}
} // namespace

PGMIO_PROVISION_BITSTREAM_BUILDER& PGMIO_PROVISION_BITSTREAM_BUILDER::builder()
{
    static PGMIO_PROVISION_BITSTREAM_BUILDER the_builder;
    return the_builder;
}

// Assigning a fresh object clears the public settings along with the device, the file lists and
// the error.
void PGMIO_PROVISION_BITSTREAM_BUILDER::reset()
{
    STANDIN_JOURNAL::record("provision", "reset", "");
    *this = PGMIO_PROVISION_BITSTREAM_BUILDER();
}

bool PGMIO_PROVISION_BITSTREAM_BUILDER::set_device(const std::string& name)
{
    if (STANDIN_JOURNAL::record("provision", "set_device", standin_arguments(name), true))
        return false;
    // An unknown name also drops a device set earlier, so a later write_bitstream fails instead of
    // using the old one.
    m_device = PGM_DEVICE_INDEX::lookup_device(name);
    if (m_device == nullptr)
        m_error = "no device '" + name + "' is known";
    return m_device != nullptr;
}

// Takes all the paths or none: they are appended only after the last one has passed. With three
// paths of which the second cannot be read, the list stays as it was. Repeated calls add to the
// list, and duplicates are kept.
bool PGMIO_PROVISION_BITSTREAM_BUILDER::add_files(const char* call, const std::vector<std::string>& paths,
                                                  bool certificates, std::vector<std::string>& into)
{
    std::vector<std::string> texts;
    for (const auto& path : paths)
        texts.push_back(path);
    if (STANDIN_JOURNAL::record("provision", call, "[" + standin_join(texts) + "]", true))
        return false;
    for (const auto& path : paths)
    {
        std::uint64_t size = 0;
        if (!PGM_COMMON::get_input_bin_file_size(path, size))
        {
            m_error = "'" + path + "' cannot be read";
            return false;
        }
        if (certificates && !is_compact_cert(path))
        {
            m_error = "'" + path + "' is no compact certificate";
            return false;
        }
    }
    into.insert(into.end(), paths.begin(), paths.end());
    return true;
}

bool PGMIO_PROVISION_BITSTREAM_BUILDER::add_vky_files(const std::vector<std::string>& paths)
{
    return add_files("add_vky_files", paths, false, m_vky_files);
}

bool PGMIO_PROVISION_BITSTREAM_BUILDER::add_fuse_file(const std::string& path)
{
    return add_files("add_fuse_file", {path}, false, m_fuse_files);
}

bool PGMIO_PROVISION_BITSTREAM_BUILDER::add_ccert_files(const std::vector<std::string>& paths)
{
    return add_files("add_ccert_files", paths, true, m_ccert_files);
}

bool PGMIO_PROVISION_BITSTREAM_BUILDER::write_bitstream(const std::string& path)
{
    STANDIN_JOURNAL::record("provision", "write_bitstream", standin_arguments(path));
    PGMIO_OUTPUT_FILE out(path);
    if (m_device == nullptr)
    {
        // The refusal goes through the output object, so close reports it in the same way as a
        // failed write.
        out.fail("no device was given");
        return out.close();
    }
    PGMIO_CONTAINER_WRITER writer(true);
    writer.add(TAG_DEVICE_NAME, m_device->get_name());
    writer.add(TAG_DEVICE_NUMBER, u32_bytes(m_device->get_device_enum()));
    writer.add(TAG_FAMILY, u32_bytes(m_device->get_family()));
    writer.add(TAG_OPTIONS, u32_bytes(DEVDB_IMAGE_OPTION_PROVISION));
    writer.add(TAG_METADATA, std::string("service_root_key=") + (service_root_key ? "1" : "0") +
                                 "\nnon_volatile_key=" + (non_volatile_key ? "1" : "0") +
                                 "\nsdos_test_mode=" + (sdos_test_mode ? "1" : "0") +
                                 "\nefuse_write_disable=" + (efuse_write_disable ? "1" : "0") +
                                 "\nentropy=" + (entropy.empty() ? "none" : "given") + "\nfw_source=" + fw_source + "\n");
    // The lists are walked in a fixed order, and each in the order its files were added, so the
    // same calls lay out the measurements alike.
    for (const auto* files : {&m_vky_files, &m_fuse_files, &m_ccert_files})
        for (const auto& file : *files)
        {
            std::string reason;
            const std::string data = measurement(file, reason);
            // A file that was readable when added may be gone by now. The loop still goes on, but
            // the failed output keeps the container from being written below.
            if (data.empty())
                out.fail(reason);
            writer.add(TAG_MEASUREMENT, data);
        }
    if (out.ok())
        writer.write(out);
    return out.close();
}
