/*
 * Wraps the standard file-system calls in their error_code forms, so that a failing call is
 * reported as false or an empty string and not as a filesystem_error.
 */
#include "fio_file_system.h"

#include <filesystem>
#include <system_error>

bool FIO_FILE_SYSTEM::exists(const FIO_PATH& path)
{
    if (path.empty())
        return false;
    std::error_code error;
    // fullpath drops a trailing separator, so "name/" is examined as "name".
    return std::filesystem::exists(std::filesystem::path(path.fullpath()), error) && !error;
}

bool FIO_FILE_SYSTEM::set_current_directory(const std::string& directory)
{
    if (directory.empty())
        return false;
    std::error_code error;
    std::filesystem::current_path(directory, error);
    return !error;
}

std::string FIO_FILE_SYSTEM::get_current_directory()
{
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string() : current.string();
}
