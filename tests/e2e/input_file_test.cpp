// The files a run reads, as users hand them over: a pipe nobody writes in place of each kind of
// input is answered at once, the shell's <(...) option and key files are read, devices and files
// past the bound are refused without reading them whole, and a file the user may not read is
// named as unreadable. Then the texts that name no file or that no option takes, each refused
// with one sentence that says what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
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

const std::string EMPTY_FILE =
    "Error: a file argument is empty; every file needs a name. Use \"-h\" or \"--help\" option to display command "
    "information.\n";
const std::string EMPTY_SAVE =
    "Error (21999): The --save option is given an empty name; it needs the name of the setup file to save.\n";

// A setup file writing the image a.sof as hexadecimal records from the start address given.
std::string hex_setup(const std::string& start)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zyd version=\"1\">\n  <bitstreams>\n"
           "    <bitstream id=\"Bitstream_1\">\n      <path>a.sof</path>\n    </bitstream>\n  </bitstreams>\n"
           "  <output_files>\n    <output_file type=\"HEX\" name=\"h_out\" directory=\".\">\n"
           "      <file_options s_addr=\"" +
           start +
           "\"/>\n      <bitstream_id>Bitstream_1</bitstream_id>\n    </output_file>\n  </output_files>\n</zyd>\n";
}

// Writes files of the given texts.
std::function<void(const std::string&)> text_files(std::map<std::string, std::string> files)
{
    return [files](const std::string& folder) {
        for (const auto& [name, text] : files)
            std::ofstream(folder + "/" + name, std::ios::binary) << text;
    };
}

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
            SETTINGS + "The PEM file {DIR}/p.pem is a pipe, not a regular file.\n")
            .prepared_by(pipes({"p.pem"}), ANSWER_SECONDS),
        row("P6", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "hps_path=p.hex"}, 1,
            SETTINGS + "Cannot read the boot loader '{DIR}/p.hex': the file is a pipe, not a regular file\n")
            .prepared_by(pipes({"p.hex"}), ANSWER_SECONDS),
        row("P7", {}, {"-c", "p.zyd"}, 1, "Error (19478): Can't save or open file p.zyd: the file is a pipe, not a regular file.\n")
            .prepared_by(pipes({"p.zyd"}), ANSWER_SECONDS),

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
        row("U5", {"a.sof"}, {"-c", "locked.zyd"}, 1,
            "Error (19478): Can't save or open file locked.zyd: the file cannot be read: Permission denied.\n")
            .prepared_by(key_file_and_unreadable({"locked.zyd"}), ANSWER_SECONDS)
            .run_by(as_a_user()),
        row("U4", {"a.sof"}, {"-c", "a.sof", "out.ekp", "-o", "key_file=locked.txt", "-o", "key=K1"}, 1,
            SETTINGS + "Key file 'locked.txt' cannot be read: Permission denied.\n")
            .prepared_by(key_file_and_unreadable({"locked.txt"}), ANSWER_SECONDS)
            .run_by(as_a_user()),

        // ---- texts that name no file, and texts no option takes: one sentence each, nothing written ----
        row("E1", {"a.sof"}, {"-c", "", "out.rbf"}, 1, EMPTY_FILE),
        row("E2", {"a.sof"}, {"-c", "a.sof", "", "out.rbf"}, 1, EMPTY_FILE),
        row("E3", {"a.sof"}, {"-c", "a.sof", "out.rbf", "--save="}, 1, EMPTY_SAVE),
        row("E4", {"a.sof"}, {"-c", "a.sof", "out.rbf", "--save", ""}, 1, EMPTY_SAVE),
        row("E5", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", ""}, 1,
            "Error (21999): The -o option is given an empty text; it needs an option or the name of an option file.\n"),
        row("E6", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "=x"}, 1, "Error (21999): Found unsupported option string: \"=x\"\n"),
        row("E7", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "blank.opt"}, 1,
            "Error (21999): Found unsupported option string: \"\" (option file \"{DIR}/blank.opt\", line 3)\n")
            .prepared_by(text_files({{"blank.opt", "mode=ASX4\n\n\r\n"}}), ANSWER_SECONDS),
        row("E8", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "compression=true"}, 1,
            "Error (21999): Option \"compression\" does not support value \"true\"\n"),
        row("E9", {"a.sof"}, {"-c", "a.sof", "out.hexout", "-o", "start_address=0X10"}, 1,
            "Error (21999): Option \"start_address\" does not support value \"0X10\". The value must be a number: decimal, "
            "or hexadecimal after \"0x\".\n"),
        // K1 is there; the line after it holds a key too short for the family's 256-bit keys
        row("E10", {"a.sof"}, {"-c", "a.sof", "out.ekp", "-o", "key_file=k2.txt", "-o", "key=K1"}, 1,
            SETTINGS + "Key file 'k2.txt' is refused at line 2: the key 'K2' is shorter than the 64 hexadecimal digits of a "
                       "256-bit key.\n")
            .prepared_by(text_files({{"k2.txt", KEY_LINE + "K2 0123456789abcdef0123456789abcdef\n"}}), ANSWER_SECONDS),
        // a name's control characters and bytes that are no UTF-8 are shown escaped, UTF-8 as it is
        row("E11", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "caf\xc3\xa9\x1b[31m\xff"}, 1,
            "Error (21999): \"{DIR}/caf\xc3\xa9\\x1b[31m\\xff\" is not a valid option or option file.\n"),
        // a setup file's address text is read whole as well, by the check, before anything is written
        row("E12", {"a.sof"}, {"-c", "h.zyd"}, 1, SETTINGS + "Invalid address '1e3' for 's_addr'.\n")
            .prepared_by(text_files({{"h.zyd", hex_setup("1e3")}}), ANSWER_SECONDS),
        row("E13", {"a.sof"}, {"-c", "h.zyd"}, 0)
            .writing({{"h_out.hexout", nullptr}})
            .prepared_by(text_files({{"h.zyd", hex_setup("0x10")}}), ANSWER_SECONDS),
        // a setup that cannot be saved says why; the output written before stays
        row("E14", {"a.sof"}, {"-c", "a.sof", "o\x01.rbf", "--save", "s.zyd"}, 1,
            "Error (19478): Can't save or open file s.zyd: the attribute \"name\" of the element \"output_file\" holds a "
            "character that a setup file cannot hold (a control character, or bytes that are no UTF-8).\n")
            .writing({raw_bitstream_of("o\x01.rbf", "a.sof")}),
        row("E15", {}, {"-l", "\x1b[2Jx.rbf"}, 1,
            "Error: unexpected file argument \"\\x1b[2Jx.rbf\". Use \"-h\" or \"--help\" option to display command "
            "information.\n"),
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
