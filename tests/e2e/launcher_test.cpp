// The GUI launcher as a process: it opens the main window and writes its screenshots, and it
// says which library it could not load and fails.
#include <QImage>
#include <QString>

#include <filesystem>

#include "e2e_fixture.h"

namespace
{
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
};

TEST_F(LauncherProcess, WritesTheMainWindowAndEachTabAtTheWindowsSize)
{
    std::filesystem::create_directory(path("shots"));
    const PROCESS_RESULT result = launch(ZYD_LAUNCHER, {{"VUI_SCREENSHOT_DIR", path("shots")}});
    ASSERT_EQ(result.status, 0) << result.err;

    const QImage main = image("shots/main.png");
    ASSERT_FALSE(main.isNull());
    EXPECT_GE(main.width(), 600);
    EXPECT_GE(main.height(), 400);
    for (const char* tab : {"tab-0-output-files.png", "tab-1-input-files.png", "tab-2-configuration-device.png"})
    {
        const QImage grab = image(std::string("shots/") + tab);
        ASSERT_FALSE(grab.isNull()) << tab;
        EXPECT_EQ(grab.size(), main.size()) << tab;
    }
    EXPECT_NE(image("shots/tab-1-input-files.png"), image("shots/tab-0-output-files.png"))
        << "each tab is made current before its grab";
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

TEST_F(LauncherProcess, FolderThatCannotTakeTheScreenshotsFailsTheRun)
{
    const PROCESS_RESULT result = launch(ZYD_LAUNCHER, {{"VUI_SCREENSHOT_DIR", path("missing/folder")}});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("zyd_launcher: cannot write " + path("missing/folder/main.png")), std::string::npos)
        << result.err;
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
