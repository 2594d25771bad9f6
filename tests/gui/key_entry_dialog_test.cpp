// The key entry dialog: the character filters of its fields, the keypad and keyboard methods, the
// OK rule of a 256-bit key and the confirmation, and the F1 help.
#include "gui_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "thr_drl.h"
#include "zyd_dlg_key_entry.h"

namespace
{
// Sixty-four hexadecimal digits at four bits each make 256 bits, the size open() uses by default,
// so this is exactly one complete key. KEY_64.left(63) is the longest text that is still
// incomplete.
const QString KEY_64 = QString(64, 'a');

// GoogleTest builds a new fixture for each test, so the dialog starts fresh there, but several
// open() calls inside one test reuse the same object. The helpers look widgets up by object name,
// so renaming one in the dialog shows up as a failing run and not as a compile error.
class KeyEntryDialog : public GuiTest
{
protected:
    // Prepared as the key selector prepares it for Add, shown and active.
    void open(unsigned int bits = 256, bool show_key = false)
    {
        // A second open() in the same test finds whatever the earlier run left in the dialog, so
        // the name, key, show flag, bit count and confirmation are all overwritten before
        // common_init() runs.
        dialog.set_key_name("");
        dialog.set_key("");
        dialog.set_show_key(show_key);
        dialog.m_n_key_bits = bits;
        dialog.set_confirm("");
        dialog.common_init();
        dialog.show();
        // An X server without a window manager activates a window only once it is shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        // Tests depend on focus, which an inactive window does not give its fields. A failed
        // ASSERT here returns from open() only; the test body carries on with the failure
        // recorded.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    template <typename T>
    T* child(const char* name)
    {
        // The search goes through all descendants and gives null when either the name or the type
        // does not fit. The name is added to the message so that the missing widget is known
        // before the caller uses the pointer.
        T* found = dialog.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    ZYD_DLG_KEY_EDIT* field(const char* name) { return child<ZYD_DLG_KEY_EDIT>(name); }
    // Button names end in the character itself, so 'A' finds m_keypad_button_A and the letters
    // must be upper case. The temporary string lives until the whole expression ends, which keeps
    // c_str() valid during the lookup.
    QPushButton* keypad(char c) { return child<QPushButton>((std::string("m_keypad_button_") + c).c_str()); }
    QPushButton* ok() { return child<QDialogButtonBox>("m_button_box")->button(QDialogButtonBox::Ok); }
    // Clicks a field, which makes it the target of typed and keypad characters.
    void target(const char* name) { QTest::mouseClick(field(name), Qt::LeftButton); }
    void use_keyboard()
    {
        auto* method = child<QComboBox>("m_entry_method_cbx");
        // Setting the index in code does not emit activated(), which QComboBox keeps for a choice
        // made by the user, so the slot has to be called by hand afterwards.
        method->setCurrentIndex(method->findText("Keyboard"));
        dialog.on_select_entry_method(); // what the combo's activated() runs
    }
    // The key events go straight to the named widget, even when another one has the focus.
    void type(const char* name, const QString& text) { QTest::keyClicks(field(name), text); }

    ZYD_DLG_KEY_ENTRY dialog;
};

// The rows share one open dialog and build on each other: the name stays Key_9z after the refused
// "-", and the key grows from 0aF to 0aFb. Reordering the rows changes the expected values.
TEST_F(KeyEntryDialog, KeyboardCharactersPerField)
{
    open(16);
    use_keyboard();
    const struct
    {
        const char* field;
        const char* typed;
        const char* stored; // the name or key afterwards
        const char* refused;
    } cases[] = {
        {"m_key_name_edit", "Key_9z", "Key_9z", nullptr},
        {"m_key_name_edit", "-", "Key_9z", "- is not a valid alphanumeric character. Please enter a valid alphanumeric character."},
        {"m_key_edit", "0aF", "0aF", nullptr},
        {"m_key_edit", "g", "0aF", "g is not a valid hexadecimal character. Please enter a valid hexadecimal character."},
        {"m_key_edit", "b", "0aFb", nullptr},
        {"m_key_edit", "c", "0aFb", nullptr}, // four digits of a 16-bit key: typing stops, silently
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        // Only the key rows click first. The name field takes its text without having been made
        // the target.
        if (std::string(c.field) == "m_key_edit")
            target("m_key_edit");
        // A new watcher for each row keeps the count to the boxes raised by that row's typing.
        MODAL_WATCHER watcher;
        type(c.field, c.typed);
        EXPECT_EQ((std::string(c.field) == "m_key_edit" ? dialog.get_key() : dialog.get_key_name()).toStdString(), c.stored);
        if (c.refused == nullptr)
            EXPECT_TRUE(watcher.seen().empty());
        else
        {
            ASSERT_EQ(watcher.seen().size(), 1u);
            EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Critical);
            EXPECT_EQ(watcher.seen()[0].text.toStdString(), c.refused);
        }
    }
    // Backspace still shortens a complete key; Enter adds nothing.
    QTest::keyClick(field("m_key_edit"), Qt::Key_Backspace);
    // Taking the last digit from 0aFb leaves 0aF, and the counter below follows with 3.
    EXPECT_EQ(dialog.get_key(), "0aF");
    // One digit of room is left here, so the keypad is disabled because of the keyboard method and
    // not because the key is full.
    EXPECT_FALSE(keypad('0')->isEnabled());
    EXPECT_EQ(child<QLineEdit>("m_key_counter")->text(), "3");
}

// No entry method is chosen at first, so this also shows that the dialog opens with the keypad
// method. Eight bits leave room for two digits.
TEST_F(KeyEntryDialog, KeypadMethodIgnoresTheKeyboardAndNeedsATarget)
{
    open(8);
    EXPECT_FALSE(keypad('0')->isEnabled()) << "no key field has the focus yet";
    target("m_key_edit");
    ASSERT_TRUE(keypad('0')->isEnabled());
    // The field is the target and receives both key presses, yet nothing is stored while the
    // keypad method is in force.
    type("m_key_edit", "12");
    EXPECT_EQ(dialog.get_key(), "");
    keypad('A')->click();
    keypad('7')->click();
    EXPECT_EQ(dialog.get_key(), "A7");
    EXPECT_FALSE(keypad('0')->isEnabled()) << "a full key takes no more";
    // Clearing makes room again, and the keypad comes back without another click, so the field
    // remains the target.
    child<QPushButton>("m_clear_button")->click();
    EXPECT_EQ(dialog.get_key(), "");
    EXPECT_TRUE(keypad('0')->isEnabled());

    use_keyboard();
    // The key is empty and still the target, which leaves the change of method as the only reason
    // for the disabled button.
    EXPECT_FALSE(keypad('0')->isEnabled());
}

TEST_F(KeyEntryDialog, BackspaceOnEmptyFieldsChangesNothing)
{
    open(8);
    use_keyboard();
    target("m_key_edit");
    QTest::keyClick(field("m_key_edit"), Qt::Key_Backspace);
    // The name field gets its key press without a click, so the empty case is tried both on the
    // target and on another field.
    QTest::keyClick(field("m_key_name_edit"), Qt::Key_Backspace);
    EXPECT_EQ(dialog.get_key(), "");
    EXPECT_EQ(dialog.get_key_name(), "");
    EXPECT_EQ(child<QLineEdit>("m_key_counter")->text(), "0");
}

TEST_F(KeyEntryDialog, OkNeedsAllSixtyFourDigitsANameAndTheConfirmation)
{
    open(256);
    use_keyboard();
    type("m_key_name_edit", "k1");
    target("m_key_edit");
    // Sixty-three digits are 252 bits, one digit short of the key.
    type("m_key_edit", KEY_64.left(63));
    EXPECT_FALSE(ok()->isEnabled());
    type("m_key_edit", "a");
    EXPECT_FALSE(ok()->isEnabled()) << "the confirmation is missing";
    target("m_confirm_edit");
    type("m_confirm_edit", KEY_64.left(63));
    EXPECT_FALSE(ok()->isEnabled());
    // The confirmation is now 64 digits long but ends in A where the key ends in a. OK becomes
    // enabled because it looks at completeness only; the texts are compared, with case, when it is
    // pressed.
    type("m_confirm_edit", "A"); // upper case: a different key
    EXPECT_TRUE(ok()->isEnabled());

    // The watcher has to exist before the click, since a modal box keeps click() from returning
    // until it is answered.
    MODAL_WATCHER watcher;
    ok()->click();
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(watcher.seen()[0].text, "The key and confirmation key do not match.");
    EXPECT_TRUE(dialog.isVisible());
    // Rejected is also the value a QDialog starts with, so together with the visible window it
    // shows that the dialog was not accepted.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // One Backspace removes the wrong A, and the new a completes a confirmation that equals the
    // key.
    QTest::keyClick(field("m_confirm_edit"), Qt::Key_Backspace);
    type("m_confirm_edit", "a");
    ok()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.get_key(), KEY_64);
    EXPECT_EQ(dialog.get_key_name(), "k1");
}

TEST_F(KeyEntryDialog, ShownKeysNeedNoConfirmation)
{
    open(8);
    auto* show = child<QCheckBox>("m_show_key_checkbox");
    // open() leaves the box unticked by default, so a single click turns showing on.
    show->click();
    EXPECT_TRUE(dialog.is_show_key());
    EXPECT_FALSE(field("m_confirm_edit")->isEnabled());
    EXPECT_EQ(field("m_key_edit")->echoMode(), QLineEdit::Normal);
    use_keyboard();
    type("m_key_name_edit", "k");
    target("m_key_edit");
    type("m_key_edit", "0f");
    // Two digits complete an 8-bit key, and OK is enabled although the confirmation was never
    // filled.
    EXPECT_TRUE(ok()->isEnabled());
    ok()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A confirmation typed in one run must not lock the keypad in the next.
TEST_F(KeyEntryDialog, NextRunStartsWithAnEmptyConfirmation)
{
    open(8);
    target("m_confirm_edit");
    keypad('1')->click();
    keypad('2')->click();
    // Two digits fill an 8-bit confirmation and lock the keypad. This is the state that the second
    // open() must not inherit.
    EXPECT_FALSE(keypad('0')->isEnabled());
    dialog.hide();

    open(8);
    EXPECT_EQ(child<QLineEdit>("m_confirm_counter")->text(), "0");
    target("m_confirm_edit");
    // An enabled button needs both a target and room in it, so the click above comes first.
    EXPECT_TRUE(keypad('0')->isEnabled());
    keypad('3')->click();
    EXPECT_EQ(dialog.get_confirm(), "3");
}

// The ways a line edit takes text besides typing: each must leave every field showing what the
// dialog stores (the key "0a" where the field would read "0aZZ"). The middle button pastes only
// where the platform has a selection (X11: the test also runs on an X server).
TEST_F(KeyEntryDialog, EveryWayInShowsWhatIsStored)
{
    // Z is allowed in a name but is no hexadecimal digit, so the same text can be kept by one
    // field and must be refused by the other two.
    const QString pasted = "ZZ";
    const auto open_context_menu = [&](QLineEdit* edit) {
        const QPoint inside(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, inside, edit->mapToGlobal(inside));
        QApplication::sendEvent(edit, &event);
        // The wanted outcome is that no popup exists. If one does appear, its Paste action is
        // triggered so that the comparisons in the loop also show what it did to the field.
        QWidget* menu = QApplication::activePopupWidget();
        EXPECT_EQ(menu, nullptr) << "a context menu offers Paste, Cut, Delete, Undo and Redo";
        if (menu == nullptr)
            return;
        for (QAction* action : menu->actions())
            if (action->text().contains("Paste"))
                action->trigger();
        menu->close();
    };
    const auto drop = [&](QLineEdit* edit) {
        QMimeData text;
        text.setText(pasted);
        // A drop is preceded by a drag enter event, so both are sent. They point to the same local
        // mime data, which must outlive them.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
    };
    const auto commit = [&](QLineEdit* edit) {
        QInputMethodEvent event;
        // An input method delivers its text in one piece without key presses, so a filter on key
        // events alone would miss it. Four characters fit a 16-bit key, so a Z can only be refused
        // for what it is, not for lack of room.
        event.setCommitString("0a" + pasted);
        QApplication::sendEvent(edit, &event);
    };
    const auto middle_click = [&](QLineEdit* edit) {
        QApplication::clipboard()->setText(pasted, QClipboard::Selection);
        QTest::mouseClick(edit, Qt::MiddleButton);
    };
    const struct
    {
        const char* way;
        // Each lambda has a type of its own; std::function gives them a common one so that they
        // fit in one table.
        std::function<void(QLineEdit*)> enter;
    } ways[] = {{"context menu", open_context_menu}, {"drop", drop}, {"input method", commit}, {"middle button", middle_click}};

    for (const auto& way : ways)
        for (const char* name : {"m_key_name_edit", "m_key_edit", "m_confirm_edit"})
        {
            SCOPED_TRACE(std::string(way.way) + " into " + name);
            open(16);
            use_keyboard();
            child<QPushButton>("m_clear_button")->click();
            // While the name field is tested, the key field is the target, so text put into the
            // name could also end up in the key. Comparing with a std::string compares the
            // characters, not the pointers.
            target(name == std::string("m_key_name_edit") ? "m_key_edit" : name);
            QApplication::clipboard()->setText(pasted);
            MODAL_WATCHER watcher; // "Z is not a valid hexadecimal character. ..."
            way.enter(field(name));
            EXPECT_EQ(field("m_key_name_edit")->text().toStdString(), dialog.get_key_name().toStdString());
            EXPECT_EQ(field("m_key_edit")->text().toStdString(), dialog.get_key().toStdString());
            EXPECT_EQ(field("m_confirm_edit")->text().toStdString(), dialog.get_confirm().toStdString());
            // Matching texts are not enough: a field and its store that both held 0aZZ would pass
            // the comparisons above.
            EXPECT_FALSE((dialog.get_key() + dialog.get_confirm()).contains('Z'));
            dialog.set_key_name("");
            dialog.hide();
        }
}

// The registered help function is a plain function pointer and can carry no state, so its calls
// are collected in this global, which the test clears before use.
std::vector<std::string> help_topics;
bool show_help_topic(const std::string& topic)
{
    help_topics.push_back(topic);
    return true;
}

TEST_F(KeyEntryDialog, F1ShowsTheTopicAndLoadsTheHelpLibraryOnce)
{
    // The cast to void* drops the signature, so the compiler cannot notice if show_help_topic()
    // stops matching what the caller of this entry point expects. Registration comes before the
    // first F1 because that is when the function is needed.
    thr_drl_register("sys_dcvq", {{"dcvq_dyn_show_context_impl", reinterpret_cast<void*>(&show_help_topic)}});
    help_topics.clear();
    open();
    QTest::keyClick(&dialog, Qt::Key_F1);
    const int loads_after_first = thr_drl_get_counts().loads;
    // The second press goes to a child field, so help must work from inside the dialog too, with
    // the same topic and no further load.
    QTest::keyClick(field("m_key_name_edit"), Qt::Key_F1);
    EXPECT_EQ(help_topics, std::vector<std::string>(2, "SOF File Properties: Bitstream Encryption - Key Entry"));
    EXPECT_LE(loads_after_first, 1);
    EXPECT_EQ(thr_drl_get_counts().loads, loads_after_first);
}
} // namespace
