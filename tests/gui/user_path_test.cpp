// One whole user path through the main window, with no project open, in a folder holding the
// fixture's image: family and mode, a type checked, a setup opened through File > Open, an option
// changed in its properties dialog, Save As, Generate. The saved file passes the schema and reads
// back equal, and the command line run on it writes the same files, byte for byte.
#include "gui_test.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "bfcq_native_file_dlg.h"
#include "fio_file_system.h"
#include "output_tree.h"
#include "pgm_common_xml.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "process_runner.h"
#include "setup_files.h"
#include "zyd_dlg_output_file_properties.h"
#include "zyd_frame_wnd.h"
#include "zyd_model_output_files.h"
#include "zyd_tree_output_files.h"
#include "zyd_util.h"

namespace fs = std::filesystem;

namespace
{
using UserPath = GuiTest;

// Every file below the folder, by its path relative to it, with its bytes.
std::map<std::string, std::string> files_below(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = setup_files::read_text(entry.path().string());
    return files;
}

std::string xml_text(PGM_COMMON_XML_ZYD_ZYD& root)
{
    std::string text;
    EXPECT_TRUE(PGM_COMMON_XML::write_xml_element(&root, text, "", false, false, false));
    return text;
}

void answer_file_dialog(const std::string& file)
{
    BFCQ_NATIVE_FILE_DLG::set_test_responder([file](const BFCQ_NATIVE_FILE_DLG&) {
        return BFCQ_FILE_DLG_ANSWER{true, {QString::fromStdString(file)}, QString()};
    });
}

TEST_F(UserPath, ChooseOpenEditSaveAsGenerateAndMatchTheCommandLine)
{
    const std::string folder = temporary_folder("user");
    FIO_FILE_SYSTEM::set_current_directory(folder);
    ASSERT_TRUE(setup_files::make_image(folder + "/qalkren.sof", "QK3R040", 3007, DEV_FAMILY_QALKREN, 100000));
    fs::create_directories(folder + "/out");

    ZYD_FRAME_WND window(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
    window.show();
    const QList<QAction*> file_menu = window.menuBar()->actions().at(0)->menu()->actions();
    auto* families = window.findChild<QComboBox*>("m_family_combo");
    auto* modes = window.findChild<QComboBox*>("m_mode_combo");
    auto* tree = window.findChild<ZYD_TREE_OUTPUT_FILES*>("m_file_type_tree");
    auto& tree_model = *qobject_cast<ZYD_MODEL_OUTPUT_FILES*>(tree->model());

    // Family and mode, then a type checked: an output file appears.
    families->setCurrentIndex(families->findText("Zerkvarn"));
    families->setCurrentIndex(families->findText("Qalkren"));
    modes->setCurrentIndex(modes->findText("Active Serial"));
    modes->setCurrentIndex(modes->findText("1-bit Passive Serial"));
    ASSERT_TRUE(output_tree::set_checked(tree_model, {ZYD_TTF_FILE_TYPE}, true));
    EXPECT_EQ(output_tree::output_files(*window.get_zyd()), "426:output_file@" + folder);

    // File > Open, answered with the fixture.
    const std::string fixture = std::string(ZYD_GUI_FIXTURES) + "/qalkren_ps.zyd";
    answer_file_dialog(fixture);
    file_menu.at(1)->trigger();
    ASSERT_EQ(window.current_document().toStdString(), fixture);
    EXPECT_EQ(output_tree::output_files(*window.get_zyd()), "425:board@out 340:board@out");

    // Edit on the hexadecimal file: count down to 0x01000000.
    tree->setCurrentIndex(output_tree::row(tree_model, {ZYD_HEX_FILE_TYPE}));
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<ZYD_DLG_OUTPUT_FILE_PROPERTIES*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>("start_edit")->setText("0x01000000");
        auto* direction = dialog->findChild<QComboBox*>("direction_combo");
        direction->setCurrentIndex(direction->findText("Down"));
        dialog->findChild<QDialogButtonBox*>("m_button_box")->button(QDialogButtonBox::Ok)->click();
    });
    window.findChild<QWidget*>("m_output_files")->findChild<QPushButton*>("m_edit_button")->click();
    const PGM_COMMON_XML_ZYD_FILE_OPTIONS* options = ZYD_FILE_ASSISTANT::get_file_options_element(
        ZYD_FILE_ASSISTANT::get_output_file_element(window.get_zyd().get(), ZYD_HEX_FILE_TYPE));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->attribute.s_addr, "0x01000000");
    EXPECT_EQ(options->attribute.direction, PGM_COMMON_XML_ENUM_DOWN);

    // Save As under a new name, given without its extension.
    const std::string saved = folder + "/renamed.zyd";
    answer_file_dialog(folder + "/renamed");
    file_menu.at(10)->trigger();
    ASSERT_EQ(window.current_document().toStdString(), saved);

    // Generate, until the success box.
    {
        MODAL_WATCHER watcher;
        window.findChild<QPushButton*>("m_generate_button")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.seen().empty(); }, 120000));
        EXPECT_EQ(watcher.seen()[0].text, "Successfully generated output file(s).");
    }
    const auto gui_outputs = files_below(folder + "/out");
    EXPECT_EQ(gui_outputs.size(), 2u);

    // The saved file: valid by the schema, and the same setup read back.
    PROCESS_REQUEST lint_run;
    lint_run.program = "/usr/bin/xmllint";
    lint_run.arguments = {"--noout", "--schema", std::string(ZYD_SOURCE_DIR) + "/data/xsd/zyd.xsd", saved};
    const PROCESS_RESULT lint = run_process(lint_run);
    EXPECT_EQ(lint.status, 0) << lint.err;
    PGM_COMMON_XML_ZYD_ZYD* read_back = nullptr;
    ASSERT_TRUE(ZYD_UTIL::parse(&read_back, saved));
    const std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> owned(read_back);
    EXPECT_EQ(xml_text(*read_back), xml_text(*window.get_zyd()));

    // The command line on the saved file, in the same folder, writes the same files.
    fs::rename(folder + "/out", folder + "/gui_out");
    fs::create_directories(folder + "/out");
    PROCESS_REQUEST cli_run;
    cli_run.program = ZYD_VELMORA_ZYD;
    cli_run.arguments = {"-c", saved};
    cli_run.working_directory = folder;
    const PROCESS_RESULT cli = run_process(cli_run);
    ASSERT_EQ(cli.status, 0) << cli.err << cli.out;
    const auto cli_outputs = files_below(folder + "/out");
    ASSERT_EQ(cli_outputs.size(), gui_outputs.size());
    for (const auto& [name, bytes] : gui_outputs)
    {
        ASSERT_EQ(cli_outputs.count(name), 1u) << name;
        EXPECT_TRUE(cli_outputs.at(name) == bytes) << name << " differs";
    }
}
// The hexadecimal file's start address typed as "1000": its digits are hexadecimal, the saved
// file holds "0x00001000" and nothing else changed (the bytes the setup assistant writes for that
// one option on the file saved before), and Generate writes the records from 0x1000.
TEST_F(UserPath, HexStartAddressTypedAsDigitsGeneratesFromThatAddress)
{
    const std::string folder = temporary_folder("hex");
    FIO_FILE_SYSTEM::set_current_directory(folder);
    ASSERT_TRUE(setup_files::make_image(folder + "/qalkren.sof", "QK3R040", 3007, DEV_FAMILY_QALKREN, 100000));
    fs::create_directories(folder + "/out");
    const std::string setup = setup_files::copy_fixture("qalkren_ps.zyd", folder);

    ZYD_FRAME_WND window(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
    window.show();
    answer_file_dialog(setup);
    window.menuBar()->actions().at(0)->menu()->actions().at(1)->trigger();
    ASSERT_EQ(window.current_document().toStdString(), setup);
    QAction* save = window.menuBar()->actions().at(0)->menu()->actions().at(9);
    save->trigger(); // before the edit: the file as the window writes it
    PGM_COMMON_XML_ZYD_ZYD* expected = nullptr;
    ASSERT_TRUE(ZYD_UTIL::parse(&expected, setup));
    const std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> owned(expected);

    auto* tree = window.findChild<ZYD_TREE_OUTPUT_FILES*>("m_file_type_tree");
    tree->setCurrentIndex(output_tree::row(*qobject_cast<ZYD_MODEL_OUTPUT_FILES*>(tree->model()), {ZYD_HEX_FILE_TYPE}));
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<ZYD_DLG_OUTPUT_FILE_PROPERTIES*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* start = dialog->findChild<QLineEdit*>("start_edit");
        EXPECT_EQ(start->text(), "0x00000100");
        start->selectAll();
        QTest::keyClicks(start, "1000");
        dialog->findChild<QDialogButtonBox*>("m_button_box")->button(QDialogButtonBox::Ok)->click();
    });
    window.findChild<QWidget*>("m_output_files")->findChild<QPushButton*>("m_edit_button")->click();
    save->trigger();

    ASSERT_TRUE(ZYD_FILE_ASSISTANT::set(expected, ZYD_CMD_OPT_OUTPUT_FILE,
                                        {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "340"},
                                         {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_S_ADDR, "0x00001000"}}));
    ASSERT_TRUE(ZYD_UTIL::save(expected, folder + "/expected.zyd"));
    EXPECT_EQ(setup_files::read_text(setup), setup_files::read_text(folder + "/expected.zyd"));

    {
        MODAL_WATCHER watcher;
        window.findChild<QPushButton*>("m_generate_button")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.seen().empty(); }, 120000));
        EXPECT_EQ(watcher.seen()[0].text, "Successfully generated output file(s).");
    }
    // The first data record (type 00) below an upper address of 0000.
    std::istringstream records(setup_files::read_text(folder + "/out/board.hexout"));
    std::string upper = "0000", first_data;
    for (std::string record; first_data.empty() && std::getline(records, record);)
    {
        ASSERT_GE(record.size(), 11u) << record;
        if (record.substr(7, 2) == "04")
            upper = record.substr(9, 4);
        else if (record.substr(7, 2) == "00")
            first_data = upper + record.substr(3, 4);
    }
    EXPECT_EQ(first_data, "00001000");
}
} // namespace
