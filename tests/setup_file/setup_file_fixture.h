// Shared by the setup-file tests: a folder of its own per test, file texts, and the posted
// messages in a short form.
#ifndef SETUP_FILE_FIXTURE_H
#define SETUP_FILE_FIXTURE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "image_files.h"
#include "msg_capture.h"
#include "zyd_util.h"

class SetupFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Captured messages outlive a test, so without this posted() would also return what an
        // earlier test left behind.
        msg_capture::clear();
        m_folder = image_files::fresh_path("folder");
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // A test may have taken write permission from the folder, and nothing in it could then be
        // removed. The error_code overloads keep a folder that is already gone from throwing here.
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::string in_folder(const std::string& name) const { return m_folder + "/" + name; }

    std::string written(const std::string& name, const std::string& text) const
    {
        const std::string path = in_folder(name);
        image_files::write_bytes(path, text);
        return path;
    }

    // Counts direct entries only, so a leftover temporary file beside the saved one raises the
    // number.
    std::size_t entries() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(m_folder),
                                                      std::filesystem::directory_iterator()));
    }

    static unsigned mode_of(const std::string& path)
    {
        struct stat st;
        // Masks off the file-type bits. The failure value 0xFFFF lies above 07777, so it can never
        // equal a real mode.
        return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFFu;
    }

    // "E19478: text" for each posted message, in order.
    static std::vector<std::string> posted()
    {
        std::vector<std::string> lines;
        for (const auto& message : msg_capture::messages())
        {
            const char kind = message.kind == MSG_KIND_E ? 'E' : message.kind == MSG_KIND_W ? 'W' : 'I';
            // The leading char joins a std::string, giving "E19478" rather than a sum of numbers.
            lines.push_back(kind + std::to_string(message.id) + ": " + message.text);
        }
        return lines;
    }

    std::string m_folder;
};

#endif
