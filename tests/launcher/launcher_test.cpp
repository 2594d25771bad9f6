// The launcher's callback around the framework: the event loop runs only after a successful
// init_instance, exit_instance runs once in every case, init_instance gets the program's own
// arguments, and the application object goes also when an exception leaves the callback.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "msg_capture.h"
#include "thr_drl.h"
#include "thr_drl_entry_points.h"
#include "vui_frame_wnd.h"
#include "zyd_main.h"

namespace
{
struct RECORD
{
    std::vector<VUI_APP::LIFECYCLE_EVENT> events;
    std::vector<std::string> init_arguments;
    QStringList qt_arguments;
    bool loop_ran = false;
    std::vector<std::string> boxes; // their texts
    bool throw_at_exit = false;
    int windows_made = 0;
    VUI_FW_STATE_ENUM state = VUI_FW_STATE_EMBEDDED;
    VUI_FRAME_INFO* info = reinterpret_cast<VUI_FRAME_INFO*>(1);
};
RECORD record;

void observe(VUI_APP& app, VUI_APP::LIFECYCLE_EVENT event, int argc, const char** argv)
{
    record.events.push_back(event);
    if (event == VUI_APP::LIFECYCLE_CONSTRUCTED)
    {
        // Answers the boxes init_instance shows, each in its own loop; then, in the event loop,
        // ends it.
        auto* timer = new QTimer(&app);
        QObject::connect(timer, &QTimer::timeout, timer, [timer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            {
                record.boxes.push_back(box->text().toStdString());
                box->done(0);
                return;
            }
            timer->stop();
            record.loop_ran = true;
            QCoreApplication::exit(0);
        });
        timer->start(0);
    }
    if (event == VUI_APP::LIFECYCLE_INIT_INSTANCE)
    {
        record.init_arguments.assign(argv, argv + argc);
        record.qt_arguments = QCoreApplication::arguments();
    }
    if (event == VUI_APP::LIFECYCLE_EXIT_INSTANCE && record.throw_at_exit)
        throw std::runtime_error("exit_instance failed");
}

VUI_FRAME_WND* make_window(VUI_FW_STATE_ENUM state, VUI_FRAME_INFO* info)
{
    ++record.windows_made;
    record.state = state;
    record.info = info;
    return new VUI_FRAME_WND(info, state);
}

class Launcher : public testing::Test
{
protected:
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        record = RECORD();
        VUI_APP::set_lifecycle_hook(&observe);
        thr_drl_reset_for_tests();
    }
    void TearDown() override
    {
        VUI_APP::set_lifecycle_hook(nullptr);
        thr_drl_reset_for_tests();
        EXPECT_EQ(QCoreApplication::instance(), nullptr) << "the application object is gone";
    }

    static int run(std::vector<const char*> arguments)
    {
        return zyd_main(int(arguments.size()), arguments.data());
    }
};

const std::vector<VUI_APP::LIFECYCLE_EVENT> ALL_THREE = {
    VUI_APP::LIFECYCLE_CONSTRUCTED, VUI_APP::LIFECYCLE_INIT_INSTANCE, VUI_APP::LIFECYCLE_EXIT_INSTANCE};

TEST_F(Launcher, FailingInitInstanceRunsNoEventLoopAndExitsOnceWithOne)
{
    thr_drl_register("pgm_zyd", {}); // the library, without its entry point
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"zyd_launcher"}), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("zyd_launcher: cannot load the GUI library libpgm_zyd.so: undefined symbol: "
                        "pgm_zyd_create_frame_wnd\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(record.events, ALL_THREE) << "exit_instance runs once";
    EXPECT_FALSE(record.loop_ran);
    EXPECT_EQ(record.windows_made, 0);
}

// Qt takes its own options out of its copy of the arguments; init_instance sees them all. The
// setup file exists (a missing one is named in a box, below).
TEST_F(Launcher, ArgumentsReachInitInstanceUnchangedAndTheLoopRunsAfterIt)
{
    thr_drl_register("pgm_zyd", {{"pgm_zyd_create_frame_wnd", reinterpret_cast<void*>(&make_window)}});
    const std::string setup = testing::TempDir() + "a b.zyd";
    std::ofstream(setup) << "<zyd/>";
    EXPECT_EQ(run({"zyd_launcher", "-style", "fusion", "--", setup.c_str()}), 0);
    EXPECT_EQ(record.init_arguments, (std::vector<std::string>{"zyd_launcher", "-style", "fusion", "--", setup}));
    EXPECT_EQ(record.qt_arguments, QStringList({"zyd_launcher", "--", QString::fromStdString(setup)})) << "Qt's copy differs";
    EXPECT_TRUE(record.loop_ran);
    EXPECT_TRUE(record.boxes.empty());
    EXPECT_EQ(record.events, ALL_THREE);
    EXPECT_EQ(record.windows_made, 1);
    EXPECT_EQ(record.state, VUI_FW_STATE_MAIN);
    EXPECT_EQ(record.info, nullptr);
}

// The window opens on without it, and the run goes on to the event loop.
TEST_F(Launcher, MissingSetupFileOnTheCommandLineIsNamedInABox)
{
    thr_drl_register("pgm_zyd", {{"pgm_zyd_create_frame_wnd", reinterpret_cast<void*>(&make_window)}});
    const std::string missing = testing::TempDir() + "missing/board.zyd";
    EXPECT_EQ(run({"zyd_launcher", missing.c_str()}), 0);
    EXPECT_EQ(record.boxes, std::vector<std::string>{"Cannot open " + missing + ": the file does not exist."});
    EXPECT_TRUE(record.loop_ran);
    EXPECT_EQ(record.windows_made, 1);
}

TEST_F(Launcher, ExceptionLeavingExitInstanceStillDestroysTheApplication)
{
    thr_drl_register("pgm_zyd", {{"pgm_zyd_create_frame_wnd", reinterpret_cast<void*>(&make_window)}});
    record.throw_at_exit = true;
    EXPECT_THROW(run({"zyd_launcher"}), std::runtime_error);
    EXPECT_TRUE(record.loop_ran);
    // TearDown checks that no application object is left.
}

static_assert(std::is_same_v<decltype(&make_window), PGM_ZYD_CREATE_FRAME_WND_FN>);

} // namespace
