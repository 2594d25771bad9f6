// Conversion of a flash device: its type and internal-configuration options, then its layout
// from the last entry to the first. A partition or MBR entry that an assignment fills gives its
// input (a bitstream page, raw files or a boot-information file); any other one the region its
// reservation calls for (the options area, a plain or file-system region, the MBR sector, the
// file-system image or the configuration region).
#include "zyd_util.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "fio_file_system.h"
#include "gfpdb.h"
#include "pgm_common.h"
#include "pgm_device.h"
#include "pgmalgo_export.h"
#include "pgmio_ccf.h"
#include "zyd_db.h"
#include "zyd_file_assistant.h"
#include "zyd_util_convert_internal.h"
#include "zyd_util_internal.h"

using namespace zyd_util_internal;
using namespace zyd_util_convert;

namespace
{
constexpr const char* BOOT_INFO = "BOOT_INFO";
constexpr const char* FACTORY_IMAGE = "FACTORY_IMAGE";
constexpr const char* OPTIONS = "OPTIONS";
constexpr const char* LITTLEFS = "LITTLEFS";
// Bit that is or-ed into the setup's options_area_flags for a reserved OPTIONS partition, so flags
// set earlier stay.
constexpr std::uint32_t OPTIONS_AREA_FLAG = 0x80;
// Size of a LITTLEFS partition that gives no size of its own and no start and end to work one out
// from: 0x100000 is 1 MiB.
constexpr std::uint32_t FILE_SYSTEM_DEFAULT_SIZE = 0x100000;
constexpr std::uint32_t SECTOR_SIZE = 512;
// Region kinds handed to the setup. The first two go with add_partition, the last two with
// add_mbr.
constexpr std::uint32_t PLAIN_REGION = 10, FILE_SYSTEM_REGION = 12, DATA_REGION = 13, CONFIGURATION_REGION = 14;

// The device record of the flash device's type: for a JIC output a custom flash device of the
// flash database gets a record of its own, which custom then holds; else the device table's.
bool device_record(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& type, std::unique_ptr<PGM_DEVICE>& custom,
                   const PGM_DEVICE*& device)
{
    if (targets_flash_image(ZYD_FILE_ASSISTANT::get_output_file_types(root)))
    {
        std::string directory;
        // The custom directory is set on the class and not on one manager, so it has to be in
        // place before a manager is fetched, and it stays set after this call.
        if (ZYD_FILE_ASSISTANT::get_custom_db_dir(root, directory) && !directory.empty())
            GFPDB_MGR::set_db_custom_dir(directory);
        const std::unique_ptr<GFPDB_MGR> manager = GFPDB_HELPER::get_flash_manager(type, true, false);
        // A built-in type, or no manager at all, falls through to the device table below and
        // leaves custom empty.
        if (manager && !manager->is_built_in_device(type, true))
        {
            custom = PGM_DEVICE_INDEX::create_new_cfg_device(type, manager->get_family());
            if (!custom)
            {
                internal_error("device != NULL", __LINE__);
                return false;
            }
            // device only borrows the record that custom owns, so the caller must keep custom
            // alive for as long as it uses device.
            device = custom.get();
            return true;
        }
    }
    // A null result is not treated as a failure here. The caller gets true with a null record, and
    // convert_partition_layout tests for null before it asks for the family.
    device = PGM_DEVICE_INDEX::lookup_device(type, nullptr);
    return true;
}

// One partition: its assignment's input, else the region its reservation calls for.
bool convert_partition(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup, PGM_COMMON_XML_ZYD_PARTITION* partition,
                       unsigned base)
{
    bool found = false;
    // A false return means the conversion failed, not that there was no assignment. That second
    // case is told by found, and only it leads on to the reservation.
    if (!ZYD_UTIL::convert_zyd_to_ccf_assignments(root, setup, partition, base, found))
        return false;
    return found || ZYD_UTIL::convert_zyd_to_ccf_reserved_partition(root, setup, partition, base);
}

// Converts the partitions of an entry before the entry itself. With entries A and B, where B holds
// p1 and p2, the order is p2, p1, B, then the partitions of A, then A. The first failure stops the
// walk and leaves in the setup what was added before it.
bool convert_mbr_layout(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup, const std::string& device_id)
{
    const std::vector<PGM_COMMON_XML_ZYD_MBR*> mbrs = ZYD_FILE_ASSISTANT::get_mbr_elements(root, device_id);
    for (auto entry = mbrs.rbegin(); entry != mbrs.rend(); ++entry)
    {
        PGM_COMMON_XML_ZYD_MBR* mbr = *entry;
        std::uint32_t base = 0;
        std::string error;
        // The start address of the entry becomes the base for its partitions, so it must be
        // readable even when the entry holds none.
        if (!read_number(mbr->attribute.s_addr, mbr->attribute.id, base, error))
            return post_error(error);
        const std::vector<PGM_COMMON_XML_ZYD_PARTITION*> partitions =
            ZYD_FILE_ASSISTANT::get_mbr_partition_elements(root, device_id, mbr->attribute.id);
        for (auto partition = partitions.rbegin(); partition != partitions.rend(); ++partition)
            if (!convert_partition(root, setup, *partition, base))
                return false;
        bool found = false;
        if (!ZYD_UTIL::convert_zyd_to_ccf_assignments(root, setup, mbr, found))
            return false;
        // The whole entry list goes along because the MBR sector has to describe the other entries
        // too, not just the one being converted.
        if (!found && !ZYD_UTIL::convert_zyd_to_ccf_reserved_mbr(root, setup, mbr, mbrs))
            return false;
    }
    return true;
}

bool convert_partition_layout(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup, const PGM_COMMON_XML_ZYD_FLASH_DEVICE& device,
                              const PGM_DEVICE* record)
{
    if (device.partition.empty())
        return post_error(BRISCA::fmt_sprintf("Missing flash partition in flash device '%s'.", device.attribute.id));
    std::vector<PGM_COMMON_XML_ZYD_PARTITION*> partitions = ZYD_FILE_ASSISTANT::get_partition_elements(root, device.attribute.id);
    // For this family, partitions whose id starts with UFM are left out. The search from position
    // 0 is a prefix test: UFM0 is dropped, MY_UFM stays. If nothing remains, the conversion
    // succeeds without adding a region.
    if (record != nullptr && record->get_family() == DEV_FAMILY_XANKOBEL)
        partitions.erase(std::remove_if(partitions.begin(), partitions.end(),
                                        [](const PGM_COMMON_XML_ZYD_PARTITION* p) { return p->attribute.id.rfind("UFM", 0) == 0; }),
                         partitions.end());
    // There is no enclosing MBR entry in this layout, so the base is 0.
    for (auto partition = partitions.rbegin(); partition != partitions.rend(); ++partition)
        if (!convert_partition(root, setup, *partition, 0))
            return false;
    return true;
}

// The 16-byte entry of the MBR sector's partition table for one MBR entry.
bool mbr_partition_entry(const PGM_COMMON_XML_ZYD_MBR& mbr, unsigned char (&entry)[PGMALGO_MBR_PARTITION_ENTRY_SIZE],
                         std::string& error)
{
    unsigned int type = 0;
    if (!ZYD_UTIL::try_convert_string_to_dword(mbr.attribute.type, type))
    {
        error = BRISCA::fmt_sprintf("Invalid MBR type '%s' for '%s'.", mbr.attribute.type, mbr.attribute.id);
        return false;
    }
    std::uint32_t start = 0, end = 0, size = 0;
    if (!fixed_region_of(mbr.attribute.id, mbr.attribute.s_addr, mbr.attribute.e_addr, start, end, size, error))
        return false;
    // Clearing first leaves the boot flag in byte 0 and the cylinder, head and sector fields in
    // bytes 1 to 3 and 5 to 7 at zero. Only the type, the start sector and the sector count are
    // filled in.
    std::memset(entry, 0, sizeof entry);
    entry[4] = static_cast<unsigned char>(type & 0xFF);
    // The table counts in sectors, not bytes. A region starting at 0x100000 has start sector 2048,
    // or 0x800, which is stored low byte first as 00 08 00 00 in bytes 8 to 11. The sector count
    // follows in bytes 12 to 15.
    const std::uint32_t numbers[] = {start / SECTOR_SIZE, size / SECTOR_SIZE};
    for (int n = 0; n < 2; ++n)
        for (int i = 0; i < 4; ++i)
            entry[8 + 4 * n + i] = static_cast<unsigned char>(numbers[n] >> (8 * i));
    return true;
}

// Works in place and turns round the bits inside each byte, so 0x01 becomes 0x80, while the bytes
// keep their order. A second call would undo the first, so each buffer must pass through exactly
// once.
void reverse_bytes(unsigned char* bytes, std::uint32_t size)
{
    for (std::uint32_t i = 0; i < size; ++i)
        bytes[i] = PGM_COMMON::reverse_byte(bytes[i]);
}

// A buffer of size bytes for the data of a region; null, with the sentence posted, when it cannot
// be had.
unsigned char* region_buffer(const std::string& name, std::uint32_t size)
{
    // The non-throwing form makes a failed allocation arrive as null, which the check below turns
    // into a posted error. The caller owns the buffer.
    unsigned char* buffer = new (std::nothrow) unsigned char[size];
    if (buffer == nullptr)
        post_error(BRISCA::fmt_sprintf("Cannot allocate %u bytes for the region of '%s'.", size, name));
    return buffer;
}

// The MBR sector, bit-reversed, at the start of its region, or at its end for the backup entry;
// the rest of the region is erased.
bool add_mbr_sector(PGMIO_CCF* setup, const PGM_COMMON_XML_ZYD_MBR& mbr, const std::vector<PGM_COMMON_XML_ZYD_MBR*>& mbrs,
                    bool backup, std::uint32_t start, std::uint32_t end, std::uint32_t size)
{
    PGMALGO_MBR_INFO info;
    // Counts the table slots used, not the position in mbrs. Entries of the MBR's own type are
    // skipped, and a separate count keeps the filled slots free of gaps.
    unsigned index = 0;
    for (const PGM_COMMON_XML_ZYD_MBR* other : mbrs)
    {
        if (other->attribute.type == MBR_TYPE)
            continue;
        // Tested before the slot is written, so one entry too many ends the conversion instead of
        // being left out of the table.
        if (index >= PGMALGO_MBR_PARTITION_COUNT)
        {
            internal_error("index < PGMALGO_MBR_PARTITION_COUNT", __LINE__);
            return false;
        }
        unsigned char entry[PGMALGO_MBR_PARTITION_ENTRY_SIZE];
        std::string error;
        if (!mbr_partition_entry(*other, entry, error))
            return post_error(error);
        info.set_partition_entry(index++, entry);
    }
    unsigned char* data = nullptr;
    unsigned data_size = 0;
    if (!info.get_mbr_data(&data, &data_size))
        return post_error(info.get_error());
    // Takes ownership at once, so the early return below frees the sector data.
    std::unique_ptr<unsigned char[]> sector(data);
    // The region must be strictly larger than the data; equal sizes are refused. This also keeps
    // size - data_size, used below for the backup, from wrapping round.
    if (data_size >= size)
    {
        internal_error("size > mbr_info_data_size", __LINE__);
        return false;
    }
    reverse_bytes(data, data_size);
    // The buffer is released to the setup here and no longer freed by this function. The value
    // after it is the offset of the data: 0 normally, or for a backup the distance to the tail, so
    // 512 bytes in a region of 65536 go at 65024.
    setup->add_mbr(0xFFFFFFFF, {mbr.attribute.id, DATA_REGION, start, end, size, sector.release(),
                                backup ? size - data_size : 0, data_size});
    return true;
}

// The file-system image, bit-reversed, from the entry's ZIP archive when it has one: the bytes the
// archive fills, the rest of the region erased.
bool add_file_system_image(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup, const PGM_COMMON_XML_ZYD_MBR& mbr,
                           std::uint32_t start, std::uint32_t end, std::uint32_t size)
{
    // Stays empty unless every step below succeeds: a raw file id for the entry, its raw file, the
    // ZIP type and an archive that exists on disk. An archive that is named but absent is handled
    // like none and raises no error here.
    std::string zip;
    if (const PGM_COMMON_XML_ZYD_RAW_FILE_ID* id = ZYD_FILE_ASSISTANT::get_raw_file_id_element(root, mbr.attribute.id))
        if (const PGM_COMMON_XML_ZYD_RAW_FILE* raw = ZYD_FILE_ASSISTANT::get_raw_file_element(root, id->value))
            if (raw->attribute.type == PGM_COMMON_XML_ENUM_ZIP && FIO_FILE_SYSTEM::exists(FIO_PATH(raw->value)))
                zip = raw->value;
    PGMALGO_DO_SDM_FILE_SYSTEM builder(nullptr);
    // The builder decides how many bytes the image takes for a region of this size. Both numbers
    // reach the setup: size for the region and image_size for the data in it.
    const unsigned image_size = builder.get_image_size(size, zip);
    std::unique_ptr<unsigned char[]> buffer(region_buffer(mbr.attribute.id, image_size));
    if (!buffer)
        return false;
    if (!builder.create_virtual_image(buffer.get(), image_size, zip))
        return post_error(builder.get_error());
    // Must follow the building of the image, as the builder writes the bytes in their normal bit
    // order.
    reverse_bytes(buffer.get(), image_size);
    setup->add_mbr(0xFFFFFFFF, {mbr.attribute.id, DATA_REGION, start, end, size, buffer.release(), 0, image_size});
    return true;
}

// The input of a partition whose assignment names a bitstream: its page, or for BOOT_INFO the
// boot-information file; a partition without a page takes nothing else.
bool convert_bitstream_assignment(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup, PGM_COMMON_XML_ZYD_PARTITION* partition,
                                  PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment)
{
    const FIO_PATH input = ZYD_FILE_ASSISTANT::get_input_file_path(root, assignment);
    const PGM_DEVICE* device = nullptr;
    std::string device_name, error;
    if (!ZYD_UTIL::precheck_input_file(input, &device, device_name, error, true))
        return post_error(error);
    // The check can succeed without naming a device. The generic family then stands in, because
    // the question whether the partition has a page depends on the family.
    const DEV_FAMILY_ENUM family = device != nullptr ? device->get_family() : DEV_FAMILY_GENERIC;
    const std::string& id = partition->attribute.id;
    if (ZYD_UTIL::partition_has_page(root, id, family))
        return ZYD_UTIL::convert_zyd_to_ccf_bitstreams(root, setup, assignment->bitstream_id.front(), partition,
                                                       assignment->attribute.page, ZYD_INVALID_FILE_TYPE);
    // The partition still counts as filled, since the caller has already set found, so its
    // reservation is not looked at either.
    if (id != BOOT_INFO)
        return true;
    if (!ZYD_UTIL::check_boot_info(input.text(), error))
        return post_error(error);
    // Only the path is stored, and only once the file has passed the check.
    setup->boot_info_path = input;
    return true;
}
} // namespace

bool ZYD_UTIL::convert_zyd_to_ccf_flash_devices(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup,
                                                PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID* flash_device_id)
{
    if (root == nullptr || setup == nullptr || flash_device_id == nullptr)
    {
        internal_error(root == nullptr ? "object" : setup == nullptr ? "ccf" : "flash_device_id", __LINE__);
        return false;
    }
    if (root->flash_devices.empty())
        return post_error(BRISCA::fmt_sprintf("Missing flash device '%s'.", flash_device_id->value));
    PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = nullptr;
    // The first device with the wanted id wins; later ones with the same id are ignored. Only the
    // first flash_devices group is searched.
    for (PGM_COMMON_XML_ZYD_FLASH_DEVICE* candidate : root->flash_devices.front()->flash_device)
        if (device == nullptr && candidate->attribute.id == flash_device_id->value)
            device = candidate;
    // An id that no listed device carries is no error: the call succeeds and leaves the setup as
    // it was.
    if (device == nullptr)
        return true;
    std::string type = device->attribute.type;
    setup->set_device(&type);
    auto options = std::make_unique<DSET_JKQ_DEV_OPTIONS_INFO>();
    if (!ZYD_FILE_ASSISTANT::get_internal_configuration_options(root, *options, device->attribute.id))
    {
        internal_error("success", __LINE__);
        return false;
    }
    // Ownership passes to the setup only after the options were read; until then a failure frees
    // them.
    setup->internal_configuration_options = options.release();
    std::unique_ptr<PGM_DEVICE> custom; // a custom flash device's record lives for this call
    const PGM_DEVICE* record = nullptr;
    if (!device_record(root, type, custom, record))
        return false;
    // A device with MBR entries takes this path alone, and its partitions are reached through the
    // entries. The device record matters only to the plain partition layout.
    if (!device->mbr.empty())
        return convert_mbr_layout(root, setup, device->attribute.id);
    return convert_partition_layout(root, setup, *device, record);
}

bool ZYD_UTIL::convert_zyd_to_ccf_assignments(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup,
                                              PGM_COMMON_XML_ZYD_PARTITION* partition, unsigned base, bool& found)
{
    if (root == nullptr || setup == nullptr || partition == nullptr)
    {
        internal_error(root == nullptr ? "object" : setup == nullptr ? "ccf" : "partition", __LINE__);
        return false;
    }
    found = false;
    PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment = ZYD_FILE_ASSISTANT::get_assignment_element(root, partition->attribute.id);
    if (assignment == nullptr)
        return true;
    // Set before the input is converted, so found can be true together with a false return.
    // Callers must test the return value first.
    found = true;
    // Bitstreams take precedence: when an assignment names both kinds, its raw files are not used.
    if (!assignment->bitstream_id.empty())
        return convert_bitstream_assignment(root, setup, partition, assignment);
    // An assignment without any input is an error. It does not fall back to the reservation, as a
    // partition with no assignment does.
    if (assignment->raw_file_id.empty())
        return post_error(BRISCA::fmt_sprintf("Missing input file for partition %s, no programming file will be generated.",
                                              partition->attribute.id));
    return convert_zyd_to_ccf_raw_files(root, setup, assignment, partition, base);
}

bool ZYD_UTIL::convert_zyd_to_ccf_assignments(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup, PGM_COMMON_XML_ZYD_MBR* mbr,
                                              bool& found)
{
    if (root == nullptr || setup == nullptr || mbr == nullptr)
    {
        internal_error(root == nullptr ? "object" : setup == nullptr ? "ccf" : "mbr", __LINE__);
        return false;
    }
    found = false;
    PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment = ZYD_FILE_ASSISTANT::get_assignment_element(root, mbr->attribute.id);
    if (assignment == nullptr)
        return true;
    found = true;
    // Only raw files can fill an MBR entry, so bitstreams named by its assignment do not count as
    // input.
    if (assignment->raw_file_id.empty())
        return post_error(BRISCA::fmt_sprintf("Missing input file for %s", mbr->attribute.id));
    // The first raw file alone decides whether this is a file-system archive.
    const PGM_COMMON_XML_ZYD_RAW_FILE* raw = ZYD_FILE_ASSISTANT::get_raw_file_element(root, assignment->raw_file_id.front()->value);
    if (mbr_is_filesystem(mbr->attribute.id) && raw != nullptr && raw->attribute.type == PGM_COMMON_XML_ENUM_ZIP)
    {
        found = false; // the reserved-entry conversion builds the file-system image from it
        return true;
    }
    return convert_zyd_to_ccf_raw_files(root, setup, assignment, mbr);
}

bool ZYD_UTIL::convert_zyd_to_ccf_reserved_partition(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup,
                                                     PGM_COMMON_XML_ZYD_PARTITION* partition, unsigned base)
{
    if (root == nullptr || setup == nullptr || partition == nullptr)
    {
        internal_error(root == nullptr ? "object" : setup == nullptr ? "ccf" : "partition", __LINE__);
        return false;
    }
    const auto& a = partition->attribute;
    std::string error;
    // These two add no region when reserved. Without the reserved flag they go on and are handled
    // like a plain partition.
    if (a.reserved && (a.id == BOOT_INFO || a.id == FACTORY_IMAGE))
        return true;
    if (a.reserved && a.id == OPTIONS)
    {
        std::uint32_t start = 0;
        // An automatic start is recorded as address 0. A given one is stored as read, without
        // adding base.
        if (!is_auto(a.s_addr) && !read_number(a.s_addr, a.id, start, error))
            return post_error(error);
        setup->options_area_flags |= OPTIONS_AREA_FLAG;
        setup->options_area_start_address = start;
        return true;
    }
    REGION region;
    if (!region_of(a.id, a.s_addr, a.e_addr, base, region, error))
        return post_error(error);
    const bool file_system = a.id == LITTLEFS;
    // A size given by the partition is used as it is, even when start and end are also known. Only
    // a size of 0 is worked out, from start and end or from the file-system default. An automatic
    // LITTLEFS partition with size 0 and base 0 thus gets start 0 and size 0x100000.
    std::uint32_t size = a.size;
    if (size == 0 && region.mode == PGMIO_PAGE_ADDRESS_MODE_START_END)
    {
        if (!region_size(a.id, region, size, error))
            return post_error(error);
    }
    else if (size == 0 && !file_system)
        return true; // nothing tells how large it is
    else
    {
        if (size == 0)
            size = FILE_SYSTEM_DEFAULT_SIZE;
        if (region.mode == PGMIO_PAGE_ADDRESS_MODE_AUTO)
            region.start = base; // where the writer starts looking for room
    }
    setup->add_partition(0xFFFFFFFF, {a.id, file_system ? FILE_SYSTEM_REGION : PLAIN_REGION, region.mode, region.start,
                                      region.end, size, {}});
    return true;
}

bool ZYD_UTIL::convert_zyd_to_ccf_reserved_mbr(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup, PGM_COMMON_XML_ZYD_MBR* mbr,
                                               const std::vector<PGM_COMMON_XML_ZYD_MBR*>& mbrs)
{
    if (root == nullptr || setup == nullptr || mbr == nullptr)
    {
        internal_error(root == nullptr ? "object" : setup == nullptr ? "ccf" : "mbr", __LINE__);
        return false;
    }
    std::uint32_t start = 0, end = 0, size = 0;
    std::string error;
    // Worked out before the kind of entry is known, so a bad address fails even for an entry that
    // would add nothing.
    if (!fixed_region_of(mbr->attribute.id, mbr->attribute.s_addr, mbr->attribute.e_addr, start, end, size, error))
        return post_error(error);
    const ZYD_UTIL_MBR_INFO* reserved = nullptr;
    // The invalid scheme, family and device act as placeholders, since only the name, type, backup
    // and filesystem fields are read here. reserved points into this list, so the list must stay
    // alive until the last use below.
    const std::vector<ZYD_UTIL_MBR_INFO> layout = get_reserved_mbrs(PGMIO_CONFIG_SCHEME_ILLEGAL, DEV_FAMILY_INVALID,
                                                                    DEV_DEVICE_INVALID, "", false, false,
                                                                    FIO_INVALID_FILE, false);
    for (const ZYD_UTIL_MBR_INFO& entry : layout)
        if (reserved == nullptr && entry.name == mbr->attribute.id)
            reserved = &entry;
    // A name outside the reserved list still gets its region, but with no data buffer.
    if (reserved == nullptr)
    {
        setup->add_mbr(0xFFFFFFFF, {mbr->attribute.id, DATA_REGION, start, end, size, nullptr});
        return true;
    }
    if (reserved->type == MBR_TYPE || reserved->backup)
        return add_mbr_sector(setup, *mbr, mbrs, reserved->backup, start, end, size);
    if (reserved->filesystem)
        return add_file_system_image(root, setup, *mbr, start, end, size);
    // The partitions of this entry were converted before it, so here only the region that encloses
    // them is added. A reserved entry without partitions adds nothing and still succeeds.
    if (!mbr->partition.empty())
    {
        setup->add_cmf_data(0);
        setup->add_mbr(0xFFFFFFFF, {mbr->attribute.id, CONFIGURATION_REGION, start, end, size, nullptr});
    }
    return true;
}
