// Writes a stand-in image: the small sections of the content, then the boot info and the payload
// streamed from their files (or a generated payload) in fixed-size chunks.

#include "devdb_image.h"
#include "devdb_image_format.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace devdb_image_format;

namespace {

constexpr size_t CHUNK_SIZE = 64 * 1024;

// A large section: its bytes come from a file or, with no file, from the counting pattern.
struct STREAMED_SECTION {
    TAG tag;
    std::string file;
    uint64_t size = 0;
};

void put_section(std::string& out, const TAG& tag, const std::string& data) {
    out.append(tag.data(), tag.size());
    put_u64(out, data.size());
    out += data;
}

std::string u32_bytes(uint32_t value) {
    std::string bytes;
    put_u32(bytes, value);
    return bytes;
}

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

std::string small_sections(const DEVDB_IMAGE_FIELDS& fields) {
    std::string out;
    if (fields.device_name) put_section(out, TAG_DEVICE_NAME, *fields.device_name);
    if (fields.device_number) put_section(out, TAG_DEVICE_NUMBER, u32_bytes(*fields.device_number));
    if (fields.family) put_section(out, TAG_FAMILY, u32_bytes(*fields.family));
    if (fields.prog_mode) put_section(out, TAG_PROG_MODE, u32_bytes(*fields.prog_mode));
    if (fields.option_flags != 0) put_section(out, TAG_OPTIONS, u32_bytes(fields.option_flags));
    if (fields.internal_flash_options)
        put_section(out, TAG_FLASH_OPTIONS, flash_options_bytes(*fields.internal_flash_options));
    return out;
}

bool file_size(const std::string& file, uint64_t& size, std::string& reason) {
    std::error_code error;
    size = std::filesystem::file_size(file, error);
    if (!error) return true;
    reason = "Cannot read '" + file + "': " + error.message() + ".";
    return false;
}

bool streamed_sections(const DEVDB_IMAGE_CONTENT& content, std::vector<STREAMED_SECTION>& sections, std::string& reason) {
    if (!content.boot_info_file.empty()) {
        STREAMED_SECTION boot{TAG_BOOT_INFO, content.boot_info_file};
        if (!file_size(boot.file, boot.size, reason)) return false;
        sections.push_back(boot);
    }
    if (!content.payload_file.empty() && content.payload_size) {
        reason = "Give a payload file or a payload size, not both.";
        return false;
    }
    if (!content.payload_file.empty()) {
        STREAMED_SECTION payload{TAG_PAYLOAD, content.payload_file};
        if (!file_size(payload.file, payload.size, reason)) return false;
        sections.push_back(payload);
    } else if (content.payload_size) {
        sections.push_back(STREAMED_SECTION{TAG_PAYLOAD, "", *content.payload_size});
    }
    return true;
}

bool copy_section(std::ofstream& out, const STREAMED_SECTION& section, std::string& reason) {
    std::string head(section.tag.data(), section.tag.size());
    put_u64(head, section.size);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    std::vector<char> chunk(CHUNK_SIZE);
    std::ifstream in;
    if (!section.file.empty()) {
        in.open(section.file, std::ios::binary);
        if (!in) {
            reason = "Cannot open '" + section.file + "'.";
            return false;
        }
    }
    uint64_t done = 0;
    while (done < section.size && out) {
        const size_t count = static_cast<size_t>(std::min<uint64_t>(CHUNK_SIZE, section.size - done));
        if (section.file.empty()) {
            for (size_t i = 0; i < count; ++i) chunk[i] = static_cast<char>((done + i) & 0xFF);
        } else if (!in.read(chunk.data(), static_cast<std::streamsize>(count))) {
            reason = "'" + section.file + "' changed while it was copied.";
            return false;
        }
        out.write(chunk.data(), static_cast<std::streamsize>(count));
        done += count;
    }
    if (!section.file.empty() && in.peek() != std::ifstream::traits_type::eof()) {
        reason = "'" + section.file + "' changed while it was copied.";
        return false;
    }
    return true;
}

bool write_file(const std::string& path, const std::string& small, const std::vector<STREAMED_SECTION>& sections,
                std::string& reason) {
    uint64_t total = HEADER_SIZE + small.size();
    for (const auto& section : sections) total += SECTION_HEADER_SIZE + section.size;
    std::string header(MAGIC, sizeof MAGIC);
    put_u32(header, DEVDB_IMAGE::VERSION);
    put_u64(header, total);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        reason = "Cannot create '" + path + "'.";
        return false;
    }
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    out.write(small.data(), static_cast<std::streamsize>(small.size()));
    bool ok = true;
    for (const auto& section : sections) ok = ok && copy_section(out, section, reason);
    out.close();
    if (ok && !out) {
        reason = "Writing '" + path + "' failed.";
        ok = false;
    }
    if (!ok) std::remove(path.c_str());  // never leave a half-written image behind
    return ok;
}

}  // namespace

bool DEVDB_IMAGE::write(const std::string& path, const DEVDB_IMAGE_CONTENT& content, std::string& reason) {
    reason.clear();
    std::vector<STREAMED_SECTION> sections;
    if (!check_fields(content, reason) || !streamed_sections(content, sections, reason)) return false;
    for (const auto& section : sections) {
        std::error_code error;
        if (!section.file.empty() && std::filesystem::equivalent(path, section.file, error)) {
            reason = "The image cannot overwrite its own input '" + section.file + "'.";
            return false;
        }
    }
    return write_file(path, small_sections(content), sections, reason);
}
