// The GUI library's main window: the family and mode selectors, the three tabs, the Reset and
// Generate buttons and the trimmed framework menus with the user-guide action. It owns the setup
// model and the frame cache and hands both to its tabs.
#ifndef ZYD_FRAME_WND_H
#define ZYD_FRAME_WND_H

#include <QFutureWatcher>

#include <array>
#include <memory>

#include "dev_family.h"
#include "pgmio_config_scheme.h"
#include "vui_frame_wnd.h"
#include "zyd_frame_wnd_cache.h"

// The mode travels in mode_changed; queued connections and signal spies need its type known.
Q_DECLARE_METATYPE(PGMIO_CONFIG_SCHEME)

class BFCQ_BUSY_DLG;
class PGM_COMMON_XML_ZYD_ZYD;
class QAction;
class QComboBox;
class QFormLayout;
class QPushButton;
class QTabWidget;
class ZYD_TAB_CONFIG_DEVICE;
class ZYD_TAB_INPUT_FILES;
class ZYD_TAB_OUTPUT_FILES;

// The library's only export: a new main window, which the framework owns from then on.
extern "C" __attribute__((visibility("default"))) VUI_FRAME_WND* pgm_zyd_create_frame_wnd(VUI_FW_STATE_ENUM state,
                                                                                           VUI_FRAME_INFO* info);

class ZYD_FRAME_WND : public VUI_FRAME_WND
{
    Q_OBJECT

public:
    ZYD_FRAME_WND(VUI_FRAME_INFO* info, VUI_FW_STATE_ENUM state, QWidget* parent, Qt::WindowFlags flags);
    ~ZYD_FRAME_WND() override;

    // Loads the file here when it is open here or this is the main window outside the IDE;
    // otherwise the frame manager gets the request. The fifth flag records it as recent.
    bool open_file(const QString& path, bool flag1, bool flag2, bool flag3, bool must_exist,
                   bool add_to_recent_files) override;
    // Reads a setup file into the window; false, changing nothing, when it cannot be read.
    bool open_file(const QString& path) override;
    // Writes the setup when the check allows saving (or ZYD_ALWAYS_ALLOW_SAVE_FILE is on);
    // false, after a message box, when it is refused or fails.
    bool save_file(const QString& path) override;
    QMap<QString, QStringList> get_toolbar_categories() const override;
    // Asks for a file name and saves there, with the setup file's extension.
    bool save_as(const FIO_PATH& path) override;

    // Hands the current model to the three tabs, then refreshes them.
    void refresh();
    // Starts over with a new empty model: selectors refilled, tabs refreshed, tabs 1 and 2
    // disabled, tab 0 current.
    void reset();
    // Returns every cache field to its default, except the encryption map and m_task_running.
    void reset_cache();
    // Switches File-menu members 1, 9 and 10 (Open, Save, Save As).
    void set_file_actions_enabled(bool enabled);

    // Selects the family's item in the family selector (family 49 for 74, no family); no item
    // is current when none has it.
    void set_family(DEV_FAMILY_ENUM family);

    const std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD>& get_zyd() const { return m_zyd; }
    const std::shared_ptr<ZYD_FRAME_WND_CACHE>& get_cache() const { return m_cache; }

signals:
    void mode_changed(PGMIO_CONFIG_SCHEME mode, bool mode_really_changed);

public slots:
    // Asks for a setup file and opens it.
    void on_open_action() override;
    void on_gfp_help_menu_action();
    // Takes the selected family into the cache (the index is not read).
    void set_family(int index);
    // Writes the selected mode into the model, or into a fresh model when the mode really changes.
    void set_mode(int index);
    // Stores the flash database's custom directory in the model's settings.
    void set_custom_db_dir();
    // Stores the mode in the cache and announces it with whether it really changed.
    void emit_mode_changed_signal(int index);
    // Enables the Input Files tab while there are output files and a base name; disables it (and
    // the Configuration Device tab) otherwise, keeping every input: the check's sentence at Save
    // and Generate says what is missing.
    void update_input_files_tab();
    // Enables the Configuration Device tab while the mode, the inputs and the output types allow
    // configuration devices; resets it otherwise, unless only the output files or their base name
    // are missing (then it is disabled and keeps its flash devices).
    void update_config_device_tab();
    void reset_config_device_tab(PGMIO_CONFIG_SCHEME mode, bool mode_really_changed);
    // Asks, then returns the window to a fresh setup.
    void user_reset();
    // Takes the selected family into the cache again once the last bitstream is gone.
    void update_cache();
    // Checks the setup and writes its output files on a worker; a refusal shows the check's
    // sentence and starts nothing.
    void generate();
    // The worker has ended: the window is enabled again and the result shown.
    void generate_finished();

private:
    enum TAB_INDEX
    {
        OUTPUT_FILES_TAB = 0,
        INPUT_FILES_TAB = 1,
        CONFIGURATION_DEVICE_TAB = 2,
    };

    void create_menus();
    void create_main_frame();
    void connect_signals();
    void populate_family_combo();
    void repopulate_mode_combo();
    void load_project_device_family();
    void reset_cache_family_device(bool refill_modes);
    // Stores a changed family with its masks (the device cleared) and refills the mode selector
    // when asked.
    void take_family_into_cache(DEV_FAMILY_ENUM family, bool refill_modes);
    // False for a move inside the KWST modes (20 to 22); otherwise changed.
    bool is_config_mode_changed(bool changed) const;
    // Some output file is chosen and the base name is not empty.
    bool has_named_output_files() const;
    // The mode of a mode-selector item; false after a reported internal error.
    bool mode_of_item(int index, PGMIO_CONFIG_SCHEME& mode) const;

    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> m_zyd;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> m_cache;
    QFormLayout* m_form_layout = nullptr;
    QComboBox* m_family_combo = nullptr;
    QComboBox* m_mode_combo = nullptr;
    QTabWidget* m_tab_widget = nullptr;
    ZYD_TAB_OUTPUT_FILES* m_output_files = nullptr;
    ZYD_TAB_INPUT_FILES* m_input_files = nullptr;
    ZYD_TAB_CONFIG_DEVICE* m_config_device = nullptr;
    QPushButton* m_reset_button = nullptr;
    QPushButton* m_generate_button = nullptr;
    QWidget* m_central_widget = nullptr;
    BFCQ_BUSY_DLG* m_busy_dlg = nullptr;
    QFutureWatcher<bool> m_future_watcher;
    QAction* m_help_action = nullptr;
    // File-menu members 1, 9 and 10, taken before an embedded window's separator moves them.
    std::array<QAction*, 3> m_file_actions{};
};

#endif
