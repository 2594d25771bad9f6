#include "zyd_gui_util.h"

#include <string>

#include "mem_export.h"
#include "vui_app.h"
#include "zyd_gui_internal.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_gui_util";
const MEM_INITIALIZER zyd_gui_util_mem_initializer("ZYD");

// The open project's directory; empty when none is open, and after a reported internal error.
std::string project_directory()
{
    auto* app = dynamic_cast<VUI_APP*>(bfcq_get_app());
    if (app == nullptr)
    {
        zyd_gui::internal_error("app != nullptr", SOURCE_UNIT, __LINE__);
        return std::string();
    }
    VUI_UI_MGR* ui_mgr = app->get_ui_mgr();
    if (ui_mgr == nullptr)
    {
        zyd_gui::internal_error("ui_mgr != nullptr", SOURCE_UNIT, __LINE__);
        return std::string();
    }
    return ui_mgr->get_project_directory();
}
} // namespace

FIO_PATH ZYD_GUI_UTIL::format_path(const FIO_PATH& path)
{
    const std::string directory = project_directory();
    if (directory.empty())
        return path;
    return FIO_PATH(path.get_relative_to(directory));
}

FIO_PATH ZYD_GUI_UTIL::make_path_absolute(const FIO_PATH& path)
{
    FIO_PATH absolute(path);
    const std::string directory = project_directory();
    if (!directory.empty())
        absolute.become_absolute(directory);
    return absolute;
}
