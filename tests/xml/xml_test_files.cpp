/*
 * Writes test documents into one temporary folder per process and validates them by running
 * xmllint through the shell. The folder is created on first use, and a googletest environment
 * removes it after the tests. Paths are quoted for the shell, and the command's exit status is the
 * verdict.
 */
#include "xml_test_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
std::filesystem::path test_folder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("test_xml_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

class remove_test_folder : public ::testing::Environment
{
public:
    void TearDown() override
    {
        // The error code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(test_folder(), ec);
    }
};

// googletest takes ownership of the environment, so it must not be deleted here.
const auto* const cleanup = ::testing::AddGlobalTestEnvironment(new remove_test_folder);

std::string quoted(const std::string& text)
{
    std::string out = "'";
    // A quote inside the text closes the string, adds an escaped quote and reopens it: a'b becomes
    // 'a'\''b'.
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
} // namespace

std::string write_test_file(const std::string& name, const std::string& content)
{
    const std::string path = (test_folder() / name).string();
    // The temporary stream closes at the end of this statement, so the content is flushed before a
    // caller opens the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    return path;
}

bool xmllint_available()
{
    return std::system("command -v xmllint > /dev/null 2>&1") == 0;
}

bool xmllint_accepts(const std::string& path)
{
    const std::string command = "xmllint --noout --nonet --schema " + quoted(test_schema()) + " " +
                                quoted(path) + " > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}
