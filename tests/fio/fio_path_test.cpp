/*
 * Pins down how path texts are resolved, taken apart, changed and compared, and how the file
 * system layer answers for them. The fixture gives each test a fresh current directory holding
 * sub/a.sof, so that relative texts have a known full path. Two views of a path are kept apart
 * throughout: the text as written, which the setters edit, and the full path, which is worked out
 * against the current directory. Most tests run a table of inputs and results, with the edge cases
 * (no name, leading dot, trailing separator) as rows of their own.
 */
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
    // The old directory is saved before anything changes, so TearDown can return to it. The
    // process id keeps test processes running side by side apart, and the removal clears what an
    // earlier run with the same id may have left.
    void SetUp() override
    {
        m_old = fs::current_path();
        m_dir = fs::temp_directory_path() / ("fio_path_test_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "sub");
        fs::current_path(m_dir);
        // The unnamed stream is closed at the end of the statement, so the file is complete on
        // disk before the test body starts.
        std::ofstream(m_dir / "sub" / "a.sof") << "x";
    }
    void TearDown() override
    {
        // The process must leave the directory before it is deleted; otherwise the next SetUp
        // would ask for a current directory that no longer exists.
        fs::current_path(m_old);
        fs::remove_all(m_dir);
    }
    std::string dir() const { return m_dir.string(); }

    fs::path m_old, m_dir;
};

TEST_F(FioPath, FullPathIsAbsoluteAndLexicallyNormal)
{
    // In "sub/../sub/./a.sof" the first two parts cancel and the single dot drops out. In
    // "/x/../../y" the second ".." is already at the root and stays there, giving "/y". A trailing
    // separator is dropped, except for the root itself.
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
    // An empty path must not be taken for the current directory, which does exist.
    EXPECT_FALSE(FIO_FILE_SYSTEM::exists(FIO_PATH()));
}

TEST_F(FioPath, SymbolicLinksAreNotResolved)
{
    // The link leads to a real directory, so a version that resolved links would answer with
    // /sub/a.sof instead.
    fs::create_directory_symlink(m_dir / "sub", m_dir / "link");
    EXPECT_EQ(FIO_PATH("link/a.sof").fullpath(), dir() + "/link/a.sof");
}

TEST_F(FioPath, FilenameIsTheLastComponent)
{
    // A text ending in a separator names a directory and has no file name: "sub/" gives an empty
    // text, not "sub".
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
    // Assigning an empty text clears the path instead of leaving the previous name in place.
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
    // The target is never created. The link itself is on disk, but existence is judged by what it
    // leads to.
    fs::create_symlink(m_dir / "gone", m_dir / "dangling");
    EXPECT_FALSE(FIO_FILE_SYSTEM::exists("dangling"));
}

TEST_F(FioPath, ExtensionIsTheLastOneWithoutItsDot)
{
    // A dot counts only inside the last component and not as its first character, so "dir.d/c" and
    // ".profile" have no extension.
    const struct
    {
        std::string text, extension;
    } cases[] = {{"a.sof", "sof"}, {"d/b.tar.gz", "gz"}, {"dir.d/c", ""}, {".profile", ""}, {"a.", ""}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(FIO_PATH(c.text).extension(), c.extension) << c.text;
}

TEST_F(FioPath, HasDirectoryWhenTheTextNamesOne)
{
    // The text alone decides, without looking at the disk: "./a" names a directory although it
    // resolves to the same place as "a".
    for (const char* text : {"out/a.rbf", "/a", "dir/", "./a"})
        EXPECT_TRUE(FIO_PATH(text).has_directory()) << text;
    for (const char* text : {"a.rbf", ".profile", ""})
        EXPECT_FALSE(FIO_PATH(text).has_directory()) << text;
}

TEST_F(FioPath, SettingTheExtensionReplacesTheLastOrAddsOne)
{
    // The dot may be given or left out. The second part is appended after the first, so "a.xml"
    // with "tar" and ".gz" becomes "a.tar.gz". An empty extension removes the old one, and a path
    // without a file name is left unchanged.
    const struct
    {
        std::string text, extension, second, result;
    } cases[] = {
        {"out/a.xml", ".zyd", "", "out/a.zyd"},
        {"out/a", "zyd", "", "out/a.zyd"},
        {"out/a.tar.gz", "zip", "", "out/a.tar.zip"},
        {"dir.d/a", ".zyd", "", "dir.d/a.zyd"},
        {".profile", "zyd", "", ".profile.zyd"},
        {"a.", "zyd", "", "a.zyd"},
        {"a.xml", "tar", ".gz", "a.tar.gz"},
        {"a.xml", "", "", "a"},
        {"out/", "zyd", "", "out/"},
        {"", "zyd", "", ""},
    };
    for (const auto& c : cases)
    {
        FIO_PATH path(c.text);
        path.extension(c.extension, c.second);
        EXPECT_EQ(path.text(), c.result) << c.text << " + " << c.extension;
    }
}

TEST_F(FioPath, BaseNameIsTheNameWithoutItsLastExtension)
{
    // The setter replaces exactly what the getter returns: "d/b.tar.gz" has the base "b.tar", so
    // setting "c" gives "d/c.gz". With no name to replace, the new base becomes the name.
    const struct
    {
        std::string text, base, new_base, result;
    } cases[] = {
        {"out/top.sof", "top", "top_hps_auto", "out/top_hps_auto.sof"},
        {"d/b.tar.gz", "b.tar", "c", "d/c.gz"},
        {"dir.d/c", "c", "e", "dir.d/e"},
        {".profile", ".profile", "x", "x"},
        {"a.", "a", "b", "b."},
        {"out/", "", "x", "out/x"},
        {"", "", "x", "x"},
    };
    for (const auto& c : cases)
    {
        FIO_PATH path(c.text);
        EXPECT_EQ(path.base(), c.base) << c.text;
        path.base(c.new_base);
        EXPECT_EQ(path.text(), c.result) << c.text << " with " << c.new_base;
    }
}

TEST_F(FioPath, APathComposedFromDirectoryBaseAndExtension)
{
    // The base has to be set before the extension, because an extension set on a path without a
    // name has no effect. The second round shows that a path can be reused: each setter replaces
    // its own part and the directory stays.
    FIO_PATH path;
    path.directory("out/sub");
    path.base("x");
    path.extension(".pof", "");
    EXPECT_EQ(path.text(), "out/sub/x.pof");
    EXPECT_EQ(path.full_directory(), dir() + "/out/sub");
    path.base("x_1");
    path.extension(".map", "");
    EXPECT_EQ(path.text(), "out/sub/x_1.map");
}

// A written name keeps its dots; a file made from it puts its suffix before the last extension.
TEST_F(FioPath, WrittenFilesKeepTheNameWhole)
{
    struct CASE
    {
        std::string directory, stem, extension, path;
    };
    // The stem is never searched for an extension. Setting .rbf as an extension on "my.design"
    // would lose ".design", while here it gives "my.design.rbf", and "out.rbf" even becomes
    // "out.rbf.rbf".
    for (const CASE& c : std::initializer_list<CASE>{{".", "my.design", ".rbf", "./my.design.rbf"},
                                                     {"out/", "release-1.2", ".hexout", "out/release-1.2.hexout"},
                                                     {"out", "out.rbf", ".rbf", "out/out.rbf.rbf"},
                                                     {"", "a.b_1", ".map", "a.b_1.map"}})
        EXPECT_EQ(fio_output_file_path(c.directory, c.stem, c.extension).text(), c.path) << c.stem;

    struct DERIVED
    {
        std::string written, suffix, extension, path;
    };
    // Only the last extension is taken off before the suffix and the new one go on: "./my.v1.rbf"
    // becomes "./my.v1", then "./my.v1.core.rbf".
    for (const DERIVED& c : std::initializer_list<DERIVED>{{"./my.v1.rbf", ".core", ".rbf", "./my.v1.core.rbf"},
                                                           {"out/my.v1.rpd", ".hps", ".rpd", "out/my.v1.hps.rpd"},
                                                           {"a.b.jic", "", ".rbf", "a.b.rbf"},
                                                           {"/x.y/a_1.jic", ".periph", ".jic", "/x.y/a_1.periph.jic"}})
        EXPECT_EQ(fio_derived_file_path(FIO_PATH(c.written), c.suffix, c.extension).text(), c.path) << c.written;
}

TEST_F(FioPath, DirectoryParts)
{
    EXPECT_EQ(FIO_PATH("sub/a.sof").full_directory(), dir() + "/sub");
    EXPECT_EQ(FIO_PATH("/a.sof").full_directory(), "/");
    // A bare name lies in the current directory, whereas an empty path has no directory at all.
    EXPECT_EQ(FIO_PATH("a.sof").full_directory(), dir());
    EXPECT_EQ(FIO_PATH().full_directory(), "");

    FIO_PATH path("in/a.sof");
    path.directory("/out");
    EXPECT_EQ(path.text(), "/out/a.sof");
    FIO_PATH no_name;
    no_name.directory("out");
    // The trailing separator marks the text as a directory still waiting for its name.
    EXPECT_EQ(no_name.text(), "out/");
}

TEST_F(FioPath, BecomeAbsoluteAndRelativeAreInverseInsideTheDirectory)
{
    const std::string project = dir() + "/sub";
    // The "." row is the directory itself: it becomes the project path and must come back as ".",
    // not as an empty text.
    for (const std::string& relative : {std::string("a.sof"), std::string("x/y/b.pof"), std::string(".")})
    {
        FIO_PATH path(relative);
        path.become_absolute(project);
        EXPECT_EQ(path.text(), FIO_PATH(project + "/" + relative).fullpath()) << relative;
        EXPECT_EQ(path.get_relative_to(project), relative) << relative;
    }
    // A trailing separator or a relative spelling of the directory changes nothing.
    EXPECT_EQ(FIO_PATH(project + "/a.sof").get_relative_to(project + "/"), "a.sof");
    // The relative directory is resolved against the current directory first, so "sub" means the
    // same place as project.
    EXPECT_EQ(FIO_PATH(project + "/a.sof").get_relative_to("sub"), "a.sof");
    EXPECT_EQ(FIO_PATH(project + "/./x/../a.sof").get_relative_to(project), "a.sof");
}

TEST_F(FioPath, WhatIsNotInsideTheDirectoryIsLeftAsItIs)
{
    const std::string project = dir() + "/sub";
    const struct
    {
        // "/subway" begins with the same characters as "/sub" but is another directory, so whole
        // components must be compared, not text prefixes. "rel/a.sof" resolves beside sub, not
        // inside it, and comes back as written.
        std::string text;
    } cases[] = {{dir() + "/a.sof"}, {dir() + "/subway/a.sof"}, {"/elsewhere/a.sof"}, {"rel/a.sof"}, {""}};
    for (const auto& c : cases)
        EXPECT_EQ(FIO_PATH(c.text).get_relative_to(project), c.text) << c.text;
    EXPECT_EQ(FIO_PATH(project + "/a.sof").get_relative_to(""), project + "/a.sof");

    // A path that is already absolute is not touched, not even to remove its "..".
    FIO_PATH absolute("/p/../q/a.sof");
    absolute.become_absolute("/base");
    EXPECT_EQ(absolute.text(), "/p/../q/a.sof");
    FIO_PATH empty;
    empty.become_absolute("/base");
    EXPECT_TRUE(empty.empty());
    FIO_PATH here("sub/../a.sof");
    // An empty base stands for the current directory, and the result is normalized: "sub/../a.sof"
    // loses its first two parts.
    here.become_absolute("");
    EXPECT_EQ(here.text(), dir() + "/a.sof");
}

TEST_F(FioPath, EqualPathsNameTheSameFile)
{
    // Equality goes by the full path, so different spellings match, while the conversion to a
    // string below returns the text as written.
    EXPECT_TRUE(FIO_PATH("sub/a.sof") == FIO_PATH(dir() + "/sub/./a.sof"));
    EXPECT_TRUE(FIO_PATH("sub/a.sof") == std::string("./sub/a.sof"));
    EXPECT_TRUE(FIO_PATH("sub/a.sof") != FIO_PATH("sub/b.sof"));
    EXPECT_TRUE(FIO_PATH() == FIO_PATH(""));
    const std::string text = FIO_PATH("sub/a.sof");
    EXPECT_EQ(text, "sub/a.sof");
}

TEST_F(FioPath, CurrentDirectory)
{
    EXPECT_EQ(FIO_FILE_SYSTEM::get_current_directory(), dir());
    EXPECT_TRUE(FIO_FILE_SYSTEM::set_current_directory("sub"));
    EXPECT_EQ(FIO_FILE_SYSTEM::get_current_directory(), dir() + "/sub");
    // A refused change, whether for an empty text or a missing directory, must leave the current
    // directory where it was, as the last expectation confirms.
    EXPECT_FALSE(FIO_FILE_SYSTEM::set_current_directory(""));
    EXPECT_FALSE(FIO_FILE_SYSTEM::set_current_directory(dir() + "/missing"));
    EXPECT_EQ(FIO_FILE_SYSTEM::get_current_directory(), dir() + "/sub");
}

} // namespace
