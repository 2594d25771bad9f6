// Flash-device and partition checks: the layout of every flash device of a setup, and the
// targeted configuration device with its pages, remote-update partitions and inputs.

#include "zyd_util.h"
#include "zyd_util_internal.h"
#include "zyd_util_index.h"

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_map>

#include "brisca_fmt.h"
#include "gfpdb.h"
#include "pgm_device.h"
#include "pgmdev_dev_info.h"
#include "zyd_file_assistant.h"
#include "zyd_msgs.h"

using namespace zyd_util_internal;

namespace
{
// Checks the flash side of a setup. check_flash_partitions tests the layout of each flash device,
// held either as MBR entries or as flat partitions, against what the first input's device
// supports. check_flash_devices takes one targeted device, resolves its type, runs the bitstream,
// page and remote-update checks for that device, and then looks for input assignments. The checks
// stop at the first failure and leave its sentence in error. Both set the custom flash database
// directory before densities or custom devices are looked up, since those lookups depend on it.
constexpr const char* FACTORY_IMAGE = "FACTORY_IMAGE";
constexpr const char* BOOT_INFO = "BOOT_INFO";
constexpr const char* UFM = "UFM";

// Whether the first image's device and the setup's scheme offer the MBR layout. The precheck's
// sentence stays with the precheck: a setup that passes shows none.
bool setup_supports_mbr(PGM_COMMON_XML_ZYD_ZYD* root)
{
    // The first input speaks for the whole setup. With no input, a failed precheck, no device or
    // no configuration mode the answer is false, so check_flash_partitions then refuses MBR
    // entries and goes on with flat partitions.
    const std::vector<FIO_PATH> paths = ZYD_FILE_ASSISTANT::get_input_file_path(root);
    if (paths.empty())
        return false;
    const PGM_DEVICE* device = nullptr;
    std::string device_name;
    std::string precheck_error;
    PGMIO_CONFIG_SCHEME scheme = PGMIO_CONFIG_SCHEME_ILLEGAL;
    if (!ZYD_UTIL::precheck_input_file(paths.front(), &device, device_name, precheck_error, true) || device == nullptr ||
        !ZYD_FILE_ASSISTANT::get_config_mode(root, scheme))
        return false;
    return ZYD_UTIL::mbr_is_supported(scheme, device->get_family(), device->get_device_enum());
}

// The first precheck of each image path, so a setup of many partitions reads each image once.
class PRECHECKS
{
public:
    struct ANSWER
    {
        bool passed = false;
        const PGM_DEVICE* device = nullptr;
        std::string error;
    };

    const ANSWER& of(const FIO_PATH& path)
    {
        // Lookup and insertion are one step, keyed by the path's text, so two assignments with the
        // same text share one precheck and a new text starts as a failed answer until it is filled
        // in.
        const auto [it, inserted] = m_answers.try_emplace(path.text());
        if (inserted)
        {
            std::string device_name;
            it->second.passed = ZYD_UTIL::precheck_input_file(path, &it->second.device, device_name, it->second.error, true);
        }
        // The reference stays valid while other paths are added, because an unordered_map does not
        // move its elements when it rehashes.
        return it->second;
    }

private:
    std::unordered_map<std::string, ANSWER> m_answers;
};

// Whether an assignment's partition takes a page, with one reserved-partition list per family.
class PAGE_LOOKUP
{
public:
    explicit PAGE_LOOKUP(PGM_COMMON_XML_ZYD_ZYD* root) : m_root(root) {}

    bool has_page(const std::string& partition_id, DEV_FAMILY_ENUM family)
    {
        // The list is fetched at the first question about a family and then kept, so three
        // assignments of one family fetch it once. A change to the setup's partitions after that
        // would not be seen here.
        auto found = m_reserved.find(family);
        if (found == m_reserved.end())
            found = m_reserved.emplace(family, ZYD_UTIL::get_reserved_partitions(m_root, family)).first;
        return reserved_flag_or_true(found->second, partition_id, &ZYD_UTIL_PARTITION_INFO::has_page);
    }

private:
    PGM_COMMON_XML_ZYD_ZYD* m_root;
    std::unordered_map<std::uint32_t, std::vector<ZYD_UTIL_PARTITION_INFO>> m_reserved;
};

// The page state of the page-settings walk.
struct PAGES
{
    // Ordered, so that the last loop of check_device_page_settings meets the pages in ascending
    // order and finds the first gap.
    std::set<unsigned> used;
    // Set by a BOOT_INFO assignment whose input is a raw binary file, even one without a
    // bitstream.
    bool boot_rbf = false;
    bool factory_rbf = false;
    // Set once a FACTORY_IMAGE assignment takes a page. Together with a single used page it means
    // that remote update has no second image.
    bool factory_paged = false;
};

// An early stop of the walk: a raw binary factory image without raw binary boot info is named first.
bool stop_page_settings(const PAGES& pages, std::string& error, bool& error_text_flag)
{
    // The result is false either way, since the caller has already met an error. Only the sentence
    // can change: missing boot info replaces what the caller wrote to error.
    if (pages.factory_rbf && !pages.boot_rbf)
    {
        error = "Missing boot info";
        error_text_flag = true;
    }
    return false;
}
} // namespace

// Recognizes the flash device by the address of its first partition or first MBR entry, not by an
// id. A copy of that element, or a later element of the list, gives nullptr, as does a setup
// without flash devices.
const PGM_COMMON_XML_ZYD_FLASH_DEVICE* zyd_util_internal::flash_device_holding(const PGM_COMMON_XML_ZYD_ZYD* root,
                                                                               const PGM_COMMON_XML_ELEMENT* first)
{
    if (root->flash_devices.empty())
        return nullptr;
    for (const PGM_COMMON_XML_ZYD_FLASH_DEVICE* flash_device : root->flash_devices.front()->flash_device)
        if ((!flash_device->partition.empty() && flash_device->partition.front() == first) ||
            (!flash_device->mbr.empty() && flash_device->mbr.front() == first))
            return flash_device;
    return nullptr;
}

// A result of 0 also stands for a null device or one without a type, so it must not be read as a
// real size.
std::uint64_t zyd_util_internal::flash_size_of(const PGM_COMMON_XML_ZYD_FLASH_DEVICE* flash_device)
{
    if (flash_device == nullptr || flash_device->attribute.type.empty())
        return 0;
    return ZYD_UTIL::get_flash_density_in_bytes(flash_device->attribute.type);
}

// The directory is set on GFPDB_MGR itself and not on an object, so it stays in force after this
// returns. A setup that names no directory leaves the current one as it is.
void zyd_util_internal::use_custom_flash_database(PGM_COMMON_XML_ZYD_ZYD* root)
{
    std::string custom_dir;
    if (targets_flash_image(ZYD_FILE_ASSISTANT::get_output_file_types(root)) && ZYD_FILE_ASSISTANT::get_custom_db_dir(root, custom_dir) &&
        !custom_dir.empty())
        GFPDB_MGR::set_db_custom_dir(custom_dir);
}

bool ZYD_UTIL::check_flash_partitions(PGM_COMMON_XML_ZYD_ZYD* root, std::string& error, bool& error_text_flag)
{
    if (!given(root, "object", __LINE__))
        return false;
    if (root->flash_devices.empty())
    {
        error = "Missing flash partition";
        return false;
    }
    // The layout is measured against the flash's density, which a custom flash device has only
    // from its database.
    use_custom_flash_database(root);
    // Worked out once for all devices, because the answer depends on the first input and the
    // configuration mode and not on a flash device.
    const bool mbr_supported = setup_supports_mbr(root);
    for (PGM_COMMON_XML_ZYD_FLASH_DEVICE* flash_device : root->flash_devices.front()->flash_device)
    {
        // MBR entries take precedence: when a device has them, its flat partition list is not
        // looked at here. A device with neither passes this check; check_flash_devices refuses it
        // when it is the target.
        if (!flash_device->mbr.empty())
        {
            if (!mbr_supported)
            {
                error = "The target device does not support flash partitions with MBR structure.";
                return false;
            }
            // Copies the pointers and not the entries: reordering this list leaves the setup's own
            // list alone, but a change to an entry would reach the setup.
            std::vector<PGM_COMMON_XML_ZYD_MBR*> mbrs = flash_device->mbr;
            if (!check_mbrs(root, mbrs, error, error_text_flag))
                return false;
        }
        else if (!flash_device->partition.empty())
        {
            if (mbr_supported)
            {
                error = "The target device only support flash partitions with MBR structure.";
                return false;
            }
            // Each flash device is an address space of its own.
            std::vector<PGM_COMMON_XML_ZYD_PARTITION*> accepted;
            std::vector<PGM_COMMON_XML_ZYD_PARTITION*> partitions = flash_device->partition;
            if (!check_partitions(root, partitions, accepted, error, error_text_flag))
                return false;
        }
    }
    return true;
}

// Follows one device from its id to its assignments. The order matters: the id must resolve before
// the type can be read, and the type before the family can be compared. An empty families list
// accepts every family.
bool ZYD_UTIL::check_flash_devices(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID* flash_device_id,
                                   std::vector<FIO_FILE_TYPE> input_types, std::vector<DEV_FAMILY_ENUM> families, std::string& error,
                                   bool& error_text_flag)
{
    if (!given(root, "object", __LINE__) || !given(flash_device_id, "flash_device_id", __LINE__))
        return false;
    PGM_COMMON_XML_ZYD_FLASH_DEVICE* flash_device = ZYD_FILE_ASSISTANT::get_flash_device_element(root, flash_device_id->value);
    if (flash_device == nullptr)
    {
        error = BRISCA::fmt_sprintf("Unknown configuration device ID %s.", flash_device_id->value);
        error_text_flag = true;
        return false;
    }
    const std::string& type = flash_device->attribute.type;
    if (type.empty())
    {
        error = "Missing configuration device setting.";
        return false;
    }
    // A custom flash device is registered for this check only; it is released on every path.
    std::unique_ptr<PGM_DEVICE> custom_device;
    const bool flash_image = targets_flash_image(ZYD_FILE_ASSISTANT::get_output_file_types(root));
    if (flash_image)
    {
        use_custom_flash_database(root);
        const std::unique_ptr<GFPDB_MGR> manager = GFPDB_HELPER::get_flash_manager(type, true, false);
        // A device object is created only for a type that has a manager and is not built in.
        // Otherwise custom_device stays null and the lookup below decides.
        if (manager != nullptr && !manager->is_built_in_device(type, true))
        {
            custom_device = PGM_DEVICE_INDEX::create_new_cfg_device(type, manager->get_family());
            if (custom_device == nullptr)
            {
                internal_error("device != NULL", __LINE__);
                return false;
            }
        }
    }
    // device may borrow from custom_device, which therefore has to live as long as device is used.
    const PGM_DEVICE* device = custom_device != nullptr ? custom_device.get() : PGM_DEVICE_INDEX::lookup_device(type, nullptr);
    if (device == nullptr)
    {
        error = BRISCA::fmt_sprintf("Unrecognized configuration device %s.%s", type,
                                    flash_image ? " If this is a custom-defined configuration device, ensure that you have set the "
                                                  "correct custom database directory."
                                                : "");
        error_text_flag = true;
        return false;
    }
    if (!families.empty() && std::find(families.begin(), families.end(), device->get_family()) == families.end())
    {
        error = BRISCA::fmt_sprintf("Unrecognized configuration device %s.", type);
        error_text_flag = true;
        return false;
    }
    std::vector<PGM_COMMON_XML_ZYD_PARTITION*> partitions = flash_device->partition;
    // The flash device's own images: those of another device are written into another file.
    const PARTITION_NAMES names = partition_names_of(*flash_device);
    // The three checks run in this order and each needs the one before to pass, so a later one
    // cannot overwrite an earlier sentence. The remote-update check gets the flat list alone,
    // without the partitions inside MBR entries.
    if (!check_device_bitstream_settings(root, &names, error, error_text_flag) ||
        !check_device_page_settings(root, &names, error, error_text_flag) || !check_RSU_partitions(root, partitions, error, error_text_flag))
        return false;
    ZYD_UTIL_SETUP_INDEX index(root);
    if (flash_device->mbr.empty())
    {
        if (partitions.empty())
        {
            error = "Missing flash partition. Please add the partition and assign the input to the partition in Configuration Device tab.";
            error_text_flag = true;
            return false;
        }
        // One assigned partition is enough for a flat layout. If only the second of three has an
        // input, the flag turns true there and stays true.
        bool any_assigned = false;
        for (const PGM_COMMON_XML_ZYD_PARTITION* partition : partitions)
        {
            // A UFM partition neither needs an input nor counts as assigned, so a device with
            // nothing but UFM partitions ends in the error below.
            if (partition->attribute.id == UFM)
                continue;
            bool assigned = false;
            if (!check_indexed_assignment(root, index, partition->attribute.id, input_types, assigned, error, error_text_flag))
                return false;
            any_assigned = any_assigned || assigned;
        }
        if (!any_assigned)
        {
            error = "There is no assignment for any flash partition. Please add the partition or assign the input file to the partition in "
                    "Configuration Device tab.";
            error_text_flag = true;
            return false;
        }
        return true;
    }
    for (const PGM_COMMON_XML_ZYD_MBR* mbr : flash_device->mbr)
    {
        // Takes the answer of each call in turn. The answer for the entry itself is not carried
        // into partition_assigned, which counts only the partitions inside the entry.
        bool assigned = false;
        bool passed = check_indexed_assignment(root, index, mbr->attribute.id, input_types, assigned, error, error_text_flag);
        bool partition_assigned = false;
        // Having passed in the condition ends the loop at the first failing partition and keeps
        // that partition's error.
        for (auto it = mbr->partition.begin(); passed && it != mbr->partition.end(); ++it)
        {
            passed = check_indexed_assignment(root, index, (*it)->attribute.id, input_types, assigned, error, error_text_flag);
            partition_assigned = partition_assigned || (passed && assigned);
        }
        // Only a reserved entry with configuration data must have an input in one of its
        // partitions. Testing passed first keeps the sentence of a failed assignment check.
        if (passed && !partition_assigned && mbr_is_reserved(mbr->attribute.id) && is_config_data_entry(*mbr))
        {
            error = BRISCA::fmt_sprintf("There is no assignment for %s. Please assign an input file to the partition or remove the "
                                        "partition if it is not required.",
                                        mbr->attribute.id);
            error_text_flag = true;
            return false;
        }
        if (!passed)
            return false;
    }
    return true;
}

// Warns but does not refuse: with a non-null root the result is true. The warning needs a
// FACTORY_IMAGE partition, the AS_X4 scheme, exactly one flash loader and a loader device whose
// record has boot_info. If one of these is missing, the method returns early.
bool ZYD_UTIL::check_RSU_partitions(PGM_COMMON_XML_ZYD_ZYD* root, std::vector<PGM_COMMON_XML_ZYD_PARTITION*>& partitions, std::string&,
                                    bool&)
{
    if (!given(root, "object", __LINE__))
        return false;
    const bool has_factory_image = std::any_of(partitions.begin(), partitions.end(), [](const PGM_COMMON_XML_ZYD_PARTITION* partition) {
        return partition->attribute.id == FACTORY_IMAGE;
    });
    if (!has_factory_image)
        return true;
    PGMIO_CONFIG_SCHEME scheme = PGMIO_CONFIG_SCHEME_ILLEGAL;
    // Without a mode the scheme stays illegal, and the next test then ends the check.
    if (!root->settings.empty() && !root->settings.front()->is_attribute_empty("mode"))
        scheme = ZYD_FILE_ASSISTANT::map_enum_to_config_mode(root->settings.front()->attribute.mode);
    if (scheme != PGMIO_CONFIG_SCHEME_AS_X4 || root->flash_devices.empty() || root->flash_devices.front()->flash_loader.size() != 1)
        return true;
    const PGM_DEVICE* loader = PGM_DEVICE_INDEX::lookup_device(root->flash_devices.front()->flash_loader.front()->value, nullptr);
    if (loader == nullptr)
        return true;
    const PGMDEV_DEV_INFO_MANAGER records(false, 0);
    const PGMDEV_DEV_INFO* record = records.get_db_by_device(loader->get_device_enum());
    if (record == nullptr || !record->boot_info)
        return true;
    // Collects the partitions whose end is auto and not marked as fixed. If BOOT_INFO and
    // FACTORY_IMAGE both qualify, the text becomes "BOOT_INFO,FACTORY_IMAGE"; an empty text means
    // no warning.
    std::string auto_ended;
    for (const PGM_COMMON_XML_ZYD_PARTITION* partition : partitions)
    {
        if (partition->attribute.fixed_e_addr || !is_auto(partition->attribute.e_addr))
            continue;
        if (!auto_ended.empty())
            auto_ended += ",";
        auto_ended += partition->attribute.id;
    }
    if (!auto_ended.empty())
        post_message(MSG_ZYD::W::AUTO_ADDRESSING_MODE(auto_ended));
    return true;
}

// An assignment can name an MBR entry or a partition inside one, and check_flash_devices looks up
// both, so both ids are gathered beside the flat partitions.
PARTITION_NAMES zyd_util_internal::partition_names_of(const PGM_COMMON_XML_ZYD_FLASH_DEVICE& flash_device)
{
    PARTITION_NAMES names;
    for (const PGM_COMMON_XML_ZYD_PARTITION* partition : flash_device.partition)
        names.insert(partition->attribute.id);
    for (const PGM_COMMON_XML_ZYD_MBR* mbr : flash_device.mbr)
    {
        names.insert(mbr->attribute.id);
        for (const PGM_COMMON_XML_ZYD_PARTITION* partition : mbr->partition)
            names.insert(partition->attribute.id);
    }
    return names;
}

// Passes no partition names, whereas check_flash_devices passes those of its one device.
bool ZYD_UTIL::check_assignment_page_settings(PGM_COMMON_XML_ZYD_ZYD* root, std::string& error, bool& error_text_flag)
{
    return check_device_page_settings(root, nullptr, error, error_text_flag);
}

// Walks the assignments once and gathers the page state, then judges it as a whole. Errors tied to
// one assignment leave the walk through stop_page_settings; rules about the whole set of pages
// wait until the loop has ended.
bool zyd_util_internal::check_device_page_settings(PGM_COMMON_XML_ZYD_ZYD* root, const PARTITION_NAMES* names, std::string& error,
                                                   bool& error_text_flag)
{
    if (!given(root, "object", __LINE__))
        return false;
    if (root->assignments.empty())
        return true;
    ZYD_UTIL_SETUP_INDEX index(root);
    PRECHECKS prechecks;
    PAGE_LOOKUP page_lookup(root);
    PAGES pages;
    for (const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment : root->assignments.front()->assignment)
    {
        const std::string& partition_id = assignment->attribute.partition_id;
        // Only boot information and bitstreams have a say; the rest is passed over unread.
        if ((partition_id != BOOT_INFO && assignment->bitstream_id.empty()) || !considers(names, partition_id))
            continue;
        const FIO_PATH path = index.input_file_path(assignment);
        const FIO_EXTENSION_TYPE kind = extension_kind(path);
        // Noted before the test for a bitstream, because boot information counts without one.
        if (partition_id == BOOT_INFO && !path.empty() && kind == FIO_EXT_RBF)
            pages.boot_rbf = true;
        if (path.empty() || assignment->bitstream_id.empty())
            continue;
        const PRECHECKS::ANSWER& precheck = prechecks.of(path);
        const DEV_FAMILY_ENUM family = precheck.device != nullptr ? precheck.device->get_family() : DEV_FAMILY_INVALID;
        // For other kinds of file the short circuit also saves fetching the reserved partitions.
        const bool takes_page = (kind == FIO_EXT_SOF || kind == FIO_EXT_RBF) && page_lookup.has_page(partition_id, family);
        if (!precheck.passed)
        {
            error = precheck.error;
            return stop_page_settings(pages, error, error_text_flag);
        }
        if (!takes_page)
            continue;
        const unsigned page = assignment->attribute.page;
        if (partition_id == FACTORY_IMAGE)
        {
            // Recorded before the page number is tested, so that stop_page_settings already knows
            // of a raw binary factory image when its page is wrong.
            pages.factory_paged = true;
            pages.factory_rbf = pages.factory_rbf || kind == FIO_EXT_RBF;
            if (page != 0)
            {
                error = BRISCA::fmt_sprintf("FACTORY_IMAGE have been assigned to page %u. However, FACTORY_IMAGE must always be assigned to "
                                            "page 0.",
                                            page);
                error_text_flag = true;
                return stop_page_settings(pages, error, error_text_flag);
            }
        }
        // insert gives false in second when the page is already in the set: pages 0, 1, 1 fail at
        // the third assignment.
        if (!pages.used.insert(page).second)
        {
            error = BRISCA::fmt_sprintf(
                "There are more than one SOF files have been assigned to page %u. One page can only has one SOF file.", page);
            error_text_flag = true;
            return stop_page_settings(pages, error, error_text_flag);
        }
    }
    // Asked again after the walk, when boot information listed behind the factory image has been
    // seen as well.
    if (pages.factory_rbf && !pages.boot_rbf)
    {
        error = "Missing boot info";
        error_text_flag = true;
        return false;
    }
    if (pages.used.empty())
        return true;
    // The one page is page 0 here, since the walk refuses a factory image on another page.
    if (pages.used.size() == 1 && pages.factory_paged)
    {
        error = "RSU is enabled (FACTORY_IMAGE exists), but there is only one page. Expects to have multiple images.";
        return false;
    }
    // Because the set is ascending, the first mismatch is the first gap. Pages 0, 1, 3 match 0 and
    // 1, then 3 meets an expected 2 and page 2 is reported missing. Pages 1, 2 fail at once, with
    // page 0 missing.
    unsigned expected = 0;
    for (const unsigned page : pages.used)
    {
        if (page != expected)
        {
            error = expected == 0 ? "Missing page 0. Page 0 must be presented."
                                  : BRISCA::fmt_sprintf("Missing page %u when adding SOF file. The page must be presented in sequence: 0,1,2...",
                                                        expected);
            error_text_flag = true;
            return false;
        }
        ++expected;
    }
    return true;
}
