// Reads the header and the small sections of a stand-in image. Large sections (boot info,
// payload) are skipped by seeking, so the cost does not grow with the payload.

#include "devdb_image.h"
#include "devdb_image_format.h"
#include "gen_input_file.h"

#include <atomic>
#include <vector>

using namespace devdb_image_format;

namespace {

// Walks an image once from front to back and fills m_info as sections turn up. m_size, fixed at
// open, bounds the walk, and m_pos is the cursor of the next read. A false return from a step ends
// the walk with m_reason set, and m_info may then be half filled.
class IMAGE_READER {
public:
    // Keeps references only, so path, info and reason must outlive the reader.
    IMAGE_READER(const std::string& path, DEVDB_IMAGE_INFO& info, std::string& reason)
        : m_path(path), m_info(info), m_reason(reason) {}

    // The header goes first because it proves that the stated length equals m_size, the bound
    // read_sections relies on.
    bool read() {
        std::string why;
        if (!m_file.open(m_path, GEN_INPUT_KIND::REGULAR, why)) return fail(why);
        m_size = m_file.size();
        return read_header() && read_sections();
    }

private:
    bool read_header() {
        char header[HEADER_SIZE];
        const uint64_t got = read_up_to(header, HEADER_SIZE);
        // Compares only the bytes that were there, so a 5-byte file holding ZYDIM is reported as
        // truncated, not foreign. Both magics begin with ZYD, so a file cut inside those letters
        // counts as raw here and still fails the length check below.
        const uint64_t magic_got = got < sizeof MAGIC ? got : sizeof MAGIC;
        if (got != 0 && std::memcmp(header, RAW_MAGIC, magic_got) == 0)
            m_info.kind = DEVDB_IMAGE_KIND_RAW_BITSTREAM;
        else if (got == 0 || std::memcmp(header, MAGIC, magic_got) != 0)
            return fail("is not a stand-in image (no image magic)");
        if (got < HEADER_SIZE) return fail("is truncated inside the image header");
        const uint64_t version = get_le(header + 8, 4);
        if (version != DEVDB_IMAGE::VERSION)
            return fail("has image version " + std::to_string(version) + "; this reader knows version " +
                        std::to_string(DEVDB_IMAGE::VERSION));
        const uint64_t stated = get_le(header + 12, 8);
        if (stated > m_size)
            return fail("is truncated: the header gives " + std::to_string(stated) + " bytes, the file has " +
                        std::to_string(m_size));
        if (stated < m_size)
            return fail("has " + std::to_string(m_size - stated) + " bytes after the image's end");
        return true;
    }

    bool read_sections() {
        uint64_t pos = HEADER_SIZE;
        while (pos < m_size) {
            if (m_size - pos < SECTION_HEADER_SIZE)
                return fail("is truncated inside the section header at offset " + std::to_string(pos));
            char head[SECTION_HEADER_SIZE];
            if (read_up_to(head, SECTION_HEADER_SIZE) != SECTION_HEADER_SIZE) return fail("cannot be read");
            TAG tag;
            std::memcpy(tag.data(), head, tag.size());
            const uint64_t size = get_le(head + 4, 8);
            const uint64_t data_offset = pos + SECTION_HEADER_SIZE;
            // Measured against the remaining bytes, because data_offset + size could wrap for a
            // huge stored size. With 100 bytes in the file and data at 32, a size of 68 passes and
            // 69 fails.
            if (size > m_size - data_offset)
                return fail("is truncated: section '" + tag_text(tag) + "' at offset " + std::to_string(pos) +
                            " needs " + std::to_string(size) + " bytes, " + std::to_string(m_size - data_offset) +
                            " remain");
            if (!read_section(tag, DEVDB_IMAGE_EXTENT{data_offset, size})) return false;
            // Moves to the section's stated end however much of it was read, which is how large
            // and unknown sections are skipped.
            pos = data_offset + size;
            m_pos = pos;
        }
        if (m_info.kind == DEVDB_IMAGE_KIND_RAW_BITSTREAM && !m_info.digest)
            return fail("is a raw bitstream without its digest section");
        // Checked after the loop, because the periphery section may come before the payload. A
        // missing payload counts as 0 bytes, so a periphery size of 0 passes without one.
        const uint64_t payload = m_info.payload ? m_info.payload->size : 0;
        if (m_info.periphery_size && *m_info.periphery_size > payload)
            return fail("gives " + std::to_string(*m_info.periphery_size) + " bytes of periphery data in a payload of " +
                        std::to_string(payload));
        return true;
    }

    bool read_section(const TAG& tag, const DEVDB_IMAGE_EXTENT& extent) {
        if (tag == TAG_DEVICE_NAME) return read_device_name(extent);
        if (tag == TAG_DEVICE_NUMBER) return read_number(tag, extent, m_info.device_number);
        if (tag == TAG_FAMILY) return read_number(tag, extent, m_info.family);
        if (tag == TAG_PROG_MODE) return read_prog_mode(extent);
        if (tag == TAG_OPTIONS) return read_options(extent);
        if (tag == TAG_FLASH_OPTIONS) return read_flash_options(extent);
        if (tag == TAG_PERIPHERY_SIZE) return read_periphery_size(extent);
        if (tag == TAG_BOOT_INFO) return keep_extent(tag, extent, m_info.boot_info);
        if (tag == TAG_PAYLOAD) return keep_extent(tag, extent, m_info.payload);
        if (tag == TAG_DIGEST) return read_digest(extent);
        return true;  // a section of a later format revision
    }

    // The size is checked before the allocation, so a corrupt length cannot ask for more than 4096
    // bytes.
    bool read_device_name(const DEVDB_IMAGE_EXTENT& extent) {
        if (m_info.device_name) return duplicate(TAG_DEVICE_NAME);
        if (extent.size == 0 || extent.size > MAX_TEXT_SIZE) return bad_size(TAG_DEVICE_NAME, extent);
        std::string name(static_cast<size_t>(extent.size), '\0');
        if (!read_exact(name.data(), extent.size)) return false;
        if (name.find('\0') != std::string::npos) return fail("has a device name that holds a NUL byte");
        m_info.device_name = std::move(name);
        return true;
    }

    // A field that is already set marks a repeated section, so it must be empty when parsing
    // starts.
    bool read_number(const TAG& tag, const DEVDB_IMAGE_EXTENT& extent, std::optional<uint32_t>& field) {
        if (field) return duplicate(tag);
        if (extent.size != 4) return bad_size(tag, extent);
        char bytes[4];
        if (!read_exact(bytes, 4)) return false;
        field = static_cast<uint32_t>(get_le(bytes, 4));
        return true;
    }

    // The number is stored before its range is checked; read_info clears it again if the check
    // fails.
    bool read_prog_mode(const DEVDB_IMAGE_EXTENT& extent) {
        if (!read_number(TAG_PROG_MODE, extent, m_info.prog_mode)) return false;
        if (*m_info.prog_mode > DEVDB_IMAGE::MAX_PROG_MODE)
            return fail("has prog_mode " + std::to_string(*m_info.prog_mode) +
                        ", which is no configuration scheme (0 to 25)");
        return true;
    }

    bool read_options(const DEVDB_IMAGE_EXTENT& extent) {
        std::optional<uint32_t> flags;
        // option_flags is a plain number whose 0 could also have been read from a section, so a
        // separate flag detects the duplicate.
        if (m_seen_options) return duplicate(TAG_OPTIONS);
        m_seen_options = true;
        if (!read_number(TAG_OPTIONS, extent, flags)) return false;
        m_info.option_flags = *flags;
        return true;
    }

    bool read_flash_options(const DEVDB_IMAGE_EXTENT& extent) {
        if (m_info.internal_flash_options) return duplicate(TAG_FLASH_OPTIONS);
        // Accepts 24 to 4120 bytes: six words, then a text that may be empty.
        if (extent.size < FLASH_OPTIONS_FIXED_SIZE || extent.size > FLASH_OPTIONS_FIXED_SIZE + MAX_TEXT_SIZE)
            return bad_size(TAG_FLASH_OPTIONS, extent);
        std::vector<char> bytes(static_cast<size_t>(extent.size));
        if (!read_exact(bytes.data(), extent.size)) return false;
        DSET_JKQ_DEV_OPTIONS_INFO options;
        const char* at = bytes.data();
        for (auto number : FLASH_OPTION_NUMBERS) {
            options.*number = static_cast<uint32_t>(get_le(at, 4));
            at += 4;
        }
        // After the four numbers, at stands at byte 16, the flag word; the text size follows at 20
        // and the text at 24.
        const uint64_t flags = get_le(at, 4);
        // Bit i sets entry i, so 0x82 sets enable_user_ios_weak_pullup_2 and watchdog_value_set.
        // Bits from 14 upwards have no entry and are dropped.
        for (size_t i = 0; i < std::size(FLASH_OPTION_FLAGS); ++i) options.*FLASH_OPTION_FLAGS[i] = (flags >> i) & 1;
        const uint64_t text_size = get_le(at + 4, 4);
        // The text must fill the rest exactly: a 30-byte section needs a text size of 6.
        if (text_size != extent.size - FLASH_OPTIONS_FIXED_SIZE) return bad_size(TAG_FLASH_OPTIONS, extent);
        options.ufm_source_file.assign(bytes.data() + FLASH_OPTIONS_FIXED_SIZE, static_cast<size_t>(text_size));
        m_info.internal_flash_options = std::move(options);
        return true;
    }

    bool read_periphery_size(const DEVDB_IMAGE_EXTENT& extent) {
        if (m_info.periphery_size) return duplicate(TAG_PERIPHERY_SIZE);
        if (extent.size != 8) return bad_size(TAG_PERIPHERY_SIZE, extent);
        char bytes[8];
        if (!read_exact(bytes, 8)) return false;
        m_info.periphery_size = get_le(bytes, 8);
        return true;
    }

    // The digest covers every byte before its section, so nothing may follow it.
    bool read_digest(const DEVDB_IMAGE_EXTENT& extent) {
        if (extent.size != DIGEST_SIZE) return bad_size(TAG_DIGEST, extent);
        if (extent.offset + extent.size != m_size) return fail("has sections after its digest section");
        return keep_extent(TAG_DIGEST, extent, m_info.digest);
    }

    // Records a position without reading the data. An empty section still sets the field, so it
    // differs from an absent one.
    bool keep_extent(const TAG& tag, const DEVDB_IMAGE_EXTENT& extent, std::optional<DEVDB_IMAGE_EXTENT>& field) {
        if (field) return duplicate(tag);
        field = extent;
        return true;
    }

    // May return less than count, and moves the cursor only by what it got; read_header relies on
    // this to handle short files.
    uint64_t read_up_to(char* buffer, uint64_t count) {
        const size_t got = m_file.read_at(m_pos, buffer, static_cast<size_t>(count));
        m_pos += got;
        return got;
    }

    bool read_exact(char* buffer, uint64_t count) {
        return read_up_to(buffer, count) == count || fail("cannot be read");
    }

    bool duplicate(const TAG& tag) { return fail("has more than one '" + tag_text(tag) + "' section"); }

    bool bad_size(const TAG& tag, const DEVDB_IMAGE_EXTENT& extent) {
        return fail("has a '" + tag_text(tag) + "' section of " + std::to_string(extent.size) +
                    " bytes, which is not a valid size for it");
    }

    bool fail(const std::string& what) {
        m_reason = "File '" + m_path + "' " + what + ".";
        return false;
    }

    const std::string& m_path;
    DEVDB_IMAGE_INFO& m_info;
    std::string& m_reason;
    GEN_INPUT_FILE m_file;
    uint64_t m_size = 0;
    uint64_t m_pos = 0;  // where the next read starts
    bool m_seen_options = false;
};

std::atomic<uint64_t> read_count{0};

}  // namespace

uint64_t DEVDB_IMAGE::get_read_count() { return read_count.load(); }

bool DEVDB_IMAGE::read_info(const std::string& path, DEVDB_IMAGE_INFO& info, std::string& reason) {
    // Counted before the file is opened, so failed reads count too.
    ++read_count;
    // Starts from empty fields, since leftovers from an earlier image would be taken for duplicate
    // sections.
    info = DEVDB_IMAGE_INFO();
    reason.clear();
    if (IMAGE_READER(path, info, reason).read()) return true;
    // Drops what was parsed before the failure, so the caller is not left with part of an image.
    info = DEVDB_IMAGE_INFO();
    return false;
}
