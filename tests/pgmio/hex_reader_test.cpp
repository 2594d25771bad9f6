// The hexadecimal-file reader: hand-made record files for the rules, and files written by the
// binutils and srecord tools read back to the bytes those tools read out of them.

#include "pgmio_hex_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "hex_tools.h"

namespace {

// Feeds Intel HEX text to PGMIO_HEX_READER and compares the blocks, bytes and refusals it gives
// with expected ones. Fixtures are put together as strings, mostly from record and END, written to
// disk by write_text and opened by path. read_hex_file builds a block list that can be taken once,
// while visit_data walks the records and hands their bytes to a callback. The tables cover
// accepted and refused files, and the last test compares the reader with objcopy and srec_cat on
// data those tools converted.
std::string fresh_path(const std::string& name) {
    // The folder is made once per process, and the process id in its name keeps test runs going on
    // side by side apart.
    static const std::string folder = [] {
        const std::string path = testing::TempDir() + "pgmio_hex_" + std::to_string(getpid());
        std::filesystem::create_directories(path);
        return path;
    }();
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // The same name gives the same path throughout a test, so table loops overwrite one file.
    // Names of parameterized tests contain '/', which would otherwise point into a folder that
    // does not exist.
    std::string file = std::string(test->test_suite_name()) + "_" + test->name() + "_" + name;
    for (char& c : file)
        if (c == '/') c = '_';
    return folder + "/" + file;
}

// Binary mode keeps line ends as the fixture spells them, which the CR LF case and the case
// without a last line end depend on.
void write_text(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A file that cannot be opened reads as an empty string, without a failure of its own.
std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One record with its checksum, so a fixture states only what it tests.
std::string record(unsigned type, unsigned address, const std::vector<unsigned>& data) {
    char digits[16];
    // The checksum covers the count, both address bytes, the type and the data. The count must fit
    // in one byte and the address in two, or the fields printed below grow wider than the format
    // allows.
    unsigned sum = static_cast<unsigned>(data.size()) + (address >> 8) + (address & 0xFF) + type;
    std::snprintf(digits, sizeof digits, "%02X%04X%02X", static_cast<unsigned>(data.size()), address, type);
    std::string text = std::string(":") + digits;
    for (unsigned byte : data) {
        std::snprintf(digits, sizeof digits, "%02X", byte);
        text += digits;
        sum += byte;
    }
    // The checksum brings the sum of all bytes to a multiple of 256. Four bytes 0 to 3 at address
    // 0 sum to 4 + 6 = 0x0A, which gives F6. The outer remainder matters when the sum is already a
    // multiple: 0x100 would print as three digits instead of 00.
    std::snprintf(digits, sizeof digits, "%02X", (0x100 - sum % 0x100) % 0x100);
    return text + digits + "\n";
}

const std::string END = ":00000001FF\n";

std::vector<unsigned> bytes(unsigned count, unsigned first = 0) {
    std::vector<unsigned> data;
    for (unsigned i = 0; i < count; ++i) data.push_back((first + i) & 0xFF);
    return data;
}

// A plain copy of what the tests compare in a reader's block. The end is inclusive: 16 bytes at
// 0x100 end at 0x10F.
struct BLOCK {
    unsigned start, end, base;
    bool operator==(const BLOCK& other) const {
        return start == other.start && end == other.end && base == other.base;
    }
};

// GoogleTest uses this operator to print blocks when a comparison fails.
std::ostream& operator<<(std::ostream& out, const BLOCK& block) {
    char text[64];
    std::snprintf(text, sizeof text, "{0x%08X-0x%08X base 0x%08X}", block.start, block.end, block.base);
    return out << text;
}

// Taking the list empties the reader, so a second call returns no blocks. A missing list and an
// empty one both come out as an empty vector.
std::vector<BLOCK> blocks_of(PGMIO_HEX_READER& reader) {
    std::vector<BLOCK> result;
    const auto list = reader.take_block_list();
    if (list)
        for (const auto& block : *list) result.push_back({block.start(), block.end, block.base});
    return result;
}

// The bytes a reader hands over, laid from the lowest address with gaps of 0, as a binary image.
std::string image_of(PGMIO_HEX_READER& reader, unsigned lowest) {
    std::string image;
    const bool visited = reader.visit_data([&](std::uint32_t address, const std::uint8_t* data, std::size_t size) {
        // The lowest address must not lie above any data, or this unsigned subtraction wraps to a
        // huge offset. With regions at 0x20000 and 0x30000 the second lands at offset 0x10000.
        const std::size_t at = address - lowest;
        if (image.size() < at + size) image.resize(at + size, '\0');
        image.replace(at, size, reinterpret_cast<const char*>(data), size);
        return true;
    });
    EXPECT_TRUE(visited) << reader.get_error();
    return image;
}

// Yields 0 only when the command ran and succeeded, so a tool that is not installed fails the test
// rather than skipping it.
int run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

}  // namespace

struct GOOD_FILE {
    const char* name;
    std::string text;
    std::vector<BLOCK> blocks;
};

TEST(HexReader, ReadsBlocksOfEveryRecordKind) {
    // Blocks are expected in file order, not sorted, and each keeps the base in force at its first
    // record. A segment value of 0x1000 counts times 16, giving base 0x10000; a linear value of
    // 0x1234 forms the upper half, giving 0x12340000. In the base-change case the run reaches
    // 0xFFFF and goes on at 0x10000, so it stays one block with base 0.
    const std::vector<GOOD_FILE> files = {
        {"empty data, end only", END, {}},
        {"contiguous records form one block",
         record(0, 0x0100, bytes(16)) + record(0, 0x0110, bytes(16)) + END, {{0x100, 0x11F, 0}}},
        {"a gap starts a new block", record(0, 0x0000, bytes(4)) + record(0, 0x0010, bytes(4)) + END,
         {{0x0, 0x3, 0}, {0x10, 0x13, 0}}},
        {"out-of-order records stay separate blocks",
         record(0, 0x0010, bytes(16)) + record(0, 0x0000, bytes(16)) + END, {{0x10, 0x1F, 0}, {0x0, 0xF, 0}}},
        {"extended linear address", record(4, 0, {0x12, 0x34}) + record(0, 0x5678, bytes(8)) + END,
         {{0x12345678, 0x1234567F, 0x12340000}}},
        {"extended segment address", record(2, 0, {0x10, 0x00}) + record(0, 0x0020, bytes(8)) + END,
         {{0x10020, 0x10027, 0x10000}}},
        {"a run continues across a base change",
         record(0, 0xFFF0, bytes(16)) + record(4, 0, {0x00, 0x01}) + record(0, 0x0000, bytes(16)) + END,
         {{0xFFF0, 0x1000F, 0}}},
        {"start records are read and carry no data",
         record(3, 0, {0, 0, 1, 0}) + record(0, 0, bytes(2)) + record(5, 0, {0, 0, 0, 0}) + END, {{0x0, 0x1, 0}}},
        {"the last byte of the address space",
         record(4, 0, {0xFF, 0xFF}) + record(0, 0xFFF0, bytes(16)) + END, {{0xFFFFFFF0, 0xFFFFFFFF, 0xFFFF0000}}},
        {"CR LF line ends, lower-case digits and blank lines",
         ":0400000001020304f2\r\n\r\n:00000001ff\r\n\n", {{0x0, 0x3, 0}}},
        {"a last line without its line end", record(0, 0x0000, bytes(1)) + ":00000001FF", {{0x0, 0x0, 0}}},
        {"a zero-length data record", record(0, 0x1234, {}) + END, {}},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const std::string path = fresh_path("good.hex");
        write_text(path, file.text);
        PGMIO_HEX_READER reader(path);
        ASSERT_TRUE(reader.read_hex_file(false, false)) << reader.get_error();
        // This has to come before the next check, as it is the call that takes the list away.
        EXPECT_EQ(blocks_of(reader), file.blocks);
        EXPECT_EQ(reader.take_block_list(), nullptr) << "the list is handed over once";
    }
}

struct BAD_FILE {
    const char* name;
    std::string text;
    std::uint64_t line;
    const char* reason;  // a piece of the refusal
};

TEST(HexReader, RefusesABadFileNamingTheLine) {
    const std::string good = record(0, 0x0000, bytes(4));
    // In the first case the bytes 04, 00, 10, 00 and 0 to 3 sum to 0x1A, so the record needs 0xE6.
    // The limit of 521 characters is the colon plus two digits for each of 260 bytes: count, two
    // address bytes, type, 255 data bytes and checksum.
    const std::vector<BAD_FILE> files = {
        {"bad checksum", good + ":0400100000010203E5\n" + END, 2, "bad checksum 0xE5, the record needs 0xE6"},
        {"no colon", good + "0400100000010203E6\n" + END, 2, "does not start with ':'"},
        {"a non-hexadecimal digit", good + ":04001000000G0203E6\n" + END, 2, "character 13 is not a hexadecimal"},
        {"a blank inside a record", ":04000000 00010203F6\n" + END, 1, "character 10 is not"},
        {"short record", ":00000001\n", 1, "too short"},
        {"odd number of digits", ":0000000100F\n", 1, "odd number"},
        {"byte count larger than the data", ":0500000000010203F5\n" + END, 1, "says 5 data bytes, the record holds 4"},
        {"missing end record", good, 2, "ends without an end record"},
        {"empty file", "", 1, "ends without an end record"},
        {"a record after the end record", good + END + good, 3, "after the end record"},
        {"overlapping data", good + record(0, 0x0002, bytes(4)) + END, 2,
         "data [00000002-00000005] overlap earlier data [00000000-00000003]"},
        {"data enclosing earlier data", record(0, 0x0004, bytes(2)) + record(0, 0x0000, bytes(16)) + END, 2,
         "overlap earlier data [00000004-00000005]"},
        {"past 4 GiB", record(4, 0, {0xFF, 0xFF}) + record(0, 0xFFF8, bytes(16)) + END, 2,
         "data [FFFFFFF8-100000007] reach past the 4 GiB"},
        {"unknown record type", record(6, 0, {}) + END, 1, "unknown record type 0x06"},
        {"an end record with data", record(1, 0, {0}), 1, "type 0x01 holds 0 data bytes, this one 1"},
        {"a linear address of three bytes", record(4, 0, {0, 1, 2}) + END, 1, "type 0x04 holds 2"},
        {"a start record of two bytes", record(5, 0, {0, 1}) + END, 1, "type 0x05 holds 4"},
        {"an endless line", std::string(600, '0') + "\n" + END, 1, "longer than a record can be (521"},
        {"an endless line without line end", ":" + std::string(2 << 20, '0'), 1, "longer than a record"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const std::string path = fresh_path("bad.hex");
        write_text(path, file.text);
        PGMIO_HEX_READER reader(path);
        EXPECT_FALSE(reader.read_hex_file(false, false));
        EXPECT_EQ(reader.get_error_line(), file.line);
        EXPECT_NE(reader.get_error().find("line " + std::to_string(file.line) + ": "), std::string::npos)
            << reader.get_error();
        EXPECT_NE(reader.get_error().find(file.reason), std::string::npos) << reader.get_error();
        // Blocks read before the bad line are not handed over either.
        EXPECT_EQ(reader.take_block_list(), nullptr);
        // The visitor accepts everything, so the false result can only come from the file's own
        // errors.
        EXPECT_FALSE(reader.visit_data([](std::uint32_t, const std::uint8_t*, std::size_t) { return true; }));
        EXPECT_EQ(reader.get_error_line(), file.line) << "the walk makes the same checks";
    }
}

TEST(HexReader, RefusesWhatItCannotRead) {
    const std::string pipe = fresh_path("pipe.hex");
    // Opening a pipe for reading normally waits for a writer, so a reader that opened it without
    // checking its kind first could hang this test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string error;
    } unreadable[] = {
        {fresh_path("missing.hex"), "the file cannot be read: No such file or directory"},
        {pipe, "the file is a pipe, not a regular file"},  // answered at once, though nobody writes it
        {"/dev/zero", "the file is a device, not a regular file"},
    };
    for (const auto& c : unreadable) {
        PGMIO_HEX_READER missing(c.path);
        EXPECT_FALSE(missing.read_hex_file(false, false));
        EXPECT_EQ(missing.get_error_line(), 0u);
        EXPECT_EQ(missing.get_error(), c.error);
    }

    // The file is valid, so the two refusals below come from the flags alone.
    const std::string path = fresh_path("good.hex");
    write_text(path, END);
    PGMIO_HEX_READER reader(path);
    EXPECT_FALSE(reader.read_hex_file(true, false));
    EXPECT_FALSE(reader.read_hex_file(false, true));
    EXPECT_EQ(reader.take_block_list(), nullptr);
}

TEST(HexReader, VisitorCanStopTheWalk) {
    const std::string path = fresh_path("two.hex");
    write_text(path, record(0, 0, bytes(4)) + record(0, 0x10, bytes(4)) + END);
    PGMIO_HEX_READER reader(path);
    int calls = 0;
    // The first call raises calls to 1, and 1 < 1 is false, so the walk stops there. A stopped
    // walk returns false like a failed one, and the error line is that of the record being
    // visited.
    EXPECT_FALSE(reader.visit_data([&](std::uint32_t, const std::uint8_t*, std::size_t) { return ++calls < 1; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reader.get_error_line(), 1u);
}

// Regions must be listed from the lowest address up, because the first one is used as the start of
// the image.
struct TOOL_FILE {
    const char* name;
    std::vector<std::pair<unsigned, unsigned>> regions;  // (address, size), written in this order
};

// Data written by objcopy, at addresses below and above 1 MiB (segment and linear records),
// across 64 KiB boundaries and with a gap, read back by objcopy and srec_cat and by the reader.
TEST(HexReader, ReadsFilesOfOtherToolsToTheirBytes) {
    const std::vector<TOOL_FILE> files = {
        {"at 0 across 64 KiB", {{0x0, 70000}}},
        {"segment addresses", {{0x8000, 100000}}},
        {"linear addresses", {{0x12340000, 70000}}},
        {"across a linear boundary", {{0x0FFF8000, 100000}}},
        {"two regions with a gap", {{0x20000, 5000}, {0x30000, 3000}}},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const std::string hex = fresh_path("tool.hex");
        std::string text;
        // A binary input has a single start address, so each region goes through objcopy on its
        // own and the resulting records are joined into one file.
        for (std::size_t i = 0; i < file.regions.size(); ++i) {
            const auto [address, size] = file.regions[i];
            const std::string bin = fresh_path("in.bin"), part = fresh_path("part.hex");
            std::string data(size, '\0');
            // The pattern repeats every 251 bytes, out of step with records and 64 KiB boundaries,
            // and i shifts it for each region, so misplaced data show up as a difference.
            for (unsigned k = 0; k < size; ++k) data[k] = static_cast<char>((k * 7 + i) % 251);
            write_text(bin, data);
            ASSERT_EQ(run("objcopy -I binary -O ihex --change-addresses " + std::to_string(address) + " " + bin +
                          " " + part),
                      0);
            // Only the last part keeps its start and end records.
            std::istringstream lines(read_bytes(part));
            // Character 8 is the low digit of the record type, after the colon, two count digits,
            // four address digits and the high type digit. An end record kept in the middle would
            // make the reader refuse whatever follows it.
            for (std::string line; std::getline(lines, line);)
                if (i + 1 == file.regions.size() || !(line[8] == '1' || line[8] == '3' || line[8] == '5'))
                    text += line + "\n";
        }
        write_text(hex, text);
        const unsigned lowest = file.regions.front().first;

        const std::string by_objcopy = fresh_path("objcopy.bin"), by_srec = fresh_path("srec.bin");
        // The three images are comparable only if they begin at the same address: objcopy starts
        // its binary at the lowest address in the file, which is what lowest holds.
        ASSERT_EQ(run("objcopy -I ihex -O binary " + hex + " " + by_objcopy), 0);
        ASSERT_EQ(run(srec_cat_hex_to_binary(hex, lowest, by_srec)), 0);

        PGMIO_HEX_READER reader(hex);
        ASSERT_TRUE(reader.read_hex_file(false, false)) << reader.get_error();
        const auto blocks = blocks_of(reader);
        // The loop below indexes the regions by block, so the counts must agree first. This also
        // checks that crossing a 64 KiB boundary does not split a region: 70000 bytes at 0 come
        // back as one block ending at 69999.
        ASSERT_EQ(blocks.size(), file.regions.size());
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(blocks[i].start, file.regions[i].first);
            EXPECT_EQ(blocks[i].end, file.regions[i].first + file.regions[i].second - 1);
        }
        const std::string image = image_of(reader, lowest);
        EXPECT_EQ(image, read_bytes(by_objcopy));
        EXPECT_EQ(image, read_bytes(by_srec));
    }
}
