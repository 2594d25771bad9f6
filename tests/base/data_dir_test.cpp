// The installed tree's data directory, found beside the folder the base library was loaded from.
// The test runs itself again with a copy of the library in a tree of its own, so the copy is the
// one loaded and the lookup sees that tree.
#include "pgm_common.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace
{
constexpr const char* EXPECTED = "ZYD_TEST_EXPECTED_DATA_DIR";

std::string loaded_base_library()
{
    Dl_info info{};
    EXPECT_NE(dladdr(reinterpret_cast<void*>(&PGM_COMMON::pgm_get_common_programmer), &info), 0);
    return info.dli_fname != nullptr ? info.dli_fname : "";
}

// Runs this test program's child test with the library folder first on the search path and the
// given environment; its exit status.
int run_child(const std::string& library_folder, const std::vector<std::string>& environment)
{
    std::vector<std::string> strings = {"LD_LIBRARY_PATH=" + library_folder};
    strings.insert(strings.end(), environment.begin(), environment.end());
    for (char** variable = environ; *variable != nullptr; ++variable)
    {
        const std::string text = *variable;
        if (text.rfind("LD_LIBRARY_PATH=", 0) != 0 && text.rfind("ZYD_DATA_DIR=", 0) != 0)
            strings.push_back(text);
    }
    std::vector<char*> env;
    for (auto& text : strings)
        env.push_back(text.data());
    env.push_back(nullptr);
    std::string self = fs::read_symlink("/proc/self/exe"), filter = "--gtest_filter=DataDirectory.ChildSeesExpected";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, env.data()) != 0)
        return -1;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

TEST(DataDirectory, ChildSeesExpected)
{
    const char* expected = std::getenv(EXPECTED);
    if (expected == nullptr)
        GTEST_SKIP() << "run by InstalledTreeBesideTheLibraryFolder";
    EXPECT_EQ(fs::path(loaded_base_library()).parent_path().filename(), "lib");
    EXPECT_EQ(PGM_COMMON::pgm_get_common_programmer(), expected);
}

TEST(DataDirectory, InstalledTreeBesideTheLibraryFolder)
{
    if (std::getenv(EXPECTED) != nullptr)
        GTEST_SKIP();
    const fs::path tree = fs::path(testing::TempDir()) / ("data_dir_" + std::to_string(getpid()));
    fs::create_directories(tree / "lib");
    fs::copy_file(loaded_base_library(), tree / "lib" / fs::path(loaded_base_library()).filename());
    const std::string lib = (tree / "lib").string(), installed = lib + "/../share/velmora_zyd/";

    // Without the schema the folder is no data directory: the built-in one holds.
    EXPECT_EQ(run_child(lib, {std::string(EXPECTED) + "=" + ZYD_TEST_DATA_DIR}), 0);

    fs::create_directories(tree / "share" / "velmora_zyd" / "xsd");
    std::ofstream(tree / "share" / "velmora_zyd" / "xsd" / "zyd.xsd") << "<schema/>\n";
    EXPECT_EQ(run_child(lib, {std::string(EXPECTED) + "=" + installed}), 0);
    // The environment still comes first.
    EXPECT_EQ(run_child(lib, {std::string(EXPECTED) + "=/elsewhere/", "ZYD_DATA_DIR=/elsewhere"}), 0);
    fs::remove_all(tree);
}
