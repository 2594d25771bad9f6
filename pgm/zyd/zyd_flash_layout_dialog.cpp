// The common frame of the Configuration Device tab's dialogs and the refusal of a name.
#include "zyd_flash_layout_dialog_internal.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_file_assistant.h"
#include "zyd_gui_internal.h"

namespace zyd_layout
{
namespace
{
// Joins add_row to whoever looks a label up by name, so a change here must be made on both sides.
constexpr const char* LABEL_SUFFIX = "_label";
constexpr int HEX_DIGITS = 8;

// Free functions have no QObject::tr of their own, so the text is looked up in the context
// "zyd_layout"; translations must be filed under that same context.
QString tr(const char* text)
{
    return QCoreApplication::translate("zyd_layout", text);
}
} // namespace

QVBoxLayout* set_up(BFCQ_DIALOG* dialog, const QString& title)
{
    dialog->setWindowTitle(title);
    dialog->setWindowIcon(bfcq_get_icon(BFCQ_ICON_PROPERTIES));
    dialog->setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(dialog);
    // SetFixedSize ties the dialog to the layout's size hint: the user cannot resize it, and it
    // follows when rows are added or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return layout;
}

QDialogButtonBox* add_button_box(BFCQ_DIALOG* dialog, QVBoxLayout* layout, const char* accept_slot, const char* unit,
                                 int line)
{
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    box->setObjectName("m_button_box");
    layout->addWidget(box);
    // accept_slot goes to a string-based connect, so it must be a SLOT(...) text naming a slot of
    // this dialog; a wrong name still compiles. unit and line are the caller's, handed on to
    // safe_connect.
    zyd_gui::safe_connect(box, SIGNAL(accepted()), dialog, accept_slot, unit, line);
    zyd_gui::safe_connect(box, SIGNAL(rejected()), dialog, SLOT(reject()), unit, line);
    return box;
}

void enable_ok(QDialogButtonBox* box, bool enabled)
{
    // A null box, or one without an OK button, is passed over, so a slot may call this before the
    // box has been built.
    if (QPushButton* ok = box == nullptr ? nullptr : box->button(QDialogButtonBox::Ok))
        ok->setEnabled(enabled);
}

void check_ok_on_edit(BFCQ_DIALOG* dialog, std::initializer_list<const QObject*> fields, const char* unit, int line)
{
    for (const QObject* field : fields)
        zyd_gui::safe_connect(field, SIGNAL(textChanged(QString)), dialog, SLOT(update_ok_button()), unit, line);
}

QFormLayout* add_form(QVBoxLayout* layout)
{
    auto* form = new QFormLayout;
    layout->addLayout(form);
    return form;
}

QGroupBox* add_address_group(BFCQ_DIALOG* dialog, QVBoxLayout* layout, QFormLayout*& address_form)
{
    auto* group = new QGroupBox(tr("Address"), dialog);
    group->setObjectName("m_address_group");
    // Giving the group as parent installs the form as its layout, and parentWidget() then yields
    // the group, which add_row uses as the parent of its labels.
    address_form = new QFormLayout(group);
    layout->addWidget(group);
    return group;
}

BFCQ_HEX_EDIT* add_hex_edit(QWidget* parent, const char* object_name)
{
    auto* edit = new BFCQ_HEX_EDIT(HEX_DIGITS, parent);
    edit->setObjectName(object_name);
    return edit;
}

void add_row(QFormLayout* form, const QString& label, QWidget* field)
{
    auto* row_label = new QLabel(label, form->parentWidget());
    // The field needs its object name before this call: a field named "m_start" gets
    // "m_start_label", an unnamed one just "_label".
    row_label->setObjectName(field->objectName() + LABEL_SUFFIX);
    row_label->setBuddy(field);
    form->addRow(row_label, field);
}

bool id_in_use(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id)
{
    // A generic lambda, because partitions and MBR entries are different types that both carry
    // attribute.id. The comparison is exact, so upper and lower case differ.
    const auto has_id = [&id](const auto* element) { return element->attribute.id == id; };
    for (const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device : ZYD_FILE_ASSISTANT::get_flash_device_elements(root))
    {
        if (std::any_of(device->partition.begin(), device->partition.end(), has_id) ||
            std::any_of(device->mbr.begin(), device->mbr.end(), has_id))
            return true;
        for (const PGM_COMMON_XML_ZYD_MBR* mbr : device->mbr)
            if (std::any_of(mbr->partition.begin(), mbr->partition.end(), has_id))
                return true;
    }
    return false;
}

void refuse_name(QLineEdit* name_edit, const QString& reason)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvanta"), reason, QMessageBox::Ok);
    // Plain text keeps a reason that holds characters such as "<" from being taken as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(tr("Choose a different name."));
    // exec() blocks until the box is closed; the focus is set afterwards, so that the user can
    // type over the selected name at once.
    box.exec();
    name_edit->setFocus(Qt::OtherFocusReason);
    name_edit->selectAll();
}

bool name_is_free(QLineEdit* name_edit, PGM_COMMON_XML_ZYD_ZYD* root, const std::string& name, bool reserved,
                  const QString& taken_reason, const QString& reserved_reason)
{
    // The taken check comes first: a name both in use and reserved is refused once, with
    // taken_reason.
    if (id_in_use(root, name))
        refuse_name(name_edit, taken_reason);
    else if (reserved)
        refuse_name(name_edit, reserved_reason);
    else
        return true;
    return false;
}

} // namespace zyd_layout
