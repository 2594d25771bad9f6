// The Configuration Device tab: adding and editing partitions, MBR entries and the file-system
// partition through their dialogs.
#include "zyd_tab_config_device.h"

#include <QMessageBox>

#include <tuple>

#include "fio_path.h"
#include "zyd_dlg_file_system_partition_properties.h"
#include "zyd_dlg_mbr_properties.h"
#include "zyd_dlg_partition_properties.h"
#include "zyd_dlg_partition_size_properties.h"
#include "zyd_dlg_puf_partition_properties.h"
#include "zyd_file_assistant.h"
#include "zyd_flash_layout_text_internal.h"
#include "zyd_msgs.h"
#include "zyd_tab_config_device_internal.h"
#include "zyd_tree_config_device.h"
#include "zyd_util.h"

using namespace zyd_tab_config_device;
using PLACE = ZYD_TAB_CONFIG_DEVICE::PLACE;

namespace
{
// New partitions are offered the names P1, P2 and so on; see get_unique_partition_id.
constexpr const char* PARTITION_ID_PREFIX = "P";
// A reserved name: edit_partition picks the file-system editor by it, and the tab disables Add
// Filesystem while a device has a partition of this name. Changing it means changing the lookup in
// update_flash_device_buttons as well.
constexpr const char* FILE_SYSTEM_PARTITION = "LITTLEFS";

bool starts_with(const std::string& text, const char* prefix)
{
    // A text shorter than the prefix is simply unequal: "SP" against "SPT" gives false, "SPT1"
    // gives true. The comparison starts at position 0, so it does not throw even for an empty
    // text.
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

bool is_size_partition(const std::string& id)
{
    // By prefix, so numbered names such as "SPT0" and "CPB1" belong to the same group, whose
    // members share one size in edit_size_partition.
    return starts_with(id, "SPT") || starts_with(id, "CPB");
}

// The id of a chosen input by what the partition or entry takes: a bitstream or raw file for a
// partition, a raw file for an MBR entry, a ZIP raw file for the file-system partition.
std::string id_of_bitstream_or_raw_file(const PGM_COMMON_XML_ELEMENT* input)
{
    // class_type is tested before each cast. A null input, or an element of another class, gives
    // an empty id, which the callers hand on as "no input".
    if (input != nullptr && input->class_type == PGM_COMMON_XML_ENUM_BITSTREAM)
        return static_cast<const PGM_COMMON_XML_ZYD_BITSTREAM*>(input)->attribute.id;
    if (input != nullptr && input->class_type == PGM_COMMON_XML_ENUM_RAW_FILE)
        return static_cast<const PGM_COMMON_XML_ZYD_RAW_FILE*>(input)->attribute.id;
    return std::string();
}

std::string id_of_raw_file(const PGM_COMMON_XML_ELEMENT* input)
{
    return input != nullptr && input->class_type == PGM_COMMON_XML_ENUM_RAW_FILE
               ? static_cast<const PGM_COMMON_XML_ZYD_RAW_FILE*>(input)->attribute.id
               : std::string();
}

std::string id_of_zip_file(const PGM_COMMON_XML_ELEMENT* input)
{
    const std::string id = id_of_raw_file(input);
    // The order matters: a non-empty id proves that input is not null and is a raw file, which
    // makes the cast after it valid. A raw file of another type gives an empty id.
    return !id.empty() && static_cast<const PGM_COMMON_XML_ZYD_RAW_FILE*>(input)->attribute.type == PGM_COMMON_XML_ENUM_ZIP
               ? id
               : std::string();
}

void show_critical(const std::string& sentence)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Orvanta"), zyd_layout::text_of(sentence), QMessageBox::Ok);
    // The sentence may hold a file path or other text with angle brackets. With its automatic
    // format Qt could take that for rich text and hide parts of it; plain text shows it as it is.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// An element as its edit dialog shows it, and what the dialog returns: equal after a plain OK, when
// the tab writes nothing (a write would move the element's assignment to the end of the list and
// drop a raw file's address options).
struct EDITED
{
    std::string id;
    std::string type;
    std::string s_addr;
    std::string e_addr;
    // Compared by address, not by content. That works because the stored and the returned input
    // are both elements of the one document that the tab and its dialogs share.
    const PGM_COMMON_XML_ELEMENT* input;
    unsigned page; // of a bitstream input only
};

bool operator==(const EDITED& a, const EDITED& b)
{
    // Every field takes part, so a new field must be added to both ties, or a change to it would
    // be taken for a plain OK. Addresses are compared as text: "0x0" and "0x00000000" count as
    // different and lead to a write.
    return std::tie(a.id, a.type, a.s_addr, a.e_addr, a.input, a.page) ==
           std::tie(b.id, b.type, b.s_addr, b.e_addr, b.input, b.page);
}

bool is_bitstream(const PGM_COMMON_XML_ELEMENT* input)
{
    return input != nullptr && input->class_type == PGM_COMMON_XML_ENUM_BITSTREAM;
}

// A partition as stored, with its input.
EDITED stored(PGM_COMMON_XML_ZYD_ZYD* root, const PGM_COMMON_XML_ZYD_PARTITION* partition,
              const PGM_COMMON_XML_ELEMENT* input)
{
    const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment = ZYD_FILE_ASSISTANT::get_assignment_element(root, partition->attribute.id);
    // The page belongs to the assignment of a bitstream. For a raw file, no input or a missing
    // assignment it is 0, and returned does the same, so a page number left over in the dialog
    // does not look like an edit.
    const unsigned page = is_bitstream(input) && assignment != nullptr ? assignment->attribute.page : 0;
    return {partition->attribute.id, std::string(), partition->attribute.s_addr, partition->attribute.e_addr, input, page};
}

// What a partition dialog returns.
template <typename DIALOG>
EDITED returned(const DIALOG& dialog, unsigned page)
{
    const PGM_COMMON_XML_ELEMENT* input = dialog.get_input_file();
    // The type stays empty here and in stored, as partitions are compared without one; MBR entries
    // fill it in edit_mbr.
    return {dialog.get_name(), std::string(), dialog.get_start_address(), dialog.get_end_address(), input,
            is_bitstream(input) ? page : 0};
}

// The flash device that holds an MBR entry; null after the internal error for a missing entry or
// device.
PGM_COMMON_XML_ZYD_FLASH_DEVICE* device_of(PGM_COMMON_XML_ZYD_MBR* mbr, const char* no_mbr, const char* no_device,
                                           int line)
{
    PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = mbr == nullptr ? nullptr : as_flash_device(mbr->get_parent(nullptr));
    if (device == nullptr)
        internal_error(mbr == nullptr ? no_mbr : no_device, line);
    return device;
}

// The place of a partition; false after the internal error for a partition without a device.
bool place_of(PGM_COMMON_XML_ZYD_PARTITION* partition, PLACE& place, int line)
{
    PGM_COMMON_XML_ELEMENT* holder = partition->get_parent(nullptr);
    place.mbr = as_mbr(holder);
    place.device = as_flash_device(place.mbr != nullptr ? place.mbr->get_parent(nullptr) : holder);
    if (place.device == nullptr)
        internal_error("flash_device != nullptr", line);
    return place.device != nullptr;
}
} // namespace

std::string ZYD_TAB_CONFIG_DEVICE::get_unique_partition_id(const std::vector<PGM_COMMON_XML_ZYD_PARTITION*>& partitions) const
{
    // Finds the lowest free number: with P1 and P3 in the list the result is P2, and an empty list
    // gives P1. The loop has no upper bound but ends, because a finite list cannot hold every
    // number.
    for (unsigned n = 1;; ++n)
    {
        const std::string id = PARTITION_ID_PREFIX + std::to_string(n);
        if (std::none_of(partitions.begin(), partitions.end(),
                         [&id](const PGM_COMMON_XML_ZYD_PARTITION* partition) { return partition->attribute.id == id; }))
            return id;
    }
}

bool ZYD_TAB_CONFIG_DEVICE::get_input_file_id(std::string& id, PGM_COMMON_XML_ELEMENT* input,
                                              const std::string& partition_id)
{
    // The id is written before the check, so the caller must go by the return value: after false
    // it is filled but must not be used. An empty id with true means that the partition has no
    // input.
    id = id_of_bitstream_or_raw_file(input);
    // The image is examined in one case, a bitstream put into the partition named BOOT_INFO. Raw
    // files and other partitions pass with no check.
    if (input == nullptr || input->class_type != PGM_COMMON_XML_ENUM_BITSTREAM || partition_id != "BOOT_INFO")
        return true;
    // A bitstream without images comes only from a file made elsewhere: it has no image to check.
    const std::vector<PGM_COMMON_XML_ZYD_PATH*> paths = ZYD_FILE_ASSISTANT::get_path_elements(m_zyd.get(), id);
    // The first image stands for the bitstream, as it does in get_bitstream_file_type.
    if (paths.empty() || paths.front()->value.empty())
        return true;
    std::string error;
    if (ZYD_UTIL::check_boot_info(paths.front()->value, error))
        return true;
    // The user is told why the choice was refused, and false makes the editor return without
    // writing anything.
    show_critical(error);
    return false;
}

// Finds what is assigned to a partition or MBR entry by following the stored reference to its
// element; null means that nothing is assigned. With raw_files_only a bitstream reference is not
// looked at, which suits MBR entries and the file-system partition.
PGM_COMMON_XML_ELEMENT* ZYD_TAB_CONFIG_DEVICE::current_input_of(const std::string& partition_id, bool raw_files_only) const
{
    PGM_COMMON_XML_ZYD_ZYD* root = m_zyd.get();
    // A bitstream reference wins over a raw file reference, and the raw file is looked up just
    // when there is no bitstream reference at all.
    if (!raw_files_only)
        if (const PGM_COMMON_XML_ZYD_BITSTREAM_ID* reference = ZYD_FILE_ASSISTANT::get_bitstream_id_element(root, partition_id))
            return ZYD_FILE_ASSISTANT::get_bitstream_element(root, reference->value);
    if (const PGM_COMMON_XML_ZYD_RAW_FILE_ID* reference = ZYD_FILE_ASSISTANT::get_raw_file_id_element(root, partition_id))
        return ZYD_FILE_ASSISTANT::get_raw_file_element(root, reference->value);
    return nullptr;
}

std::uint64_t ZYD_TAB_CONFIG_DEVICE::first_flash_density() const
{
    const std::string name = m_config_device_tree->get_device(0);
    // An empty name means that there is no device; the density is then 0 and the lookup by name is
    // skipped.
    const std::uint64_t density = name.empty() ? 0 : ZYD_UTIL::get_flash_density_in_bytes(name);
    // The cast is needed because std::uint64_t is unsigned long on some platforms, while the
    // format expects unsigned long long.
    msg_vdebug_impl(MSG_D_LEVEL(2), "Flash name = %s, density = %08llX\n", name.c_str(),
                    static_cast<unsigned long long>(density));
    return density;
}

// The slot behind Add Partition, which serves three cases. On a flash device it adds an MBR entry
// or a partition, on an MBR entry a partition inside it; any other selection does nothing. The
// overload with a parameter does the work for a plain device.
void ZYD_TAB_CONFIG_DEVICE::add_partition()
{
    PGM_COMMON_XML_ELEMENT* element = current_element();
    if (PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = as_flash_device(element))
    {
        // All three conditions are needed: a cache, a configuration that supports an MBR, and at
        // least one entry already on the device. A device without entries takes the partition
        // dialog even where an MBR is supported.
        const bool mbr_layout =
            m_cache != nullptr &&
            ZYD_UTIL::mbr_is_supported(m_cache->m_config_mode, m_cache->m_family, m_cache->m_device) &&
            !device->mbr.empty();
        if (mbr_layout)
            add_mbr(device);
        else
            add_partition(device);
    }
    else if (PGM_COMMON_XML_ZYD_MBR* mbr = as_mbr(element))
        add_mbr_partition(mbr);
}

void ZYD_TAB_CONFIG_DEVICE::add_partition(PGM_COMMON_XML_ZYD_FLASH_DEVICE* flash_device)
{
    const std::string device_id = flash_device->attribute.id;
    // Only a proposal for the dialog, taken from the partitions of this device. What is stored is
    // dialog.get_name(), which may differ.
    const std::string id = get_unique_partition_id(ZYD_FILE_ASSISTANT::get_partition_elements(m_zyd.get(), device_id));
    ZYD_DLG_PARTITION_PROPERTIES dialog(ZYD_DLG_PARTITION_PROPERTIES::ADD, m_zyd, m_cache, id, "", device_id);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The tree writes the partition, so that its rows and the document change together. Nothing
    // has been written before this call, and a cancelled dialog leaves no trace.
    m_config_device_tree->add_partition(dialog.get_name(), false, dialog.get_start_address(), dialog.get_end_address(),
                                        id_of_bitstream_or_raw_file(dialog.get_input_file()), device_id, false, false,
                                        true, static_cast<unsigned>(dialog.get_page()));
}

void ZYD_TAB_CONFIG_DEVICE::add_mbr(PGM_COMMON_XML_ZYD_FLASH_DEVICE* flash_device)
{
    const std::string device_id = flash_device->attribute.id;
    // No name is proposed for an MBR entry, unlike for a partition.
    ZYD_DLG_MBR_PROPERTIES dialog(ZYD_DLG_MBR_PROPERTIES::ADD, m_zyd, m_cache, "", "", device_id);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // An MBR entry takes raw files, so a bitstream picked as input would be passed on as an empty
    // id.
    m_config_device_tree->add_mbr(dialog.get_name(), dialog.get_type(), dialog.get_start_address(),
                                  dialog.get_end_address(), id_of_raw_file(dialog.get_input_file()), device_id);
}

void ZYD_TAB_CONFIG_DEVICE::add_mbr_partition(PGM_COMMON_XML_ZYD_MBR* mbr)
{
    // Called with a non-null mbr from add_partition, so the error that can still arise is an entry
    // whose parent is not a flash device.
    const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = device_of(mbr, "mbr != nullptr", "parent != nullptr", __LINE__);
    if (device == nullptr)
        return;
    const std::string device_id = device->attribute.id;
    const std::string mbr_id = mbr->attribute.id;
    // Only this entry's partitions count; a clash elsewhere the dialog refuses.
    const std::string id =
        get_unique_partition_id(ZYD_FILE_ASSISTANT::get_mbr_partition_elements(m_zyd.get(), device_id, mbr_id));
    ZYD_DLG_PARTITION_PROPERTIES dialog(ZYD_DLG_PARTITION_PROPERTIES::ADD_IN_MBR, m_zyd, m_cache, id, mbr_id, device_id);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Three ids place the new partition: its own name, the MBR entry and the device that holds the
    // entry.
    m_config_device_tree->add_mbr_partition(dialog.get_name(), false, dialog.get_start_address(),
                                            dialog.get_end_address(), id_of_bitstream_or_raw_file(dialog.get_input_file()),
                                            mbr_id, device_id, false, false, true,
                                            static_cast<unsigned>(dialog.get_page()));
}

void ZYD_TAB_CONFIG_DEVICE::add_filesystem()
{
    const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = as_flash_device(current_element());
    // Returns quietly if the current entry is not a flash device, since the partition is added
    // directly to a device.
    if (device == nullptr)
        return;
    const std::string device_id = device->attribute.id;
    ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES dialog(ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES::ADD, m_zyd, m_cache,
                                                    FILE_SYSTEM_PARTITION, device_id, first_flash_density());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Just a ZIP raw file is kept as input; anything else becomes an empty id and the partition is
    // added without one. File-system partitions have no page, hence the 0.
    m_config_device_tree->add_partition(dialog.get_name(), false, dialog.get_start_address(), dialog.get_end_address(),
                                        id_of_zip_file(dialog.get_input_file()), device_id, false, false, true, 0);
    // Called by hand because partition_changed is not connected to update_buttons. The selection
    // is still the same device, which now has its LITTLEFS partition, so the button has to be
    // disabled.
    update_buttons();
}

void ZYD_TAB_CONFIG_DEVICE::edit_mbr(PGM_COMMON_XML_ZYD_MBR* mbr)
{
    const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = device_of(mbr, "mbr", "flash_device != nullptr", __LINE__);
    if (device == nullptr)
        return;
    const std::string device_id = device->attribute.id;
    // Kept as a copy because the name may be changed in the dialog: the tree finds the entry by
    // the old id and then gives it the new one.
    const std::string old_id = mbr->attribute.id;
    // The state before the dialog, with raw files as the one kind of input. The page is 0 here and
    // in the comparison below, so it has no influence.
    const EDITED opened{old_id, mbr->attribute.type, mbr->attribute.s_addr, mbr->attribute.e_addr,
                        current_input_of(old_id, true), 0};
    ZYD_DLG_MBR_PROPERTIES dialog(ZYD_DLG_MBR_PROPERTIES::EDIT, m_zyd, m_cache, old_id, opened.type, device_id);
    dialog.set_input_file(opened.input);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A plain OK ends here without a write. Changing any one field, for example just the end
    // address, leads to a full update with all the values from the dialog.
    if (EDITED{dialog.get_name(), dialog.get_type(), dialog.get_start_address(), dialog.get_end_address(),
               dialog.get_input_file(), 0} == opened)
        return;
    m_config_device_tree->update_mbr(dialog.get_name(), dialog.get_type(), dialog.get_start_address(),
                                     dialog.get_end_address(), id_of_raw_file(dialog.get_input_file()), old_id,
                                     device_id);
}

void ZYD_TAB_CONFIG_DEVICE::edit_partition(PGM_COMMON_XML_ZYD_PARTITION* partition)
{
    if (partition == nullptr)
    {
        internal_error("partition", __LINE__);
        return;
    }
    // The reserved partitions of their own editors by their exact names, the shared size of the
    // SPT and CPB partitions by prefix.
    const std::string& id = partition->attribute.id;
    // The order of the tests below decides. UFM, PUF and size partitions go to their own editors
    // even inside an MBR entry. LITTLEFS has its own editor directly in a device but is an
    // ordinary partition inside an entry. So "SPT0" in an entry goes to the size editor, "P1"
    // there to edit_mbr_partition, and "P1" in a device to edit_generic_partition.
    const bool in_mbr = as_mbr(partition->get_parent(nullptr)) != nullptr;
    if (id == "UFM")
        edit_ufm_partition(partition);
    else if (id == "PUF")
        edit_puf_partition(partition);
    else if (is_size_partition(id))
        edit_size_partition(partition);
    else if (id == FILE_SYSTEM_PARTITION && !in_mbr)
        edit_file_system_partition(partition);
    else if (in_mbr)
        edit_mbr_partition(partition);
    else
        edit_generic_partition(partition);
}

void ZYD_TAB_CONFIG_DEVICE::edit_generic_partition(PGM_COMMON_XML_ZYD_PARTITION* partition)
{
    PLACE place;
    // A partition whose id starts with CFM, such as "CFM0", opens the same dialog in its CFM form;
    // the steps after the dialog are the same for both.
    if (place_of(partition, place, __LINE__))
        edit_in_partition_dialog(partition, place,
                                 starts_with(partition->attribute.id, "CFM") ? ZYD_DLG_PARTITION_PROPERTIES::EDIT_CFM
                                                                             : ZYD_DLG_PARTITION_PROPERTIES::EDIT);
}

void ZYD_TAB_CONFIG_DEVICE::edit_mbr_partition(PGM_COMMON_XML_ZYD_PARTITION* partition)
{
    PLACE place;
    if (!place_of(partition, place, __LINE__))
        return;
    // place_of accepts a partition directly in a device, which is wrong for this editor, so the
    // missing entry is tested here as well.
    if (place.mbr == nullptr)
    {
        internal_error("mbr != nullptr", __LINE__);
        return;
    }
    edit_in_partition_dialog(partition, place, ZYD_DLG_PARTITION_PROPERTIES::EDIT_IN_MBR);
}

void ZYD_TAB_CONFIG_DEVICE::edit_in_partition_dialog(PGM_COMMON_XML_ZYD_PARTITION* partition, const PLACE& place,
                                                     std::uint32_t type)
{
    // Ids and flags are copied before the dialog and the update, so the values passed to the tree
    // do not depend on elements that it may change meanwhile.
    const std::string device_id = place.device->attribute.id;
    const std::string mbr_id = place.mbr == nullptr ? std::string() : place.mbr->attribute.id;
    const std::string old_id = partition->attribute.id;
    // The two fixed flags are not taken from the dialog: they are read here and handed back
    // unchanged, so an edit does not lose them.
    const bool fixed_s_addr = partition->attribute.fixed_s_addr;
    const bool fixed_e_addr = partition->attribute.fixed_e_addr;
    const EDITED opened = stored(m_zyd.get(), partition, current_input_of(old_id, false));
    ZYD_DLG_PARTITION_PROPERTIES dialog(ZYD_DLG_PARTITION_PROPERTIES::DLG_TYPE(type), m_zyd, m_cache, old_id, mbr_id,
                                        device_id);
    dialog.set_input_file(opened.input);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const auto page = static_cast<unsigned>(dialog.get_page());
    // Compared before the input is checked, so a plain OK on a BOOT_INFO partition neither reads
    // the image nor shows an error about it.
    if (returned(dialog, page) == opened)
        return;
    std::string input_id;
    // The check goes by the name the partition had before the dialog, so a bitstream chosen for
    // BOOT_INFO is examined whatever name the dialog returns. A refusal drops the other changes
    // made in the dialog too.
    if (!get_input_file_id(input_id, dialog.get_input_file(), old_id))
        return;
    // Tells the tree whether the page counts for this partition. The first image's kind is part of
    // the rule, as in update_partition_buttons.
    const bool use_page = ZYD_UTIL::partition_has_page(old_id, m_cache->m_config_mode, m_cache->m_family,
                                                       m_cache->m_device, m_cache->m_multiple_bitstreams,
                                                       m_cache->m_puf_raw_file, get_bitstream_file_type());
    if (place.mbr != nullptr)
        m_config_device_tree->update_mbr_partition(dialog.get_name(), dialog.get_start_address(),
                                                   dialog.get_end_address(), input_id, old_id, mbr_id, device_id,
                                                   fixed_s_addr, fixed_e_addr, use_page, page);
    else
        m_config_device_tree->update_partition(dialog.get_name(), dialog.get_start_address(), dialog.get_end_address(),
                                               input_id, old_id, device_id, fixed_s_addr, fixed_e_addr, use_page, page);
}

void ZYD_TAB_CONFIG_DEVICE::edit_file_system_partition(PGM_COMMON_XML_ZYD_PARTITION* partition)
{
    PLACE place;
    if (!place_of(partition, place, __LINE__))
        return;
    const std::string device_id = place.device->attribute.id;
    const std::string old_id = partition->attribute.id;
    // Looks for a raw file only, so a bitstream is not taken as the opened input. The page is 0
    // here and in the comparison, so name, addresses and input decide.
    const EDITED opened = stored(m_zyd.get(), partition, current_input_of(old_id, true));
    ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES dialog(ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES::EDIT, m_zyd, m_cache,
                                                    old_id, device_id, first_flash_density());
    dialog.set_input_file(opened.input);
    if (dialog.exec() != QDialog::Accepted || returned(dialog, 0) == opened)
        return;
    std::string input_id;
    if (!get_input_file_id(input_id, dialog.get_input_file(), old_id))
        return;
    // File-system partitions are written with both fixed flags off and without a page, as
    // add_filesystem does.
    m_config_device_tree->update_partition(dialog.get_name(), dialog.get_start_address(), dialog.get_end_address(),
                                           input_id, old_id, device_id, false, false, false, 0);
}

void ZYD_TAB_CONFIG_DEVICE::edit_puf_partition(PGM_COMMON_XML_ZYD_PARTITION* partition)
{
    PLACE place;
    if (!place_of(partition, place, __LINE__))
        return;
    const std::string old_id = partition->attribute.id;
    ZYD_DLG_PUF_PARTITION_PROPERTIES dialog(m_zyd, old_id);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A PUF partition can hold several files, so its dialog returns a list of ids in place of a
    // single input. Name and addresses are not edited: this overload takes the old id and the new
    // list.
    const std::vector<std::string> ids = dialog.get_selected_files_id();
    if (place.mbr != nullptr)
        m_config_device_tree->update_mbr_partition(old_id, place.mbr->attribute.id, place.device->attribute.id, ids);
    else
        m_config_device_tree->update_partition(old_id, place.device->attribute.id, ids);
}

// The source of the UFM partition is kept in the device options and not as an assignment. The
// editor therefore turns the options into an element that the dialog can show, and turns the
// chosen element back into options.
void ZYD_TAB_CONFIG_DEVICE::edit_ufm_partition(PGM_COMMON_XML_ZYD_PARTITION* partition)
{
    PLACE place;
    if (!place_of(partition, place, __LINE__))
        return;
    PGM_COMMON_XML_ZYD_ZYD* root = m_zyd.get();
    const std::string device_id = place.device->attribute.id;
    ZYD_DLG_PARTITION_PROPERTIES dialog(ZYD_DLG_PARTITION_PROPERTIES::EDIT_UFM, m_zyd, m_cache,
                                        partition->attribute.id, "", device_id);
    DSET_JKQ_DEV_OPTIONS_INFO options;
    if (!ZYD_FILE_ASSISTANT::get_internal_configuration_options(root, options, device_id))
    {
        internal_error("success", __LINE__);
        return;
    }
    const PGM_COMMON_XML_ELEMENT* source = nullptr;
    // The stored number maps to an element: 0 is partition CFM0, 1 is CFM1, and 2 is the raw file
    // whose path is in ufm_source_file. Any other value leaves source null.
    if (options.ufm_source == 0 || options.ufm_source == 1)
        source = ZYD_FILE_ASSISTANT::get_partition_element(root, options.ufm_source == 0 ? "CFM0" : "CFM1", device_id);
    else if (options.ufm_source == 2)
        for (const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file : ZYD_FILE_ASSISTANT::get_raw_file_elements(root))
            if (source == nullptr && FIO_PATH(raw_file->value) == FIO_PATH(options.ufm_source_file))
                source = raw_file;
    // A source file no raw file matches is shown as the list's first item: keep it unless the
    // user picks one.
    const bool unmatched_file = options.ufm_source == 2 && source == nullptr;
    dialog.set_input_file(source);
    if (dialog.exec() != QDialog::Accepted || (unmatched_file && !dialog.input_file_chosen()))
        return;
    const PGM_COMMON_XML_ELEMENT* input = dialog.get_input_file();
    if (input == nullptr)
        return;
    if (input->class_type == PGM_COMMON_XML_ENUM_PARTITION)
    {
        const std::string& cfm = static_cast<const PGM_COMMON_XML_ZYD_PARTITION*>(input)->attribute.id;
        // The reverse of the mapping above: CFM0 gives 0 and CFM1 gives 1. The file name is
        // cleared so that no path of an earlier raw file stays beside a partition source. Any
        // other partition leaves the options as they were read.
        if (cfm == "CFM0" || cfm == "CFM1")
        {
            options.ufm_source = cfm == "CFM0" ? 0 : 1;
            options.ufm_source_file.clear();
        }
    }
    else if (input->class_type == PGM_COMMON_XML_ENUM_RAW_FILE)
    {
        options.ufm_source = 2;
        options.ufm_source_file = static_cast<const PGM_COMMON_XML_ZYD_RAW_FILE*>(input)->value;
    }
    // The options are written back as a whole through the device, so the fields this editor does
    // not touch keep the values read above.
    m_config_device_tree->update_device(device_id, options);
}

void ZYD_TAB_CONFIG_DEVICE::edit_size_partition(PGM_COMMON_XML_ZYD_PARTITION* partition)
{
    PLACE place;
    if (!place_of(partition, place, __LINE__))
        return;
    ZYD_DLG_PARTITION_SIZE_PROPERTIES dialog(m_zyd, partition->attribute.id);
    // The dialog starts from the size of the selected partition, which stands for the whole group
    // because they share one size.
    dialog.set_partition_size(partition->attribute.size);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string size = ZYD_FILE_ASSISTANT::convert_dword_to_string(dialog.get_partition_size());
    // The SPT and CPB partitions share one size: those of the same MBR entry, or of the device.
    const std::vector<PGM_COMMON_XML_ZYD_PARTITION*>& partitions =
        place.mbr != nullptr ? place.mbr->partition : place.device->partition;
    for (PGM_COMMON_XML_ZYD_PARTITION* sibling : partitions)
        if (is_size_partition(sibling->attribute.id))
            sibling->write_attribute_string("size", size);
    // The sizes are written straight to the elements and not through the tree, so the tab has to
    // send the notice that it otherwise passes on from the tree.
    emit partition_changed();
}
