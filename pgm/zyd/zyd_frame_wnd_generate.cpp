// The main window's Generate and Reset buttons. Generation checks the setup on the GUI thread and
// writes the output files as one task on Qt's global thread pool, which holds its own reference
// to the setup model; the window stays disabled under a busy dialog until the task reports.
#include "zyd_frame_wnd.h"

#include <QtConcurrent>

#include <exception>

#include "bfcq_widgets.h"
#include "fio_file_system.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_gui_internal.h"
#include "zyd_util.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_frame_wnd_generate";
constexpr const char* BUSY_MESSAGE = "Please wait while the Orvanta is processing...";
constexpr const char* BUSY_TITLE = "Orvanta";
} // namespace

void ZYD_FRAME_WND::generate()
{
    // Relative output directories resolve against the project.
    std::string project;
    if (!zyd_gui::project_directory(SOURCE_UNIT, __LINE__, project))
        return;
    if (!project.empty())
        FIO_FILE_SYSTEM::set_current_directory(project);
    set_custom_db_dir();
    bool may_save = false, may_generate = false, error_text_flag = false;
    std::string sentence;
    if (!ZYD_UTIL::check(m_zyd.get(), may_save, may_generate, sentence, error_text_flag, true) || !may_generate)
    {
        zyd_gui::show_message(QMessageBox::Critical,
                              tr("Failed to generate output file(s). %s").replace("%s", QString::fromStdString(sentence)));
        return;
    }
    m_central_widget->setEnabled(false);
    set_file_actions_enabled(false);
    m_busy_dlg = new BFCQ_BUSY_DLG(BUSY_MESSAGE, BUSY_TITLE, m_central_widget);
    // While it is set, item models make no call into the core library beside the task.
    m_cache->m_task_running = true;
    // Connected once however often generation runs (a repeated connection is refused by design,
    // so it is no failure to report).
    connect(&m_future_watcher, SIGNAL(finished()), this, SLOT(generate_finished()), Qt::UniqueConnection);
    const std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> model = m_zyd;
    m_future_watcher.setFuture(QtConcurrent::run([model]() -> bool {
        try
        {
            return ZYD_UTIL::generate(model.get());
        }
        catch (...)
        {
            return false;
        }
    }));
}

void ZYD_FRAME_WND::generate_finished()
{
    m_central_widget->setEnabled(true);
    set_file_actions_enabled(true);
    delete m_busy_dlg;
    m_busy_dlg = nullptr;
    m_cache->m_task_running = false;
    if (m_future_watcher.future().result())
        zyd_gui::show_message(QMessageBox::Information, tr("Successfully generated output file(s)."));
    else
        zyd_gui::show_message(QMessageBox::Critical, tr("Failed to generate output file(s)."));
}

void ZYD_FRAME_WND::user_reset()
{
    if (zyd_gui::show_message(QMessageBox::Question, tr("Are you sure you want to reset?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    reset_cache();
    reset();
}
