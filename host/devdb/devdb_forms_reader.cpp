/*
 * Recognises boot information from two four-byte reads, one at offset 0 and one at 0x404.
 */
#include "devdb_forms.h"

#include "pgm_common.h"

bool DEVDB_FORMS::read_boot_info_device(const std::string& path, uint32_t& device_number) {
    unsigned char magic[4], number[4];
    if (!PGM_COMMON::read_input_bin_file(path, 0, magic, sizeof magic) ||
        !PGM_COMMON::read_input_bin_file(path, DEVDB_BOOT_INFO_DEVICE_AT, number, sizeof number))
        return false;
    // Set before the magic is checked, so a false return can still change device_number.
    device_number = PGM_COMMON::get_dword(number);
    return PGM_COMMON::get_dword(magic) == DEVDB_BOOT_INFO_MAGIC && device_number != 0;
}
