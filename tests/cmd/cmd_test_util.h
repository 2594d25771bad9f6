// Fresh framework objects for the tests, a clean message capture, and short forms for what the
// translation leaves behind.
#ifndef TESTS_CMD_CMD_TEST_UTIL_H
#define TESTS_CMD_CMD_TEST_UTIL_H

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "msg_capture.h"
#include "zyd_cmd.h"

struct ZYD_CMD_FRAMEWORK_TEST_ACCESS
{
    static std::unique_ptr<ZYD_CMD_FRAMEWORK> make() { return std::unique_ptr<ZYD_CMD_FRAMEWORK>(new ZYD_CMD_FRAMEWORK); }
    static const std::vector<ZYD_CMD_FRAMEWORK::OPTION_ENTRY>& options(const ZYD_CMD_FRAMEWORK& f) { return f.m_options; }
    static std::map<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM, bool>& check_list(ZYD_CMD_FRAMEWORK& f)
    {
        return f.m_option_check_list;
    }
    static PGMIO_CONFIG_SCHEME config_scheme(const ZYD_CMD_FRAMEWORK& f) { return f.m_config_scheme; }
    static const std::string& config_device(const ZYD_CMD_FRAMEWORK& f) { return f.m_config_device; }
    static void set_input_file(ZYD_CMD_FRAMEWORK& f, const std::string& path) { f.m_input_file = path; }
};
using ACCESS = ZYD_CMD_FRAMEWORK_TEST_ACCESS;

inline PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param(unsigned number)
{
    return static_cast<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM>(number);
}

// m_options as (group, parameter, value) texts "4 15 420", in order.
inline std::vector<std::string> filed(const ZYD_CMD_FRAMEWORK& framework)
{
    std::vector<std::string> texts;
    for (const auto& [group, params] : ACCESS::options(framework))
        for (const auto& [p, value] : params)
            texts.push_back(std::to_string(group) + " " + std::to_string(p) + " " + value);
    return texts;
}

// The check list's parameters, in order.
inline std::vector<unsigned> checked(ZYD_CMD_FRAMEWORK& framework)
{
    std::vector<unsigned> numbers;
    for (const auto& entry : ACCESS::check_list(framework))
        numbers.push_back(entry.first);
    return numbers;
}

// Every posted message as "ID: text".
inline std::vector<std::string> posted()
{
    std::vector<std::string> texts;
    for (const auto& message : msg_capture::messages())
        texts.push_back(std::to_string(message.id) + ": " + message.text);
    return texts;
}

class CmdTest : public testing::Test
{
protected:
    void SetUp() override { msg_capture::clear(); }
    ZYD_CMD_FRAMEWORK& framework() { return *m_framework; }
    void renew()
    {
        m_framework = ACCESS::make();
        msg_capture::clear();
    }

    std::unique_ptr<ZYD_CMD_FRAMEWORK> m_framework = ACCESS::make();
};

// The same with a private folder, removed afterwards.
class CmdDirTest : public CmdTest
{
protected:
    void SetUp() override
    {
        CmdTest::SetUp();
        std::string pattern = testing::TempDir() + "cmd_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string m_dir;
};

#endif
