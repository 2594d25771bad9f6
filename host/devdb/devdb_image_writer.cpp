// Writes a stand-in image: the small sections of the content, then the boot info and the payload
// streamed from their files (or a generated payload) in fixed-size chunks, and for a raw
// bitstream the digest of all of it.

#include "devdb_image.h"
#include "devdb_image_format.h"
#include "devdb_stream_writer.h"

#include <vector>

using namespace devdb_image_format;

namespace {

// A large section: its bytes come from a file or, with no file, from the counting pattern.
struct STREAMED_SECTION {
    TAG tag;
    // source.size goes into the section header ahead of the data, so it must be known before
    // copying starts.
    devdb_stream::SOURCE source;
};

// Makes the 12 bytes in front of the data: four tag characters, then the size as a little-endian
// 64-bit number.
std::string section_header(const TAG& tag, uint64_t size) {
    std::string head(tag.data(), tag.size());
    put_u64(head, size);
    return head;
}

void put_section(std::string& out, const TAG& tag, const std::string& data) { out += section_header(tag, data.size()) + data; }

std::string u32_bytes(uint32_t value) {
    std::string bytes;
    put_u32(bytes, value);
    return bytes;
}

// Builds the layout that read_flash_options takes apart: four numbers, the flag word, the text
// size and the text. With a 6-character file name that is 24 + 6 = 30 bytes.
std::string flash_options_bytes(const DSET_JKQ_DEV_OPTIONS_INFO& options) {
    std::string bytes;
    for (auto number : FLASH_OPTION_NUMBERS) put_u32(bytes, options.*number);
    uint32_t flags = 0;
    for (size_t i = 0; i < std::size(FLASH_OPTION_FLAGS); ++i)
        if (options.*FLASH_OPTION_FLAGS[i]) flags |= 1u << i;
    put_u32(bytes, flags);
    put_u32(bytes, static_cast<uint32_t>(options.ufm_source_file.size()));
    return bytes + options.ufm_source_file;
}

// Applies the reader's limits to these fields, so a written image does not fail them when read
// back.
bool check_fields(const DEVDB_IMAGE_FIELDS& fields, std::string& reason) {
    if (fields.device_name &&
        (fields.device_name->empty() || fields.device_name->size() > MAX_TEXT_SIZE ||
         fields.device_name->find('\0') != std::string::npos)) {
        reason = "The device name must hold 1 to 4096 characters and no NUL byte.";
        return false;
    }
    if (fields.prog_mode && *fields.prog_mode > DEVDB_IMAGE::MAX_PROG_MODE) {
        reason = "prog_mode " + std::to_string(*fields.prog_mode) + " is no configuration scheme (0 to 25).";
        return false;
    }
    if (fields.internal_flash_options && fields.internal_flash_options->ufm_source_file.size() > MAX_TEXT_SIZE) {
        reason = "The UFM source file name must hold at most 4096 characters.";
        return false;
    }
    return true;
}

// Leaves out absent fields. Option flags of 0 are left out too, and the reader reports 0 for the
// missing section.
std::string small_sections(const DEVDB_IMAGE_FIELDS& fields) {
    std::string out;
    if (fields.device_name) put_section(out, TAG_DEVICE_NAME, *fields.device_name);
    if (fields.device_number) put_section(out, TAG_DEVICE_NUMBER, u32_bytes(*fields.device_number));
    if (fields.family) put_section(out, TAG_FAMILY, u32_bytes(*fields.family));
    if (fields.prog_mode) put_section(out, TAG_PROG_MODE, u32_bytes(*fields.prog_mode));
    if (fields.option_flags != 0) put_section(out, TAG_OPTIONS, u32_bytes(fields.option_flags));
    if (fields.internal_flash_options)
        put_section(out, TAG_FLASH_OPTIONS, flash_options_bytes(*fields.internal_flash_options));
    if (fields.periphery_size) {
        std::string size;
        put_u64(size, *fields.periphery_size);
        put_section(out, TAG_PERIPHERY_SIZE, size);
    }
    return out;
}

// Collects the boot info first and the payload second. The payload must stay last, because the
// periphery check looks for it at the back.
bool streamed_sections(const DEVDB_IMAGE_CONTENT& content, std::vector<STREAMED_SECTION>& sections, std::string& reason) {
    if (!content.boot_info_file.empty()) {
        STREAMED_SECTION boot{TAG_BOOT_INFO, {content.boot_info_file}};
        if (!devdb_stream::file_size(boot.source.file, boot.source.size, reason)) return false;
        sections.push_back(boot);
    }
    if (!content.payload_file.empty() && content.payload_size) {
        reason = "Give a payload file or a payload size, not both.";
        return false;
    }
    if (!content.payload_file.empty()) {
        STREAMED_SECTION payload{TAG_PAYLOAD, {content.payload_file}};
        if (!devdb_stream::file_size(payload.source.file, payload.source.size, reason)) return false;
        sections.push_back(payload);
    } else if (content.payload_size) {
        // A given size of 0 still makes a payload section, an empty one, unlike an absent size.
        sections.push_back(STREAMED_SECTION{TAG_PAYLOAD, {"", *content.payload_size}});
    }
    // With only boot info in the list, the tag test gives 0, so that any periphery size above 0 is
    // refused.
    const uint64_t payload = sections.empty() || sections.back().tag != TAG_PAYLOAD ? 0 : sections.back().source.size;
    if (content.periphery_size && *content.periphery_size > payload) {
        reason = "The periphery data (" + std::to_string(*content.periphery_size) +
                 " bytes) must lie inside the payload (" + std::to_string(payload) + " bytes).";
        return false;
    }
    return true;
}

bool write_file(const std::string& path, DEVDB_IMAGE_KIND kind, const std::string& small,
                const std::vector<STREAMED_SECTION>& sections, std::string& reason) {
    const bool raw = kind == DEVDB_IMAGE_KIND_RAW_BITSTREAM;
    // The header states the whole file's length, so it is summed before anything is written. A
    // device number alone gives 20 + 16 = 36 bytes; as a raw bitstream it gains 12 + 32 and gives
    // 80.
    uint64_t total = HEADER_SIZE + small.size() + (raw ? SECTION_HEADER_SIZE + DIGEST_SIZE : 0);
    for (const auto& section : sections) total += SECTION_HEADER_SIZE + section.source.size;
    // The magics have no closing NUL, so the length is passed; both are 8 bytes.
    std::string header(raw ? RAW_MAGIC : MAGIC, sizeof MAGIC);
    put_u32(header, DEVDB_IMAGE::VERSION);
    put_u64(header, total);

    devdb_stream::WRITER out(path, reason);
    out.write(header + small);
    for (const auto& section : sections) {
        out.write(section_header(section.tag, section.source.size));
        out.copy(section.source);
    }
    if (raw) {
        // This header is hashed like the rest, so the digest covers everything up to its own first
        // byte.
        out.write(section_header(TAG_DIGEST, DIGEST_SIZE));
        out.write_digest();
    }
    return out.close();
}

}  // namespace

bool DEVDB_IMAGE::write(const std::string& path, const DEVDB_IMAGE_CONTENT& content, std::string& reason) {
    reason.clear();
    std::vector<STREAMED_SECTION> sections;
    if (!check_fields(content, reason) || !streamed_sections(content, sections, reason)) return false;
    // This must come before write_file, which truncates path on opening it and would destroy an
    // input that is the same file.
    for (const auto& section : sections)
        if (!devdb_stream::distinct(path, section.source, reason)) return false;
    return write_file(path, content.kind, small_sections(content), sections, reason);
}
