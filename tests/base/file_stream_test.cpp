// The atomic output stream: who may read what it writes, and that large and small writes keep
// their order.
#include "vtl_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
std::string fresh_folder()
{
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder = fs::path(testing::TempDir()) / ("vtl_" + std::to_string(getpid()) + "_" + test->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

unsigned mode_of(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFFu;
}

bool write_file(const std::string& path, const std::string& text, VTL_FILE_ACCESS access)
{
    VTL_ZOFSTREAM stream(nullptr, std::ios_base::out, access);
    stream.open(path, std::ios_base::out, false, nullptr, 16, -1, true, access);
    stream << text;
    stream.close();
    return !stream.fail();
}
} // namespace

TEST(VtlStreamAccess, ModesOfNewAndReplacedFiles)
{
    const struct
    {
        const char* what;
        VTL_FILE_ACCESS access;
        int existing_mode; // -1: no file before
        mode_t umask_value;
        unsigned mode;
    } cases[] = {
        {"private, new", VTL_FILE_ACCESS::PRIVATE, -1, 022, 0600},
        {"private, replacing a readable file", VTL_FILE_ACCESS::PRIVATE, 0644, 022, 0600},
        {"shared, new", VTL_FILE_ACCESS::SHARED, -1, 022, 0644},
        {"shared, new under a strict umask", VTL_FILE_ACCESS::SHARED, -1, 077, 0600},
        {"shared, replacing keeps the mode", VTL_FILE_ACCESS::SHARED, 0640, 022, 0640},
        {"shared, replacing keeps more than the umask allows", VTL_FILE_ACCESS::SHARED, 0666, 077, 0666},
    };
    const std::string folder = fresh_folder();
    for (const auto& c : cases)
    {
        const std::string path = folder + "/file";
        fs::remove(path);
        if (c.existing_mode >= 0)
        {
            std::ofstream(path) << "old";
            ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(c.existing_mode)), 0);
        }
        const mode_t saved = umask(c.umask_value);
        EXPECT_TRUE(write_file(path, "new", c.access)) << c.what;
        umask(saved);
        EXPECT_EQ(mode_of(path), c.mode) << c.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << c.what;
    }
    fs::remove_all(folder);
}

TEST(VtlStreamAccess, LargeBlocksBypassTheBufferInOrder)
{
    const std::string folder = fresh_folder(), path = folder + "/file";
    std::string big(100 * 1024, 'b');
    big.back() = 'B';
    {
        VTL_ZOFSTREAM stream(nullptr, std::ios_base::out, VTL_FILE_ACCESS::SHARED);
        stream.open(path, std::ios_base::out, false, nullptr, 16, -1, true, VTL_FILE_ACCESS::SHARED);
        stream << "head";
        stream.write(big.data(), static_cast<std::streamsize>(big.size()));
        stream << "tail";
        stream.close();
        ASSERT_FALSE(stream.fail());
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "head" + big + "tail");
    fs::remove_all(folder);
}
