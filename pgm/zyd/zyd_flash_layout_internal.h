// Private to the units of the Configuration Device tab (its dialogs, model and tab): the common
// frame of the dialogs, the element lists of their combo boxes, the refusal of a name, address
// texts and the file names of inputs. The output-file dialog's address fields share the address
// texts.
#pragma once

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QString>
#include <QVBoxLayout>

#include <string>

#include "bfcq_widgets.h"

#include <cstdint>
#include <initializer_list>

#include "pgm_common_xml_enum.h"

class PGM_COMMON_XML_ELEMENT;
class PGM_COMMON_XML_ZYD_RAW_FILE;
class PGM_COMMON_XML_ZYD_ZYD;

namespace zyd_layout
{
// Title, window icon 497, no size grip; the outer vertical layout, of fixed size, is returned.
QVBoxLayout* set_up(BFCQ_DIALOG* dialog, const QString& title);
// The OK/Cancel box appended to the outer layout: OK runs the dialog's accept_slot (SLOT(...)),
// Cancel its reject().
QDialogButtonBox* add_button_box(BFCQ_DIALOG* dialog, QVBoxLayout* layout, const char* accept_slot, const char* unit,
                                 int line);
// Switches the OK button of the box.
void enable_ok(QDialogButtonBox* box, bool enabled);
// Each field's textChanged(QString) runs the dialog's update_ok_button().
void check_ok_on_edit(BFCQ_DIALOG* dialog, std::initializer_list<const QObject*> fields, const char* unit, int line);
// The form of the dialog's first fields, appended to the outer layout.
QFormLayout* add_form(QVBoxLayout* layout);
// The group "Address" (m_address_group) appended to the outer layout, its form in address_form:
// the fields go into the group.
QGroupBox* add_address_group(BFCQ_DIALOG* dialog, QVBoxLayout* layout, QFormLayout*& address_form);
// A field of an address or a type: eight hexadecimal digits.
BFCQ_HEX_EDIT* add_hex_edit(QWidget* parent, const char* object_name);
// A form row whose label carries the field's object name with "_label" (so a test and
// set_row_enabled find it).
void add_row(QFormLayout* form, const QString& label, QWidget* field);
// Switches a field and its row's label.
void set_row_enabled(QWidget* field, bool enabled);

// Text of the setup model and of the widgets: UTF-8 both ways.
inline QString text_of(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}
inline std::string std_text(const QString& text)
{
    return text.toUtf8().toStdString();
}
// The file name of a stored path text.
QString file_name_of(const std::string& path);
// The file names of a bitstream's image paths, in order, joined by ", ".
QString bitstream_file_names(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& bitstream_id);
// A raw file's "type" is one of the kinds an input list offers.
bool is_raw_file_of_type(const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file, std::initializer_list<PGM_COMMON_XML_ENUM> types);

// An item that stands for a setup-model element (null for "None").
void add_element_item(QComboBox* combo, const QString& text, const PGM_COMMON_XML_ELEMENT* element);
// The element of the item at index (null for "None" and for no item); false after the internal
// error "data.canConvert<void*>()" of the unit.
bool element_at(const QComboBox* combo, int index, PGM_COMMON_XML_ELEMENT*& element, const char* unit, int line);
// Makes the last item holding the element current. A raw file no item holds (a kind the list
// does not offer, from a setup made elsewhere) gets an item of its own, so OK keeps it; any other
// element that none holds gives item 0.
void select_element(QComboBox* combo, const PGM_COMMON_XML_ELEMENT* element, const char* unit, int line);
// The current item's element; null for "None", no item, and after a reported internal error.
PGM_COMMON_XML_ELEMENT* current_element(const QComboBox* combo, const char* unit, int line);

// Whether a partition (of a flash device or inside an MBR entry) or an MBR entry of the setup has
// the id: partitions and MBR entries share one assignment key, so a name is taken by either.
bool id_in_use(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id);

// A name refused on OK: a warning box without parent, the reason as plain text and "Choose a
// different name." below it; then the name field gets the focus with its text selected.
void refuse_name(QLineEdit* name_edit, const QString& reason);
// The checks of a new name on OK: one that id_in_use finds, then a reserved one, is refused with
// its reason; true when the name may be used.
bool name_is_free(QLineEdit* name_edit, PGM_COMMON_XML_ZYD_ZYD* root, const std::string& name, bool reserved,
                  const QString& taken_reason, const QString& reserved_reason);

// A stored address for a hexadecimal field: "0x%08X" of it read as the engine reads addresses
// ("0x" hexadecimal, else decimal); a text the engine cannot read stays as it is.
QString hex_field_text(const std::string& stored);
// What a hexadecimal field holds: "0x%08X" of its digits, read as hexadecimal with or without
// "0x"; an empty field, or text that is no such number, as it is.
std::string hex_field_value(const QString& text);
// What a hexadecimal field opened on a stored text returns: that text while the field still shows
// it as opened, so a plain OK writes back what was read; otherwise hex_field_value.
std::string hex_field_value(const QString& text, const std::string& stored);
// The number a hexadecimal field holds: up to eight digits after an optional "0x"; false for an
// empty field or other text.
bool hex_field_number(const QString& text, unsigned int& value);
// "0x%08X"; a value past 32 bits keeps all its digits.
QString address_text(std::uint64_t value);
} // namespace zyd_layout
