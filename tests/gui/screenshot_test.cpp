#include "screenshot_test.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>

#include <cstdlib>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "bfcq_widgets.h"
#include "fio_file_system.h"
#include "setup_files.h"
#include "output_tree.h"
#include "pgm_device.h"
#include "zyd_dlg_key_entry.h"
#include "zyd_dlg_output_file_properties.h"
#include "zyd_dlg_sof_properties.h"
#include "zyd_file_edit.h"
#include "zyd_frame_wnd.h"
#include "zyd_model_output_files.h"
#include "zyd_property_browser.h"
#include "zyd_tree_input_files.h"
#include "zyd_tree_output_files.h"

void Screenshot::SetUp()
{
    GuiTest::SetUp();
    const char* dir = std::getenv("VUI_SCREENSHOT_DIR");
    if (dir == nullptr || *dir == '\0')
        GTEST_SKIP() << "VUI_SCREENSHOT_DIR is not set";
    m_dir = QString::fromUtf8(dir);
}

void Screenshot::grab_and_save(QWidget& widget, const QString& name)
{
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QApplication::processEvents();
    const QString file = m_dir + "/" + name + ".png";
    ASSERT_TRUE(widget.grab().save(file, "PNG")) << file.toStdString();
}

namespace
{
TEST_F(Screenshot, BusyDialog)
{
    ZYD_FRAME_WND window(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
    window.resize(960, 680);
    window.show();
    BFCQ_BUSY_DLG busy("Please wait while the Orvanta is processing...", "Orvanta", window.centralWidget());
    grab_and_save(busy, "dialog-busy");
}

// The Output Files tab of a fixture setup (a raw binary and a hexadecimal file), the
// hexadecimal file selected.
TEST_F(Screenshot, OutputFilesTab)
{
    const std::string folder = temporary_folder("setup");
    FIO_FILE_SYSTEM::set_current_directory(folder);
    ASSERT_TRUE(setup_files::make_image(folder + "/qalkren.sof", "QK3R040", 3007, DEV_FAMILY_QALKREN));
    ZYD_FRAME_WND window(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
    window.resize(960, 680);
    ASSERT_TRUE(window.open_file(QString::fromStdString(setup_files::copy_fixture("qalkren_ps.zyd", folder))));
    auto* tree = window.findChild<ZYD_TREE_OUTPUT_FILES*>("m_file_type_tree");
    tree->setCurrentIndex(output_tree::row(*qobject_cast<ZYD_MODEL_OUTPUT_FILES*>(tree->model()), {ZYD_HEX_FILE_TYPE}));
    grab_and_save(window, "tab-output-files-setup");
}

// The options of the fixture setup's checked hexadecimal file, as Edit opens them.
TEST_F(Screenshot, OutputFilePropertiesDialog)
{
    const std::string folder = temporary_folder("setup");
    FIO_FILE_SYSTEM::set_current_directory(folder);
    ASSERT_TRUE(setup_files::make_image(folder + "/qalkren.sof", "QK3R040", 3007, DEV_FAMILY_QALKREN));
    ZYD_FRAME_WND window(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
    ASSERT_TRUE(window.open_file(QString::fromStdString(setup_files::copy_fixture("qalkren_ps.zyd", folder))));
    ZYD_DLG_OUTPUT_FILE_PROPERTIES dialog(window.get_zyd(), window.get_cache(), ZYD_HEX_FILE_TYPE,
                                          ZYD_INVALID_FILE_TYPE, ZYD_INVALID_FILE_TYPE);
    grab_and_save(dialog, "dialog-output-file-properties");
}

// The Input Files tab of a fixture setup: two bitstreams, the second one's image missing (red),
// and two raw data files; the first image selected.
TEST_F(Screenshot, InputFilesTab)
{
    const std::string folder = temporary_folder("inputs");
    FIO_FILE_SYSTEM::set_current_directory(folder);
    ASSERT_TRUE(setup_files::make_image(folder + "/top.sof", "QK3R040", 3007, DEV_FAMILY_QALKREN));
    for (const char* raw : {"user_data.hex", "uds.puf"})
        setup_files::write_text(folder + "/" + raw, ":00000001FF\n");
    ZYD_FRAME_WND window(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
    window.resize(960, 680);
    {
        MODAL_WATCHER watcher; // the box that names the missing image
        ASSERT_TRUE(window.open_file(QString::fromStdString(setup_files::copy_fixture("qalkren_inputs.zyd", folder))));
        EXPECT_EQ(watcher.seen().size(), 1u);
    }
    window.findChild<QTabWidget*>("m_tab_widget")->setCurrentIndex(1);
    auto* tree = window.findChild<ZYD_TREE_INPUT_FILES*>("m_input_file_tree");
    tree->setCurrentIndex(tree->model()->index(0, 0, tree->model()->index(0, 0)));
    grab_and_save(window, "tab-input-files-setup");
}

// The properties of an image whose device shows the security settings, encryption on with a
// key file: the disclaimer above the acknowledgement box, OK waiting for it.
TEST_F(Screenshot, InputFilePropertiesDialogOfAnImage)
{
    ZYD_DLG_SOF_PROPERTIES dialog(PGM_DEVICE_INDEX::lookup_device("ZT5E064"), FIO_SOF_FILE, {ZYD_JIC_FILE_TYPE});
    dialog.set_property_values({{ZYD_CMD_PARAM_BITSTREAM_PATH_COMPRESSION, "1"}, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, "1"}});
    dialog.check_dependent_properties();
    auto& grid = *dialog.findChild<ZYD_PROPERTY_BROWSER*>("m_properties");
    qobject_cast<ZYD_FILE_EDIT*>(grid.get_widget(ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE1))
        ->set_path(FIO_PATH("/home/user/design/keys/board.key"));
    grab_and_save(dialog, "dialog-input-file-properties-image");
}

// The properties of a raw data file: the general settings alone, OK enabled.
TEST_F(Screenshot, InputFilePropertiesDialogOfARawFile)
{
    ZYD_DLG_SOF_PROPERTIES dialog(nullptr, FIO_HEX_FILE, {ZYD_JIC_FILE_TYPE});
    dialog.set_property_values({{ZYD_CMD_PARAM_RAW_FILE_ID, "Raw_File_1"}, {ZYD_CMD_PARAM_RAW_FILE_BITSWAP, "1"}});
    grab_and_save(dialog, "dialog-input-file-properties-raw");
}

// The key entry dialog on its keypad, a name and part of a key typed: the key shows as dots.
TEST_F(Screenshot, KeyEntryDialog)
{
    ZYD_DLG_KEY_ENTRY dialog;
    dialog.set_key_name("board_key");
    dialog.set_key("0123456789ABCDEF");
    dialog.set_show_key(false);
    dialog.m_n_key_bits = 256;
    dialog.set_confirm("");
    dialog.common_init();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.findChild<QLineEdit*>("m_key_edit")->setFocus();
    dialog.on_click_key_edit();
    grab_and_save(dialog, "dialog-key-entry");
}
} // namespace
