// The configuration-device model: changing and removing flash devices, partitions and MBR entries.
#include "zyd_model_config_device.h"

#include <memory>

#include "pgm_common_ini.h"
#include "pgmio_device_file_reader.h"
#include "zyd_model_config_device_internal.h"
#include "zyd_msgs.h"

using namespace zyd_model_config_device;

namespace
{
// The programmer settings that reveal device options.
constexpr PGM_COMMON_INI_BOOLEAN_ENUM JTAG_SECURITY_SETTING{3};
constexpr PGM_COMMON_INI_BOOLEAN_ENUM SPI_MODE_SETTING{6};
constexpr PGM_COMMON_INI_ENCRYPTED_TIMING_BOOLEAN_ENUM TEST_SETTING{1};

// The device options an image carries that the takeover compares and copies.
bool same_image_options(const DSET_JKQ_DEV_OPTIONS_INFO& a, const DSET_JKQ_DEV_OPTIONS_INFO& b)
{
    // These are the same eight fields that copy_image_options copies. A field added to one
    // function has to be added to the other, or a difference would be asked about and then not
    // copied.
    return a.power_on_scheme == b.power_on_scheme && a.enable_user_ios_weak_pullup == b.enable_user_ios_weak_pullup &&
           a.enable_user_ios_weak_pullup_2 == b.enable_user_ios_weak_pullup_2 &&
           a.enable_verify_protect == b.enable_verify_protect && a.enable_spi_mode == b.enable_spi_mode &&
           a.fallback_address_set == b.fallback_address_set && a.fallback_address == b.fallback_address &&
           a.force_ssmclk_to_use_ismclk == b.force_ssmclk_to_use_ismclk;
}

void copy_image_options(const DSET_JKQ_DEV_OPTIONS_INFO& from, DSET_JKQ_DEV_OPTIONS_INFO& to)
{
    // Fields not listed here keep the value they have in the target, which is how the device's
    // other options come through a takeover.
    to.power_on_scheme = from.power_on_scheme;
    to.enable_user_ios_weak_pullup = from.enable_user_ios_weak_pullup;
    to.enable_user_ios_weak_pullup_2 = from.enable_user_ios_weak_pullup_2;
    to.enable_verify_protect = from.enable_verify_protect;
    to.enable_spi_mode = from.enable_spi_mode;
    to.fallback_address_set = from.fallback_address_set;
    to.fallback_address = from.fallback_address;
    to.force_ssmclk_to_use_ismclk = from.force_ssmclk_to_use_ismclk;
}

// The partition ids an MBR entry holds.
std::vector<std::string> partition_ids_of(const PGM_COMMON_XML_ZYD_MBR* mbr)
{
    std::vector<std::string> ids;
    for (const PGM_COMMON_XML_ZYD_PARTITION* partition : mbr->partition)
        ids.push_back(partition->attribute.id);
    return ids;
}
} // namespace

void ZYD_MODEL_CONFIG_DEVICE::announce_changed(const QModelIndex& parent, int row)
{
    // One index serves as both corners of the changed range, so just column 0 of this row is
    // announced.
    const QModelIndex changed = index(row, 0, parent);
    emit dataChanged(changed, changed);
}

// Removes the assignment of a partition or MBR entry, both of which are found by their id alone.
// Having no assignment counts as success, so callers need not check first; false means that the
// erase failed and has been reported.
bool ZYD_MODEL_CONFIG_DEVICE::remove_assignment(const std::string& id)
{
    if (ZYD_FILE_ASSISTANT::get_assignment_element(m_zyd.get(), id) == nullptr)
        return true;
    return erase(ZYD_CMD_OPT_ASSIGNMENT, {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, id}}, __LINE__);
}

// Writes the device options in one call. It takes a complete set of options, not a change: a
// caller that wants to alter one field has to start from the device's current options, as
// take_over_device_options does. The CFM0 flag is stored inverted, so config_beyond_cfm0 = true is
// written as "from CFM0 only" = false. The UFM source file is written as empty text unless
// ufm_source is 2, and so is a watchdog value that is not set.
void ZYD_MODEL_CONFIG_DEVICE::update_device(const std::string& flash_device_id, const DSET_JKQ_DEV_OPTIONS_INFO& options)
{
    PARAMS params{
        {ZYD_CMD_PARAM_FLASH_DEVICE_ID, flash_device_id},
        {ZYD_CMD_PARAM_FLASH_DEVICE_POWER_ON_SCHEME, number_text(options.power_on_scheme)},
        {ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_USER_IOS_WEAK_PULLUP, flag_text(options.enable_user_ios_weak_pullup)},
        {ZYD_CMD_PARAM_FLASH_DEVICE_CONFIG_FROM_CFM0_ONLY, flag_text(!options.config_beyond_cfm0)},
        {ZYD_CMD_PARAM_FLASH_DEVICE_ISP_SOURCE, flag_text(options.isp_source)},
        {ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_VERIFY_PROTECT, flag_text(options.enable_verify_protect)},
        {ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_ENCRYPTED_POF_ONLY, flag_text(options.enable_encrypted_pof_only)},
        {ZYD_CMD_PARAM_FLASH_DEVICE_WATCHDOG_VALUE,
         options.watchdog_value_set ? number_text(options.watchdog_value) : std::string()},
        {ZYD_CMD_PARAM_FLASH_DEVICE_UFM_SOURCE, number_text(options.ufm_source)},
        {ZYD_CMD_PARAM_FLASH_DEVICE_UFM_SOURCE_FILE, options.ufm_source == 2 ? options.ufm_source_file : std::string()},
    };
    // The options from here on are added only when their setting is on. With the setting off they
    // are left out of the write, whatever the options passed in hold.
    if (PGM_COMMON_INI::get_boolean(JTAG_SECURITY_SETTING, false))
        params.emplace_back(ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_JTAG_SECURITY, flag_text(options.enable_jtag_security));
    if (PGM_COMMON_INI::get_boolean(SPI_MODE_SETTING, false))
    {
        params.emplace_back(ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_SPI_MODE, flag_text(options.enable_spi_mode));
        // An unset fallback address is written as empty text rather than as the number 0, which
        // keeps it apart from a fallback address that really is 0.
        params.emplace_back(ZYD_CMD_PARAM_FLASH_DEVICE_FALLBACK_ADDRESS,
                            options.fallback_address_set ? number_text(options.fallback_address) : std::string());
        params.emplace_back(ZYD_CMD_PARAM_FLASH_DEVICE_FORCE_SSMCLK_TO_USE_ISMCLK,
                            flag_text(options.force_ssmclk_to_use_ismclk));
    }
    if (PGM_COMMON_INI::get_encrypted_timing_boolean(TEST_SETTING, false, true, true, nullptr, nullptr))
    {
        params.emplace_back(ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_TEST, flag_text(options.enable_test));
        params.emplace_back(ZYD_CMD_PARAM_FLASH_DEVICE_DISABLE_TEST, flag_text(options.disable_test));
    }
    write(ZYD_CMD_OPT_FLASH_DEVICE, params, __LINE__);
}

// Replaces the input of a partition, directly under a device or inside an MBR entry. The old
// assignment is removed under the old id and the new one is written under the new id; the two ids
// are equal when the partition is not renamed.
void ZYD_MODEL_CONFIG_DEVICE::update_partition_input_file_element(const std::string& new_id, const std::string& old_id,
                                                                  const std::string& input_id, bool use_page,
                                                                  unsigned page)
{
    // No input is a valid choice: the partition simply ends up without an assignment.
    if (input_id.empty())
    {
        remove_assignment(old_id);
        return;
    }
    PGM_COMMON_XML_ENUM kind = PGM_COMMON_XML_ENUM__INVALID__;
    // The kind is checked before the removal, so an input of unknown type leaves the old
    // assignment in place. Removing first also keeps a former bitstream from staying beside a new
    // raw file, or the other way round.
    if (!input_kind(input_id, kind) || !remove_assignment(old_id))
        return;
    PARAMS params{{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, new_id}};
    if (kind == PGM_COMMON_XML_ENUM_BITSTREAM)
    {
        params.emplace_back(ZYD_CMD_PARAM_ASSIGNMENT_BITSTREAM_ID, input_id);
        if (use_page)
            params.emplace_back(ZYD_CMD_PARAM_ASSIGNMENT_PAGE, number_text(page));
    }
    else
        params.emplace_back(ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, input_id); // a raw file has no page
    write(ZYD_CMD_OPT_ASSIGNMENT, params, __LINE__);
}

// Changes a partition directly under a flash device: first the id, then the addresses that are not
// fixed, then the input. Each step relies on the one before, and a failed rename or address write
// ends the call before any signal.
void ZYD_MODEL_CONFIG_DEVICE::update_partition(const std::string& new_id, const std::string& s_addr,
                                               const std::string& e_addr, const std::string& input_id,
                                               const std::string& old_id, const std::string& flash_device_id,
                                               bool fixed_s_addr, bool fixed_e_addr, bool use_page, unsigned page)
{
    PGM_COMMON_XML_ZYD_ZYD* root = m_zyd.get();
    PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = ZYD_FILE_ASSISTANT::get_flash_device_element(root, flash_device_id);
    if (device == nullptr)
        return;
    // The rename comes first because the write below finds the partition by its new id. Until then
    // no partition of the device carries that id.
    if (new_id != old_id && !succeeded(ZYD_FILE_ASSISTANT::modify_partition_id(root, new_id, old_id, flash_device_id), __LINE__))
        return;
    PARAMS params{{ZYD_CMD_PARAM_FLASH_DEVICE_ID, flash_device_id}, {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID, new_id}};
    add_free_addresses(params, DEVICE_PARTITION, s_addr, e_addr, fixed_s_addr, fixed_e_addr);
    if (!write(ZYD_CMD_OPT_FLASH_DEVICE, params, __LINE__))
        return;
    update_partition_input_file_element(new_id, old_id, input_id, use_page, page);
    // This runs after the new assignment is written, since the bitstream is looked up through it.
    // The lookup also guards take_over_device_options, which uses its result without a null test.
    if (m_cache != nullptr && m_cache->m_family == DEV_FAMILY_XANKOBEL &&
        ZYD_FILE_ASSISTANT::get_bitstream_id_element(root, new_id) != nullptr)
        take_over_device_options(new_id, flash_device_id);
    emit partition_changed();
    // The place among the partitions is also the row, as partitions take the device's first rows.
    // It is looked up by the new id, which the partition has by now.
    announce_changed(index_of_device(device), place_of_id(device->partition, new_id));
}

// Offers to copy the options stored in a partition's bitstream file to the flash device. The
// partition must have a bitstream assigned. The user is asked only when the file can be read,
// carries option data and differs from the device in a compared field.
void ZYD_MODEL_CONFIG_DEVICE::take_over_device_options(const std::string& partition_id,
                                                       const std::string& flash_device_id)
{
    PGM_COMMON_XML_ZYD_ZYD* root = m_zyd.get();
    const std::vector<PGM_COMMON_XML_ZYD_PATH*> paths =
        ZYD_FILE_ASSISTANT::get_path_elements(root, ZYD_FILE_ASSISTANT::get_bitstream_id_element(root, partition_id)->value);
    // Only one image's options can be taken over; an image that cannot be read has none to offer.
    if (paths.size() != 1)
        return;
    std::uint64_t size = 0;
    PGMIO_BITFIELD* read = nullptr;
    const PGM_DEVICE* device = nullptr;
    std::string error;
    if (!PGMIO_DEVICE_FILE_READER::read_file(FIO_PATH(paths.front()->value), size, &read, &device, FIO_PATH(), nullptr,
                                             false, nullptr, false, nullptr, false, nullptr, nullptr, false, error))
        return;
    // The bitfield handed back by read_file is owned from here on, so it is freed on each of the
    // returns below.
    const std::unique_ptr<PGMIO_BITFIELD> bitfield(read);
    // A flag of 0 means there is no option data to read, so the device keeps its options.
    if (bitfield->get_jkq_icb_data_flag() == 0)
        return;
    DSET_JKQ_DEV_OPTIONS_INFO image_options;
    bitfield->read_jkq_icb_data_for_sof(image_options);
    // The device's current options are read in full, not just for the comparison: they are the
    // base the image's fields are copied onto before update_device writes the whole set.
    DSET_JKQ_DEV_OPTIONS_INFO device_options;
    if (!succeeded(ZYD_FILE_ASSISTANT::get_internal_configuration_options(root, device_options, flash_device_id), __LINE__))
        return;
    if (same_image_options(image_options, device_options))
        return;
    const std::unique_ptr<MSG_YN> question(MSG_ZYD::YN::OVERWRITE_OPTIONS());
    // Any answer but yes leaves the device as it is; the partition's new input stays assigned
    // either way.
    if (question->display(nullptr) != MSG_ANSWER_YES)
        return;
    copy_image_options(image_options, device_options);
    update_device(flash_device_id, device_options);
}

// This overload changes only the raw files of a partition. Its id and addresses stay as they are,
// so one id is enough and no rename is needed.
void ZYD_MODEL_CONFIG_DEVICE::update_partition(const std::string& id, const std::string& flash_device_id,
                                               const std::vector<std::string>& raw_file_ids)
{
    PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = ZYD_FILE_ASSISTANT::get_flash_device_element(m_zyd.get(), flash_device_id);
    if (device == nullptr)
        return;
    update_partition_raw_file_elements(id, raw_file_ids);
    emit partition_changed();
    announce_changed(index_of_device(device), place_of_id(device->partition, id));
}

// Makes the given raw files the partition's list, replacing the former one instead of adding to
// it. It serves partitions under a device and inside an MBR entry alike, because an assignment is
// found by partition id. Signals are left to the caller.
void ZYD_MODEL_CONFIG_DEVICE::update_partition_raw_file_elements(const std::string& id,
                                                                 const std::vector<std::string>& raw_file_ids)
{
    PGM_COMMON_XML_ZYD_ZYD* root = m_zyd.get();
    const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment = ZYD_FILE_ASSISTANT::get_assignment_element(root, id);
    if (raw_file_ids.empty())
    {
        remove_assignment(id);
        return;
    }
    // The old references are named one by one and erased before the new ones are written. If that
    // fails, the new list is not written, so old and new files are not mixed.
    if (assignment != nullptr && !assignment->raw_file_id.empty())
    {
        PARAMS removal{{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, id}};
        for (const PGM_COMMON_XML_ZYD_RAW_FILE_ID* reference : assignment->raw_file_id)
            removal.emplace_back(ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, reference->value);
        if (!erase(ZYD_CMD_OPT_ASSIGNMENT, removal, __LINE__))
            return;
    }
    PARAMS params{{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, id}};
    // Ids that are not raw files are passed over without an error. Given one raw file and one
    // bitstream, the list ends with two pairs: the partition id and the raw file.
    for (const std::string& raw_file_id : raw_file_ids)
        if (ZYD_FILE_ASSISTANT::get_input_file_type(root, raw_file_id) == PGM_COMMON_XML_ENUM_RAW_FILE)
            params.emplace_back(ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, raw_file_id);
    // The partition id alone makes a size of 1, so more than 1 means that at least one raw file
    // was accepted. Otherwise no assignment is written.
    if (params.size() > 1)
        write(ZYD_CMD_OPT_ASSIGNMENT, params, __LINE__);
}

// Changes an MBR entry's id, type, addresses and input. Unlike a partition's, both addresses are
// written each time, as an entry has no fixed-address flags here.
void ZYD_MODEL_CONFIG_DEVICE::update_mbr(const std::string& new_id, const std::string& type,
                                         const std::string& s_addr, const std::string& e_addr,
                                         const std::string& input_id, const std::string& old_id,
                                         const std::string& flash_device_id)
{
    PGM_COMMON_XML_ZYD_ZYD* root = m_zyd.get();
    PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = ZYD_FILE_ASSISTANT::get_flash_device_element(root, flash_device_id);
    if (device == nullptr)
        return;
    // As with partitions, the rename goes first so that the write below reaches the existing entry
    // under its new id.
    if (new_id != old_id && !succeeded(ZYD_FILE_ASSISTANT::modify_mbr_id(root, new_id, old_id, flash_device_id), __LINE__))
        return;
    PGM_COMMON_XML_ENUM kind = PGM_COMMON_XML_ENUM__INVALID__;
    if (!input_kind(input_id, kind))
        return;
    if (!write(ZYD_CMD_OPT_FLASH_DEVICE,
               {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, flash_device_id},
                {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID, new_id},
                {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_TYPE, type},
                {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_S_ADDR, s_addr},
                {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_E_ADDR, e_addr}},
               __LINE__))
        return;
    if (!remove_assignment(old_id))
        return;
    // Only a raw file is assigned. An empty input id leaves the kind invalid, and the entry then
    // stays without the assignment just removed.
    if (kind == PGM_COMMON_XML_ENUM_RAW_FILE)
        write(ZYD_CMD_OPT_ASSIGNMENT,
              {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, new_id}, {ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, input_id}}, __LINE__);
    emit partition_changed();
    const PGM_COMMON_XML_ZYD_MBR* mbr = ZYD_FILE_ASSISTANT::get_mbr_element(root, new_id, flash_device_id);
    // An entry's row is not its place in the entry list, since the device's partitions come first:
    // with two partitions, the entry at place 1 is in row 3.
    if (mbr != nullptr)
        announce_changed(index_of_device(device), row_of_mbr(device, mbr));
}

// Follows the same order as update_partition, with the MBR entry as parent and without the
// takeover of device options. Nothing happens when the flash device or the entry is missing.
void ZYD_MODEL_CONFIG_DEVICE::update_mbr_partition(const std::string& new_id, const std::string& s_addr,
                                                   const std::string& e_addr, const std::string& input_id,
                                                   const std::string& old_id, const std::string& mbr_id,
                                                   const std::string& flash_device_id, bool fixed_s_addr,
                                                   bool fixed_e_addr, bool use_page, unsigned page)
{
    PGM_COMMON_XML_ZYD_ZYD* root = m_zyd.get();
    PGM_COMMON_XML_ZYD_MBR* mbr = mbr_of(root, mbr_id, flash_device_id);
    if (mbr == nullptr)
        return;
    if (new_id != old_id &&
        !succeeded(ZYD_FILE_ASSISTANT::modify_mbr_partition_id(root, new_id, old_id, flash_device_id, mbr_id), __LINE__))
        return;
    PARAMS params{{ZYD_CMD_PARAM_FLASH_DEVICE_ID, flash_device_id},
                  {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID, mbr_id},
                  {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID, new_id}};
    add_free_addresses(params, MBR_PARTITION, s_addr, e_addr, fixed_s_addr, fixed_e_addr);
    if (!write(ZYD_CMD_OPT_FLASH_DEVICE, params, __LINE__))
        return;
    update_partition_input_file_element(new_id, old_id, input_id, use_page, page);
    emit partition_changed();
    // The row is counted within the entry, so the entry's index is the parent here and not the
    // device's.
    announce_changed(index_of_mbr(mbr), place_of_id(mbr->partition, new_id));
}

// The raw-file counterpart for a partition inside an MBR entry. The entry is needed just to check
// that it exists and to announce the changed row; the assignment itself hangs on the partition id.
void ZYD_MODEL_CONFIG_DEVICE::update_mbr_partition(const std::string& id, const std::string& mbr_id,
                                                   const std::string& flash_device_id,
                                                   const std::vector<std::string>& raw_file_ids)
{
    PGM_COMMON_XML_ZYD_ZYD* root = m_zyd.get();
    PGM_COMMON_XML_ZYD_MBR* mbr = mbr_of(root, mbr_id, flash_device_id);
    if (mbr == nullptr)
        return;
    update_partition_raw_file_elements(id, raw_file_ids);
    emit partition_changed();
    announce_changed(index_of_mbr(mbr), place_of_id(mbr->partition, id));
}

// Removes a partition together with its assignment. The ids are taken by value, so they stay
// usable after the erase even if the caller passed the text held by the removed element.
void ZYD_MODEL_CONFIG_DEVICE::remove_partition(std::string id, std::string flash_device_id)
{
    PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = ZYD_FILE_ASSISTANT::get_flash_device_element(m_zyd.get(), flash_device_id);
    // A missing device and an unknown id both give -1, so an absent partition ends the call before
    // any row is announced.
    const int row = device == nullptr ? -1 : place_of_id(device->partition, id);
    if (row < 0)
        return;
    {
        // The row is announced while the partition is still in the document, and the scope end
        // closes the announcement on the failure path as well.
        beginRemoveRows(index_of_device(device), row, row);
        const AT_SCOPE_END end([this] { endRemoveRows(); });
        if (!erase(ZYD_CMD_OPT_FLASH_DEVICE,
                   {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, flash_device_id}, {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID, id}},
                   __LINE__) ||
            !remove_assignment(id))
            return;
    }
    emit partition_changed();
}

// Removes an MBR entry, its partitions and the assignments of all of them. Only the entry's own
// row is announced, because its partitions disappear along with their parent.
void ZYD_MODEL_CONFIG_DEVICE::remove_mbr(std::string id, std::string flash_device_id)
{
    PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = ZYD_FILE_ASSISTANT::get_flash_device_element(m_zyd.get(), flash_device_id);
    const int place = device == nullptr ? -1 : place_of_id(device->mbr, id);
    if (place < 0)
        return;
    // The entry's partitions go with it, and so do their assignments: a later partition of one of
    // those ids would otherwise inherit the input.
    const std::vector<std::string> partition_ids = partition_ids_of(device->mbr[static_cast<std::size_t>(place)]);
    {
        // The row has to be taken before the erase, while the entry still has a position under the
        // device.
        const int row = row_of_mbr(device, device->mbr[static_cast<std::size_t>(place)]);
        beginRemoveRows(index_of_device(device), row, row);
        const AT_SCOPE_END end([this] { endRemoveRows(); });
        if (!erase(ZYD_CMD_OPT_FLASH_DEVICE,
                   {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, flash_device_id}, {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID, id}},
                   __LINE__) ||
            !remove_assignment(id))
            return;
        // The loop uses the ids gathered before the erase, as the entry can no longer be asked for
        // them. Partitions without an assignment pass through remove_assignment as successes.
        for (const std::string& partition_id : partition_ids)
            if (!remove_assignment(partition_id))
                return;
    }
    emit partition_changed();
}

// Removes one partition of an MBR entry and its assignment; the entry itself stays, even when this
// was its last partition.
void ZYD_MODEL_CONFIG_DEVICE::remove_mbr_partition(std::string id, std::string mbr_id, std::string flash_device_id)
{
    PGM_COMMON_XML_ZYD_ZYD* root = m_zyd.get();
    PGM_COMMON_XML_ZYD_MBR* mbr = mbr_of(root, mbr_id, flash_device_id);
    const int row = mbr == nullptr ? -1 : place_of_id(mbr->partition, id);
    if (row < 0)
        return;
    {
        beginRemoveRows(index_of_mbr(mbr), row, row);
        const AT_SCOPE_END end([this] { endRemoveRows(); });
        if (!erase(ZYD_CMD_OPT_FLASH_DEVICE,
                   {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, flash_device_id},
                    {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID, mbr_id},
                    {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID, id}},
                   __LINE__) ||
            !remove_assignment(id))
            return;
    }
    emit partition_changed();
}

// Empties a flash device piece by piece and then removes it. Going through remove_partition and
// remove_mbr clears the assignments too, which erasing the device element alone is not relied on
// to do.
void ZYD_MODEL_CONFIG_DEVICE::remove_device(std::string flash_device_id)
{
    PGM_COMMON_XML_ZYD_ZYD* root = m_zyd.get();
    PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = ZYD_FILE_ASSISTANT::get_flash_device_element(root, flash_device_id);
    if (device == nullptr)
        return;
    // The ids are gathered first because remove_partition shrinks the very list that would
    // otherwise be looped over.
    std::vector<std::string> partition_ids;
    for (const PGM_COMMON_XML_ZYD_PARTITION* partition : device->partition)
        partition_ids.push_back(partition->attribute.id);
    for (const std::string& id : partition_ids)
        remove_partition(id, flash_device_id);
    // The same holds for the entries: the list is complete before the first remove_mbr call
    // changes it.
    std::vector<std::string> mbr_ids;
    for (const PGM_COMMON_XML_ZYD_MBR* mbr : device->mbr)
        mbr_ids.push_back(mbr->attribute.id);
    for (const std::string& id : mbr_ids)
        remove_mbr(id, flash_device_id);
    {
        // The row is read only now, after the contents are gone but while the device is still in
        // the document. The invalid parent index marks a top-level row.
        const int row = index_of_device(device).row();
        beginRemoveRows(QModelIndex(), row, row);
        const AT_SCOPE_END end([this] { endRemoveRows(); });
        if (!erase(ZYD_CMD_OPT_FLASH_DEVICE, {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, flash_device_id}}, __LINE__))
            return;
    }
    // The removals above each send their own partition_changed when they succeed; this signal
    // follows once, after the device's row is closed.
    emit config_device_changed();
}

void ZYD_MODEL_CONFIG_DEVICE::clear()
{
    // The ids are fetched once, before the first removal, and the devices are then removed by id.
    // Rows shift with each removal, but the ids stay valid.
    for (const std::string& id : ZYD_FILE_ASSISTANT::get_flash_device_ids(m_zyd.get()))
        remove_device(id);
}
