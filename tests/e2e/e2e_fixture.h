// A private working folder per test, removed afterwards, and runs of built programs in it. The
// programmer settings file points into the folder, so the user's own settings never reach a run.
#ifndef TESTS_E2E_E2E_FIXTURE_H
#define TESTS_E2E_E2E_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "process_runner.h"

class E2eTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = testing::TempDir() + "e2e_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    const std::string& dir() const { return m_dir; }
    std::string path(const std::string& name) const { return m_dir + "/" + name; }
    void write(const std::string& name, const std::string& content) const
    {
        std::ofstream(path(name), std::ios::binary) << content;
    }

    PROCESS_RESULT run(const std::string& program, std::vector<std::string> arguments,
                       std::map<std::string, std::optional<std::string>> environment = {}) const
    {
        PROCESS_REQUEST request;
        request.program = program;
        request.arguments = std::move(arguments);
        request.environment = {{"PGM_COMMON_INI_FILE", path("pgm_common.ini")}};
        for (auto& [name, value] : environment)
            request.environment[name] = value;
        request.working_directory = m_dir;
        return run_process(request);
    }

private:
    std::string m_dir;
};

#endif
