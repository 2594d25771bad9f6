#ifndef DEVDB_IMAGE_FORMAT_H
#define DEVDB_IMAGE_FORMAT_H

// Byte layout shared by the image reader and writer (see README.md), and by the writer library's
// output container, which keeps this framing.

#include "dset_jkq_dev_options_info.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace devdb_image_format {

constexpr char MAGIC[8] = {'Z', 'Y', 'D', 'I', 'M', 'A', 'G', 'E'};
constexpr char RAW_MAGIC[8] = {'Z', 'Y', 'D', 'R', 'A', 'W', 'B', 'S'};
constexpr uint64_t DIGEST_SIZE = 32;
constexpr uint64_t HEADER_SIZE = 8 + 4 + 8;          // magic, version, file size
constexpr uint64_t SECTION_HEADER_SIZE = 4 + 8;      // tag, data size
constexpr uint64_t MAX_TEXT_SIZE = 4096;             // device name, UFM source file
constexpr uint64_t FLASH_OPTIONS_FIXED_SIZE = 6 * 4; // four numbers, the flag word, text size

using TAG = std::array<char, 4>;
constexpr TAG TAG_DEVICE_NAME = {'D', 'N', 'A', 'M'};
constexpr TAG TAG_DEVICE_NUMBER = {'D', 'N', 'U', 'M'};
constexpr TAG TAG_FAMILY = {'F', 'A', 'M', 'L'};
constexpr TAG TAG_PROG_MODE = {'P', 'M', 'O', 'D'};
constexpr TAG TAG_OPTIONS = {'O', 'P', 'T', 'S'};
constexpr TAG TAG_FLASH_OPTIONS = {'I', 'F', 'L', 'O'};
constexpr TAG TAG_PERIPHERY_SIZE = {'P', 'E', 'R', 'I'};
constexpr TAG TAG_BOOT_INFO = {'B', 'O', 'O', 'T'};
constexpr TAG TAG_PAYLOAD = {'D', 'A', 'T', 'A'};
constexpr TAG TAG_DIGEST = {'S', 'H', 'A', '2'};

// The flags of the internal-flash options, bit i of the flag word in this order.
constexpr bool DSET_JKQ_DEV_OPTIONS_INFO::*FLASH_OPTION_FLAGS[] = {
    &DSET_JKQ_DEV_OPTIONS_INFO::enable_user_ios_weak_pullup,
    &DSET_JKQ_DEV_OPTIONS_INFO::enable_user_ios_weak_pullup_2,
    &DSET_JKQ_DEV_OPTIONS_INFO::config_beyond_cfm0,
    &DSET_JKQ_DEV_OPTIONS_INFO::isp_source,
    &DSET_JKQ_DEV_OPTIONS_INFO::enable_jtag_security,
    &DSET_JKQ_DEV_OPTIONS_INFO::enable_verify_protect,
    &DSET_JKQ_DEV_OPTIONS_INFO::enable_encrypted_pof_only,
    &DSET_JKQ_DEV_OPTIONS_INFO::watchdog_value_set,
    &DSET_JKQ_DEV_OPTIONS_INFO::enable_spi_mode,
    &DSET_JKQ_DEV_OPTIONS_INFO::fallback_address_set,
    &DSET_JKQ_DEV_OPTIONS_INFO::force_ssmclk_to_use_ismclk,
    &DSET_JKQ_DEV_OPTIONS_INFO::reserved_64,
    &DSET_JKQ_DEV_OPTIONS_INFO::enable_test,
    &DSET_JKQ_DEV_OPTIONS_INFO::disable_test,
};

// The numbers of the internal-flash options, in the order they are stored.
constexpr uint32_t DSET_JKQ_DEV_OPTIONS_INFO::*FLASH_OPTION_NUMBERS[] = {
    &DSET_JKQ_DEV_OPTIONS_INFO::power_on_scheme,
    &DSET_JKQ_DEV_OPTIONS_INFO::watchdog_value,
    &DSET_JKQ_DEV_OPTIONS_INFO::fallback_address,
    &DSET_JKQ_DEV_OPTIONS_INFO::ufm_source,
};

inline void put_u32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline void put_u64(std::string& out, uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline uint64_t get_le(const char* bytes, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

// A tag as text for messages: its four characters when printable, else hexadecimal.
inline std::string tag_text(const TAG& tag) {
    std::string text;
    for (char c : tag) {
        if (c < 0x20 || c > 0x7E) {
            static const char digits[] = "0123456789ABCDEF";
            text = "0x";
            for (char b : tag) {
                text.push_back(digits[(static_cast<unsigned char>(b) >> 4) & 0xF]);
                text.push_back(digits[static_cast<unsigned char>(b) & 0xF]);
            }
            return text;
        }
        text.push_back(c);
    }
    return text;
}

}  // namespace devdb_image_format

#endif
