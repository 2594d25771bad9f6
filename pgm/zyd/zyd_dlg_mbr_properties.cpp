/*
 * Lets the user add a partition or edit an existing one: name, type, input file and address range.
 * The constructor builds the form, fills it from its arguments and, when editing, from the stored
 * MBR element, then restricts what a reserved partition may change. The dialog does not write to
 * the document; the getters return the entered values. OK leads to validate_and_close, which
 * accepts only a name that is unchanged or free.
 */
#include "zyd_dlg_mbr_properties.h"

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
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_dlg_mbr_properties";
const MEM_INITIALIZER zyd_dlg_mbr_properties_mem_initializer("ZYD");

// The range shown for a new partition: the whole 32-bit address space.
constexpr const char* FIRST_ADDRESS = "0x00000000";
constexpr const char* LAST_ADDRESS = "0xFFFFFFFF";
} // namespace

ZYD_DLG_MBR_PROPERTIES::ZYD_DLG_MBR_PROPERTIES(DLG_TYPE type, std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd,
                                               std::shared_ptr<ZYD_FRAME_WND_CACHE> cache, const std::string& mbr_id,
                                               const std::string& mbr_type, const std::string& flash_device_id,
                                               QWidget* parent, Qt::WindowFlags flags)
    : BFCQ_DIALOG(parent, flags), m_dlg_type(type), m_zyd(std::move(zyd)), m_cache(std::move(cache)),
      m_mbr_id(mbr_id), m_mbr_type(mbr_type), m_flash_device_id(flash_device_id)
{
    // The titles are the partition dialog's.
    QVBoxLayout* layout = zyd_layout::set_up(this, m_dlg_type == ADD ? tr("Add Partition") : tr("Edit Partition"));

    m_name_edit = new QLineEdit(this);
    m_name_edit->setObjectName("m_name_edit");
    m_type_edit = zyd_layout::add_hex_edit(this, "m_type_edit");
    m_input_file_combo = new QComboBox(this);
    m_input_file_combo->setObjectName("m_input_file_combo");
    m_form_layout = zyd_layout::add_form(layout);
    zyd_layout::add_row(m_form_layout, tr("Name:"), m_name_edit);
    zyd_layout::add_row(m_form_layout, tr("Type:"), m_type_edit);
    zyd_layout::add_row(m_form_layout, tr("Input file:"), m_input_file_combo);

    // The group is created before its two address fields, which take it as their parent, and
    // m_address_form_layout is handed over here before rows are added to it.
    m_address_group = zyd_layout::add_address_group(this, layout, m_address_form_layout);
    m_start_addr_edit = zyd_layout::add_hex_edit(m_address_group, "m_start_addr_edit");
    m_end_addr_edit = zyd_layout::add_hex_edit(m_address_group, "m_end_addr_edit");
    zyd_layout::add_row(m_address_form_layout, tr("Start address:"), m_start_addr_edit);
    zyd_layout::add_row(m_address_form_layout, tr("End address:"), m_end_addr_edit);
    m_button_box = zyd_layout::add_button_box(this, layout, SLOT(validate_and_close()), SOURCE_UNIT, __LINE__);
    zyd_layout::check_ok_on_edit(this, {m_name_edit, m_start_addr_edit, m_end_addr_edit}, SOURCE_UNIT, __LINE__);

    // The fields are filled only now that all of them exist. update_ok_button comes last because
    // it reads the filled texts: a new partition with an empty name starts with OK disabled.
    populate_input_file_combo();
    m_name_edit->setText(zyd_layout::text_of(m_mbr_id));
    m_type_edit->setText(zyd_layout::hex_field_text(m_mbr_type));
    set_initial_address();
    filter_options();
    update_ok_button();
}

ZYD_DLG_MBR_PROPERTIES::~ZYD_DLG_MBR_PROPERTIES() = default;

// Offers "None", stored with a null element, and then the raw files that suit the partition. RBF
// and HEX files are listed for any partition, ZIP files only if m_mbr_id names a file system. The
// test uses the name the dialog was opened with, so typing another name does not change the list.
void ZYD_DLG_MBR_PROPERTIES::populate_input_file_combo()
{
    if (m_dlg_type != ADD && m_dlg_type != EDIT)
        return;
    zyd_layout::add_element_item(m_input_file_combo, tr("None"), nullptr);
    const bool file_system = ZYD_UTIL::mbr_is_filesystem(m_mbr_id);
    for (const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file : ZYD_FILE_ASSISTANT::get_raw_file_elements(m_zyd.get()))
        if (zyd_layout::is_raw_file_of_type(raw_file, {PGM_COMMON_XML_ENUM_RBF, PGM_COMMON_XML_ENUM_HEX}) ||
            (file_system && raw_file->attribute.type == PGM_COMMON_XML_ENUM_ZIP))
            zyd_layout::add_element_item(m_input_file_combo, zyd_layout::file_name_of(raw_file->value), raw_file);
}

// Remembers the texts the address fields are filled from, because the getters pass them to
// hex_field_value along with the current field text. Whoever changes how a field is filled must
// keep its stored text in step.
void ZYD_DLG_MBR_PROPERTIES::set_initial_address()
{
    m_stored_start = FIRST_ADDRESS;
    m_stored_end = LAST_ADDRESS;
    if (m_dlg_type == EDIT)
    {
        // The element is looked up by partition name and flash device together. If there is none,
        // the error is reported and the address fields are not filled, while the stored texts keep
        // the full default range.
        const PGM_COMMON_XML_ZYD_MBR* mbr = ZYD_FILE_ASSISTANT::get_mbr_element(m_zyd.get(), m_mbr_id, m_flash_device_id);
        if (mbr == nullptr)
        {
            zyd_gui::internal_error("mbr != nullptr", SOURCE_UNIT, __LINE__);
            return;
        }
        m_stored_start = mbr->attribute.s_addr;
        m_stored_end = mbr->attribute.e_addr;
    }
    m_start_addr_edit->setText(zyd_layout::hex_field_text(m_stored_start));
    m_end_addr_edit->setText(zyd_layout::hex_field_text(m_stored_end));
}

// Applies to editing only; a new partition has every row open. A reserved partition keeps its name
// and type but its addresses stay editable, and the input file follows a rule of its own.
void ZYD_DLG_MBR_PROPERTIES::filter_options()
{
    if (m_dlg_type != EDIT)
        return;
    const bool reserved = ZYD_UTIL::mbr_is_reserved(m_mbr_id);
    zyd_gui::set_row_enabled(m_name_edit, !reserved);
    zyd_gui::set_row_enabled(m_type_edit, !reserved);
    zyd_gui::set_row_enabled(m_input_file_combo, ZYD_UTIL::mbr_is_input_file_allowed(m_mbr_id));
}

// Tests only that name, start and end are not empty. Type and input file may be left out, and the
// name itself is checked in validate_and_close.
void ZYD_DLG_MBR_PROPERTIES::update_ok_button()
{
    zyd_layout::enable_ok(m_button_box, !m_name_edit->text().isEmpty() && !m_start_addr_edit->text().isEmpty() &&
                                            !m_end_addr_edit->text().isEmpty());
}

// The choice is made among the items populate_input_file_combo has added, so the element should be
// one of the raw files listed there, or null for "None".
void ZYD_DLG_MBR_PROPERTIES::set_input_file(const PGM_COMMON_XML_ELEMENT* element)
{
    zyd_layout::select_element(m_input_file_combo, element, SOURCE_UNIT, __LINE__);
}

PGM_COMMON_XML_ELEMENT* ZYD_DLG_MBR_PROPERTIES::get_input_file() const
{
    return zyd_layout::current_element(m_input_file_combo, SOURCE_UNIT, __LINE__);
}

std::string ZYD_DLG_MBR_PROPERTIES::get_start_address() const
{
    return zyd_layout::hex_field_value(m_start_addr_edit->text(), m_stored_start);
}

std::string ZYD_DLG_MBR_PROPERTIES::get_end_address() const
{
    return zyd_layout::hex_field_value(m_end_addr_edit->text(), m_stored_end);
}

std::string ZYD_DLG_MBR_PROPERTIES::get_name() const
{
    return zyd_layout::std_text(m_name_edit->text());
}

std::string ZYD_DLG_MBR_PROPERTIES::get_type() const
{
    return zyd_layout::hex_field_value(m_type_edit->text(), m_mbr_type);
}

// Runs when OK is pressed; if the name is refused, the dialog stays open with its entries kept.
void ZYD_DLG_MBR_PROPERTIES::validate_and_close()
{
    const std::string name = get_name();
    if (m_zyd == nullptr)
    {
        zyd_gui::internal_error("zyd != nullptr", SOURCE_UNIT, __LINE__);
        return;
    }
    const QString quoted = zyd_layout::text_of(name);
    // An edited partition's own name is already in the MBR, so an unchanged name has to skip the
    // test for a free one. This also lets a reserved partition be saved, as its name row is
    // disabled and the name stays the same. Renaming, or adding, goes through name_is_free with
    // the two messages for a taken and a reserved name.
    if ((m_dlg_type == EDIT && name == m_mbr_id) ||
        zyd_layout::name_is_free(m_name_edit, m_zyd.get(), name, ZYD_UTIL::mbr_is_reserved(name),
                                 tr("The name \"%1\" already exists in the MBR").arg(quoted),
                                 tr("The name \"%1\" is reserved and cannot be used").arg(quoted)))
        accept();
}
