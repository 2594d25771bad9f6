// The main window's setup files: where an open request goes, what loading a file does to the
// selectors, the tree and the flash database's directory, failed loads, saving with and without
// the check's consent, Save As, project-relative paths on disk, and Reset.
#include "gui_test.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bfcq_native_file_dlg.h"
#include "fio_file_system.h"
#include "gfpdb.h"
#include "msg_capture.h"
#include "output_tree.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "setup_files.h"
#include "vui_frame_wnd.h"
#include "vui_messages_pane.h"
#include "vui_settings.h"
#include "zyd_file_assistant.h"
#include "zyd_db.h"
#include "zyd_frame_wnd.h"
#include "zyd_frame_wnd_cache.h"
#include "zyd_model_input_files.h"
#include "zyd_model_output_files.h"
#include "zyd_tree_output_files.h"
#include "zyd_util.h"

namespace
{
using setup_files::copy_fixture;
using setup_files::make_image;
using setup_files::read_text;

class FrameFile : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        folder = temporary_folder("work");
        FIO_FILE_SYSTEM::set_current_directory(folder);
        ASSERT_TRUE(make_image(folder + "/xankobel.sof", "XK7A032", 3010, DEV_FAMILY_XANKOBEL));
        ASSERT_TRUE(make_image(folder + "/selvane.sof", "SV10GX220", 3001, DEV_FAMILY_SELVANE10GX));
    }
    void TearDown() override
    {
        window.reset();
        unsetenv("ZYD_ALWAYS_ALLOW_SAVE_FILE");
        GuiTest::TearDown();
    }
    ZYD_FRAME_WND& open_window(VUI_FW_STATE_ENUM state = VUI_FW_STATE_MAIN)
    {
        window.reset(); // the framework's main window is the first main frame built
        window = std::make_unique<ZYD_FRAME_WND>(nullptr, state, nullptr, Qt::WindowFlags());
        return *window;
    }
    QComboBox* combo(const char* name) { return window->findChild<QComboBox*>(name); }
    // An active-serial setup with a raw programming data file, which the switch lets be saved.
    void open_window_with_a_setup_to_save()
    {
        setenv("ZYD_ALWAYS_ALLOW_SAVE_FILE", "1", 1);
        open_window();
        auto* modes = combo("m_mode_combo");
        modes->setCurrentIndex(modes->findText("Active Serial"));
        ASSERT_TRUE(output_tree::set_checked(tree_model(), {ZYD_RPD_FILE_TYPE}, true));
    }
    ZYD_MODEL_OUTPUT_FILES& tree_model()
    {
        return *qobject_cast<ZYD_MODEL_OUTPUT_FILES*>(window->findChild<ZYD_TREE_OUTPUT_FILES*>()->model());
    }
    std::string files() { return output_tree::output_files(*window->get_zyd()); }
    QStringList pane_lines()
    {
        QApplication::processEvents(); // posted messages reach the pane queued
        return window->messages_pane()->lines();
    }

    std::string folder;
    std::unique_ptr<ZYD_FRAME_WND> window;
};

// A file loads here when it is open here or this is the main window outside the IDE; the frame
// manager gets every other request. The fifth flag records the file as recent either way.
TEST_F(FrameFile, OpenRequestsAreRouted)
{
    const QString setup = QString::fromStdString(copy_fixture("internal_xankobel.zyd", folder));
    const QString missing = QString::fromStdString(folder + "/missing.zyd");
    const struct
    {
        VUI_FW_STATE_ENUM state;
        QString path;
        bool must_exist, recent;
        bool result, loaded_here, to_manager;
    } cases[] = {
        {VUI_FW_STATE_MAIN, setup, true, true, true, true, false},
        {VUI_FW_STATE_MAIN, missing, true, true, false, false, false},
        {VUI_FW_STATE_EMBEDDED, setup, true, true, false, false, true},
        {VUI_FW_STATE_IDE_MAIN, setup, true, false, false, false, true},
        {VUI_FW_STATE_EMBEDDED, missing, false, false, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.state) + " " + c.path.toStdString());
        vui_get_frame_mgr()->clear_requests();
        vui_add_recent_file("/other.zyd");
        ZYD_FRAME_WND& frame = open_window(c.state);
        EXPECT_EQ(frame.open_file(c.path, false, true, false, c.must_exist, c.recent), c.result);
        EXPECT_EQ(frame.current_document() == c.path, c.loaded_here);
        const auto& requests = vui_get_frame_mgr()->requests();
        ASSERT_EQ(requests.size(), c.to_manager ? 1u : 0u);
        if (c.to_manager)
        {
            EXPECT_EQ(requests[0].path, c.path);
            EXPECT_TRUE(requests[0].flag2);
            EXPECT_FALSE(requests[0].flag3);
            EXPECT_EQ(requests[0].add_to_recent_files, c.recent);
        }
        EXPECT_EQ(vui_get_recent_files().first() == c.path, c.recent && (c.loaded_here || c.to_manager));
    }

    // A file that another frame shows loads here, in any state.
    ZYD_FRAME_WND main_frame(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
    ASSERT_TRUE(main_frame.open_file(setup));
    vui_get_frame_mgr()->clear_requests();
    ZYD_FRAME_WND& embedded = open_window(VUI_FW_STATE_EMBEDDED);
    EXPECT_TRUE(embedded.open_file(setup, false, false, false, true, false));
    EXPECT_EQ(embedded.current_document(), setup);
    EXPECT_TRUE(vui_get_frame_mgr()->requests().empty());
}

// File > Open asks for an existing setup file and opens it as recent.
TEST_F(FrameFile, OpenActionAsksForASetupFile)
{
    const std::string setup = copy_fixture("internal_xankobel.zyd", folder);
    open_window();
    BFCQ_NATIVE_FILE_DLG::set_test_responder([&](const BFCQ_NATIVE_FILE_DLG& dialog) {
        EXPECT_EQ(dialog.nameFilters(), QStringList{"Orvanta Setup File (*.zyd)"});
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog.windowTitle(), "Open");
        return BFCQ_FILE_DLG_ANSWER{true, {QString::fromStdString(setup)}, QString()};
    });
    window->on_open_action();
    EXPECT_EQ(window->current_document().toStdString(), setup);
    EXPECT_EQ(vui_get_recent_files().first().toStdString(), setup);
}

// The file's mode is not one its family's device lists: the mode selector shows none, and the
// tree is built for the file's mode, so its output and secondary files stay.
TEST_F(FrameFile, OpeningKeepsTheOutputFilesOfAModeTheFamilyDoesNotList)
{
    open_window();
    MODAL_WATCHER watcher;
    ASSERT_TRUE(window->open_file(QString::fromStdString(copy_fixture("internal_xankobel.zyd", folder))));
    EXPECT_TRUE(watcher.seen().empty()) << "nothing was left out";
    EXPECT_EQ(combo("m_family_combo")->currentText(), "Xankobel");
    EXPECT_EQ(combo("m_mode_combo")->currentIndex(), -1);
    EXPECT_EQ(window->get_cache()->m_config_mode, PGMIO_CONFIG_SCHEME_INTERNAL);
    EXPECT_EQ(files(), "428:board@out[438:board_pof 437:board_pof]");
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_bitstream_elements(window->get_zyd().get()).size(), 1u);
    EXPECT_TRUE(output_tree::is_checked(tree_model(), {ZYD_POF_FILE_TYPE, ZYD_SEC_RPD_FILE_TYPE}));
}

// Types the file's family excludes are left out, and a warning names them.
TEST_F(FrameFile, OpeningWarnsOfOutputFilesTheFamilyExcludes)
{
    open_window();
    MODAL_WATCHER watcher;
    ASSERT_TRUE(window->open_file(QString::fromStdString(copy_fixture("kwst_selvane.zyd", folder))));
    EXPECT_EQ(combo("m_family_combo")->currentIndex(), -1) << "the family is not listed";
    EXPECT_EQ(window->get_cache()->m_family, DEV_FAMILY_SELVANE10GX);
    EXPECT_EQ(combo("m_mode_combo")->currentText(), "KWST x8");
    EXPECT_EQ(files(), "425:board@.");
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(watcher.seen()[0].text,
              "Some output files of the setup file are not available for the device family Selvane 10 GX and "
              "configuration mode KWST x8 and were left out: Raw Binary File for Partial Reconfiguration (.rbf).");
}

// Output files whose type is a raw-file kind (ZIP, PUF, WKEY, QSPI_HELPER_RBF) name no output
// type: they are left out with the warning, named by their words, and nothing reports an internal
// error on the way (the fixture fails on one).
TEST_F(FrameFile, OutputFilesOfNoOutputTypeAreLeftOutAndNamed)
{
    const std::string setup = folder + "/raw_kinds.zyd";
    const auto output_file = [](const char* type) {
        return std::string("    <output_file name=\"board\" directory=\".\" type=\"") + type + "\"/>\n";
    };
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zyd version=\"1\">\n"
                             "  <settings mode=\"PS\"/>\n  <output_files>\n";
    const std::string tail = "  </output_files>\n</zyd>\n";
    const struct
    {
        std::string outputs;
        const char* kept;
        const char* left_out;
    } cases[] = {
        {output_file("ZIP") + output_file("RBF") + output_file("PUF") + output_file("ZIP"), "425:board@.", "ZIP, PUF"},
        {output_file("WKEY") + output_file("QSPI_HELPER_RBF"), "", "WKEY, QSPI_HELPER_RBF"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.left_out);
        setup_files::write_text(setup, head + c.outputs + tail);
        open_window();
        MODAL_WATCHER watcher;
        ASSERT_TRUE(window->open_file(QString::fromStdString(setup)));
        EXPECT_EQ(files(), c.kept);
        ASSERT_EQ(watcher.seen().size(), 1u);
        EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(watcher.seen()[0].text.endsWith(QString(" and were left out: ") + c.left_out + ".")) << watcher.seen()[0].text.toStdString();
    }
}

// Many output files of one type (a file made elsewhere) open in time linear in their number:
// each row announces its check once, not once per file, since every listener scans all files.
TEST_F(FrameFile, ManyOutputFilesOfOneTypeAnnounceEachRowOnce)
{
    std::vector<int> announcements;
    for (const int count : {2, 400})
    {
        std::string outputs;
        for (int i = 0; i < count; ++i)
            outputs += "    <output_file name=\"board\" directory=\".\" type=\"RBF\"/>\n";
        const std::string setup = folder + "/many.zyd";
        setup_files::write_text(setup, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zyd version=\"1\">\n"
                                       "  <settings mode=\"PS\"/>\n  <output_files>\n" +
                                           outputs + "  </output_files>\n</zyd>\n");
        open_window();
        QSignalSpy announced(window->findChild<QWidget*>("m_output_files"), SIGNAL(output_file_check_state_changed()));
        ASSERT_TRUE(window->open_file(QString::fromStdString(setup)));
        announcements.push_back(announced.count());
        EXPECT_TRUE(output_tree::is_checked(tree_model(), {ZYD_RBF_FILE_TYPE}));
    }
    EXPECT_EQ(announcements[1], announcements[0]);
    EXPECT_LE(announcements[1], 1);
}

// A file that cannot be read leaves the window as it was; the engine's message is shown.
TEST_F(FrameFile, FailedLoadChangesNothing)
{
    setup_files::write_text(folder + "/corrupt.zyd", "<?xml version=\"1.0\"?>\n<zyd version=\"1\"><settings");
    open_window();
    auto* modes = combo("m_mode_combo");
    modes->setCurrentIndex(modes->findText("Active Serial"));
    ASSERT_TRUE(output_tree::set_checked(tree_model(), {ZYD_RPD_FILE_TYPE}, true));
    const std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> model = window->get_zyd();
    const std::string before = files();
    for (const std::string name : {"corrupt.zyd", "missing.zyd"})
    {
        SCOPED_TRACE(name);
        const int lines_before = pane_lines().size();
        EXPECT_FALSE(window->open_file(QString::fromStdString(folder + "/" + name)));
        EXPECT_EQ(window->get_zyd(), model);
        EXPECT_EQ(files(), before);
        EXPECT_EQ(modes->currentText(), "Active Serial");
        EXPECT_EQ(window->current_document(), "");
        const QStringList lines = pane_lines();
        ASSERT_GT(lines.size(), lines_before);
        EXPECT_TRUE(lines.last().contains(QString::fromStdString(name))) << lines.last().toStdString();
    }
}

// Saving is refused, with the check's sentence, unless the check allows it or the switch is on;
// a setup without output files is refused even then.
TEST_F(FrameFile, SaveNeedsTheChecksConsentOrTheSwitch)
{
    open_window();
    const QString target = QString::fromStdString(folder + "/saved.zyd");
    const auto refused = [&](const char* why) {
        SCOPED_TRACE(why);
        bool may_save = true, may_generate = true, flag = false;
        std::string sentence;
        ZYD_UTIL::check(window->get_zyd().get(), may_save, may_generate, sentence, flag, true);
        ASSERT_FALSE(may_save);
        MODAL_WATCHER watcher;
        EXPECT_FALSE(window->save_file(target));
        ASSERT_EQ(watcher.seen().size(), 1u);
        EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Critical);
        EXPECT_EQ(watcher.seen()[0].text.toStdString(), "Failed to save setting file. " + sentence);
        EXPECT_FALSE(std::filesystem::exists(target.toStdString()));
    };
    auto* modes = combo("m_mode_combo");
    modes->setCurrentIndex(modes->findText("Active Serial"));
    ASSERT_TRUE(output_tree::set_checked(tree_model(), {ZYD_RPD_FILE_TYPE}, true));
    refused("no input file");
    setenv("ZYD_ALWAYS_ALLOW_SAVE_FILE", "ON", 1);
    EXPECT_TRUE(window->save_file(target));
    EXPECT_EQ(window->current_document(), target);
    PGM_COMMON_XML_ZYD_ZYD* reread = nullptr;
    ASSERT_TRUE(ZYD_UTIL::parse(&reread, target.toStdString()));
    EXPECT_EQ(output_tree::output_files(*reread), files());
    delete reread;

    std::filesystem::remove(target.toStdString());
    ASSERT_TRUE(output_tree::set_checked(tree_model(), {ZYD_RPD_FILE_TYPE}, false));
    refused("no output file");
}

TEST_F(FrameFile, SaveAsGivesTheSetupFileExtension)
{
    open_window_with_a_setup_to_save();
    BFCQ_NATIVE_FILE_DLG::set_test_responder([&](const BFCQ_NATIVE_FILE_DLG& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.get_special_mode(), 2);
        EXPECT_FALSE(dialog.is_checkbox_enabled());
        EXPECT_EQ(dialog.windowTitle(), "Save As");
        return BFCQ_FILE_DLG_ANSWER{true, {QString::fromStdString(folder + "/named.txt")}, QString()};
    });
    EXPECT_TRUE(window->save_as(FIO_PATH()));
    EXPECT_TRUE(std::filesystem::exists(folder + "/named.zyd"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/named.txt"));
    BFCQ_NATIVE_FILE_DLG::set_test_responder([](const BFCQ_NATIVE_FILE_DLG&) { return BFCQ_FILE_DLG_ANSWER{}; });
    EXPECT_FALSE(window->save_as(FIO_PATH()));
}

// The file that would be replaced is the one asked about: the name with the setup extension, not
// the name as typed (the dialog's own question is off). No keeps it, Yes replaces it.
TEST_F(FrameFile, SaveAsAsksAboutTheFileItWrites)
{
    open_window_with_a_setup_to_save();
    setup_files::write_text(folder + "/x.zyd", "kept");
    setup_files::write_text(folder + "/y.sof", "image");
    const struct
    {
        const char* typed;
        QMessageBox::StandardButton answer;
        const char* asked; // null: no question
        bool saved;
        const char* x_zyd; // afterwards; null: the saved setup
    } cases[] = {
        {"x.sof", QMessageBox::No, "x.zyd already exists.\nDo you want to replace it?", false, "kept"},
        {"x.sof", QMessageBox::Yes, "x.zyd already exists.\nDo you want to replace it?", true, nullptr},
        {"y.sof", QMessageBox::No, nullptr, true, nullptr}, // y.zyd is new; y.sof is not touched
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.typed) + (c.answer == QMessageBox::Yes ? " Yes" : " No"));
        BFCQ_NATIVE_FILE_DLG::set_test_responder([&](const BFCQ_NATIVE_FILE_DLG& dialog) {
            EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
            return BFCQ_FILE_DLG_ANSWER{true, {QString::fromStdString(folder + "/" + c.typed)}, QString()};
        });
        MODAL_WATCHER watcher(c.answer);
        EXPECT_EQ(window->save_as(FIO_PATH()), c.saved);
        if (c.asked == nullptr)
            EXPECT_TRUE(watcher.seen().empty());
        else
        {
            ASSERT_EQ(watcher.seen().size(), 1u);
            EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Warning);
            EXPECT_EQ(watcher.seen()[0].text.toStdString(), c.asked);
        }
        if (c.x_zyd != nullptr)
            EXPECT_EQ(read_text(folder + "/x.zyd"), c.x_zyd);
        else
            EXPECT_NE(read_text(folder + "/x.zyd").find("<zyd"), std::string::npos);
    }
    EXPECT_EQ(read_text(folder + "/y.sof"), "image");
    EXPECT_EQ(window->current_document().toStdString(), folder + "/y.zyd");
}

// With a project open the stored paths are relative on disk and absolute in memory; a setup
// that names no custom database directory leaves the database's settings file alone.
TEST_F(FrameFile, ProjectPathsAreRelativeOnDiskAndAbsoluteInMemory)
{
    const std::string project = temporary_folder("project");
    ASSERT_TRUE(make_image(project + "/in/qalkren.sof", "QK3R040", 3007, DEV_FAMILY_QALKREN));
    // Every input is there: the Input Files tab reports a missing one in a box.
    std::filesystem::create_directories(project + "/data");
    setup_files::write_text(project + "/data/user.hex", ":00000001FF\n");
    const std::string setup = copy_fixture("project_paths.zyd", project);
    const std::string settings = GFPDB_MGR::settings_file_path();
    std::filesystem::create_directories(std::filesystem::path(settings).parent_path());
    setup_files::write_text(settings, "custom_dir=/kept\n");
    app().get_ui_mgr()->set_project_directory(project);
    setenv("ZYD_ALWAYS_ALLOW_SAVE_FILE", "1", 1);

    open_window();
    ASSERT_TRUE(window->open_file(QString::fromStdString(setup)));
    EXPECT_EQ(combo("m_family_combo")->currentText(), "Qalkren");
    PGM_COMMON_XML_ZYD_ZYD* model = window->get_zyd().get();
    const auto image = [model] { return ZYD_FILE_ASSISTANT::get_path_elements(model, "Bitstream_1").at(0); };
    EXPECT_EQ(image()->value, project + "/in/qalkren.sof");
    EXPECT_EQ(image()->attribute.signing_pem_file, project + "/keys/sign.pem");
    EXPECT_EQ(image()->attribute.key_file1, "");
    EXPECT_EQ(image()->attribute.app_image, project + "/in/app.rbf");
    EXPECT_EQ(image()->attribute.vlk_file, project + "/keys/lock.vlk");
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_raw_file_elements(model).at(0)->value, project + "/data/user.hex");
    EXPECT_EQ(read_text(settings), "custom_dir=/kept\n");

    const std::string saved = project + "/saved.zyd";
    ASSERT_TRUE(window->save_file(QString::fromStdString(saved)));
    const std::string text = read_text(saved);
    for (const char* stored : {">in/qalkren.sof<", "\"keys/sign.pem\"", "\"in/app.rbf\"", "\"keys/lock.vlk\"",
                               ">data/user.hex<", "directory=\"out\""})
        EXPECT_NE(text.find(stored), std::string::npos) << stored << "\n" << text;
    EXPECT_EQ(text.find(project), std::string::npos) << text;
    EXPECT_EQ(image()->value, project + "/in/qalkren.sof") << "absolute again after the save";
    std::filesystem::remove(settings);
}

// A setup naming a custom database directory makes it the database's and stores it.
TEST_F(FrameFile, CustomDatabaseDirectoryOfASetupIsKept)
{
    const std::string setup = copy_fixture("internal_xankobel.zyd", folder);
    std::string text = read_text(setup);
    text.replace(text.find("mode=\"INTERNAL\""), 15, "mode=\"INTERNAL\" custom_db_dir=\"" + folder + "/db\"");
    setup_files::write_text(setup, text);
    open_window();
    ASSERT_TRUE(window->open_file(QString::fromStdString(setup)));
    EXPECT_EQ(GFPDB_MGR::get_db_custom_dir(), folder + "/db");
    EXPECT_EQ(GFPDB_MGR::get_custom_dir_from_ini(), folder + "/db");
    GFPDB_MGR::save_custom_dir_to_ini("", false);
}

// Paths with non-ASCII letters reach the engine as the same bytes: loading, saving, generating.
TEST_F(FrameFile, NonAsciiFolderOpensSavesAndGenerates)
{
    const std::string unicode = temporary_folder("d\xC3\xA9j\xC3\xA0 vu");
    FIO_FILE_SYSTEM::set_current_directory(unicode);
    ASSERT_TRUE(make_image(unicode + "/qalkren.sof", "QK3R040", 3007, DEV_FAMILY_QALKREN));
    std::filesystem::create_directories(unicode + "/out");
    const std::string setup = copy_fixture("qalkren_ps.zyd", unicode);
    open_window();
    ASSERT_TRUE(window->open_file(QString::fromStdString(setup)));
    EXPECT_EQ(combo("m_family_combo")->currentText(), "Qalkren") << "the image was found";
    const std::string saved = unicode + "/\xC3\xBC" "bersicht.zyd";
    ASSERT_TRUE(window->save_file(QString::fromStdString(saved)));
    ASSERT_TRUE(std::filesystem::exists(saved));
    ASSERT_TRUE(window->open_file(QString::fromStdString(saved)));
    EXPECT_EQ(window->current_document().toStdString(), saved);
    EXPECT_EQ(files(), "425:board@out 340:board@out");

    MODAL_WATCHER watcher;
    window->findChild<QPushButton*>("m_generate_button")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.seen().empty(); }, 60000));
    EXPECT_EQ(watcher.seen()[0].text, "Successfully generated output file(s).");
    EXPECT_TRUE(std::filesystem::exists(unicode + "/out/board.rbf"));
}

// Loading a file replaces the tree while its view still points at the old rows.
TEST_F(FrameFile, SelectedTreeRowSurvivesOpeningAFile)
{
    const QString setup = QString::fromStdString(copy_fixture("internal_xankobel.zyd", folder));
    open_window();
    ASSERT_TRUE(window->open_file(setup));
    auto* tree = window->findChild<ZYD_TREE_OUTPUT_FILES*>();
    tree->setCurrentIndex(output_tree::row(tree_model(), {ZYD_POF_FILE_TYPE, ZYD_SEC_RPD_FILE_TYPE}));
    ASSERT_TRUE(tree->selectionModel()->hasSelection());
    ASSERT_TRUE(window->open_file(setup));
    EXPECT_EQ(files(), "428:board@out[438:board_pof 437:board_pof]");
}

// Each opened setup brings its own device into the cache, and with it the limits and the shared
// signing of its family: another device of the same family replaces the first, and after a family
// that shares its images' signing one that does not spreads nothing. The edited setup saves as
// opened with only the edited image changed.
TEST_F(FrameFile, OpeningASetupTakesTheDeviceAndSigningOfItsImages)
{
    ASSERT_TRUE(make_image(folder + "/jolt_a.sof", "JV2Xjvq7F40", 3004, DEV_FAMILY_JOLTVARN));
    ASSERT_TRUE(make_image(folder + "/jolt_b.sof", "JV2X044F40", 3005, DEV_FAMILY_JOLTVARN));
    ASSERT_TRUE(make_image(folder + "/selvane_b.sof", "SV10GX220", 3001, DEV_FAMILY_SELVANE10GX));
    const auto write_setup = [this](const std::string& name, PGMIO_CONFIG_SCHEME mode, ZYD_FILE_TYPE output,
                                    const std::vector<std::string>& images) {
        PGM_COMMON_XML_ZYD_ZYD root;
        const auto set = [&root](PGM_COMMON_XML_ZYD_CMD_OPT_ENUM group, const ZYD_FILE_ASSISTANT::PARAMS& params) {
            EXPECT_TRUE(ZYD_FILE_ASSISTANT::set(&root, group, params));
        };
        set(ZYD_CMD_OPT_SETTINGS, {{ZYD_CMD_PARAM_SETTINGS_MODE, std::to_string(ZYD_DB::get_xml_enum(mode))}});
        set(ZYD_CMD_OPT_OUTPUT_FILE, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, std::to_string(ZYD_DB::get_xml_enum(output))},
                                      {ZYD_CMD_PARAM_OUTPUT_FILE_NAME, "board"}});
        for (std::size_t i = 0; i < images.size(); ++i)
            set(ZYD_CMD_OPT_BITSTREAM, {{ZYD_CMD_PARAM_BITSTREAM_ID, "Bitstream_" + std::to_string(i + 1)},
                                        {ZYD_CMD_PARAM_BITSTREAM_PATH, folder + "/" + images[i]}});
        EXPECT_TRUE(ZYD_UTIL::save(&root, folder + "/" + name));
        return QString::fromStdString(folder + "/" + name);
    };
    open_window();
    const ZYD_FRAME_WND_CACHE& cache = *window->get_cache();
    ASSERT_TRUE(window->open_file(write_setup("jolt_a.zyd", PGMIO_CONFIG_SCHEME_AS_X4, ZYD_POF_FILE_TYPE, {"jolt_a.sof"})));
    EXPECT_EQ(cache.m_device_name, "JV2Xjvq7F40");
    EXPECT_TRUE(cache.m_shared_signing);
    EXPECT_EQ(cache.m_max_images_per_bitstream, 1u);
    ASSERT_TRUE(window->open_file(write_setup("jolt_b.zyd", PGMIO_CONFIG_SCHEME_AS_X4, ZYD_POF_FILE_TYPE, {"jolt_b.sof"})));
    EXPECT_EQ(cache.m_device_name, "JV2X044F40") << "the same family, another device";

    const QString selvane =
        write_setup("selvane.zyd", PGMIO_CONFIG_SCHEME_PS_1BIT, ZYD_RBF_FILE_TYPE, {"selvane.sof", "selvane_b.sof"});
    ASSERT_TRUE(window->open_file(selvane));
    EXPECT_EQ(cache.m_device_name, "SV10GX220");
    EXPECT_FALSE(cache.m_shared_signing);
    EXPECT_EQ(cache.m_max_images_per_bitstream, 16u);
    EXPECT_FALSE(cache.m_multiple_bitstreams);

    setenv("ZYD_ALWAYS_ALLOW_SAVE_FILE", "1", 1); // the key file below does not exist
    ASSERT_TRUE(window->save_file(QString::fromStdString(folder + "/opened.zyd")));
    const ZYD_FILE_ASSISTANT::PARAMS signing{{ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING, "160"},
                                             {ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING_PEM_FILE, "/keys/one.pem"}};
    msg_capture::clear();
    window->findChild<ZYD_MODEL_INPUT_FILES*>()->update_bitstream_properties("Bitstream_1", FIO_PATH(folder + "/selvane.sof"),
                                                                            signing);
    EXPECT_TRUE(msg_capture::messages().empty()) << msg_capture::messages().front().text;
    PGM_COMMON_XML_ZYD_ZYD* read = nullptr;
    ASSERT_TRUE(ZYD_UTIL::parse(&read, folder + "/opened.zyd"));
    const std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> expected(read);
    ZYD_FILE_ASSISTANT::PARAMS image_signing{{ZYD_CMD_PARAM_BITSTREAM_ID, "Bitstream_1"},
                                             {ZYD_CMD_PARAM_BITSTREAM_PATH, folder + "/selvane.sof"}};
    image_signing.insert(image_signing.end(), signing.begin(), signing.end());
    ASSERT_TRUE(ZYD_FILE_ASSISTANT::set(expected.get(), ZYD_CMD_OPT_BITSTREAM, image_signing));
    ASSERT_TRUE(ZYD_UTIL::save(expected.get(), folder + "/expected.zyd"));
    ASSERT_TRUE(window->save_file(QString::fromStdString(folder + "/edited.zyd")));
    EXPECT_EQ(read_text(folder + "/edited.zyd"), read_text(folder + "/expected.zyd"));
}

TEST_F(FrameFile, ResetAsksFirst)
{
    open_window();
    auto* modes = combo("m_mode_combo");
    modes->setCurrentIndex(modes->findText("Active Serial"));
    ASSERT_TRUE(output_tree::set_checked(tree_model(), {ZYD_RPD_FILE_TYPE}, true));
    const std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> model = window->get_zyd();
    auto* reset = window->findChild<QPushButton*>("m_reset_button");
    {
        MODAL_WATCHER watcher(QMessageBox::No);
        reset->click();
        ASSERT_EQ(watcher.seen().size(), 1u);
        EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Question);
        EXPECT_EQ(watcher.seen()[0].text, "Are you sure you want to reset?");
    }
    EXPECT_EQ(window->get_zyd(), model);
    EXPECT_EQ(modes->currentText(), "Active Serial");
    EXPECT_EQ(window->get_cache()->m_config_mode, PGMIO_CONFIG_SCHEME_AS);
    EXPECT_EQ(files(), "429:output_file@" + folder);
    {
        MODAL_WATCHER watcher(QMessageBox::Yes);
        reset->click();
    }
    EXPECT_NE(window->get_zyd(), model);
    EXPECT_EQ(files(), "");
    EXPECT_EQ(modes->currentIndex(), 0);
    EXPECT_EQ(window->get_cache()->m_config_mode, modes->itemData(0).toInt());
}
// A fresh setup is no file: after Reset, or a mode change that starts a fresh setup, the title
// names no file and Save asks for a name (here cancelled) instead of replacing the file opened
// before. A mode change that keeps the setup (KWST x8 to x16) keeps its file.
TEST_F(FrameFile, ResetAndAFreshSetupForgetTheFileOpened)
{
    const std::string xankobel = copy_fixture("internal_xankobel.zyd", folder);
    const std::string kwst = copy_fixture("kwst_selvane.zyd", folder);
    const std::string opened_bytes = read_text(xankobel);
    open_window();
    QAction* save = window->menuBar()->actions().at(0)->menu()->actions().at(9);
    int asked_for_a_name = 0;
    BFCQ_NATIVE_FILE_DLG::set_test_responder([&](const BFCQ_NATIVE_FILE_DLG& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Save As");
        ++asked_for_a_name;
        return BFCQ_FILE_DLG_ANSWER{};
    });
    const auto expect_no_file = [&] {
        EXPECT_EQ(window->current_document(), "");
        EXPECT_EQ(window->windowTitle(), "Orvanta");
        asked_for_a_name = 0;
        save->trigger();
        EXPECT_EQ(asked_for_a_name, 1);
        EXPECT_EQ(read_text(xankobel), opened_bytes);
    };

    ASSERT_TRUE(window->open_file(QString::fromStdString(xankobel)));
    EXPECT_EQ(window->windowTitle(), "Orvanta - internal_xankobel.zyd");
    {
        MODAL_WATCHER watcher(QMessageBox::Yes);
        window->findChild<QPushButton*>("m_reset_button")->click();
    }
    expect_no_file();

    ASSERT_TRUE(window->open_file(QString::fromStdString(xankobel)));
    auto* modes = combo("m_mode_combo");
    modes->setCurrentIndex(modes->findText("Active Serial"));
    expect_no_file();

    MODAL_WATCHER watcher; // the left-out partial-reconfiguration file
    ASSERT_TRUE(window->open_file(QString::fromStdString(kwst)));
    modes->setCurrentIndex(modes->findText("KWST x16"));
    EXPECT_EQ(window->current_document().toStdString(), kwst);
}

// A recent file that is gone, chosen from an embedded window's File > Recent Files: a box names
// it, and the list no longer holds it.
TEST_F(FrameFile, RecentFileThatIsGoneIsNamedAndLeavesTheList)
{
    const QString gone = QString::fromStdString(folder + "/gone.zyd");
    const QString kept = QString::fromStdString(copy_fixture("internal_xankobel.zyd", folder));
    vui_add_recent_file(kept);
    vui_add_recent_file(gone);
    open_window(VUI_FW_STATE_EMBEDDED);
    QMenu* recent = window->findChild<QAction*>("file_recent_files")->menu();
    ASSERT_NE(recent, nullptr);
    emit recent->aboutToShow(); // fills it
    ASSERT_FALSE(recent->actions().isEmpty());
    ASSERT_EQ(recent->actions().first()->text(), gone);
    MODAL_WATCHER watcher;
    recent->actions().first()->trigger();
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(watcher.seen()[0].text, "Cannot open " + gone + ": the file does not exist.");
    EXPECT_FALSE(vui_get_recent_files().contains(gone));
    EXPECT_TRUE(vui_get_recent_files().contains(kept));
}
} // namespace
