// Fresh framework objects for the tests, a clean message capture, and short forms for what the
// translation leaves behind.
#ifndef TESTS_CMD_CMD_TEST_UTIL_H
#define TESTS_CMD_CMD_TEST_UTIL_H

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devdb_image.h"
#include "model_text.h"
#include "msg_capture.h"
#include "pgm_common_xml_zyd_auto_export.h"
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
    static void set_output_file(ZYD_CMD_FRAMEWORK& f, const std::string& path) { f.m_output_file = path; }
    static void set_save_file(ZYD_CMD_FRAMEWORK& f, const std::string& path) { f.m_save_file = path; }
    static const FIO_PATH& input_file(const ZYD_CMD_FRAMEWORK& f) { return f.m_input_file; }
    static const FIO_PATH& output_file(const ZYD_CMD_FRAMEWORK& f) { return f.m_output_file; }
    static const std::vector<FIO_PATH>& secondary_files(const ZYD_CMD_FRAMEWORK& f) { return f.m_secondary_files; }
    static const std::vector<FIO_PATH>& zyd_files(const ZYD_CMD_FRAMEWORK& f) { return f.m_zyd_files; }
    static const PGM_DEVICE* device(const ZYD_CMD_FRAMEWORK& f) { return f.m_device; }
    // Mode letters as on the command line: c, i, l; h helper image, k compact certificate,
    // p provisioning, g integrity check.
    static void set_modes(ZYD_CMD_FRAMEWORK& f, const std::string& letters)
    {
        for (char letter : letters)
            switch (letter)
            {
            case 'c': f.m_convert = true; break;
            case 'i': f.m_info = true; break;
            case 'l': f.m_list = true; break;
            case 'h': f.m_helper_image = true; break;
            case 'k': f.m_ccert = true; break;
            case 'p': f.m_provision_image = true; break;
            case 'g': f.m_check_integrity = true; break;
            default: ADD_FAILURE() << "no mode letter " << letter;
            }
    }
    // A new, empty model the framework owns, as execute makes it.
    static PGM_COMMON_XML_ZYD_ZYD* new_model(ZYD_CMD_FRAMEWORK& f)
    {
        delete f.m_zyd;
        f.m_zyd = new PGM_COMMON_XML_ZYD_ZYD(PGM_COMMON_XML_ENUM_ZYD);
        return f.m_zyd;
    }
    static PGM_COMMON_XML_ZYD_ZYD* model(const ZYD_CMD_FRAMEWORK& f) { return f.m_zyd; }
    static void drop_model(ZYD_CMD_FRAMEWORK& f)
    {
        delete f.m_zyd;
        f.m_zyd = nullptr;
    }
    static bool build_model(ZYD_CMD_FRAMEWORK& f) { return f.build_model(); }
    static bool run_files_are_free(ZYD_CMD_FRAMEWORK& f, bool saving) { return f.run_files_are_free(saving); }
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
        ACCESS::drop_model(*m_framework);
        m_framework = ACCESS::make();
        msg_capture::clear();
    }

    void TearDown() override { ACCESS::drop_model(*m_framework); }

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
    void TearDown() override
    {
        CmdTest::TearDown();
        std::filesystem::remove_all(m_dir);
    }

    std::string m_dir;
};

// Building a model in a private working folder, on images made there; relative names resolve
// against the folder.
class ModelTest : public CmdDirTest
{
protected:
    void SetUp() override
    {
        CmdDirTest::SetUp();
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_dir);
        setenv("PGM_COMMON_INI_FILE", (m_dir + "/pgm_common.ini").c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("PGM_COMMON_INI_FILE");
        std::filesystem::current_path(m_previous);
        CmdDirTest::TearDown();
    }

    // The full path of a name in the folder.
    std::string full(const std::string& name) const { return m_dir + "/" + name; }

    // A stand-in image (or, with raw, a raw bitstream) of the device, with a small payload.
    void image(const std::string& name, const std::string& device, std::optional<std::uint32_t> prog_mode = {},
               bool raw = false) const
    {
        DEVDB_IMAGE_CONTENT content;
        content.kind = raw ? DEVDB_IMAGE_KIND_RAW_BITSTREAM : DEVDB_IMAGE_KIND_CONTAINER;
        content.device_name = device;
        content.prog_mode = prog_mode;
        content.payload_size = 256;
        std::string reason;
        EXPECT_TRUE(DEVDB_IMAGE::write(full(name), content, reason)) << reason;
    }
    void plain(const std::string& name, const std::string& content = "x") const
    {
        std::ofstream(full(name), std::ios::binary) << content;
    }

    // Modes, file fields and -o texts as the command line leaves them, on a new model.
    void command(const std::string& modes, const std::string& input, const std::string& output,
                 const std::vector<std::string>& options = {})
    {
        renew();
        ACCESS::set_modes(framework(), modes);
        ACCESS::set_input_file(framework(), input);
        ACCESS::set_output_file(framework(), output);
        for (const std::string& option : options)
            ASSERT_TRUE(framework().collect_options(option)) << option;
        ACCESS::new_model(framework());
    }

    std::vector<std::string> lines() const { return model_lines(ACCESS::model(*m_framework)); }

    std::filesystem::path m_previous;
};

#endif
