#include "screenshot_test.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>

#include <cstdlib>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "bfcq_widgets.h"
#include "fio_file_system.h"
#include "setup_files.h"
#include "output_tree.h"
#include "zyd_dlg_key_entry.h"
#include "zyd_dlg_output_file_properties.h"
#include "zyd_frame_wnd.h"
#include "zyd_model_output_files.h"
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
    ZYD_FRAME_WND window(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
    ASSERT_TRUE(window.open_file(QString::fromStdString(setup_files::copy_fixture("qalkren_ps.zyd", folder))));
    ZYD_DLG_OUTPUT_FILE_PROPERTIES dialog(window.get_zyd(), window.get_cache(), ZYD_HEX_FILE_TYPE,
                                          ZYD_INVALID_FILE_TYPE, ZYD_INVALID_FILE_TYPE);
    grab_and_save(dialog, "dialog-output-file-properties");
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
