/*
 * Turns paths into the form relative to the open project's directory and back to absolute, looking
 * that directory up on each call. With no project open, both directions return the path unchanged.
 */
#include "zyd_gui_util.h"

#include <string>

#include "mem_export.h"
#include "zyd_gui_internal.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_gui_util";
const MEM_INITIALIZER zyd_gui_util_mem_initializer("ZYD");

// The open project's directory; empty when none is open, and after a reported internal error.
std::string project_directory()
{
    std::string directory;
    // The result is dropped: the helper clears the string first, so a failure also reads as empty.
    zyd_gui::project_directory(SOURCE_UNIT, __LINE__, directory);
    return directory;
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
