// The GUI launcher as a process: it opens the main window and writes its screenshots, offscreen
// and on an X server, and it says which library it could not load and fails.
#include <QImage>
#include <QString>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "e2e_fixture.h"

namespace
{
// The program's file in a folder of PATH; empty when none holds it.
std::string program_on_path(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0)
            return folder + "/" + name;
    return std::string();
}

class LauncherProcess : public E2eTest
{
protected:
    void SetUp() override
    {
        E2eTest::SetUp();
        for (const char* folder : {"home", "config", "runtime"})
            std::filesystem::create_directory(path(folder));
        std::filesystem::permissions(path("runtime"), std::filesystem::perms::owner_all);
    }

    // On the offscreen platform with a private home and settings; the run's time limit only
    // guards against a hang.
    PROCESS_RESULT launch(const std::string& program, std::map<std::string, std::optional<std::string>> environment,
                          std::vector<std::string> arguments = {})
    {
        environment.emplace("QT_QPA_PLATFORM", "offscreen");
        environment.emplace("HOME", path("home"));
        environment.emplace("XDG_CONFIG_HOME", path("config"));
        environment.emplace("XDG_RUNTIME_DIR", path("runtime"));
        environment.emplace("VUI_SCREENSHOT_DIR", std::nullopt);
        environment.emplace("VUI_PROJECT_DIR", std::nullopt);
        return run(program, std::move(arguments), environment);
    }

    QImage image(const std::string& name) const { return QImage(QString::fromStdString(path(name))); }

    // The main window and each tab, in the screenshot folder, at the window's size.
    void expect_window_screenshots(const std::string& folder) const
    {
        const QImage main = image(folder + "/main.png");
        ASSERT_FALSE(main.isNull());
        EXPECT_GE(main.width(), 600);
        EXPECT_GE(main.height(), 400);
        for (const char* tab : {"tab-0-output-files.png", "tab-1-input-files.png", "tab-2-configuration-device.png"})
        {
            const QImage grab = image(folder + "/" + tab);
            ASSERT_FALSE(grab.isNull()) << tab;
            EXPECT_EQ(grab.size(), main.size()) << tab;
        }
        EXPECT_NE(image(folder + "/tab-1-input-files.png"), image(folder + "/tab-0-output-files.png"))
            << "each tab is made current before its grab";
    }
};

// The screenshot folder is made when missing; the offscreen platform has no screen to grab.
TEST_F(LauncherProcess, WritesTheMainWindowAndEachTabAtTheWindowsSize)
{
    const PROCESS_RESULT result = launch(ZYD_LAUNCHER, {{"VUI_SCREENSHOT_DIR", path("shots/new")}});
    ASSERT_EQ(result.status, 0) << result.err;
    expect_window_screenshots("shots/new");
    EXPECT_FALSE(std::filesystem::exists(path("shots/new/screen.png")));
}

// The setup file named on the command line is read into the window (its output file's name shows
// in the tree), also though the framework loads the GUI library into a scope of its own.
TEST_F(LauncherProcess, OpensTheSetupFileOnItsCommandLine)
{
    write("board.zyd", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zyd version=\"1\">\n"
                            "  <settings mode=\"PS\"/>\n  <output_files>\n"
                            "    <output_file name=\"board\" directory=\".\" type=\"RBF\"/>\n"
                            "  </output_files>\n</zyd>\n");
    for (const char* folder : {"empty", "loaded"})
        std::filesystem::create_directory(path(folder));
    const PROCESS_RESULT empty = launch(ZYD_LAUNCHER, {{"VUI_SCREENSHOT_DIR", path("empty")}});
    ASSERT_EQ(empty.status, 0) << empty.err;
    const PROCESS_RESULT loaded = launch(ZYD_LAUNCHER, {{"VUI_SCREENSHOT_DIR", path("loaded")}}, {path("board.zyd")});
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(loaded.err.find("Error"), std::string::npos) << loaded.err;
    EXPECT_NE(image("loaded/main.png"), image("empty/main.png"));
}

// A missing folder is made (see above); one below a plain file cannot be.
TEST_F(LauncherProcess, FolderThatCannotTakeTheScreenshotsFailsTheRun)
{
    write("file", "");
    const PROCESS_RESULT result = launch(ZYD_LAUNCHER, {{"VUI_SCREENSHOT_DIR", path("file/folder")}});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("zyd_launcher: cannot write " + path("file/folder/main.png")), std::string::npos)
        << result.err;
}

// On an X server of its own (xvfb-run), as on a desktop: the example setup, read in the build
// tree's examples folder where its image lies, shows in the main window, and the grab of the whole
// screen holds that window where the screenshots show it and nothing else, such as a box.
TEST_F(LauncherProcess, ShowsTheExampleOnAnXServer)
{
    constexpr int SCREEN_WIDTH = 1280, SCREEN_HEIGHT = 1024;
    PROCESS_REQUEST request;
    request.program = program_on_path("xvfb-run");
    ASSERT_FALSE(request.program.empty()) << "xvfb-run is not installed (scripts/bootstrap installs it)";
    request.arguments = {"-a", "-s", "-screen 0 " + std::to_string(SCREEN_WIDTH) + "x" + std::to_string(SCREEN_HEIGHT) + "x24",
                         ZYD_LAUNCHER, "blinky.zyd"};
    request.environment = {{"QT_QPA_PLATFORM", "xcb"},
                           {"QT_XCB_GL_INTEGRATION", "none"},
                           {"HOME", path("home")},
                           {"XDG_CONFIG_HOME", path("config")},
                           {"XDG_RUNTIME_DIR", path("runtime")},
                           {"PGM_COMMON_INI_FILE", path("pgm_common.ini")},
                           {"VUI_SCREENSHOT_DIR", path("shots")},
                           {"VUI_PROJECT_DIR", std::nullopt},
                           {"DISPLAY", std::nullopt}};
    request.working_directory = ZYD_EXAMPLES;
    request.timeout_seconds = 60; // a box waiting for an answer would hold the run
    const PROCESS_RESULT result = run_process(request);
    ASSERT_FALSE(result.timed_out) << result.err;
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("Error"), std::string::npos) << result.err;
    expect_window_screenshots("shots");

    const QImage screen = image("shots/screen.png").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen.size(), QSize(SCREEN_WIDTH, SCREEN_HEIGHT));
    // The window is placed at the screen's corner (no window manager) and covers its part alone.
    const QImage window = image("shots/main.png").convertToFormat(QImage::Format_RGB32);
    int same = 0;
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x)
            same += screen.pixel(x, y) == window.pixel(x, y);
    EXPECT_GT(same, window.width() * window.height() * 9 / 10);
    int elsewhere = 0;
    const QRgb background = screen.pixel(SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            elsewhere += !window.rect().contains(x, y) && screen.pixel(x, y) != background;
    EXPECT_EQ(elsewhere, 0);
}

// A copy of the launcher and its framework in a folder without the GUI library.
TEST_F(LauncherProcess, WithoutTheGuiLibraryItSaysWhichFileAndFails)
{
    if (std::filesystem::exists(INSTALLED_GUI_LIBRARY))
        GTEST_SKIP() << "an installed GUI library would be found: " << INSTALLED_GUI_LIBRARY;
    std::filesystem::create_directory(path("copy"));
    std::filesystem::copy_file(ZYD_LAUNCHER, path("copy/zyd_launcher"));
    std::filesystem::copy_file(HOST_VUI_LIBRARY, path("copy/libhost_vui.so"));
    // The copy of the framework, not the built one beside the GUI library.
    const PROCESS_RESULT result = launch(path("copy/zyd_launcher"), {{"LD_LIBRARY_PATH", path("copy")}});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("zyd_launcher: cannot load the GUI library " + path("copy/libpgm_zyd.so") + ": "),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("No such file"), std::string::npos) << result.err;
}

} // namespace
