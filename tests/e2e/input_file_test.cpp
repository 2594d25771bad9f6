// The files a run reads, as users hand them over: a pipe nobody writes in place of each kind of
// input is answered at once, the shell's <(...) option and key files are read, devices and files
// past the bound are refused without reading them whole, and a file the user may not read is
// named as unreadable. Each row also says exactly what the refusal reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "conversion_case.h"

namespace
{
const std::string SETTINGS = "Error (19516): Detected Orvanta settings error: ";
const std::string KEY_LINE = "K1 0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef\n";
// A sanitizer build runs in well under a second; the limit leaves room for a loaded machine.
constexpr int ANSWER_SECONDS = 5;
// The most a refused run may hold; the sanitizer alone takes about a hundred MiB.
constexpr long PEAK_KIB = 400 * 1024;

// Makes named pipes that nobody writes.
std::function<void(const std::string&)> pipes(std::vector<std::string> names)
{
    return [names](const std::string& folder) {
        for (const std::string& name : names)
            ASSERT_EQ(mkfifo((folder + "/" + name).c_str(), 0600), 0) << name;
    };
}

// A file of size bytes of lines that would each be accepted, beside a key file.
std::function<void(const std::string&)> large(std::string name, std::string line, std::size_t size)
{
    return [name, line, size](const std::string& folder) {
        std::string content;
        while (content.size() < size)
            content += line;
        std::ofstream(folder + "/" + name, std::ios::binary) << content.substr(0, size);
        std::ofstream(folder + "/k.txt") << KEY_LINE;
    };
}

// A key file beside the image, and a file nobody may read (the sanitizer's own files aside).
std::function<void(const std::string&)> key_file_and_unreadable(std::vector<std::string> unreadable)
{
    return [unreadable](const std::string& folder) {
        std::ofstream(folder + "/k.txt") << KEY_LINE;
        for (const std::string& name : unreadable)
        {
            std::filesystem::copy_file(folder + "/a.sof", folder + "/" + name);
            ASSERT_EQ(chmod((folder + "/" + name).c_str(), 0), 0);
        }
    };
}

// The superuser reads any file; run without that power, as any user would.
std::vector<std::string> as_a_user()
{
    if (geteuid() != 0)
        return {};
    return {"/usr/bin/setpriv", "--bounding-set=-dac_override,-dac_read_search"};
}

std::vector<std::string> shell(const std::string& command) { return {"/bin/bash", "-c", "exec \"$0\" " + command}; }

const std::vector<CONVERSION_CASE>& cases()
{
    static const std::vector<CONVERSION_CASE> rows = {
        // ---- a pipe nobody writes, in place of each kind of input ----
        row("P1", {}, {"-c", "p.sof", "out.rbf"}, 1, "Error (21999): The input file \"{DIR}/p.sof\" is a pipe, not a regular file.\n")
            .prepared_by(pipes({"p.sof"}), ANSWER_SECONDS),
        row("P2", {}, {"-i", "p.sof"}, 1, "Error (21999): The input file \"{DIR}/p.sof\" is a pipe, not a regular file.\n")
            .prepared_by(pipes({"p.sof"}), ANSWER_SECONDS),
        // an option file may be a pipe: one nobody writes holds no option
        row("P3", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "p.opt"}, 0)
            .writing({raw_bitstream_of("out.rbf", "a.sof")})
            .prepared_by(pipes({"p.opt"}), ANSWER_SECONDS),
        row("P4", {"a.sof"}, {"-c", "a.sof", "out.ekp", "-o", "key_file=p.txt", "-o", "key=K1"}, 1,
            SETTINGS + "Key file 'p.txt' holds no line.\n")
            .prepared_by(pipes({"p.txt"}), ANSWER_SECONDS),
        row("P5", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "signing=on", "-o", "pem_file=p.pem"}, 1,
            "Error (29001): Can't write ./out.rbf: 'p.pem' is a pipe, not a regular file.\n"
            "Error (19856): Cannot generate programming file {DIR}/out.rbf\n")
            .prepared_by(pipes({"p.pem"}), ANSWER_SECONDS),
        row("P6", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "hps_path=p.hex"}, 1,
            SETTINGS + "Cannot read the boot loader '{DIR}/p.hex': the file is a pipe, not a regular file\n")
            .prepared_by(pipes({"p.hex"}), ANSWER_SECONDS),

        // ---- the shell's <(...) files are read ----
        row("S1", {"a.sof"}, {}, 0)
            .writing({{"out.rpd", nullptr}})
            .run_by(shell("-c a.sof out.rpd -o <(echo mode=ASX4)")),
        row("S2", {"a.sof", "k.txt"}, {}, 0)
            .writing({{"out.ekp", nullptr}})
            .run_by(shell("-c a.sof out.ekp -o key_file=<(cat k.txt) -o key=K1")),

        // ---- devices and files past the bound: refused, not read whole ----
        row("D1", {"a.sof"}, {"-c", "a.sof", "out.ekp", "-o", "key_file=/dev/zero", "-o", "key=K1"}, 1,
            SETTINGS + "Key file '/dev/zero' is a device, not a regular file or a pipe.\n")
            .prepared_by(nullptr, ANSWER_SECONDS),
        row("D2", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "/dev/zero"}, 1,
            "Error (21999): Option file \"/dev/zero\" is a device, not a regular file or a pipe.\n")
            .prepared_by(nullptr, ANSWER_SECONDS),
        row("D3", {}, {"-c", "/dev/zero", "out.rbf"}, 1,
            "Error (21999): The input file \"/dev/zero\" is a device, not a regular file.\n")
            .prepared_by(nullptr, ANSWER_SECONDS),
        row("D4", {"a.sof"}, {"-c", "a.sof", "out.ekp", "-o", "key_file=big.txt", "-o", "key=K1"}, 1,
            SETTINGS + "Key file 'big.txt' is larger than 1048576 bytes, more than a file of its kind holds.\n")
            .prepared_by(large("big.txt", KEY_LINE, (1 << 20) + 1), ANSWER_SECONDS),
        row("D5", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "big.opt"}, 1,
            "Error (21999): Option file \"{DIR}/big.opt\" is larger than 1048576 bytes, more than a file of its kind "
            "holds.\n")
            .prepared_by(large("big.opt", "\n", (1 << 20) + 1), ANSWER_SECONDS),
        // just within the bound: read, and its empty lines skipped
        row("D6", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "big.opt"}, 0)
            .writing({raw_bitstream_of("out.rbf", "a.sof")})
            .prepared_by(large("big.opt", "\n", 1 << 20), ANSWER_SECONDS),

        // ---- a file the user may not read is named as unreadable ----
        row("U1", {"a.sof"}, {"-c", "locked.sof", "out.rbf"}, 1,
            "Error (21999): The input file \"{DIR}/locked.sof\" cannot be read: Permission denied.\n")
            .prepared_by(key_file_and_unreadable({"locked.sof"}), ANSWER_SECONDS)
            .run_by(as_a_user()),
        row("U2", {"a.sof"}, {"-i", "locked.sof"}, 1,
            "Error (21999): The input file \"{DIR}/locked.sof\" cannot be read: Permission denied.\n")
            .prepared_by(key_file_and_unreadable({"locked.sof"}), ANSWER_SECONDS)
            .run_by(as_a_user()),
        row("U3", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "locked.opt"}, 1,
            "Error (21999): Option file \"{DIR}/locked.opt\" cannot be read: Permission denied.\n")
            .prepared_by(key_file_and_unreadable({"locked.opt"}), ANSWER_SECONDS)
            .run_by(as_a_user()),
        row("U4", {"a.sof"}, {"-c", "a.sof", "out.ekp", "-o", "key_file=locked.txt", "-o", "key=K1"}, 1,
            SETTINGS + "Key file 'locked.txt' cannot be read: Permission denied.\n")
            .prepared_by(key_file_and_unreadable({"locked.txt"}), ANSWER_SECONDS)
            .run_by(as_a_user()),
    };
    return rows;
}

// The largest resident size of the programs this test process has waited for, in KiB.
long children_peak_kib()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

class InputFiles : public testing::TestWithParam<CONVERSION_CASE>
{
};

TEST_P(InputFiles, RunAsTheRowSays)
{
    run_conversion_case(GetParam(), testing::TempDir());
    // No child of this test reads a refused input whole, the run's own included.
    EXPECT_LT(children_peak_kib(), PEAK_KIB);
}

INSTANTIATE_TEST_SUITE_P(Rows, InputFiles, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<CONVERSION_CASE>& info) { return info.param.id; });
} // namespace
