/*
 * Keeps GUI tests that share one process apart. SetUp() notes the state a test starts from;
 * TearDown() first judges the test by the errors and failed connections since then, and afterwards
 * puts the shared state back and deletes the test's folders. The modal watcher runs from a timer,
 * so it can answer a message box while the code under test is blocked in it.
 */
#include "gui_test.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "bfcq_native_file_dlg.h"
#include "bfcq_safe_connect.h"
#include "fio_file_system.h"
#include "gfpdb.h"
#include "thr_drl.h"
#include "vui_frame_wnd.h"

void GuiTest::SetUp()
{
    m_current_directory = FIO_FILE_SYSTEM::get_current_directory();
    // The counter runs for the whole process, so the test is judged by the difference: 2 before
    // and 3 after passes if one failure was expected.
    m_connect_failures_before = bfcq_get_connect_failure_count();
    msg_capture::clear();
}

void GuiTest::TearDown()
{
    for (const auto& error : msg_capture::internal_errors())
        ADD_FAILURE() << "unexpected internal error: " << error.condition << " (" << error.module << ", "
                      << error.file << ":" << error.line << ")";
    EXPECT_EQ(bfcq_get_connect_failure_count() - m_connect_failures_before, m_expected_connect_failures)
        << "failed connections";
    FIO_FILE_SYSTEM::set_current_directory(m_current_directory);
    thr_drl_reset_for_tests();
    BFCQ_NATIVE_FILE_DLG::set_test_responder({});
    app().get_ui_mgr()->set_project_directory("");
    vui_get_frame_mgr()->clear_requests();
    GFPDB_MGR::set_db_custom_dir("");
    msg_set_display_hook(nullptr);
    // By now the old working directory is restored, so the process is not standing in a folder
    // being deleted.
    for (const std::string& folder : m_folders)
        std::filesystem::remove_all(folder);
    msg_capture::clear();
}

VUI_APP& GuiTest::app()
{
    return *static_cast<VUI_APP*>(QCoreApplication::instance());
}

std::vector<msg_capture::internal_error> GuiTest::take_internal_errors()
{
    // auto makes a copy, which the following clear() cannot empty.
    auto errors = msg_capture::internal_errors();
    msg_capture::clear();
    return errors;
}

std::string GuiTest::temporary_folder(const std::string& name)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string folder = (std::filesystem::temp_directory_path() /
                                (std::string("test_gui_") + std::to_string(::getpid()) + "_" + test->name() + "_" + name))
                                   .string();
    // Asking twice for one name within a test empties the folder again.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    m_folders.push_back(folder);
    return folder;
}

MODAL_WATCHER::MODAL_WATCHER(QMessageBox::StandardButton answer) : m_answer(answer)
{
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
    m_timer.start();
}

void MODAL_WATCHER::look()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // An answered box can still be the active one while it closes. QPointer turns null once a box
    // is destroyed, so a new box at the same address is not taken for it.
    if (box == nullptr || std::find(m_answered.begin(), m_answered.end(), box) != m_answered.end())
        return;
    // Recorded before the click, which may close or destroy the box.
    m_answered.emplace_back(box);
    m_seen.push_back({box->icon(), box->windowTitle(), box->text(), box->informativeText()});
    QAbstractButton* button = box->button(m_answer);
    if (button == nullptr)
        button = box->defaultButton();
    if (button != nullptr)
        button->click();
    else
        box->reject();
}
