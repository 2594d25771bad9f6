// Writing setup files: what is written, when nothing is, and that a failed save never harms the
// file it was to replace.
#include <csignal>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

#include "setup_file_fixture.h"
#include "zyd_db.h"
#include "zyd_file_assistant.h"

namespace
{
const std::string OLD_TEXT = "<zyd version=\"1\"/>\n";

bool set(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option, const ZYD_FILE_ASSISTANT::PARAMS& params)
{
    return ZYD_FILE_ASSISTANT::set(root, option, params);
}

void add_output_file(PGM_COMMON_XML_ZYD_ZYD* root, ZYD_FILE_TYPE type)
{
    EXPECT_TRUE(set(root, ZYD_CMD_OPT_OUTPUT_FILE,
                    {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, std::to_string(ZYD_DB::get_xml_enum(type))},
                     {ZYD_CMD_PARAM_OUTPUT_FILE_NAME, "out"},
                     {ZYD_CMD_PARAM_OUTPUT_FILE_DIRECTORY, "/tmp"}}));
}

// A setup with a little of everything a user saves.
std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> sample_setup()
{
    auto root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>();
    EXPECT_TRUE(set(root.get(), ZYD_CMD_OPT_SETTINGS, {{ZYD_CMD_PARAM_SETTINGS_MODE, std::to_string(PGM_COMMON_XML_ENUM_ASX4)}}));
    EXPECT_TRUE(set(root.get(), ZYD_CMD_OPT_BITSTREAM,
                    {{ZYD_CMD_PARAM_BITSTREAM_ID, "Bitstream_1"}, {ZYD_CMD_PARAM_BITSTREAM_PATH, "/designs/a & b.sof"}}));
    EXPECT_TRUE(set(root.get(), ZYD_CMD_OPT_FLASH_DEVICE,
                    {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, "FlashDevice1"},
                     {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID, "P1"},
                     {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_S_ADDR, "0x00010000"},
                     {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_E_ADDR, "auto"}}));
    add_output_file(root.get(), ZYD_POF_FILE_TYPE);
    return root;
}

// Saves the model with this process's file-size limit set to limit bytes (run in a child).
bool save_under_size_limit(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& path, rlim_t limit)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit size_limit = {limit, limit};
    setrlimit(RLIMIT_FSIZE, &size_limit);
    return ZYD_UTIL::save(root, path);
}

// Saves as a user who may not write the folder: root, whom no permission stops, becomes nobody.
bool save_as_a_user(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& path)
{
    if (geteuid() == 0 && setuid(65534) != 0)
        return true;
    return ZYD_UTIL::save(root, path);
}
} // namespace

using SaveSetupFile = SetupFileTest;

// Loading a saved setup and saving it again gives the same bytes: nothing is lost or changed.
TEST_F(SaveSetupFile, RoundTripIsExact)
{
    auto setup = sample_setup();
    const std::string first = in_folder("first.zyd"), second = in_folder("second.zyd");
    ASSERT_TRUE(ZYD_UTIL::save(setup.get(), first));
    EXPECT_EQ(setup->attribute.version, 1u);

    PGM_COMMON_XML_ZYD_ZYD* loaded = nullptr;
    ASSERT_TRUE(ZYD_UTIL::parse(&loaded, first));
    std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> model(loaded);
    ASSERT_TRUE(ZYD_UTIL::save(model.get(), second));

    const std::string text = image_files::read_bytes(first);
    EXPECT_EQ(image_files::read_bytes(second), text);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), ">\n");
    EXPECT_NE(text.find("<zyd version=\"1\""), std::string::npos);
    EXPECT_EQ(posted(), (std::vector<std::string>{"I19515: Saved Orvanta Setup File " + first,
                                                  "I19515: Saved Orvanta Setup File " + second}));
}

// A setup whose first output type only the command line writes is not saved, unless allowed.
TEST_F(SaveSetupFile, CommandLineOnlyFirstTypeIsAWarning)
{
    const struct
    {
        const char* what;
        std::vector<ZYD_FILE_TYPE> types;
        const char* allow; // ZYD_ALWAYS_ALLOW_SAVE_FILE, or null for unset
        bool written;
    } cases[] = {
        {"JAM first", {ZYD_JAM_FILE_TYPE}, nullptr, false},
        {"JAM first, allowed", {ZYD_JAM_FILE_TYPE}, "ON", true},
        {"JAM after RBF", {ZYD_RBF_FILE_TYPE, ZYD_JAM_FILE_TYPE}, nullptr, true},
    };
    for (const auto& c : cases)
    {
        msg_capture::clear();
        auto root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>();
        for (ZYD_FILE_TYPE type : c.types)
            add_output_file(root.get(), type);
        if (c.allow != nullptr)
            setenv("ZYD_ALWAYS_ALLOW_SAVE_FILE", c.allow, 1);
        const std::string path = in_folder(std::string(c.what) + ".zyd");
        EXPECT_TRUE(ZYD_UTIL::save(root.get(), path)) << c.what;
        unsetenv("ZYD_ALWAYS_ALLOW_SAVE_FILE");
        EXPECT_EQ(std::filesystem::exists(path), c.written) << c.what;
        const auto messages = posted();
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_EQ(messages[0].substr(0, 6), c.written ? "I19515" : "W19855") << messages[0];
        if (!c.written)
        {
            EXPECT_NE(messages[0].find("for output file type .jam."), std::string::npos) << messages[0];
        }
    }
}

// Every failure leaves the old file byte for byte, leaves no temporary file and posts the
// file-I/O error; nothing says the file was saved.
TEST_F(SaveSetupFile, FailuresKeepTheOldFile)
{
    auto setup = sample_setup();
    const std::string path = written("setup.zyd", OLD_TEXT);

    // A value XML cannot carry: the text is never complete, the file never opened.
    auto with_control_character = sample_setup();
    ASSERT_TRUE(set(with_control_character.get(), ZYD_CMD_OPT_BITSTREAM,
                    {{ZYD_CMD_PARAM_BITSTREAM_ID, "Bitstream_1"}, {ZYD_CMD_PARAM_BITSTREAM_PATH, "a\x01.sof"}}));
    EXPECT_FALSE(ZYD_UTIL::save(with_control_character.get(), path));

    // A full disk: the file-size limit stops the write part way.
    EXPECT_EXIT(std::_Exit(save_under_size_limit(setup.get(), path, 64) ? 1 : 0), testing::ExitedWithCode(0), "");

    // A folder the user may not write, though the file is writable.
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                               std::filesystem::perms::others_read |
                                               std::filesystem::perms::others_exec);
    EXPECT_EXIT(std::_Exit(save_as_a_user(setup.get(), path) ? 1 : 0), testing::ExitedWithCode(0), "");
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);

    // A folder that is not there.
    EXPECT_FALSE(ZYD_UTIL::save(setup.get(), in_folder("missing/setup.zyd")));

    EXPECT_EQ(image_files::read_bytes(path), OLD_TEXT);
    EXPECT_EQ(entries(), 1u);
    // a setup that cannot be written says which value holds what
    EXPECT_EQ(posted(), (std::vector<std::string>{"E19478: Can't save or open file " + path +
                                                      ": the text of the element \"path\" holds a character that a setup "
                                                      "file cannot hold (a control character, or bytes that are no UTF-8).",
                                                  "E19478: Can't save or open file " + in_folder("missing/setup.zyd") +
                                                      ": the file cannot be created (No such file or directory)."}));
}

// A replaced setup file keeps who may read it; a new one gets what a plain write would give.
TEST_F(SaveSetupFile, FileModes)
{
    auto setup = sample_setup();
    const std::string replaced = written("replaced.zyd", OLD_TEXT);
    ASSERT_EQ(chmod(replaced.c_str(), 0640), 0);
    ASSERT_TRUE(ZYD_UTIL::save(setup.get(), replaced));
    EXPECT_EQ(mode_of(replaced), 0640u);

    const mode_t mask = umask(022);
    const std::string created = in_folder("new.zyd");
    ASSERT_TRUE(ZYD_UTIL::save(setup.get(), created));
    umask(mask);
    EXPECT_EQ(mode_of(created), 0644u);
}

TEST_F(SaveSetupFile, BrokenCallsAreInternalErrors)
{
    EXPECT_FALSE(ZYD_UTIL::save(nullptr, in_folder("a.zyd")));
    PGM_COMMON_XML_ZYD_ZYD empty;
    EXPECT_FALSE(ZYD_UTIL::save(&empty, in_folder("a.zyd")));
    std::vector<std::string> conditions;
    for (const auto& error : msg_capture::internal_errors())
        conditions.push_back(error.condition);
    EXPECT_EQ(conditions, (std::vector<std::string>{"object", "!output_file_types.empty()"}));
    EXPECT_EQ(entries(), 0u);
}
