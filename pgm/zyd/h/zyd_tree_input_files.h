// The input-file tree view over the input-file model, which it creates and owns. It relays the
// model's signals, passes on only the files each addition takes, and reads a new bitstream's
// image on Qt's thread pool while the main window waits behind a busy dialog.
#ifndef ZYD_TREE_INPUT_FILES_H
#define ZYD_TREE_INPUT_FILES_H

#include <QFutureWatcher>
#include <QPointer>

#include <memory>
#include <string>

#include "bfcq_widgets.h"
#include "fio_path.h"
#include "zyd_frame_wnd_cache.h"
#include "zyd_model_input_files.h"

class PGM_COMMON_XML_ZYD_ZYD;
class ZYD_FRAME_WND;

class ZYD_TREE_INPUT_FILES : public BFCQ_TREE_VIEW
{
    Q_OBJECT

public:
    using PARAMS = ZYD_MODEL_INPUT_FILES::PARAMS;

    ZYD_TREE_INPUT_FILES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd, std::shared_ptr<ZYD_FRAME_WND_CACHE> cache,
                         QWidget* parent = nullptr);
    // Disconnects the watcher: a running task's result is dropped.
    ~ZYD_TREE_INPUT_FILES() override;

    // Keeps the new setup model and hands it to the item model inside a reset.
    void set_zyd(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd);
    // Refreshes the item model and expands every top-level row.
    void refresh();
    // Starts the add-bitstream task; a file that is no bitstream image is refused at once.
    void add_bitstream(const FIO_PATH& image);
    // An SRAM object file for an existing bitstream; anything else is dropped.
    void add_sof_file(const FIO_PATH& image, const std::string& bitstream_id);
    // Anything but an SRAM object file.
    void add_raw_data(const FIO_PATH& file);
    void update_bitstream_properties(const std::string& bitstream_id, const FIO_PATH& image, const PARAMS& list);
    void update_raw_data_properties(const std::string& raw_file_id, const FIO_PATH& file, const PARAMS& list);
    void remove_bitstream(const std::string& bitstream_id);
    void remove_sof_file(const std::string& path_text, const std::string& bitstream_id);
    void remove_raw_data(const std::string& raw_file_id);

    ZYD_MODEL_INPUT_FILES* input_model() const;

signals:
    void current_changed(const QModelIndex& current, const QModelIndex& previous);
    void input_files_changed();
    void device_changed(const QString& device_name);

public slots:
    void add_bitstream_finished();

private:
    // The main window, disabled (with its file actions) while the task runs or enabled again.
    void set_main_window_enabled(ZYD_FRAME_WND* window, bool enabled);

    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> m_zyd;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> m_cache;
    QPointer<BFCQ_BUSY_DLG> m_busy_dlg; // a child of the window's central widget, shown while a task runs
    QFutureWatcher<ZYD_INPUT_IMAGE_INFO> m_future_watcher;
    FIO_PATH m_pending_image;
    bool m_task_pending = false; // from the task's start until its result is taken
    QPointer<ZYD_FRAME_WND> m_main_window; // the window the running task disabled
};

#endif
