// Private to the GUI library's units: how they report broken invariants and make connections.
#pragma once

#include <QLabel>
#include <QMessageBox>
#include <QObject>

#include <string>

#include "bfcq_safe_connect.h"
#include "fio_file_system.h"
#include "fio_path.h"
#include "msg_export.h"
#include "pgmio_config_scheme.h"
#include "vui_app.h"

namespace zyd_gui
{
constexpr const char* MODULE_TAG = "ZYD";

inline void internal_error(const char* condition, const char* unit, int line)
{
    MSG_INTERNAL_ERROR::report(condition, MODULE_TAG, unit, line);
}

// An old-style connection of automatic type; a failure is reported at the unit's line.
inline bool safe_connect(const QObject* sender, const char* signal, const QObject* receiver, const char* slot,
                         const char* unit, int line)
{
    return bfcq_safe_connect(sender, signal, receiver, slot, Qt::AutoConnection, unit, line);
}

// The GUI's own message box: modal, without a parent, titled "Orvanta", with the icon of its kind.
// The text comes translated. Returns the button pressed.
inline int show_message(QMessageBox::Icon icon, const QString& text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                        QMessageBox::StandardButton default_button = QMessageBox::NoButton)
{
    QMessageBox box(icon, QStringLiteral("Orvanta"), text, buttons);
    if (default_button != QMessageBox::NoButton)
        box.setDefaultButton(default_button);
    return box.exec();
}

// The open project's directory (empty when none is open). A missing application object is an
// internal error and gives false; a missing UI manager is one too, and counts as no project.
inline bool project_directory(const char* unit, int line, std::string& directory)
{
    directory.clear();
    auto* app = dynamic_cast<VUI_APP*>(bfcq_get_app());
    if (app == nullptr)
    {
        internal_error("app != nullptr", unit, line);
        return false;
    }
    VUI_UI_MGR* ui_mgr = app->get_ui_mgr();
    if (ui_mgr == nullptr)
        internal_error("ui_mgr != nullptr", unit, line);
    else
        directory = ui_mgr->get_project_directory();
    return true;
}

// Before a file chooser opens: with a project open, makes its directory the current one and the
// path absolute against it. False after a missing application object was reported.
inline bool enter_project_directory(FIO_PATH& path, const char* unit, int line)
{
    std::string directory;
    if (!project_directory(unit, line, directory))
        return false;
    if (!directory.empty())
    {
        FIO_FILE_SYSTEM::set_current_directory(directory);
        path.become_absolute("");
    }
    return true;
}

// The shared setup model and cache a tab, tree or item model is built on; false after a
// reported internal error for a missing one.
template <typename MODEL, typename CACHE>
bool has_model_and_cache(const MODEL& zyd, const CACHE& cache, const char* unit, int line)
{
    if (zyd == nullptr)
        internal_error("m_zyd != nullptr", unit, line);
    else if (cache == nullptr)
        internal_error("m_cache != nullptr", unit, line);
    return zyd != nullptr && cache != nullptr;
}

// Switches a field and the label of its row: the label whose buddy it is.
inline void set_row_enabled(QWidget* field, bool enabled)
{
    field->setEnabled(enabled);
    if (QWidget* holder = field->parentWidget())
        for (QLabel* label : holder->findChildren<QLabel*>())
            if (label->buddy() == field)
                label->setEnabled(enabled);
}

// The display name of a scheme; a number past the list (a setup's mode taken unchecked) names
// the illegal scheme.
inline const char* scheme_name(PGMIO_CONFIG_SCHEME scheme)
{
    return PGMIO_CONFIG_SCHEME_STR[scheme < PGMIO_CONFIG_SCHEME_COUNT ? scheme : PGMIO_CONFIG_SCHEME_ILLEGAL];
}
} // namespace zyd_gui
