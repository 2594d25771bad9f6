/*
 * Writes the two small forms through devdb_stream::WRITER, which hashes what it is given and
 * appends the digest. The certificate streams its body from a file or a generated pattern, while
 * the boot information is laid out in memory as one zero-filled string. Both check their input
 * before constructing the WRITER, because that constructor already truncates the output file.
 */
#include "devdb_forms.h"
#include "devdb_image_format.h"
#include "devdb_stream_writer.h"

using namespace devdb_image_format;

namespace {

// Boot information is small; the writer builds it in memory.
constexpr uint64_t MAX_BOOT_INFO_SIZE = 1 << 20;

// Room for the second section and the digest behind it.
uint64_t boot_info_room(uint32_t section_offset) {
    // Widened to 64 bits first, so a section_offset near the top of its 32-bit range cannot wrap
    // to a small room.
    return uint64_t(section_offset) + DEVDB_BOOT_INFO_SECTION_SIZE + DIGEST_SIZE;
}

// Overwrites in place; the string keeps its length only while offset plus field size stays within
// it.
void put_at(std::string& bytes, uint64_t offset, const std::string& field) { bytes.replace(offset, field.size(), field); }

std::string u32(uint32_t value) {
    std::string bytes;
    put_u32(bytes, value);
    return bytes;
}

}  // namespace

bool DEVDB_FORMS::write_compact_cert(const std::string& path, const DEVDB_COMPACT_CERT_CONTENT& content, std::string& reason) {
    reason.clear();
    devdb_stream::SOURCE body{content.body_file, content.body_size};
    if (!body.file.empty() &&
        (!devdb_stream::file_size(body.file, body.size, reason) || !devdb_stream::distinct(path, body, reason)))
        return false;
    std::string header;
    put_u32(header, DEVDB_CCERT_MAGIC);
    put_u32(header, content.type);
    put_u64(header, body.size);
    devdb_stream::WRITER out(path, reason);
    out.write(header);
    out.copy(body);
    out.write_digest();
    return out.close();
}

bool DEVDB_FORMS::write_boot_info(const std::string& path, const DEVDB_BOOT_INFO_CONTENT& content, std::string& reason) {
    reason.clear();
    const uint64_t room = boot_info_room(content.section_offset);
    // Rounds up: the default offset 0x800 needs 2048 + 16 + 32 = 2096 bytes, which gives 4096.
    const uint64_t size = content.size.value_or((room + DEVDB_BOOT_INFO_ALIGNMENT - 1) / DEVDB_BOOT_INFO_ALIGNMENT *
                                                DEVDB_BOOT_INFO_ALIGNMENT);
    if (content.section_offset < DEVDB_BOOT_INFO_FIRST_SECTION + DEVDB_BOOT_INFO_SECTION_SIZE) {
        reason = "The second section must start at or after 0x410, behind the first.";
        return false;
    }
    if (size == 0 || size % DEVDB_BOOT_INFO_ALIGNMENT != 0 || size < room || size > MAX_BOOT_INFO_SIZE) {
        reason = "The size must be a multiple of 4096 of at most 1 MiB with room for both sections and the digest.";
        return false;
    }
    // Leaves out the digest, which write_digest appends to reach size; the zero fill supplies each
    // field not set below.
    std::string bytes(static_cast<size_t>(size - DIGEST_SIZE), '\0');
    put_at(bytes, 0, u32(DEVDB_BOOT_INFO_MAGIC));
    put_at(bytes, DEVDB_BOOT_INFO_FIRST_SECTION, u32(DEVDB_BOOT_INFO_MARKER));
    put_at(bytes, DEVDB_BOOT_INFO_DEVICE_AT, u32(content.device_number));
    put_at(bytes, DEVDB_BOOT_INFO_FIRST_SECTION + 8, u32(content.section_offset));
    put_at(bytes, DEVDB_BOOT_INFO_FIRST_SECTION + 12, std::string("CMF", 3));
    put_at(bytes, content.section_offset, u32(DEVDB_BOOT_INFO_MARKER));
    put_at(bytes, content.section_offset + 12, std::string("DCIO", 4));
    devdb_stream::WRITER out(path, reason);
    out.write(bytes);
    out.write_digest();
    return out.close();
}
