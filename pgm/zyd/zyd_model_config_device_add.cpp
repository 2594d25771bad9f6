// The configuration-device model: adding flash devices, partitions and MBR entries.
#include "zyd_model_config_device.h"

#include "zyd_db.h"
#include "zyd_model_config_device_internal.h"
#include "zyd_util.h"

using namespace zyd_model_config_device;

namespace
{
// A new partition's list after its flash device (and MBR entry) pairs: no extra space pair for none.
void add_partition_params(PARAMS& params, const PARTITION_KEYS& keys, const std::string& id, bool reserved,
                          const std::string& s_addr, const std::string& e_addr, unsigned size, unsigned extra_space,
                          bool fixed_s_addr, bool fixed_e_addr)
{
    // The pairs go behind those the caller has already put in, which name the flash device and,
    // for a partition inside an entry, the MBR entry. The keys decide which of the two parameter
    // sets is written.
    params.insert(params.end(), {{keys.id, id},
                                 {keys.reserved, flag_text(reserved)},
                                 {keys.fixed_s_addr, flag_text(fixed_s_addr)},
                                 {keys.fixed_e_addr, flag_text(fixed_e_addr)},
                                 {keys.s_addr, s_addr},
                                 {keys.e_addr, e_addr},
                                 {keys.size, number_text(size)}});
    if (extra_space != 0)
        params.emplace_back(keys.extra_space, number_text(extra_space));
}

// The smallest "Flash_Device_N" no flash device has as its id.
std::string unused_flash_device_id(PGM_COMMON_XML_ZYD_ZYD* root)
{
    const std::vector<std::string> ids = ZYD_FILE_ASSISTANT::get_flash_device_ids(root);
    // Takes the first gap: with Flash_Device_1 and Flash_Device_3 in use the result is
    // Flash_Device_2. The list of ids is finite, so the loop ends.
    for (unsigned n = 1;; ++n)
    {
        const std::string id = FLASH_DEVICE_ID_PREFIX + std::to_string(n);
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            return id;
    }
}

// The assignment of a new partition to its input: the page only when asked for, the input by
// its kind.
PARAMS assignment_params(const std::string& id, const std::string& input_id, PGM_COMMON_XML_ENUM kind, bool use_page,
                         unsigned page)
{
    PARAMS params{{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, id}};
    if (use_page)
        params.emplace_back(ZYD_CMD_PARAM_ASSIGNMENT_PAGE, number_text(page));
    // Any kind but a bitstream is written as a raw file, so the kind must first have passed
    // input_kind with a non-empty input id.
    params.emplace_back(kind == PGM_COMMON_XML_ENUM_BITSTREAM ? ZYD_CMD_PARAM_ASSIGNMENT_BITSTREAM_ID
                                                              : ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID,
                        input_id);
    return params;
}

bool has_raw_file_of_type_puf(PGM_COMMON_XML_ZYD_ZYD* root)
{
    for (const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file : ZYD_FILE_ASSISTANT::get_raw_file_elements(root))
        if (raw_file->attribute.type == PGM_COMMON_XML_ENUM_PUF)
            return true;
    return false;
}
} // namespace

// Looks up the kind of an input by its id. An empty id means no input: the result is true with an
// invalid kind, so callers test the id or the kind before they write an assignment. A non-empty id
// of unknown type is an internal error and gives false.
bool ZYD_MODEL_CONFIG_DEVICE::input_kind(const std::string& input_id, PGM_COMMON_XML_ENUM& kind) const
{
    kind = PGM_COMMON_XML_ENUM__INVALID__;
    if (input_id.empty())
        return true;
    kind = ZYD_FILE_ASSISTANT::get_input_file_type(m_zyd.get(), input_id);
    if (kind == PGM_COMMON_XML_ENUM__INVALID__)
    {
        internal_error("input_file_type != PGM_COMMON_XML_ENUM__INVALID__", __LINE__);
        return false;
    }
    return true;
}

// Sets the parameters in the document and reports a failure as an internal error. The line is the
// caller's, so the report points at the failed call. Row announcements and signals are left to the
// caller.
bool ZYD_MODEL_CONFIG_DEVICE::write(PGM_COMMON_XML_ZYD_CMD_OPT_ENUM group, const PARAMS& params, int line)
{
    return succeeded(ZYD_FILE_ASSISTANT::set(m_zyd.get(), group, params), line);
}

// The counterpart of write for removals. The parameters set the depth: a flash device id alone
// removes the device, while an added partition or MBR entry id removes just that element.
bool ZYD_MODEL_CONFIG_DEVICE::erase(PGM_COMMON_XML_ZYD_CMD_OPT_ENUM group, const PARAMS& params, int line)
{
    return succeeded(ZYD_FILE_ASSISTANT::remove(m_zyd.get(), group, params), line);
}

// Adds a flash device of the given type under a free id, links it to the output files, then gives
// it its reserved MBR entries or partitions. The row is returned on the error paths too.
int ZYD_MODEL_CONFIG_DEVICE::add_device(const std::string& device_name, bool /*flag*/)
{
    PGM_COMMON_XML_ZYD_ZYD* root = m_zyd.get();
    const std::string id = unused_flash_device_id(root);
    // The new device goes behind the existing ones, so the count before the write is its row: with
    // two devices it is row 2.
    const int row = rowCount(QModelIndex());
    {
        // This scope closes the row announcement before the signal and before the calls below,
        // which announce insertions of their own.
        beginInsertRows(QModelIndex(), row, row);
        const AT_SCOPE_END end([this] { endInsertRows(); });
        if (!write(ZYD_CMD_OPT_FLASH_DEVICE,
                   {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, id}, {ZYD_CMD_PARAM_FLASH_DEVICE_TYPE, device_name}}, __LINE__))
            return row;
    }
    for (const ZYD_FILE_TYPE type : ZYD_FILE_ASSISTANT::get_output_file_types(root, true))
        ZYD_FILE_ASSISTANT::set(root, ZYD_CMD_OPT_OUTPUT_FILE,
                                {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE,
                                  ZYD_FILE_ASSISTANT::convert_xml_enum_to_string(ZYD_DB::get_xml_enum(type))},
                                 {ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID, id}});
    emit config_device_changed();

    // The reserved lookups need the scheme, family and device from the cache. Without it the new
    // flash device stays in the document, but gets no reserved content.
    if (m_cache == nullptr)
    {
        internal_error("m_cache != nullptr", __LINE__);
        return row;
    }
    // Both conditions must hold: a single bitstream gives false even when the cache's flag is set.
    const bool multiple_bitstreams =
        ZYD_FILE_ASSISTANT::get_bitstream_elements(root).size() >= 2 && m_cache->m_multiple_bitstreams;
    const bool puf = has_raw_file_of_type_puf(root) && m_cache->m_puf_raw_file;
    const std::vector<ZYD_UTIL_MBR_INFO> mbrs =
        ZYD_UTIL::get_reserved_mbrs(m_cache->m_config_scheme, m_cache->m_family, m_cache->m_device, device_name,
                                    multiple_bitstreams, puf, FIO_INVALID_FILE, true);
    // An entry is added before its partitions, because add_mbr_partition looks the entry up by id
    // and does nothing when it is missing.
    for (const ZYD_UTIL_MBR_INFO& mbr : mbrs)
    {
        add_mbr(mbr.name, mbr.type, mbr.s_addr, mbr.e_addr, "", id);
        for (const ZYD_UTIL_PARTITION_INFO& partition : mbr.partitions)
            add_mbr_partition(partition.name, true, partition.s_addr, partition.e_addr, "", mbr.name, id,
                              partition.size, partition.extra_space, partition.fixed_s_addr, partition.fixed_e_addr,
                              partition.has_page, partition.page);
    }
    if (mbrs.empty())
        for (const ZYD_UTIL_PARTITION_INFO& partition :
             ZYD_UTIL::get_reserved_partitions(m_cache->m_config_scheme, m_cache->m_family, m_cache->m_device,
                                               multiple_bitstreams, puf, FIO_INVALID_FILE))
            add_partition(partition.name, true, partition.s_addr, partition.e_addr, "", id, partition.size,
                          partition.extra_space, partition.fixed_s_addr, partition.fixed_e_addr, partition.has_page,
                          partition.page);
    return row;
}

// Adds a partition directly under a flash device, or writes over the one that already has the id.
// A missing device or an input of unknown type ends the call before the first write, so nothing is
// left half done.
void ZYD_MODEL_CONFIG_DEVICE::add_partition(const std::string& id, bool reserved, const std::string& s_addr,
                                            const std::string& e_addr, const std::string& input_id,
                                            const std::string& flash_device_id, unsigned size, unsigned extra_space,
                                            bool fixed_s_addr, bool fixed_e_addr, bool use_page, unsigned page)
{
    PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = ZYD_FILE_ASSISTANT::get_flash_device_element(m_zyd.get(), flash_device_id);
    PGM_COMMON_XML_ENUM kind = PGM_COMMON_XML_ENUM__INVALID__;
    if (device == nullptr || !input_kind(input_id, kind))
        return;
    PARAMS params{{ZYD_CMD_PARAM_FLASH_DEVICE_ID, flash_device_id}};
    add_partition_params(params, DEVICE_PARTITION, id, reserved, s_addr, e_addr, size, extra_space, fixed_s_addr,
                         fixed_e_addr);
    // The partition count is the row of a new partition, as a device's partitions come before its
    // MBR entries. An empty assignment list makes insert_partition write none.
    insert_partition(index_of_device(device), static_cast<int>(device->partition.size()),
                     place_of_id(device->partition, id) < 0, params,
                     input_id.empty() ? PARAMS() : assignment_params(id, input_id, kind, use_page, page));
}

// Adds an MBR entry or writes over the one of that id. A new entry whose id is not reserved goes
// in front of the entry that was last; a reserved one, or the device's first, goes to the end.
void ZYD_MODEL_CONFIG_DEVICE::add_mbr(const std::string& id, const std::string& type, const std::string& s_addr,
                                      const std::string& e_addr, const std::string& input_id,
                                      const std::string& flash_device_id)
{
    PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = ZYD_FILE_ASSISTANT::get_flash_device_element(m_zyd.get(), flash_device_id);
    PGM_COMMON_XML_ENUM kind = PGM_COMMON_XML_ENUM__INVALID__;
    if (device == nullptr || !input_kind(input_id, kind))
        return;
    const bool is_new = place_of_id(device->mbr, id) < 0;
    const bool keeps_last = is_new && !ZYD_UTIL::mbr_is_reserved(id) && !device->mbr.empty();
    // With two partitions and three entries, a new unreserved entry gets place 2 and row 4, a
    // reserved one place 3 and row 5. The row is announced before the write, so it has to be the
    // final one.
    const int place = static_cast<int>(device->mbr.size()) - (keeps_last ? 1 : 0);
    const int row = static_cast<int>(device->partition.size()) + place;
    if (is_new)
        beginInsertRows(index_of_device(device), row, row);
    const AT_SCOPE_END end([this, is_new] {
        if (is_new)
            endInsertRows();
    });
    if (!write(ZYD_CMD_OPT_FLASH_DEVICE,
               {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, flash_device_id},
                {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID, id},
                {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_TYPE, type},
                {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_S_ADDR, s_addr},
                {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_E_ADDR, e_addr}},
               __LINE__))
        return;
    if (keeps_last)
    {
        // The entry that was last goes behind the new one again.
        PGM_COMMON_XML_ZYD_MBR* last = device->mbr[device->mbr.size() - 2];
        // The write has put the new entry at the end, which makes the former last one second to
        // last. Moving that one behind it brings the new entry to the announced row, and this must
        // be done before endInsertRows.
        device->remove_child(last, false);
        device->add_child(last, nullptr);
    }
    if (kind == PGM_COMMON_XML_ENUM_RAW_FILE)
        write(ZYD_CMD_OPT_ASSIGNMENT, {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, id}, {ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, input_id}},
              __LINE__);
    else if (kind == PGM_COMMON_XML_ENUM_BITSTREAM)
        internal_error("Unrecognized input file type", __LINE__); // MBR entries hold raw files only
}

// Works as add_partition does, but with the MBR entry as parent: the row counts only that entry's
// partitions, and the pairs name both device and entry.
void ZYD_MODEL_CONFIG_DEVICE::add_mbr_partition(const std::string& id, bool reserved, const std::string& s_addr,
                                                const std::string& e_addr, const std::string& input_id,
                                                const std::string& mbr_id, const std::string& flash_device_id,
                                                unsigned size, unsigned extra_space, bool fixed_s_addr,
                                                bool fixed_e_addr, bool use_page, unsigned page)
{
    PGM_COMMON_XML_ZYD_MBR* mbr = ZYD_FILE_ASSISTANT::get_mbr_element(m_zyd.get(), mbr_id, flash_device_id);
    PGM_COMMON_XML_ENUM kind = PGM_COMMON_XML_ENUM__INVALID__;
    if (mbr == nullptr || !input_kind(input_id, kind))
        return;
    PARAMS params{{ZYD_CMD_PARAM_FLASH_DEVICE_ID, flash_device_id}, {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID, mbr_id}};
    add_partition_params(params, MBR_PARTITION, id, reserved, s_addr, e_addr, size, extra_space, fixed_s_addr,
                         fixed_e_addr);
    insert_partition(index_of_mbr(mbr), static_cast<int>(mbr->partition.size()), place_of_id(mbr->partition, id) < 0,
                     params, input_id.empty() ? PARAMS() : assignment_params(id, input_id, kind, use_page, page));
}

// Writes a partition and then its assignment, if there is one, within a single row announcement.
// The row matters only for a new partition. A failed write skips the signal but still closes the
// announcement.
void ZYD_MODEL_CONFIG_DEVICE::insert_partition(const QModelIndex& parent, int row, bool is_new, const PARAMS& params,
                                               const PARAMS& assignment)
{
    {
        // An id the parent has already names that partition: it is written over, and no row is new.
        if (is_new)
            beginInsertRows(parent, row, row);
        const AT_SCOPE_END end([this, is_new] {
            if (is_new)
                endInsertRows();
        });
        if (!write(ZYD_CMD_OPT_FLASH_DEVICE, params, __LINE__))
            return;
        if (!assignment.empty() && !write(ZYD_CMD_OPT_ASSIGNMENT, assignment, __LINE__))
            return;
    }
    // Emitted after the announcement is closed, so slots meet a model whose insertion is complete.
    emit partition_changed();
}
