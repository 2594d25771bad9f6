#ifndef DEVDB_FORMS_H
#define DEVDB_FORMS_H

// The stand-in compact certificate (.ccert) and boot-information file, whose layouts README.md
// gives. Like the raw bitstream, both end in 32 bytes that are the SHA-256 of every byte before
// them, which the bitstream tools verify.

#include <cstdint>
#include <optional>
#include <string>

constexpr uint32_t DEVDB_CCERT_MAGIC = 0x25D04E7F;
constexpr uint64_t DEVDB_CCERT_HEADER_SIZE = 4 + 4 + 8;  // magic, type, body length

constexpr uint32_t DEVDB_BOOT_INFO_MAGIC = 0x62294895;
constexpr uint32_t DEVDB_BOOT_INFO_MARKER = 0x97566593;
constexpr uint64_t DEVDB_BOOT_INFO_FIRST_SECTION = 0x400;
constexpr uint64_t DEVDB_BOOT_INFO_SECTION_SIZE = 16;  // marker, device number or reserved, offset or reserved, name
// The device number the boot information is for, in the first section's second word; 0 names none.
constexpr uint64_t DEVDB_BOOT_INFO_DEVICE_AT = DEVDB_BOOT_INFO_FIRST_SECTION + 4;
constexpr uint64_t DEVDB_BOOT_INFO_ALIGNMENT = 4096;

struct DEVDB_COMPACT_CERT_CONTENT {
    uint32_t type = 1;
    // The body is copied from a file or, with an empty file name, generated: body_size bytes
    // where byte i holds i modulo 256.
    std::string body_file;
    uint64_t body_size = 0;
};

struct DEVDB_BOOT_INFO_CONTENT {
    uint32_t device_number = 0;         // the device it is for; 0: none
    uint32_t section_offset = 0x800;    // where the second section starts
    std::optional<uint64_t> size;       // absent: the smallest multiple of 4096 that holds it all
};

class DEVDB_FORMS {
public:
    // Each writes the form, or leaves path untouched (a failed write removes what it began) and
    // says why in reason.
    static bool write_compact_cert(const std::string& path, const DEVDB_COMPACT_CERT_CONTENT& content, std::string& reason);
    // The size must be a multiple of 4096, at most 1 MiB, with room for both sections and the
    // digest; the second section may not overlap the first.
    static bool write_boot_info(const std::string& path, const DEVDB_BOOT_INFO_CONTENT& content, std::string& reason);

    // The device number of a file that begins as boot information does; false for any other
    // file, for one too short to hold the number, and for one that names no device.
    static bool read_boot_info_device(const std::string& path, uint32_t& device_number);
};

#endif
