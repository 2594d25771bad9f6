// Files of the setup-assistant tests: fresh paths in a folder of this process, and stand-in
// input images made with the image writer.
#ifndef ASSISTANT_FILES_H
#define ASSISTANT_FILES_H

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "devdb_image.h"

namespace assistant_files
{
// Removed with everything in it when the process ends.
class FOLDER
{
public:
    FOLDER() : m_path(testing::TempDir() + "assistant_" + std::to_string(getpid())) { std::filesystem::create_directories(m_path); }
    ~FOLDER()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// A path no earlier test has used; name keeps its extension, so the case shows in the name.
inline std::string fresh_path(const std::string& name)
{
    static const FOLDER folder;
    static unsigned counter = 0;
    const std::string path = folder.path() + "/" + std::to_string(++counter) + "_" + name;
    std::remove(path.c_str());
    return path;
}

inline std::string write_text(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
}

inline std::string write_image(const std::string& path, const DEVDB_IMAGE_CONTENT& content)
{
    std::string reason;
    EXPECT_TRUE(DEVDB_IMAGE::write(path, content, reason)) << reason;
    return path;
}
} // namespace assistant_files

#endif
