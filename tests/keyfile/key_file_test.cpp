/*
 * Runs the key file reader and writer of ZYD_KEY_FILE_ASSISTANT, and the VTL streams, against real
 * files on a POSIX file system. Each test gets its own folder from fresh_folder, puts its input
 * there and then checks return values, map contents and what is left on disk. Reader tests look at
 * what the map holds after a refusal; writer tests look at the old file staying whole when a write
 * fails.
 */
#include "zyd_key_file_assistant.h"
#include "vtl_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using KEYS = std::map<std::string, std::string>;

const std::string K1 = "00112233445566778899aabbccddeeff";
const std::string K2 = "FFEEDDCCBBAA99887766554433221100";

// A fresh, empty folder per test, inside one folder per test process that goes when it ends.
std::string fresh_folder() {
    // Built on the first call and destroyed at normal process exit. The process id in the path
    // keeps test processes that run side by side out of each other's files.
    static const struct PROCESS_FOLDER {
        fs::path path = fs::path(testing::TempDir()) / ("keyfile_" + std::to_string(getpid()));
        ~PROCESS_FOLDER() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } process_folder;
    // Null outside a running test, so this function must be called from a test body, not from a
    // global initializer.
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder = process_folder.path / (std::string(test->test_suite_name()) + "_" + test->name());
    // Clears what a repeated run in this process left. A second call within one test would also
    // wipe its files.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

void write_text(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t entries_in(const std::string& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

unsigned mode_of(const std::string& path) {
    struct stat st;
    // 07777 keeps the permission, set-ID and sticky bits and drops the file type. The failure
    // value 0xFFFF is larger than 07777, so it cannot equal a real mode.
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFFu;
}

// Writes twenty keys with the file-size limit of this process set to limit bytes.
bool write_under_size_limit(const std::string& path, rlim_t limit) {
    // Without this, writing past the limit would raise SIGXFSZ and kill the process; with the
    // signal ignored, the write call fails with EFBIG and the writer has to handle the error.
    std::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit are both lowered, and an unprivileged process cannot raise the hard one
    // again, so this function belongs in a child process.
    const rlimit size_limit = {limit, limit};
    setrlimit(RLIMIT_FSIZE, &size_limit);
    KEYS keys;
    // Names key0 to key9 give lines of 38 bytes and key10 to key19 lines of 39, together 770
    // bytes, well past the limit of 100 that the test uses.
    for (int i = 0; i < 20; ++i) keys["key" + std::to_string(i)] = K2;
    return ZYD_KEY_FILE_ASSISTANT::write_key_file(path, keys);
}

}  // namespace

TEST(KeyFile, ReadsFilesLineByLine) {
    struct CASE {
        const char* what;
        std::string text;
        bool accepted;
        KEYS keys;  // what the map holds afterwards, also on failure
    };
    // Reading stops at the first bad line: keys before it stay in the map, keys after it do not
    // get in. In the lone return row k1 is kept and the valid k2 below is missing.
    const CASE cases[] = {
        {"two keys", "k1\t" + K1 + "\nk2 " + K2 + "\n", true, {{"k1", K1}, {"k2", K2}}},
        {"no final line feed", "k1\t" + K1, true, {{"k1", K1}}},
        {"duplicate names: the first wins", "k1\t" + K1 + "\nk1\t" + K2 + "\n", true, {{"k1", K1}}},
        {"comment and empty lines give one empty entry", "# keys\n\nk1\t" + K1 + "\n#\n", true,
         {{"", ""}, {"k1", K1}}},
        {"Windows line ends on key lines", "k1\t" + K1 + "\r\nk2\t" + K2 + "\r\n", true, {{"k1", K1}, {"k2", K2}}},
        {"a lone return fails the file", "k1\t" + K1 + "\r\n\r\nk2\t" + K2 + "\r\n", false, {{"k1", K1}}},
        {"a line of blanks fails the file", "k1\t" + K1 + "\n  \t \nk2\t" + K2 + "\n", false, {{"k1", K1}}},
        {"a name only fails the file", "k1\n", false, {}},
        {"a short key fails the file", "k1\t" + K1 + "\nk2\t" + K2.substr(1) + "\n", false, {{"k1", K1}}},
        {"an empty file fails", "", false, {}},
    };
    const std::string path = fresh_folder() + "/keys.txt";
    for (const auto& c : cases) {
        write_text(path, c.text);
        // The stale entry must be gone in every row, also where the file is refused.
        KEYS keys = {{"stale", "00"}};
        EXPECT_EQ(ZYD_KEY_FILE_ASSISTANT::parse_key_file(path, 128, keys), c.accepted) << c.what;
        EXPECT_EQ(keys, c.keys) << c.what;
    }
}

TEST(KeyFile, MissingFileOrFolderFails) {
    const std::string folder = fresh_folder();
    KEYS keys = {{"stale", "00"}};
    EXPECT_FALSE(ZYD_KEY_FILE_ASSISTANT::parse_key_file(folder + "/none.txt", 128, keys));
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(ZYD_KEY_FILE_ASSISTANT::parse_key_file(folder, 128, keys));
    EXPECT_EQ(ZYD_KEY_FILE_ASSISTANT::get_key_from_key_file(folder + "/none.txt", "k1", 128), "");
}

// Why a file is refused: which line and what is wrong with it, never a character of a key; and a
// file of a kind or size no key file has, refused without reading it whole.
TEST(KeyFile, RefusalsSayWhy) {
    const std::string folder = fresh_folder(), path = folder + "/keys.txt", large = folder + "/large.txt";
    const std::string pipe = folder + "/pipe.txt";
    // A plain blocking open of a pipe for reading waits for a writer, and none ever comes here, so
    // a reader that waited would hang the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    {
        std::ofstream out(large);
        out << "k1\t" << K1 << "\n";
        // The line feed at offset 1048575 brings the size to 1048576, still within the bound; the
        // one after it makes 1048577.
        out.seekp((1 << 20) - 1) << "\n";  // one byte over the bound, the rest of it empty lines
        out << "\n";
    }
    const struct {
        const char* what;
        std::string file;
        std::string text;
        std::string reason;
    } cases[] = {
        {"blanks", path, "k1\t" + K1 + "\n \t\n", "is refused at line 2: the line holds only blanks or tabs"},
        {"a lone CR", path, "\r\n", "is refused at line 1: the key name '\r' has no key after it"},
        {"a name only", path, "# keys\nk1\n", "is refused at line 2: the key name 'k1' has no key after it"},
        {"a short key", path, "k1 " + K2.substr(1) + "\n",
         "is refused at line 1: the key 'k1' is shorter than the 32 hexadecimal digits of a 128-bit key"},
        {"no digit", path, "k1 " + K1.substr(0, 9) + "g" + K1.substr(10) + "\n",
         "is refused at line 1: character 10 of the key 'k1' is no hexadecimal digit"},
        {"no line", path, "", "holds no line"},
        {"a pipe nobody writes", pipe, "", "holds no line"},
        {"a device", "/dev/zero", "", "is a device, not a regular file or a pipe"},
        {"a folder", folder, "", "is a folder, not a regular file or a pipe"},
        {"a file over the bound", large, "", "is larger than 1048576 bytes, more than a file of its kind holds"},
        {"a missing file", folder + "/none.txt", "", "does not exist"},
    };
    for (const auto& c : cases) {
        if (c.file == path) write_text(path, c.text);
        KEYS keys;
        std::string reason;
        EXPECT_FALSE(ZYD_KEY_FILE_ASSISTANT::parse_key_file(c.file, 128, keys, reason)) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
        EXPECT_EQ(reason.find(K1.substr(0, 4)), std::string::npos) << c.what;
    }
}

TEST(KeyFile, GetKeyLooksUpOneName) {
    const std::string folder = fresh_folder(), good = folder + "/good.txt", bad = folder + "/bad.txt";
    write_text(good, "k1\t" + K1 + "\nk2\t" + K2 + "\n");
    write_text(bad, "k1\t" + K1 + "\nk2\n");
    EXPECT_EQ(ZYD_KEY_FILE_ASSISTANT::get_key_from_key_file(good, "k2", 128), K2);
    EXPECT_EQ(ZYD_KEY_FILE_ASSISTANT::get_key_from_key_file(good, "k2", 64), K2.substr(0, 16));
    EXPECT_EQ(ZYD_KEY_FILE_ASSISTANT::get_key_from_key_file(good, "k3", 128), "");
    // A bad last line fails the file, even for a name that came before it.
    EXPECT_EQ(ZYD_KEY_FILE_ASSISTANT::get_key_from_key_file(bad, "k1", 128), "");
}

TEST(KeyFile, WritesNameTabKeyInNameOrderWithMode0600) {
    const std::string path = fresh_folder() + "/out.txt";
    write_text(path, "old content\n");
    // The old file is readable by others, so mode 0600 afterwards shows that the old permissions
    // are not carried over.
    chmod(path.c_str(), 0644);
    KEYS keys = {{"b", K2}, {"a", K1}};
    ASSERT_TRUE(ZYD_KEY_FILE_ASSISTANT::write_key_file(path, keys));
    EXPECT_EQ(read_text(path), "a\t" + K1 + "\nb\t" + K2 + "\n");
    EXPECT_EQ(mode_of(path), 0600u);
    EXPECT_EQ(entries_in(fs::path(path).parent_path().string()), 1u);  // no temporary file left
}

// Reading a file with comments and writing the map back must give a readable file.
TEST(KeyFile, ReadWriteRoundTrip) {
    const std::string folder = fresh_folder(), in = folder + "/in.txt", out = folder + "/out.txt";
    // The return after k2's key and the words after k1's key are dropped on reading, and the blank
    // after k1 comes back as a tab.
    write_text(in, "# keys of the board\n\nk2\t" + K2 + "\r\nk1 " + K1 + " first key\n");
    KEYS keys;
    ASSERT_TRUE(ZYD_KEY_FILE_ASSISTANT::parse_key_file(in, 128, keys));
    ASSERT_TRUE(ZYD_KEY_FILE_ASSISTANT::write_key_file(out, keys));
    EXPECT_EQ(read_text(out), "k1\t" + K1 + "\nk2\t" + K2 + "\n");
    KEYS again;
    ASSERT_TRUE(ZYD_KEY_FILE_ASSISTANT::parse_key_file(out, 128, again));
    // The comment and the empty line left an entry with empty name and key. The writer accepts it
    // but writes no line for it, so the second map lacks it.
    keys.erase("");
    EXPECT_EQ(again, keys);
}

TEST(KeyFile, RefusesEntriesItsReaderWouldNotReadBack) {
    const struct {
        const char* what;
        KEYS keys;
    } cases[] = {
        {"empty key", {{"k1", ""}}},
        {"blank in the name", {{"my key", K1}}},
        {"tab in the name", {{"my\tkey", K1}}},
        {"line feed in the name", {{"my\nkey", K1}}},
        {"name starting with #", {{"#k1", K1}}},
        {"empty name with a key", {{"", K1}}},
        {"blank in the key", {{"k1", "0011 2233"}}},
        {"non-hex key", {{"k1", "0011zz"}}},
        {"one bad entry among good ones", {{"a", K1}, {"b c", K2}}},
    };
    const std::string path = fresh_folder() + "/keys.txt";
    const std::string old = "k0\t" + K1 + "\n";
    for (const auto& c : cases) {
        write_text(path, old);
        KEYS keys = c.keys;
        EXPECT_FALSE(ZYD_KEY_FILE_ASSISTANT::write_key_file(path, keys)) << c.what;
        // For the last row this shows that the good entry a is not written either: one bad entry
        // refuses the whole map.
        EXPECT_EQ(read_text(path), old) << c.what;
    }
}

TEST(KeyFile, WriteFailsWhereTheFileCannotBeCreated) {
    const std::string folder = fresh_folder();
    KEYS keys = {{"k1", K1}};
    EXPECT_FALSE(ZYD_KEY_FILE_ASSISTANT::write_key_file(folder + "/no/such/folder/keys.txt", keys));
    EXPECT_FALSE(ZYD_KEY_FILE_ASSISTANT::write_key_file(folder, keys));  // a folder is not replaced
    EXPECT_TRUE(fs::is_directory(folder));
    const std::string fifo = folder + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(ZYD_KEY_FILE_ASSISTANT::write_key_file(fifo, keys));  // nor is any other non-file
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(KeyFile, WriteThroughASymbolicLinkReplacesItsTarget) {
    const std::string folder = fresh_folder(), target = folder + "/real.txt", link = folder + "/link.txt";
    write_text(target, "old\n");
    // The relative target is resolved from the link's own folder. Renaming a new file onto the
    // link's path would replace the link itself, which the is_symlink check below would catch.
    fs::create_symlink("real.txt", link);
    KEYS keys = {{"k1", K1}};
    ASSERT_TRUE(ZYD_KEY_FILE_ASSISTANT::write_key_file(link, keys));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_text(target), "k1\t" + K1 + "\n");
}

// A write error after opening (here: the file-size limit) fails the write and keeps the old file.
TEST(KeyFile, WriteErrorFailsAndKeepsTheOldFile) {
    const std::string folder = fresh_folder(), path = folder + "/keys.txt";
    const std::string old = "k0\t" + K1 + "\n";
    write_text(path, old);
    // Exit code 0 means that the write reported failure. The limit stays in the child, and _Exit
    // skips static destructors, so the child does not remove the process folder the parent still
    // uses.
    EXPECT_EXIT(std::_Exit(write_under_size_limit(path, 100) ? 1 : 0), testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_text(path), old);
    EXPECT_EQ(entries_in(folder), 1u);
}

TEST(VtlStream, OutputStreamWithoutCloseLeavesTheTargetAlone) {
    const std::string folder = fresh_folder(), path = folder + "/keys.txt";
    write_text(path, "old\n");
    {
        VTL_ZOFSTREAM stream(nullptr, std::ios_base::out);
        stream.open(path, std::ios_base::out, false, nullptr, 16, -1, true);
        ASSERT_FALSE(stream.fail());
        stream << "new\n";
        // Even flushed text does not reach the target; the stream then goes out of scope with no
        // close, and its temporary file must go with it.
        stream.flush();
    }
    EXPECT_EQ(read_text(path), "old\n");
    EXPECT_EQ(entries_in(folder), 1u);
}

// Forms this stand-in does not carry out (compressed, appended or in-place writing, a reserved
// argument) are refused rather than written plainly, and leave the target alone.
TEST(VtlStream, RefusesFormsItDoesNotCarryOut) {
    const std::string folder = fresh_folder(), path = folder + "/keys.txt";
    write_text(path, "old\n");
    const int token = 0;
    // Each row departs in one point from the accepted form: a name, plain out mode, no
    // compression, a null reserved argument and atomic replacement.
    const struct {
        const char* what;
        std::string name;
        std::ios_base::openmode mode;
        bool compress;
        const void* reserved;
        bool replace_atomically;
    } outputs[] = {
        {"compressed", path, std::ios_base::out, true, nullptr, true},
        {"reserved argument", path, std::ios_base::out, false, &token, true},
        {"in place", path, std::ios_base::out, false, nullptr, false},
        {"appending", path, std::ios_base::out | std::ios_base::app, false, nullptr, true},
        {"no output mode", path, std::ios_base::in, false, nullptr, true},
        {"empty name", "", std::ios_base::out, false, nullptr, true},
    };
    for (const auto& c : outputs) {
        VTL_ZOFSTREAM stream(nullptr, std::ios_base::out);
        stream.open(c.name, c.mode, c.compress, c.reserved, 16, -1, c.replace_atomically);
        EXPECT_TRUE(stream.fail()) << c.what;
        // Writing to and closing a refused stream must neither clear the failure nor create a
        // file.
        stream << "new\n";
        stream.close();
        EXPECT_TRUE(stream.fail()) << c.what;
        EXPECT_EQ(read_text(path), "old\n") << c.what;
        EXPECT_EQ(entries_in(folder), 1u) << c.what;
    }

    VTL_ZIFSTREAM with_reserved(nullptr, std::ios_base::in, nullptr, 16);
    with_reserved.open(path, std::ios_base::in, &token, 16);
    EXPECT_TRUE(with_reserved.fail());
    VTL_ZIFSTREAM for_output(nullptr, std::ios_base::in, nullptr, 16);
    for_output.open(path, std::ios_base::in | std::ios_base::out, nullptr, 16);
    EXPECT_TRUE(for_output.fail());
    // The same path opens and reads in plain input mode, so the two refusals above come from the
    // arguments and not from the file.
    VTL_ZIFSTREAM plain(nullptr, std::ios_base::in, nullptr, 16);
    plain.open(path, std::ios_base::in, nullptr, 16);
    std::string line;
    EXPECT_TRUE(std::getline(plain, line));
    EXPECT_EQ(line, "old");
}
