// File-system queries of the file layer.
#ifndef FIO_FILE_SYSTEM_H
#define FIO_FILE_SYSTEM_H

#include "fio_path.h"

class FIO_FILE_SYSTEM
{
public:
    // True when a file or directory of that name exists (a symbolic link counts when its
    // target exists). The empty path and a path that cannot be examined give false.
    static bool exists(const FIO_PATH& path);
};

#endif
