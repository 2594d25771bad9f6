/*
 * Builds scenes from fixture setups, generated images and values set by hand, shows the window or
 * dialog and saves its picture as a PNG. The target folder comes from the environment and is read
 * before each case, which is skipped when there is none. The simpler cases build their scene in
 * the test body and pass the widget to grab_and_save. The Configuration Device cases share a
 * fixture that saves a setup, opens it in a main window and, for the MBR layout, goes on editing
 * through the tree. Dialogs are created directly on a window's setup and cache or on plain values,
 * and none is accepted.
 */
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
#include "config_device_test.h"
#include "zyd_dlg_add_device.h"
#include "zyd_dlg_file_system_partition_properties.h"
#include "zyd_dlg_mbr_properties.h"
#include "zyd_dlg_partition_properties.h"
#include "zyd_dlg_partition_size_properties.h"
#include "zyd_dlg_puf_partition_properties.h"
#include "zyd_tab_config_device.h"
#include "zyd_tree_config_device.h"
#include "zyd_util.h"
#include <QTabWidget>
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

// A variable that is set but empty counts as not set. GTEST_SKIP returns from this function only,
// so a derived SetUp runs on after it and has to ask IsSkipped() itself.
void Screenshot::SetUp()
{
    GuiTest::SetUp();
    const char* dir = std::getenv("VUI_SCREENSHOT_DIR");
    if (dir == nullptr || *dir == '\0')
        GTEST_SKIP() << "VUI_SCREENSHOT_DIR is not set";
    m_dir = QString::fromUtf8(dir);
}

// The assertions end this function and not the calling test: after a failed grab the test goes on
// with its next scene. The folder must exist, as saving does not create it, and a picture of the
// same name is replaced.
void Screenshot::grab_and_save(QWidget& widget, const QString& name)
{
    widget.show();
    // A widget that is not yet exposed may not have its final size. The events handled next let
    // pending layout and paint requests finish, so that the grab shows the settled state.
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
    // Declared after the window whose central widget it is given, so it is destroyed first. Only
    // the dialog is grabbed; the window behind it is not in the picture.
    BFCQ_BUSY_DLG busy("Please wait while the Orvanta is processing...", "Orvanta", window.centralWidget());
    grab_and_save(busy, "dialog-busy");
}

// The Output Files tab of a fixture setup (a raw binary and a hexadecimal file), the
// hexadecimal file selected.
TEST_F(Screenshot, OutputFilesTab)
{
    const std::string folder = temporary_folder("setup");
    FIO_FILE_SYSTEM::set_current_directory(folder);
    // Made before the setup is opened: a missing image brings up a modal box, as InputFilesTab
    // shows, and nothing here would answer it.
    ASSERT_TRUE(setup_files::make_image(folder + "/qalkren.sof", "QK3R040", 3007, DEV_FAMILY_QALKREN));
    ZYD_FRAME_WND window(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
    window.resize(960, 680);
    ASSERT_TRUE(window.open_file(QString::fromStdString(setup_files::copy_fixture("qalkren_ps.zyd", folder))));
    auto* tree = window.findChild<ZYD_TREE_OUTPUT_FILES*>("m_file_type_tree");
    // The row is looked up by file type and not by position, so the scene still selects the
    // hexadecimal file if the order of the tree changes.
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
    // The window is never shown in this case. It is there to load the setup, and the dialog works
    // on the setup and cache it holds.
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
        // Has to exist before open_file, because the box appears during that call. The inner scope
        // ends the watching before the tab is shown, and exactly one box is expected, since only
        // one image is missing.
        MODAL_WATCHER watcher; // the box that names the missing image
        ASSERT_TRUE(window.open_file(QString::fromStdString(setup_files::copy_fixture("qalkren_inputs.zyd", folder))));
        EXPECT_EQ(watcher.seen().size(), 1u);
    }
    window.findChild<QTabWidget*>("m_tab_widget")->setCurrentIndex(1);
    auto* tree = window.findChild<ZYD_TREE_INPUT_FILES*>("m_input_file_tree");
    // The inner index is the first top-level row, the first bitstream; the outer one is that row's
    // first child, its image.
    tree->setCurrentIndex(tree->model()->index(0, 0, tree->model()->index(0, 0)));
    grab_and_save(window, "tab-input-files-setup");
}

// The properties of an image whose device shows the security settings, encryption on with a
// key file: the disclaimer above the acknowledgement box, OK waiting for it.
TEST_F(Screenshot, InputFilePropertiesDialogOfAnImage)
{
    ZYD_DLG_SOF_PROPERTIES dialog(PGM_DEVICE_INDEX::lookup_device("ZT5E064"), FIO_SOF_FILE, {ZYD_JIC_FILE_TYPE});
    // The values go in before the dependent rows are checked, so that the check sees compression
    // and encryption both switched on.
    dialog.set_property_values({{ZYD_CMD_PARAM_BITSTREAM_PATH_COMPRESSION, "1"}, {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, "1"}});
    dialog.check_dependent_properties();
    auto& grid = *dialog.findChild<ZYD_PROPERTY_BROWSER*>("m_properties");
    // Set straight on the row's editor, after the check. No file is made at this path, as the
    // scene only needs the text.
    qobject_cast<ZYD_FILE_EDIT*>(grid.get_widget(ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE1))
        ->set_path(FIO_PATH("/home/user/design/keys/board.key"));
    grab_and_save(dialog, "dialog-input-file-properties-image");
}

// The properties of a raw data file: the general settings alone, OK enabled.
TEST_F(Screenshot, InputFilePropertiesDialogOfARawFile)
{
    // A raw file belongs to no device, hence the null; the file type alone decides what is
    // offered.
    ZYD_DLG_SOF_PROPERTIES dialog(nullptr, FIO_HEX_FILE, {ZYD_JIC_FILE_TYPE});
    dialog.set_property_values({{ZYD_CMD_PARAM_RAW_FILE_ID, "Raw_File_1"}, {ZYD_CMD_PARAM_RAW_FILE_BITSWAP, "1"}});
    grab_and_save(dialog, "dialog-input-file-properties-raw");
}

// The key entry dialog on its keypad, a name and part of a key typed: the key shows as dots.
TEST_F(Screenshot, KeyEntryDialog)
{
    ZYD_DLG_KEY_ENTRY dialog;
    dialog.set_key_name("board_key");
    // 16 hexadecimal digits are 64 bits, a quarter of the 256 set below, so the picture shows a
    // key that is only partly typed.
    dialog.set_key("0123456789ABCDEF");
    dialog.set_show_key(false);
    dialog.m_n_key_bits = 256;
    dialog.set_confirm("");
    // Called after the name, key, length and display choice are in place, so the dialog is set up
    // from them.
    dialog.common_init();
    dialog.show();
    // The key edit gets real keyboard focus only in an active window, so the dialog is shown here
    // already and not left to grab_and_save.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.findChild<QLineEdit*>("m_key_edit")->setFocus();
    // No mouse is involved, so the click handler is called by hand to bring the dialog to its
    // keypad state.
    dialog.on_click_key_edit();
    grab_and_save(dialog, "dialog-key-entry");
}

// The Configuration Device scenes: an Active Serial setup of a Qalkren image (a flash device
// with its reserved partitions, two bitstreams and a hexadecimal file placed), and the same
// window in Active Serial x4 on the MBR layout.
class ScreenshotConfigDevice : public Screenshot
{
protected:
    void SetUp() override
    {
        Screenshot::SetUp();
        // The skip in the base class ended only the base SetUp. Without this test a skipped case
        // would still make a folder and change the current directory.
        if (IsSkipped())
            return;
        folder = temporary_folder("setup");
        FIO_FILE_SYSTEM::set_current_directory(folder);
    }
    // Takes the setup through a saved file, so the window loads it as it would any other. A second
    // call overwrites scene.zyd and replaces the window. A failed assertion returns from here
    // alone, and the caller goes on with a window that is not fully set up.
    void open(const config_device_test::SETUP& setup)
    {
        const std::string path = folder + "/scene.zyd";
        ASSERT_TRUE(ZYD_UTIL::save(setup.root(), path));
        window = std::make_unique<ZYD_FRAME_WND>(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
        window->resize(1100, 780);
        ASSERT_TRUE(window->open_file(QString::fromStdString(path)));
        window->findChild<QTabWidget*>("m_tab_widget")->setCurrentIndex(2);
    }
    // Needs an open window, as neither the pointer nor the lookup is checked. The reference dies
    // with the window, so ask again after each open().
    ZYD_TREE_CONFIG_DEVICE& tree() { return *window->findChild<ZYD_TREE_CONFIG_DEVICE*>("m_config_device_tree"); }
    // The plain layout: CFGQ512 with the remote-update partitions, P1 on the second bitstream's
    // page, P2 on the hexadecimal file.
    config_device_test::SETUP plain_setup()
    {
        using config_device_test::image;
        config_device_test::SETUP setup;
        setup.mode(PGMIO_CONFIG_SCHEME_AS);
        setup.output(ZYD_JIC_FILE_TYPE);
        setup.bitstream("Bitstream_1", {image(folder, "factory.sof", "QK3R040")});
        setup.bitstream("Bitstream_2", {image(folder, "update.sof", "QK3R040")});
        setup.raw_file("Raw_1", config_device_test::plain_file(folder, "data.hex", ":00000001FF\n"), PGM_COMMON_XML_ENUM_HEX);
        setup.raw_file("PUF_1", config_device_test::plain_file(folder, "device.puf"), PGM_COMMON_XML_ENUM_PUF);
        setup.raw_file("WKEY_1", config_device_test::plain_file(folder, "device.wkey"), PGM_COMMON_XML_ENUM_WKEY);
        setup.device("Flash_Device_1", "CFGQ512");
        // End addresses are inclusive: 0x00000000 to 0x0008FFFF is 0x90000 bytes, and
        // FACTORY_IMAGE starts at the very next one, 0x00090000.
        setup.partition("Flash_Device_1", "BOOT_INFO", "0x00000000", "0x0008FFFF", true, true, true);
        setup.partition("Flash_Device_1", "FACTORY_IMAGE", "0x00090000", "auto", true, false, true);
        // Start and end are both "auto" for these four, so their place is not fixed by the setup.
        for (const char* id : {"SPT0", "SPT1", "CPB0", "CPB1"})
            setup.partition("Flash_Device_1", id, "auto", "auto", true, true, true);
        // 16 MiB, from 0x02000000 to 0x02FFFFFF; P2 follows without a gap at 0x03000000 and leaves
        // its end open.
        setup.partition("Flash_Device_1", "P1", "0x02000000", "0x02FFFFFF");
        setup.partition("Flash_Device_1", "P2", "0x03000000", "auto");
        setup.partition("Flash_Device_1", "PUF");
        setup.assign_bitstream("FACTORY_IMAGE", "Bitstream_1", 0);
        setup.assign_bitstream("P1", "Bitstream_2", 1);
        setup.assign_raw_file("P2", "Raw_1");
        // Written with set() because this one assignment names two raw files, so the same key
        // stands in it twice; assign_raw_file is given a single one.
        setup.set(ZYD_CMD_OPT_ASSIGNMENT, {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, "PUF"},
                                           {ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, "PUF_1"},
                                           {ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, "WKEY_1"}});
        setup.set(ZYD_CMD_OPT_FLASH_LOADER, {{ZYD_CMD_PARAM_FLASH_LOADER_FLASH_LOADER, "QK3R040"}});
        return setup;
    }
    // The MBR layout: CFGQ512 with the reserved entries laid out by the tab, the configuration
    // entry shortened, an entry of the user's on a hexadecimal file and a partition on the bitstream.
    void open_mbr_scene()
    {
        using config_device_test::image;
        config_device_test::SETUP setup;
        setup.mode(PGMIO_CONFIG_SCHEME_AS_X4);
        setup.output(ZYD_POF_FILE_TYPE);
        setup.bitstream("Bitstream_1", {image(folder, "design.sof", "JV2Xjvq7F40")});
        setup.raw_file("Raw_1", config_device_test::plain_file(folder, "user.hex", ":00000001FF\n"), PGM_COMMON_XML_ENUM_HEX);
        // 8192 bytes of one letter, not a real archive: the file gives the entry a size, and its
        // content is never unpacked here.
        setup.raw_file("Zip_1", config_device_test::plain_file(folder, "files.zip", std::string(8192, 'z')),
                       PGM_COMMON_XML_ENUM_ZIP);
        // The saved setup has no flash device yet. The device and its entries are added through
        // the tree afterwards, so the window must be open first.
        open(setup);
        tree().add_device("CFGQ512", false);
        // Has to come before USER_DATA is added: ending the configuration entry at 0x02FFFFFF
        // leaves 0x03000000 free, where the new entry takes 1 MiB up to 0x030FFFFF.
        tree().update_mbr("PARTITION_A2 (CONFIG)", "0x000000A2", "0x00008000", "0x02FFFFFF", "", "PARTITION_A2 (CONFIG)",
                          "Flash_Device_1");
        tree().add_mbr("USER_DATA", "0x0000000C", "0x03000000", "0x030FFFFF", "Raw_1", "Flash_Device_1");
        // Placed inside the configuration entry named here, with both addresses left to be worked
        // out.
        tree().add_mbr_partition("P1", false, "auto", "auto", "Bitstream_1", "PARTITION_A2 (CONFIG)", "Flash_Device_1",
                                 false, false, true, 0);
        // Keeps a range of 0x10000 bytes, 64 KiB, in which the 8 KiB file fits.
        tree().update_mbr("PARTITION_48 (LITTLEFS)", "0x00000048", "0x03FE8000", "0x03FF7FFF", "Zip_1",
                          "PARTITION_48 (LITTLEFS)", "Flash_Device_1");
    }

    // Holds the images, the data files and scene.zyd of one case; it stays empty when the case is
    // skipped.
    std::string folder;
    std::unique_ptr<ZYD_FRAME_WND> window;
};

TEST_F(ScreenshotConfigDevice, ConfigDeviceTabPlainLayout)
{
    open(plain_setup());
    ASSERT_TRUE(config_device_test::select_row(tree(), "P1"));
    grab_and_save(*window, "tab-configuration-device-plain");
}

TEST_F(ScreenshotConfigDevice, ConfigDeviceTabMbrLayout)
{
    // A named object made before the scene, so that it lasts until the picture is taken; as a
    // temporary it would be gone before the window opens.
    config_device_test::INI_SETTINGS settings(folder, "encrypted_boolean.19 = on");
    open_mbr_scene();
    ASSERT_TRUE(config_device_test::select_row(tree(), "USER_DATA"));
    grab_and_save(*window, "tab-configuration-device-mbr");
}

TEST_F(ScreenshotConfigDevice, LayoutDialogs)
{
    config_device_test::INI_SETTINGS settings(folder, "encrypted_boolean.19 = on");
    open(plain_setup());
    // Both belong to the first window. After the second scene is opened the dialogs ask the new
    // window again, since these would still give the plain layout.
    const auto zyd = window->get_zyd();
    const auto cache = window->get_cache();
    {
        // Each dialog has a block of its own, so it is gone before the next one is shown.
        ZYD_DLG_ADD_DEVICE dialog(ZYD_DB::get_config_device_family(PGMIO_CONFIG_SCHEME_AS), cache->m_family,
                                  cache->m_config_mode, nullptr, {});
        grab_and_save(dialog, "dialog-add-device");
    }
    {
        ZYD_DLG_PARTITION_PROPERTIES dialog(ZYD_DLG_PARTITION_PROPERTIES::EDIT, zyd, cache, "P1", "", "Flash_Device_1");
        // The input is set on the dialog only. As the dialog is never accepted, the setup stays as
        // it was for the scenes that follow.
        dialog.set_input_file(ZYD_FILE_ASSISTANT::get_bitstream_element(zyd.get(), "Bitstream_2"));
        grab_and_save(dialog, "dialog-partition-properties");
    }
    {
        ZYD_DLG_PARTITION_SIZE_PROPERTIES dialog(zyd, "SPT0");
        // 32768 bytes are 32 KiB; the setup itself leaves the size of SPT0 on "auto".
        dialog.set_partition_size(32768);
        grab_and_save(dialog, "dialog-partition-size");
    }
    {
        ZYD_DLG_PUF_PARTITION_PROPERTIES dialog(zyd, "PUF");
        grab_and_save(dialog, "dialog-puf-partition");
    }
    // Destroyed before the next scene, because open() builds the new window before it lets go of
    // the old one, and two main windows would exist at once.
    window.reset();
    open_mbr_scene();
    {
        // Name and id must be those given to add_mbr in open_mbr_scene, "USER_DATA" and
        // "0x0000000C", for the dialog to edit that entry.
        ZYD_DLG_MBR_PROPERTIES dialog(ZYD_DLG_MBR_PROPERTIES::EDIT, window->get_zyd(), window->get_cache(), "USER_DATA",
                                      "0x0000000C", "Flash_Device_1");
        dialog.set_input_file(ZYD_FILE_ASSISTANT::get_raw_file_element(window->get_zyd().get(), "Raw_1"));
        grab_and_save(dialog, "dialog-mbr-properties");
    }
    {
        // Opened to add and not to edit, so it gets the density of the flash device.
        ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES dialog(ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES::ADD, window->get_zyd(),
                                                        window->get_cache(), "LITTLEFS", "Flash_Device_1",
                                                        ZYD_UTIL::get_flash_density_in_bytes("CFGQ512"));
        dialog.set_input_file(ZYD_FILE_ASSISTANT::get_raw_file_element(window->get_zyd().get(), "Zip_1"));
        grab_and_save(dialog, "dialog-file-system-partition");
    }
}
} // namespace
