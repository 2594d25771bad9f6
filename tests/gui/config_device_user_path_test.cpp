// Whole user paths on the Configuration Device tab of the main window, each ending in Save: the
// saved file passes the whole-setup check and the schema, and is byte for byte the file the setup
// assistant writes for the same steps; undoing what the GUI allows gives the earlier bytes back.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "config_device_test.h"
#include "fio_file_system.h"
#include "msg_capture.h"
#include "output_tree.h"
#include "zyd_db.h"
#include "pgm_device.h"
#include "process_runner.h"
#include "setup_files.h"
#include "zyd_dlg_add_device.h"
#include "zyd_dlg_file_system_partition_properties.h"
#include "zyd_dlg_mbr_properties.h"
#include "zyd_dlg_partition_properties.h"
#include "zyd_dlg_partition_size_properties.h"
#include "zyd_frame_wnd.h"
#include "zyd_model_output_files.h"
#include "zyd_tab_config_device.h"
#include "zyd_tree_config_device.h"
#include "zyd_tree_output_files.h"
#include "zyd_util.h"

namespace
{
using namespace config_device_test;
using PARTITION_DIALOG = ZYD_DLG_PARTITION_PROPERTIES;

// What a partition dialog is given: a name (empty: the proposed one), the input item whose
// text begins so (empty: "None"), the page, and the address mode with its fields.
struct PARTITION_ENTRY
{
    std::string name;
    QString input;
    int page = 0;
    int mode = 0;
    QString start = QString();
    QString end = QString();
};

void fill(PARTITION_DIALOG& dialog, const PARTITION_ENTRY& entry)
{
    if (!entry.name.empty())
        child<QLineEdit>(dialog, "m_name_edit")->setText(QString::fromStdString(entry.name));
    auto* inputs = child<QComboBox>(dialog, "m_input_file_combo");
    inputs->setCurrentIndex(entry.input.isEmpty() ? 0 : inputs->findText(entry.input, Qt::MatchStartsWith));
    child<QComboBox>(dialog, "m_page_combo")->setCurrentIndex(entry.page);
    child<QComboBox>(dialog, "m_address_mode_combo")->setCurrentIndex(entry.mode);
    if (entry.mode != 0)
    {
        child<QLineEdit>(dialog, "m_start_addr_edit")->setText(entry.start);
    }
    if (entry.mode == 1)
    {
        child<QLineEdit>(dialog, "m_end_addr_edit")->setText(entry.end);
    }
}

class ConfigDeviceUserPath : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        show_messages_in_boxes();
        folder = temporary_folder("setup");
        FIO_FILE_SYSTEM::set_current_directory(folder);
        std::filesystem::create_directories(folder + "/out");
    }
    void TearDown() override
    {
        window.reset();
        GuiTest::TearDown();
    }
    // Writes the starting setup and opens it in a fresh main window.
    void open(const SETUP& start)
    {
        source = folder + "/start.zyd";
        ASSERT_TRUE(ZYD_UTIL::save(start.root(), source));
        window = std::make_unique<ZYD_FRAME_WND>(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
        window->resize(960, 680);
        ASSERT_TRUE(window->open_file(QString::fromStdString(source)));
        auto* tabs = window->findChild<QTabWidget*>("m_tab_widget");
        ASSERT_TRUE(tabs->isTabEnabled(2)) << "the inputs and output types allow flash devices";
        tabs->setCurrentIndex(2);
        // The steps start from the setup as opened (the window adds the secondary files checked by
        // default).
        const std::string opened = folder + "/opened.zyd";
        ASSERT_TRUE(ZYD_UTIL::save(window->get_zyd().get(), opened));
        PGM_COMMON_XML_ZYD_ZYD* read = nullptr;
        ASSERT_TRUE(ZYD_UTIL::parse(&read, opened));
        expected = SETUP();
        expected.zyd.reset(read);
    }
    ZYD_TAB_CONFIG_DEVICE& tab() { return *window->findChild<ZYD_TAB_CONFIG_DEVICE*>("m_config_device"); }
    ZYD_TREE_CONFIG_DEVICE& tree() { return *tab().findChild<ZYD_TREE_CONFIG_DEVICE*>("m_config_device_tree"); }
    void click(const char* button, const char* row = nullptr)
    {
        if (row != nullptr)
        {
            ASSERT_TRUE(select_row(tree(), row)) << row;
        }
        tab().findChild<QPushButton*>(button)->click();
    }
    // The partition dialog Add Partition or Edit opens, given the entry.
    void partition_dialog(const char* button, const char* row, const PARTITION_ENTRY& entry)
    {
        DIALOG_SCRIPT script;
        script.then<PARTITION_DIALOG>([&entry](PARTITION_DIALOG& dialog) { fill(dialog, entry); });
        click(button, row);
        EXPECT_TRUE(script.done()) << row;
    }
    // Saves through the window; the saved bytes. A refusal gives empty bytes and its box's text,
    // which is a failure unless the caller asks for it.
    std::string save(const std::string& name, QString* refusal = nullptr)
    {
        const std::string path = folder + "/" + name;
        MODAL_WATCHER watcher;
        if (window->save_file(QString::fromStdString(path)))
            return setup_files::read_text(path);
        const QString text = watcher.seen().empty() ? QString("(no box)") : watcher.seen()[0].text;
        if (refusal != nullptr)
            *refusal = text;
        else
            ADD_FAILURE() << "refused: " << text.toStdString();
        return std::string();
    }
    // What the setup assistant writes for the same steps, saved as the window saves.
    std::string expected_bytes(const std::string& name)
    {
        expected.set(ZYD_CMD_OPT_SETTINGS, {{ZYD_CMD_PARAM_SETTINGS_CUSTOM_DB_DIR, ""}});
        const std::string path = folder + "/" + name;
        EXPECT_TRUE(ZYD_UTIL::save(expected.root(), path));
        return setup_files::read_text(path);
    }
    // The saved file passes the whole-setup check and the schema.
    void expect_sound(const std::string& name)
    {
        const std::string path = folder + "/" + name;
        PGM_COMMON_XML_ZYD_ZYD* read = nullptr;
        ASSERT_TRUE(ZYD_UTIL::parse(&read, path));
        const std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> owned(read);
        bool may_save = false, may_generate = false, flag = false;
        std::string sentence;
        EXPECT_TRUE(ZYD_UTIL::check(read, may_save, may_generate, sentence, flag, true)) << sentence;
        PROCESS_REQUEST lint;
        lint.program = "/usr/bin/xmllint";
        lint.arguments = {"--noout", "--schema", std::string(ZYD_SOURCE_DIR) + "/data/xsd/zyd.xsd", path};
        const PROCESS_RESULT linted = run_process(lint);
        EXPECT_EQ(linted.status, 0) << linted.err;
    }
    // The reserved partitions of the layout, as add_device writes them.
    void expect_reserved_partitions(const std::string& device, const std::string& type)
    {
        const ZYD_FRAME_WND_CACHE& cache = *window->get_cache();
        expect_device(device, type);
        for (const ZYD_UTIL_PARTITION_INFO& reserved : ZYD_UTIL::get_reserved_partitions(
                 cache.m_config_scheme, cache.m_family, cache.m_device, multiple_bitstreams(), false, FIO_INVALID_FILE))
        {
            PARAMS params{{ZYD_CMD_PARAM_FLASH_DEVICE_ID, device}};
            add_reserved(params, reserved, false);
            expected.set(ZYD_CMD_OPT_FLASH_DEVICE, params);
        }
    }

    // The flash device with its links from the flash-bound output files.
    void expect_device(const std::string& device, const std::string& type)
    {
        expected.set(ZYD_CMD_OPT_FLASH_DEVICE, {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, device}, {ZYD_CMD_PARAM_FLASH_DEVICE_TYPE, type}});
        for (const ZYD_FILE_TYPE output : ZYD_FILE_ASSISTANT::get_output_file_types(expected.root(), true))
            expected.set(ZYD_CMD_OPT_OUTPUT_FILE, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, std::to_string(ZYD_DB::get_xml_enum(output))},
                                                   {ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID, device}});
    }
    // A reserved partition's parameters after those of its parent.
    static void add_reserved(PARAMS& params, const ZYD_UTIL_PARTITION_INFO& reserved, bool in_mbr)
    {
        const auto key = [in_mbr](PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM direct, PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM inside) {
            return in_mbr ? inside : direct;
        };
        params.insert(params.end(),
                      {{key(ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID), reserved.name},
                       {key(ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_RESERVED, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_RESERVED), "1"},
                       {key(ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_FIXED_S_ADDR, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_FIXED_S_ADDR),
                        reserved.fixed_s_addr ? "1" : "0"},
                       {key(ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_FIXED_E_ADDR, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_FIXED_E_ADDR),
                        reserved.fixed_e_addr ? "1" : "0"},
                       {key(ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_S_ADDR, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_S_ADDR), reserved.s_addr},
                       {key(ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_E_ADDR, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_E_ADDR), reserved.e_addr},
                       {key(ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_SIZE, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_SIZE),
                        std::to_string(reserved.size)}});
        if (reserved.extra_space != 0)
            params.emplace_back(key(ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_EXTRA_SPACE, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_EXTRA_SPACE),
                                std::to_string(reserved.extra_space));
    }
    bool multiple_bitstreams() const
    {
        return ZYD_FILE_ASSISTANT::get_bitstream_elements(expected.root()).size() >= 2 && window->get_cache()->m_multiple_bitstreams;
    }
    // The reserved MBR entries with their partitions, as add_device writes them.
    void expect_reserved_mbrs(const std::string& device, const std::string& type)
    {
        const ZYD_FRAME_WND_CACHE& cache = *window->get_cache();
        expect_device(device, type);
        const auto mbrs = ZYD_UTIL::get_reserved_mbrs(cache.m_config_scheme, cache.m_family, cache.m_device, type,
                                                      multiple_bitstreams(), false, FIO_INVALID_FILE, true);
        ASSERT_FALSE(mbrs.empty());
        for (const ZYD_UTIL_MBR_INFO& mbr : mbrs)
        {
            expected.mbr(device, mbr.name, mbr.type, mbr.s_addr, mbr.e_addr);
            for (const ZYD_UTIL_PARTITION_INFO& reserved : mbr.partitions)
            {
                PARAMS params{{ZYD_CMD_PARAM_FLASH_DEVICE_ID, device}, {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID, mbr.name}};
                add_reserved(params, reserved, true);
                expected.set(ZYD_CMD_OPT_FLASH_DEVICE, params);
            }
        }
    }

    // The device options as update_device writes them, with no programmer setting on.
    void expect_device_options(const DSET_JKQ_DEV_OPTIONS_INFO& options)
    {
        expected.set(ZYD_CMD_OPT_FLASH_DEVICE,
                     {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, "Flash_Device_1"},
                      {ZYD_CMD_PARAM_FLASH_DEVICE_POWER_ON_SCHEME, std::to_string(options.power_on_scheme)},
                      {ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_USER_IOS_WEAK_PULLUP, options.enable_user_ios_weak_pullup ? "1" : "0"},
                      {ZYD_CMD_PARAM_FLASH_DEVICE_CONFIG_FROM_CFM0_ONLY, options.config_beyond_cfm0 ? "0" : "1"},
                      {ZYD_CMD_PARAM_FLASH_DEVICE_ISP_SOURCE, options.isp_source ? "1" : "0"},
                      {ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_VERIFY_PROTECT, options.enable_verify_protect ? "1" : "0"},
                      {ZYD_CMD_PARAM_FLASH_DEVICE_ENABLE_ENCRYPTED_POF_ONLY, options.enable_encrypted_pof_only ? "1" : "0"},
                      {ZYD_CMD_PARAM_FLASH_DEVICE_WATCHDOG_VALUE,
                       options.watchdog_value_set ? std::to_string(options.watchdog_value) : ""},
                      {ZYD_CMD_PARAM_FLASH_DEVICE_UFM_SOURCE, std::to_string(options.ufm_source)},
                      {ZYD_CMD_PARAM_FLASH_DEVICE_UFM_SOURCE_FILE, options.ufm_source == 2 ? options.ufm_source_file : ""}});
    }
    // Active Serial x4 with an image, a hexadecimal file and a ZIP archive, opened; a CFGQ512 added
    // through the add-device dialog, with its reserved entries.
    void open_active_serial_x4_with_flash()
    {
        SETUP start;
        start.mode(PGMIO_CONFIG_SCHEME_AS_X4);
        start.output(ZYD_POF_FILE_TYPE);
        start.bitstream("Bitstream_1", {image(folder, "design.sof", "JV2Xjvq7F40")});
        start.raw_file("Raw_1", plain_file(folder, "user.hex", ":00000001FF\n"), PGM_COMMON_XML_ENUM_HEX);
        start.raw_file("Zip_1", plain_file(folder, "files.zip", std::string(8192, 'z')), PGM_COMMON_XML_ENUM_ZIP);
        open(start);
        DIALOG_SCRIPT script;
        script.then<ZYD_DLG_ADD_DEVICE>([](ZYD_DLG_ADD_DEVICE& dialog) {
            dialog.findChild<QComboBox*>("m_device_combo")->setCurrentText("CFGQ512");
        });
        click("m_add_device_button");
        EXPECT_TRUE(script.done());
    }
    // The entry added last goes before the one that was last, as the GUI places a new entry.
    static void place_before_last(const SETUP& setup, const std::string& device_id)
    {
        auto* device = ZYD_FILE_ASSISTANT::get_flash_device_element(setup.root(), device_id);
        PGM_COMMON_XML_ZYD_MBR* last = device->mbr[device->mbr.size() - 2];
        device->remove_child(last, false);
        device->add_child(last, nullptr);
    }

    std::string folder;
    std::string source;
    std::unique_ptr<ZYD_FRAME_WND> window;
    SETUP expected;
};

// Active Serial: a flash device from the run-time chooser with its reserved partitions, a flash
// loader, P1 on a bitstream's page with its addresses edited, a raw-file partition, the shared
// SPT and CPB size, a partition removed and added again.
TEST_F(ConfigDeviceUserPath, ActiveSerialFlashLayout)
{
    SETUP start;
    start.mode(PGMIO_CONFIG_SCHEME_AS);
    start.output(ZYD_JIC_FILE_TYPE);
    start.bitstream("Bitstream_1", {image(folder, "factory.sof", "QK3R040")});
    start.bitstream("Bitstream_2", {image(folder, "update.sof", "QK3R040")});
    start.raw_file("Raw_1", plain_file(folder, "data.hex", ":00000001FF\n"), PGM_COMMON_XML_ENUM_HEX);
    open(start);

    // The chooser serves JIC files: the flash device and the loader through the run-time dialogs.
    {
        DIALOG_SCRIPT script;
        script.then<QDialog>([](QDialog& dialog) {
            auto* devices = dialog.findChild<QComboBox*>("m_flash_device_combo");
            devices->setCurrentIndex(devices->findData("CFGQ512"));
        });
        click("m_add_device_button");
        EXPECT_TRUE(script.done());
    }
    ASSERT_EQ(tree().get_device(0), "CFGQ512");
    expect_reserved_partitions("Flash_Device_1", "CFGQ512");
    {
        DIALOG_SCRIPT script;
        script.then<QDialog>([](QDialog& dialog) { dialog.findChild<QComboBox*>("m_device_combo")->setCurrentText("QK3R040"); });
        click("m_select_button");
        EXPECT_TRUE(script.done());
    }
    expected.set(ZYD_CMD_OPT_FLASH_LOADER, {{ZYD_CMD_PARAM_FLASH_LOADER_FLASH_LOADER, "QK3R040"}});

    // The factory image on page 0; P1 on page 1, placed in a block and then moved.
    partition_dialog("m_edit_button", "FACTORY_IMAGE", {"", "Bitstream_1", 0});
    expected.assign_bitstream("FACTORY_IMAGE", "Bitstream_1", 0);
    partition_dialog("m_add_partition_button", "CFGQ512", {"", "Bitstream_2", 1, 1, "0x01000000", "0x01FFFFFF"});
    partition_dialog("m_edit_button", "P1", {"", "Bitstream_2", 1, 1, "2000000", "2ffffff"});
    expected.partition("Flash_Device_1", "P1", "0x02000000", "0x02FFFFFF");
    expected.assign_bitstream("P1", "Bitstream_2", 1);
    // A raw-file partition, removed and added again.
    partition_dialog("m_add_partition_button", "CFGQ512", {"", "data.hex", 0, 2, "0x03000000"});
    click("m_remove_button", "P2");
    partition_dialog("m_add_partition_button", "CFGQ512", {"", "data.hex", 0, 2, "0x03000000"});
    expected.partition("Flash_Device_1", "P2", "0x03000000", "auto");
    expected.set(ZYD_CMD_OPT_ASSIGNMENT, {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, "P2"},
                                          {ZYD_CMD_PARAM_ASSIGNMENT_PAGE, "0"},
                                          {ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, "Raw_1"}});
    // The pointer blocks and tables share one size.
    {
        DIALOG_SCRIPT script;
        script.then<ZYD_DLG_PARTITION_SIZE_PROPERTIES>([](ZYD_DLG_PARTITION_SIZE_PROPERTIES& dialog) {
            dialog.findChild<QComboBox*>("m_input_size_combo")->setCurrentText("64KB");
        });
        click("m_edit_button", "SPT0");
        EXPECT_TRUE(script.done());
    }
    for (const char* id : {"SPT0", "SPT1", "CPB0", "CPB1"})
        expected.set(ZYD_CMD_OPT_FLASH_DEVICE, {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, "Flash_Device_1"},
                                                {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID, id},
                                                {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_SIZE, "65536"}});

    const std::string saved = save("active_serial.zyd");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved, expected_bytes("expected.zyd"));
    expect_sound("active_serial.zyd");

    // Undone: a partition added and removed, a rename and its way back, a cancelled edit. (A
    // rename writes the assignment anew, as the last one: P2's is the last already.)
    partition_dialog("m_add_partition_button", "CFGQ512", {});
    click("m_remove_button", "P3");
    partition_dialog("m_edit_button", "P2", {"P9", "data.hex", 0, 2, "0x03000000"});
    partition_dialog("m_edit_button", "P9", {"P2", "data.hex", 0, 2, "0x03000000"});
    {
        DIALOG_SCRIPT script;
        script.then<PARTITION_DIALOG>([](PARTITION_DIALOG& dialog) { fill(dialog, {"P7", "", 0, 0}); }, false);
        click("m_edit_button", "P1");
    }
    EXPECT_EQ(save("undone.zyd"), saved);

    // A start above its end: the check's sentence on Save, and nothing written.
    partition_dialog("m_edit_button", "P1", {"", "Bitstream_2", 1, 1, "0x02FFFFFF", "0x02000000"});
    QString refusal;
    EXPECT_EQ(save("refused.zyd", &refusal), "");
    EXPECT_TRUE(refusal.startsWith("Failed to save setting file. ")) << refusal.toStdString();
    EXPECT_GT(refusal.size(), QString("Failed to save setting file. ").size());
    EXPECT_FALSE(std::filesystem::exists(folder + "/refused.zyd"));
}

// Active Serial x4 on the MBR layout: a flash device from the add-device dialog with the
// reserved entries, an entry of the user's with a hexadecimal input (placed before the last
// entry), a partition in the configuration entry, and the file-system entry's ZIP archive.
TEST_F(ConfigDeviceUserPath, ActiveSerialX4MbrLayout)
{
    INI_SETTINGS settings(folder, "encrypted_boolean.19 = on");
    open_active_serial_x4_with_flash();
    ASSERT_EQ(tree().get_device(0), "CFGQ512");
    expect_reserved_mbrs("Flash_Device_1", "CFGQ512");

    // The configuration entry fills the flash up to the file system: it ends earlier now.
    {
        DIALOG_SCRIPT script;
        script.then<ZYD_DLG_MBR_PROPERTIES>([](ZYD_DLG_MBR_PROPERTIES& dialog) {
            dialog.findChild<QLineEdit*>("m_end_addr_edit")->setText("02FFFFFF");
        });
        click("m_edit_button", "PARTITION_A2 (CONFIG)");
        EXPECT_TRUE(script.done());
    }
    const auto* config = ZYD_FILE_ASSISTANT::get_mbr_element(expected.root(), "PARTITION_A2 (CONFIG)", "Flash_Device_1");
    ASSERT_NE(config, nullptr);
    // The fields the user left keep their stored texts.
    expected.mbr("Flash_Device_1", "PARTITION_A2 (CONFIG)", config->attribute.type, config->attribute.s_addr, "0x02FFFFFF");

    // An entry of the user's: added through Add Partition on the device, placed before the last.
    {
        DIALOG_SCRIPT script;
        script.then<ZYD_DLG_MBR_PROPERTIES>([](ZYD_DLG_MBR_PROPERTIES& dialog) {
            dialog.findChild<QLineEdit*>("m_name_edit")->setText("USER_DATA");
            dialog.findChild<QLineEdit*>("m_type_edit")->setText("0C");
            dialog.findChild<QLineEdit*>("m_start_addr_edit")->setText("03000000");
            dialog.findChild<QLineEdit*>("m_end_addr_edit")->setText("030FFFFF");
            auto* inputs = dialog.findChild<QComboBox*>("m_input_file_combo");
            inputs->setCurrentText("user.hex");
        });
        click("m_add_partition_button", "CFGQ512");
        EXPECT_TRUE(script.done());
    }
    expected.mbr("Flash_Device_1", "USER_DATA", "0x0000000C", "0x03000000", "0x030FFFFF");
    place_before_last(expected, "Flash_Device_1");
    expected.assign_raw_file("USER_DATA", "Raw_1");

    // A partition of the configuration entry, on the bitstream.
    partition_dialog("m_add_partition_button", "PARTITION_A2 (CONFIG)", {"", "Bitstream_1", 0, 0});
    const std::string proposed = ZYD_FILE_ASSISTANT::get_mbr_partition_elements(window->get_zyd().get(), "Flash_Device_1",
                                                                                 "PARTITION_A2 (CONFIG)")
                                     .back()
                                     ->attribute.id;
    expected.set(ZYD_CMD_OPT_FLASH_DEVICE, {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, "Flash_Device_1"},
                                            {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID, "PARTITION_A2 (CONFIG)"},
                                            {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID, proposed},
                                            {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_RESERVED, "0"},
                                            {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_FIXED_S_ADDR, "0"},
                                            {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_FIXED_E_ADDR, "0"},
                                            {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_S_ADDR, "auto"},
                                            {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_E_ADDR, "auto"},
                                            {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_SIZE, "0"}});
    expected.assign_bitstream(proposed, "Bitstream_1", 0);

    // The file-system entry takes the ZIP archive.
    {
        DIALOG_SCRIPT script;
        script.then<ZYD_DLG_MBR_PROPERTIES>([](ZYD_DLG_MBR_PROPERTIES& dialog) {
            dialog.findChild<QComboBox*>("m_input_file_combo")->setCurrentText("files.zip");
        });
        click("m_edit_button", "PARTITION_48 (LITTLEFS)");
        EXPECT_TRUE(script.done());
    }
    expected.assign_raw_file("PARTITION_48 (LITTLEFS)", "Zip_1");

    const std::string saved = save("mbr_layout.zyd");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved, expected_bytes("expected.zyd"));
    expect_sound("mbr_layout.zyd");

    // Cancelled and removed-then-added-again edits leave the bytes.
    {
        DIALOG_SCRIPT script;
        script.then<ZYD_DLG_MBR_PROPERTIES>([](ZYD_DLG_MBR_PROPERTIES& dialog) {
            dialog.findChild<QLineEdit*>("m_name_edit")->setText("OTHER");
        }, false);
        click("m_edit_button", "USER_DATA");
    }
    EXPECT_EQ(save("undone.zyd"), saved);
}

// A setup made elsewhere on the MBR layout: the built-in entries with their short type texts, an
// entry of the user's holding a ZIP archive (which its dialog does not offer) with address options
// on its assignment, and a file-system partition inside an entry holding the archive. A plain OK
// on each changes nothing; Remove on the user's entry, of a name longer than a short string's
// buffer, takes its assignment with it.
TEST_F(ConfigDeviceUserPath, PlainOkKeepsTheLayoutAndRemoveTakesTheEntrysInput)
{
    const char* const user_entry = "USER ENTRY OF A LONG NAME";
    INI_SETTINGS settings(folder, "encrypted_boolean.19 = on");
    open_active_serial_x4_with_flash();
    ASSERT_EQ(tree().get_device(0), "CFGQ512");
    // The rest as another tool writes it, straight into the model; the entry goes before the last.
    SETUP made;
    made.zyd = window->get_zyd();
    made.mbr("Flash_Device_1", user_entry, "0x0C", "0x03000000", "0x030FFFFF");
    place_before_last(made, "Flash_Device_1");
    made.mbr_partition("Flash_Device_1", "PARTITION_A2 (CONFIG)", "P1");
    made.mbr_partition("Flash_Device_1", "PARTITION_48 (LITTLEFS)", "LITTLEFS");
    made.set(ZYD_CMD_OPT_ASSIGNMENT, {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, user_entry},
                                      {ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, "Zip_1"},
                                      {ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID_ADDR_MODE, std::to_string(PGM_COMMON_XML_ENUM_REL)},
                                      {ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID_ADDR_OFFSET, "0x100"}});
    made.assign_raw_file("LITTLEFS", "Zip_1");
    made.assign_bitstream("P1", "Bitstream_1", 0);
    const std::string layout = folder + "/layout.zyd";
    ASSERT_TRUE(ZYD_UTIL::save(made.root(), layout));
    {
        PGM_COMMON_XML_ZYD_ZYD* read = nullptr;
        ASSERT_TRUE(ZYD_UTIL::parse(&read, layout));
        SETUP reopened;
        reopened.zyd.reset(read);
        open(reopened);
    }
    const auto checked = [this](std::vector<std::uint32_t>& ids) {
        msg_capture::clear();
        bool may_save = false, may_generate = false, flag = false;
        std::string sentence;
        const bool passed = ZYD_UTIL::check(window->get_zyd().get(), may_save, may_generate, sentence, flag, true);
        for (const auto& message : msg_capture::messages())
            ids.push_back(message.id);
        return std::to_string(passed) + std::to_string(may_save) + std::to_string(may_generate) + " " + sentence;
    };
    // The check refuses the archive in the user's entry; the switch saves all the same.
    const auto save_anyway = [this](const std::string& name) {
        setenv("ZYD_ALWAYS_ALLOW_SAVE_FILE", "1", 1);
        const std::string saved = save(name);
        unsetenv("ZYD_ALWAYS_ALLOW_SAVE_FILE");
        return saved;
    };
    std::vector<std::uint32_t> opened_ids;
    const std::string opened_answer = checked(opened_ids);
    const std::string opened = save_anyway("opened.zyd");
    ASSERT_FALSE(opened.empty());
    EXPECT_NE(opened.find("addr_mode=\"REL\" addr_offset=\"0x100\""), std::string::npos);

    // Every entry Edit opens (the MBR and the backup entry it does not).
    for (const char* row : {"PARTITION_A2 (CONFIG)", "PARTITION_48 (LITTLEFS)", user_entry})
    {
        DIALOG_SCRIPT script;
        script.then<ZYD_DLG_MBR_PROPERTIES>([](ZYD_DLG_MBR_PROPERTIES&) {});
        click("m_edit_button", row);
        EXPECT_TRUE(script.done()) << row;
    }
    for (const char* row : {"LITTLEFS", "P1"})
    {
        DIALOG_SCRIPT script;
        script.then<PARTITION_DIALOG>([](PARTITION_DIALOG&) {});
        click("m_edit_button", row);
        EXPECT_TRUE(script.done()) << row;
    }
    std::vector<std::uint32_t> ids;
    EXPECT_EQ(checked(ids), opened_answer);
    EXPECT_EQ(ids, opened_ids);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 22847u), 0) << "the configuration entry is found";
    EXPECT_EQ(save_anyway("plain_ok.zyd"), opened);

    click("m_remove_button", user_entry);
    ASSERT_EQ(ZYD_FILE_ASSISTANT::get_mbr_element(window->get_zyd().get(), user_entry, "Flash_Device_1"), nullptr);
    ASSERT_TRUE(ZYD_FILE_ASSISTANT::remove(expected.root(), ZYD_CMD_OPT_FLASH_DEVICE,
                                           {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, "Flash_Device_1"},
                                            {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID, user_entry}}));
    ASSERT_TRUE(ZYD_FILE_ASSISTANT::remove(expected.root(), ZYD_CMD_OPT_ASSIGNMENT,
                                           {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, user_entry}}));
    EXPECT_EQ(save("removed.zyd"), expected_bytes("expected.zyd"));
    expect_sound("removed.zyd");
}

// A setup whose output file has an empty name opens with its inputs and flash devices, the two
// tabs disabled; unticking and ticking the output type, emptying and typing the name keep them,
// Save says what is missing, and with the name typed Save writes what the same type changes give
// on the named setup.
TEST_F(ConfigDeviceUserPath, OutputFileChangesKeepTheInputs)
{
    INI_SETTINGS settings(folder, "encrypted_boolean.19 = on");
    open_active_serial_x4_with_flash();
    SETUP made;
    made.zyd = window->get_zyd();
    made.mbr_partition("Flash_Device_1", "PARTITION_A2 (CONFIG)", "P1");
    made.assign_bitstream("P1", "Bitstream_1", 0);
    ASSERT_FALSE(save("named.zyd").empty());
    {
        PGM_COMMON_XML_ZYD_ZYD* read = nullptr;
        ASSERT_TRUE(ZYD_UTIL::parse(&read, folder + "/named.zyd"));
        const std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> unnamed(read);
        ASSERT_TRUE(ZYD_FILE_ASSISTANT::set(unnamed.get(), ZYD_CMD_OPT_OUTPUT_FILE,
                                            {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, std::to_string(ZYD_DB::get_xml_enum(ZYD_POF_FILE_TYPE))},
                                             {ZYD_CMD_PARAM_OUTPUT_FILE_NAME, ""}}));
        ASSERT_TRUE(ZYD_UTIL::save(unnamed.get(), folder + "/unnamed.zyd"));
    }
    const auto open_saved = [this](const char* name) {
        window = std::make_unique<ZYD_FRAME_WND>(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
        EXPECT_TRUE(window->open_file(QString::fromStdString(folder + "/" + name)));
        return qobject_cast<ZYD_MODEL_OUTPUT_FILES*>(window->findChild<ZYD_TREE_OUTPUT_FILES*>()->model());
    };
    // The type unticked and ticked on the named setup: the output file is written anew.
    ZYD_MODEL_OUTPUT_FILES* types = open_saved("named.zyd");
    ASSERT_TRUE(output_tree::set_checked(*types, {ZYD_POF_FILE_TYPE}, false));
    ASSERT_TRUE(output_tree::set_checked(*types, {ZYD_POF_FILE_TYPE}, true));
    const std::string retyped = save("retyped.zyd");
    ASSERT_FALSE(retyped.empty());

    types = open_saved("unnamed.zyd");
    auto* tabs = window->findChild<QTabWidget*>("m_tab_widget");
    auto* name = window->findChild<QLineEdit*>("m_name_edit");
    const auto inputs_kept = [this, tabs](bool tabs_on) {
        PGM_COMMON_XML_ZYD_ZYD* root = window->get_zyd().get();
        EXPECT_EQ(ZYD_FILE_ASSISTANT::get_bitstream_elements(root).size(), 1u);
        EXPECT_EQ(ZYD_FILE_ASSISTANT::get_raw_file_elements(root).size(), 2u);
        EXPECT_EQ(ZYD_FILE_ASSISTANT::get_flash_device_ids(root), std::vector<std::string>{"Flash_Device_1"});
        EXPECT_NE(ZYD_FILE_ASSISTANT::get_bitstream_id_element(root, "P1"), nullptr);
        EXPECT_EQ(tabs->isTabEnabled(1), tabs_on);
        EXPECT_EQ(tabs->isTabEnabled(2), tabs_on);
    };
    EXPECT_EQ(name->text(), "");
    inputs_kept(false);

    ASSERT_TRUE(output_tree::set_checked(*types, {ZYD_POF_FILE_TYPE}, false));
    inputs_kept(false);
    ASSERT_TRUE(output_tree::set_checked(*types, {ZYD_POF_FILE_TYPE}, true));
    inputs_kept(false);
    QString refusal;
    EXPECT_EQ(save("refused.zyd", &refusal), "");
    EXPECT_EQ(refusal, "Failed to save setting file. Missing output file name");
    name->setText("board");
    inputs_kept(true);
    EXPECT_EQ(save("typed.zyd"), retyped);

    name->clear();
    inputs_kept(false);
    ASSERT_TRUE(output_tree::set_checked(*types, {ZYD_POF_FILE_TYPE}, false));
    ASSERT_TRUE(output_tree::set_checked(*types, {ZYD_POF_FILE_TYPE}, true));
    inputs_kept(false);
    name->setText("board");
    inputs_kept(true);
    EXPECT_EQ(save("typed_again.zyd"), retyped);
    expect_sound("typed_again.zyd");
}

// The internal-flash family: the device follows the input images, the UFM partition takes a
// hexadecimal file, the device options come from their run-time form, and a bitstream's options
// are taken over when the user agrees.
TEST_F(ConfigDeviceUserPath, InternalFlashFamily)
{
    SETUP start;
    start.mode(PGMIO_CONFIG_SCHEME_INTERNAL);
    start.output(ZYD_POF_FILE_TYPE);
    start.bitstream("Bitstream_1", {image(folder, "design.sof", "XK7A032",
                                          {"--prog-mode", "17", "--flash-option", "power_on_scheme=1"})});
    start.raw_file("Raw_1", plain_file(folder, "user.hex", ":00000001FF\n"), PGM_COMMON_XML_ENUM_HEX);
    open(start);

    // The input images' device is the flash device, with its internal-flash layout.
    ASSERT_EQ(tree().get_device(0), "XK7A032");
    expect_reserved_partitions("Flash_Device_1", "XK7A032");

    // UFM from the hexadecimal file.
    partition_dialog("m_edit_button", "UFM", {"", "user.hex"});
    DSET_JKQ_DEV_OPTIONS_INFO options;
    ASSERT_TRUE(ZYD_FILE_ASSISTANT::get_internal_configuration_options(expected.root(), options, "Flash_Device_1"));
    options.ufm_source = 2;
    options.ufm_source_file = folder + "/user.hex";
    expect_device_options(options);

    // The options form: ISP source on, through the run-time library.
    {
        DIALOG_SCRIPT script;
        script.then<QDialog>([](QDialog& dialog) { dialog.findChild<QCheckBox*>("m_isp_source_check")->setChecked(true); });
        click("m_edit_button", "XK7A032");
        EXPECT_TRUE(script.done());
    }
    options.isp_source = true;
    expect_device_options(options);

    // CFM0 on the bitstream, whose power-on scheme differs: taken over.
    {
        MODAL_WATCHER yes(QMessageBox::Yes);
        partition_dialog("m_edit_button", "CFM0", {"", "Bitstream_1"});
        ASSERT_EQ(yes.seen().size(), 1u);
    }
    expected.assign_bitstream("CFM0", "Bitstream_1", 0);
    options.power_on_scheme = 1;
    expect_device_options(options);

    const std::string saved = save("internal_flash.zyd");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved, expected_bytes("expected.zyd"));
    expect_sound("internal_flash.zyd");
}
} // namespace
