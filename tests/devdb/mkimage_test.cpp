// The image tool as tests and examples run it: a process with command-line options.

#include "devdb_image.h"
#include "image_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

using namespace image_files;

extern char** environ;

namespace {

// Runs the tool with its output on /dev/null; gives its exit code, or -1.
int run_mkimage(std::vector<std::string> args) {
    args.insert(args.begin(), ZYD_MKIMAGE);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

TEST(Mkimage, WritesTheOptionsItIsGiven) {
    const std::string path = fresh_path("out.sof"), payload = fresh_path("payload.bin");
    write_bytes(payload, "0123456789");
    ASSERT_EQ(run_mkimage({"-o", path, "--device", "XK10M08", "--device-number", "0x10", "--family", "73",
                           "--prog-mode", "17", "--encryption", "--hps", "--flash-option", "power_on_scheme=2",
                           "--flash-option", "enable_test=1", "--flash-option", "ufm_source_file=u f.hex",
                           "--payload", payload}),
              0);
    DEVDB_IMAGE_INFO info;
    std::string reason;
    ASSERT_TRUE(DEVDB_IMAGE::read_info(path, info, reason)) << reason;
    EXPECT_EQ(info.device_name, "XK10M08");
    EXPECT_EQ(info.device_number, 16u);
    EXPECT_EQ(info.family, 73u);
    EXPECT_EQ(info.prog_mode, 17u);
    EXPECT_EQ(info.option_flags, DEVDB_IMAGE_OPTION_ENCRYPTION | DEVDB_IMAGE_OPTION_HPS);
    ASSERT_TRUE(info.internal_flash_options);
    EXPECT_EQ(info.internal_flash_options->power_on_scheme, 2u);
    EXPECT_TRUE(info.internal_flash_options->enable_test);
    EXPECT_TRUE(info.internal_flash_options->disable_test);  // untouched options keep their defaults
    EXPECT_EQ(info.internal_flash_options->ufm_source_file, "u f.hex");
    ASSERT_TRUE(info.payload);
    EXPECT_EQ(read_bytes(path).substr(info.payload->offset), "0123456789");
}

TEST(Mkimage, GeneratedPayloadHasTheGivenSize) {
    const std::string path = fresh_path("sized.sof");
    ASSERT_EQ(run_mkimage({"-o", path, "--payload-size", "300000"}), 0);
    DEVDB_IMAGE_INFO info;
    std::string reason;
    ASSERT_TRUE(DEVDB_IMAGE::read_info(path, info, reason)) << reason;
    ASSERT_TRUE(info.payload);
    EXPECT_EQ(info.payload->size, 300000u);
    EXPECT_FALSE(info.prog_mode);
}

TEST(Mkimage, BadCommandLinesFailAndWriteNothing) {
    const std::string path = fresh_path("bad.sof");
    const std::vector<std::vector<std::string>> cases = {
        {"--device", "D"},                                    // no output
        {"-o", path, "--prog-mode"},                          // no value
        {"-o", path, "--prog-mode", "seven"},                 // not a number
        {"-o", path, "--family", "0x"},                       // not a number
        {"-o", path, "--family", "99999999999"},              // out of range
        {"-o", path, "--colour", "red"},                      // unknown option
        {"-o", path, "--flash-option", "no_such=1"},          // unknown field
        {"-o", path, "--flash-option", "enable_test=2"},      // a flag is 0 or 1
        {"-o", path, "--flash-option", "power_on_scheme"},    // no value
        {"-o", path, "--prog-mode", "26"},                    // no configuration scheme
        {"-o", path, "--payload", "x", "--payload-size", "1"},  // both payload kinds
    };
    for (const auto& args : cases) {
        const int code = run_mkimage(args);
        EXPECT_TRUE(code == 1 || code == 2) << args.back() << " gave " << code;
        EXPECT_TRUE(read_bytes(path).empty()) << args.back();
    }
}
