// Generation from the main window: refused by the check, the window while the task runs, one
// report per run, the task outliving the window, and output directories under the project.
#include "gui_test.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "bfcq_widgets.h"
#include "fio_file_system.h"
#include "output_tree.h"
#include "setup_files.h"
#include "zyd_frame_wnd.h"
#include "zyd_model_output_files.h"
#include "zyd_tree_output_files.h"

namespace
{
class FrameGenerate : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        folder = temporary_folder("work");
        FIO_FILE_SYSTEM::set_current_directory(folder);
    }
    void TearDown() override
    {
        window.reset();
        QThreadPool::globalInstance()->waitForDone();
        GuiTest::TearDown();
    }
    // The window with the fixture setup of a Qalkren image of that many payload bytes.
    ZYD_FRAME_WND& open_setup(const std::string& image_folder, unsigned int payload = 4096)
    {
        EXPECT_TRUE(setup_files::make_image(image_folder + "/qalkren.sof", "QK3R040", 3007, DEV_FAMILY_QALKREN, payload));
        std::filesystem::create_directories(image_folder + "/out");
        window = std::make_unique<ZYD_FRAME_WND>(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
        EXPECT_TRUE(window->open_file(QString::fromStdString(setup_files::copy_fixture("qalkren_ps.zyd", image_folder))));
        return *window;
    }
    QPushButton* generate_button() { return window->findChild<QPushButton*>("m_generate_button"); }
    // Presses Generate and waits for the box that ends it.
    std::vector<MODAL_WATCHER::SEEN> generate_and_wait()
    {
        MODAL_WATCHER watcher;
        generate_button()->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !watcher.seen().empty(); }, 120000));
        QTest::qWait(50); // a second report would follow at once
        return watcher.seen();
    }

    std::string folder;
    std::unique_ptr<ZYD_FRAME_WND> window;
};

TEST_F(FrameGenerate, RefusedByTheCheckStartsNoTask)
{
    window = std::make_unique<ZYD_FRAME_WND>(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
    MODAL_WATCHER watcher;
    generate_button()->click();
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(watcher.seen()[0].text,
              "Failed to generate output file(s). Missing output file setting. Please select the output file type "
              "in Output Files tab.");
    EXPECT_EQ(window->findChild<BFCQ_BUSY_DLG*>(), nullptr);
    EXPECT_TRUE(window->centralWidget()->isEnabled());
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);
}

// Each run reports once; the window is disabled under the busy dialog while the task runs.
TEST_F(FrameGenerate, EachRunReportsOnce)
{
    open_setup(folder);
    bool disabled_while_running = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (window->findChild<BFCQ_BUSY_DLG*>() != nullptr && !window->centralWidget()->isEnabled() &&
            window->get_cache()->m_task_running)
            disabled_while_running = true;
    });
    probe.start(0);
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        const auto seen = generate_and_wait();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].icon, QMessageBox::Information);
        EXPECT_EQ(seen[0].text, "Successfully generated output file(s).");
        EXPECT_TRUE(window->centralWidget()->isEnabled());
        EXPECT_EQ(window->findChild<BFCQ_BUSY_DLG*>(), nullptr);
        EXPECT_FALSE(window->get_cache()->m_task_running);
    }
    EXPECT_TRUE(disabled_while_running);
    EXPECT_TRUE(std::filesystem::exists(folder + "/out/board.rbf"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/out/board.hexout"));
}

// A failed generation says so: the output directory is a file.
TEST_F(FrameGenerate, FailedRunReportsFailure)
{
    open_setup(folder);
    std::filesystem::remove(folder + "/out");
    setup_files::write_text(folder + "/out", "a file, not a folder");
    const auto seen = generate_and_wait();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(seen[0].text, "Failed to generate output file(s).");
}

// With a project open, generation makes it current: relative output directories land under it.
TEST_F(FrameGenerate, RelativeOutputDirectoriesLandUnderTheProject)
{
    const std::string project = temporary_folder("project");
    app().get_ui_mgr()->set_project_directory(project);
    open_setup(project);
    FIO_FILE_SYSTEM::set_current_directory(folder);
    const auto seen = generate_and_wait();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].icon, QMessageBox::Information);
    EXPECT_TRUE(std::filesystem::exists(project + "/out/board.rbf"));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// Closing the window while the task runs: the task keeps its model to its end and nothing else
// is touched.
TEST_F(FrameGenerate, TaskOutlivesTheWindow)
{
    open_setup(folder, 64u << 20);
    const std::weak_ptr<PGM_COMMON_XML_ZYD_ZYD> model = window->get_zyd();
    generate_button()->click();
    ASSERT_GT(QThreadPool::globalInstance()->activeThreadCount(), 0) << "the task runs";
    window.reset();
    // Writing 64 MiB twice takes far longer than destroying a window.
    ASSERT_GT(QThreadPool::globalInstance()->activeThreadCount(), 0);
    EXPECT_FALSE(model.expired());
    QThreadPool::globalInstance()->waitForDone();
    QApplication::processEvents();
    EXPECT_TRUE(model.expired());
    EXPECT_TRUE(std::filesystem::exists(folder + "/out/board.rbf"));
}
} // namespace
