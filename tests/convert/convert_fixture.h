// Shared fixture of the conversion tests: a folder of its own per test (written "$T" in setup
// texts and journals), input files made with the image tool, setups read from small .zyd texts,
// and one conversion run under the stand-ins' journal that also proves the setup released
// everything and left no temporary file.
#ifndef TESTS_CONVERT_FIXTURE_H
#define TESTS_CONVERT_FIXTURE_H

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "mkimage_run.h"
#include "msg_capture.h"
#include "pgm_common_xml.h"
#include "pgmio_ccf.h"
#include "standin_journal.h"
#include "zyd_util.h"

namespace convert_test
{
inline std::string replace_all(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Each byte's bits reversed, computed bit by bit (as raw programming data may hold them).
inline std::string bit_reversed(std::string bytes)
{
    for (char& byte : bytes)
    {
        unsigned char in = static_cast<unsigned char>(byte), out = 0;
        for (int bit = 0; bit < 8; ++bit)
            out = static_cast<unsigned char>(out | (((in >> bit) & 1) << (7 - bit)));
        byte = static_cast<char>(out);
    }
    return bytes;
}

// The journal's construction lines, the same for every conversion.
inline const std::string CONSTRUCTION = "options.new()\n"
                                        "ccf.new()\n"
                                        "ccf.PGMIO_CCF(dummy, , options, 0x00000001, 0x00000000, 0, 10, 1, 0, 1)\n";

// A device-options record as a flash device with every option at its default fills it.
inline const std::string DEFAULT_DEVICE_OPTIONS =
    "{0x00000000, 1, 1, 1, 0, 0, 0, 0, 0, 0x00000000, 0, 0, 0x00000000, 1, 0x00000000, , 1, 0, 1}";

struct CONVERSION
{
    bool converted = false;
    std::string journal; // without the construction lines, the folder written "$T"
    std::vector<STANDIN_JOURNAL_ENTRY> entries;
    std::vector<std::string> lines;    // the entries' texts, the folder written "$T"
    std::vector<std::string> errors;   // the posted errors' texts, the folder written "$T"
    std::vector<std::string> internal; // the conditions of internal errors
};

class ConvertTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_folder = testing::TempDir() + "convert_" + std::to_string(getpid()) + "_" + name;
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder + "/data/helpers");
        ::setenv("ZYD_DATA_DIR", (m_folder + "/data").c_str(), 1);
        for (int kind = 0; kind < STANDIN_LIVE_KIND_COUNT; ++kind)
            m_live[kind] = STANDIN_JOURNAL::live(STANDIN_LIVE_KIND(kind));
        msg_capture::clear();
    }
    void TearDown() override
    {
        STANDIN_JOURNAL::stop();
        m_root.reset();
        ::unsetenv("ZYD_DATA_DIR");
        std::error_code ignored;
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::string at(const std::string& name) const { return m_folder + "/" + name; }

    // A file written by the image tool with the arguments after "-o FILE".
    std::string made(const std::string& name, std::vector<std::string> args) const
    {
        args.insert(args.begin(), {"-o", at(name)});
        EXPECT_EQ(run_mkimage(args), 0) << name;
        return at(name);
    }
    std::string image(const std::string& name, const char* device, std::vector<std::string> more = {}) const
    {
        std::vector<std::string> args = {"--device", device, "--payload-size", "256"};
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".rbf") == 0)
            args.insert(args.begin(), {"--kind", "raw"});
        args.insert(args.end(), more.begin(), more.end());
        return made(name, args);
    }
    std::string write(const std::string& name, const std::string& content) const
    {
        std::ofstream(at(name), std::ios::binary) << content;
        return at(name);
    }

    // The setup of the text, with "$T" standing for the test's folder.
    PGM_COMMON_XML_ZYD_ZYD* load(const std::string& text)
    {
        const std::string file = write("setup.zyd", replace_all(text, "$T", m_folder));
        m_root.reset(PGM_COMMON_XML::parse_xml(PGM_COMMON_XML_FILE_ZYD, file, "", false, "", "", ""));
        EXPECT_NE(m_root, nullptr) << text;
        return root();
    }
    PGM_COMMON_XML_ZYD_ZYD* root() const { return static_cast<PGM_COMMON_XML_ZYD_ZYD*>(m_root.get()); }

    PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file(std::size_t index = 0) const
    {
        return root()->output_files.front()->output_file.at(index);
    }

    // Converts the output file for the pass under the journal, then runs `after` on the setup (the
    // set-ups the generation applies next), releases the setup and checks that every counted
    // object went with it and no temporary file is left. A plan may fail one call.
    CONVERSION convert(std::size_t index = 0, unsigned pass = 0, const std::function<bool(PGMIO_CCF*)>& after = {},
                       const std::function<void()>& plan = {})
    {
        msg_capture::clear();
        STANDIN_JOURNAL::start();
        if (plan)
            plan();
        CONVERSION result;
        PGMIO_CCF* setup = nullptr;
        result.converted = ZYD_UTIL::convert_zyd_to_ccf(root(), output_file(index), pass, &setup);
        if (result.converted && after)
            result.converted = after(setup);
        result.entries = STANDIN_JOURNAL::entries();
        for (const STANDIN_JOURNAL_ENTRY& entry : result.entries)
            result.lines.push_back(replace_all(entry.text(), m_folder, "$T"));
        const std::string journal = replace_all(STANDIN_JOURNAL::text(), m_folder, "$T");
        STANDIN_JOURNAL::stop();
        delete setup;
        result.journal = journal.compare(0, CONSTRUCTION.size(), CONSTRUCTION) == 0 ? journal.substr(CONSTRUCTION.size())
                                                                                    : journal;
        for (const auto& message : msg_capture::messages())
            if (message.kind == MSG_KIND_E)
                result.errors.push_back(replace_all(message.text, m_folder, "$T"));
        for (const auto& error : msg_capture::internal_errors())
            result.internal.push_back(error.condition);
        expect_everything_released();
        return result;
    }

    void expect_everything_released() const
    {
        for (int kind = 0; kind < STANDIN_LIVE_KIND_COUNT; ++kind)
            EXPECT_EQ(STANDIN_JOURNAL::live(STANDIN_LIVE_KIND(kind)), m_live[kind]) << "live objects of kind " << kind;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }

    // The shown text of a settings-check error with the sentence.
    static std::string settings_error(const std::string& sentence)
    {
        return "Detected Orvanta settings error: " + sentence;
    }

private:
    std::string m_folder;
    std::unique_ptr<PGM_COMMON_XML_ELEMENT> m_root;
    std::array<long, STANDIN_LIVE_KIND_COUNT> m_live{};
};
} // namespace convert_test

#endif
