// The key selector: merging key files after typed keys, name clashes, deleting, showing, and Add
// and Edit through the key entry dialog.
#include "gui_test.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <fstream>

#include "zyd_dlg_key_entry.h"
#include "zyd_key_entry_edit.h"

namespace
{
// The selector under test is a member, and its widgets are reached by object name. A test that
// opens the modal key dialog must arm answer_key_dialog() before it clicks Add or Edit, because
// the click does not return until the dialog closes.
class KeySelector : public GuiTest
{
protected:
    QComboBox* combo() { return selector.findChild<QComboBox*>("m_key_combo"); }
    QToolButton* button(const char* name) { return selector.findChild<QToolButton*>(name); }
    // These are the texts as displayed, so the same key reads "a" normally and "a (0a)" while keys
    // are shown.
    QStringList items()
    {
        QStringList texts;
        for (int i = 0; i < combo()->count(); ++i)
            texts << combo()->itemText(i);
        return texts;
    }
    QString key_file(const std::string& name, const std::string& content)
    {
        // The folder is made on first use and then shared, so files of one test lie side by side,
        // and writing the same name again replaces the content.
        if (m_keys_folder.empty())
            m_keys_folder = temporary_folder("keys");
        const std::string path = m_keys_folder + "/" + name;
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the path is handed out.
        std::ofstream(path) << content;
        return QString::fromStdString(path);
    }
    // Answers the next key entry dialog: fills it as the user would and presses OK.
    void answer_key_dialog(const QString& name, const QString& key, bool show_key = false)
    {
        // The timer fires once an event loop runs, which is the loop of the modal dialog opened by
        // the click that follows. The arguments are captured by copy because this function has
        // returned by then.
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<ZYD_DLG_KEY_ENTRY*>(QApplication::activeModalWidget());
            // A failed ASSERT leaves the lambda only, so no null dialog is used below.
            ASSERT_NE(dialog, nullptr);
            // What the dialog was opened with is saved before it is overwritten, so the test can
            // check the starting values for Add and Edit.
            seen_name = dialog->get_key_name();
            seen_key = dialog->get_key();
            dialog->set_key_name(name);
            dialog->set_key(key);
            // The confirmation is given the same text as the key, so OnOK() has no mismatch to
            // report.
            dialog->set_confirm(key);
            dialog->set_show_key(show_key);
            dialog->OnOK();
        });
    }

    // Eight bits, so each valid key in these tests has two hexadecimal digits.
    ZYD_KEY_ENTRY_EDIT selector{8, QString()};
    QString seen_name, seen_key;
    std::string m_keys_folder;
};

TEST_F(KeySelector, NewSelectorHasNoKeys)
{
    EXPECT_EQ(combo()->count(), 0);
    // Without arguments get_key() gives the name of the current key, not its digits; here there is
    // no current key.
    EXPECT_EQ(selector.get_key(), "");
    for (const char* name : {"m_edit_button", "m_delete_button", "m_show_button"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_TRUE(button("m_add_button")->isEnabled());
}

TEST_F(KeySelector, KeyFilesMergeAfterTypedKeysAndReplaceTheirOwnEntries)
{
    // The signal carries the key's digits, not its name. It is matched by its text signature at
    // run time, so a misspelling is not a compile error.
    QSignalSpy changed(&selector, SIGNAL(keyEntryEditChanged(const QString&)));
    ASSERT_TRUE(selector.add_key("typed", "01"));
    const QString first = key_file("first.txt", "zeta 0f\n# comment\nalpha 1a\n");
    const QString second = key_file("second.txt", "beta bb\n");
    selector.populate_key_combo(first);
    // The blank name of the comment line sorts first among the file's keys.
    EXPECT_EQ(items(), (QStringList{"typed", "", "alpha", "zeta"}));
    // Loading a file adds entries but leaves the typed key current.
    EXPECT_EQ(combo()->currentIndex(), 0);
    EXPECT_EQ(changed.last().at(0).toString(), "01");
    selector.populate_key_combo(second);
    EXPECT_EQ(items(), (QStringList{"typed", "", "alpha", "zeta", "beta"}));

    // Reading the first file again replaces its entries, after the others.
    std::ofstream(first.toStdString()) << "alpha 2b\n# again\n";
    selector.populate_key_combo(first);
    // The old blank, alpha and zeta entries go, which moves beta up to index 1, and the new blank
    // and alpha follow it. Since zeta is no longer in the file it disappears, and alpha is now at
    // index 3.
    EXPECT_EQ(items(), (QStringList{"typed", "beta", "", "alpha"}));
    QString id, value;
    ASSERT_TRUE(selector.get_key(3, id, value));
    EXPECT_EQ(value, "2b");
}

// A key file is taken whole or not at all: "other 02" and "good 04" are valid lines ahead of the
// offending ones, yet neither reaches the list.
TEST_F(KeySelector, RefusedKeyFilesAndNamesAreReported)
{
    ASSERT_TRUE(selector.add_key("typed", "01"));
    const QString clash = key_file("clash.txt", "other 02\ntyped 03\n");
    const QString bad = key_file("bad.txt", "good 04\nworse xyz\n");
    const struct
    {
        QString file;
        QString text;
    } refused[] = {
        {clash, "The key file " + clash + " was not loaded: the key name typed is already in use."},
        {bad, "Cannot read the key file " + bad + "."},
        {"/no/such/keys.txt", "Cannot read the key file /no/such/keys.txt."},
    };
    for (const auto& c : refused)
    {
        MODAL_WATCHER watcher;
        selector.populate_key_combo(c.file);
        ASSERT_EQ(watcher.seen().size(), 1u) << c.file.toStdString();
        EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Warning);
        EXPECT_EQ(watcher.seen()[0].text, c.text);
        EXPECT_EQ(items(), QStringList{"typed"});
    }

    MODAL_WATCHER watcher;
    EXPECT_FALSE(selector.add_key("typed", "05"));
    // Names are compared with case, so Typed is accepted beside typed. The single watcher covers
    // both calls, and its one box belongs to the first.
    EXPECT_TRUE(selector.add_key("Typed", "06"));
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(watcher.seen()[0].text, "Fail to add key typed because it has already existed.");
    EXPECT_EQ(items(), (QStringList{"typed", "Typed"}));
}

TEST_F(KeySelector, DeletingAMiddleEntryLeavesNoCurrentKey)
{
    for (const char* name : {"a", "b", "c"})
        ASSERT_TRUE(selector.add_key(name, "0a"));
    combo()->setCurrentIndex(1);
    // The spy starts after the selection has changed, so it records only what the deletion emits.
    QSignalSpy changed(&selector, SIGNAL(keyEntryEditChanged(const QString&)));
    button("m_delete_button")->click();
    EXPECT_EQ(items(), (QStringList{"a", "c"}));
    // No neighbour takes over the selection: the index is -1, the last signal carries an empty
    // key, and Delete is disabled.
    EXPECT_EQ(combo()->currentIndex(), -1);
    EXPECT_EQ(selector.get_key(), "");
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toString(), "");
    EXPECT_FALSE(button("m_delete_button")->isEnabled());
}

TEST_F(KeySelector, ShowListsKeysBesideTheirNames)
{
    ASSERT_TRUE(selector.add_key("a", "0a"));
    ASSERT_TRUE(selector.add_key("b", "0b"));
    button("m_show_button")->click();
    EXPECT_EQ(items(), (QStringList{"a (0a)", "b (0b)"}));
    // The key added last is current, and rewriting the item texts leaves it so.
    EXPECT_EQ(combo()->currentIndex(), 1);
    // A key added while showing is on is listed with its digits at once.
    ASSERT_TRUE(selector.add_key("c", "0c"));
    EXPECT_EQ(items().last(), "c (0c)");
    button("m_show_button")->click();
    EXPECT_EQ(items(), (QStringList{"a", "b", "c"}));
}

TEST_F(KeySelector, AddAndEditGoThroughTheKeyEntryDialog)
{
    QSignalSpy changed(&selector, SIGNAL(keyEntryEditChanged(const QString&)));
    answer_key_dialog("typed", "ab");
    button("m_add_button")->click();
    EXPECT_EQ(seen_name, "");
    EXPECT_EQ(items(), QStringList{"typed"});
    EXPECT_EQ(selector.get_key(), "typed");
    EXPECT_EQ(changed.last().at(0).toString(), "ab");

    // Edit starts from the current key and keeps its place; ticking "Show entered keys" in the
    // dialog shows the keys in the list too.
    ASSERT_TRUE(selector.add_key("other", "cd"));
    // The key just added is not the one to edit, so the first is selected explicitly.
    combo()->setCurrentIndex(0);
    answer_key_dialog("renamed", "ef", true);
    button("m_edit_button")->click();
    EXPECT_EQ(seen_name, "typed");
    EXPECT_EQ(seen_key, "ab");
    // The edited key stays at index 0 under its new name, and both entries show their digits
    // because the dialog was closed with showing ticked.
    EXPECT_EQ(items(), (QStringList{"renamed (ef)", "other (cd)"}));
    EXPECT_EQ(selector.get_key(), "renamed");
}
} // namespace
