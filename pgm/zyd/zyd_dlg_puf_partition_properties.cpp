/*
 * Lets the user choose which raw files a partition refers to, through four combo boxes: a PUF and
 * a WKEY list, each in a plain and a UDS variant. The lists are filled from the raw files in
 * m_zyd, and the partition's existing references decide what is preselected. While the dialog is
 * open, a change in a PUF list enables or disables its WKEY list. The choice leaves through
 * get_selected_files_id as a list of ids; the code here does not store it in m_zyd.
 */
#include "zyd_dlg_puf_partition_properties.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include "fio_extension.h"
#include "fio_path.h"
#include "mem_export.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_file_assistant.h"
#include "zyd_flash_layout_dialog_internal.h"
#include "zyd_flash_layout_inputs_internal.h"
#include "zyd_flash_layout_text_internal.h"
#include "zyd_gui_internal.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_dlg_puf_partition_properties";
const MEM_INITIALIZER zyd_dlg_puf_partition_properties_mem_initializer("ZYD");
constexpr int COMBO_MIN_WIDTH = 200;

// Which raw files one list holds: by the extension of their path and their "uds_puf" flag; and
// which it preselects: by their stored "type" and the flag.
struct LIST_KIND
{
    // Used only to decide which files are offered; the preselection goes by the stored type
    // instead.
    FIO_EXTENSION_TYPE extension;
    // Has to match in both steps, so a UDS file is neither offered nor preselected in a plain
    // list, and the reverse.
    bool uds_puf;
    PGM_COMMON_XML_ENUM type;
};
constexpr LIST_KIND PUF_LIST{FIO_EXT_PUF, false, PGM_COMMON_XML_ENUM_PUF};
constexpr LIST_KIND WKEY_LIST{FIO_EXT_WKEY, false, PGM_COMMON_XML_ENUM_WKEY};
constexpr LIST_KIND UDS_PUF_LIST{FIO_EXT_PUF, true, PGM_COMMON_XML_ENUM_PUF};
constexpr LIST_KIND UDS_WKEY_LIST{FIO_EXT_WKEY, true, PGM_COMMON_XML_ENUM_WKEY};

// Judges by the path in the element's value and ignores the stored type attribute, so the two can
// disagree for the same file.
bool has_extension(const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file, FIO_EXTENSION_TYPE extension)
{
    return fio_get_extension_type(FIO_PATH(raw_file->value).extension()) == extension;
}

// Fills one list and preselects the last of the partition's raw files it stands for. A raw file
// the partition holds whose stored type names this list is selected here even when its path's
// extension differs (select_element lists it), so OK keeps it.
void populate(QComboBox* combo, const LIST_KIND& kind, PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id)
{
    // The null element stands for "no file". It goes in first, so a list without any matching file
    // still has exactly one entry.
    zyd_layout::add_element_item(combo, ZYD_DLG_PUF_PARTITION_PROPERTIES::tr("None"), nullptr);
    for (const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file : ZYD_FILE_ASSISTANT::get_raw_file_elements(root))
        if (has_extension(raw_file, kind.extension) && raw_file->attribute.uds_puf == kind.uds_puf)
            zyd_layout::add_element_item(combo, zyd_layout::file_name_of(raw_file->value), raw_file);
    const PGM_COMMON_XML_ZYD_RAW_FILE* selected = nullptr;
    // The partition holds ids, not files, so each reference is looked up in the root. An id
    // without a raw file gives null and is passed over. With two matching references the later one
    // wins, since the loop does not stop at the first.
    for (const PGM_COMMON_XML_ZYD_RAW_FILE_ID* reference : ZYD_FILE_ASSISTANT::get_raw_file_id_elements(root, partition_id))
    {
        const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file = ZYD_FILE_ASSISTANT::get_raw_file_element(root, reference->value);
        if (raw_file != nullptr && raw_file->attribute.type == kind.type && raw_file->attribute.uds_puf == kind.uds_puf)
            selected = raw_file;
    }
    zyd_layout::select_element(combo, selected, SOURCE_UNIT, __LINE__);
    // One entry means there is only "None" to pick, so the list is greyed out; "None" plus one
    // file makes 2 and enables it.
    combo->setEnabled(combo->count() >= 2);
}

QComboBox* make_combo(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setMinimumWidth(COMBO_MIN_WIDTH);
    return combo;
}
} // namespace

ZYD_DLG_PUF_PARTITION_PROPERTIES::ZYD_DLG_PUF_PARTITION_PROPERTIES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd,
                                                                   const std::string& partition_id, QWidget* parent,
                                                                   Qt::WindowFlags flags)
    : BFCQ_DIALOG(parent, flags), m_zyd(std::move(zyd)), m_partition_id(partition_id)
{
    QVBoxLayout* layout = zyd_layout::set_up(this, tr("Edit Partition"));
    m_name_edit = new QLineEdit(this);
    m_name_edit->setObjectName("m_name_edit");
    m_puf_file_combo = make_combo(this, "m_puf_file_combo");
    m_wkey_file_combo = make_combo(this, "m_wkey_file_combo");
    m_uds_puf_file_combo = make_combo(this, "m_uds_puf_file_combo");
    m_uds_wkey_file_combo = make_combo(this, "m_uds_wkey_file_combo");
    m_form_layout = zyd_layout::add_form(layout);
    zyd_layout::add_row(m_form_layout, tr("Name:"), m_name_edit);
    zyd_layout::add_row(m_form_layout, tr("PUF file:"), m_puf_file_combo);
    zyd_layout::add_row(m_form_layout, tr("WKEY file:"), m_wkey_file_combo);
    zyd_layout::add_row(m_form_layout, tr("UDS PUF file:"), m_uds_puf_file_combo);
    zyd_layout::add_row(m_form_layout, tr("UDS WKEY file:"), m_uds_wkey_file_combo);
    m_button_box = zyd_layout::add_button_box(this, layout, SLOT(accept()), SOURCE_UNIT, __LINE__);

    using zyd_gui::safe_connect;
    // The slots read and change the combo boxes, so all four must exist before this point.
    // Connecting ahead of the populate calls means that index changes made while filling the PUF
    // lists already reach the slots.
    safe_connect(m_puf_file_combo, SIGNAL(currentIndexChanged(int)), this, SLOT(update_wkey_file_combo(int)),
                 SOURCE_UNIT, __LINE__);
    safe_connect(m_uds_puf_file_combo, SIGNAL(currentIndexChanged(int)), this, SLOT(update_uds_wkey_file_combo(int)),
                 SOURCE_UNIT, __LINE__);

    populate_puf_file_combo();
    populate_wkey_file_combo();
    populate_uds_puf_file_combo();
    populate_uds_wkey_file_combo();
    // The partition id doubles as the displayed name and as the key for finding the partition's
    // references.
    m_name_edit->setText(zyd_layout::text_of(m_partition_id));
    zyd_gui::set_row_enabled(m_name_edit, false);
}

ZYD_DLG_PUF_PARTITION_PROPERTIES::~ZYD_DLG_PUF_PARTITION_PROPERTIES() = default;

void ZYD_DLG_PUF_PARTITION_PROPERTIES::populate_puf_file_combo()
{
    populate(m_puf_file_combo, PUF_LIST, m_zyd.get(), m_partition_id);
}

void ZYD_DLG_PUF_PARTITION_PROPERTIES::populate_wkey_file_combo()
{
    populate(m_wkey_file_combo, WKEY_LIST, m_zyd.get(), m_partition_id);
}

void ZYD_DLG_PUF_PARTITION_PROPERTIES::populate_uds_puf_file_combo()
{
    populate(m_uds_puf_file_combo, UDS_PUF_LIST, m_zyd.get(), m_partition_id);
}

void ZYD_DLG_PUF_PARTITION_PROPERTIES::populate_uds_wkey_file_combo()
{
    populate(m_uds_wkey_file_combo, UDS_WKEY_LIST, m_zyd.get(), m_partition_id);
}

// Shared by both PUF and WKEY pairs. A real file in the PUF list enables the WKEY list, and
// "None", whose element is null, disables it.
void ZYD_DLG_PUF_PARTITION_PROPERTIES::follow_puf_file_combo(const QComboBox* puf_combo, int index, QComboBox* wkey_combo)
{
    // Qt reports -1 when a combo box has no current item, and then there is no element to look up.
    if (index == -1)
        return;
    // The return value tells whether the lookup worked, while the element itself may rightly be
    // null, so the two are tested separately. A failed lookup leaves the WKEY list as it was.
    PGM_COMMON_XML_ELEMENT* element = nullptr;
    if (zyd_layout::element_at(puf_combo, index, element, SOURCE_UNIT, __LINE__))
        wkey_combo->setEnabled(element != nullptr);
}

void ZYD_DLG_PUF_PARTITION_PROPERTIES::update_wkey_file_combo(int index)
{
    follow_puf_file_combo(m_puf_file_combo, index, m_wkey_file_combo);
}

void ZYD_DLG_PUF_PARTITION_PROPERTIES::update_uds_wkey_file_combo(int index)
{
    follow_puf_file_combo(m_uds_puf_file_combo, index, m_uds_wkey_file_combo);
}

// The ids come out with both PUF files ahead of both WKEY files. A list set to "None" adds
// nothing, so the result has zero to four entries and a position does not tell which list an id
// came from.
std::vector<std::string> ZYD_DLG_PUF_PARTITION_PROPERTIES::get_selected_files_id() const
{
    std::vector<std::string> ids;
    for (const QComboBox* combo : {m_puf_file_combo, m_uds_puf_file_combo, m_wkey_file_combo, m_uds_wkey_file_combo})
        if (const auto* raw_file =
                static_cast<const PGM_COMMON_XML_ZYD_RAW_FILE*>(zyd_layout::current_element(combo, SOURCE_UNIT, __LINE__)))
            ids.push_back(raw_file->attribute.id);
    return ids;
}
