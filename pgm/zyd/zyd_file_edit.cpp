/*
 * A Qt widget for entering a file path, made of a line edit and a browse button. The text of the
 * line edit is the only place the path is kept: get_path reads it as an absolute path, set_path
 * shows a path relative to the project, and browse fills it from a file dialog. Only a choice made
 * in browse emits fileEditTextChanged here; set_path does not.
 */
#include "zyd_file_edit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "bfcq_native_file_dlg.h"
#include "fio_extension.h"
#include "fio_file_system.h"
#include "mem_export.h"
#include "zyd_gui_internal.h"
#include "zyd_gui_util.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_file_edit";
const MEM_INITIALIZER zyd_file_edit_mem_initializer("ZYD");
} // namespace

ZYD_FILE_EDIT::ZYD_FILE_EDIT(QWidget* parent) : QWidget(parent)
{
    // Created without a parent: setLayout makes this widget the parent of both controls, and it
    // deletes them with itself.
    m_path_edit = new QLineEdit;
    m_path_edit->setObjectName("m_path_edit");
    m_browse_button = new QToolButton;
    m_browse_button->setObjectName("m_browse_button");
    m_browse_button->setText("...");
    auto* layout = new QHBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_path_edit);
    layout->addWidget(m_browse_button);
    setLayout(layout);
    zyd_gui::safe_connect(m_browse_button, SIGNAL(clicked()), this, SLOT(browse()), SOURCE_UNIT, __LINE__);
}

FIO_PATH ZYD_FILE_EDIT::get_path() const
{
    // An empty or blank field gives an empty path and skips make_path_absolute, so callers can
    // tell that nothing was entered.
    const QString text = m_path_edit->text().trimmed();
    if (text.isEmpty())
        return FIO_PATH();
    return ZYD_GUI_UTIL::make_path_absolute(FIO_PATH(text.toStdString()));
}

void ZYD_FILE_EDIT::set_path(const FIO_PATH& path)
{
    std::string directory;
    if (!zyd_gui::project_directory(SOURCE_UNIT, __LINE__, directory))
        return;
    // Without a project the path shows as written: a relative path from a setup file stays relative
    // through a plain OK.
    const std::string text = directory.empty() ? path.text() : path.get_relative_to(directory);
    m_path_edit->setText(QString::fromStdString(text));
}

void ZYD_FILE_EDIT::browse()
{
    FIO_PATH path(m_path_edit->text().toStdString());
    if (!zyd_gui::enter_project_directory(path, SOURCE_UNIT, __LINE__))
        return;
    // The dialog opens in the path's folder; the folder stays current afterwards.
    FIO_FILE_SYSTEM::set_current_directory(path.full_directory());

    BFCQ_NATIVE_FILE_DLG dialog(this);
    dialog.setFileMode(m_file_mode);
    QStringList filters;
    for (FIO_FILE_TYPE type : m_file_types)
        filters << QString::fromStdString(fio_get_file_type_filter(type, true));
    dialog.setNameFilters(filters);
    dialog.setWindowTitle(tr("Browse"));
    // Any result but 1 leaves the field unchanged and emits nothing.
    if (dialog.exec() != 1)
        return;
    const QStringList selected = dialog.selectedFiles();
    if (selected.isEmpty())
        return;
    FIO_PATH chosen(selected.first().toStdString());
    if (!m_file_types.empty())
    {
        const QString selected_filter = dialog.selectedNameFilter();
        // The dialog reports the chosen filter only as text, so the type is found by building the
        // same filter strings again. Both places must pass the same arguments to
        // fio_get_file_type_filter, or no type matches. If two types share a text, the later one
        // wins.
        FIO_FILE_TYPE selected_file_type = FIO_INVALID_FILE;
        for (FIO_FILE_TYPE type : m_file_types)
            if (QString::fromStdString(fio_get_file_type_filter(type, true)) == selected_filter)
                selected_file_type = type;
        if (selected_file_type == FIO_INVALID_FILE)
        {
            zyd_gui::internal_error("selected_file_type != FIO_INVALID_FILE", SOURCE_UNIT, __LINE__);
            return;
        }
        // A type without a default extension (all files) keeps the chosen name as it is.
        const std::string extension = fio_get_default_extension_string(selected_file_type);
        if (!extension.empty())
            chosen.extension(extension, "");
    }
    const QString text = QString::fromStdString(ZYD_GUI_UTIL::format_path(chosen).text());
    // The text is set before the signal, so a slot that calls get_path sees the new path.
    m_path_edit->setText(text);
    emit fileEditTextChanged(text);
}
