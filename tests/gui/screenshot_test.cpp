#include "screenshot_test.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>

#include <cstdlib>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "bfcq_widgets.h"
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

// The Output Files tab of a JTAG indirect setup with a CvP core and its periphery file.
TEST_F(Screenshot, OutputFilesTab)
{
    ZYD_FRAME_WND window(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
    window.resize(960, 680);
    auto* modes = window.findChild<QComboBox*>("m_mode_combo");
    modes->setCurrentIndex(modes->findText("Active Serial x4"));
    window.findChild<QLineEdit*>("m_directory_edit")->setText("/home/user/design/output_files");
    window.findChild<QLineEdit*>("m_name_edit")->setText("board_v2");
    auto* tree = window.findChild<ZYD_TREE_OUTPUT_FILES*>("m_file_type_tree");
    auto& model = *qobject_cast<ZYD_MODEL_OUTPUT_FILES*>(tree->model());
    for (const std::vector<ZYD_FILE_TYPE>& branch : std::vector<std::vector<ZYD_FILE_TYPE>>{
             {ZYD_CVP_CORE_RBF_FILE_TYPE}, {ZYD_CVP_CORE_RBF_FILE_TYPE, ZYD_PERIPH_JIC_FILE_TYPE}})
        ASSERT_TRUE(output_tree::set_checked(model, branch, true));
    tree->setCurrentIndex(output_tree::row(model, {ZYD_CVP_CORE_RBF_FILE_TYPE, ZYD_PERIPH_JIC_FILE_TYPE}));
    grab_and_save(window, "tab-output-files-checked");
}

// The options of a checked raw programming data file, for a family that takes a PUF address.
TEST_F(Screenshot, OutputFilePropertiesDialog)
{
    auto zyd = std::make_shared<PGM_COMMON_XML_ZYD_ZYD>();
    auto cache = std::make_shared<ZYD_FRAME_WND_CACHE>();
    cache->m_family = DEV_FAMILY_QALKREN;
    output_tree::add_output_file(*zyd, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "429"},
                                        {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_PUF_S_ADDR, "0x00200000"},
                                        {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_BITSWAP, "1"}});
    ZYD_DLG_OUTPUT_FILE_PROPERTIES dialog(zyd, cache, ZYD_RPD_FILE_TYPE, ZYD_INVALID_FILE_TYPE, ZYD_INVALID_FILE_TYPE);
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
