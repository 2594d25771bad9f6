/*
 * Shows the input files in a tree and adds bitstream files without blocking the GUI thread.
 * add_bitstream() checks the file type, locks the main window and starts a worker that reads the
 * image; add_bitstream_finished() then puts the result into the model and unlocks the window. The
 * pending path, the window, the busy dialog and the task flags carry the state between these two
 * steps. The remaining edits go straight to the model, some of them after a check of the file type
 * or the id.
 */
#include "zyd_tree_input_files.h"

#include <algorithm>

#include <QHeaderView>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include "fio_extension.h"
#include "mem_export.h"
#include "vui_app.h"
#include "vui_frame_wnd.h"
#include "zyd_frame_wnd.h"
#include "zyd_gui_internal.h"
#include "zyd_msgs.h"
#include "zyd_tab_input_files.h"
#include "zyd_util.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_tree_input_files";
const MEM_INITIALIZER zyd_tree_input_files_mem_initializer("ZYD");
constexpr int FILE_PATH_COLUMN_WIDTH = 220;
constexpr int DEVICE_COLUMN_WIDTH = 160;
constexpr int HPS_FILE_COLUMN_WIDTH = 180;

void internal_error(const char* condition, int line)
{
    zyd_gui::internal_error(condition, SOURCE_UNIT, line);
}

// Judges by the extension alone; the file is not opened.
bool is_sram_object_file(const FIO_PATH& file)
{
    return fio_get_extension_type(file.extension()) == FIO_EXT_SOF;
}
} // namespace

ZYD_TREE_INPUT_FILES::ZYD_TREE_INPUT_FILES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd,
                                           std::shared_ptr<ZYD_FRAME_WND_CACHE> cache, QWidget* parent)
    : BFCQ_TREE_VIEW(parent, 0), m_zyd(std::move(zyd)), m_cache(std::move(cache))
{
    // Returning here leaves the view without a model, so later calls to input_model() report an
    // error and give null.
    if (!zyd_gui::has_model_and_cache(m_zyd, m_cache, SOURCE_UNIT, __LINE__))
        return;
    auto* model = new ZYD_MODEL_INPUT_FILES(m_zyd, m_cache, this);
    // The selection model connected below exists only once the model is set.
    setModel(model);
    auto* header = new QHeaderView(Qt::Horizontal);
    header->setModel(model);
    header->resizeSection(0, FILE_PATH_COLUMN_WIDTH);
    header->resizeSection(1, DEVICE_COLUMN_WIDTH);
    header->resizeSection(4, HPS_FILE_COLUMN_WIDTH);
    // The other columns keep the default width unless their label needs more ("Compression" does
    // in common fonts).
    for (const int column : {2, 3})
        header->resizeSection(column, std::max(header->sectionSize(column), header->sectionSizeHint(column)));
    setHeader(header);

    using zyd_gui::safe_connect;
    safe_connect(selectionModel(), SIGNAL(currentChanged(const QModelIndex&, const QModelIndex&)), this,
                 SIGNAL(current_changed(const QModelIndex&, const QModelIndex&)), SOURCE_UNIT, __LINE__);
    safe_connect(model, SIGNAL(input_files_changed()), this, SIGNAL(input_files_changed()), SOURCE_UNIT, __LINE__);
    safe_connect(model, SIGNAL(device_changed(const QString&)), this, SIGNAL(device_changed(const QString&)),
                 SOURCE_UNIT, __LINE__);
    // One connection for every task: made once, it stays unique.
    safe_connect(&m_future_watcher, SIGNAL(finished()), this, SLOT(add_bitstream_finished()), SOURCE_UNIT, __LINE__);
}

// The tree goes with its window: a running task's result is dropped, and the window, which is
// being destroyed itself, is left as it is. The cache's flag is cleared only for the tree's own
// task: a generation also sets it.
ZYD_TREE_INPUT_FILES::~ZYD_TREE_INPUT_FILES()
{
    // Comes first, so that a finished signal cannot reach add_bitstream_finished() while the tree
    // is being torn down.
    m_future_watcher.disconnect(this);
    // Without a pending task, either none was started or the finishing slot has already cleared
    // the flag and deleted the dialog.
    if (!m_task_pending)
        return;
    // The task reads one image header; it ends before anything it may share goes.
    m_future_watcher.waitForFinished();
    m_cache->m_task_running = false;
    delete m_busy_dlg;
}

// Callers must test for null: a missing model, or one of another type, is reported here and not
// replaced.
ZYD_MODEL_INPUT_FILES* ZYD_TREE_INPUT_FILES::input_model() const
{
    auto* model = qobject_cast<ZYD_MODEL_INPUT_FILES*>(this->model());
    if (model == nullptr)
        internal_error("model != nullptr", __LINE__);
    return model;
}

void ZYD_TREE_INPUT_FILES::set_zyd(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd)
{
    if (zyd == nullptr)
    {
        internal_error("zyd != nullptr", __LINE__);
        return;
    }
    // The model is looked up before the member changes, so a failed call leaves the tree on its
    // old data and the two never differ through this method.
    ZYD_MODEL_INPUT_FILES* model = input_model();
    if (model == nullptr)
        return;
    // The parameter is empty after the move, so the model is given the member.
    m_zyd = std::move(zyd);
    model->set_zyd(m_zyd);
}

void ZYD_TREE_INPUT_FILES::refresh()
{
    ZYD_MODEL_INPUT_FILES* model = input_model();
    if (model == nullptr)
        return;
    // Rows are expanded after the model has rebuilt them, and just at the top level, which brings
    // the files under a bitstream into view.
    model->refresh();
    for (int row = 0; row < model->rowCount(); ++row)
        expand(model->index(row, 0));
}

// ---- the add-bitstream task ----

void ZYD_TREE_INPUT_FILES::set_main_window_enabled(ZYD_FRAME_WND* window, bool enabled)
{
    if (window == nullptr)
        return;
    // Disabling the central widget also disables the widgets inside it. The window's file actions
    // are not among them and are switched separately.
    if (QWidget* central = window->centralWidget())
        central->setEnabled(enabled);
    window->set_file_actions_enabled(enabled);
}

void ZYD_TREE_INPUT_FILES::add_bitstream(const FIO_PATH& image)
{
    // A typed name outside the dialog's filters is refused before any reading starts.
    if (!is_bitstream_file_type(fio_get_file_type(image.extension())))
    {
        // The message object is owned here and freed once it has been displayed.
        const std::unique_ptr<MSG_O> message(MSG_ZYD::O::FILE_PRECHECK_FAILED(ZYD_UTIL::get_parse_failure_text(image)));
        message->display(nullptr);
        return;
    }
    // The cast also gives null for a window of another class. Nothing has been locked yet, so the
    // early return has nothing to undo.
    auto* window = dynamic_cast<ZYD_FRAME_WND*>(vui_get_main_frame_wnd_with_clsid(BFC_CLSID_ZYD_DEFAULT_DOC));
    if (window == nullptr)
    {
        internal_error("main_window", __LINE__);
        return;
    }
    // Remembered so that the finishing slot unlocks the same window that was locked here.
    m_main_window = window;
    set_main_window_enabled(window, false);
    m_busy_dlg = new BFCQ_BUSY_DLG("Please wait while the Orvanta is processing...", "Orvanta", window->centralWidget());
    // The model later receives the path as it was given; the full path made below is for the
    // reading alone.
    m_pending_image = image;
    // Both flags are set before the task starts. The first belongs to this tree and tells the
    // destructor to wait; the second is shared through the cache.
    m_task_pending = true;
    m_cache->m_task_running = true;
    // The task gets the full path alone, made here: the current directory is the GUI thread's.
    const FIO_PATH full_path(image.fullpath());
    // The lambda holds its own copy of the path and no pointer to the tree, so the worker touches
    // no widget or member. Its result comes back through the watcher.
    m_future_watcher.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [full_path] {
        return ZYD_MODEL_INPUT_FILES::read_input_image(full_path);
    }));
}

void ZYD_TREE_INPUT_FILES::add_bitstream_finished()
{
    // The flags are cleared before the model changes, so code that reacts to the change no longer
    // sees a running task.
    m_task_pending = false;
    m_cache->m_task_running = false;
    if (ZYD_MODEL_INPUT_FILES* model = input_model())
    {
        // result() does not block here, because the future has finished. A row of -1 means there
        // is no new row to expand.
        const int row = model->add_bitstream(m_pending_image, m_future_watcher.result());
        if (row != -1)
            expand(model->index(row, 0));
    }
    // Runs whether or not a row was added; otherwise a failed read would leave the window locked.
    set_main_window_enabled(m_main_window, true);
    delete m_busy_dlg;
}

// ---- forwarders ----

void ZYD_TREE_INPUT_FILES::add_sof_file(const FIO_PATH& image, const std::string& bitstream_id)
{
    // A file without the SOF extension, or an id that is not in the data, is ignored without a
    // message.
    ZYD_MODEL_INPUT_FILES* model = input_model();
    if (model != nullptr && is_sram_object_file(image) &&
        ZYD_FILE_ASSISTANT::get_bitstream_element(m_zyd.get(), bitstream_id) != nullptr)
        model->add_sof_file(image, bitstream_id);
}

void ZYD_TREE_INPUT_FILES::add_raw_data(const FIO_PATH& file)
{
    // The opposite test to add_sof_file(): SOF files are refused as raw data, and other extensions
    // pass.
    ZYD_MODEL_INPUT_FILES* model = input_model();
    if (model != nullptr && !is_sram_object_file(file))
        model->add_raw_data(file);
}

void ZYD_TREE_INPUT_FILES::update_bitstream_properties(const std::string& bitstream_id, const FIO_PATH& image,
                                                       const PARAMS& list)
{
    // The id is looked up in m_zyd, which set_zyd() keeps the same as the model's data, so a stale
    // id does not reach the model.
    ZYD_MODEL_INPUT_FILES* model = input_model();
    if (model != nullptr && ZYD_FILE_ASSISTANT::get_bitstream_element(m_zyd.get(), bitstream_id) != nullptr)
        model->update_bitstream_properties(bitstream_id, image, list);
}

void ZYD_TREE_INPUT_FILES::update_raw_data_properties(const std::string& raw_file_id, const FIO_PATH& file,
                                                      const PARAMS& list)
{
    ZYD_MODEL_INPUT_FILES* model = input_model();
    if (model != nullptr && ZYD_FILE_ASSISTANT::get_raw_file_element(m_zyd.get(), raw_file_id) != nullptr)
        model->update_raw_data_properties(raw_file_id, file, list);
}

void ZYD_TREE_INPUT_FILES::remove_bitstream(const std::string& bitstream_id)
{
    // Unlike the updates above, the removals do not look the id up first; the model receives it as
    // it is.
    if (ZYD_MODEL_INPUT_FILES* model = input_model())
        model->remove_bitstream(bitstream_id);
}

void ZYD_TREE_INPUT_FILES::remove_sof_file(const std::string& path_text, const std::string& bitstream_id)
{
    // The path is matched within one bitstream, so both values are needed to name the entry.
    if (ZYD_MODEL_INPUT_FILES* model = input_model())
        model->remove_sof_file(path_text, bitstream_id);
}

void ZYD_TREE_INPUT_FILES::remove_raw_data(const std::string& raw_file_id)
{
    if (ZYD_MODEL_INPUT_FILES* model = input_model())
        model->remove_raw_data(raw_file_id);
}
