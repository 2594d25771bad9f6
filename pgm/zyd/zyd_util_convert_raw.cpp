// Conversion of the raw files assigned to a flash partition (at its addresses plus the base of
// the MBR entry holding it) or to an MBR entry: hexadecimal and binary data files, PUF and WKEY
// files collected into one PUF region, and a ZIP archive as the file-system region.
#include "zyd_util.h"

#include "pgmio_ccf.h"
#include "pgmio_hex_reader.h"
#include "zyd_file_assistant.h"
#include "zyd_util_convert_internal.h"
#include "zyd_util_internal.h"

using namespace zyd_util_internal;
using namespace zyd_util_convert;

namespace
{
// The partition id that makes a ZIP file a file-system region; the comparison is exact, including
// case.
constexpr const char* LITTLEFS = "LITTLEFS";
constexpr std::uint32_t PUF_REGION = 11, FILE_SYSTEM_REGION = 12;
// Tags stored beside each path in a CCF_PARTITION, telling what kind of file it is.
constexpr std::uint32_t PUF_FILE = 1, UDS_PUF_FILE = 3, ZIP_FILE = 0xFFFFFFFF;
// In bytes, 1 MiB: used for a file-system partition that gives neither a size nor an end address.
constexpr std::uint32_t FILE_SYSTEM_DEFAULT_SIZE = 0x100000;

// A fresh record for each file, so no file inherits another's end.
HEX_FILE raw_file_record(const PGM_COMMON_XML_ZYD_RAW_FILE& raw, const std::string& name)
{
    HEX_FILE record;
    record.path = FIO_PATH(raw.value);
    record.name = name;
    // Inverted: a file without bitswap gets bit_order true. The record's addresses are left for
    // the caller to fill in.
    record.bit_order = !raw.attribute.bitswap;
    return record;
}

// Whether the hexadecimal file can be read, with its lowest address; false with the reader's
// reason.
bool read_hex_start(PGM_COMMON_XML_ZYD_RAW_FILE_ID* raw_file_id, const std::string& path, unsigned& start,
                    std::string& error)
{
    // Required by the call but not used; the callers need the start address or just the proof that
    // the file can be read.
    unsigned end = 0;
    if (ZYD_UTIL::hex_get_start_address(raw_file_id, path, start, end))
        return true;
    // The file is read a second time on failure, solely because the reader object can supply the
    // reason for the sentence.
    PGMIO_HEX_READER reader(path);
    reader.read_hex_file(false, false);
    error = BRISCA::fmt_sprintf("Cannot read '%s': %s", path, reader.get_error());
    return false;
}

// A data file of a partition, at the partition's region: hexadecimal (read first) or binary.
bool add_data_file(PGMIO_CCF* setup, PGM_COMMON_XML_ZYD_RAW_FILE_ID* raw_file_id, const PGM_COMMON_XML_ZYD_RAW_FILE& raw,
                   const std::string& name, const REGION& region, unsigned base, std::string& error)
{
    const bool hex = raw.attribute.type == PGM_COMMON_XML_ENUM_HEX;
    unsigned file_start = 0;
    // Done before the file is added, so an unreadable hexadecimal file is reported with its reason
    // and not as a failed add. Binary files have no addresses to read, and file_start stays 0 for
    // them.
    if (hex && !read_hex_start(raw_file_id, raw.value, file_start, error))
        return false;
    HEX_FILE record = raw_file_record(raw, name);
    record.auto_address = region.mode == PGMIO_PAGE_ADDRESS_MODE_AUTO;
    // In an "auto" region start is the 0xFFFFFFFF placeholder, so the base is used instead. With
    // base 0x100000, "auto" places the file at 0x100000 and a start text of 0x2000 at 0x102000,
    // since region_of has already added the base.
    record.start = record.auto_address ? base : region.start;
    if (region.mode == PGMIO_PAGE_ADDRESS_MODE_START_END)
        record.end = region.end;
    // Without a given end the file may reach up to the last 32-bit address; the record's own end
    // is then left at its default.
    const unsigned end = region.mode == PGMIO_PAGE_ADDRESS_MODE_START_END ? region.end : 0xFFFFFFFF;
    const bool added = hex ? setup->add_hex_file(&record, 0xFFFFFFFF, record.start, end)
                           : setup->add_rbf_file(&record, 0xFFFFFFFF, record.start, end);
    if (hex && region.mode != PGMIO_PAGE_ADDRESS_MODE_START_END)
        debug_line(BRISCA::fmt_sprintf("Read HEX '%s', start_address = 0x%08x, address_offset=0x%08x", raw.value,
                                       file_start, record.start));
    if (added)
        return true;
    const std::string sentence = BRISCA::fmt_sprintf(hex ? "Fail to add hex file %s" : "Fail to add rbf file %s", raw.value);
    debug_line("MSG: " + sentence);
    error = sentence;
    return false;
}

// The file-system region of the partition, holding the ZIP archive.
bool add_zip_region(PGMIO_CCF* setup, const PGM_COMMON_XML_ZYD_RAW_FILE& raw, const PGM_COMMON_XML_ZYD_PARTITION& partition,
                    const REGION& region, std::string& error)
{
    // The size is taken from the first source that has one: the partition's size, the length of
    // its region, then the default. A region of 0x200000 to 0x2FFFFF without a size gives
    // 0x100000.
    std::uint32_t size = partition.attribute.size;
    // Asked only when both addresses are given, since otherwise the region's end is a placeholder
    // and not an address.
    if (size == 0 && region.mode == PGMIO_PAGE_ADDRESS_MODE_START_END && !region_size(partition.attribute.id, region, size, error))
        return false;
    if (size == 0)
        size = FILE_SYSTEM_DEFAULT_SIZE;
    setup->add_partition(0xFFFFFFFF, {partition.attribute.id, FILE_SYSTEM_REGION, region.mode, region.start, region.end,
                                      size, {{ZIP_FILE, FIO_PATH(raw.value)}}});
    return true;
}

// One raw file of a partition; puf collects the PUF and WKEY files.
bool convert_partition_raw_file(PGMIO_CCF* setup, PGM_COMMON_XML_ZYD_RAW_FILE_ID* raw_file_id,
                                const PGM_COMMON_XML_ZYD_RAW_FILE& raw, const PGM_COMMON_XML_ZYD_PARTITION& partition,
                                const REGION& region, unsigned base, CCF_PARTITION& puf, std::string& error)
{
    switch (raw.attribute.type)
    {
    case PGM_COMMON_XML_ENUM_HEX:
    case PGM_COMMON_XML_ENUM_RBF:
        return add_data_file(setup, raw_file_id, raw, partition.attribute.id, region, base, error);
    case PGM_COMMON_XML_ENUM_PUF:
    case PGM_COMMON_XML_ENUM_WKEY:
        if (!ZYD_UTIL::check_file_exist(FIO_PATH(raw.value), error))
            return false;
        // The first PUF or WKEY file creates the region and later ones join it; the name doubles
        // as the mark that it exists. The caller adds the region to the setup after its loop.
        if (puf.name.empty())
            puf = {partition.attribute.id, PUF_REGION, PGMIO_PAGE_ADDRESS_MODE_AUTO, 0, 0xFFFFFFFF, partition.attribute.size, {}};
        puf.files.push_back({raw.attribute.uds_puf ? UDS_PUF_FILE : PUF_FILE, FIO_PATH(raw.value)});
        return true;
    case PGM_COMMON_XML_ENUM_ZIP:
        if (!ZYD_UTIL::check_file_exist(FIO_PATH(raw.value), error))
            return false;
        // A ZIP in any other partition must exist but adds no region, and that counts as success.
        return partition.attribute.id != LITTLEFS || add_zip_region(setup, raw, partition, region, error);
    default:
        error = BRISCA::fmt_sprintf("Unrecogized raw file type %d", static_cast<int>(raw.attribute.type));
        return false;
    }
}
} // namespace

bool ZYD_UTIL::convert_zyd_to_ccf_raw_files(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup,
                                            PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment,
                                            PGM_COMMON_XML_ZYD_PARTITION* partition, unsigned base)
{
    if (root == nullptr || setup == nullptr || assignment == nullptr || partition == nullptr)
    {
        internal_error(root == nullptr         ? "object"
                       : setup == nullptr      ? "ccf"
                       : assignment == nullptr ? "assignment"
                                               : "partition",
                       __LINE__);
        return false;
    }
    std::string error;
    REGION region;
    // Worked out once, before any file is added, so a bad address stops the conversion with the
    // setup unchanged. All files assigned to the partition share this region.
    if (!region_of(partition->attribute.id, partition->attribute.s_addr, partition->attribute.e_addr, base, region, error))
        return post_error(error);
    CCF_PARTITION puf;
    for (PGM_COMMON_XML_ZYD_RAW_FILE_ID* raw_file_id : assignment->raw_file_id)
    {
        // An id with no matching raw file element gives null and is skipped without an error.
        const PGM_COMMON_XML_ZYD_RAW_FILE* raw = ZYD_FILE_ASSISTANT::get_raw_file_element(root, raw_file_id->value);
        // Stops at the first failing file. Files added before it stay in the setup, while the PUF
        // region collected so far is dropped.
        if (raw != nullptr && !convert_partition_raw_file(setup, raw_file_id, *raw, *partition, region, base, puf, error))
            return post_if_any(error);
    }
    // Added after the loop so that one region holds every PUF and WKEY file; adding it earlier
    // would leave out those that follow.
    if (!puf.name.empty())
        setup->add_partition(0xFFFFFFFF, puf);
    return true;
}

bool ZYD_UTIL::convert_zyd_to_ccf_raw_files(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup,
                                            PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment, PGM_COMMON_XML_ZYD_MBR* mbr)
{
    if (root == nullptr || setup == nullptr || assignment == nullptr || mbr == nullptr)
    {
        internal_error(root == nullptr         ? "object"
                       : setup == nullptr      ? "ccf"
                       : assignment == nullptr ? "assignment"
                                               : "mbr",
                       __LINE__);
        return false;
    }
    // An entry with no file assigned is valid and leaves the setup unchanged.
    if (assignment->raw_file_id.empty())
        return true;
    // An MBR entry is converted from a single file, the first one assigned; further ids are not
    // looked at.
    PGM_COMMON_XML_ZYD_RAW_FILE_ID* raw_file_id = assignment->raw_file_id.front();
    const PGM_COMMON_XML_ZYD_RAW_FILE* raw = ZYD_FILE_ASSISTANT::get_raw_file_element(root, raw_file_id->value);
    if (raw == nullptr || raw->attribute.type == PGM_COMMON_XML_ENUM_ZIP)
        return true; // a ZIP of a file-system entry is built into its image
    std::string error;
    std::uint32_t start = 0, end = 0, size = 0;
    // Both addresses must be numbers here, as an entry has no "auto" placement. The size is not
    // used afterwards, but the call still refuses a reversed range or the whole address space.
    if (!fixed_region_of(mbr->attribute.id, mbr->attribute.s_addr, mbr->attribute.e_addr, start, end, size, error))
        return post_error(error);
    HEX_FILE record = raw_file_record(*raw, mbr->attribute.id);
    record.start = start;
    record.end = end;
    record.auto_address = false;
    switch (raw->attribute.type)
    {
    case PGM_COMMON_XML_ENUM_HEX:
    {
        // Reading the start address serves as the check that the file is readable; its value is
        // not used, because the entry's own addresses decide the placement.
        unsigned file_start = 0;
        if (!read_hex_start(raw_file_id, raw->value, file_start, error))
            return post_error(error);
        return setup->add_hex_file(&record, 0xFFFFFFFF, start, end) ||
               post_error(BRISCA::fmt_sprintf("Fail to add hex file %s", raw->value));
    }
    case PGM_COMMON_XML_ENUM_RBF:
        return setup->add_rbf_file(&record, 0xFFFFFFFF, start, end) ||
               post_error(BRISCA::fmt_sprintf("Fail to add rbf file %s", raw->value));
    // PUF and WKEY files end here too: they are collected into a region for partitions, and an MBR
    // entry has no such region.
    default:
        return post_error(BRISCA::fmt_sprintf("Fail to add file %s. The file type is unsupported for MBR.", raw->value));
    }
}
