// The MBR checks of one flash device: count and order of the entries, addresses, sizes,
// minimum sizes and the raw files they take.
#include "setup_text.h"

using namespace setup_text;

namespace
{
// Addresses are inclusive at both ends, so this entry takes 0x8000 bytes (32 KiB) and the next
// free address is 0x00008000.
const std::string MBR = mbr("MBR", "MBR", "0x00000000", "0x00007FFF");
const std::string CONFIG = "PARTITION_A2 (CONFIG)";
const std::string LITTLEFS = "PARTITION_48 (LITTLEFS)";

// A setup of one flash device holding the entries, with the raw files and assignments given.
std::string device_with(const std::string& entries, const std::string& inputs = "", const std::string& mode = "ASX4")
{
    return settings(mode) + bitstreams(bitstream("B1", "{zk.sof}")) + inputs +
           flash_devices(flash_device("CFGQ128", "FD", entries));
}

std::string user_entry(const std::string& id, const std::string& s_addr, const std::string& e_addr)
{
    return mbr(id, "0x0C", s_addr, e_addr);
}

// The raw file R of the type assigned to the entry.
std::string raw_input(const std::string& entry, const std::string& type, const std::string& file)
{
    // R is the one raw file of such a setup, and the assignment ties it to the entry by that
    // entry's id. The braces make expand() put the path of the real input file in place of the
    // bare name.
    return raw_files(raw_file("R", type, "{" + file + "}")) + assignments(assignment(entry, raw_file_ref("R")));
}

struct MBR_LIST
{
    const char* name;
    std::string body;
    std::string sentence; // empty: passes
};
} // namespace

using MbrCheck = SetupTest;

TEST_F(MbrCheck, EntriesInOrderWithinTheirLimits)
{
    // The MBR and four user entries, 32 KiB each and back to back. This list passes and one more
    // entry fails, so the maximum of 4 in the message leaves the MBR itself out of the count.
    const std::string five = MBR + user_entry("P1", "0x00008000", "0x0000FFFF") + user_entry("P2", "0x00010000", "0x00017FFF") +
                             user_entry("P3", "0x00018000", "0x0001FFFF") + user_entry("P4", "0x00020000", "0x00027FFF");
    // Inner addresses count from the start of their entry. The entry 0x00010000-0x0001FFFF holds
    // 0x10000 bytes, so the last offset inside it is 0xFFFF and an inclusive end of 0x00010000
    // lies one byte too far.
    const std::string exceeds = "'IP' address range [00000000-00010000] exceeds the MBR partition size [00010000-0001ffff]";
    // Sizes are end - start + 1: 0x00008000-0x000107FF is 0x8800 bytes, or 34 KiB, no multiple of
    // 32 KiB. A raw binary file needs its length rounded up to 32 KiB: 102400 bytes become 4 *
    // 32768 = 131072, more than the 98304 of 0x00008000-0x0001FFFF. For a hexadecimal file the
    // highest address counts, not the number of data bytes, so data.hex with its six bytes needs
    // 0x20000.
    const std::vector<MBR_LIST> lists = {
        {"five entries", device_with(five), ""},
        {"six entries", device_with(five + user_entry("P5", "0x00028000", "0x0002FFFF")),
         "Total numbers of MBR partition exceed the maximum of 4 allowed"},
        {"a configuration entry first, even at 0", device_with(mbr(CONFIG, "0xA2", "0x00000000", "0x00007FFF")),
         "Missing Master Boot Record (MBR). The MBR must located at address 0x00000000."},
        {"two configuration entries",
         device_with(MBR + mbr(CONFIG, "0xA2", "0x00008000", "0x0000FFFF") + mbr("A2B", "0xA2", "0x00010000", "0x00017FFF")),
         "Only single MBR partition with type 0xA2 is allows in the flash."},
        {"an entry of auto addresses", device_with(MBR + user_entry("P1", "auto", "0x0000FFFF")),
         "Invalid start or end address for 'P1'. The address cannot be auto."},
        {"an entry whose address is no number", device_with(MBR + user_entry("P1", "0x00008000", "end")),
         "Invalid address 'end' for 'P1'."},
        {"an entry whose end lies below its start", device_with(MBR + user_entry("P1", "0x00010000", "0x00008000")),
         "Invalid address range [00010000-00008000] for 'P1'. The start address must not be above the end address."},
        {"an entry overlapping the MBR", device_with(MBR + user_entry("P1", "0x00007000", "0x0000FFFF")),
         "MBR partition address range [00007000-0000ffff] conflicts with range [00000000-00007fff]"},
        {"an entry enclosing an accepted one",
         device_with(MBR + user_entry("P1", "0x00010000", "0x00017FFF") + user_entry("P2", "0x00008000", "0x00027FFF")),
         "MBR partition address range [00008000-00027fff] conflicts with range [00010000-00017fff]"},
        {"64 KiB from 0x8000", device_with(MBR + user_entry("P1", "0x00008000", "0x00017FFF")), ""},
        {"34 KiB", device_with(MBR + user_entry("P1", "0x00008000", "0x000107FF")), "'P1' size must be aligned to 32K bytes boundary"},
        {"start equal to end is not sized", device_with(MBR + user_entry("P1", "0x00008000", "0x00008000")), ""},
        {"an inner partition past the entry's size",
         device_with(MBR + mbr(CONFIG, "0xA2", "0x00010000", "0x0001FFFF", partition("IP", "0x00000000", "0x00010000"))), exceeds},
        {"an inner partition of auto start past the size",
         device_with(MBR + mbr(CONFIG, "0xA2", "0x00010000", "0x0001FFFF", partition("IP", "auto", "0x00010000"))),
         "'IP' address range [auto-00010000] exceeds the MBR partition size [00010000-0001ffff]"},
        {"an inner partition of a user entry whose end is no address",
         device_with(MBR + mbr("P1", "0x0C", "0x00010000", "0x0001FFFF", partition("IP", "0x00000000", "end"))),
         "Invalid address 'end' for 'IP'."},
        {"inner partitions that overlap",
         device_with(MBR + mbr(CONFIG, "0xA2", "0x00010000", "0x0001FFFF",
                               partition("I1", "0x00000000", "0x00007FFF") + partition("I2", "0x00004000", "auto"))),
         "Partition address range [00004000-00000000] conflicts with range [00000000-00007fff]"},
        {"a file-system entry of 32 KiB", device_with(MBR + mbr(LITTLEFS, "0x48", "0x00008000", "0x0000FFFF")),
         "The size allocated in '" + LITTLEFS + "' address range [00008000-0000ffff] is smaller than the minimum expected size of 65536 bytes"},
        {"a raw binary file of 100 KiB in 96 KiB", device_with(MBR + user_entry("P1", "0x00008000", "0x0001FFFF"), raw_input("P1", "RBF", "data.rbf")),
         "The size allocated in 'P1' address range [00008000-0001ffff] is smaller than the minimum expected size of 131072 bytes"},
        {"a raw binary file of 100 KiB in 128 KiB", device_with(MBR + user_entry("P1", "0x00008000", "0x00027FFF"), raw_input("P1", "RBF", "data.rbf")),
         ""},
        {"a hexadecimal file up to 0x1FFFF in 96 KiB", device_with(MBR + user_entry("P1", "0x00008000", "0x0001FFFF"), raw_input("P1", "HEX", "data.hex")),
         "The size allocated in 'P1' address range [00008000-0001ffff] is smaller than the minimum expected size of 131072 bytes"},
        {"a ZIP file in the file-system entry",
         device_with(MBR + mbr(LITTLEFS, "0x48", "0x00008000", "0x00017FFF"), raw_input(LITTLEFS, "ZIP", "littlefs.zip")), ""},
        {"a ZIP file in the configuration entry",
         device_with(MBR + mbr(CONFIG, "0xA2", "0x00008000", "0x00017FFF"), raw_input(CONFIG, "ZIP", "littlefs.zip")),
         "Invalid input file '" + input("littlefs.zip") + "' for partition " + CONFIG},
        {"a PUF file in a user entry", device_with(MBR + user_entry("P1", "0x00008000", "0x00017FFF"), raw_input("P1", "PUF", "puf.puf")),
         "Invalid input file '" + input("puf.puf") + "' for partition P1"},
    };
    for (const MBR_LIST& list : lists)
    {
        SCOPED_TRACE(list.name);
        load(list.body);
        // Pointers into the model that load() has just put in place. They must be taken after it,
        // since load() replaces the model of the previous case.
        std::vector<PGM_COMMON_XML_ZYD_MBR*> mbrs = root()->flash_devices.front()->flash_device.front()->mbr;
        std::string error;
        bool flag = false;
        EXPECT_EQ(ZYD_UTIL::check_mbrs(root(), mbrs, error, flag), list.sentence.empty());
        EXPECT_EQ(error, list.sentence);
        EXPECT_FALSE(flag);
        // A list the user got wrong must end in an ordinary error sentence, so even the failing
        // cases may not post an internal error.
        EXPECT_TRUE(msg_capture::internal_errors().empty());
    }
}

// The list holds the MBR and no 0xA2 entry. The check passes in both modes; the warning shows up
// as a posted message, not as a failure.
TEST_F(MbrCheck, AMissingConfigurationEntryIsAWarningInActiveSerialX4Only)
{
    for (const char* mode : {"ASX4", "ASX1"})
    {
        SCOPED_TRACE(mode);
        load(device_with(MBR, "", mode));
        std::vector<PGM_COMMON_XML_ZYD_MBR*> mbrs = root()->flash_devices.front()->flash_device.front()->mbr;
        std::string error;
        bool flag = false;
        EXPECT_TRUE(ZYD_UTIL::check_mbrs(root(), mbrs, error, flag));
        // load() clears the captured messages as its last step, so what is found here was posted
        // by check_mbrs().
        const auto messages = msg_capture::messages();
        ASSERT_EQ(messages.size(), std::string(mode) == "ASX4" ? 1u : 0u);
        if (!messages.empty())
        {
            EXPECT_EQ(messages.front().id, 22847u);
        }
    }
}

TEST_F(MbrCheck, TheMinimumComesFromTheReservedEntryOrTheAssignedFile)
{
    // The path comes from file() and not from braces: input() reports an unknown name as a test
    // failure, and this case needs a file that is not there.
    const std::string missing = file("missing.rbf");
    // For LITTLEFS the reserved id outweighs the file: it stays at 0x10000 although data.rbf alone
    // would need 0x20000. For P1 the file decides, and 0x8000 remains when there is no file, when
    // it cannot be read, or when its content is refused: the first record of bad.hex ends in
    // checksum F3 where its bytes call for F2.
    const struct
    {
        std::string entry;
        std::string inputs;
        unsigned minimum;
    } cases[] = {
        {"MBR", "", 0x8000},
        {LITTLEFS, "", 0x10000},
        {"PARTITION_A3 (BACKUP)", "", 0x8000},
        {CONFIG, "", 0x8000},
        {"P1", "", 0x8000},
        {"P1", raw_input("P1", "RBF", "data.rbf"), 0x20000},
        {"P1", raw_input("P1", "HEX", "data.hex"), 0x20000},
        {"P1", raw_input("P1", "HEX", "bad.hex"), 0x8000},
        {"P1", raw_files(raw_file("R", "RBF", missing)) + assignments(assignment("P1", raw_file_ref("R"))), 0x8000},
        {"P1", raw_input("P1", "ZIP", "littlefs.zip"), 0x8000},
        {LITTLEFS, raw_input(LITTLEFS, "RBF", "data.rbf"), 0x10000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.entry + " " + c.inputs);
        // Each entry gets type 0x0C and the same 32 KiB at 0, so the differing results come from
        // the id and the assigned file. The minimum may exceed the entry's own size, as
        // check_mbrs() is not run here.
        load(device_with(mbr(c.entry, "0x0C", "0x00000000", "0x00007FFF"), c.inputs));
        EXPECT_EQ(ZYD_UTIL::get_mbr_expected_size(root(), root()->flash_devices.front()->flash_device.front()->mbr.front()), c.minimum);
        EXPECT_TRUE(msg_capture::internal_errors().empty());
    }
}
