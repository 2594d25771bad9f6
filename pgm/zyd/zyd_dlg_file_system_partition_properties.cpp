/*
 * Lets the user add or edit a file system partition of a flash device: its input file, and its
 * place given by an address mode, a start and a size in MiB. The constructor builds and connects
 * the widgets, fills the combos and then loads the starting values, in that order. From then on
 * the index of the mode combo decides which fields are enabled, what is checked on closing and how
 * the address getters work out their result. An edit that leaves the address fields as they were
 * returns the stored address strings unchanged. The results are read through the getters; the
 * dialog itself does not write them to the settings.
 */
#include "zyd_dlg_file_system_partition_properties.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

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
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_dlg_file_system_partition_properties";
const MEM_INITIALIZER zyd_dlg_file_system_partition_properties_mem_initializer("ZYD");

// Indexed by ADDRESS_MODE, and the combo index is used as the mode, so labels and enum must keep
// the same order. Highest has to stay last, as it is left out by adding one label fewer.
const char* const FILE_SYSTEM_ADDRESS_MODE_LABELS[] = {"Auto", "Start", "Highest"};
constexpr const char* DEFAULT_START_ADDRESS = "auto";
constexpr const char* DEFAULT_END_ADDRESS = "auto";
constexpr const char* FIRST_ADDRESS = "0x00000000";
constexpr std::uint64_t MIB = 1ULL << 20;
// What 32-bit addresses reach.
constexpr std::uint64_t ADDRESS_SPACE = 1ULL << 32;

enum ADDRESS_MODE
{
    MODE_AUTO = 0,
    MODE_START = 1,
    MODE_HIGHEST = 2,
};

// A partition at the top of the flash needs a known flash of at least the smallest size whose
// last byte 32-bit addresses reach.
bool offers_highest(std::uint64_t flash_size)
{
    // A size of 0 stands for an unknown flash and fails the lower bound. At the upper bound the
    // last byte is 0x100000000 - 1 = 0xFFFFFFFF, which still fits in 32 bits.
    return flash_size >= MIB && flash_size <= ADDRESS_SPACE;
}
} // namespace

ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES::ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES(
    DLG_TYPE type, std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd, std::shared_ptr<ZYD_FRAME_WND_CACHE> cache,
    const std::string& partition_id, const std::string& flash_device_id, std::uint64_t flash_size_in_bytes,
    QWidget* parent, Qt::WindowFlags flags)
    : BFCQ_DIALOG(parent, flags), m_dlg_type(type), m_zyd(std::move(zyd)), m_cache(std::move(cache)),
      m_partition_id(partition_id), m_flash_device_id(flash_device_id), m_flash_size_in_bytes(flash_size_in_bytes)
{
    QVBoxLayout* layout = zyd_layout::set_up(this, m_dlg_type == EDIT ? tr("Edit Filesystem") : tr("Add Filesystem"));

    m_name_edit = new QLineEdit(this);
    m_name_edit->setObjectName("m_name_edit");
    // The name is shown but cannot be edited, so get_name gives back the partition id set below.
    m_name_edit->setEnabled(false);
    m_input_file_combo = new QComboBox(this);
    m_input_file_combo->setObjectName("m_input_file_combo");
    m_form_layout = zyd_layout::add_form(layout);
    zyd_layout::add_row(m_form_layout, tr("Name:"), m_name_edit);
    zyd_layout::add_row(m_form_layout, tr("Input file:"), m_input_file_combo);

    m_address_group = zyd_layout::add_address_group(this, layout, m_address_form_layout);
    m_address_mode_combo = new QComboBox(m_address_group);
    m_address_mode_combo->setObjectName("m_address_mode_combo");
    m_start_addr_edit = zyd_layout::add_hex_edit(m_address_group, "m_start_addr_edit");
    m_size_edit = new QSpinBox(m_address_group);
    m_size_edit->setObjectName("m_size_edit");
    // Sizes up to what of the flash 32-bit addresses reach; at least the one size of 1 MiB.
    const std::uint64_t reachable = std::min(m_flash_size_in_bytes, ADDRESS_SPACE);
    // A 64 MiB flash gives the range 1 to 64. The cap on reachable limits the quotient to 4096, so
    // the cast to int cannot overflow.
    m_size_edit->setRange(1, std::max(1, static_cast<int>(reachable / MIB)));
    zyd_layout::add_row(m_address_form_layout, tr("Address Mode:"), m_address_mode_combo);
    zyd_layout::add_row(m_address_form_layout, tr("Start address:"), m_start_addr_edit);
    zyd_layout::add_row(m_address_form_layout, tr("Size (MB):"), m_size_edit);
    m_button_box = zyd_layout::add_button_box(this, layout, SLOT(validate_and_close()), SOURCE_UNIT, __LINE__);

    using zyd_gui::safe_connect;
    // Connected before the combo is filled: the first item added to an empty combo becomes current
    // and emits the signal, which disables the start and size rows for Auto.
    safe_connect(m_address_mode_combo, SIGNAL(currentIndexChanged(int)), this, SLOT(update_address_edits(int)),
                 SOURCE_UNIT, __LINE__);
    // Whether a start address is required depends on the mode, so a mode change must also refresh
    // the OK button.
    safe_connect(m_address_mode_combo, SIGNAL(currentIndexChanged(int)), this, SLOT(update_ok_button()), SOURCE_UNIT,
                 __LINE__);
    zyd_layout::check_ok_on_edit(this, {m_name_edit, m_start_addr_edit, m_size_edit}, SOURCE_UNIT, __LINE__);

    populate_address_combo();
    populate_input_file_combo();
    m_name_edit->setText(zyd_layout::text_of(m_partition_id));
    set_initial_address();
    // Called explicitly because setting a field to the value it already has emits no signal.
    update_ok_button();
}

ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES::~ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES() = default;

void ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES::populate_address_combo()
{
    const int modes = offers_highest(m_flash_size_in_bytes) ? 3 : 2;
    for (int mode = 0; mode < modes; ++mode)
        m_address_mode_combo->addItem(QString::fromLatin1(FILE_SYSTEM_ADDRESS_MODE_LABELS[mode]));
}

// Offers only raw files of type ZIP. The "None" entry is added first with a null element, so there
// is a choice even when the settings hold no such file.
void ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES::populate_input_file_combo()
{
    zyd_layout::add_element_item(m_input_file_combo, tr("None"), nullptr);
    for (const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file : ZYD_FILE_ASSISTANT::get_raw_file_elements(m_zyd.get()))
        if (raw_file->attribute.type == PGM_COMMON_XML_ENUM_ZIP)
            zyd_layout::add_element_item(m_input_file_combo, zyd_layout::file_name_of(raw_file->value), raw_file);
}

// Add mode starts at Highest if it is offered, otherwise at Auto, with 1 MiB. Edit mode derives
// mode, start and size from the stored partition and keeps its address strings for the getters.
void ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES::set_initial_address()
{
    int mode = offers_highest(m_flash_size_in_bytes) ? MODE_HIGHEST : MODE_AUTO;
    std::uint64_t size = 1;
    QString start_text = FIRST_ADDRESS;
    if (m_dlg_type == EDIT)
    {
        const PGM_COMMON_XML_ZYD_PARTITION* partition =
            ZYD_FILE_ASSISTANT::get_partition_element(m_zyd.get(), m_partition_id, m_flash_device_id);
        if (partition == nullptr)
        {
            zyd_gui::internal_error("partition != nullptr", SOURCE_UNIT, __LINE__);
            return;
        }
        m_stored_start = partition->attribute.s_addr;
        m_stored_end = partition->attribute.e_addr;
        unsigned int start = 0;
        // An end of "auto" is not parsed and leaves this value, so the partition is taken to reach
        // the end of the 32-bit space.
        unsigned int end = 0xFFFFFFFFu;
        const bool start_read = ZYD_UTIL::try_convert_string_to_dword(m_stored_start, start);
        const bool end_read = m_stored_end == DEFAULT_END_ADDRESS || ZYD_UTIL::try_convert_string_to_dword(m_stored_end, end);
        // Tested before the parse results, since "auto" is not a number and would otherwise be
        // treated as an unreadable start.
        if (m_stored_start == DEFAULT_START_ADDRESS)
            mode = MODE_AUTO;
        else if (!start_read || !end_read || start >= end)
        {
            // A partition of a loaded file that ends before it starts: shown from its start.
            mode = MODE_START;
            start_text = zyd_layout::hex_field_text(m_stored_start);
        }
        else
        {
            // The end address is inclusive, hence the + 1: 0x00100000 to 0x002FFFFF is 0x200000
            // bytes, giving 2. The sum is done in 64 bits because the full range 0 to 0xFFFFFFFF
            // would wrap to 0. A part of a MiB is dropped.
            size = (std::uint64_t(end) - start + 1) / MIB;
            const bool at_top = offers_highest(m_flash_size_in_bytes) && end == m_flash_size_in_bytes - 1;
            mode = at_top ? MODE_HIGHEST : MODE_START;
            if (!at_top)
                start_text = zyd_layout::hex_field_text(m_stored_start);
        }
    }
    m_start_addr_edit->setText(start_text);
    m_address_mode_combo->setCurrentIndex(mode);
    // The spin box then clamps to its own range, so a 512 KiB partition, computed as 0, is shown
    // as 1.
    m_size_edit->setValue(static_cast<int>(std::min<std::uint64_t>(size, 0x7FFFFFFF)));
    // Read back from the widgets rather than taken from the locals, because the widgets may have
    // adjusted the values; is_untouched would otherwise see a change the user never made.
    m_initial_mode = m_address_mode_combo->currentIndex();
    m_initial_start = m_start_addr_edit->text();
    m_initial_size = m_size_edit->value();
}

void ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES::update_address_edits(int mode)
{
    switch (mode)
    {
    case MODE_AUTO:
        zyd_gui::set_row_enabled(m_start_addr_edit, false);
        zyd_gui::set_row_enabled(m_size_edit, false);
        // Auto has no size of its own, so a size entered in another mode is lost on switching to
        // it.
        m_size_edit->setValue(1);
        break;
    case MODE_START:
        zyd_gui::set_row_enabled(m_start_addr_edit, true);
        zyd_gui::set_row_enabled(m_size_edit, true);
        break;
    case MODE_HIGHEST:
        zyd_gui::set_row_enabled(m_start_addr_edit, false);
        zyd_gui::set_row_enabled(m_size_edit, true);
        break;
    default:
        break;
    }
}

// An empty start address blocks OK only in Start mode; the other modes ignore that field.
void ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES::update_ok_button()
{
    bool enabled = !m_name_edit->text().isEmpty();
    if (m_address_mode_combo->currentIndex() == MODE_START)
        enabled = enabled && !m_start_addr_edit->text().isEmpty();
    zyd_layout::enable_ok(m_button_box, enabled);
}

std::uint64_t ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES::size_in_bytes() const
{
    return std::uint64_t(m_size_edit->value()) * MIB;
}

bool ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES::start_mode_end(std::uint64_t& end) const
{
    unsigned int start = 0;
    if (!zyd_layout::hex_field_number(m_start_addr_edit->text(), start))
        return false;
    // The sum is 64-bit and does not wrap: start 0xFFF00000 with 2 MiB gives 0x1000FFFFF, which
    // validate_and_close can recognise as past 32 bits. The end is inclusive, so 0x00200000 with 2
    // MiB ends at 0x003FFFFF.
    end = start + size_in_bytes() - 1;
    return true;
}

// Compares current values, so a field changed and then set back counts as untouched. The input
// file is not compared: choosing another one keeps the stored addresses. Add mode is never
// untouched, as it has no stored addresses to return.
bool ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES::is_untouched() const
{
    return m_dlg_type == EDIT && m_address_mode_combo->currentIndex() == m_initial_mode &&
           m_start_addr_edit->text() == m_initial_start && m_size_edit->value() == m_initial_size;
}

// Only Start mode can name a range that does not fit. An untouched partition is let through too,
// so a loaded one can be closed, or given another input file, without its addresses being checked.
void ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES::validate_and_close()
{
    if (m_address_mode_combo->currentIndex() != MODE_START || is_untouched())
    {
        accept();
        return;
    }
    std::uint64_t end = 0;
    const bool known_flash = m_flash_size_in_bytes != 0;
    // With an unknown flash size only the 32-bit limit applies. An unreadable start address ends
    // in the same warning, and the dialog stays open for correction.
    if (start_mode_end(end) && end < ADDRESS_SPACE && (!known_flash || end < m_flash_size_in_bytes))
    {
        accept();
        return;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvanta"), tr("The partition does not fit in the flash device."),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES::set_input_file(const PGM_COMMON_XML_ELEMENT* element)
{
    zyd_layout::select_element(m_input_file_combo, element, SOURCE_UNIT, __LINE__);
}

PGM_COMMON_XML_ELEMENT* ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES::get_input_file() const
{
    return zyd_layout::current_element(m_input_file_combo, SOURCE_UNIT, __LINE__);
}

std::string ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES::get_start_address() const
{
    if (is_untouched())
        return m_stored_start;
    switch (m_address_mode_combo->currentIndex())
    {
    case MODE_HIGHEST:
        // Guards the unsigned subtraction below, which would wrap to a huge address. For a 64 MiB
        // flash and a size of 2 the start is 0x04000000 - 0x00200000 = 0x03E00000.
        if (size_in_bytes() > m_flash_size_in_bytes)
        {
            zyd_gui::internal_error("m_flash_size_in_bytes >= user_size_in_bytes", SOURCE_UNIT, __LINE__);
            return DEFAULT_START_ADDRESS;
        }
        return zyd_layout::std_text(zyd_layout::address_text(m_flash_size_in_bytes - size_in_bytes()));
    case MODE_START:
        return zyd_layout::hex_field_value(m_start_addr_edit->text());
    default:
        return DEFAULT_START_ADDRESS;
    }
}

std::string ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES::get_end_address() const
{
    // Returning the stored string keeps ends the size field cannot express, such as "auto" or a
    // length that is not a whole number of MiB.
    if (is_untouched())
        return m_stored_end;
    std::uint64_t end = 0;
    switch (m_address_mode_combo->currentIndex())
    {
    case MODE_HIGHEST:
        // Highest is offered only for flashes of 1 MiB to 4 GiB, so the subtraction cannot wrap
        // and the result fits in 32 bits.
        return zyd_layout::std_text(zyd_layout::address_text(m_flash_size_in_bytes - 1));
    case MODE_START:
        // validate_and_close has refused an end past the flash or past 32 bits.
        return start_mode_end(end) ? zyd_layout::std_text(zyd_layout::address_text(end)) : DEFAULT_END_ADDRESS;
    default:
        return DEFAULT_END_ADDRESS;
    }
}

std::string ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES::get_name() const
{
    return zyd_layout::std_text(m_name_edit->text());
}
