/*
 * Runs a dialog in which the user names an encryption key and enters it in hexadecimal, with a
 * confirmation unless the key is shown. The dialog's strings hold the entered values; the fields
 * only display them. A key press leaves a field as key_press, returns through a dialog slot to the
 * field's on_char for filtering, and ends in set_key_char or update_key_name, which change the
 * stored text and redraw it. Keypad buttons call set_key_char directly. enable_entry_method then
 * derives what is enabled from focus, target, length and entry method. common_init must follow the
 * setters, since it applies their values to the widgets.
 */
#include "zyd_dlg_key_entry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "mem_export.h"
#include "thr_drl.h"
#include "thr_drl_entry_points.h"
#include "zyd_gui_internal.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_dlg_key_entry";
const MEM_INITIALIZER zyd_dlg_key_entry_mem_initializer("ZYD");

// Backspace arrives as this control character in the text of a key press, so it takes the same
// path as typed characters and the filters have to let it by.
constexpr char BACKSPACE = 8;
constexpr char ENTER = 13;
// The position in this string is the button's index: it gives the label, the object name and the
// grid cell, and must agree with the order of KEYPAD_SLOTS. Index 10 is A, wired to on_click_a.
constexpr const char* KEYPAD_CHARACTERS = "0123456789ABCDEF";
constexpr const char* HELP_TOPIC = "SOF File Properties: Bitstream Encryption - Key Entry";
constexpr int KEYPAD_BUTTON_WIDTH = 50;
constexpr int KEY_FIELD_WIDTH = 250;
constexpr int COUNTER_WIDTH = 50;

// Takes an int so that on_char can pass -1 for a character outside Latin-1, which falls in none of
// the ranges.
bool is_hex_digit(int c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The underscore counts as a name character beside the ASCII letters and digits; accented letters
// do not.
bool is_name_character(int c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// QString::replace edits in place, hence the copy of the text. The placeholder is %c, not Qt's %1:
// for the character g the message starts "g is not a valid".
void refuse_character(QChar c, const QString& text)
{
    QString message = text;
    zyd_gui::show_message(QMessageBox::Critical, message.replace("%c", QString(c)));
}

// Read-only keeps the user from editing the count, but the counter can still take the focus, which
// is why on_killfocus_key_edit has to consider it.
QLineEdit* new_counter(const char* name)
{
    auto* counter = new QLineEdit(QStringLiteral("0"));
    counter->setObjectName(name);
    counter->setReadOnly(true);
    counter->setFixedWidth(COUNTER_WIDTH);
    return counter;
}

// Shows a text by program. A field's selectionChanged makes it the target, and a programmatic
// change of text or cursor must not.
void show_text(QLineEdit* edit, const QString& text)
{
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

// Moving the cursor can drop a selection and so emit selectionChanged. Unblocked, that would run
// enable_entry_method again, which itself calls this function.
void place_cursor(QLineEdit* edit, int position)
{
    const QSignalBlocker blocker(edit);
    edit->setCursorPosition(position);
}

QHBoxLayout* side_by_side(QWidget* first, QWidget* second)
{
    auto* row = new QHBoxLayout;
    row->addWidget(first);
    row->addWidget(second);
    return row;
}
} // namespace

// These two strings are both the combo box items and the values of m_entry_method. The chosen
// item's text is stored and compared with them, so translating or rewording the items alone would
// break the comparison.
const QString ZYD_DLG_KEY_ENTRY::KEY_ENTRY_OSKEYPAD = QStringLiteral("On-screen Keypad");
const QString ZYD_DLG_KEY_ENTRY::KEY_ENTRY_KEYBOARD = QStringLiteral("Keyboard");
const QString ZYD_DLG_KEY_ENTRY::OSKEYPAD_INSTRUCTION =
    QStringLiteral("Use the on-screen keypad for entering the encryption key");
const QString ZYD_DLG_KEY_ENTRY::KEYBOARD_INSTRUCTION =
    QStringLiteral("Use the keyboard for entering the encryption key");

// ---- the text field ----

ZYD_DLG_KEY_EDIT::ZYD_DLG_KEY_EDIT(QWidget* parent) : QLineEdit(parent) {}

// The owner receives the accepted characters. The key fields get a null owner together with
// MODE_NONE, and the name field gets its mode once, in common_init.
void ZYD_DLG_KEY_EDIT::set_edit_mode(mode edit_mode, ZYD_DLG_KEY_ENTRY* owner)
{
    m_mode = edit_mode;
    m_owner = owner;
}

// Filters one typed character and hands it to the owner; only the first character of the text
// counts. In MODE_NONE everything is dropped without a message, so a key field stays silent while
// the on-screen keypad is the entry method.
void ZYD_DLG_KEY_EDIT::on_char(const QString& text)
{
    if (text.isEmpty() || m_mode == MODE_NONE)
        return;
    const QChar c = text.at(0);
    const int code = c.unicode() <= 0xFF ? c.unicode() : -1; // outside Latin-1: invalid
    // Enter, Escape and the other control keys are no characters of a key or name; they go on
    // to the dialog.
    if (code >= 0 && code != BACKSPACE && (code < 0x20 || code == 0x7F))
        return;
    if (m_mode == MODE_KEY)
    {
        // A full key field drops further characters without a message, before the hexadecimal
        // check. Backspace still passes, or a full key could not be corrected from the keyboard.
        if (!m_keyboard_enabled && code != BACKSPACE)
            return;
        if (code != BACKSPACE && !is_hex_digit(code))
        {
            refuse_character(c, tr("%c is not a valid hexadecimal character. Please enter a valid hexadecimal character."));
            return;
        }
    }
    else if (code != BACKSPACE && !is_name_character(code))
    {
        refuse_character(c, tr("%c is not a valid alphanumeric character. Please enter a valid alphanumeric character."));
        return;
    }
    if (m_owner != nullptr)
        send_key_char(static_cast<char>(code));
}

void ZYD_DLG_KEY_EDIT::send_key_char(char ch)
{
    if (m_mode == MODE_KEY)
        m_owner->set_key_char(ch);
    else if (m_mode == MODE_NAME)
        m_owner->update_key_name(ch);
}

// The plain widget handling, never the line edit's: the field inserts nothing, and keys such as
// Enter and Escape reach the dialog.
void ZYD_DLG_KEY_EDIT::keyPressEvent(QKeyEvent* event)
{
    emit key_press(event->text());
    QWidget::keyPressEvent(event);
}

void ZYD_DLG_KEY_EDIT::mousePressEvent(QMouseEvent* event)
{
    // The plain widget handling does not move the cursor to the clicked spot. It belongs at the
    // end of the text, because set_key_char only appends or removes the last character.
    emit mouse_click();
    QWidget::mousePressEvent(event);
}

// The line edit's own ways of inserting text would pass the filter by: its release of the middle
// button pastes the selection (X11), its context menu offers Paste, Cut, Delete, Undo and Redo,
// and it takes drops. The left button's release still copies a selection.
void ZYD_DLG_KEY_EDIT::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton)
        QWidget::mouseReleaseEvent(event);
    else
        QLineEdit::mouseReleaseEvent(event);
}

void ZYD_DLG_KEY_EDIT::contextMenuEvent(QContextMenuEvent* event)
{
    event->ignore();
}

void ZYD_DLG_KEY_EDIT::dragEnterEvent(QDragEnterEvent* event)
{
    event->ignore();
}

void ZYD_DLG_KEY_EDIT::dropEvent(QDropEvent* event)
{
    event->ignore();
}

// An input method's committed text is typed text: each character goes through the filter as a
// key press would. What it composes is not shown, since the field shows only what it stores.
void ZYD_DLG_KEY_EDIT::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    // The slots run during the emit, so the room left is recomputed after each character. If a
    // commit of five digits meets a key field with room for two, the first two are stored and the
    // other three are dropped.
    for (const QChar c : committed)
        emit key_press(QString(c));
    event->accept();
}

// ---- the dialog ----

ZYD_DLG_KEY_ENTRY::ZYD_DLG_KEY_ENTRY(QWidget* parent)
    : BFCQ_DIALOG(parent, Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      m_entry_method(KEY_ENTRY_OSKEYPAD), m_instruction(OSKEYPAD_INSTRUCTION)
{
    setWindowTitle(tr("Encryption Key Entry"));
    setWindowIcon(bfcq_get_icon(BFCQ_ICON_KEY_ENTRY));
    // The order matters: the layout places the widgets created first, and the connections need
    // them to exist. The two key labels stay empty and the fields get no edit mode until
    // common_init runs.
    build_widgets();
    build_layout();
    connect_signals();
}

ZYD_DLG_KEY_ENTRY::~ZYD_DLG_KEY_ENTRY() = default;

void ZYD_DLG_KEY_ENTRY::build_widgets()
{
    m_entry_method_cbx = new QComboBox;
    m_entry_method_cbx->setObjectName("m_entry_method_cbx");
    m_entry_method_cbx->addItems({KEY_ENTRY_OSKEYPAD, KEY_ENTRY_KEYBOARD});
    m_instruction_label = new QLabel(m_instruction);
    m_instruction_label->setObjectName("m_instruction_label");
    m_show_key_checkbox = new QCheckBox(tr("Show entered keys"));
    m_show_key_checkbox->setObjectName("m_show_key_checkbox");
    // A width of 0 leaves the size to the layout, as for the name field. The two key fields share
    // one fixed width so that their counters line up.
    const auto new_edit = [](const char* name, int width) {
        auto* edit = new ZYD_DLG_KEY_EDIT;
        edit->setObjectName(name);
        if (width > 0)
            edit->setFixedWidth(width);
        return edit;
    };
    m_key_name_edit = new_edit("m_key_name_edit", 0);
    m_key_edit = new_edit("m_key_edit", KEY_FIELD_WIDTH);
    m_confirm_edit = new_edit("m_confirm_edit", KEY_FIELD_WIDTH);
    m_key_counter = new_counter("m_key_counter");
    m_confirm_counter = new_counter("m_confirm_counter");
    m_key_label = new QLabel;
    m_key_label->setObjectName("m_key_label");
    m_confirm_label = new QLabel;
    m_confirm_label->setObjectName("m_confirm_label");
    for (std::size_t i = 0; i < m_keypad_buttons.size(); ++i)
    {
        m_keypad_buttons[i] = new QPushButton(QString(QChar(KEYPAD_CHARACTERS[i])));
        m_keypad_buttons[i]->setObjectName(QStringLiteral("m_keypad_button_") + QChar(KEYPAD_CHARACTERS[i]));
        m_keypad_buttons[i]->setFixedWidth(KEYPAD_BUTTON_WIDTH);
    }
    m_clear_button = new QPushButton(tr("Clear"));
    m_clear_button->setObjectName("m_clear_button");
    m_button_box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_button_box->setObjectName("m_button_box");
}

void ZYD_DLG_KEY_ENTRY::build_layout()
{
    auto* keypad = new QGridLayout;
    // Four buttons to a row: index 10, the A, lands in row 2, column 2. The sixteen buttons fill
    // rows 0 to 3, which leaves row 4 for Clear.
    for (int i = 0; i < static_cast<int>(m_keypad_buttons.size()); ++i)
        keypad->addWidget(m_keypad_buttons[i], i / 4, i % 4, Qt::AlignHCenter);
    keypad->addWidget(m_clear_button, 4, 0, 1, 2);
    auto* keypad_row = new QHBoxLayout;
    keypad_row->addStretch();
    keypad_row->addLayout(keypad);
    keypad_row->addStretch();

    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    form->setFormAlignment(Qt::AlignTop | Qt::AlignHCenter);
    form->setLabelAlignment(Qt::AlignLeft);
    form->addRow(tr("Key Entry Method:"), m_entry_method_cbx);
    form->addRow(m_instruction_label);
    form->addRow(m_show_key_checkbox);
    form->addRow(tr("Key Name (alphanumeric):"), m_key_name_edit);
    form->addRow(m_key_label, side_by_side(m_key_edit, m_key_counter));
    form->addRow(m_confirm_label, side_by_side(m_confirm_edit, m_confirm_counter));
    form->addRow(keypad_row);
    m_key_entry_group = new QGroupBox(tr("Key entry"));
    m_key_entry_group->setObjectName("m_key_entry_group");
    m_key_entry_group->setLayout(form);

    auto* layout = new QVBoxLayout;
    layout->addWidget(m_key_entry_group);
    layout->addWidget(m_button_box);
    // Ties the dialog to its size hint, so the user cannot resize it and it adapts when a label's
    // text changes length.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(layout);
    setSizeGripEnabled(false);
}

void ZYD_DLG_KEY_ENTRY::connect_signals()
{
    // Indexed like m_keypad_buttons, so entry i must be the slot for KEYPAD_CHARACTERS[i]. The
    // slots are named by string and resolved at run time: a renamed slot still compiles, but its
    // button then does nothing.
    static const char* const KEYPAD_SLOTS[] = {
        SLOT(on_click_0()), SLOT(on_click_1()), SLOT(on_click_2()), SLOT(on_click_3()),
        SLOT(on_click_4()), SLOT(on_click_5()), SLOT(on_click_6()), SLOT(on_click_7()),
        SLOT(on_click_8()), SLOT(on_click_9()), SLOT(on_click_a()), SLOT(on_click_b()),
        SLOT(on_click_c()), SLOT(on_click_d()), SLOT(on_click_e()), SLOT(on_click_f())};
    for (std::size_t i = 0; i < m_keypad_buttons.size(); ++i)
        connect(m_keypad_buttons[i], SIGNAL(clicked()), this, KEYPAD_SLOTS[i]);
    connect(m_clear_button, SIGNAL(clicked()), this, SLOT(on_click_clear()));
    // clicked() comes from the user only, so setChecked in set_show_key does not run the slot.
    connect(m_show_key_checkbox, SIGNAL(clicked()), this, SLOT(on_click_show_key()));
    connect(m_key_name_edit, SIGNAL(key_press(const QString&)), this, SLOT(on_keypress_key_name_edit(const QString&)));
    connect(m_key_edit, SIGNAL(key_press(const QString&)), this, SLOT(on_keypress_key_edit(const QString&)));
    connect(m_confirm_edit, SIGNAL(key_press(const QString&)), this, SLOT(on_keypress_confirm_edit(const QString&)));
    // Two signals select the target because a mouse press does not reach the line edit's own
    // handling and may change no selection; mouse_click covers that case.
    connect(m_key_edit, SIGNAL(selectionChanged()), this, SLOT(on_click_key_edit()));
    connect(m_key_edit, SIGNAL(mouse_click()), this, SLOT(on_click_key_edit()));
    connect(m_confirm_edit, SIGNAL(selectionChanged()), this, SLOT(on_click_confirm_edit()));
    connect(m_confirm_edit, SIGNAL(mouse_click()), this, SLOT(on_click_confirm_edit()));
    connect(m_key_edit, SIGNAL(editingFinished()), this, SLOT(on_killfocus_key_edit()));
    connect(m_confirm_edit, SIGNAL(editingFinished()), this, SLOT(on_killfocus_key_edit()));
    // activated(int) is emitted for a user's choice only. Refilling the list in common_init
    // therefore leaves m_entry_method as it is.
    connect(m_entry_method_cbx, SIGNAL(activated(int)), this, SLOT(on_select_entry_method()));
    connect(m_button_box, SIGNAL(accepted()), this, SLOT(OnOK()));
    connect(m_button_box, SIGNAL(rejected()), this, SLOT(reject()));
}

void ZYD_DLG_KEY_ENTRY::set_key_name(const QString& name)
{
    m_key_name = name;
    show_text(m_key_name_edit, m_key_name);
}

// Leaves m_key_length and the counter alone; common_init counts the text again and updates both.
void ZYD_DLG_KEY_ENTRY::set_key(const QString& key)
{
    m_key_text = key;
    show_text(m_key_edit, m_key_text);
}

// Sets only the flag and the check box. The echo mode and the state of the confirmation row follow
// in common_init.
void ZYD_DLG_KEY_ENTRY::set_show_key(bool show)
{
    m_show_key = show;
    m_show_key_checkbox->setChecked(show);
}

void ZYD_DLG_KEY_ENTRY::set_confirm(const QString& confirm)
{
    m_confirm = confirm;
    m_confirm_length = m_confirm.length();
    show_text(m_confirm_edit, m_confirm);
}

// Brings the widgets in line with the values set before, and has to run again when the key, the
// confirmation, the entry method or the bit count is changed from outside. Nothing is checked
// here: a key of the wrong length is displayed, and enable_ok keeps OK disabled.
void ZYD_DLG_KEY_ENTRY::common_init()
{
    // Both lengths follow the texts set: a length kept from the last run would lock the keypad.
    m_key_length = m_key_text.length();
    m_confirm_length = m_confirm.length();
    show_key_fields();
    m_key_name_edit->set_edit_mode(ZYD_DLG_KEY_EDIT::MODE_NAME, this);
    m_entry_method_cbx->clear();
    m_entry_method_cbx->addItems({KEY_ENTRY_OSKEYPAD, KEY_ENTRY_KEYBOARD});
    m_entry_method_cbx->setCurrentIndex(m_entry_method_cbx->findText(m_entry_method, Qt::MatchExactly));
    set_confirm_row_enabled(!m_show_key);
    m_key_edit->setEchoMode(m_show_key ? QLineEdit::Normal : QLineEdit::Password);
    m_confirm_edit->setEchoMode(QLineEdit::Password);
    m_key_label->setText(tr("Key (%0-bit hexadecimal)").replace("%0", QString::number(m_n_key_bits)));
    m_confirm_label->setText(tr("Confirm Key (%0-bit hexadecimal)").replace("%0", QString::number(m_n_key_bits)));
    enable_entry_method();
}

// The one place that copies key, confirmation and both lengths to the screen. enable_entry_method
// reads the cursor position back from the counters, so this must run before it whenever a length
// changes.
void ZYD_DLG_KEY_ENTRY::show_key_fields()
{
    show_text(m_key_edit, m_key_text);
    show_text(m_confirm_edit, m_confirm);
    m_key_counter->setText(QString::number(m_key_length));
    m_confirm_counter->setText(QString::number(m_confirm_length));
}

void ZYD_DLG_KEY_ENTRY::set_confirm_row_enabled(bool enabled)
{
    m_confirm_label->setEnabled(enabled);
    m_confirm_edit->setEnabled(enabled);
    m_confirm_counter->setEnabled(enabled);
}

ZYD_DLG_KEY_EDIT* ZYD_DLG_KEY_ENTRY::target_edit() const
{
    return m_key_target == KEY_TARGET_KEY ? m_key_edit : m_confirm_edit;
}

// Returns a reference to the stored string, so the caller's edit changes the key or confirmation
// itself. target_length must be changed along with it, since the limit on input is taken from the
// length, not from the string.
QString& ZYD_DLG_KEY_ENTRY::target_text()
{
    return m_key_target == KEY_TARGET_KEY ? m_key_text : m_confirm;
}

int& ZYD_DLG_KEY_ENTRY::target_length()
{
    return m_key_target == KEY_TARGET_KEY ? m_key_length : m_confirm_length;
}

// Recomputes the state of keypad, keyboard, Clear and OK. With the focus outside both key fields,
// or nowhere yet, the keypad and Clear are disabled and both fields go to MODE_NONE, so no digit
// can be entered until a key field is active again.
void ZYD_DLG_KEY_ENTRY::enable_entry_method()
{
    QWidget* focus = focusWidget();
    bool clear_enabled = false;
    if (focus == nullptr || (focus != m_key_edit && focus != m_confirm_edit))
    {
        set_keypad_state(false);
        m_key_edit->set_edit_mode(ZYD_DLG_KEY_EDIT::MODE_NONE, nullptr);
        m_confirm_edit->set_edit_mode(ZYD_DLG_KEY_EDIT::MODE_NONE, nullptr);
    }
    else
    {
        const int typed = target_length();
        // One hexadecimal digit holds 4 bits, so a 256-bit key takes 64 digits. With 63 typed
        // there is room for one more; with 64 the keypad is disabled and the keyboard takes
        // Backspace only.
        const int digits = static_cast<int>(m_n_key_bits / 4);
        clear_enabled = typed > 0;
        const bool room_left = typed < digits;
        // Only the target's flag is updated. The other field gets its own when it becomes the
        // target, as its length may differ.
        target_edit()->enable_keyboard(room_left);
        const bool keypad = m_entry_method == KEY_ENTRY_OSKEYPAD;
        const ZYD_DLG_KEY_EDIT::mode mode = keypad ? ZYD_DLG_KEY_EDIT::MODE_NONE : ZYD_DLG_KEY_EDIT::MODE_KEY;
        m_key_edit->set_edit_mode(mode, keypad ? nullptr : this);
        m_confirm_edit->set_edit_mode(mode, keypad ? nullptr : this);
        set_keypad_state(keypad && room_left);
        auto* edit = static_cast<ZYD_DLG_KEY_EDIT*>(focus);
        edit->setFocus();
        place_cursor(edit, (edit == m_key_edit ? m_key_counter : m_confirm_counter)->text().toInt());
    }
    m_instruction = m_entry_method == KEY_ENTRY_KEYBOARD ? KEYBOARD_INSTRUCTION : OSKEYPAD_INSTRUCTION;
    m_instruction_label->setText(m_instruction);
    m_clear_button->setEnabled(clear_enabled);
    enable_ok();
}

// OK needs a name and a key of exactly the full length: 32 digits for 128 bits. The confirmation
// must be full too unless the key is shown. Whether the two match is left to OnOK, so the user
// learns of a mismatch on pressing OK.
void ZYD_DLG_KEY_ENTRY::enable_ok()
{
    const int digits = static_cast<int>(m_n_key_bits / 4);
    const bool ok = m_key_text.length() == digits && !m_key_name.isEmpty() &&
                    (m_show_key || m_confirm.length() == digits);
    m_button_box->button(QDialogButtonBox::Ok)->setEnabled(ok);
}

void ZYD_DLG_KEY_ENTRY::set_keypad_state(bool enable)
{
    for (QPushButton* button : m_keypad_buttons)
        button->setEnabled(enable);
}

void ZYD_DLG_KEY_ENTRY::set_focus_key_edit()
{
    target_edit()->setFocus();
    place_cursor(target_edit(), target_length());
}

// Applies one accepted character, or Backspace, to the target. It does not check the length
// itself: on_char and the disabled keypad buttons keep characters out once the key is full.
void ZYD_DLG_KEY_ENTRY::set_key_char(char ch)
{
    QString& text = target_text();
    int& length = target_length();
    if (ch == BACKSPACE)
    {
        // Backspace on an empty target changes nothing.
        if (length > 0)
        {
            text.chop(1);
            --length;
        }
    }
    else
    {
        text.append(QChar(ch));
        ++length;
    }
    show_key_fields();
    // After a keypad click the focus may be on the button. It must return to the field before
    // enable_entry_method looks at it, or the keypad would be disabled after each digit.
    set_focus_key_edit();
    enable_entry_method();
}

// The name has no length limit, and chop on an empty name does nothing. Only OK depends on the
// name, so the keypad state need not be recomputed.
void ZYD_DLG_KEY_ENTRY::update_key_name(char ch)
{
    if (ch == BACKSPACE)
        m_key_name.chop(1);
    else
        m_key_name.append(QChar(ch));
    show_text(m_key_name_edit, m_key_name);
    enable_ok();
}

// The keypad enters A to F in upper case, while digits typed on the keyboard keep the case they
// were typed in.
void ZYD_DLG_KEY_ENTRY::on_click_0() { set_key_char('0'); }
void ZYD_DLG_KEY_ENTRY::on_click_1() { set_key_char('1'); }
void ZYD_DLG_KEY_ENTRY::on_click_2() { set_key_char('2'); }
void ZYD_DLG_KEY_ENTRY::on_click_3() { set_key_char('3'); }
void ZYD_DLG_KEY_ENTRY::on_click_4() { set_key_char('4'); }
void ZYD_DLG_KEY_ENTRY::on_click_5() { set_key_char('5'); }
void ZYD_DLG_KEY_ENTRY::on_click_6() { set_key_char('6'); }
void ZYD_DLG_KEY_ENTRY::on_click_7() { set_key_char('7'); }
void ZYD_DLG_KEY_ENTRY::on_click_8() { set_key_char('8'); }
void ZYD_DLG_KEY_ENTRY::on_click_9() { set_key_char('9'); }
void ZYD_DLG_KEY_ENTRY::on_click_a() { set_key_char('A'); }
void ZYD_DLG_KEY_ENTRY::on_click_b() { set_key_char('B'); }
void ZYD_DLG_KEY_ENTRY::on_click_c() { set_key_char('C'); }
void ZYD_DLG_KEY_ENTRY::on_click_d() { set_key_char('D'); }
void ZYD_DLG_KEY_ENTRY::on_click_e() { set_key_char('E'); }
void ZYD_DLG_KEY_ENTRY::on_click_f() { set_key_char('F'); }

// Empties only the target, so the other key field keeps its text. As in set_key_char, the focus
// goes back to the field before the state is recomputed.
void ZYD_DLG_KEY_ENTRY::on_click_clear()
{
    target_text().clear();
    target_length() = 0;
    show_key_fields();
    set_focus_key_edit();
    enable_entry_method();
}

// Hiding or showing changes no stored text: a confirmation already typed is kept and counts again
// once the key is hidden.
void ZYD_DLG_KEY_ENTRY::on_click_show_key()
{
    m_show_key = m_show_key_checkbox->isChecked();
    m_key_edit->setEchoMode(m_show_key ? QLineEdit::Normal : QLineEdit::Password);
    m_confirm_edit->setEchoMode(QLineEdit::Password);
    set_confirm_row_enabled(!m_show_key);
    enable_ok();
}

// The focus is normally on the combo box at this point, so the keypad stays disabled and the
// fields stay in MODE_NONE until the user goes back to a key field. The instruction text changes
// at once.
void ZYD_DLG_KEY_ENTRY::on_select_entry_method()
{
    m_entry_method = m_entry_method_cbx->currentText();
    enable_entry_method();
}

void ZYD_DLG_KEY_ENTRY::on_keypress_key_name_edit(const QString& text)
{
    if (!text.isEmpty())
        m_key_name_edit->on_char(text);
}

void ZYD_DLG_KEY_ENTRY::on_keypress_key_edit(const QString& text)
{
    if (!text.isEmpty())
        m_key_edit->on_char(text);
}

void ZYD_DLG_KEY_ENTRY::on_keypress_confirm_edit(const QString& text)
{
    if (!text.isEmpty())
        m_confirm_edit->on_char(text);
}

void ZYD_DLG_KEY_ENTRY::on_click_key_edit()
{
    m_key_target = KEY_TARGET_KEY;
    enable_entry_method();
}

void ZYD_DLG_KEY_ENTRY::on_click_confirm_edit()
{
    m_key_target = KEY_TARGET_CONFIRM;
    enable_entry_method();
}

// Reacts only when the focus went to the name field or a counter. If it went to a keypad button,
// recomputing here would disable that button in the middle of its click and the digit would be
// lost.
void ZYD_DLG_KEY_ENTRY::on_killfocus_key_edit()
{
    QWidget* focus = focusWidget();
    if (focus == m_key_name_edit || focus == m_key_counter || focus == m_confirm_counter)
        enable_entry_method();
}

// With the key shown there is no confirmation to compare. On a mismatch the dialog stays open with
// both texts kept, so either can be corrected.
void ZYD_DLG_KEY_ENTRY::OnOK()
{
    if (!m_show_key && m_key_text != m_confirm)
    {
        zyd_gui::show_message(QMessageBox::Critical, tr("The key and confirmation key do not match."));
        return;
    }
    accept();
}

// F1 carries no text, so the key slots skip it and the field passes it up to the dialog. The base
// class still gets the event after the help request.
bool ZYD_DLG_KEY_ENTRY::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1)
        show_help();
    return BFCQ_DIALOG::event(event);
}

// The help library is loaded on the first request and kept for the process.
void ZYD_DLG_KEY_ENTRY::show_help()
{
    // A failed load leaves this null, so the next F1 tries again. The function is looked up anew
    // on each request.
    static void* library = nullptr;
    if (library == nullptr)
    {
        library = thr_drl_load("sys_dcvq");
        if (library == nullptr)
        {
            zyd_gui::internal_error(thr_drl_get_error(), SOURCE_UNIT, __LINE__);
            return;
        }
    }
    auto show_context = reinterpret_cast<DCVQ_SHOW_CONTEXT_FN>(thr_drl_find_function(library, "dcvq_dyn_show_context_impl"));
    if (show_context == nullptr)
    {
        zyd_gui::internal_error(thr_drl_get_error(), SOURCE_UNIT, __LINE__);
        return;
    }
    show_context(HELP_TOPIC);
}
