/*
 * Runs a dialog for adding or editing a flash partition: its name, input file, page and address
 * range. The constructor connects the slots, fills the lists, loads the stored addresses and
 * finally locks whatever the partition does not allow to change; that order matters because
 * filling the lists already runs the slots. The address mode enables or disables the address
 * fields, and the getters read that state to decide between "auto" and a typed address. OK goes
 * through validate_and_close, which checks the name before accepting. The code here does not
 * change the partition itself; the getters report the choices.
 */
#include "zyd_dlg_partition_properties.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "mem_export.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_file_assistant.h"
#include "zyd_flash_layout_dialog_internal.h"
#include "zyd_flash_layout_inputs_internal.h"
#include "zyd_flash_layout_text_internal.h"
#include "zyd_gui_internal.h"
#include "zyd_util.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_dlg_partition_properties";
const MEM_INITIALIZER zyd_dlg_partition_properties_mem_initializer("ZYD");

// The order must follow ADDRESS_MODE, because the combo index is compared directly with MODE_AUTO,
// MODE_BLOCK and MODE_START.
const char* const ADDRESS_MODE_LABELS[] = {"Auto", "Block", "Start"};
constexpr const char* DEFAULT_START_ADDRESS = "auto";
constexpr const char* DEFAULT_END_ADDRESS = "auto";
// The ends of the 32-bit range, shown in a field when no address is given for it. They are display
// text: a field disabled by the mode is reported as "auto".
constexpr const char* FIRST_ADDRESS = "0x00000000";
constexpr const char* LAST_ADDRESS = "0xFFFFFFFF";

enum ADDRESS_MODE
{
    MODE_AUTO = 0,
    MODE_BLOCK = 1,
    MODE_START = 2,
};

// Names the flash-layout rules give their own partitions: these exactly, and any beginning with
// one of the prefixes.
const char* const RESERVED_NAMES[] = {"BOOT_INFO", "FACTORY_IMAGE", "OPTIONS", "UFM", "PUF", "LITTLEFS"};
const char* const RESERVED_PREFIXES[] = {"SPT", "CPB", "CFM"};

bool is_reserved_name(const std::string& name)
{
    for (const char* reserved : RESERVED_NAMES)
        if (name == reserved)
            return true;
    // Compares exactly three characters, so each prefix in the list must be three long. "CFM0" is
    // reserved while "CF" and "cfm0" are not, as the comparison is case-sensitive.
    for (const char* prefix : RESERVED_PREFIXES)
        if (name.compare(0, 3, prefix) == 0)
            return true;
    return false;
}

// Covers only the two types that load stored addresses and check a changed name. EDIT_UFM and
// EDIT_CFM are left out on purpose of that split, so code that concerns them has to name them
// separately.
bool is_edit(ZYD_DLG_PARTITION_PROPERTIES::DLG_TYPE type)
{
    return type == ZYD_DLG_PARTITION_PROPERTIES::EDIT || type == ZYD_DLG_PARTITION_PROPERTIES::EDIT_IN_MBR;
}

QString title_of(ZYD_DLG_PARTITION_PROPERTIES::DLG_TYPE type)
{
    const bool adds = type == ZYD_DLG_PARTITION_PROPERTIES::ADD || type == ZYD_DLG_PARTITION_PROPERTIES::ADD_IN_MBR;
    return adds ? ZYD_DLG_PARTITION_PROPERTIES::tr("Add Partition") : ZYD_DLG_PARTITION_PROPERTIES::tr("Edit Partition");
}
} // namespace

ZYD_DLG_PARTITION_PROPERTIES::ZYD_DLG_PARTITION_PROPERTIES(DLG_TYPE type, std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd,
                                                           std::shared_ptr<ZYD_FRAME_WND_CACHE> cache,
                                                           const std::string& partition_id, const std::string& mbr_id,
                                                           const std::string& flash_device_id, QWidget* parent,
                                                           Qt::WindowFlags flags)
    : BFCQ_DIALOG(parent, flags), m_dlg_type(type), m_zyd(std::move(zyd)), m_cache(std::move(cache)),
      m_partition_id(partition_id), m_mbr_id(mbr_id), m_flash_device_id(flash_device_id)
{
    QVBoxLayout* layout = zyd_layout::set_up(this, title_of(m_dlg_type));

    m_name_edit = new QLineEdit(this);
    m_name_edit->setObjectName("m_name_edit");
    m_input_file_combo = new QComboBox(this);
    m_input_file_combo->setObjectName("m_input_file_combo");
    m_page_combo = new QComboBox(this);
    m_page_combo->setObjectName("m_page_combo");
    m_form_layout = zyd_layout::add_form(layout);
    zyd_layout::add_row(m_form_layout, tr("Name:"), m_name_edit);
    zyd_layout::add_row(m_form_layout, tr("Input file:"), m_input_file_combo);
    zyd_layout::add_row(m_form_layout, tr("Page:"), m_page_combo);

    m_address_group = zyd_layout::add_address_group(this, layout, m_address_form_layout);
    m_address_mode_combo = new QComboBox(m_address_group);
    m_address_mode_combo->setObjectName("m_address_mode_combo");
    m_start_addr_edit = zyd_layout::add_hex_edit(m_address_group, "m_start_addr_edit");
    m_end_addr_edit = zyd_layout::add_hex_edit(m_address_group, "m_end_addr_edit");
    zyd_layout::add_row(m_address_form_layout, tr("Address Mode:"), m_address_mode_combo);
    zyd_layout::add_row(m_address_form_layout, tr("Start address:"), m_start_addr_edit);
    zyd_layout::add_row(m_address_form_layout, tr("End address:"), m_end_addr_edit);
    m_button_box = zyd_layout::add_button_box(this, layout, SLOT(validate_and_close()), SOURCE_UNIT, __LINE__);

    // Live while the lists fill: the first items run the slots.
    using zyd_gui::safe_connect;
    // The first item added to an empty combo moves its index from -1 to 0, which runs this slot
    // before the page list has been filled.
    safe_connect(m_input_file_combo, SIGNAL(currentIndexChanged(int)), this, SLOT(update_page_combo(int)), SOURCE_UNIT,
                 __LINE__);
    safe_connect(m_address_mode_combo, SIGNAL(currentIndexChanged(int)), this, SLOT(update_address_edits(int)),
                 SOURCE_UNIT, __LINE__);
    safe_connect(m_address_mode_combo, SIGNAL(currentIndexChanged(int)), this, SLOT(update_ok_button()), SOURCE_UNIT,
                 __LINE__);
    zyd_layout::check_ok_on_edit(this, {m_name_edit, m_start_addr_edit, m_end_addr_edit}, SOURCE_UNIT, __LINE__);
    // activated is sent only when the user picks an item, not when code changes the index, so it
    // separates a real choice from the initial fill.
    safe_connect(m_input_file_combo, SIGNAL(activated(int)), this, SLOT(note_input_file_chosen(int)), SOURCE_UNIT,
                 __LINE__);

    // Adding "Auto" as the first item runs update_address_edits and disables both address rows.
    // The Auto case in set_initial_address relies on this, since setting index 0 again sends no
    // signal.
    populate_address_combo();
    populate_input_file_combo();
    populate_page_combo();
    m_name_edit->setText(zyd_layout::text_of(m_partition_id));
    set_initial_address();
    // Has to come after set_initial_address, because a change of mode enables address rows again
    // and would undo the locks set here.
    filter_options();
    // filter_options returns early for these two types, so their locks are set here. Only the
    // input file is left to choose.
    if (m_dlg_type == EDIT_UFM || m_dlg_type == EDIT_CFM)
    {
        zyd_gui::set_row_enabled(m_name_edit, false);
        zyd_gui::set_row_enabled(m_page_combo, false);
        m_address_group->setEnabled(false);
    }
    update_ok_button();
}

ZYD_DLG_PARTITION_PROPERTIES::~ZYD_DLG_PARTITION_PROPERTIES() = default;

void ZYD_DLG_PARTITION_PROPERTIES::populate_address_combo()
{
    for (const char* label : ADDRESS_MODE_LABELS)
        m_address_mode_combo->addItem(QString::fromLatin1(label));
}

// Offers different sources by dialog type. EDIT_UFM lists the CFM partitions of the flash device,
// the others list "None" and the bitstreams, and all but EDIT_CFM add raw HEX and RBF files. Each
// item carries a pointer to its element in the model, which m_zyd keeps alive; "None" carries
// null.
void ZYD_DLG_PARTITION_PROPERTIES::populate_input_file_combo()
{
    PGM_COMMON_XML_ZYD_ZYD* root = m_zyd.get();
    if (m_dlg_type != EDIT_UFM)
    {
        zyd_layout::add_element_item(m_input_file_combo, tr("None"), nullptr);
        for (const PGM_COMMON_XML_ZYD_BITSTREAM* bitstream : ZYD_FILE_ASSISTANT::get_bitstream_elements(root))
        {
            // Both values go into one arg() call, so an id that happens to contain "%2" is not
            // replaced a second time.
            const QString text = QStringLiteral("%1 (%2)").arg(zyd_layout::text_of(bitstream->attribute.id),
                                                               zyd_layout::bitstream_file_names(root, bitstream->attribute.id));
            zyd_layout::add_element_item(m_input_file_combo, text, bitstream);
        }
    }
    else
    {
        for (const PGM_COMMON_XML_ZYD_PARTITION* partition : ZYD_FILE_ASSISTANT::get_partition_elements(root, m_flash_device_id))
            if (partition->attribute.id.compare(0, 3, "CFM") == 0)
                zyd_layout::add_element_item(m_input_file_combo, zyd_layout::text_of(partition->attribute.id), partition);
    }
    if (m_dlg_type == EDIT_CFM)
        return;
    for (const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file : ZYD_FILE_ASSISTANT::get_raw_file_elements(root))
        if (zyd_layout::is_raw_file_of_type(raw_file, {PGM_COMMON_XML_ENUM_HEX, PGM_COMMON_XML_ENUM_RBF}))
            zyd_layout::add_element_item(m_input_file_combo, zyd_layout::file_name_of(raw_file->value), raw_file);
}

void ZYD_DLG_PARTITION_PROPERTIES::populate_page_combo()
{
    // One page is the fallback when the cache is missing, so the combo still offers page 0 after
    // the error is reported.
    unsigned pages = 1;
    if (m_cache == nullptr)
        zyd_gui::internal_error("m_cache != nullptr", SOURCE_UNIT, __LINE__);
    else
        pages = m_cache->m_max_bitstreams;
    for (unsigned page = 0; page < pages; ++page)
        m_page_combo->addItem(QString::number(page), page);
    if (pages == 1)
        m_page_combo->setEnabled(false);
    // The other dialog types have no stored page to restore and stay on the first item.
    if (m_dlg_type != EDIT && m_dlg_type != EDIT_CFM && m_dlg_type != EDIT_IN_MBR)
        return;
    const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment = ZYD_FILE_ASSISTANT::get_assignment_element(m_zyd.get(), m_partition_id);
    if (assignment == nullptr)
        return;
    const unsigned page = assignment->attribute.page;
    // A page beyond the list (a setup made elsewhere) is offered too, so OK keeps it.
    if (page >= pages)
        m_page_combo->addItem(QString::number(page), page);
    // Searches by data because position and page can differ. With 4 pages and a stored page 5, the
    // extra item sits at position 4, and findData(5) returns 4.
    m_page_combo->setCurrentIndex(m_page_combo->findData(page));
}

// Meant for EDIT and EDIT_IN_MBR: the first searches the partitions of the flash device, the
// second those of the MBR given by m_mbr_id. Null is reported here, but callers still have to
// check for it.
PGM_COMMON_XML_ZYD_PARTITION* ZYD_DLG_PARTITION_PROPERTIES::edited_partition() const
{
    PGM_COMMON_XML_ZYD_PARTITION* partition =
        m_dlg_type == EDIT
            ? ZYD_FILE_ASSISTANT::get_partition_element(m_zyd.get(), m_partition_id, m_flash_device_id)
            : ZYD_FILE_ASSISTANT::get_mbr_partition_element(m_zyd.get(), m_partition_id, m_flash_device_id, m_mbr_id);
    if (partition == nullptr)
        zyd_gui::internal_error("partition != nullptr", SOURCE_UNIT, __LINE__);
    return partition;
}

// Derives the mode from which addresses are "auto". Types that do not load a partition keep both
// defaults and so start in Auto. If the partition is missing, the mode stays Auto and the fields
// stay empty.
void ZYD_DLG_PARTITION_PROPERTIES::set_initial_address()
{
    std::string start = DEFAULT_START_ADDRESS;
    std::string end = DEFAULT_END_ADDRESS;
    if (is_edit(m_dlg_type))
    {
        const PGM_COMMON_XML_ZYD_PARTITION* partition = edited_partition();
        if (partition == nullptr)
            return;
        // The stored texts are kept as well, so the getters can compare them with the fields and
        // return an unedited address as it was stored.
        start = m_stored_start = partition->attribute.s_addr;
        end = m_stored_end = partition->attribute.e_addr;
        m_fixed_start = partition->attribute.fixed_s_addr;
        m_fixed_end = partition->attribute.fixed_e_addr;
    }
    // A fixed start with an automatic end also counts as Auto, because the user cannot choose that
    // start. With a fixed start of 0x00010000 the fields show 0x00010000 and 0xFFFFFFFF.
    if ((ZYD_UTIL::is_auto(start) && ZYD_UTIL::is_auto(end)) || (m_fixed_start && ZYD_UTIL::is_auto(end)))
    {
        m_address_mode_combo->setCurrentIndex(MODE_AUTO);
        m_start_addr_edit->setText(m_fixed_start ? zyd_layout::hex_field_text(start) : QString(FIRST_ADDRESS));
        m_end_addr_edit->setText(QString(LAST_ADDRESS));
    }
    else if (!ZYD_UTIL::is_auto(start) && !ZYD_UTIL::is_auto(end))
    {
        // The texts are set before the mode, so the OK check that runs on the mode change already
        // finds both fields filled.
        m_start_addr_edit->setText(zyd_layout::hex_field_text(start));
        m_end_addr_edit->setText(zyd_layout::hex_field_text(end));
        m_address_mode_combo->setCurrentIndex(MODE_BLOCK);
    }
    else if (!ZYD_UTIL::is_auto(start))
    {
        m_start_addr_edit->setText(zyd_layout::hex_field_text(start));
        // Start mode disables this field, so the value is only shown and get_end_address returns
        // "auto".
        m_end_addr_edit->setText(QString(LAST_ADDRESS));
        m_address_mode_combo->setCurrentIndex(MODE_START);
    }
    // Otherwise (the writer's start, a given end) the mode stays Auto with both fields empty.
}

void ZYD_DLG_PARTITION_PROPERTIES::filter_options()
{
    if (!is_edit(m_dlg_type))
        return;
    // Only reserved partitions are restricted. Their name and page are locked, while the input
    // file stays open except for "OPTIONS".
    const PGM_COMMON_XML_ZYD_PARTITION* partition = edited_partition();
    if (partition == nullptr || !partition->attribute.reserved)
        return;
    zyd_gui::set_row_enabled(m_name_edit, false);
    zyd_gui::set_row_enabled(m_page_combo, false);
    if (partition->attribute.id == "OPTIONS")
        zyd_gui::set_row_enabled(m_input_file_combo, false);
    if (!partition->attribute.fixed_s_addr)
        return;
    zyd_gui::set_row_enabled(m_start_addr_edit, false);
    // The mode is locked only when both ends are fixed. With just the start fixed, the user can
    // still switch modes to set or release the end.
    if (partition->attribute.fixed_e_addr)
    {
        zyd_gui::set_row_enabled(m_address_mode_combo, false);
        zyd_gui::set_row_enabled(m_end_addr_edit, false);
    }
}

void ZYD_DLG_PARTITION_PROPERTIES::update_page_combo(int index)
{
    if (index == -1)
        return;
    PGM_COMMON_XML_ELEMENT* element = nullptr;
    if (!zyd_layout::element_at(m_input_file_combo, index, element, SOURCE_UNIT, __LINE__))
        return;
    // Pages apply to bitstreams only. "None", raw files and CFM partitions therefore disable the
    // combo.
    m_page_combo->setEnabled(element != nullptr && element->class_type == PGM_COMMON_XML_ENUM_BITSTREAM);
}

// Block opens both fields, Start opens only the start, and Auto closes both. This also decides the
// result, since the getters look at the enabled state. A fixed start is skipped in each mode, so
// its row keeps the state it already has.
void ZYD_DLG_PARTITION_PROPERTIES::update_address_edits(int mode)
{
    switch (mode)
    {
    case MODE_AUTO:
        if (!m_fixed_start)
            zyd_gui::set_row_enabled(m_start_addr_edit, false);
        if (!m_fixed_end)
            zyd_gui::set_row_enabled(m_end_addr_edit, false);
        break;
    case MODE_BLOCK:
        if (!m_fixed_start)
            zyd_gui::set_row_enabled(m_start_addr_edit, true);
        zyd_gui::set_row_enabled(m_end_addr_edit, true);
        break;
    case MODE_START:
        if (!m_fixed_start)
            zyd_gui::set_row_enabled(m_start_addr_edit, true);
        zyd_gui::set_row_enabled(m_end_addr_edit, false);
        break;
    default:
        break;
    }
}

// Auto needs only a name, Start also needs a start address, and Block needs both addresses.
// Whether the name is free is checked later, when OK is pressed.
void ZYD_DLG_PARTITION_PROPERTIES::update_ok_button()
{
    bool enabled = !m_name_edit->text().isEmpty();
    const int mode = m_address_mode_combo->currentIndex();
    if (mode == MODE_BLOCK)
        enabled = enabled && !m_start_addr_edit->text().isEmpty() && !m_end_addr_edit->text().isEmpty();
    else if (mode == MODE_START)
        enabled = enabled && !m_start_addr_edit->text().isEmpty();
    zyd_layout::enable_ok(m_button_box, enabled);
}

void ZYD_DLG_PARTITION_PROPERTIES::note_input_file_chosen(int /*index*/)
{
    m_input_file_chosen = true;
}

// Selects an item from code and then clears the flag, so m_input_file_chosen tells only of choices
// the user makes after this call.
void ZYD_DLG_PARTITION_PROPERTIES::set_input_file(const PGM_COMMON_XML_ELEMENT* element)
{
    zyd_layout::select_element(m_input_file_combo, element, SOURCE_UNIT, __LINE__);
    m_input_file_chosen = false;
}

PGM_COMMON_XML_ELEMENT* ZYD_DLG_PARTITION_PROPERTIES::get_input_file() const
{
    return zyd_layout::current_element(m_input_file_combo, SOURCE_UNIT, __LINE__);
}

// Returns the item's data, not its position, because the extra item for a page beyond the list
// breaks the match between them. Without a selection the page is 0.
int ZYD_DLG_PARTITION_PROPERTIES::get_page() const
{
    return m_page_combo->currentIndex() < 0 ? 0 : m_page_combo->currentData().toInt();
}

std::string ZYD_DLG_PARTITION_PROPERTIES::get_start_address() const
{
    // A disabled field means the mode leaves the start open, so "auto" is returned. A fixed start
    // is the exception: its row may be locked, but its address still counts.
    if (!m_start_addr_edit->isEnabled() && !m_fixed_start)
        return DEFAULT_START_ADDRESS;
    return zyd_layout::hex_field_value(m_start_addr_edit->text(), m_stored_start);
}

std::string ZYD_DLG_PARTITION_PROPERTIES::get_end_address() const
{
    if (!m_end_addr_edit->isEnabled())
        return DEFAULT_END_ADDRESS;
    return zyd_layout::hex_field_value(m_end_addr_edit->text(), m_stored_end);
}

std::string ZYD_DLG_PARTITION_PROPERTIES::get_name() const
{
    return zyd_layout::std_text(m_name_edit->text());
}

void ZYD_DLG_PARTITION_PROPERTIES::validate_and_close()
{
    const std::string name = get_name();
    // Without a model the name cannot be checked, so the dialog reports the error and stays open.
    if (m_zyd == nullptr)
    {
        zyd_gui::internal_error("zyd != nullptr", SOURCE_UNIT, __LINE__);
        return;
    }
    // An unchanged name would be found in the model as its own duplicate, and a partition such as
    // "OPTIONS" would be refused as reserved. Keeping the name therefore skips the check.
    const bool kept_name = is_edit(m_dlg_type) && name == m_partition_id;
    // The UFM and CFM types also skip it, as their name field is locked. If name_is_free returns
    // false, accept() is not called and the user can correct the name.
    if (m_dlg_type == EDIT_UFM || m_dlg_type == EDIT_CFM || kept_name ||
        zyd_layout::name_is_free(m_name_edit, m_zyd.get(), name, is_reserved_name(name),
                                 tr("Partition name already exists."), tr("Partition name is reserved.")))
        accept();
}
