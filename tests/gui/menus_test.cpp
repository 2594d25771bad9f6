// The window's trimming of the framework's menus and toolbars, its toolbar categories, the file
// actions' switch and the user guide.
#include "gui_test.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <cstdlib>
#include <memory>
#include <set>

#include "thr_drl.h"
#include "vui_frame_wnd.h"
#include "vui_messages_pane.h"
#include "vui_settings.h"
#include "zyd_frame_wnd.h"

namespace
{
using Menus = GuiTest;

// The first two places are windows on their own; the other two sit in a framework main window,
// which make() has to create as well.
enum class PLACE
{
    MAIN,
    IDE_MAIN,
    EMBEDDED,
    EMBEDDED_IN_IDE
};

// The switch has no default, so a compiler that checks enumerators can warn when a place is added.
// The return after it serves only values outside the enumeration.
const char* place_name(PLACE place)
{
    switch (place)
    {
    case PLACE::MAIN: return "main";
    case PLACE::IDE_MAIN: return "IDE main";
    case PLACE::EMBEDDED: return "embedded";
    case PLACE::EMBEDDED_IN_IDE: return "embedded in the IDE";
    }
    return "";
}

// The window in its place, and the framework's main window it is embedded in.
struct WINDOWS
{
    // Members are destroyed in reverse order, so the window goes before the host it is embedded
    // in. Swapping the two declarations would turn that round.
    std::unique_ptr<VUI_FRAME_WND> host;
    std::unique_ptr<ZYD_FRAME_WND> window;
};

// The host is built first so that it exists while the window is constructed. The window gets no
// pointer to it, its parent argument being null; for the two main places host stays empty.
WINDOWS make(PLACE place)
{
    WINDOWS windows;
    if (place == PLACE::EMBEDDED)
        windows.host = std::make_unique<VUI_FRAME_WND>(nullptr, VUI_FW_STATE_MAIN);
    if (place == PLACE::EMBEDDED_IN_IDE)
        windows.host = std::make_unique<VUI_FRAME_WND>(nullptr, VUI_FW_STATE_IDE_MAIN);
    // Both embedded places give the window the same state. Whether it is in an IDE then differs
    // only in the state of the host created above.
    const VUI_FW_STATE_ENUM state = place == PLACE::MAIN       ? VUI_FW_STATE_MAIN
                                    : place == PLACE::IDE_MAIN ? VUI_FW_STATE_IDE_MAIN
                                                               : VUI_FW_STATE_EMBEDDED;
    windows.window = std::make_unique<ZYD_FRAME_WND>(nullptr, state, nullptr, Qt::WindowFlags());
    return windows;
}

// Menus are addressed by position in the menu bar, counting hidden ones, so hiding a menu does not
// shift the others. An action without a submenu gives null.
QMenu* menu(QMainWindow& window, int position)
{
    return window.menuBar()->actions().at(position)->menu();
}

// The query is a member function such as &QAction::isVisible, so one helper serves both visibility
// and enabling. A position past the end of the list is left out of the result as if the query had
// said no.
std::set<int> positions(const QList<QAction*>& actions, bool (QAction::*query)() const, std::set<int> among)
{
    std::set<int> chosen;
    for (int position : among)
        if (position < actions.size() && (actions.at(position)->*query)())
            chosen.insert(position);
    return chosen;
}

// The File members the window touches, by their place in the framework's menu.
const std::set<int> TOUCHED = {0, 1, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19};

// One row for each place. The sets hold positions, so a failing comparison prints which menus or
// members differ.
struct EXPECTED
{
    PLACE place;
    std::set<int> visible_menus;
    std::set<int> visible_file_members; // counted before an embedded window's extra separator
    bool toolbars_trimmed;
};

// Being embedded removes menu 2 and adds File member 0, and an IDE adds menu 7. The toolbars are
// trimmed only where the window stands on its own.
const EXPECTED CASES[] = {
    {PLACE::MAIN, {0, 2, 8}, {1, 9, 10}, true},
    {PLACE::IDE_MAIN, {0, 2, 7, 8}, {1, 9, 10}, true},
    {PLACE::EMBEDDED, {0, 8}, {0, 1, 9, 10}, false},
    {PLACE::EMBEDDED_IN_IDE, {0, 7, 8}, {0, 1, 9, 10}, false},
};

// Two modes and four places give eight windows, each built anew, because the trimming is examined
// on a window right after construction.
TEST_F(Menus, TrimmedByPlaceAndRegressionMode)
{
    for (const bool regression : {false, true})
        for (const EXPECTED& c : CASES)
        {
            SCOPED_TRACE(std::string(place_name(c.place)) + (regression ? ", regression mode" : ""));
            // The variable is set before the window is built and removed straight after, so it
            // covers only the construction and does not leak into later tests. The last argument
            // makes setenv() replace an existing value.
            setenv("TST_REGTEST_MODE", regression ? "1" : "0", 1);
            WINDOWS windows = make(c.place);
            ZYD_FRAME_WND& window = *windows.window;
            unsetenv("TST_REGTEST_MODE");

            const QList<QAction*> menus = window.menuBar()->actions();
            ASSERT_GE(menus.size(), 9);
            // QAction::isVisible() is a property of the action and not of the screen, so the
            // window need not be shown for this.
            EXPECT_EQ(positions(menus, &QAction::isVisible, {0, 1, 2, 3, 4, 5, 6, 7, 8}), c.visible_menus);

            QList<QAction*> file = menu(window, 0)->actions();
            const bool main = c.place == PLACE::MAIN || c.place == PLACE::IDE_MAIN;
            if (main)
            {
                EXPECT_EQ(file.size(), 23) << "the recent-files submenu at 23 is removed";
            }
            else
            {
                // The main windows lose one submenu and end with 23 entries; an embedded window
                // keeps it, which makes 24, and gains a separator, which makes 25.
                ASSERT_EQ(file.size(), 25);
                EXPECT_TRUE(file.at(9)->isSeparator()) << "a separator before Save";
                // This changes the local copy of the list, not the menu. With the separator gone,
                // Save is at 9 and Save As at 10 again, so one numbering serves all four places.
                file.removeAt(9);
            }
            EXPECT_EQ(positions(file, &QAction::isVisible, TOUCHED), c.visible_file_members);
            // The same set is expected as for visibility: a member that is hidden must be disabled
            // too.
            EXPECT_EQ(positions(file, &QAction::isEnabled, TOUCHED), c.visible_file_members);
            EXPECT_EQ(file.at(1)->objectName(), "file_open");
            EXPECT_EQ(file.at(9)->objectName(), "file_save");
            EXPECT_EQ(file.at(10)->objectName(), "file_save_as");

            if (main)
            {
                const QList<QAction*> view = menu(window, 2)->actions();
                std::set<int> shown = {0, 1, 7};
                // Regression mode shows one more View member, at position 4, and changes no other
                // expectation in this test.
                if (regression)
                    shown.insert(4);
                EXPECT_EQ(positions(view, &QAction::isVisible, {0, 1, 2, 3, 4, 5, 6, 7, 9}), shown);
            }
            // Enabled by the window for an IDE, where the framework shows it (Qt keeps hidden
            // actions disabled until they are shown).
            const bool ide = c.place == PLACE::IDE_MAIN || c.place == PLACE::EMBEDDED_IN_IDE;
            QAction* detach = menu(window, 7)->actions().at(2);
            detach->setVisible(true);
            EXPECT_EQ(detach->isEnabled(), ide);

            QMenu* documentation = menu(window, 8)->actions().at(12)->menu();
            ASSERT_NE(documentation, nullptr);
            ASSERT_EQ(documentation->actions().size(), 1);
            QAction* guide = documentation->actions().at(0);
            EXPECT_EQ(guide->text(), "Generic Flash Programmer User Guide");
            EXPECT_EQ(guide->statusTip(), "Open the Generic Flash Programmer page");
            EXPECT_FALSE(guide->icon().isNull());

            // Comparing with null gives a bool, so one line covers both outcomes: these toolbars
            // must be absent where trimming applies and present where it does not.
            for (const char* name : {"Standard", "Applications", "Processing"})
                EXPECT_EQ(window.get_toolbar(name) == nullptr, c.toolbars_trimmed) << name;
            EXPECT_EQ(window.findChild<QComboBox*>("standard_combo") == nullptr, c.toolbars_trimmed);
            for (const char* name : {"File", "Utility Windows"})
            {
                QToolBar* toolbar = window.get_toolbar(name);
                ASSERT_NE(toolbar, nullptr) << name;
                // These two toolbars exist in every place and are only hidden by the trimming.
                // isHidden() looks at the widget's own state; isVisible() would be false for all
                // of them, since the window is never shown.
                EXPECT_EQ(toolbar->isHidden(), c.toolbars_trimmed) << name;
                for (QAction* action : toolbar->actions())
                {
                    // The condition can fail only for a trimmed window; elsewhere separators are
                    // allowed.
                    EXPECT_FALSE(c.toolbars_trimmed && action->isSeparator()) << name;
                }
            }
            // Menu and toolbar hold the same QAction object, so enabling or disabling it acts on
            // both.
            EXPECT_TRUE(window.get_toolbar("File")->actions().contains(file.at(1)));
            EXPECT_TRUE(window.statusBar()->isHidden());
        }
}

TEST_F(Menus, FileActionsAreSwitchedTogetherAndComeBackAsTheyWere)
{
    for (const PLACE place : {PLACE::MAIN, PLACE::EMBEDDED})
    {
        SCOPED_TRACE(place_name(place));
        WINDOWS windows = make(place);
        ZYD_FRAME_WND& window = *windows.window;
        const QList<QAction*> file = menu(window, 0)->actions();
        std::set<int> all;
        // Every position is compared, not only the three file actions, so a side effect on another
        // member is noticed as well.
        for (int i = 0; i < file.size(); ++i)
            all.insert(i);
        // This snapshot is the reference for the round trip: after off and on again the enabled
        // set must equal it.
        const std::set<int> enabled = positions(file, &QAction::isEnabled, all);
        std::set<int> actions;
        for (int i = 0; i < file.size(); ++i)
            if (file.at(i)->objectName() == "file_open" || file.at(i)->objectName() == "file_save" ||
                file.at(i)->objectName() == "file_save_as")
                actions.insert(i);

        window.set_file_actions_enabled(false);
        std::set<int> without = enabled;
        for (int i : actions)
            without.erase(i);
        // Exactly the open, save and save as actions may drop out of the enabled set.
        EXPECT_EQ(positions(file, &QAction::isEnabled, all), without);
        window.set_file_actions_enabled(true);
        EXPECT_EQ(positions(file, &QAction::isEnabled, all), enabled);
    }
}

TEST_F(Menus, ToolbarCategoriesByPlace)
{
    {
        WINDOWS windows = make(PLACE::MAIN);
        const auto categories = windows.window->get_toolbar_categories();
        // The qualified call bypasses the window's override and asks the framework's version, so a
        // main window must offer the framework's categories unchanged.
        EXPECT_EQ(categories, windows.window->VUI_FRAME_WND::get_toolbar_categories());
        EXPECT_EQ(categories.size(), 6);
    }
    {
        WINDOWS windows = make(PLACE::EMBEDDED_IN_IDE);
        const auto categories = windows.window->get_toolbar_categories();
        ASSERT_EQ(categories.size(), 1);
        EXPECT_EQ(categories.firstKey(), "Attached/Detached");
        // The one category left to a window embedded in the IDE is the host's, not one of its own.
        // Each block has its own scope, so this host is gone before the next window is built.
        EXPECT_EQ(categories.first(), windows.host->get_toolbar_category("Attached/Detached"));
    }
    {
        WINDOWS windows = make(PLACE::EMBEDDED);
        EXPECT_TRUE(windows.window->get_toolbar_categories().isEmpty());
    }
}

// Catches the addresses the help library hands to the desktop, so no viewer starts.
class URL_CATCHER : public QObject
{
    Q_OBJECT

public:
    // The handler is registered for the whole process and calls the slot by its name, so renaming
    // open() breaks it at run time. This is also why the class needs Q_OBJECT and the moc file
    // included at the end.
    URL_CATCHER() { QDesktopServices::setUrlHandler("file", this, "open"); }
    // Without this the process would keep a handler that points to a destroyed object.
    ~URL_CATCHER() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};

// The same path as in the trimming test: menu 8, its member 12, and the single entry of that
// submenu.
QAction* guide_action(ZYD_FRAME_WND& window)
{
    return menu(window, 8)->actions().at(12)->menu()->actions().at(0);
}

TEST_F(Menus, UserGuideOpensTheSettingsAddressThroughTheHelpLibrary)
{
    WINDOWS windows = make(PLACE::MAIN);
    URL_CATCHER catcher;
    guide_action(*windows.window)->trigger();
    ASSERT_EQ(catcher.urls.size(), 1);
    // With no setting stored, the address opened is the default one, which is a local file and so
    // reaches the catcher.
    EXPECT_EQ(catcher.urls.at(0).toString().toStdString(), vui_get_user_guide_url());
    EXPECT_TRUE(catcher.urls.at(0).isLocalFile());
    EXPECT_TRUE(catcher.urls.at(0).toLocalFile().endsWith("/README.md"));

    // The address is a setting.
    QSettings(QSettings::IniFormat, QSettings::UserScope, "velmora_zyd", "vui")
        .setValue("help/user_guide_url", "file:///opt/guide/index.html");
    // The window is the same as before, so the address must be read when the action is triggered
    // and not once at construction.
    guide_action(*windows.window)->trigger();
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls.at(1), QUrl("file:///opt/guide/index.html"));
    // User settings outlive the test, so the entry is removed to bring back the default address.
    QSettings(QSettings::IniFormat, QSettings::UserScope, "velmora_zyd", "vui").remove("help/user_guide_url");

    // Two triggers give two loads and two unloads: the help library is held only for the length of
    // one call.
    EXPECT_EQ(thr_drl_get_counts().loads, 2);
    EXPECT_EQ(thr_drl_get_counts().unloads, 2);
}

TEST_F(Menus, UserGuideWithoutItsEntryPointReportsAndStillUnloads)
{
    WINDOWS windows = make(PLACE::MAIN);
    URL_CATCHER catcher;
    // The library is registered with no functions, so loading succeeds and the lookup of the entry
    // point fails. The name given here with .dll appears in the error as libsys_wbnq.so.
    thr_drl_register("sys_wbnq.dll", {});
    guide_action(*windows.window)->trigger();
    const auto errors = take_internal_errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].condition, "libsys_wbnq.so: undefined symbol: wbnq_dyn_locate_to_web_page_based_on_url");
    EXPECT_EQ(errors[0].module, "ZYD");
    EXPECT_TRUE(catcher.urls.isEmpty());
    EXPECT_EQ(thr_drl_get_counts().loads, 1);
    // The library is released although the lookup failed, so the counts stay in balance.
    EXPECT_EQ(thr_drl_get_counts().unloads, 1);
}

TEST_F(Menus, UserGuideWithoutTheHelpLibraryReportsAndCallsNothing)
{
    WINDOWS windows = make(PLACE::MAIN);
    URL_CATCHER catcher;
    const std::string empty = temporary_folder("no_libraries");
    // An empty folder becomes the only place to search, which makes the load itself fail, one step
    // earlier than in the test above.
    thr_drl_set_search_folders({empty});
    guide_action(*windows.window)->trigger();
    const auto errors = take_internal_errors();
    ASSERT_EQ(errors.size(), 1u);
    // rfind() with position 0 can match only at the start, so a result of 0 means that the message
    // begins with this path. The rest comes from the system's loader, so just one phrase of it is
    // checked.
    EXPECT_EQ(errors[0].condition.rfind(empty + "/libsys_wbnq.so: ", 0), 0u) << errors[0].condition;
    EXPECT_NE(errors[0].condition.find("No such file"), std::string::npos) << errors[0].condition;
    EXPECT_TRUE(catcher.urls.isEmpty());
    // A failed load is not counted, and there is nothing to unload after it.
    EXPECT_EQ(thr_drl_get_counts().loads, 0);
    EXPECT_EQ(thr_drl_get_counts().unloads, 0);
}

// Without a program for web addresses (the offscreen platform has none), a box names the address
// for the user to open elsewhere.
TEST_F(Menus, UserGuideWithoutAViewerNamesTheAddressInABox)
{
    // No URL_CATCHER is created here. It handles only file addresses, and this one is https.
    WINDOWS windows = make(PLACE::MAIN);
    QSettings(QSettings::IniFormat, QSettings::UserScope, "velmora_zyd", "vui")
        .setValue("help/user_guide_url", "https://guide.example/gfp/index.html");
    MODAL_WATCHER watcher;
    guide_action(*windows.window)->trigger();
    // The setting is removed before the checks, because a failing ASSERT returns at once and would
    // leave the address behind for other tests.
    QSettings(QSettings::IniFormat, QSettings::UserScope, "velmora_zyd", "vui").remove("help/user_guide_url");
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(watcher.seen()[0].text,
              "No program is set to open https://guide.example/gfp/index.html. Open it in a program of your choice.");
}

// Every mnemonic the window shows, on each tab in turn, does what its item does: a shown menu
// opens, a tab becomes current, a button is pressed, a label's field takes the focus. The
// framework's hidden menus (Edit, Project, Build, Run, Tools, Window) hold none: Alt+R presses
// Reset, not the hidden Run menu's title.
TEST_F(Menus, EveryShownMnemonicDoesItsItemsWork)
{
    WINDOWS windows = make(PLACE::MAIN);
    ZYD_FRAME_WND& window = *windows.window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* tabs = window.findChild<QTabWidget*>();
    // A disabled tab does not react to its mnemonic, so all are enabled before the keys are tried.
    for (int tab = 0; tab < tabs->count(); ++tab)
        tabs->setTabEnabled(tab, true);
    const auto press = [&](const QString& text) {
        // The offscreen platform may leave a closed menu or box active.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // For "&File" this gives Alt+F. The mask below strips the Alt part to leave the bare key,
        // and Alt is then passed separately as the modifier.
        const QKeySequence mnemonic = QKeySequence::mnemonic(text);
        EXPECT_FALSE(mnemonic.isEmpty()) << text.toStdString();
        // An empty sequence has no first element to read, so the key press is skipped after the
        // failure has been recorded.
        if (!mnemonic.isEmpty())
            QTest::keyClick(&window, Qt::Key(mnemonic[0] & ~Qt::MODIFIER_MASK), Qt::AltModifier);
    };
    // The window is shown here, so isVisible() reflects the screen and leaves out controls that
    // lie on another tab.
    const auto shows_mnemonic = [](const QWidget* widget, const QString& text) {
        return widget->isVisible() && !QKeySequence::mnemonic(text).isEmpty();
    };
    std::set<std::string> pressed;

    for (QAction* menu_action : window.menuBar()->actions())
    {
        if (!menu_action->isVisible())
        {
            EXPECT_TRUE(QKeySequence::mnemonic(menu_action->text()).isEmpty()) << menu_action->text().toStdString();
            continue;
        }
        SCOPED_TRACE(menu_action->text().toStdString());
        press(menu_action->text());
        // The menu may open a moment after the key press, so the condition is polled for up to a
        // second.
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu_action->menu()->isVisible(); }, 1000));
        QTest::keyClick(menu_action->menu(), Qt::Key_Escape);
        QTest::keyClick(window.menuBar(), Qt::Key_Escape); // and the menu bar's keyboard mode
        EXPECT_FALSE(menu_action->menu()->isVisible());
        pressed.insert(menu_action->text().toStdString());
    }
    for (int tab = 0; tab < tabs->count(); ++tab)
    {
        // Another tab is made current first, so that the key press has something to change: tab 0
        // is tried from tab 1, and the others from tab 0.
        tabs->setCurrentIndex(tab == 0 ? 1 : 0);
        SCOPED_TRACE(tabs->tabText(tab).toStdString());
        press(tabs->tabText(tab));
        EXPECT_EQ(tabs->currentIndex(), tab);
        pressed.insert(tabs->tabText(tab).toStdString());
    }
    for (int tab = 0; tab < tabs->count(); ++tab)
    {
        tabs->setCurrentIndex(tab);
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        {
            // Hidden and disabled buttons cannot be pressed by key, and buttons belonging to a tab
            // bar are part of Qt's own widget, not of the window's form.
            if (!shows_mnemonic(button, button->text()) || !button->isEnabled() || qobject_cast<QTabBar*>(button->parent()))
                continue;
            SCOPED_TRACE(button->text().toStdString());
            QSignalSpy clicked(button, &QAbstractButton::clicked);
            // The watcher is in place before the press because a box opened by the button would
            // wait for an answer. A new one is made for each button.
            MODAL_WATCHER watcher(QMessageBox::No); // Reset asks, Generate refuses
            press(button->text());
            EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() == 1; }, 1000)); // an animated click
            pressed.insert(button->text().toStdString());
        }
        for (QLabel* label : window.findChildren<QLabel*>())
        {
            // A label does nothing by itself: its mnemonic passes the focus to its buddy, so one
            // without a buddy has no effect to test.
            if (!shows_mnemonic(label, label->text()) || label->buddy() == nullptr)
                continue;
            SCOPED_TRACE(label->text().toStdString());
            press(label->text());
            EXPECT_TRUE(label->buddy()->hasFocus());
            pressed.insert(label->text().toStdString());
        }
    }
    // The comparison is exact in both directions, so a new mnemonic fails the test just as a lost
    // one does. A control seen on several tabs counts once, since this is a set.
    EXPECT_EQ(pressed, (std::set<std::string>{"&File", "&View", "&Help", "&Output Files", "&Input Files",
                                               "&Configuration Device", "&Reset", "&Generate"}));
}

} // namespace

#include "menus_test.moc"
