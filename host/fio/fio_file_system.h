// File-system queries of the file layer.
#ifndef FIO_FILE_SYSTEM_H
#define FIO_FILE_SYSTEM_H

#include "fio_path.h"

#include <string>

class FIO_FILE_SYSTEM
{
public:
    // True when a file or directory of that name exists (a symbolic link counts when its
    // target exists). The empty path and a path that cannot be examined give false.
    static bool exists(const FIO_PATH& path);

    // Makes the directory the process's current directory (for every thread). An empty text
    // changes nothing; the result is false then and when the directory cannot be entered.
    static bool set_current_directory(const std::string& directory);

    // The process's current directory, absolute; empty when it cannot be determined (it was
    // removed, for example).
    static std::string get_current_directory();
};

#endif
