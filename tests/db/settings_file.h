// A programmer-settings file of the test's own, with the call log and the internal-error capture
// cleared, for the tests of the settings store and of the gates that read it.
#ifndef TESTS_DB_SETTINGS_FILE_H
#define TESTS_DB_SETTINGS_FILE_H

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "msg_capture.h"
#include "pgm_common_ini.h"

class SettingsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "pgm_common_ini_XXXXXX";
        const int fd = mkstemp(pattern.data());
        ASSERT_GE(fd, 0);
        close(fd);
        m_path = pattern;
        setenv("PGM_COMMON_INI_FILE", m_path.c_str(), 1);
        PGM_COMMON_INI_CALL_LOG::clear();
        msg_capture::clear();
    }

    void TearDown() override
    {
        unsetenv("PGM_COMMON_INI_FILE");
        std::remove(m_path.c_str());
    }

    void write(const std::string& content)
    {
        std::ofstream(m_path, std::ios::binary | std::ios::trunc) << content;
    }

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

#endif
