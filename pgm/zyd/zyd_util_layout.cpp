// The reserved flash partitions that the configuration scheme and the device family dictate,
// their lookups, and the two family queries.
#include "zyd_util.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "pgm_device.h"
#include "pgmdev_dev_info.h"
#include "zyd_file_assistant.h"
#include "zyd_util_internal.h"

using namespace zyd_util_internal;

namespace
{
// Reserved partitions are built from one constant table: the scheme picks the rows, and for the AS
// schemes the device-information record also decides the boot area and what follows it. The
// overload that takes a setup reads scheme, bitstreams and raw files from it and hands them to the
// overload with explicit arguments. The editable, removable and page queries keep no state; they
// rebuild the list and look the name up in it. An empty list is also the answer to incomplete
// input, and the queries then answer true. The family queries at the end work from the first input
// file and from the device index.
enum class ENTRY
{
    BOOT_INFO_REMOTE, // with the boot-info flag: up to the end of the boot area
    BOOT_INFO_FIXED,  // without it, for the families that keep a fixed one
    PUF,
    FACTORY_IMAGE,
    SPT0,
    SPT1,
    CPB0,
    CPB1,
    OPTIONS,
    UFM,
    CFM1,
    CFM0,
};

// One reserved partition; a null address is computed from the boot area's end.
struct ENTRY_ROW
{
    ENTRY entry;
    const char* name;
    const char* s_addr;
    const char* e_addr;
    std::uint32_t size;
    std::uint32_t extra_space;
    // Fixed does not mean numeric: PUF and SPT0 are fixed at both ends while their address text is
    // still the automatic one.
    bool fixed_s_addr;
    bool fixed_e_addr;
    bool factory_image;
    // Page 0 is also what rows without a page hold, so read it together with has_page.
    std::uint32_t page;
    bool editable; // BOOT_INFO_REMOTE: decided by the layout
    bool has_page;
    bool removable;
};

constexpr const char* AUTO = AUTO_ADDRESS;
// make indexes this table by the enumerator's value, so a row must stand at the position of its
// entry.
constexpr ENTRY_ROW ENTRIES[] = {
    // entry                   name             s_addr        e_addr        size     extra    fixS   fixE   fact   page edit   page?  remove
    {ENTRY::BOOT_INFO_REMOTE, "BOOT_INFO",     "0x00000000", nullptr,      0,       0,       true,  true,  false, 0,   false, false, false},
    {ENTRY::BOOT_INFO_FIXED,  "BOOT_INFO",     "0x00000000", "0x00000020", 0,       0,       true,  true,  false, 0,   false, false, false},
    {ENTRY::PUF,              "PUF",           AUTO,         AUTO,         0x10000, 0,       true,  true,  false, 0,   true,  false, true},
    {ENTRY::FACTORY_IMAGE,    "FACTORY_IMAGE", nullptr,      AUTO,         0,       0x40000, true,  false, true,  0,   true,  true,  false},
    {ENTRY::SPT0,             "SPT0",          AUTO,         AUTO,         0x8000,  0,       true,  true,  false, 0,   true,  false, false},
    {ENTRY::SPT1,             "SPT1",          AUTO,         AUTO,         0x8000,  0,       true,  true,  false, 0,   true,  false, false},
    {ENTRY::CPB0,             "CPB0",          AUTO,         AUTO,         0x8000,  0,       true,  true,  false, 0,   true,  false, false},
    {ENTRY::CPB1,             "CPB1",          AUTO,         AUTO,         0x8000,  0,       true,  true,  false, 0,   true,  false, false},
    {ENTRY::OPTIONS,          "OPTIONS",       AUTO,         AUTO,         0,       0,       false, false, false, 0,   true,  false, false},
    {ENTRY::UFM,              "UFM",           AUTO,         AUTO,         0,       0,       true,  true,  false, 0,   true,  false, false},
    {ENTRY::CFM1,             "CFM1",          AUTO,         AUTO,         0,       0,       true,  true,  false, 1,   true,  true,  false},
    {ENTRY::CFM0,             "CFM0",          AUTO,         AUTO,         0,       0,       true,  true,  false, 0,   true,  true,  false},
};

// The check walks the rows and not the enumerators, so an enumerator added at the end still needs
// a row of its own before make can be called with it.
constexpr bool rows_in_entry_order()
{
    for (std::size_t i = 0; i < std::size(ENTRIES); ++i)
        if (static_cast<std::size_t>(ENTRIES[i].entry) != i)
            return false;
    return true;
}
static_assert(rows_in_entry_order(), "row i describes entry i");

// The result owns copies of the row's texts, so a layout may overwrite addresses and flags without
// touching the table.
ZYD_UTIL_PARTITION_INFO make(ENTRY entry)
{
    const ENTRY_ROW& row = ENTRIES[static_cast<std::size_t>(entry)];
    ZYD_UTIL_PARTITION_INFO info;
    info.name = row.name;
    // A std::string cannot be built from a null pointer, so a computed address starts out empty.
    // The layout that uses such a row has to fill it in.
    info.s_addr = row.s_addr != nullptr ? row.s_addr : "";
    info.e_addr = row.e_addr != nullptr ? row.e_addr : "";
    info.size = row.size;
    info.extra_space = row.extra_space;
    info.reserved = true;
    info.fixed_s_addr = row.fixed_s_addr;
    info.fixed_e_addr = row.fixed_e_addr;
    info.factory_image = row.factory_image;
    info.page = row.page;
    info.editable = row.editable;
    info.has_page = row.has_page;
    info.removable = row.removable;
    return info;
}

// The remote-update layout: a boot area of four configuration-firmware blocks; with several
// bitstreams it reaches 0x10000 bytes further, and the factory image, the sub-partition tables
// and the pointer blocks follow it.
std::vector<ZYD_UTIL_PARTITION_INFO> remote_update_layout(std::uint32_t block_size, bool multiple_bitstreams,
                                                          bool puf_raw_file, FIO_FILE_TYPE first_image_type)
{
    std::vector<ZYD_UTIL_PARTITION_INFO> list{make(ENTRY::BOOT_INFO_REMOTE)};
    // This replaces the row's false. The boot information can be edited only when there are
    // several bitstreams and the first image is an RBF file.
    list.front().editable = first_image_type == FIO_RBF_FILE && multiple_bitstreams;
    // End addresses are inclusive. With a block size of 0x40000 the four blocks take 0x100000
    // bytes: a single bitstream ends at 0x000FFFFF, several end at 0x0010FFFF. A block size of 0
    // would wrap the first form to 0xFFFFFFFF, which the caller rules out.
    const std::uint32_t boot_end = multiple_bitstreams ? 4 * block_size + 0xFFFF : 4 * block_size - 1;
    list.front().e_addr = address_text(boot_end);
    if (!multiple_bitstreams)
    {
        // With one bitstream the list is the boot information and, if a raw file calls for it,
        // PUF; no factory image or pointer blocks are reserved.
        if (puf_raw_file)
            list.push_back(make(ENTRY::PUF));
        return list;
    }
    list.push_back(make(ENTRY::FACTORY_IMAGE));
    // The factory image begins on the byte after the boot area, 0x00110000 in the example above;
    // its end stays automatic.
    list.back().s_addr = address_text(boot_end + 1);
    if (puf_raw_file)
        list.push_back(make(ENTRY::PUF));
    for (ENTRY entry : {ENTRY::SPT0, ENTRY::SPT1, ENTRY::CPB0, ENTRY::CPB1})
        list.push_back(make(entry));
    return list;
}

std::vector<ZYD_UTIL_PARTITION_INFO> active_serial_layout(DEV_FAMILY_ENUM family, DEV_DEVICE_ENUM device,
                                                          bool multiple_bitstreams, bool puf_raw_file,
                                                          FIO_FILE_TYPE first_image_type)
{
    const PGMDEV_DEV_INFO_MANAGER manager(false, 0);
    // A given device takes precedence over the family in this lookup. The manager is kept in scope
    // for as long as the record is read.
    const PGMDEV_DEV_INFO* record = dev_info_record(manager, family, device);
    if (record == nullptr)
        return {};
    if (record->boot_info)
    {
        // Without a block size the boot area's end cannot be computed, so the fault in the record
        // is reported and nothing is reserved.
        if (record->cmf_flash_block_size == 0)
        {
            internal_error("cmf_flash_block_size > 0", __LINE__);
            return {};
        }
        return remote_update_layout(record->cmf_flash_block_size, multiple_bitstreams, puf_raw_file, first_image_type);
    }
    // The record's family is tested rather than the parameter, because the record may have been
    // found through the device.
    if (record->family == DEV_FAMILY_UMBRAVEL || record->family == DEV_FAMILY_SELVANE10GX)
        return {make(ENTRY::BOOT_INFO_FIXED)};
    return {};
}

bool has_puf_raw_file(PGM_COMMON_XML_ZYD_ZYD* root)
{
    // The extension string carries its leading dot and a path's extension does not, hence the dot
    // added before comparing.
    const std::string puf = fio_get_extension_string(FIO_EXT_PUF);
    for (const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file : ZYD_FILE_ASSISTANT::get_raw_file_elements(root))
        if ("." + FIO_PATH(raw_file->value).extension() == puf)
            return true;
    return false;
}

// For other families a setup with two or more bitstreams still gets the single-bitstream layout.
bool allows_multiple_bitstreams(DEV_FAMILY_ENUM family)
{
    return family == DEV_FAMILY_ZERKVARN || family == DEV_FAMILY_JOLTVARN || family == DEV_FAMILY_QALKREN;
}

} // namespace

bool zyd_util_internal::reserved_flag_or_true(const std::vector<ZYD_UTIL_PARTITION_INFO>& list, const std::string& name,
                                              bool ZYD_UTIL_PARTITION_INFO::*flag)
{
    // The member pointer lets one lookup serve all three flags. The test for the end comes first,
    // so a missing name yields true without the end iterator being dereferenced.
    const auto found = std::find_if(list.begin(), list.end(), [&name](const ZYD_UTIL_PARTITION_INFO& p) { return p.name == name; });
    return found == list.end() || (*found).*flag;
}

std::vector<ZYD_UTIL_PARTITION_INFO> ZYD_UTIL::get_reserved_partitions(PGMIO_CONFIG_SCHEME scheme, DEV_FAMILY_ENUM family,
                                                                       DEV_DEVICE_ENUM device, bool multiple_bitstreams,
                                                                       bool puf_raw_file, FIO_FILE_TYPE first_image_type)
{
    // Family, device, bitstream count, PUF flag and first image type matter to the AS schemes
    // alone; the other cases depend on the scheme only.
    switch (scheme)
    {
    case PGMIO_CONFIG_SCHEME_AS:
    case PGMIO_CONFIG_SCHEME_AS_X4:
        return active_serial_layout(family, device, multiple_bitstreams, puf_raw_file, first_image_type);
    case PGMIO_CONFIG_SCHEME_PS_1BIT:
    case PGMIO_CONFIG_SCHEME_PP_X8:
    case PGMIO_CONFIG_SCHEME_PP_X16:
    case PGMIO_CONFIG_SCHEME_PP_X32:
    case PGMIO_CONFIG_SCHEME_KWST_X8:
    case PGMIO_CONFIG_SCHEME_KWST_X16:
    case PGMIO_CONFIG_SCHEME_KWST_X32:
        return {make(ENTRY::OPTIONS)};
    case PGMIO_CONFIG_SCHEME_SINGLE_IMAGE:
    case PGMIO_CONFIG_SCHEME_SINGLE_IMAGE_ERAM:
    case PGMIO_CONFIG_SCHEME_SINGLE_COMP_IMAGE:
    case PGMIO_CONFIG_SCHEME_SINGLE_COMP_IMAGE_ERAM:
        return {make(ENTRY::UFM), make(ENTRY::CFM0)};
    case PGMIO_CONFIG_SCHEME_DUAL_COMP_IMAGES:
        // The dual scheme differs from the single ones by CFM1, which is on page 1 and is listed
        // before CFM0 on page 0.
        return {make(ENTRY::UFM), make(ENTRY::CFM1), make(ENTRY::CFM0)};
    // A scheme without reserved partitions gives an empty list, for which the flag queries return
    // true whatever the name.
    default:
        return {};
    }
}

std::vector<ZYD_UTIL_PARTITION_INFO> ZYD_UTIL::get_reserved_partitions(PGM_COMMON_XML_ZYD_ZYD* root, DEV_FAMILY_ENUM family)
{
    PGMIO_CONFIG_SCHEME scheme = PGMIO_CONFIG_SCHEME_ILLEGAL;
    if (!ZYD_FILE_ASSISTANT::get_config_mode(root, scheme))
    {
        debug_line("Reserved partitions - the setup has no configuration mode");
        return {};
    }
    const std::vector<PGM_COMMON_XML_ZYD_BITSTREAM*> bitstreams = ZYD_FILE_ASSISTANT::get_bitstream_elements(root);
    // Both conditions are needed: the count comes from the setup, the permission from the family.
    const bool multiple_bitstreams = bitstreams.size() >= 2 && allows_multiple_bitstreams(family);
    // This value stays when the setup has no bitstream. It then has no effect on the layout, since
    // it counts only with several bitstreams.
    FIO_FILE_TYPE first_image_type = FIO_INVALID_FILE;
    if (!bitstreams.empty())
    {
        const std::vector<PGM_COMMON_XML_ZYD_PATH*> paths =
            ZYD_FILE_ASSISTANT::get_path_elements(root, bitstreams.front()->attribute.id);
        // The first image's type cannot be told without a path, so the whole list is given up, not
        // just the boot information's editable flag.
        if (paths.empty())
        {
            debug_line("Reserved partitions - the first bitstream has no path");
            return {};
        }
        first_image_type = fio_get_file_type(paths.front()->value);
    }
    // The setup is described by its family here, so no device is passed on.
    return get_reserved_partitions(scheme, family, DEV_DEVICE_INVALID, multiple_bitstreams, has_puf_raw_file(root),
                                   first_image_type);
}

// A name that is not reserved counts as editable. Among the reserved ones, BOOT_INFO is the entry
// that can answer false.
bool ZYD_UTIL::partition_is_editable(const std::string& name, PGMIO_CONFIG_SCHEME scheme, DEV_FAMILY_ENUM family,
                                     DEV_DEVICE_ENUM device, bool multiple_bitstreams, bool puf_raw_file,
                                     FIO_FILE_TYPE first_image_type)
{
    return reserved_flag_or_true(get_reserved_partitions(scheme, family, device, multiple_bitstreams, puf_raw_file, first_image_type),
                        name, &ZYD_UTIL_PARTITION_INFO::editable);
}

// PUF is the one reserved partition that may be removed; a name outside the list may be too.
bool ZYD_UTIL::partition_is_removable(const std::string& name, PGMIO_CONFIG_SCHEME scheme, DEV_FAMILY_ENUM family,
                                      DEV_DEVICE_ENUM device, bool multiple_bitstreams, bool puf_raw_file,
                                      FIO_FILE_TYPE first_image_type)
{
    return reserved_flag_or_true(get_reserved_partitions(scheme, family, device, multiple_bitstreams, puf_raw_file, first_image_type),
                        name, &ZYD_UTIL_PARTITION_INFO::removable);
}

// Of the reserved partitions, FACTORY_IMAGE, CFM1 and CFM0 have a page. OPTIONS, for example,
// answers false under a scheme that reserves it and true under one that does not.
bool ZYD_UTIL::partition_has_page(const std::string& name, PGMIO_CONFIG_SCHEME scheme, DEV_FAMILY_ENUM family,
                                  DEV_DEVICE_ENUM device, bool multiple_bitstreams, bool puf_raw_file,
                                  FIO_FILE_TYPE first_image_type)
{
    return reserved_flag_or_true(get_reserved_partitions(scheme, family, device, multiple_bitstreams, puf_raw_file, first_image_type),
                        name, &ZYD_UTIL_PARTITION_INFO::has_page);
}

// A setup without a configuration mode, or whose first bitstream has no path, leaves the list
// empty, so the answer is true even for a reserved name.
bool ZYD_UTIL::partition_has_page(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& name, DEV_FAMILY_ENUM family)
{
    return reserved_flag_or_true(get_reserved_partitions(root, family), name, &ZYD_UTIL_PARTITION_INFO::has_page);
}

DEV_FAMILY_ENUM ZYD_UTIL::get_family(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (root == nullptr)
    {
        internal_error("object", __LINE__);
        return DEV_FAMILY_GENERIC;
    }
    // The first input alone decides the family; later inputs are not compared with it here.
    const std::vector<FIO_PATH> inputs = ZYD_FILE_ASSISTANT::get_input_file_path(root);
    if (inputs.empty())
        return DEV_FAMILY_GENERIC;
    const PGM_DEVICE* device = nullptr;
    std::string device_name, error;
    // An input that names no device (a key or chain file) passes the precheck without one.
    if (!precheck_input_file(inputs.front(), &device, device_name, error, true) || device == nullptr)
        return DEV_FAMILY_GENERIC;
    return device->get_family();
}

void ZYD_UTIL::get_family_pcf_info(DEV_FAMILY_ENUM family, DEV_DEVICE_ENUM device, unsigned int& prog_mode_mask,
                                   unsigned int& virtual_prog_mode_mask, unsigned long long& file_mask)
{
    // The three outputs are written only at the very end. On each early return they keep the
    // caller's values, so the caller should initialise them. The family must be a real one even
    // when a device is given.
    if (is_no_family(family))
    {
        internal_error("family != DEV_FAMILY_INVALID && family != DEV_FAMILY_GENERIC", __LINE__);
        return;
    }
    const PGM_DEVICE* found = nullptr;
    if (!dev_is_no_device(device))
    {
        // A given device that the index lacks is an internal error, whereas a family without
        // devices, below, returns quietly.
        found = PGM_DEVICE_INDEX::lookup_device(device);
        if (found == nullptr)
        {
            internal_error("device_ptr != NULL", __LINE__);
            return;
        }
    }
    else
    {
        found = PGM_DEVICE_INDEX::get_first_device_of_family(family);
        if (found == nullptr)
            return;
    }
    if (found->get_pcf_info() == nullptr)
    {
        internal_error("device_ptr->get_pcf_info() != NULL", __LINE__);
        return;
    }
    // An empty list is no list: there is no first record to read.
    const std::vector<PGMIO_PCF_FILE_INFO>* records = found->get_pcf_info()->get_pcf_file_info(found->get_name());
    if (records == nullptr || records->empty())
    {
        internal_error("tree_list", __LINE__);
        return;
    }
    // The masks come from the first record alone, even if the device has several.
    prog_mode_mask = records->front().get_prog_mode_mask();
    virtual_prog_mode_mask = records->front().get_virtual_prog_mode_mask();
    file_mask = records->front().get_file_mask();
    debug_line(BRISCA::fmt_sprintf("Get pcf = %s, prog_mode_mask = 0x%08x, virtual_prog_mode_mask = 0x%08x, zyd_file_mask = 0x%016llx",
                                   found->get_name(), prog_mode_mask, virtual_prog_mode_mask, file_mask));
}
