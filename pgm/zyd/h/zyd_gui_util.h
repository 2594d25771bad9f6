// Conversion of file paths between the project-relative form stored in setup files and the
// absolute form the GUI works with. The project directory is asked for at every call.
#ifndef ZYD_GUI_UTIL_H
#define ZYD_GUI_UTIL_H

#include "fio_path.h"

class ZYD_GUI_UTIL
{
public:
    ZYD_GUI_UTIL() = delete;

    // The form to store: relative to the open project's directory when the path lies in it (the
    // file layer keeps other paths as they are); the path unchanged when no project is open.
    static FIO_PATH format_path(const FIO_PATH& path);
    // The form to work with: made absolute against the open project's directory; the path
    // unchanged when no project is open.
    static FIO_PATH make_path_absolute(const FIO_PATH& path);
};

#endif
