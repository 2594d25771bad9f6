/*
 * Gives the application's main windows their shared behaviour and keeps a process-wide list of the
 * frames that exist. A frame enters the list in its constructor and leaves it in its destructor;
 * the list settles which frame is the main window and answers whether a document is shown. Opening
 * has two paths: the routed open_file checks the path and hands it to the shared frame manager,
 * which only records the request, while the one-argument open_file makes the path this window's
 * current document. Both the Open action and the recent files menu end in the routed one.
 */
#include "vui_frame_wnd.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>

#include <algorithm>

#include "bfcq_native_file_dlg.h"
#include "vui_internal.h"
#include "vui_messages_pane.h"
#include "vui_settings.h"

namespace
{
struct FRAME_REGISTRY
{
    // The pointers are borrowed: the list never deletes a frame.
    std::vector<VUI_FRAME_WND*> frames;
    VUI_FRAME_WND* main = nullptr;
};

FRAME_REGISTRY& registry()
{
    static FRAME_REGISTRY frames;
    return frames;
}

const QString WINDOW_TITLE = QStringLiteral("Orvanta");
constexpr int MESSAGES_PANE_HEIGHT = 120;
} // namespace

void vui_register_frame(VUI_FRAME_WND* frame, bool may_be_main)
{
    registry().frames.push_back(frame);
    // The first eligible frame wins and a later one does not displace it. Embedded frames pass
    // false here.
    if (may_be_main && registry().main == nullptr)
        registry().main = frame;
}

void vui_unregister_frame(VUI_FRAME_WND* frame)
{
    auto& frames = registry().frames;
    frames.erase(std::remove(frames.begin(), frames.end(), frame), frames.end());
    // No successor is picked among the remaining frames. There is no main window until another
    // eligible frame registers or vui_make_main_frame names one.
    if (registry().main == frame)
        registry().main = nullptr;
}

void vui_make_main_frame(VUI_FRAME_WND* frame)
{
    registry().main = frame;
}

bool vui_any_frame_shows(const QString& document)
{
    // Both sides are compared as FIO_PATH, not as raw text. Frames without a document are skipped,
    // so they match no request, not even an empty one.
    const FIO_PATH wanted(document.toStdString());
    for (const VUI_FRAME_WND* frame : registry().frames)
        if (!frame->current_document().isEmpty() && FIO_PATH(frame->current_document().toStdString()) == wanted)
            return true;
    return false;
}

VUI_FRAME_WND* vui_get_main_frame_wnd()
{
    return registry().main;
}

VUI_FRAME_WND* vui_get_main_frame_wnd_with_clsid(const BFC_CLSID& id)
{
    VUI_FRAME_WND* main = registry().main;
    return main != nullptr && main->get_clsid() == id ? main : nullptr;
}

bool VUI_FRAME_MGR::open_file(const QString& path, bool flag2, bool flag3, bool add_to_recent_files)
{
    m_requests.push_back({path, flag2, flag3, add_to_recent_files});
    return false;
}

VUI_FRAME_WND::VUI_FRAME_WND(VUI_FRAME_INFO* info, VUI_FW_STATE_ENUM state, QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), m_info(info), m_state(state)
{
    // With another kind of application object, or none, the cast gives null and the class id keeps
    // its zeroed initial value.
    if (auto* app = dynamic_cast<VUI_APP*>(QCoreApplication::instance()))
        m_clsid = app->m_default_doc_clsid;
    vui_register_frame(this, state != VUI_FW_STATE_EMBEDDED);
    setWindowTitle(WINDOW_TITLE);
    // The pane must exist before restore_default_layout, which docks it without a null check.
    m_messages_pane = new VUI_MESSAGES_PANE(this);
    statusBar();
    build_menus();
    build_toolbars();
    restore_default_layout();
}

VUI_FRAME_WND::~VUI_FRAME_WND()
{
    vui_unregister_frame(this);
}

bool VUI_FRAME_WND::open_file(const QString& path, bool, bool flag2, bool flag3, bool must_exist,
                              bool add_to_recent_files)
{
    if (must_exist && !QFileInfo::exists(path))
        return false;
    const bool opened = get_frame_mgr()->open_file(path, flag2, flag3, add_to_recent_files);
    // The recent files are updated whatever the manager answered, because it returns false even
    // for a request it has recorded.
    if (add_to_recent_files)
        update_mru_file(path);
    return opened;
}

bool VUI_FRAME_WND::open_file(const QString& path)
{
    set_current_document(path);
    return true;
}

bool VUI_FRAME_WND::save_file(const QString& path)
{
    set_current_document(path);
    return true;
}

bool VUI_FRAME_WND::save_as(const FIO_PATH&)
{
    return false;
}

void VUI_FRAME_WND::on_open_action()
{
    BFCQ_NATIVE_FILE_DLG dialog(this);
    dialog.setNameFilters({tr("All Files (*)")});
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowTitle(tr("Open"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        open_file(dialog.selectedFiles().first(), false, false, false, true, true);
}

bool VUI_FRAME_WND::open_named_file(const QString& path)
{
    if (QFileInfo::exists(path))
        return open_file(path, false, false, false, true, true);
    // The entry goes before the box opens, since exec blocks until the user closes it.
    vui_remove_recent_file(path);
    QMessageBox box(QMessageBox::Critical, WINDOW_TITLE, tr("Cannot open %1: the file does not exist.").arg(path),
                    QMessageBox::Ok);
    box.exec();
    return false;
}

void VUI_FRAME_WND::save_current_document()
{
    // An empty path tells save_as that no name is known yet.
    if (m_current_document.isEmpty())
        save_as(FIO_PATH());
    else
        save_file(m_current_document);
}

VUI_FRAME_MGR* vui_get_frame_mgr()
{
    static VUI_FRAME_MGR manager;
    return &manager;
}

VUI_FRAME_MGR* VUI_FRAME_WND::get_frame_mgr() const
{
    return vui_get_frame_mgr();
}

bool VUI_FRAME_WND::find_open_file(const QString& path, bool) const
{
    return vui_any_frame_shows(path);
}

bool VUI_FRAME_WND::is_main_window() const
{
    return vui_get_main_frame_wnd() == this;
}

bool VUI_FRAME_WND::is_velmora_window() const
{
    // This looks at the state given at construction, so it can differ from is_main_window, which
    // asks the registry.
    return m_state == VUI_FW_STATE_IDE_MAIN;
}

bool VUI_FRAME_WND::main_wnd_has_mdi_area() const
{
    const VUI_FRAME_WND* main = vui_get_main_frame_wnd();
    return main != nullptr && main->m_state == VUI_FW_STATE_IDE_MAIN;
}

void VUI_FRAME_WND::update_mru_file(const QString& path)
{
    vui_add_recent_file(path);
}

void VUI_FRAME_WND::status_display_set_visible(bool visible)
{
    statusBar()->setVisible(visible);
    // Keeps the menu's check mark in step when code, not the user, changes the visibility. Without
    // such an action only the bar changes.
    if (auto* action = findChild<QAction*>(QStringLiteral("view_status_bar")))
        action->setChecked(visible);
}

void VUI_FRAME_WND::set_current_document(const QString& path)
{
    m_current_document = path;
    // Only the file name is shown: "/work/a.zyd" gives "Orvanta - a.zyd".
    setWindowTitle(path.isEmpty() ? WINDOW_TITLE : WINDOW_TITLE + " - " + QFileInfo(path).fileName());
}

void VUI_FRAME_WND::restore_default_layout()
{
    // The user may have floated, moved or closed the pane, so it is put back, docked and shown
    // before its height is set.
    m_messages_pane->setFloating(false);
    addDockWidget(Qt::BottomDockWidgetArea, m_messages_pane);
    m_messages_pane->show();
    resizeDocks({m_messages_pane}, {MESSAGES_PANE_HEIGHT}, Qt::Vertical);
}

void VUI_FRAME_WND::fill_recent_files_menu()
{
    m_recent_files_menu->clear();
    // Each action captures its own copy of the path, because the list lasts only for this loop.
    for (const QString& path : vui_get_recent_files())
        connect(m_recent_files_menu->addAction(path), &QAction::triggered, this,
                [this, path] { open_named_file(path); });
}
