// The integrity-check mode and the boot-information check. Both read a file's size and only the
// bytes they test; the bitstream tools stream the rest.
#include "zyd_util.h"

#include <cstdint>

#include "bitasm_mgr.h"
#include "pgm_common.h"
#include "pgmio_compact_cert_writer.h"
#include "zyd_util_internal.h"

using namespace zyd_util_internal;

namespace
{
constexpr std::uint32_t CCERT_MAGIC = 0x25D04E7F;
constexpr std::uint32_t NEWEST_CCERT_TYPE = 0x42444350;

constexpr std::uint32_t BOOT_INFO_MAGIC = 0x62294895;
constexpr std::uint32_t BOOT_INFO_MARKER = 0x97566593;
constexpr std::uint64_t BOOT_INFO_ALIGNMENT = 4096;
constexpr std::uint64_t FIRST_SECTION = 0x400;
constexpr std::uint64_t SECTION_SIZE = 16; // marker, reserved, offset (first section only), name
constexpr std::uint64_t MARKER_AT = 0, OFFSET_AT = 8, NAME_AT = 12;
constexpr std::size_t NAME_SIZE = 4;

bool post_integrity_error(const std::string& reason)
{
    post_message(MSG_ZYD::E::INTEGRITY_CHECK_ERROR(reason));
    return false;
}

// The certificate's type, when its first word is the magic and the type is one this tool knows;
// else the type the writer library reports (0 for none). Reads at most the first 8 bytes.
bool compact_cert_is_known(const std::string& path, std::uint64_t size, std::uint32_t& type)
{
    unsigned char head[8] = {};
    const std::size_t count = size < sizeof head ? static_cast<std::size_t>(size) : sizeof head;
    if (!PGM_COMMON::read_input_bin_file(path, 0, head, count))
        return false;
    type = PGMIO_COMPACT_CERT_WRITER::get_compact_cert_type(head, count);
    return count >= 4 && PGM_COMMON::get_dword(head) == CCERT_MAGIC && type != 0 && type <= NEWEST_CCERT_TYPE;
}

// One section of the layout: its marker, and its name at NAME_AT.
bool section_is(const unsigned char* section, const char* name)
{
    return PGM_COMMON::get_dword(section + MARKER_AT) == BOOT_INFO_MARKER &&
           PGM_COMMON::compare_string(PGM_COMMON::get_null_termination_string(section + NAME_AT, NAME_SIZE), name, false);
}

// The magic, the first section, and the second section where the first one places it. The
// offset is checked in 64 bits, so no offset near the 32-bit limit wraps past the size.
bool boot_info_layout_is_sound(const std::string& file, std::uint64_t size)
{
    unsigned char head[FIRST_SECTION + SECTION_SIZE];
    if (size < sizeof head || !PGM_COMMON::read_input_bin_file(file, 0, head, sizeof head))
        return false;
    const unsigned char* first = head + FIRST_SECTION;
    if (PGM_COMMON::get_dword(head) != BOOT_INFO_MAGIC || !section_is(first, "CMF"))
        return false;
    const std::uint64_t offset = PGM_COMMON::get_dword(first + OFFSET_AT);
    unsigned char second[SECTION_SIZE];
    return offset + SECTION_SIZE <= size && PGM_COMMON::read_input_bin_file(file, offset, second, sizeof second) &&
           section_is(second, "DCIO");
}
} // namespace

bool ZYD_UTIL::check_integrity(FIO_PATH path)
{
    std::string reason;
    if (!check_file_exist(path, reason))
        return post_integrity_error(reason);
    const std::string name = path.filename();
    std::uint64_t size = 0;
    if (!PGM_COMMON::get_input_bin_file_size(path.fullpath(), size) || size == 0)
        return post_integrity_error(BRISCA::fmt_sprintf("File '%s' is empty. ", name));
    if (!PGM_COMMON::match_extension(name, {".rbf", ".cmf", ".ccert"}))
        return post_integrity_error(BRISCA::fmt_sprintf("File '%s' contains an unsupported file extension. ", name));
    std::uint32_t type = 0;
    if (extension_kind(path) == FIO_EXT_CCERT && !compact_cert_is_known(path.fullpath(), size, type))
        return post_integrity_error(BRISCA::fmt_sprintf(
            "File '%s' is corrupted or invalid or containing newer ccert type than this tool could support (0x%08X). ", name,
            type));
    reason = BITASM_MGR::check_bitstream_integrity(path.text(), 1);
    return reason.empty() || post_integrity_error(reason);
}

bool ZYD_UTIL::check_boot_info(std::string file, std::string& error)
{
    error.clear();
    std::uint64_t size = 0;
    if (!PGM_COMMON::get_input_bin_file_size(file, size) || size == 0)
    {
        error = BRISCA::fmt_sprintf("Fail to read %s or the file is empty", file);
        return false;
    }
    if (size % BOOT_INFO_ALIGNMENT != 0)
    {
        error = BRISCA::fmt_sprintf("File size is %llu bytes, which is not multiple of 4K bytes",
                                    static_cast<unsigned long long>(size));
        return false;
    }
    if (!boot_info_layout_is_sound(file, size))
    {
        error = "Invalid boot info file format.";
        return false;
    }
    std::vector<BITASM_DATA> data;
    BITASM_BITSTREAM_INFO info;
    error = BITASM_MGR::analyze_bitstream(file, data, info);
    if (error.empty())
        return true;
    debug_line(BRISCA::fmt_sprintf("Zyd error: %s", error));
    return false;
}
