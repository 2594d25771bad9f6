// The window's share of the framework's menus and toolbars, and the user guide.
#include "zyd_frame_wnd.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <initializer_list>
#include <string>

#include "bfcq_widgets.h"
#include "gen_util.h"
#include "thr_drl.h"
#include "thr_drl_entry_points.h"
#include "vui_settings.h"
#include "zyd_gui_internal.h"

namespace
{
// Fits the framework's menu bar and toolbars to this window. create_menus hides all top-level
// menus, then shows the ones the window uses, picks their members by fixed position and adds the
// user guide action under Help. Lookups go through member and submenu, which report an internal
// error and return null, so create_menus stops at the first mismatch and leaves the later steps
// undone. It stores the file actions in m_file_actions, which set_file_actions_enabled switches
// while output files are being generated.
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_frame_wnd_menus";

// The framework's menus and members by position.
constexpr int FILE_MENU = 0;
constexpr int MENU_2 = 2;
constexpr int MENU_7 = 7;
constexpr int HELP_MENU = 8;
// create_menus indexes this array up to the size of m_file_actions, so that member must not have
// more than three entries.
constexpr std::array<int, 3> FILE_ACTIONS = {1, 9, 10}; // Open, Save, Save As
constexpr int HELP_SUBMENU = 12;

// The action at a position, or null after an internal error: a framework whose menus are
// shorter than the window expects must not be indexed past the end.
QAction* member(const QList<QAction*>& actions, int position, int line)
{
    if (position < 0 || position >= actions.size())
    {
        zyd_gui::internal_error(("position " + std::to_string(position) + " < member count").c_str(), SOURCE_UNIT, line);
        return nullptr;
    }
    return actions.at(position);
}

// A null action passes through without a report because member has already made one, so the two
// calls can be nested. Only an action that carries no menu is reported here.
QMenu* submenu(QAction* action, int line)
{
    QMenu* menu = action != nullptr ? action->menu() : nullptr;
    if (action != nullptr && menu == nullptr)
        zyd_gui::internal_error("menu != nullptr", SOURCE_UNIT, line);
    return menu;
}

// Sets each member's visibility and enabled state; false when a position is missing.
bool show_members(QMenu* menu, std::initializer_list<int> positions, bool shown, int line)
{
    // Members are changed one at a time, so those ahead of a missing position have already been
    // switched when false is returned.
    for (int position : positions)
    {
        QAction* action = member(menu->actions(), position, line);
        if (action == nullptr)
            return false;
        action->setVisible(shown);
        action->setEnabled(shown);
    }
    return true;
}

// Refilled with its predefined buttons without separators, then hidden.
void refill_and_hide(VUI_FRAME_WND& window, QToolBar* toolbar, const QString& name)
{
    window.update_toolbar(name, window.get_predefined_toolbar_buttons(name));
    // The separators can only go after the refill, which may bring them in. actions() returns a
    // copy of the list, so removing entries does not disturb the loop.
    for (QAction* action : toolbar->actions())
        if (action->isSeparator())
            toolbar->removeAction(action);
    toolbar->hide();
}

void remove_toolbar(VUI_FRAME_WND& window, QToolBar* toolbar)
{
    // removeToolBar only takes the toolbar out of the layout and hides it; the object would live
    // on as a child of the window without the delete.
    window.removeToolBar(toolbar);
    delete toolbar;
}
} // namespace

void ZYD_FRAME_WND::create_menus()
{
    VUI_FRAME_WND* main_window = vui_get_main_frame_wnd();
    const QList<QAction*> menus = menuBar()->actions();
    for (QAction* menu : menus)
        menu->setVisible(false);

    QAction* file_action = member(menus, FILE_MENU, __LINE__);
    QMenu* file_menu = submenu(file_action, __LINE__);
    if (file_menu == nullptr)
        return;
    file_action->setVisible(true);
    // A missing position leaves null in its entry and ends the setup, which is why
    // set_file_actions_enabled tests each pointer.
    for (std::size_t i = 0; i < m_file_actions.size(); ++i)
        if ((m_file_actions[i] = member(file_menu->actions(), FILE_ACTIONS[i], __LINE__)) == nullptr)
            return;
    if (!show_members(file_menu, {1, 9, 10}, true, __LINE__) || !show_members(file_menu, {17, 18, 19}, false, __LINE__))
        return;

    if (is_main_window())
    {
        if (!show_members(file_menu, {0, 11, 3, 4, 5, 6, 7, 12, 15, 16}, false, __LINE__) ||
            !show_members(file_menu, {13}, false, __LINE__))
            return;
        QAction* recent = member(file_menu->actions(), 23, __LINE__);
        // The menu itself is not used; the test confirms that position 23 holds a submenu before
        // the action is removed.
        if (submenu(recent, __LINE__) == nullptr)
            return;
        file_menu->removeAction(recent);
    }
    else
    {
        if (!show_members(file_menu, {0}, true, __LINE__) || !show_members(file_menu, {16}, false, __LINE__))
            return;
        QAction* save = member(file_menu->actions(), 9, __LINE__);
        if (save == nullptr)
            return;
        save->setVisible(true);
        // The separator moves Save from position 9 to 10, so lookups by position in this menu must
        // come before it. The pointers in m_file_actions are not affected.
        file_menu->insertSeparator(save);
    }

    if (is_main_window())
    {
        QAction* menu_2_action = member(menus, MENU_2, __LINE__);
        QMenu* menu_2 = submenu(menu_2_action, __LINE__);
        if (menu_2 == nullptr)
            return;
        menu_2_action->setVisible(true);
        const QList<QAction*> members_2 = menu_2->actions();
        // Every position is checked before any member is changed, so the plain at() calls below
        // stay within the list.
        for (int position : {2, 3, 5, 6, 9, 7, 4})
            if (member(members_2, position, __LINE__) == nullptr)
                return;
        for (int position : {2, 3, 5, 6, 9})
            members_2.at(position)->setVisible(false);
        // This runs the action at once, as if the user had chosen it.
        members_2.at(7)->trigger();
        members_2.at(4)->setVisible(tst_is_regtest_mode());
    }

    // The condition is about the main frame window, which need not be this one.
    if (main_window != nullptr && main_window->is_velmora_window())
    {
        QAction* menu_7_action = member(menus, MENU_7, __LINE__);
        QMenu* menu_7 = submenu(menu_7_action, __LINE__);
        if (menu_7 == nullptr)
            return;
        QAction* detach = member(menu_7->actions(), 2, __LINE__);
        if (detach == nullptr)
            return;
        menu_7_action->setVisible(true);
        detach->setEnabled(true);
    }

    // The window is the parent and owns the action; addAction below only lists it in the submenu.
    m_help_action = new QAction(bfcq_get_icon(BFCQ_ICON_USER_GUIDE), tr("Generic Flash Programmer User Guide"), this);
    m_help_action->setObjectName("m_help_action");
    m_help_action->setStatusTip(tr("Open the Generic Flash Programmer page"));
    zyd_gui::safe_connect(m_help_action, SIGNAL(triggered()), this, SLOT(on_gfp_help_menu_action()), SOURCE_UNIT, __LINE__);
    QAction* help_action = member(menus, HELP_MENU, __LINE__);
    QMenu* help_menu = submenu(help_action, __LINE__);
    if (help_menu == nullptr)
        return;
    help_action->setVisible(true);
    QMenu* documentation = submenu(member(help_menu->actions(), HELP_SUBMENU, __LINE__), __LINE__);
    if (documentation == nullptr)
        return;
    documentation->addAction(m_help_action);

    if (is_main_window())
    {
        // A null condition marks a toolbar that may be absent: a missing File toolbar is skipped,
        // while any other missing one is reported and ends the setup.
        const struct
        {
            const char* name;
            bool kept;
            const char* condition;
        } toolbars[] = {
            {"File", true, nullptr},
            {"Standard", false, "standard_toolbar != nullptr"},
            {"Utility Windows", true, "utility_toolbar != nullptr"},
            {"Applications", false, "application_toolbar != nullptr"},
            {"Processing", false, "processing_toolbar != nullptr"},
        };
        for (const auto& entry : toolbars)
        {
            QToolBar* toolbar = get_toolbar(entry.name);
            if (toolbar == nullptr)
            {
                if (entry.condition == nullptr)
                    continue;
                zyd_gui::internal_error(entry.condition, SOURCE_UNIT, __LINE__);
                return;
            }
            if (entry.kept)
                refill_and_hide(*this, toolbar, entry.name);
            else
                remove_toolbar(*this, toolbar);
            // The Standard toolbar has just been deleted, so m_toolbar_combos must not keep
            // entries past this point.
            if (std::string(entry.name) == "Standard")
                m_toolbar_combos.clear();
        }
    }
    status_display_set_visible(false);
}

QMap<QString, QStringList> ZYD_FRAME_WND::get_toolbar_categories() const
{
    if (is_main_window())
        return VUI_FRAME_WND::get_toolbar_categories();
    // A separate window with an MDI area offers just the one category; without such an area it
    // offers none.
    if (main_wnd_has_mdi_area())
    {
        const QString attached_detached = QStringLiteral("Attached/Detached");
        return {{attached_detached, get_toolbar_category(attached_detached)}};
    }
    return {};
}

void ZYD_FRAME_WND::on_gfp_help_menu_action()
{
    void* library = thr_drl_load("sys_wbnq.dll");
    if (library == nullptr)
    {
        zyd_gui::internal_error(thr_drl_get_error(), SOURCE_UNIT, __LINE__);
        return;
    }
    const auto locate = reinterpret_cast<WBNQ_LOCATE_TO_WEB_PAGE_FN>(
        thr_drl_find_function(library, "wbnq_dyn_locate_to_web_page_based_on_url"));
    // locate points into the loaded library, so the call has to finish before the unload. The
    // error text is also read before it, while it still belongs to the failed lookup.
    if (locate != nullptr)
        locate(vui_get_user_guide_url());
    else
        zyd_gui::internal_error(thr_drl_get_error(), SOURCE_UNIT, __LINE__);
    thr_drl_unload(library);
}

void ZYD_FRAME_WND::set_file_actions_enabled(bool enabled)
{
    for (QAction* action : m_file_actions)
        if (action != nullptr)
            action->setEnabled(enabled);
}
