// The path helpers with and without an open project.
#include "gui_test.h"

#include "zyd_gui_util.h"

namespace
{
using PathHelpers = GuiTest;

const std::string PROJECT = "/work/projects/p1";

TEST_F(PathHelpers, ConvertOnlyWhileAProjectIsOpen)
{
    const struct
    {
        const char* what;
        std::string path;
        std::string stored;  // format_path with the project open
        std::string working; // make_path_absolute with the project open
    } cases[] = {
        {"relative", "sub/a.sof", "sub/a.sof", PROJECT + "/sub/a.sof"},
        {"inside", PROJECT + "/sub/a.sof", "sub/a.sof", PROJECT + "/sub/a.sof"},
        {"outside", "/elsewhere/b.sof", "/elsewhere/b.sof", "/elsewhere/b.sof"},
        {"beside", PROJECT + "2/b.sof", PROJECT + "2/b.sof", PROJECT + "2/b.sof"},
        {"empty", "", "", ""},
        {"the project folder", PROJECT, ".", PROJECT},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        app().get_ui_mgr()->set_project_directory("");
        EXPECT_EQ(ZYD_GUI_UTIL::format_path(c.path).text(), c.path);
        EXPECT_EQ(ZYD_GUI_UTIL::make_path_absolute(c.path).text(), c.path);
        app().get_ui_mgr()->set_project_directory(PROJECT);
        EXPECT_EQ(ZYD_GUI_UTIL::format_path(c.path).text(), c.stored);
        EXPECT_EQ(ZYD_GUI_UTIL::make_path_absolute(c.path).text(), c.working);
    }
}

TEST_F(PathHelpers, StoredAndWorkingFormsRoundTripInsideTheProject)
{
    app().get_ui_mgr()->set_project_directory(PROJECT + "/");
    for (const std::string relative : {"a.sof", "out/x/b.rbf", "."})
    {
        const FIO_PATH working = ZYD_GUI_UTIL::make_path_absolute(relative);
        EXPECT_EQ(ZYD_GUI_UTIL::format_path(working).text(), relative);
        EXPECT_EQ(ZYD_GUI_UTIL::make_path_absolute(ZYD_GUI_UTIL::format_path(working)).text(), working.text());
    }
}

// The project directory is asked for at every call: a save after the project closed keeps the
// absolute paths the load made.
TEST_F(PathHelpers, ProjectClosingBetweenLoadAndSaveKeepsAbsolutePaths)
{
    app().get_ui_mgr()->set_project_directory(PROJECT);
    const FIO_PATH loaded = ZYD_GUI_UTIL::make_path_absolute(FIO_PATH("sub/a.sof"));
    app().get_ui_mgr()->set_project_directory("");
    EXPECT_EQ(ZYD_GUI_UTIL::format_path(loaded).text(), PROJECT + "/sub/a.sof");
}

} // namespace
