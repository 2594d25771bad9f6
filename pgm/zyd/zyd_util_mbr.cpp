// MBR checks: the number and order of a flash device's MBR entries, their addresses, sizes and
// inputs, and the one configuration-data entry.

#include "zyd_util.h"
#include "zyd_util_internal.h"

#include "brisca_fmt.h"
#include "fio_file_system.h"
#include "fio_path.h"
#include "pgm_common.h"
#include "zyd_file_assistant.h"
#include "zyd_msgs.h"

using namespace zyd_util_internal;

namespace
{
constexpr std::size_t MAX_MBR_ENTRIES = 5; // the MBR itself and four partition entries
constexpr std::uint64_t MBR_ALIGNMENT = 0x8000;
constexpr const char* MBR_TYPE = "MBR";
constexpr const char* CONFIG_DATA_TYPE = "0xA2";

bool is_auto(const std::string& address)
{
    return address == "auto";
}

std::uint64_t round_up(std::uint64_t size)
{
    return (size + MBR_ALIGNMENT - 1) / MBR_ALIGNMENT * MBR_ALIGNMENT;
}

// A minimum that fits the sentence's 32-bit number; anything larger fails every entry anyway.
unsigned clamp_size(std::uint64_t size)
{
    return size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<unsigned>(size);
}

// The entry's start and end: false with a sentence for a text that is no address or an end
// below the start.
bool mbr_range(const PGM_COMMON_XML_ZYD_MBR* mbr, unsigned& start, unsigned& end, std::string& error)
{
    const auto& attribute = mbr->attribute;
    return read_address(attribute.s_addr, attribute.id, start, error) && read_address(attribute.e_addr, attribute.id, end, error) &&
           ordered_range(start, end, attribute.id, error);
}

// The minimum a raw file asks of its entry; 0 when the file tells nothing.
std::uint64_t raw_file_minimum(PGM_COMMON_XML_ZYD_RAW_FILE_ID* reference, const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file)
{
    const FIO_PATH path(raw_file->value);
    if (!FIO_FILE_SYSTEM::exists(path))
        return 0;
    if (raw_file->attribute.type == PGM_COMMON_XML_ENUM_RBF)
    {
        std::uint64_t size = 0;
        return PGM_COMMON::get_input_bin_file_size(path.fullpath(), size) ? round_up(size) : 0;
    }
    if (raw_file->attribute.type == PGM_COMMON_XML_ENUM_HEX)
    {
        unsigned start = 0;
        unsigned end = 0;
        if (ZYD_UTIL::hex_get_start_address(reference, path.fullpath(), start, end) && end >= start)
            return round_up(std::uint64_t(end) + 1 - start);
    }
    return 0;
}
} // namespace

bool ZYD_UTIL::check_mbrs(PGM_COMMON_XML_ZYD_ZYD* root, std::vector<PGM_COMMON_XML_ZYD_MBR*>& mbrs, std::string& error,
                          bool& error_text_flag)
{
    if (!given(root, "object", __LINE__))
        return false;
    if (mbrs.size() > MAX_MBR_ENTRIES)
    {
        error = "Total numbers of MBR partition exceed the maximum of 4 allowed";
        return false;
    }
    std::vector<PGM_COMMON_XML_ZYD_MBR*> accepted;
    bool config_data_seen = false;
    for (PGM_COMMON_XML_ZYD_MBR* mbr : mbrs)
    {
        if (!check_mbr_assignment(root, mbr, error, error_text_flag))
            return false;
        if (mbr == mbrs.front() && mbr->attribute.type != MBR_TYPE)
        {
            error = "Missing Master Boot Record (MBR). The MBR must located at address 0x00000000.";
            return false;
        }
        if (mbr->attribute.type == CONFIG_DATA_TYPE)
        {
            if (config_data_seen)
            {
                error = "Only single MBR partition with type 0xA2 is allows in the flash.";
                return false;
            }
            config_data_seen = true;
            std::vector<PGM_COMMON_XML_ZYD_PARTITION*> inner_accepted;
            if (!mbr->partition.empty() && !check_partitions(root, mbr->partition, inner_accepted, error, error_text_flag))
                return false;
        }
        if (is_auto(mbr->attribute.s_addr) || is_auto(mbr->attribute.e_addr))
        {
            error = BRISCA::fmt_sprintf("Invalid start or end address for '%s'. The address cannot be auto.", mbr->attribute.id);
            return false;
        }
        unsigned start = 0;
        unsigned end = 0;
        if (!mbr_range(mbr, start, end, error) || !check_mbr_address(start, end, accepted, error, error_text_flag) ||
            !check_mbr_size(root, mbr, error, error_text_flag))
            return false;
        accepted.push_back(mbr);
    }
    PGMIO_CONFIG_SCHEME scheme = PGMIO_CONFIG_SCHEME_ILLEGAL;
    if (!config_data_seen && ZYD_FILE_ASSISTANT::get_config_mode(root, scheme) && scheme == PGMIO_CONFIG_SCHEME_AS_X4)
    {
        MSG_W* warning = MSG_ZYD::W::MBR_MISSING_CONFIG_DATA_PARTITION();
        MSG_POST(warning);
        delete warning;
    }
    return true;
}

bool ZYD_UTIL::check_mbr_address(unsigned int s_addr, unsigned int e_addr, std::vector<PGM_COMMON_XML_ZYD_MBR*>& accepted,
                                 std::string& error, bool&)
{
    for (const PGM_COMMON_XML_ZYD_MBR* mbr : accepted)
    {
        if (is_auto(mbr->attribute.s_addr) || is_auto(mbr->attribute.e_addr))
        {
            internal_error("Should not have 'auto' in filtered MBR list", __LINE__);
            return false;
        }
        const unsigned start = convert_string_to_dword(mbr->attribute.s_addr);
        const unsigned end = convert_string_to_dword(mbr->attribute.e_addr);
        if (s_addr <= end && e_addr >= start)
        {
            error = BRISCA::fmt_sprintf("MBR partition address range [%08x-%08x] conflicts with range [%08x-%08x]", s_addr, e_addr,
                                        start, end);
            return false;
        }
    }
    return true;
}

bool ZYD_UTIL::check_mbr_size(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_MBR* mbr, std::string& error, bool&)
{
    if (!given(root, "object", __LINE__) || !given(mbr, "mbr", __LINE__))
        return false;
    if (is_auto(mbr->attribute.s_addr) || is_auto(mbr->attribute.e_addr))
    {
        internal_error("mbr->attribute.s_addr != \"auto\" && mbr->attribute.e_addr != \"auto\"", __LINE__);
        return false;
    }
    const unsigned start = convert_string_to_dword(mbr->attribute.s_addr);
    const unsigned end = convert_string_to_dword(mbr->attribute.e_addr);
    if (start >= end)
        return true;
    const std::uint64_t size = std::uint64_t(end) - start + 1;
    if (size % MBR_ALIGNMENT != 0)
    {
        error = BRISCA::fmt_sprintf("'%s' size must be aligned to 32K bytes boundary", mbr->attribute.id);
        return false;
    }
    if (!mbr->partition.empty())
    {
        for (const PGM_COMMON_XML_ZYD_PARTITION* partition : mbr->partition)
        {
            const auto& attribute = partition->attribute;
            unsigned partition_start = 0;
            unsigned partition_end = 0;
            if (is_auto(attribute.e_addr))
                continue;
            if (!read_address(attribute.e_addr, attribute.id, partition_end, error))
                return false;
            if (partition_end < size)
                continue;
            if (is_auto(attribute.s_addr))
                error = BRISCA::fmt_sprintf("'%s' address range [auto-%08x] exceeds the MBR partition size [%08x-%08x]", attribute.id,
                                            partition_end, start, end);
            else if (read_address(attribute.s_addr, attribute.id, partition_start, error))
                error = BRISCA::fmt_sprintf("'%s' address range [%08x-%08x] exceeds the MBR partition size [%08x-%08x]", attribute.id,
                                            partition_start, partition_end, start, end);
            return false;
        }
        return true;
    }
    const unsigned minimum = get_mbr_expected_size(root, mbr);
    if (size < minimum)
    {
        error = BRISCA::fmt_sprintf("The size allocated in '%s' address range [%08x-%08x] is smaller than the minimum expected size of %d bytes",
                                    mbr->attribute.id, start, end, minimum);
        return false;
    }
    return true;
}

unsigned int ZYD_UTIL::get_mbr_expected_size(PGM_COMMON_XML_ZYD_ZYD* root, const PGM_COMMON_XML_ZYD_MBR* mbr)
{
    if (!given(root, "object", __LINE__) || !given(mbr, "mbr", __LINE__))
        return 0;
    for (const ZYD_UTIL_MBR_INFO& reserved :
         get_reserved_mbrs(PGMIO_CONFIG_SCHEME_ILLEGAL, DEV_FAMILY_INVALID, DEV_DEVICE_INVALID, "", false, false, FIO_INVALID_FILE, false))
        if (reserved.name == mbr->attribute.id && reserved.size != 0)
            return reserved.size;
    std::uint64_t minimum = 0;
    if (PGM_COMMON_XML_ZYD_RAW_FILE_ID* reference = ZYD_FILE_ASSISTANT::get_raw_file_id_element(root, mbr->attribute.id))
        if (const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file = ZYD_FILE_ASSISTANT::get_raw_file_element(root, reference->value))
            minimum = raw_file_minimum(reference, raw_file);
    return minimum == 0 ? static_cast<unsigned>(MBR_ALIGNMENT) : clamp_size(minimum);
}

bool ZYD_UTIL::check_mbr_assignment(PGM_COMMON_XML_ZYD_ZYD* root, const PGM_COMMON_XML_ZYD_MBR* mbr, std::string& error, bool&)
{
    if (!given(root, "object", __LINE__) || !given(mbr, "mbr", __LINE__))
        return false;
    for (const PGM_COMMON_XML_ZYD_RAW_FILE_ID* reference : ZYD_FILE_ASSISTANT::get_raw_file_id_elements(root, mbr->attribute.id))
    {
        // An identifier that names no raw file is left to the assignment checks, which name it.
        const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file = ZYD_FILE_ASSISTANT::get_raw_file_element(root, reference->value);
        if (raw_file == nullptr)
            continue;
        const PGM_COMMON_XML_ENUM type = raw_file->attribute.type;
        if (type == PGM_COMMON_XML_ENUM_RBF || type == PGM_COMMON_XML_ENUM_HEX ||
            (type == PGM_COMMON_XML_ENUM_ZIP && mbr_is_filesystem(mbr->attribute.id)))
            continue;
        error = BRISCA::fmt_sprintf("Invalid input file '%s' for partition %s", raw_file->value, mbr->attribute.id);
        return false;
    }
    return true;
}
