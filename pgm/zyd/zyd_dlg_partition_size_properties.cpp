/*
 * Shows one partition's name, greyed out, beside a combo box of sizes whose item data holds the
 * size in bytes. The constructor builds the form and fills in the listed sizes. After that,
 * set_partition_size selects the current size, adding an entry if the list lacks it, and
 * get_partition_size reads the choice back. Nothing here writes the choice into m_zyd, so that is
 * left to the caller.
 */
#include "zyd_dlg_partition_size_properties.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include "mem_export.h"
#include "zyd_flash_layout_dialog_internal.h"
#include "zyd_flash_layout_text_internal.h"
#include "zyd_gui_internal.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_dlg_partition_size_properties";
const MEM_INITIALIZER zyd_dlg_partition_size_properties_mem_initializer("ZYD");

struct SIZE_ITEM
{
    const char* text;
    unsigned bytes;
};
constexpr SIZE_ITEM SIZE_ITEMS[] = {{"32KB", 32768}, {"64KB", 65536}};
// Must equal the number of entries in SIZE_ITEMS, because it serves both as the index of the one
// extra entry and as the count to trim back to.
constexpr int LISTED_SIZES = 2;
} // namespace

ZYD_DLG_PARTITION_SIZE_PROPERTIES::ZYD_DLG_PARTITION_SIZE_PROPERTIES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd,
                                                                     const std::string& partition_name,
                                                                     QWidget* parent, Qt::WindowFlags flags)
    : BFCQ_DIALOG(parent, flags), m_zyd(std::move(zyd)), m_partition_name(partition_name)
{
    QVBoxLayout* layout = zyd_layout::set_up(this, tr("Edit Partition Size"));
    m_name_edit = new QLineEdit(this);
    m_name_edit->setObjectName("m_name_edit");
    m_input_size_combo = new QComboBox(this);
    m_input_size_combo->setObjectName("m_input_size_combo");
    m_form_layout = zyd_layout::add_form(layout);
    zyd_layout::add_row(m_form_layout, tr("Name:"), m_name_edit);
    zyd_layout::add_row(m_form_layout, tr("Size:"), m_input_size_combo);
    m_button_box = zyd_layout::add_button_box(this, layout, SLOT(accept()), SOURCE_UNIT, __LINE__);
    populate_input_size_combo();
    m_name_edit->setText(zyd_layout::text_of(m_partition_name));
    m_name_edit->setEnabled(false);
}

ZYD_DLG_PARTITION_SIZE_PROPERTIES::~ZYD_DLG_PARTITION_SIZE_PROPERTIES() = default;

void ZYD_DLG_PARTITION_SIZE_PROPERTIES::populate_input_size_combo()
{
    for (const SIZE_ITEM& item : SIZE_ITEMS)
        m_input_size_combo->addItem(QString::fromLatin1(item.text), item.bytes);
}

void ZYD_DLG_PARTITION_SIZE_PROPERTIES::set_partition_size(unsigned size)
{
    // Drops the entry an earlier call may have appended, so repeated calls never pile up unlisted
    // sizes.
    while (m_input_size_combo->count() > LISTED_SIZES)
        m_input_size_combo->removeItem(LISTED_SIZES);
    // 0: the partition has no size yet, which takes the first one.
    int selected = size == 0 ? 0 : -1;
    // Compares bytes, not labels: 65536 selects index 1, while 49152 matches nothing, leaves -1
    // and is appended below at index 2 as "49152 bytes".
    for (int i = 0; i < m_input_size_combo->count(); ++i)
        if (m_input_size_combo->itemData(i).toUInt() == size)
            selected = i;
    if (selected == -1)
    {
        m_input_size_combo->addItem(tr("%1 bytes").arg(size), size);
        selected = LISTED_SIZES;
    }
    m_input_size_combo->setCurrentIndex(selected);
}

unsigned ZYD_DLG_PARTITION_SIZE_PROPERTIES::get_partition_size() const
{
    // With no current item the result is 0, the value set_partition_size takes as "no size yet".
    if (m_input_size_combo->currentIndex() < 0)
        return 0;
    const QVariant data = m_input_size_combo->currentData();
    if (!data.canConvert<unsigned>())
    {
        zyd_gui::internal_error("data.canConvert<unsigned>()", SOURCE_UNIT, __LINE__);
        return 0;
    }
    return data.toUInt();
}
