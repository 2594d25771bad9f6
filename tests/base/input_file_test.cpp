// Opening inputs: which kinds of file each kind of input accepts, answered at once even for a pipe
// nobody writes, and whole reads that stop one byte past their bound.
#include "gen_input_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Opens real filesystem objects through GEN_INPUT_FILE and gen_read_input_file and compares the
// result together with the exact reason text, which must stay empty when an input is accepted. The
// fixture makes a private temporary folder before a test and removes it with its contents
// afterwards, so tests share no files. One test tries several sorts of file under both input
// kinds, one walks file sizes around a bound, and one feeds a pipe from a second thread while the
// main thread reads it.
class InputFile : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X in place, so it needs a writable, terminated buffer. m_dir
        // is set only after it succeeds, so TearDown never gets the unexpanded pattern.
        std::string pattern = testing::TempDir() + "input_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return m_dir + "/" + name; }

    std::string m_dir;
};

TEST_F(InputFile, EachKindOfInputAcceptsItsKindsOfFile)
{
    std::ofstream(path("regular")) << "12345";
    // No test step opens the write end of this pipe, so a plain blocking open for reading would
    // hang the test here.
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(path("folder").c_str(), 0700), 0);
    const int server = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The whole path has to fit in sun_path, or the name would be cut and the socket case would
    // look for a file that bind did not create.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path("socket").c_str());
    ASSERT_EQ(bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    const struct
    {
        std::string path;
        std::string as_regular; // the reason; empty: accepted
        std::string as_pipe;
    } cases[] = {
        {path("regular"), "", ""},
        {path("pipe"), "is a pipe, not a regular file", ""},
        {path("folder"), "is a folder, not a regular file", "is a folder, not a regular file or a pipe"},
        {"/dev/zero", "is a device, not a regular file", "is a device, not a regular file or a pipe"},
        {path("socket"), "is a socket, not a regular file", "is a socket, not a regular file or a pipe"},
        {path("missing"), "cannot be read: No such file or directory", "cannot be read: No such file or directory"},
    };
    for (const auto& c : cases)
        for (const GEN_INPUT_KIND kind : {GEN_INPUT_KIND::REGULAR, GEN_INPUT_KIND::REGULAR_OR_PIPE})
        {
            const std::string& expected = kind == GEN_INPUT_KIND::REGULAR ? c.as_regular : c.as_pipe;
            // A new object and an empty reason for each pair, so nothing left by the previous open
            // can satisfy the checks.
            GEN_INPUT_FILE file;
            std::string reason;
            EXPECT_EQ(file.open(c.path, kind, reason), expected.empty()) << c.path;
            EXPECT_EQ(reason, expected) << c.path;
            EXPECT_EQ(file.is_open(), expected.empty()) << c.path;
            if (file.is_open())
            {
                // With O_NONBLOCK still set, a read from a pipe that is empty for a moment would
                // fail with EAGAIN instead of waiting for its writer.
                EXPECT_EQ(fcntl(file.fd(), F_GETFL) & O_NONBLOCK, 0) << "reads block again: " << c.path;
            }
        }
    close(server);

    GEN_INPUT_FILE regular;
    std::string reason;
    ASSERT_TRUE(regular.open(path("regular"), GEN_INPUT_KIND::REGULAR, reason));
    EXPECT_EQ(regular.size(), 5u);
    char bytes[8] = {};
    // Offset 3 of the five bytes leaves two, so a request for eight returns 2: running into the
    // end gives a short count, not a failure.
    EXPECT_EQ(regular.read_at(3, bytes, sizeof bytes), 2u);
    EXPECT_EQ(std::string(bytes, 2), "45");
}

TEST_F(InputFile, WholeReadsStopOnePastTheBound)
{
    const std::size_t bound = 1000;
    const struct
    {
        std::size_t size;
        bool read;
    } cases[] = {{0, true}, {bound, true}, {bound + 1, false}, {100 * bound, false}};
    for (const auto& c : cases)
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read back.
        std::ofstream(path("f"), std::ios::trunc) << std::string(c.size, 'x');
        // The marker shows that a refused read leaves the caller's text as it was.
        std::string text = "untouched", reason;
        EXPECT_EQ(gen_read_input_file(path("f"), GEN_INPUT_KIND::REGULAR, bound, text, reason), c.read) << c.size;
        EXPECT_EQ(text, c.read ? std::string(c.size, 'x') : "untouched") << c.size;
        // The reason names the bound and not the file's size, so 1001 and 100000 bytes give the
        // same text.
        EXPECT_EQ(reason, c.read ? "" : "is larger than 1000 bytes, more than a file of its kind holds") << c.size;
    }
}

// A pipe is read to its end, however the writer splits its writes; one that never ends is cut off
// at the bound and refused.
TEST_F(InputFile, PipesAreReadToTheirEndOrRefusedAtTheBound)
{
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    // By default the signal would end the whole test process. Ignored, it turns into a failed
    // write, which ends the writer's loop.
    std::signal(SIGPIPE, SIG_IGN); // the writer of a refused pipe is left without its reader
    // 5000 bytes lie under the bound of 8192 and must arrive whole; 1048576 lie above it and must
    // be refused.
    for (const std::size_t size : {std::size_t(5000), std::size_t(1) << 20})
    {
        // The writer is there before the reader opens, as a shell's <(...) is.
        const int holder = open(path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
        const int out = open(path("pipe").c_str(), O_WRONLY);
        close(holder);
        ASSERT_GE(out, 0);
        std::thread writer([out, size] {
            const std::string chunk(100, 'p');
            // Writes of 100 bytes to a blocking pipe are not split, so counting whole chunks is
            // exact: 5000 bytes take 50 of them.
            for (std::size_t done = 0; done < size && write(out, chunk.data(), chunk.size()) > 0; done += chunk.size())
                ;
            // Closing the write end is what lets the reader see the end of the pipe.
            close(out);
        });
        std::string text, reason;
        const bool read = gen_read_input_file(path("pipe"), GEN_INPUT_KIND::REGULAR_OR_PIPE, 8192, text, reason);
        writer.join();
        EXPECT_EQ(read, size <= 8192) << size << ": " << reason;
        EXPECT_EQ(text, read ? std::string(size, 'p') : "") << size;
    }

    std::string text, reason;
    // Asked for as a regular file, the same pipe is refused for its type, although no writer is
    // left.
    EXPECT_FALSE(gen_read_input_file(path("pipe"), GEN_INPUT_KIND::REGULAR, 8192, text, reason));
    EXPECT_EQ(reason, "is a pipe, not a regular file");
}
} // namespace
