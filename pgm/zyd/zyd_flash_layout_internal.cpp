/*
 * Builds the common frame of the dialogs, fills and reads combo boxes whose items stand for
 * setup-model elements, checks new names, and converts addresses between stored text and
 * hexadecimal fields. A dialog starts with set_up, because the other builders append to the layout
 * it returns; add_row then names each label after its field, which set_row_enabled depends on.
 * Combo items carry bare element pointers that add_element_item stores and element_at reads back
 * for select_element and current_element. The hexadecimal functions share address_text as their
 * one output form. Nothing is remembered between calls.
 */
#include "zyd_flash_layout_internal.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "fio_path.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_file_assistant.h"
#include "zyd_gui_internal.h"
#include "zyd_util.h"

namespace zyd_layout
{
namespace
{
// Written by add_row and read by label_of, which together find a row's label without keeping a
// pointer to it.
constexpr const char* LABEL_SUFFIX = "_label";
constexpr int HEX_DIGITS = 8;

// Stands in for QObject::tr, which free functions lack; the context string is part of the lookup
// key of each text.
QString tr(const char* text)
{
    return QCoreApplication::translate("zyd_layout", text);
}

// Works because addRow puts the field under the form's widget, the same parent add_row gave the
// label. Gives null for a field without a parent or without a label of the matching name.
QLabel* label_of(QWidget* field)
{
    QWidget* holder = field->parentWidget();
    return holder == nullptr ? nullptr : holder->findChild<QLabel*>(field->objectName() + LABEL_SUFFIX);
}
} // namespace

QVBoxLayout* set_up(BFCQ_DIALOG* dialog, const QString& title)
{
    dialog->setWindowTitle(title);
    dialog->setWindowIcon(bfcq_get_icon(BFCQ_ICON_PROPERTIES));
    dialog->setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(dialog);
    // The dialog takes its size from the layout's size hint, so it cannot be dragged larger and
    // adjusts itself when its content changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return layout;
}

QDialogButtonBox* add_button_box(BFCQ_DIALOG* dialog, QVBoxLayout* layout, const char* accept_slot, const char* unit,
                                 int line)
{
    // Parented to the dialog, which deletes it; the returned pointer is for enable_ok and needs no
    // cleanup.
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    box->setObjectName("m_button_box");
    layout->addWidget(box);
    // The slot is matched by its text at run time, so a misspelt accept_slot is not caught by the
    // compiler.
    zyd_gui::safe_connect(box, SIGNAL(accepted()), dialog, accept_slot, unit, line);
    zyd_gui::safe_connect(box, SIGNAL(rejected()), dialog, SLOT(reject()), unit, line);
    return box;
}

void enable_ok(QDialogButtonBox* box, bool enabled)
{
    // Both a null box and a box without OK end here quietly.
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
    // Until the form is inside the outer layout its parentWidget() is null; adding it here, before
    // any row, gives later labels the dialog as parent.
    layout->addLayout(form);
    return form;
}

QGroupBox* add_address_group(BFCQ_DIALOG* dialog, QVBoxLayout* layout, QFormLayout*& address_form)
{
    auto* group = new QGroupBox(tr("Address"), dialog);
    group->setObjectName("m_address_group");
    // The form becomes the group's own layout, so rows added to it belong to the group and are
    // enabled or disabled with it.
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
    // Created with the widget that holds the form as parent, so that label_of can find it among
    // that widget's children.
    auto* row_label = new QLabel(label, form->parentWidget());
    row_label->setObjectName(field->objectName() + LABEL_SUFFIX);
    // With a buddy set, an "&" in the label text gives a shortcut that moves the focus to the
    // field.
    row_label->setBuddy(field);
    form->addRow(row_label, field);
}

void set_row_enabled(QWidget* field, bool enabled)
{
    field->setEnabled(enabled);
    // A field that was not added through add_row may have no such label; then the field alone is
    // switched.
    if (QLabel* label = label_of(field))
        label->setEnabled(enabled);
}

QString file_name_of(const std::string& path)
{
    return text_of(FIO_PATH(path).filename());
}

QString bitstream_file_names(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& bitstream_id)
{
    QStringList names;
    for (const PGM_COMMON_XML_ZYD_PATH* path : ZYD_FILE_ASSISTANT::get_path_elements(root, bitstream_id))
        names << file_name_of(path->value);
    return names.join(QStringLiteral(", "));
}

bool is_raw_file_of_type(const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file, std::initializer_list<PGM_COMMON_XML_ENUM> types)
{
    return std::find(types.begin(), types.end(), raw_file->attribute.type) != types.end();
}

void add_element_item(QComboBox* combo, const QString& text, const PGM_COMMON_XML_ELEMENT* element)
{
    // The cast to void* lets QVariant hold the pointer without registering a type. Const is
    // dropped for storage only; the item does not own the element, which must stay alive as long
    // as the item can be read.
    combo->addItem(text, QVariant::fromValue(const_cast<void*>(static_cast<const void*>(element))));
}

bool element_at(const QComboBox* combo, int index, PGM_COMMON_XML_ELEMENT*& element, const char* unit, int line)
{
    element = nullptr;
    // No item is a normal answer, not an error: true with a null element.
    if (index < 0 || index >= combo->count())
        return true;
    const QVariant data = combo->itemData(index);
    // Reached for an item added without an element pointer, for example by a plain addItem; such
    // items must not be mixed into these lists.
    if (!data.canConvert<void*>())
    {
        zyd_gui::internal_error("data.canConvert<void*>()", unit, line);
        return false;
    }
    element = static_cast<PGM_COMMON_XML_ELEMENT*>(data.value<void*>());
    return true;
}

void select_element(QComboBox* combo, const PGM_COMMON_XML_ELEMENT* element, const char* unit, int line)
{
    // -1 means no item holds the element yet. Later matches overwrite earlier ones.
    int selected = -1;
    for (int i = 0; i < combo->count(); ++i)
    {
        PGM_COMMON_XML_ELEMENT* held = nullptr;
        if (!element_at(combo, i, held, unit, line))
            return;
        if (held == element)
            selected = i;
    }
    // Null and other kinds of element skip this and fall to item 0 below; the class_type test also
    // makes the cast to the raw-file type valid.
    if (selected < 0 && element != nullptr && element->class_type == PGM_COMMON_XML_ENUM_RAW_FILE)
    {
        add_element_item(combo, file_name_of(static_cast<const PGM_COMMON_XML_ZYD_RAW_FILE*>(element)->value), element);
        // addItem appends, so the new item has the last index.
        selected = combo->count() - 1;
    }
    combo->setCurrentIndex(selected < 0 ? 0 : selected);
}

PGM_COMMON_XML_ELEMENT* current_element(const QComboBox* combo, const char* unit, int line)
{
    PGM_COMMON_XML_ELEMENT* element = nullptr;
    return element_at(combo, combo->currentIndex(), element, unit, line) ? element : nullptr;
}

bool id_in_use(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id)
{
    const auto has_id = [&id](const auto* element) { return element->attribute.id == id; };
    for (const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device : ZYD_FILE_ASSISTANT::get_flash_device_elements(root))
    {
        // Looks at the partitions and MBR entries directly under the device; the loop below goes
        // one level deeper, into the partitions inside each MBR entry.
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
    // The reason is shown literally, even if it contains something that looks like markup.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(tr("Choose a different name."));
    box.exec();
    name_edit->setFocus(Qt::OtherFocusReason);
    name_edit->selectAll();
}

bool name_is_free(QLineEdit* name_edit, PGM_COMMON_XML_ZYD_ZYD* root, const std::string& name, bool reserved,
                  const QString& taken_reason, const QString& reserved_reason)
{
    // One refusal at most: being in use wins over being reserved. In both cases the name field has
    // the focus when false is returned, so the caller should just keep the dialog open.
    if (id_in_use(root, name))
        refuse_name(name_edit, taken_reason);
    else if (reserved)
        refuse_name(name_edit, reserved_reason);
    else
        return true;
    return false;
}

QString hex_field_text(const std::string& stored)
{
    unsigned int value = 0;
    // A stored "0x1000" that converts to 4096 is shown as "0x00001000".
    return ZYD_UTIL::try_convert_string_to_dword(stored, value) ? address_text(value) : text_of(stored);
}

bool hex_field_number(const QString& text, unsigned int& value)
{
    QString digits = text;
    // The prefix is taken off before the length check, so "0x12345678" counts as eight digits and
    // is accepted.
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits.remove(0, 2);
    // toLatin1() gives 0 for a character outside Latin-1, which is no hexadecimal digit. The cast
    // to unsigned char is needed because isxdigit is undefined for negative values.
    const auto is_hex_digit = [](QChar c) { return std::isxdigit(static_cast<unsigned char>(c.toLatin1())) != 0; };
    // The empty test is needed because all_of is true for an empty range; it also turns away a
    // bare "0x". Eight digits is the most that fits 32 bits, so toUInt below cannot fail and its
    // ok flag is left out. On false, value is untouched.
    if (digits.isEmpty() || digits.size() > 8 || !std::all_of(digits.begin(), digits.end(), is_hex_digit))
        return false;
    value = digits.toUInt(nullptr, 16);
    return true;
}

std::string hex_field_value(const QString& text)
{
    unsigned int value = 0;
    // "1f00" becomes "0x00001F00", while "12G" and an empty field come back unchanged.
    return std_text(hex_field_number(text, value) ? address_text(value) : text);
}

std::string hex_field_value(const QString& text, const std::string& stored)
{
    // For a stored "0x1000" shown as "0x00001000", the untouched field gives back "0x1000"; after
    // typing 2000 the result is "0x00002000". The comparison is by text, so retyping the same
    // number in another form counts as an edit.
    return text == hex_field_text(stored) ? stored : hex_field_value(text);
}

QString address_text(std::uint64_t value)
{
    // Enough for the longest result: "0x", 16 digits of a 64-bit value and the closing zero make
    // 19 characters.
    char text[24];
    // %08llX is a minimum width: 0x1F00 gives "0x00001F00", 0x123456789 gives "0x123456789". The
    // cast matches the argument to %llX whatever type uint64_t is.
    std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(value));
    return QString::fromLatin1(text);
}
} // namespace zyd_layout
