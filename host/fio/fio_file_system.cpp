#include "fio_file_system.h"

#include <filesystem>
#include <system_error>

bool FIO_FILE_SYSTEM::exists(const FIO_PATH& path)
{
    if (path.empty())
        return false;
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(path.fullpath()), error) && !error;
}
