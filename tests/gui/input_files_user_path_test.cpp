// One whole user path through the Input Files tab of the main window: outputs chosen, two
// bitstreams, a PUF and a HEX raw file added through the buttons and the file dialogs, an image's
// signing and encryption edited in its properties with a key file, a raw file and an image
// removed, a dialog cancelled, Save As. The saved setup passes the whole-setup check and the
// schema and is byte-equal to what the setup assistant writes for the same steps; removing what
// was added gives back the bytes saved before.
#include "input_files.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

#include "bfcq_native_file_dlg.h"
#include "fio_file_system.h"
#include "output_tree.h"
#include "process_runner.h"
#include "setup_files.h"
#include "zyd_dlg_sof_properties.h"
#include "zyd_file_edit.h"
#include "zyd_frame_wnd.h"
#include "zyd_model_output_files.h"
#include "zyd_property_browser.h"
#include "zyd_tab_input_files.h"
#include "zyd_tree_input_files.h"
#include "zyd_tree_output_files.h"
#include "zyd_util.h"

namespace
{
using namespace input_files;
using PARAMS = ZYD_FILE_ASSISTANT::PARAMS;
using InputFilesUserPath = InputFilesTest;

void answer_file_dialogs(const std::string& file)
{
    BFCQ_NATIVE_FILE_DLG::set_test_responder([file](const BFCQ_NATIVE_FILE_DLG&) {
        return BFCQ_FILE_DLG_ANSWER{true, {QString::fromStdString(file)}, QString()};
    });
}

std::string saved_text(PGM_COMMON_XML_ZYD_ZYD& root, const std::string& path)
{
    EXPECT_TRUE(ZYD_UTIL::save(&root, path));
    return setup_files::read_text(path);
}

// The flash device, its loader, partitions and assignments, written as the Configuration
// Device tab would: the whole-setup check wants them for a JTAG indirect file.
void add_flash_side(PGM_COMMON_XML_ZYD_ZYD& root)
{
    set(root, ZYD_CMD_OPT_FLASH_LOADER, {{ZYD_CMD_PARAM_FLASH_LOADER_FLASH_LOADER, "JV2Xjvq7F40"}});
    set(root, ZYD_CMD_OPT_FLASH_DEVICE, {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, "Flash_Device_1"}, {ZYD_CMD_PARAM_FLASH_DEVICE_TYPE, "CFGQ512"}});
    set(root, ZYD_CMD_OPT_OUTPUT_FILE, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, std::to_string(ZYD_DB::get_xml_enum(ZYD_JIC_FILE_TYPE))},
                                        {ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID, "Flash_Device_1"}});
    for (const char* partition : {"P1", "PUF"})
        set(root, ZYD_CMD_OPT_FLASH_DEVICE,
            {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, "Flash_Device_1"}, {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID, partition},
             {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_S_ADDR, "auto"}, {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_E_ADDR, "auto"}});
    set(root, ZYD_CMD_OPT_ASSIGNMENT, {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, "P1"}, {ZYD_CMD_PARAM_ASSIGNMENT_BITSTREAM_ID, "Bitstream_1"}});
    set(root, ZYD_CMD_OPT_ASSIGNMENT, {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, "PUF"}, {ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, "Raw_File_1"}});
}

void remove_flash_side(PGM_COMMON_XML_ZYD_ZYD& root)
{
    EXPECT_TRUE(ZYD_FILE_ASSISTANT::remove(&root, ZYD_CMD_OPT_FLASH_LOADER, {{ZYD_CMD_PARAM_FLASH_LOADER_FLASH_LOADER, "JV2Xjvq7F40"}}));
    EXPECT_TRUE(ZYD_FILE_ASSISTANT::remove(&root, ZYD_CMD_OPT_FLASH_DEVICE, {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, "Flash_Device_1"}}));
    EXPECT_TRUE(ZYD_FILE_ASSISTANT::remove(&root, ZYD_CMD_OPT_OUTPUT_FILE, {{ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID, "Flash_Device_1"}}));
}

TEST_F(InputFilesUserPath, AddEditRemoveAndSaveMatchTheAssistant)
{
    FIO_FILE_SYSTEM::set_current_directory(file(""));
    const std::string a = image("a.sof", DEV_FAMILY_JOLTVARN), b = image("b.sof", DEV_FAMILY_JOLTVARN);
    const std::string puf = raw("uds.puf"), hex = raw("user.hex");
    const std::string pem = raw("sign.pem"), vek = raw("board.vek");

    ZYD_FRAME_WND window(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
    auto* families = window.findChild<QComboBox*>("m_family_combo");
    auto* modes = window.findChild<QComboBox*>("m_mode_combo");
    auto* output_model = qobject_cast<ZYD_MODEL_OUTPUT_FILES*>(window.findChild<ZYD_TREE_OUTPUT_FILES*>("m_file_type_tree")->model());
    auto* tree = window.findChild<ZYD_TREE_INPUT_FILES*>("m_input_file_tree");
    auto* input_tab = window.findChild<ZYD_TAB_INPUT_FILES*>("m_input_files");
    const auto click = [&](const char* name) { input_tab->findChild<QPushButton*>(name)->click(); };
    const auto select = [&](int row, int child) {
        const QModelIndex top = tree->model()->index(row, 0);
        tree->setCurrentIndex(child < 0 ? top : tree->model()->index(child, 0, top));
    };
    const auto idle = [&] { return window.centralWidget()->isEnabled() && window.findChild<BFCQ_BUSY_DLG*>() == nullptr; };

    // The outputs, chosen in the main window; the setup as it is before any input.
    families->setCurrentIndex(families->findText("Joltvarn"));
    modes->setCurrentIndex(modes->findText("Active Serial x4"));
    ASSERT_TRUE(output_tree::set_checked(*output_model, {ZYD_JIC_FILE_TYPE}, true));
    setenv("ZYD_ALWAYS_ALLOW_SAVE_FILE", "1", 1);
    ASSERT_TRUE(window.save_file(QString::fromStdString(file("before.zyd"))));
    unsetenv("ZYD_ALWAYS_ALLOW_SAVE_FILE");
    const std::string before = setup_files::read_text(file("before.zyd"));

    // Two bitstreams through the task, then the two raw files.
    for (const std::string& path : {a, b})
    {
        answer_file_dialogs(path);
        click("m_add_bitstream_button");
        ASSERT_TRUE(QTest::qWaitFor(idle, 5000));
    }
    for (const std::string& path : {puf, hex})
    {
        answer_file_dialogs(path);
        click("m_add_raw_data_button");
    }
    EXPECT_EQ(shape(*tree->input_model()), "Bitstream_1(a.sof) Bitstream_2(b.sof) uds.puf user.hex");

    // Signing and encryption of the first image, the key file browsed for: the second image
    // takes the shared settings.
    answer_file_dialogs(vek);
    select(0, 0);
    {
        DIALOG_DRIVER<ZYD_DLG_SOF_PROPERTIES> driver([&](ZYD_DLG_SOF_PROPERTIES& dialog) {
            ZYD_PROPERTY_BROWSER& grid = *dialog.findChild<ZYD_PROPERTY_BROWSER*>("m_properties");
            qobject_cast<QComboBox*>(grid.get_widget(ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING))->setCurrentIndex(1);
            qobject_cast<ZYD_FILE_EDIT*>(grid.get_widget(ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING_PEM_FILE))
                ->path_edit()->setText(QString::fromStdString(pem));
            qobject_cast<QComboBox*>(grid.get_widget(ZYD_CMD_PARAM_BITSTREAM_PATH_FINALIZE_ENCRYPTION))->setCurrentIndex(1);
            qobject_cast<ZYD_FILE_EDIT*>(grid.get_widget(ZYD_CMD_PARAM_BITSTREAM_PATH_VEK_FILE))->browse();
            dialog.findChild<QDialogButtonBox*>("m_button_box")->button(QDialogButtonBox::Ok)->click();
        });
        click("m_properties_button");
        ASSERT_TRUE(driver.seen());
    }
    EXPECT_EQ(posted(20232).size(), 1u);

    // The HEX file and the second image go; the PUF file's dialog is cancelled.
    select(3, -1);
    click("m_remove_button");
    select(1, 0);
    click("m_remove_button");
    select(1, -1);
    {
        DIALOG_DRIVER<ZYD_DLG_SOF_PROPERTIES> driver([](ZYD_DLG_SOF_PROPERTIES& dialog) {
            EXPECT_EQ(dialog.get_property_ids(), std::vector<std::uint32_t>{ZYD_CMD_PARAM_RAW_FILE_UDS_PUF});
            dialog.findChild<QDialogButtonBox*>("m_button_box")->button(QDialogButtonBox::Cancel)->click();
        });
        click("m_properties_button");
        ASSERT_TRUE(driver.seen());
    }
    EXPECT_EQ(shape(*tree->input_model()), "Bitstream_1(a.sof) uds.puf");

    // Save As: the window's own check lets it save once the flash side is there.
    add_flash_side(*window.get_zyd());
    answer_file_dialogs(file("setup.zyd"));
    window.menuBar()->actions().at(0)->menu()->actions().at(10)->trigger();
    ASSERT_EQ(window.current_document().toStdString(), file("setup.zyd"));
    const std::string saved = setup_files::read_text(file("setup.zyd"));
    bool may_save = false, may_generate = false, flag = false;
    std::string sentence;
    EXPECT_TRUE(ZYD_UTIL::check(window.get_zyd().get(), may_save, may_generate, sentence, flag, true)) << sentence;
    PROCESS_REQUEST lint;
    lint.program = "/usr/bin/xmllint";
    lint.arguments = {"--noout", "--schema", std::string(ZYD_SOURCE_DIR) + "/data/xsd/zyd.xsd", file("setup.zyd")};
    const PROCESS_RESULT linted = run_process(lint);
    EXPECT_EQ(linted.status, 0) << linted.err;

    // The same steps through the setup assistant, from the setup saved before the inputs.
    PGM_COMMON_XML_ZYD_ZYD* loaded = nullptr;
    ASSERT_TRUE(ZYD_UTIL::parse(&loaded, file("before.zyd")));
    const std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> expected(loaded);
    const PARAMS signing{{ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING, "160"}, {ZYD_CMD_PARAM_BITSTREAM_PATH_FINALIZE_ENCRYPTION, "1"},
                         {ZYD_CMD_PARAM_BITSTREAM_PATH_VEK_FILE, vek}, {ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING_PEM_FILE, pem},
                         {ZYD_CMD_PARAM_BITSTREAM_PATH_FW_SOURCE, ""}};
    PARAMS first{{ZYD_CMD_PARAM_BITSTREAM_ID, "Bitstream_1"}, {ZYD_CMD_PARAM_BITSTREAM_PATH, a},
                 {ZYD_CMD_PARAM_BITSTREAM_PATH_HPS_PATH, ""}};
    first.insert(first.end(), signing.begin(), signing.end());
    set(*expected, ZYD_CMD_OPT_BITSTREAM, first);
    add_raw_file(*expected, "Raw_File_1", puf, PGM_COMMON_XML_ENUM_PUF);
    add_flash_side(*expected);
    EXPECT_EQ(saved, saved_text(*expected, file("expected.zyd")));

    // Removing what was added gives back the earlier bytes, once the flash side is gone too.
    {
        MODAL_WATCHER watcher(QMessageBox::Yes);
        for (int row : {1, 0})
        {
            select(row, -1);
            click("m_remove_button");
        }
    }
    remove_flash_side(*window.get_zyd());
    EXPECT_EQ(shape(*tree->input_model()), "");
    setenv("ZYD_ALWAYS_ALLOW_SAVE_FILE", "1", 1);
    ASSERT_TRUE(window.save_file(QString::fromStdString(file("after.zyd"))));
    unsetenv("ZYD_ALWAYS_ALLOW_SAVE_FILE");
    EXPECT_EQ(setup_files::read_text(file("after.zyd")), before);
}
} // namespace

namespace
{
// Without a project, the relative paths of a setup file (its image and the image's signing key)
// stay relative through a plain OK of the image's properties: the saved bytes are the opened ones.
TEST_F(InputFilesUserPath, PlainOkKeepsRelativePathsRelative)
{
    FIO_FILE_SYSTEM::set_current_directory(file(""));
    image("a.sof", DEV_FAMILY_JOLTVARN);
    raw("sign.pem");
    {
        PGM_COMMON_XML_ZYD_ZYD root;
        set_mode(root, PGMIO_CONFIG_SCHEME_AS_X4);
        set(root, ZYD_CMD_OPT_OUTPUT_FILE, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, std::to_string(ZYD_DB::get_xml_enum(ZYD_POF_FILE_TYPE))},
                                            {ZYD_CMD_PARAM_OUTPUT_FILE_NAME, "board"}});
        set(root, ZYD_CMD_OPT_BITSTREAM, {{ZYD_CMD_PARAM_BITSTREAM_ID, "Bitstream_1"}, {ZYD_CMD_PARAM_BITSTREAM_PATH, "a.sof"},
                                          {ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING, "160"},
                                          {ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING_PEM_FILE, "sign.pem"}});
        ASSERT_TRUE(ZYD_UTIL::save(&root, file("relative.zyd")));
    }
    ZYD_FRAME_WND window(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
    ASSERT_TRUE(window.open_file(QString::fromStdString(file("relative.zyd"))));
    setenv("ZYD_ALWAYS_ALLOW_SAVE_FILE", "1", 1); // the setup has no flash device yet
    ASSERT_TRUE(window.save_file(QString::fromStdString(file("opened.zyd"))));
    const std::string opened = setup_files::read_text(file("opened.zyd"));
    EXPECT_NE(opened.find("signing_pem_file=\"sign.pem\""), std::string::npos);
    EXPECT_NE(opened.find(">a.sof</path>"), std::string::npos);

    auto* tree = window.findChild<ZYD_TREE_INPUT_FILES*>("m_input_file_tree");
    tree->setCurrentIndex(tree->model()->index(0, 0, tree->model()->index(0, 0)));
    {
        DIALOG_DRIVER<ZYD_DLG_SOF_PROPERTIES> driver([](ZYD_DLG_SOF_PROPERTIES& dialog) {
            ZYD_PROPERTY_BROWSER& grid = *dialog.findChild<ZYD_PROPERTY_BROWSER*>("m_properties");
            EXPECT_EQ(qobject_cast<ZYD_FILE_EDIT*>(grid.get_widget(ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING_PEM_FILE))
                          ->path_edit()
                          ->text(),
                      "sign.pem");
            dialog.findChild<QDialogButtonBox*>("m_button_box")->button(QDialogButtonBox::Ok)->click();
        });
        window.findChild<ZYD_TAB_INPUT_FILES*>("m_input_files")->findChild<QPushButton*>("m_properties_button")->click();
        ASSERT_TRUE(driver.seen());
    }
    ASSERT_TRUE(window.save_file(QString::fromStdString(file("after_ok.zyd"))));
    unsetenv("ZYD_ALWAYS_ALLOW_SAVE_FILE");
    EXPECT_EQ(setup_files::read_text(file("after_ok.zyd")), opened);
}
} // namespace
