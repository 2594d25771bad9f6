#include "fio_file_system.h"
#include "fio_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs each test in a fresh temporary directory, so relative texts resolve predictably.
class FioPath : public testing::Test
{
protected:
    void SetUp() override
    {
        m_old = fs::current_path();
        m_dir = fs::temp_directory_path() / ("fio_path_test_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "sub");
        fs::current_path(m_dir);
        std::ofstream(m_dir / "sub" / "a.sof") << "x";
    }
    void TearDown() override
    {
        fs::current_path(m_old);
        fs::remove_all(m_dir);
    }
    std::string dir() const { return m_dir.string(); }

    fs::path m_old, m_dir;
};

TEST_F(FioPath, FullPathIsAbsoluteAndLexicallyNormal)
{
    const struct
    {
        std::string text, full;
    } cases[] = {
        {"sub/a.sof", dir() + "/sub/a.sof"},
        {"./sub/a.sof", dir() + "/sub/a.sof"},
        {"sub/../sub/./a.sof", dir() + "/sub/a.sof"},
        {"sub//a.sof", dir() + "/sub/a.sof"},
        {dir() + "/sub/a.sof", dir() + "/sub/a.sof"},
        {"sub/", dir() + "/sub"},
        {".", dir()},
        {"/", "/"},
        {"/x/../../y", "/y"},
        // not resolved against the disk: a missing file still has a full path
        {"missing/b.pof", dir() + "/missing/b.pof"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FIO_PATH(c.text).fullpath(), c.full) << c.text;
}

TEST_F(FioPath, EmptyPathStaysEmpty)
{
    EXPECT_EQ(FIO_PATH().fullpath(), "");
    EXPECT_EQ(FIO_PATH("").fullpath(), "");
    EXPECT_EQ(FIO_PATH(static_cast<const char*>(nullptr)).fullpath(), "");
    EXPECT_FALSE(FIO_FILE_SYSTEM::exists(FIO_PATH()));
}

TEST_F(FioPath, SymbolicLinksAreNotResolved)
{
    fs::create_directory_symlink(m_dir / "sub", m_dir / "link");
    EXPECT_EQ(FIO_PATH("link/a.sof").fullpath(), dir() + "/link/a.sof");
}

TEST_F(FioPath, FilenameIsTheLastComponent)
{
    const struct
    {
        std::string text, name;
    } cases[] = {{"sub/a.sof", "a.sof"}, {"/x/y/b.tar.gz", "b.tar.gz"}, {"c", "c"}, {"sub/", ""}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(FIO_PATH(c.text).filename(), c.name) << c.text;
}

TEST_F(FioPath, AssignmentReplacesTheText)
{
    FIO_PATH path("sub/a.sof");
    path = std::string("b.pof");
    EXPECT_EQ(path.fullpath(), dir() + "/b.pof");
    path = "";
    EXPECT_TRUE(path.empty());
    const FIO_PATH copy = FIO_PATH("sub/a.sof");
    path = copy;
    EXPECT_EQ(path.filename(), "a.sof");
}

TEST_F(FioPath, ExistsAnswersForFilesAndDirectories)
{
    EXPECT_TRUE(FIO_FILE_SYSTEM::exists("sub/a.sof"));
    EXPECT_TRUE(FIO_FILE_SYSTEM::exists(dir() + "/sub"));
    EXPECT_FALSE(FIO_FILE_SYSTEM::exists("sub/b.sof"));
    fs::create_symlink(m_dir / "gone", m_dir / "dangling");
    EXPECT_FALSE(FIO_FILE_SYSTEM::exists("dangling"));
}

} // namespace
