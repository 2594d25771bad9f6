// The atomic output stream: who may read what it writes, that large and small writes and copied
// parts of files keep their order, what a short or failed copy reports, and files put in place
// together by a group, and the temporary files a signal removes.
#include "vtl_stream.h"

#include "file_size_limit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Writes real files through the stream and checks what is on disk at each stage: the target, its
// mode and any temporary files beside it. Output goes to a temporary file in the target's folder
// and takes the target's place on `close`, or on `commit` while a group is alive. Until then the
// old file must stay readable and unchanged. The signal tests do the writing in a forked child,
// since the signal has to end the process.
std::string fresh_folder()
{
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder = fs::path(testing::TempDir()) / ("vtl_" + std::to_string(getpid()) + "_" + test->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

// The result for a missing file, 0xFFFF, lies outside the 07777 mask, so it cannot equal a real
// mode.
unsigned mode_of(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFFu;
}

// A file that cannot be opened reads as an empty string, so comparing with known text also shows
// that the file exists.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// `rfind` with position 0 matches only at the start of the name, so this is a prefix test.
std::vector<std::string> temporaries_in(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(".vtl_stream.", 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

bool write_file(const std::string& path, const std::string& text, VTL_FILE_ACCESS access = VTL_FILE_ACCESS::SHARED)
{
    VTL_ZOFSTREAM stream(nullptr, std::ios_base::out, access);
    stream.open(path, std::ios_base::out, false, nullptr, 16, -1, true, access);
    stream << text;
    // Closing comes before the check because putting the file in place can fail too, and `fail`
    // has to include that.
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
        // The cases share one path, so the file of the case before must go, or a "new" case would
        // replace it and inherit its mode.
        fs::remove(path);
        if (c.existing_mode >= 0)
        {
            std::ofstream(path) << "old";
            // The mode is set explicitly because the one given at creation is cut down by the
            // umask of whoever runs the test.
            ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(c.existing_mode)), 0);
        }
        // The umask belongs to the whole process, so it is changed only around the write and
        // restored before anything else is created.
        const mode_t saved = umask(c.umask_value);
        EXPECT_TRUE(write_file(path, "new", c.access)) << c.what;
        umask(saved);
        // In the last case a new file would get 0666 less 077, which is 0600. The expected 0666
        // shows that the replaced file's mode was copied past the umask.
        EXPECT_EQ(mode_of(path), c.mode) << c.what;
        // One entry means that the temporary file was renamed and not left beside its target.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << c.what;
    }
    fs::remove_all(folder);
}

TEST(VtlStreamAccess, LargeBlocksBypassTheBufferInOrder)
{
    const std::string folder = fresh_folder(), path = folder + "/file";
    std::string big(100 * 1024, 'b');
    // A last byte unlike the others makes a cut or shifted end visible in the comparison.
    big.back() = 'B';
    {
        VTL_ZOFSTREAM stream(nullptr, std::ios_base::out, VTL_FILE_ACCESS::SHARED);
        stream.open(path, std::ios_base::out, false, nullptr, 16, -1, true, VTL_FILE_ACCESS::SHARED);
        stream << "head";
        // "head" is still small enough to be waiting in a buffer when this block arrives. It has
        // to be written out first, or the large block would land ahead of it.
        stream.write(big.data(), static_cast<std::streamsize>(big.size()));
        stream << "tail";
        stream.close();
        ASSERT_FALSE(stream.fail());
    }
    EXPECT_EQ(read_file(path), "head" + big + "tail");
    fs::remove_all(folder);
}

TEST(VtlStreamAccess, CopiedPartsKeepTheirPlaceAndSayWhenTheyFallShort)
{
    const std::string folder = fresh_folder(), source = folder + "/source", path = folder + "/file";
    std::string data(10 << 20, '\0'); // past a writeback step
    // The first term repeats every 256 bytes and the second shifts the pattern every 4099, so data
    // copied from a wrong block offset mostly does not match.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7 + i / 4099);
    std::ofstream(source, std::ios::binary) << data;
    const int fd = ::open(source.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    {
        VTL_ZOFSTREAM stream(nullptr, std::ios_base::out, VTL_FILE_ACCESS::SHARED);
        stream.open(path, std::ios_base::out, false, nullptr, 16, -1, true, VTL_FILE_ACCESS::SHARED);
        stream << "head";
        // Bytes 1000 to 9438184 lie well inside the 10 MiB source, so the full count is expected,
        // placed after the buffered "head".
        EXPECT_EQ(stream.copy_from(fd, 1000, 9 << 20), 9u << 20);
        stream << "mid";
        // Only ten bytes remain from this offset. The shortfall shows in the count alone, and the
        // stream stays usable for the "tail" that follows.
        EXPECT_EQ(stream.copy_from(fd, data.size() - 10, 100), 10u) << "the source ends";
        EXPECT_FALSE(stream.fail());
        stream << "tail";
        stream.close();
        ASSERT_FALSE(stream.fail());
    }
    EXPECT_TRUE(read_file(path) == "head" + data.substr(1000, 9 << 20) + "mid" + data.substr(data.size() - 10) + "tail");
    {
        // One MiB is far below the 10 MiB about to be copied, so the write is certain to be
        // stopped partway.
        const FILE_SIZE_LIMIT limit(1 << 20);
        ASSERT_TRUE(limit.set());
        VTL_ZOFSTREAM stream(nullptr, std::ios_base::out, VTL_FILE_ACCESS::SHARED);
        stream.open(path, std::ios_base::out, false, nullptr, 16, -1, true, VTL_FILE_ACCESS::SHARED);
        EXPECT_LT(stream.copy_from(fd, 0, data.size()), data.size());
        EXPECT_TRUE(stream.fail()) << "a copy past the file-size limit fails the stream";
        stream.close();
        // `close` must not clear the failure, since callers such as `write_file` look at it only
        // afterwards.
        EXPECT_TRUE(stream.fail());
    }
    EXPECT_TRUE(read_file(path) == "head" + data.substr(1000, 9 << 20) + "mid" + data.substr(data.size() - 10) + "tail")
        << "the old file stays";
    // The two entries are the source and the untouched target, so the failed stream has removed
    // its temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
    ::close(fd);
    fs::remove_all(folder);
}

TEST(VtlStreamGroup, FilesArePutInPlaceTogetherOrNotAtAll)
{
    const std::string folder = fresh_folder(), a = folder + "/a", b = folder + "/b";
    std::ofstream(a) << "old a";
    std::ofstream(b) << "old b";
    {
        // The streams are not told about the group. It takes in those closed while it is alive,
        // which is why the inner scopes here mark where it ends.
        VTL_ZOFSTREAM_GROUP group;
        EXPECT_TRUE(write_file(a, "new a"));
        EXPECT_TRUE(write_file(b, "new b"));
        EXPECT_EQ(read_file(a), "old a") << "closed in a group, nothing is replaced yet";
        // `close` succeeded for both, yet the new contents still wait in temporary files until the
        // group decides.
        EXPECT_EQ(temporaries_in(folder).size(), 2u);
    }
    EXPECT_EQ(read_file(a), "old a") << "a group that ends uncommitted removes its files";
    EXPECT_EQ(read_file(b), "old b");
    EXPECT_EQ(temporaries_in(folder), std::vector<std::string>{});
    {
        VTL_ZOFSTREAM_GROUP group;
        EXPECT_TRUE(write_file(a, "new a"));
        EXPECT_TRUE(write_file(b, "new b"));
        std::string failed;
        EXPECT_TRUE(group.commit(failed));
        EXPECT_EQ(read_file(a), "new a");
        EXPECT_EQ(read_file(b), "new b");
    }
    EXPECT_EQ(read_file(a), "new a") << "committed files stay when the group ends";
    EXPECT_EQ(temporaries_in(folder), std::vector<std::string>{});
    EXPECT_TRUE(write_file(a, "alone")) << "without a group a file is put in place at once";
    EXPECT_EQ(read_file(a), "alone");
    fs::remove_all(folder);
}

TEST(VtlStreamGroup, ARenameThatFailsNamesItsFileAndRemovesTheRest)
{
    const std::string folder = fresh_folder();
    const std::string first = folder + "/first", second = folder + "/second", third = folder + "/third";
    for (const std::string& path : {first, second, third})
        std::ofstream(path) << "old";
    VTL_ZOFSTREAM_GROUP group;
    for (const std::string& path : {first, second, third})
        ASSERT_TRUE(write_file(path, "new"));
    // The second target becomes a folder that no file can be renamed over.
    fs::remove(second);
    // Made after the streams were closed, so only the rename inside `commit` meets it. A file
    // cannot be renamed over a directory, and this one is not even empty.
    fs::create_directories(second + "/inside");
    std::string failed;
    // Cleared first, so the value checked below can only come from `commit`. It must also survive
    // the removal of the remaining temporary files.
    errno = 0;
    EXPECT_FALSE(group.commit(failed));
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(failed, second);
    // The commit is not undone: files renamed before the failing one keep their new content, so a
    // failed commit can leave a mixture.
    EXPECT_EQ(read_file(first), "new") << "renamed before the failure";
    EXPECT_EQ(read_file(third), "old") << "not renamed after it";
    // The group is still alive here, so it was `commit` itself that removed the leftovers, not the
    // end of the group.
    EXPECT_EQ(temporaries_in(folder), std::vector<std::string>{});
    fs::remove_all(folder);
}

namespace
{
// Forks a process that installs the cleanup with the signals given ignored first, writes a file in
// the folder on a thread of its own (as the GUI's worker does) and, once the temporary file is
// there, waits to be signalled. Its wait status once the signals were sent in their order.
int status_of_writer_signalled(const std::string& folder, std::vector<int> ignored, std::vector<int> signals)
{
    // The pipe tells the parent when the temporary file exists. A signal sent earlier could end
    // the child before there was anything to clean up.
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0)
    {
        // A suite started in the background or under nohup hands its children these signals
        // ignored; the cases decide for themselves which ones start ignored.
        for (int signal_number : {SIGHUP, SIGINT, SIGTERM})
            std::signal(signal_number, SIG_DFL);
        // Has to come before the cleanup is installed, because a signal already ignored at that
        // moment is to be left ignored.
        for (int signal_number : ignored)
            std::signal(signal_number, SIG_IGN);
        VTL_ZOFSTREAM::remove_temporaries_on_signals();
        std::thread writer([&] {
            VTL_ZOFSTREAM stream(nullptr, std::ios_base::out, VTL_FILE_ACCESS::SHARED);
            stream.open(folder + "/out", std::ios_base::out, false, nullptr, 16, -1, true, VTL_FILE_ACCESS::SHARED);
            stream << "partial";
            // 'R' is sent only after opening and writing have worked. 'F' makes the parent give up
            // on the case.
            const char byte = stream.fail() ? 'F' : 'R';
            if (write(ready[1], &byte, 1) != 1)
                _exit(3);
            // Keeps the stream open, and with it the temporary file, so that only the signal's
            // cleanup can remove it.
            pause();
        });
        writer.join();
        // Leaves without returning into the test runner copied by the fork. A normal exit is also
        // distinct from the death by signal that the callers expect.
        _exit(2);
    }
    // With the parent's own write end closed, the read below returns at once if the child dies
    // without reporting, and does not wait for ever.
    close(ready[1]);
    char byte = 0;
    const bool written = read(ready[0], &byte, 1) == 1 && byte == 'R';
    close(ready[0]);
    for (int signal : signals)
        kill(child, signal);
    if (!written)
        kill(child, SIGKILL);
    // A child the signals did not end is killed after a while, so the case fails instead of hanging.
    int status = 0;
    // `waitpid` gives 0 while the child runs, so this looks every 10 ms. After about ten seconds
    // it sends one SIGKILL and keeps looping until the child has been collected.
    for (int waited_ms = 0; waitpid(child, &status, WNOHANG) == 0; waited_ms += 10)
    {
        if (waited_ms == 10000)
            kill(child, SIGKILL);
        usleep(10000);
    }
    // A child that never got ready gives -1, so its SIGKILL is not passed on as a result.
    return written ? status : -1;
}
} // namespace

TEST(VtlStreamSignals, ACleanupSignalRemovesTheTemporaryFileOfAnyThread)
{
    const std::string folder = fresh_folder();
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
    {
        const int status = status_of_writer_signalled(folder, {}, {signal});
        // The process has to die of the signal it was sent: a cleanup that ended with a plain exit
        // would hide the cause from a calling shell.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal) << ": " << status;
        EXPECT_EQ(temporaries_in(folder), std::vector<std::string>{}) << strsignal(signal);
    }
    // A signal ignored at the start stays ignored (discarded when sent), so the next one ends the
    // process.
    const int status = status_of_writer_signalled(folder, {SIGHUP}, {SIGHUP, SIGTERM});
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(temporaries_in(folder), std::vector<std::string>{});
    fs::remove_all(folder);
}
