// The framework's menu set and toolbars. Windows address menu members by position, so every
// position below is part of the framework's interface: never reorder. Members the stand-in has
// no function for are placeholders, built hidden and disabled, so nothing offers work that is
// not done; a window that shows one takes that on itself.
#include <QAction>
#include <QActionEvent>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "fio_path.h"
#include "vui_frame_wnd.h"
#include "vui_messages_pane.h"

namespace
{
// Tells how a table row is built. Each kind yields exactly one action, separators and placeholders
// included, which keeps a row's index equal to its position in the finished menu.
enum class KIND
{
    ACTION,      // a member with a function, connected by name below
    PLACEHOLDER, // hidden and disabled
    SEPARATOR,
    SUBMENU,     // a submenu with a function
    PLACEHOLDER_SUBMENU
};

// One row of a menu. The name becomes the action's object name, by which build_menus and
// update_toolbar find it, so it must be unique in the window. The text is the label before
// translation.
struct MEMBER
{
    KIND kind;
    const char* name;
    const char* text;
};

constexpr MEMBER SEPARATOR{KIND::SEPARATOR, "", ""};

struct MENU
{
    const char* text;
    std::vector<MEMBER> members;
};

// Position 2's member 0 is the messages pane's own toggle, inserted where the table says.
const std::vector<MENU>& menu_table()
{
    // Separators count as positions: Save is member 9 of File because those at 2 and 8 are
    // counted. Deleting row 3 would move Save to 8 and shift all that follows, so a member without
    // a function stays as a placeholder, and a new one belongs at the end.
    static const std::vector<MENU> menus = {
        {"&File",
         {
             {KIND::PLACEHOLDER, "file_new", "&New"},                           // 0
             {KIND::ACTION, "file_open", "&Open..."},                           // 1
             SEPARATOR,                                                         // 2
             {KIND::PLACEHOLDER, "file_new_project", "New &Project..."},        // 3
             {KIND::PLACEHOLDER, "file_open_project", "Open P&roject..."},      // 4
             {KIND::PLACEHOLDER, "file_save_project", "Sa&ve Project"},         // 5
             {KIND::PLACEHOLDER, "file_close_project", "Clos&e Project"},       // 6
             {KIND::PLACEHOLDER, "file_project_settings", "Project Se&ttings..."}, // 7
             SEPARATOR,                                                         // 8
             {KIND::ACTION, "file_save", "&Save"},                              // 9
             {KIND::ACTION, "file_save_as", "Save &As..."},                     // 10
             {KIND::PLACEHOLDER, "file_save_all", "Save A&ll"},                 // 11
             {KIND::PLACEHOLDER, "file_close", "&Close"},                       // 12
             {KIND::PLACEHOLDER_SUBMENU, "file_export", "Expor&t"},             // 13
             SEPARATOR,                                                         // 14
             {KIND::PLACEHOLDER, "file_page_setup", "Page Set&up..."},          // 15
             {KIND::PLACEHOLDER, "file_print", "&Print..."},                    // 16
             {KIND::PLACEHOLDER, "file_import", "&Import..."},                  // 17
             {KIND::PLACEHOLDER, "file_recent_projects", "Recent Pro&jects"},   // 18
             {KIND::PLACEHOLDER, "file_settings", "Settin&gs..."},              // 19
             SEPARATOR,                                                         // 20
             {KIND::ACTION, "file_exit", "E&xit"},                              // 21
             SEPARATOR,                                                         // 22
             {KIND::SUBMENU, "file_recent_files", "Recent &Files"},             // 23
         }},
        {"&Edit",
         {
             {KIND::PLACEHOLDER, "edit_undo", "&Undo"},
             {KIND::PLACEHOLDER, "edit_redo", "&Redo"},
             SEPARATOR,
             {KIND::PLACEHOLDER, "edit_find", "&Find..."},
         }},
        {"&View",
         {
             {KIND::ACTION, "view_messages", "&Messages"},                      // 0
             {KIND::ACTION, "view_status_bar", "&Status Bar"},                  // 1
             {KIND::PLACEHOLDER, "view_navigator", "&Navigator"},               // 2
             {KIND::PLACEHOLDER, "view_search_results", "Search &Results"},     // 3
             {KIND::PLACEHOLDER, "view_test_log", "&Test Log"},                 // 4
             {KIND::PLACEHOLDER, "view_tasks", "T&asks"},                       // 5
             {KIND::PLACEHOLDER, "view_reports", "Re&ports"},                   // 6
             {KIND::ACTION, "view_restore_layout", "Restore &Default Layout"},  // 7
             SEPARATOR,                                                         // 8
             {KIND::PLACEHOLDER, "view_full_screen", "&Full Screen"},           // 9
         }},
        {"&Project",
         {
             {KIND::PLACEHOLDER, "project_add_files", "&Add Files..."},
             {KIND::PLACEHOLDER, "project_properties", "&Properties..."},
         }},
        {"&Build",
         {
             {KIND::PLACEHOLDER, "build_start", "&Start"},
             {KIND::PLACEHOLDER, "build_stop", "S&top"},
         }},
        {"&Run",
         {
             {KIND::PLACEHOLDER, "run_start", "&Run"},
         }},
        {"&Tools",
         {
             {KIND::PLACEHOLDER, "tools_options", "&Options..."},
         }},
        {"&Window",
         {
             {KIND::PLACEHOLDER, "window_cascade", "&Cascade"},                 // 0
             {KIND::PLACEHOLDER, "window_tile", "&Tile"},                       // 1
             {KIND::PLACEHOLDER, "window_detach", "&Detach Window"},            // 2
         }},
        {"&Help",
         {
             {KIND::PLACEHOLDER, "help_contents", "&Contents"},                 // 0
             {KIND::PLACEHOLDER, "help_search", "&Search"},                     // 1
             {KIND::PLACEHOLDER, "help_index", "&Index"},                       // 2
             SEPARATOR,                                                         // 3
             {KIND::PLACEHOLDER, "help_release_notes", "&Release Notes"},       // 4
             {KIND::PLACEHOLDER, "help_known_issues", "&Known Issues"},         // 5
             SEPARATOR,                                                         // 6
             {KIND::PLACEHOLDER, "help_support", "Technical S&upport"},         // 7
             {KIND::PLACEHOLDER, "help_training", "&Training"},                 // 8
             SEPARATOR,                                                         // 9
             {KIND::PLACEHOLDER, "help_updates", "Check for &Updates"},         // 10
             {KIND::PLACEHOLDER, "help_about", "&About"},                       // 11
             {KIND::SUBMENU, "help_documentation", "&Documentation"},           // 12
         }},
    };
    return menus;
}

// The name serves untranslated as object name and category key; only the title shown is
// translated.
struct TOOLBAR
{
    const char* name;
    QStringList buttons; // the predefined buttons, in order
};

// The buttons are object names from menu_table, so a toolbar shares the menu's QAction with its
// state and visibility. Applications and Processing list placeholders alone and show no button
// until a window shows those members.
const std::vector<TOOLBAR>& toolbar_table()
{
    static const std::vector<TOOLBAR> toolbars = {
        {"File", {"file_open", "separator", "file_save"}},
        {"Standard", {"file_save_as"}},
        {"Utility Windows", {"view_messages"}},
        {"Applications", {"tools_options"}},
        {"Processing", {"build_start", "build_stop"}},
    };
    return toolbars;
}

// A menu bar takes each menu's mnemonic as a shortcut, shown or hidden: a hidden menu's would
// take Alt+<letter> from a shown button or label of the same letter (the two become ambiguous,
// and the key only moves the focus). A hidden menu's title keeps its text without the mnemonic
// until the menu is shown again.
class HIDDEN_MENU_MNEMONICS : public QObject
{
public:
    using QObject::QObject;

    // The menu bar gets these events when a menu is added or its action changes, which includes
    // hiding and showing. The event is passed on, so the bar still handles it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionChanged)
            follow_visibility(static_cast<QActionEvent*>(event)->action());
        return QObject::eventFilter(watched, event);
    }

private:
    // Dynamic property that keeps the full title while the mnemonic is off; a valid value marks a
    // stripped title.
    static constexpr const char* TITLE = "vui_title_with_mnemonic";

    // Hiding "&Run" stores "&Run" and leaves "Run"; showing it puts "&Run" back and clears the
    // store. A title without a mnemonic is left alone.
    static void follow_visibility(QAction* menu)
    {
        const QVariant title = menu->property(TITLE);
        if (menu->isVisible() && title.isValid())
        {
            // Cleared before setText, which raises another ActionChanged that comes back here at
            // once: with the property still set, that inner call would start the same restore
            // again.
            menu->setProperty(TITLE, QVariant());
            menu->setText(title.toString());
        }
        else if (!menu->isVisible() && !title.isValid() && !QKeySequence::mnemonic(menu->text()).isEmpty())
        {
            // Stored before setText overwrites the title; the nested event then finds it valid and
            // does nothing.
            menu->setProperty(TITLE, menu->text());
            menu->setText(without_mnemonic(menu->text()));
        }
    }

    // "&&" is a plain "&" and stays.
    static QString without_mnemonic(const QString& text)
    {
        // "R&&D &Tools" becomes "R&&D Tools": the pair is copied whole and its second half
        // skipped, while the "&" before T is dropped. A lone "&" at the end is dropped too.
        QString plain;
        for (int i = 0; i < text.size(); ++i)
        {
            if (text[i] != '&')
                plain += text[i];
            else if (i + 1 < text.size() && text[i + 1] == '&')
            {
                plain += QStringLiteral("&&");
                ++i;
            }
        }
        return plain;
    }
};

// Marks a separator in a button list and must match the word used in toolbar_table.
const QString SEPARATOR_BUTTON = QStringLiteral("separator");
const QString ATTACHED_DETACHED = QStringLiteral("Attached/Detached");

QAction* add_member(QMenu* menu, const MEMBER& member)
{
    QAction* action = nullptr;
    switch (member.kind)
    {
    case KIND::SEPARATOR:
        return menu->addSeparator();
    case KIND::SUBMENU:
    case KIND::PLACEHOLDER_SUBMENU:
        // A submenu appears in its parent as its menuAction, so the name and flags below go on
        // that action.
        action = menu->addMenu(QMenu::tr(member.text))->menuAction();
        break;
    case KIND::ACTION:
    case KIND::PLACEHOLDER:
        action = menu->addAction(QMenu::tr(member.text));
        break;
    }
    action->setObjectName(member.name);
    if (member.kind == KIND::PLACEHOLDER || member.kind == KIND::PLACEHOLDER_SUBMENU)
    {
        // The action is already in the menu, so later positions hold. The two flags are separate:
        // a window that puts the member to use has to show it and enable it.
        action->setVisible(false);
        action->setEnabled(false);
    }
    return action;
}
} // namespace

// Builds the menus from the table, then connects the working members by name. The messages pane
// must exist by now, since its toggle becomes a menu member.
void VUI_FRAME_WND::build_menus()
{
    // Installed before the first menu is added, so it sees each one arrive. The menu bar owns it.
    menuBar()->installEventFilter(new HIDDEN_MENU_MNEMONICS(menuBar()));
    for (const MENU& table : menu_table())
    {
        QMenu* menu = menuBar()->addMenu(tr(table.text));
        for (const MEMBER& member : table.members)
        {
            // The pane's toggle keeps its check mark in step with the pane, which a new action
            // would not. Added in its row's turn, it takes position 0 of View, and the table's
            // name lets the toolbars find it.
            if (std::string(member.name) == "view_messages")
            {
                QAction* toggle = m_messages_pane->toggleViewAction();
                toggle->setObjectName(member.name);
                toggle->setText(tr(member.text));
                menu->addAction(toggle);
                continue;
            }
            add_member(menu, member);
        }
    }
    // findChild gives null for an unknown name, and the lines below rely on getting an action, so
    // a member must be renamed here and in the table together.
    auto action = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    action("file_open")->setShortcut(QKeySequence::Open);
    action("file_save")->setShortcut(QKeySequence::Save);
    action("file_exit")->setShortcut(QKeySequence::Quit);
    connect(action("file_open"), &QAction::triggered, this, &VUI_FRAME_WND::on_open_action);
    connect(action("file_save"), &QAction::triggered, this, &VUI_FRAME_WND::save_current_document);
    // The triggered signal carries a checked flag, not a path, so the lambda supplies a
    // default-built one.
    connect(action("file_save_as"), &QAction::triggered, this, [this] { save_as(FIO_PATH()); });
    connect(action("file_exit"), &QAction::triggered, this, &QWidget::close);
    QAction* status_bar = action("view_status_bar");
    status_bar->setCheckable(true);
    // Checked before the connection is made, so the starting state does not call
    // status_display_set_visible.
    status_bar->setChecked(true);
    connect(status_bar, &QAction::toggled, this, &VUI_FRAME_WND::status_display_set_visible);
    connect(action("view_restore_layout"), &QAction::triggered, this, &VUI_FRAME_WND::restore_default_layout);
    // A plain action has no menu, so this row must stay a SUBMENU. The list is filled each time
    // the menu is about to open.
    m_recent_files_menu = action("file_recent_files")->menu();
    connect(m_recent_files_menu, &QMenu::aboutToShow, this, &VUI_FRAME_WND::fill_recent_files_menu);
}

// Must run after build_menus: update_toolbar passes over names it cannot find, so without the
// actions the bars would stay empty.
void VUI_FRAME_WND::build_toolbars()
{
    for (const TOOLBAR& table : toolbar_table())
    {
        QToolBar* toolbar = addToolBar(tr(table.name));
        // Set before update_toolbar, which finds the bar by this name.
        toolbar->setObjectName(table.name);
        update_toolbar(table.name, table.buttons);
    }
    // The entity selector of the standard toolbar; the stand-in has no entities to offer.
    auto* combo = new QComboBox(this);
    combo->setObjectName("standard_combo");
    combo->setEnabled(false);
    // Added after the loop, because update_toolbar clears a bar before filling it.
    get_toolbar("Standard")->addWidget(combo);
    m_toolbar_combos.append(combo);
}

// QMap sorts by key, so callers meet Applications first and Utility Windows last, not the order of
// the toolbars.
QMap<QString, QStringList> VUI_FRAME_WND::get_toolbar_categories() const
{
    QMap<QString, QStringList> categories;
    for (const TOOLBAR& table : toolbar_table())
        categories.insert(table.name, get_toolbar_category(table.name));
    categories.insert(ATTACHED_DETACHED, get_toolbar_category(ATTACHED_DETACHED));
    return categories;
}

// For a toolbar, its default buttons without separators: File gives file_open and file_save. An
// unknown name gives an empty list.
QStringList VUI_FRAME_WND::get_toolbar_category(const QString& name) const
{
    if (name == ATTACHED_DETACHED)
        return {"window_detach"};
    QStringList buttons = get_predefined_toolbar_buttons(name);
    buttons.removeAll(SEPARATOR_BUTTON);
    return buttons;
}

// Reads the table, not the live bar, so changes made by update_toolbar do not show here.
// Separators stay in, so the list can go straight to update_toolbar to restore the default.
QStringList VUI_FRAME_WND::get_predefined_toolbar_buttons(const QString& name) const
{
    for (const TOOLBAR& table : toolbar_table())
        if (name == table.name)
            return table.buttons;
    return {};
}

// Replaces the whole content of a bar, in the order given; an empty list empties it, and an
// unknown bar name changes nothing.
void VUI_FRAME_WND::update_toolbar(const QString& name, const QStringList& buttons)
{
    QToolBar* toolbar = get_toolbar(name);
    if (toolbar == nullptr)
        return;
    // Takes the menus' actions off the bar without deleting them, so they can be added again
    // below.
    toolbar->clear();
    for (const QString& button : buttons)
    {
        // Tested first, so the marker is not looked up as an action. A name no action bears is
        // skipped.
        if (button == SEPARATOR_BUTTON)
            toolbar->addSeparator();
        else if (QAction* action = findChild<QAction*>(button))
            toolbar->addAction(action);
    }
}

QToolBar* VUI_FRAME_WND::get_toolbar(const QString& name) const
{
    // addToolBar makes each bar a direct child of the window, so a bar of the same name deeper
    // inside is not taken. Null when there is none.
    return findChild<QToolBar*>(name, Qt::FindDirectChildrenOnly);
}
