// Private to the units of the Configuration Device tab (its dialogs, model and tab): the common
// frame of the dialogs and the refusal of a name.
#pragma once

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QString>
#include <QVBoxLayout>

#include <initializer_list>
#include <string>

#include "bfcq_widgets.h"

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
// A form row whose label carries the field's object name with "_label" (so a test finds it)
// and has the field as its buddy (so zyd_gui::set_row_enabled finds it).
void add_row(QFormLayout* form, const QString& label, QWidget* field);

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

} // namespace zyd_layout
