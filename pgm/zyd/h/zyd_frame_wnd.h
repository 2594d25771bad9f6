// The GUI library's main window: the family and mode selectors, the three tabs, the Reset and
// Generate buttons and the trimmed framework menus with the user-guide action. It owns the setup
// model and the frame cache and hands both to its tabs.
#ifndef ZYD_FRAME_WND_H
#define ZYD_FRAME_WND_H

#include <QFutureWatcher>

#include <array>
#include <memory>

#include "pgmio_config_scheme.h"
#include "vui_frame_wnd.h"
#include "zyd_frame_wnd_cache.h"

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

    QMap<QString, QStringList> get_toolbar_categories() const override;

    // Hands the current model to the three tabs, then refreshes them.
    void refresh();
    // Starts over with a new empty model: selectors refilled, tabs refreshed, tabs 1 and 2
    // disabled, tab 0 current.
    void reset();
    // Returns every cache field to its default, except the encryption map and m_task_running.
    void reset_cache();
    // Switches File-menu members 1, 9 and 10 (Open, Save, Save As).
    void set_file_actions_enabled(bool enabled);

    const std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD>& get_zyd() const { return m_zyd; }
    const std::shared_ptr<ZYD_FRAME_WND_CACHE>& get_cache() const { return m_cache; }

signals:
    void mode_changed(PGMIO_CONFIG_SCHEME mode, bool mode_really_changed);

public slots:
    void on_gfp_help_menu_action();
    // Family and mode selection, saving's custom directory, reset and generation: not built yet;
    // they do nothing.
    void set_family(int index);
    void set_mode(int index);
    void set_custom_db_dir();
    void emit_mode_changed_signal(int index);
    void update_input_files_tab();
    void update_config_device_tab();
    void reset_config_device_tab(PGMIO_CONFIG_SCHEME mode, bool mode_really_changed);
    void user_reset();
    void update_cache();
    void generate();
    void generate_finished();

private:
    void create_menus();
    void create_main_frame();
    void connect_signals();
    void populate_family_combo();
    void repopulate_mode_combo();
    void load_project_device_family();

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
