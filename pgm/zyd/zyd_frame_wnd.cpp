/*
 * Builds the main window: combo boxes for device family and configuration mode above three tabs
 * for output files, input files and configuration device, with Reset and Generate below. The
 * window and its tabs share one setup model and one cache through shared pointers, so a new model
 * must be handed to the tabs by refresh(), while the cache object is refilled in place. User
 * changes travel as signals: a combo box calls the window, which announces a mode change to the
 * tabs, and changes in the output or input tab lead back to slots that update the others.
 */
#include "zyd_frame_wnd.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "bfcq_widgets.h"
#include "gfpdb.h"
#include "mem_export.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_gui_internal.h"
#include "zyd_tab_config_device.h"
#include "zyd_tab_input_files.h"
#include "zyd_tab_output_files.h"

namespace
{
// Passed with __LINE__ to safe_connect and internal_error to name the place in this unit.
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_frame_wnd";
const MEM_INITIALIZER zyd_frame_wnd_mem_initializer("ZYD");

const QString OUTPUT_FILES_TAB_LABEL = QStringLiteral("&Output Files");
const QString INPUT_FILES_TAB_LABEL = QStringLiteral("&Input Files");
const QString CONFIGURATION_DEVICE_TAB_LABEL = QStringLiteral("&Configuration Device");

} // namespace

// The window is created without a parent, and the caller receives the bare pointer.
VUI_FRAME_WND* pgm_zyd_create_frame_wnd(VUI_FW_STATE_ENUM state, VUI_FRAME_INFO* info)
{
    return new ZYD_FRAME_WND(info, state, nullptr, {});
}

ZYD_FRAME_WND::ZYD_FRAME_WND(VUI_FRAME_INFO* info, VUI_FW_STATE_ENUM state, QWidget* parent, Qt::WindowFlags flags)
    : VUI_FRAME_WND(info, state, parent, flags)
{
    // Registers the type under the name used in the mode_changed signature, so that Qt can copy
    // the argument, for example in a queued connection.
    qRegisterMetaType<PGMIO_CONFIG_SCHEME>("PGMIO_CONFIG_SCHEME");
    GFPDB_MGR::set_db_custom_dir(GFPDB_MGR::get_custom_dir_from_ini());
    // Model and cache must exist before create_main_frame(), which passes them to the tabs'
    // constructors; reset() in turn needs the finished tabs and combo boxes.
    m_zyd = std::make_shared<PGM_COMMON_XML_ZYD_ZYD>();
    m_cache = std::make_shared<ZYD_FRAME_WND_CACHE>();
    reset_cache();
    create_menus();
    create_main_frame();
    reset();
    load_project_device_family();
}

// The watcher goes first (declared after the model and the cache), then the shared pointers.
ZYD_FRAME_WND::~ZYD_FRAME_WND() = default;

void ZYD_FRAME_WND::refresh()
{
    // All three tabs are checked before the first is touched, so an error does not leave some of
    // them on the new model and others on the old one.
    if (m_output_files == nullptr || m_input_files == nullptr || m_config_device == nullptr)
    {
        zyd_gui::internal_error("tabs != nullptr", SOURCE_UNIT, __LINE__);
        return;
    }
    // Every tab gets the model before any tab is refreshed. Refreshing may set off signals to
    // another tab, which must not still work on the previous model.
    m_output_files->set_zyd(m_zyd);
    m_input_files->set_zyd(m_zyd);
    m_config_device->set_zyd(m_zyd);
    m_output_files->refresh();
    m_input_files->refresh();
    m_config_device->refresh();
}

void ZYD_FRAME_WND::reset()
{
    // The previous model lives until the tabs have let go of it.
    const std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> previous = m_zyd;
    m_zyd = std::make_shared<PGM_COMMON_XML_ZYD_ZYD>();
    // The combo boxes are already connected here, so filling them can run set_family, set_mode and
    // the tabs' slots while the tabs still hold the previous model; refresh() below hands them the
    // new one.
    populate_family_combo();
    repopulate_mode_combo();
    refresh();
    if (m_tab_widget == nullptr)
    {
        zyd_gui::internal_error("m_tab_widget != nullptr", SOURCE_UNIT, __LINE__);
        return;
    }
    // A fresh setup starts on the output files, with the other two tabs closed to the user.
    m_tab_widget->setTabEnabled(INPUT_FILES_TAB, false);
    m_tab_widget->setTabEnabled(CONFIGURATION_DEVICE_TAB, false);
    m_tab_widget->setCurrentIndex(OUTPUT_FILES_TAB);
    forget_current_document(); // Save must not replace the file opened before with a fresh setup
}

// Returns the cache to its initial values except for two members: the encryption data by path and
// the flag of a running task, which must outlast a reset.
void ZYD_FRAME_WND::reset_cache()
{
    if (m_cache == nullptr)
    {
        zyd_gui::internal_error("m_cache != nullptr", SOURCE_UNIT, __LINE__);
        return;
    }
    // The new values are assigned into the existing object. The tabs hold the same shared pointer,
    // so replacing m_cache itself would leave them with the old cache.
    ZYD_FRAME_WND_CACHE fresh;
    fresh.m_encryption_by_path = std::move(m_cache->m_encryption_by_path);
    fresh.m_task_running = m_cache->m_task_running;
    *m_cache = std::move(fresh);
}

void ZYD_FRAME_WND::create_main_frame()
{
    // Widgets are created without a parent here; the layouts, the tab widget and finally
    // setCentralWidget take them over, so the window deletes them in the end.
    m_family_combo = new QComboBox;
    m_family_combo->setObjectName("m_family_combo");
    m_mode_combo = new QComboBox;
    m_mode_combo->setObjectName("m_mode_combo");
    m_form_layout = new QFormLayout;
    m_form_layout->addRow(new QLabel(tr("Device family:")), m_family_combo);
    m_form_layout->addRow(new QLabel(tr("Configuration mode:")), m_mode_combo);
    auto* selector_frame = new QFrame;
    selector_frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    selector_frame->setLineWidth(1);
    selector_frame->setMidLineWidth(0);
    // setLayout makes the frame the parent of the labels and combo boxes already placed in the
    // form.
    selector_frame->setLayout(m_form_layout);

    // The tabs share the window's model and cache from the start; later models reach them through
    // set_zyd.
    m_output_files = new ZYD_TAB_OUTPUT_FILES(m_zyd, m_cache, nullptr, {});
    m_output_files->setObjectName("m_output_files");
    m_input_files = new ZYD_TAB_INPUT_FILES(m_zyd, m_cache, nullptr, {});
    m_input_files->setObjectName("m_input_files");
    m_config_device = new ZYD_TAB_CONFIG_DEVICE(m_zyd, m_cache, nullptr, {});
    m_config_device->setObjectName("m_config_device");
    m_tab_widget = new QTabWidget;
    m_tab_widget->setObjectName("m_tab_widget");
    // reset() addresses the tabs by these same constants, so each must match the position where
    // its tab really ends up. Change the order of insertion and the constants together.
    m_tab_widget->insertTab(OUTPUT_FILES_TAB, m_output_files, OUTPUT_FILES_TAB_LABEL);
    m_tab_widget->insertTab(INPUT_FILES_TAB, m_input_files, INPUT_FILES_TAB_LABEL);
    m_tab_widget->insertTab(CONFIGURATION_DEVICE_TAB, m_config_device, CONFIGURATION_DEVICE_TAB_LABEL);
    auto* tab_layout = new QHBoxLayout;
    tab_layout->addWidget(m_tab_widget);

    m_reset_button = new QPushButton(tr("&Reset"));
    m_reset_button->setObjectName("m_reset_button");
    m_generate_button = new QPushButton(tr("&Generate"));
    m_generate_button->setObjectName("m_generate_button");
    m_generate_button->setEnabled(true);
    auto* button_layout = new QHBoxLayout;
    // The stretch takes the free space on the left and pushes both buttons to the right edge.
    button_layout->addStretch();
    button_layout->addWidget(m_reset_button);
    button_layout->addWidget(m_generate_button);

    auto* layout = new QVBoxLayout;
    layout->addWidget(selector_frame);
    layout->addLayout(tab_layout);
    layout->addLayout(button_layout);
    m_central_widget = new QWidget;
    m_central_widget->setLayout(layout);
    setCentralWidget(m_central_widget);
    // Comes last because each sender and receiver must exist by now. The combo boxes are still
    // empty, so no slot has been missed.
    connect_signals();
}

// Slots of one signal run in the order connected; later steps rely on this order.
void ZYD_FRAME_WND::connect_signals()
{
    using zyd_gui::safe_connect;
    // The window deals with the new family before the input tab updates its button.
    safe_connect(m_family_combo, SIGNAL(currentIndexChanged(int)), this, SLOT(set_family(int)), SOURCE_UNIT, __LINE__);
    safe_connect(m_family_combo, SIGNAL(currentIndexChanged(int)), m_input_files, SLOT(update_add_file_button_visible()),
                 SOURCE_UNIT, __LINE__);
    // set_mode runs before emit_mode_changed_signal, so the window has handled the new mode by the
    // time mode_changed reaches the other slots.
    safe_connect(m_mode_combo, SIGNAL(currentIndexChanged(int)), this, SLOT(set_mode(int)), SOURCE_UNIT, __LINE__);
    safe_connect(m_mode_combo, SIGNAL(currentIndexChanged(int)), this, SLOT(emit_mode_changed_signal(int)),
                 SOURCE_UNIT, __LINE__);
    // First of three receivers of mode_changed: the output file tree is refreshed, then
    // update_input_files_tab and reset_config_device_tab, connected further down, run after it.
    safe_connect(this, SIGNAL(mode_changed(PGMIO_CONFIG_SCHEME, bool)), m_output_files,
                 SLOT(refresh_output_file_tree(PGMIO_CONFIG_SCHEME, bool)), SOURCE_UNIT, __LINE__);
    // A changed check mark runs four slots in turn: the input files tab, the flash loader, the
    // input file types and last the configuration device tab, which thus comes after the other
    // three.
    safe_connect(m_output_files, SIGNAL(output_file_check_state_changed()), this, SLOT(update_input_files_tab()),
                 SOURCE_UNIT, __LINE__);
    safe_connect(m_output_files, SIGNAL(output_file_check_state_changed()), m_config_device,
                 SLOT(update_flash_loader()), SOURCE_UNIT, __LINE__);
    safe_connect(m_output_files, SIGNAL(output_file_check_state_changed()), m_input_files,
                 SLOT(update_input_file_types()), SOURCE_UNIT, __LINE__);
    safe_connect(m_output_files, SIGNAL(output_file_check_state_changed()), this, SLOT(update_config_device_tab()),
                 SOURCE_UNIT, __LINE__);
    // A new output file name updates the same two tabs, but leaves the flash loader and the input
    // file types alone.
    safe_connect(m_output_files, SIGNAL(output_file_name_changed()), this, SLOT(update_input_files_tab()), SOURCE_UNIT,
                 __LINE__);
    safe_connect(m_output_files, SIGNAL(output_file_name_changed()), this, SLOT(update_config_device_tab()),
                 SOURCE_UNIT, __LINE__);
    safe_connect(this, SIGNAL(mode_changed(PGMIO_CONFIG_SCHEME, bool)), this, SLOT(update_input_files_tab()),
                 SOURCE_UNIT, __LINE__);
    safe_connect(this, SIGNAL(mode_changed(PGMIO_CONFIG_SCHEME, bool)), this,
                 SLOT(reset_config_device_tab(PGMIO_CONFIG_SCHEME, bool)), SOURCE_UNIT, __LINE__);
    // The cache is brought up to date before the configuration device tab is updated.
    safe_connect(m_input_files, SIGNAL(input_files_changed()), this, SLOT(update_cache()), SOURCE_UNIT, __LINE__);
    safe_connect(m_input_files, SIGNAL(input_files_changed()), this, SLOT(update_config_device_tab()), SOURCE_UNIT,
                 __LINE__);
    // Goes from tab to tab directly, without a slot of the window in between.
    safe_connect(m_input_files, SIGNAL(device_changed(const QString&)), m_config_device,
                 SLOT(update_device(const QString&)), SOURCE_UNIT, __LINE__);
    // The button calls user_reset(), not reset(), which the constructor runs without any click.
    safe_connect(m_reset_button, SIGNAL(clicked()), this, SLOT(user_reset()), SOURCE_UNIT, __LINE__);
    safe_connect(m_generate_button, SIGNAL(clicked()), this, SLOT(generate()), SOURCE_UNIT, __LINE__);
}


