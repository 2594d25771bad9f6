// Main-window base of the GUI application framework stand-in, its frame manager and the
// registry of frames.
#ifndef VUI_FRAME_WND_H
#define VUI_FRAME_WND_H

#include <QMainWindow>
#include <QMap>
#include <QString>
#include <QStringList>

#include "fio_path.h"
#include "vui_app.h"

class QComboBox;
class QMenu;
class QToolBar;
class VUI_MESSAGES_PANE;

// What the framework tells a frame about its place; frames pass it on unread.
struct VUI_FRAME_INFO;

// How a frame is placed. The first frame built as MAIN or IDE_MAIN while no main window is
// registered becomes the framework's main window; an IDE main window hosts embedded windows
// (it has an MDI area). An EMBEDDED frame is never the main window.
enum VUI_FW_STATE_ENUM : int
{
    VUI_FW_STATE_MAIN = 0,
    VUI_FW_STATE_EMBEDDED = 1,
    VUI_FW_STATE_IDE_MAIN = 2,
};

// Opens documents in windows other than the asking one. No other window exists here, so it
// records each request and answers false.
class VUI_API VUI_FRAME_MGR
{
public:
    struct REQUEST
    {
        QString path;
        bool flag2, flag3, add_to_recent_files;
    };
    bool open_file(const QString& path, bool flag2, bool flag3, bool add_to_recent_files);
    const std::vector<REQUEST>& requests() const { return m_requests; }
    void clear_requests() { m_requests.clear(); }

private:
    std::vector<REQUEST> m_requests;
};

// The main-window base. It carries the framework's menu set (addressed by position: see
// README.md), the toolbars "File", "Standard", "Utility Windows", "Applications" and
// "Processing", a status display and the messages pane, docked at the bottom, which shows what
// the system posts.
class VUI_API VUI_FRAME_WND : public QMainWindow
{
    Q_OBJECT

public:
    VUI_FRAME_WND(VUI_FRAME_INFO* info, VUI_FW_STATE_ENUM state, QWidget* parent = nullptr,
                  Qt::WindowFlags flags = {});
    ~VUI_FRAME_WND() override;

    // Opening, routed: a file that must exist (fourth flag) and does not gives false; otherwise
    // the frame manager gets the request with the second, third and fifth flags, and the fifth
    // adds the file to the recent files. The first flag is not read.
    virtual bool open_file(const QString& path, bool flag1, bool flag2, bool flag3, bool must_exist,
                           bool add_to_recent_files);
    // Records the file as this window's current document (shown in the title); true.
    virtual bool open_file(const QString& path);
    virtual bool save_file(const QString& path);
    // Each toolbar's name with the names of the buttons it may hold, and "Attached/Detached".
    virtual QMap<QString, QStringList> get_toolbar_categories() const;
    // The framework saves no document of its own: false. Windows that save override it.
    virtual bool save_as(const FIO_PATH& path);

public slots:
    // Asks for an existing file (all files) and opens it with the routed open_file.
    virtual void on_open_action();

public:
    // A file the user named without a file dialog (on the command line, among the recent files)
    // is opened as the Open action opens one; one that does not exist is named in a box and
    // leaves the recent files.
    bool open_named_file(const QString& path);

public:
    VUI_FRAME_MGR* get_frame_mgr() const;
    // True when the file is some frame's current document.
    bool find_open_file(const QString& path, bool flag) const;
    bool is_main_window() const;
    // Whether this window is the IDE's main window.
    bool is_velmora_window() const;
    // Whether the framework's main window hosts embedded windows.
    bool main_wnd_has_mdi_area() const;
    // Puts the file first in the recent files (a framework setting, ten at most).
    void update_mru_file(const QString& path);

    QStringList get_toolbar_category(const QString& name) const;
    QStringList get_predefined_toolbar_buttons(const QString& name) const;
    // Refills the toolbar with the named actions of this window ("separator" adds one).
    void update_toolbar(const QString& name, const QStringList& buttons);
    QToolBar* get_toolbar(const QString& name) const;
    void status_display_set_visible(bool visible);

    const QString& current_document() const { return m_current_document; }
    const BFC_CLSID& get_clsid() const { return m_clsid; }
    VUI_MESSAGES_PANE* messages_pane() const { return m_messages_pane; }
    VUI_FRAME_INFO* get_frame_info() const { return m_info; }
    VUI_FW_STATE_ENUM get_state() const { return m_state; }

protected:
    // The window's document is no file any more (a new one was started): the title names none,
    // and Save asks for a name.
    void forget_current_document() { set_current_document(QString()); }

    // The combo boxes of the toolbars.
    QList<QComboBox*> m_toolbar_combos;

private slots:
    void save_current_document();
    void restore_default_layout();
    void fill_recent_files_menu();

private:
    void build_menus();
    void build_toolbars();
    void set_current_document(const QString& path);

    VUI_FRAME_INFO* m_info;
    VUI_FW_STATE_ENUM m_state;
    BFC_CLSID m_clsid{};
    QString m_current_document;
    VUI_MESSAGES_PANE* m_messages_pane = nullptr;
    QMenu* m_recent_files_menu = nullptr;
};

// The framework's frame manager, shared by all frames.
VUI_API VUI_FRAME_MGR* vui_get_frame_mgr();
// The framework's main window, or null.
VUI_API VUI_FRAME_WND* vui_get_main_frame_wnd();
// The main window when it shows a document of that class, or null.
VUI_API VUI_FRAME_WND* vui_get_main_frame_wnd_with_clsid(const BFC_CLSID& id);

#endif
