// Foundation widgets of the GUI application framework stand-in.
#ifndef BFCQ_WIDGETS_H
#define BFCQ_WIDGETS_H

#include <QDialog>
#include <QIcon>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTreeView>
#include <QUrl>

#include "vui_app.h"

// The base of the system's dialogs: a QDialog.
class VUI_API BFCQ_DIALOG : public QDialog
{
    Q_OBJECT

public:
    explicit BFCQ_DIALOG(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
};

// The base of the system's tree views: a QTreeView. The style flags are kept, and read by
// nothing (callers pass 0).
class VUI_API BFCQ_TREE_VIEW : public QTreeView
{
    Q_OBJECT

public:
    explicit BFCQ_TREE_VIEW(QWidget* parent = nullptr, unsigned int style_flags = 0);
    unsigned int get_style_flags() const { return m_style_flags; }

private:
    unsigned int m_style_flags;
};

// A line edit for hexadecimal numbers: typing takes an optional "0x" and up to `digits` hex
// digits, so its maximum length is digits + 2 and "0x" plus `digits` digits set by program are
// kept whole. Text set by program is not checked.
class VUI_API BFCQ_HEX_EDIT : public QLineEdit
{
    Q_OBJECT

public:
    BFCQ_HEX_EDIT(int digits, QWidget* parent = nullptr);
};

// A non-modal busy indicator without a cancel button: an indeterminate progress dialog, shown at
// once and closed when destroyed.
class VUI_API BFCQ_BUSY_DLG : public QProgressDialog
{
    Q_OBJECT

public:
    BFCQ_BUSY_DLG(const char* message, const char* title, QWidget* parent);
};

// The wait cursor for a scope: begin() and end() are balanced however often they are called, and
// the destructor ends what is begun.
class VUI_API BFCQ_WAIT_CURSOR
{
public:
    explicit BFCQ_WAIT_CURSOR(bool start = true);
    ~BFCQ_WAIT_CURSOR();
    BFCQ_WAIT_CURSOR(const BFCQ_WAIT_CURSOR&) = delete;
    BFCQ_WAIT_CURSOR& operator=(const BFCQ_WAIT_CURSOR&) = delete;
    void begin();
    void end();

private:
    bool m_on = false;
};

// The framework's icons, by number.
enum BFCQ_ICON_ENUM : int
{
    BFCQ_ICON_KEY_ENTRY = 51,
    BFCQ_ICON_PROPERTIES = 497,
    BFCQ_ICON_USER_GUIDE = 770,
};
// The icon of a number (the style's standard icons); a null icon for a number not listed.
VUI_API QIcon bfcq_get_icon(BFCQ_ICON_ENUM icon);

// Opens the address in the desktop's viewer for it; where none is set, a box names the address,
// so the user can open it elsewhere. Whether it was opened.
VUI_API bool bfcq_open_address(const QUrl& address);

// Makes the dialog at least as wide as its window title needs beside the title bar's icon and
// buttons, so the title is not cut short. For a dialog with a layout; call once it is built.
VUI_API void bfcq_fit_window_title(QDialog& dialog);

#endif
