/*
 * Lets the user choose a directory, a name and the programming files to generate, and keeps these
 * in step with the model. Typing drives the flow: a new directory goes through set_directory into
 * the cache and the output files, and a new name goes to the tree. In the other direction, refresh
 * fills the fields from the first output file, and changed text then sets off the same slots. The
 * Edit button follows the current row and its check mark. The tab and the tree share one model,
 * which set_zyd replaces in both.
 */
#include "zyd_tab_output_files.h"

#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <set>

#include "bfcq_native_file_dlg.h"
#include "fio_file_system.h"
#include "mem_export.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_dlg_output_file_properties.h"
#include "zyd_file_assistant.h"
#include "zyd_gui_internal.h"
#include "zyd_gui_util.h"
#include "zyd_tree_output_files.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_tab_output_files";
const MEM_INITIALIZER zyd_tab_output_files_mem_initializer("ZYD");

void internal_error(const char* condition, int line)
{
    zyd_gui::internal_error(condition, SOURCE_UNIT, line);
}

// The default output directory: the project directory in its project-relative form ("." for
// the project itself), or the process's current directory when no project is open.
std::string get_default_directory()
{
    // The result is never empty: a failed lookup and an empty formatted path both turn into ".".
    // The fields rely on this, as an empty default could not fill an emptied field.
    std::string directory;
    if (!zyd_gui::project_directory(SOURCE_UNIT, __LINE__, directory))
        return ".";
    if (directory.empty())
        directory = FIO_FILE_SYSTEM::get_current_directory();
    const std::string text = ZYD_GUI_UTIL::format_path(FIO_PATH(directory)).text();
    return text.empty() ? "." : text;
}
} // namespace

ZYD_TAB_OUTPUT_FILES::ZYD_TAB_OUTPUT_FILES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd,
                                           std::shared_ptr<ZYD_FRAME_WND_CACHE> cache, QWidget* parent,
                                           Qt::WindowFlags flags)
    : QWidget(parent, flags), m_zyd(std::move(zyd)), m_cache(std::move(cache))
{
    if (!zyd_gui::has_model_and_cache(m_zyd, m_cache, SOURCE_UNIT, __LINE__))
        return;
    auto* label = new QLabel(tr("Specify one or more programming files to generate."));
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    m_directory_edit = new QLineEdit;
    m_directory_edit->setObjectName("m_directory_edit");
    m_browse_button = new QPushButton(tr("Browse..."));
    m_browse_button->setObjectName("m_browse_button");
    auto* directory_row = new QHBoxLayout;
    directory_row->addWidget(m_directory_edit);
    directory_row->addWidget(m_browse_button);
    m_name_edit = new QLineEdit;
    m_name_edit->setObjectName("m_name_edit");
    auto* form = new QFormLayout;
    form->addRow(tr("Output directory:"), directory_row);
    form->addRow(tr("Name:"), m_name_edit);
    m_file_type_tree = new ZYD_TREE_OUTPUT_FILES(m_zyd, m_cache, nullptr);
    m_file_type_tree->setObjectName("m_file_type_tree");
    m_edit_button = new QPushButton(tr("Edit..."));
    m_edit_button->setObjectName("m_edit_button");
    m_edit_button->setEnabled(false);

    auto* grid = new QGridLayout;
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(line, 1, 0, 1, 2);
    grid->addLayout(form, 2, 0, 1, 2);
    grid->addWidget(m_file_type_tree, 3, 0, 1, 1);
    grid->addWidget(m_edit_button, 3, 1, 1, 1, Qt::AlignTop);
    // Installing the grid makes this widget the parent of the fields, the tree and the buttons,
    // which were made without one.
    setLayout(grid);

    using zyd_gui::safe_connect;
    safe_connect(m_directory_edit, SIGNAL(textChanged(const QString&)), this, SLOT(set_directory(const QString&)),
                 SOURCE_UNIT, __LINE__);
    safe_connect(m_browse_button, SIGNAL(clicked()), this, SLOT(browse_directory()), SOURCE_UNIT, __LINE__);
    // Connected before the tab's own signal below, so the tree has the new name by the time
    // listeners hear output_file_name_changed.
    safe_connect(m_name_edit, SIGNAL(textChanged(const QString&)), m_file_type_tree,
                 SLOT(update_file_name(const QString&)), SOURCE_UNIT, __LINE__);
    safe_connect(m_name_edit, SIGNAL(textChanged(const QString&)), this, SIGNAL(output_file_name_changed()),
                 SOURCE_UNIT, __LINE__);
    safe_connect(m_file_type_tree, SIGNAL(selection_changed()), this, SLOT(update_edit_button()), SOURCE_UNIT, __LINE__);
    // The Edit button follows a check change before the other tabs hear of it.
    safe_connect(m_file_type_tree, SIGNAL(check_state_changed()), this, SLOT(update_edit_button()), SOURCE_UNIT,
                 __LINE__);
    safe_connect(m_edit_button, SIGNAL(clicked()), this, SLOT(edit()), SOURCE_UNIT, __LINE__);
    safe_connect(m_file_type_tree, SIGNAL(check_state_changed()), this, SIGNAL(output_file_check_state_changed()),
                 SOURCE_UNIT, __LINE__);

    m_name_edit->installEventFilter(this);
    m_directory_edit->installEventFilter(this);
    // The first texts are set after the connections on purpose: they run through the same slots as
    // typed text, so the cache holds the default directory from the start. Set earlier, they would
    // reach nobody.
    m_name_edit->setText(QString::fromStdString(ZYD_DEFAULT_OUTPUT_FILE_NAME));
    m_directory_edit->setText(QString::fromStdString(get_default_directory()));
}

void ZYD_TAB_OUTPUT_FILES::set_zyd(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd)
{
    if (zyd == nullptr)
    {
        internal_error("zyd != nullptr", __LINE__);
        return;
    }
    m_zyd = std::move(zyd);
    // The fields still show the old model's values at this point; refresh loads the new ones.
    m_file_type_tree->set_zyd(m_zyd);
}

void ZYD_TAB_OUTPUT_FILES::refresh()
{
    const std::vector<PGM_COMMON_XML_ZYD_OUTPUT_FILE*> output_files =
        ZYD_FILE_ASSISTANT::get_output_file_elements(m_zyd.get());
    if (output_files.empty())
    {
        m_name_edit->setText(QString::fromStdString(ZYD_DEFAULT_OUTPUT_FILE_NAME));
        m_directory_edit->setText(QString::fromStdString(get_default_directory()));
    }
    else
    {
        // The first output file speaks for the rest. If the field held "." and the first file has
        // "out", the new text sets off set_directory, which writes "out" for each type present,
        // also where a file had another directory.
        m_name_edit->setText(QString::fromStdString(output_files.front()->attribute.name));
        const FIO_PATH directory = ZYD_GUI_UTIL::format_path(FIO_PATH(output_files.front()->attribute.directory));
        m_directory_edit->setText(QString::fromStdString(directory.text()));
    }
    // Comes last, so that the tree is rebuilt after the slots of both fields have run.
    refresh_tree();
}

// A rebuild clears the tree's selection without announcing it; the Edit button follows.
void ZYD_TAB_OUTPUT_FILES::refresh_tree()
{
    m_file_type_tree->refresh();
    update_edit_button();
}

void ZYD_TAB_OUTPUT_FILES::reset()
{
    m_edit_button->setEnabled(false);
}

void ZYD_TAB_OUTPUT_FILES::refresh_output_file_tree(PGMIO_CONFIG_SCHEME /*mode*/, bool mode_really_changed)
{
    // A call without a real change is ignored, since a rebuild would cost the user the current
    // selection.
    if (mode_really_changed)
        refresh_tree();
}

void ZYD_TAB_OUTPUT_FILES::set_directory(const QString& directory)
{
    // An empty field is stored as ".", while the field itself stays empty until it loses the
    // focus. The cache is written before the model is tested, so it follows the field even when
    // the model is missing.
    m_cache->m_output_directory = directory.isEmpty() ? std::string(".") : directory.toStdString();
    if (m_zyd == nullptr)
    {
        internal_error("m_zyd != nullptr", __LINE__);
        return;
    }
    // A write by type reaches the first output file of the type: one write per type, also when a
    // file made elsewhere holds many of one type.
    std::set<PGM_COMMON_XML_ENUM> written;
    // insert reports whether the type is new. For files of types X, X and Y it gives true, false
    // and true, so X and Y are written once each and the second X is skipped.
    for (PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : ZYD_FILE_ASSISTANT::get_output_file_elements(m_zyd.get()))
        if (written.insert(output_file->attribute.type).second &&
            !ZYD_FILE_ASSISTANT::set(
                m_zyd.get(), ZYD_CMD_OPT_OUTPUT_FILE,
                {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, ZYD_FILE_ASSISTANT::convert_xml_enum_to_string(output_file->attribute.type)},
                 {ZYD_CMD_PARAM_OUTPUT_FILE_DIRECTORY, m_cache->m_output_directory}}))
        {
            // Types written before the failure keep the new directory, and directory_changed is
            // not sent.
            internal_error("success", __LINE__);
            return;
        }
    // Sent after the writes, so a listener that reads the model finds the new directory. It
    // carries the text as typed, which may be empty where the cache has ".".
    emit directory_changed(directory);
}

// An emptied field takes its default back when it loses the focus.
bool ZYD_TAB_OUTPUT_FILES::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
    {
        // Setting the text fires textChanged, so the default also reaches the tree or the model
        // without further calls.
        if (watched == m_name_edit && m_name_edit->text().isEmpty())
            m_name_edit->setText(QString::fromStdString(ZYD_DEFAULT_OUTPUT_FILE_NAME));
        else if (watched == m_directory_edit && m_directory_edit->text().isEmpty())
            m_directory_edit->setText(QString::fromStdString(get_default_directory()));
    }
    // The event is passed on and not swallowed, so the field still does its own work on losing the
    // focus.
    return QWidget::eventFilter(watched, event);
}

void ZYD_TAB_OUTPUT_FILES::browse_directory()
{
    FIO_PATH path(m_directory_edit->text().toStdString());
    // Comes before the full path is taken below; on failure no dialog opens and the field keeps
    // its text.
    if (!zyd_gui::enter_project_directory(path, SOURCE_UNIT, __LINE__))
        return;
    // The chooser opens in the field's directory, which stays current whatever is chosen.
    FIO_FILE_SYSTEM::set_current_directory(path.fullpath());
    BFCQ_NATIVE_FILE_DLG dialog(this);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setDirectory(QString::fromStdString(path.fullpath()));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowTitle(tr("Browse"));
    if (dialog.exec() != 1)
        return;
    const QStringList selected = dialog.selectedFiles();
    // A directory chooser that was accepted must give exactly one entry, so another count is
    // reported as an internal error.
    if (selected.size() != 1)
    {
        internal_error("selected.size() == 1", __LINE__);
        return;
    }
    FIO_PATH chosen;
    // Set as the directory part, so that the last folder is not read as a file name.
    chosen.directory(selected.first().toStdString());
    // Changing the text is enough to store the choice, as set_directory runs from textChanged.
    m_directory_edit->setText(QString::fromStdString(ZYD_GUI_UTIL::format_path(chosen).text()));
}

void ZYD_TAB_OUTPUT_FILES::update_edit_button()
{
    // The branch leads from the outermost type down to the current one, and is empty when no row
    // is current.
    const std::vector<ZYD_FILE_TYPE> branch = m_file_type_tree->get_current_file_type();
    if (branch.empty())
    {
        m_edit_button->setEnabled(false);
        return;
    }
    const int check_state = m_file_type_tree->get_check_state(branch);
    const ZYD_FILE_TYPE file_type = branch.back();
    if (file_type == ZYD_INVALID_FILE_TYPE)
    {
        internal_error("file_type != ZYD_INVALID_FILE_TYPE", __LINE__);
        return;
    }
    // A partly checked row does not count as checked. The type must also have options, or the
    // dialog would have nothing to edit.
    m_edit_button->setEnabled(check_state == Qt::Checked && ZYD_DB::get_has_option(file_type));
}

void ZYD_TAB_OUTPUT_FILES::edit()
{
    const std::vector<ZYD_FILE_TYPE> branch = m_file_type_tree->get_current_file_type();
    // update_edit_button disables the button for an empty branch, so arriving here without one is
    // an internal error.
    if (branch.empty())
    {
        internal_error("!branch.empty()", __LINE__);
        return;
    }
    const auto from_end = [&branch](std::size_t n) {
        // For a branch of A and B, n = 0 gives B, n = 1 gives A and n = 2 gives the invalid type.
        // The size is tested first because the unsigned subtraction would wrap round below zero.
        return branch.size() > n ? branch[branch.size() - 1 - n] : ZYD_INVALID_FILE_TYPE;
    };
    ZYD_DLG_OUTPUT_FILE_PROPERTIES dialog(m_zyd, m_cache, from_end(0), from_end(1), from_end(2), nullptr, {});
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog's values go to the model in one write, after it has been accepted.
    if (!ZYD_FILE_ASSISTANT::set(m_zyd.get(), ZYD_CMD_OPT_OUTPUT_FILE, dialog.get_params()))
        internal_error("success", __LINE__);
}
