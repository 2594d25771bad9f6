// MBR checks: the number, order and types of a flash device's MBR entries, their addresses
// inside the flash, sizes and inputs, and the one configuration-data entry.

#include "zyd_util.h"
#include "zyd_util_internal.h"
#include "zyd_util_index.h"

#include "brisca_fmt.h"
#include "fio_file_system.h"
#include "fio_path.h"
#include "pgm_common.h"
#include "zyd_file_assistant.h"
#include "zyd_msgs.h"

using namespace zyd_util_internal;

namespace
{
// Each flash device's entries are checked in list order, and an entry joins the accepted list once
// it has passed every test, so later entries are compared with it for overlap. An entry goes
// through type, assigned files, position, inner partitions, address and size; the first failure
// stops the walk and leaves its sentence in the error text. Ranges include their end address, and
// sizes are computed in 64 bits. The raw-file helpers measure the assigned data files both for an
// entry's minimum size and for the test that files fit their range.
constexpr std::size_t MAX_MBR_ENTRIES = 5; // the MBR itself and four partition entries
// 32 KiB is the unit an entry's size must be a multiple of, the step minimum sizes are rounded to,
// and the minimum when nothing else sets one.
constexpr std::uint64_t MBR_ALIGNMENT = 0x8000;
constexpr unsigned int LAST_MBR_TYPE = 0xFF;

std::uint64_t round_up(std::uint64_t size)
{
    // 0x8001 becomes 0x10000 and 0x8000 stays as it is. Zero stays zero, which
    // get_mbr_expected_size relies on to recognise an unmeasured file.
    return (size + MBR_ALIGNMENT - 1) / MBR_ALIGNMENT * MBR_ALIGNMENT;
}

// A minimum that fits the sentence's 32-bit number; anything larger fails every entry anyway.
unsigned clamp_size(std::uint64_t size)
{
    // The largest size an entry can pass with is 0xFFFF8000, a multiple of 32 KiB below the whole
    // address space, so a clamped minimum still fails it.
    return size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<unsigned>(size);
}

// The entry's start and end: false with a sentence for a text that is no address, an end below
// the start and the whole address space.
bool mbr_range(const PGM_COMMON_XML_ZYD_MBR* mbr, unsigned& start, unsigned& end, std::string& error)
{
    const auto& attribute = mbr->attribute;
    // The order matters: fixed_range reads start and end, which are set only when both texts have
    // been parsed.
    return read_address(attribute.s_addr, attribute.id, start, error) && read_address(attribute.e_addr, attribute.id, end, error) &&
           fixed_range(start, end, attribute.id, error);
}

bool valid_type(const PGM_COMMON_XML_ZYD_MBR* mbr, std::string& error)
{
    unsigned int type = 0;
    // The text MBR is accepted here for whichever entry has it; check_mbrs tests that the first
    // entry does.
    if (mbr->attribute.type == MBR_TYPE || read_mbr_type(mbr->attribute.type, type))
        return true;
    error = BRISCA::fmt_sprintf("Invalid type '%s' for '%s'. The type of an MBR partition is a number from 0x00 to 0xFF.",
                                mbr->attribute.type, mbr->attribute.id);
    return false;
}

// The minimum size of the reserved entry of that name; 0 for none.
unsigned reserved_size(const std::string& id)
{
    // The lookup rests on the name, so every other argument is passed as none or false.
    for (const ZYD_UTIL_MBR_INFO& reserved : ZYD_UTIL::get_reserved_mbrs(PGMIO_CONFIG_SCHEME_ILLEGAL, DEV_FAMILY_INVALID,
                                                                        DEV_DEVICE_INVALID, "", false, false, FIO_INVALID_FILE, false))
        if (reserved.name == id)
            return reserved.size;
    return 0;
}

// The entry lies inside a flash of that many bytes (0: of no known size).
bool inside_flash(const PGM_COMMON_XML_ZYD_MBR* mbr, unsigned start, unsigned end, std::uint64_t flash_size, std::string& error)
{
    // The end is inclusive, so it must stay below the size: on a flash of 0x1000000 bytes
    // 0x00FFFFFF passes and 0x01000000 does not. An unknown size skips the test.
    if (flash_size == 0 || end < flash_size)
        return true;
    error = past_flash_sentence(mbr->attribute.id, start, range_text(end), flash_size);
    return false;
}

// The partitions of an entry of size bytes lie inside it: their addresses are offsets.
bool partitions_inside(const PGM_COMMON_XML_ZYD_MBR* mbr, unsigned start, unsigned end, std::uint64_t size, std::string& error)
{
    for (const PGM_COMMON_XML_ZYD_PARTITION* partition : mbr->partition)
    {
        const auto& attribute = partition->attribute;
        unsigned partition_start = 0;
        unsigned partition_end = 0;
        const bool auto_start = ZYD_UTIL::is_auto(attribute.s_addr);
        const bool auto_end = ZYD_UTIL::is_auto(attribute.e_addr);
        // An automatic side is not parsed; its number stays 0 and is not used, since the test and
        // the sentence below look at the auto flag first.
        if ((!auto_start && !read_address(attribute.s_addr, attribute.id, partition_start, error)) ||
            (!auto_end && !read_address(attribute.e_addr, attribute.id, partition_end, error)))
            return false;
        // The size is that of the entry, so in one of 0x8000 bytes offset 0x7FFF fits and 0x8000
        // does not, wherever the entry starts in the flash.
        if ((auto_start || partition_start < size) && (auto_end || partition_end < size))
            continue;
        error = BRISCA::fmt_sprintf("'%s' address range [%s-%s] exceeds the MBR partition size [%08x-%08x]", attribute.id,
                                    auto_start ? AUTO_ADDRESS : range_text(partition_start),
                                    auto_end ? AUTO_ADDRESS : range_text(partition_end), start, end);
        return false;
    }
    return true;
}
} // namespace

// The output is written only on success, so a caller's value survives a bad text. 0x100 is a valid
// number but fails, being above 0xFF.
bool zyd_util_internal::read_mbr_type(const std::string& text, unsigned int& type)
{
    unsigned int value = 0;
    if (!ZYD_UTIL::try_convert_whole_string_to_dword(text, value) || value > LAST_MBR_TYPE)
        return false;
    type = value;
    return true;
}

bool zyd_util_internal::is_config_data_entry(const PGM_COMMON_XML_ZYD_MBR& mbr)
{
    unsigned int type = 0;
    // Numbers are compared rather than texts, so the spelling of the type does not matter. The
    // text MBR fails the read and gives false.
    return read_mbr_type(mbr.attribute.type, type) && type == CONFIG_DATA_MBR_TYPE;
}

bool zyd_util_internal::raw_file_has_path(const PGM_COMMON_XML_ZYD_RAW_FILE& raw_file, std::string& error)
{
    if (!raw_file.value.empty())
        return true;
    error = BRISCA::fmt_sprintf("Missing file path for raw file '%s'. Specify the path of the raw file in Input Files tab.",
                                raw_file.attribute.id);
    return false;
}

std::uint64_t zyd_util_internal::raw_file_extent(PGM_COMMON_XML_ZYD_RAW_FILE_ID* reference, const PGM_COMMON_XML_ZYD_RAW_FILE& raw_file)
{
    // A result of 0 stands for not measurable, so callers must not take it for an empty file that
    // was checked.
    const FIO_PATH path(raw_file.value);
    if (raw_file.value.empty() || !FIO_FILE_SYSTEM::exists(path))
        return 0;
    if (raw_file.attribute.type == PGM_COMMON_XML_ENUM_RBF)
    {
        std::uint64_t size = 0;
        return PGM_COMMON::get_input_bin_file_size(path.fullpath(), size) ? size : 0;
    }
    if (raw_file.attribute.type == PGM_COMMON_XML_ENUM_HEX)
    {
        unsigned start = 0;
        unsigned end = 0;
        // Gaps between the records count, since only the lowest and highest address are used:
        // 0x100 to 0x1FF gives 0x100 bytes. Widening before adding 1 keeps a file that reaches
        // 0xFFFFFFFF from wrapping to 0.
        if (ZYD_UTIL::hex_get_start_address(reference, path.fullpath(), start, end) && end >= start)
            return std::uint64_t(end) + 1 - start;
    }
    return 0;
}

bool zyd_util_internal::data_files_fit(ZYD_UTIL_SETUP_INDEX& index, const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment,
                                       const std::string& owner, unsigned start, unsigned end, std::string& error)
{
    if (assignment == nullptr)
        return true;
    // The caller must have ruled out an end below the start, or this size would wrap.
    const std::uint64_t size = std::uint64_t(end) + 1 - start;
    // Each file is held against the full range by itself; the extents are not added up.
    for (PGM_COMMON_XML_ZYD_RAW_FILE_ID* reference : assignment->raw_file_id)
    {
        // An identifier that names no raw file is left to the assignment checks, which name it.
        const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file = index.raw_file(reference->value);
        if (raw_file == nullptr)
            continue;
        if (!raw_file_has_path(*raw_file, error))
            return false;
        const std::uint64_t extent = raw_file_extent(reference, *raw_file);
        // An extent of 0, as for a missing file or another type, passes here.
        if (extent <= size)
            continue;
        error = BRISCA::fmt_sprintf("The input file '%s' of %llu bytes does not fit in the address range [%08x-%08x] of '%s'.",
                                    raw_file->value, static_cast<unsigned long long>(extent), start, end, owner);
        return false;
    }
    return true;
}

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
    // The device is found through the first entry, so the list has to be one flash device's own. A
    // result of 0 turns the flash bounds test off for all its entries.
    const std::uint64_t flash_size = mbrs.empty() ? 0 : flash_size_of(flash_device_holding(root, mbrs.front()));
    std::vector<PGM_COMMON_XML_ZYD_MBR*> accepted;
    bool config_data_seen = false;
    for (PGM_COMMON_XML_ZYD_MBR* mbr : mbrs)
    {
        // The type is validated first because the tests below compare it and read its number.
        if (!valid_type(mbr, error) || !check_mbr_assignment(root, mbr, error, error_text_flag))
            return false;
        if (mbr == mbrs.front() && mbr->attribute.type != MBR_TYPE)
        {
            error = "Missing Master Boot Record (MBR). The MBR must located at address 0x00000000.";
            return false;
        }
        if (is_config_data_entry(*mbr))
        {
            if (config_data_seen)
            {
                error = "Only single MBR partition with type 0xA2 is allows in the flash.";
                return false;
            }
            config_data_seen = true;
        }
        // The partitions of every entry lie apart from one another.
        std::vector<PGM_COMMON_XML_ZYD_PARTITION*> inner_accepted;
        // The accepted list is new for each entry: partition addresses are offsets into their own
        // entry, so partitions of two entries may hold the same numbers without a conflict.
        if (!mbr->partition.empty() && !check_partitions(root, mbr->partition, inner_accepted, error, error_text_flag))
            return false;
        // Rejecting automatic addresses here gives them a sentence of their own and upholds what
        // check_mbr_address expects of the accepted list.
        if (is_auto(mbr->attribute.s_addr) || is_auto(mbr->attribute.e_addr))
        {
            error = BRISCA::fmt_sprintf("Invalid start or end address for '%s'. The address cannot be auto.", mbr->attribute.id);
            return false;
        }
        unsigned start = 0;
        unsigned end = 0;
        // The range comes first because it sets start and end for the tests after it. The size
        // test comes last, as it may have to read the data files.
        if (!mbr_range(mbr, start, end, error) || !inside_flash(mbr, start, end, flash_size, error) ||
            !check_mbr_address(start, end, accepted, error, error_text_flag) || !check_mbr_size(root, mbr, error, error_text_flag))
            return false;
        // Adding the entry only now keeps it from being compared with itself.
        accepted.push_back(mbr);
    }
    PGMIO_CONFIG_SCHEME scheme = PGMIO_CONFIG_SCHEME_ILLEGAL;
    // A missing configuration-data entry is only a warning, posted for the AS x4 scheme; the check
    // still succeeds.
    if (!config_data_seen && ZYD_FILE_ASSISTANT::get_config_mode(root, scheme) && scheme == PGMIO_CONFIG_SCHEME_AS_X4)
        post_message(MSG_ZYD::W::MBR_MISSING_CONFIG_DATA_PARTITION());
    return true;
}

bool ZYD_UTIL::check_mbr_address(unsigned int s_addr, unsigned int e_addr, std::vector<PGM_COMMON_XML_ZYD_MBR*>& accepted,
                                 std::string& error, bool&)
{
    for (const PGM_COMMON_XML_ZYD_MBR* mbr : accepted)
    {
        // check_mbrs turns automatic addresses away before an entry is accepted, so one found here
        // is a caller's mistake and not a fault in the setup.
        if (is_auto(mbr->attribute.s_addr) || is_auto(mbr->attribute.e_addr))
        {
            internal_error("Should not have 'auto' in filtered MBR list", __LINE__);
            return false;
        }
        const unsigned start = convert_string_to_dword(mbr->attribute.s_addr);
        const unsigned end = convert_string_to_dword(mbr->attribute.e_addr);
        // Both ends are inclusive, so [0-7FFF] and [8000-FFFF] are neighbours, while [0-8000] and
        // [8000-FFFF] share a byte and conflict.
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
    // The addresses are tested and parsed again because this method takes just the entry and does
    // not rely on check_mbrs having run.
    if (is_auto(mbr->attribute.s_addr) || is_auto(mbr->attribute.e_addr))
    {
        internal_error("mbr->attribute.s_addr != \"auto\" && mbr->attribute.e_addr != \"auto\"", __LINE__);
        return false;
    }
    unsigned start = 0;
    unsigned end = 0;
    if (!mbr_range(mbr, start, end, error))
        return false;
    // An entry of one byte (start equal to end) is not sized, yet what it holds must fit in it.
    const std::uint64_t size = std::uint64_t(end) - start + 1;
    const bool sized = start < end;
    // The range 0x8000 to 0xFFFF is 0x8000 bytes and passes; ending at 0x10000 it is 0x8001 bytes
    // and fails. It is the size that is tested, not the start address.
    if (sized && size % MBR_ALIGNMENT != 0)
    {
        error = BRISCA::fmt_sprintf("'%s' size must be aligned to 32K bytes boundary", mbr->attribute.id);
        return false;
    }
    if (!partitions_inside(mbr, start, end, size, error))
        return false;
    // An entry that holds partitions has no minimum of its own; it goes straight to the file test
    // at the end.
    if (sized && mbr->partition.empty())
    {
        const unsigned minimum = get_mbr_expected_size(root, mbr);
        if (size < minimum)
        {
            error = BRISCA::fmt_sprintf(
                "The size allocated in '%s' address range [%08x-%08x] is smaller than the minimum expected size of %u bytes",
                mbr->attribute.id, start, end, minimum);
            return false;
        }
        // That minimum measured the file, which is read once.
        if (reserved_size(mbr->attribute.id) == 0)
            return true;
    }
    // Where no minimum was tested, or a reserved entry has its own, the files are measured.
    ZYD_UTIL_SETUP_INDEX index(root);
    return data_files_fit(index, index.assignment(mbr->attribute.id), mbr->attribute.id, start, end, error);
}

unsigned int ZYD_UTIL::get_mbr_expected_size(PGM_COMMON_XML_ZYD_ZYD* root, const PGM_COMMON_XML_ZYD_MBR* mbr)
{
    if (!given(root, "object", __LINE__) || !given(mbr, "mbr", __LINE__))
        return 0;
    // A reserved entry's own minimum wins over the size of its file, which is why check_mbr_size
    // measures the files of such an entry separately.
    if (const unsigned reserved = reserved_size(mbr->attribute.id))
        return reserved;
    std::uint64_t minimum = 0;
    if (PGM_COMMON_XML_ZYD_RAW_FILE_ID* reference = ZYD_FILE_ASSISTANT::get_raw_file_id_element(root, mbr->attribute.id))
        if (const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file = ZYD_FILE_ASSISTANT::get_raw_file_element(root, reference->value))
            minimum = round_up(raw_file_extent(reference, *raw_file));
    // A file of 0x9000 bytes asks for 0x10000. With no assignment, no raw file or one that cannot
    // be measured, the minimum is one 32 KiB unit.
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
        if (!raw_file_has_path(*raw_file, error))
            return false;
        const PGM_COMMON_XML_ENUM type = raw_file->attribute.type;
        // ZIP is accepted only for an entry that mbr_is_filesystem recognises by its name. Its
        // extent counts as 0, so the size tests do not limit it.
        if (type == PGM_COMMON_XML_ENUM_RBF || type == PGM_COMMON_XML_ENUM_HEX ||
            (type == PGM_COMMON_XML_ENUM_ZIP && mbr_is_filesystem(mbr->attribute.id)))
            continue;
        error = BRISCA::fmt_sprintf("Invalid input file '%s' for partition %s", raw_file->value, mbr->attribute.id);
        return false;
    }
    return true;
}
