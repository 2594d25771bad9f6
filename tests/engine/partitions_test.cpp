// The partition-list checks: addresses against the accepted partitions, the PUF partition's
// input, and the place of non-JTAG provisioning bitstreams.
#include "setup_text.h"

using namespace setup_text;

namespace
{
// Addresses are kept as text so that a case can hold "auto" and values that are no address at all.
struct RANGE
{
    const char* s_addr;
    const char* e_addr;
};

// One flash device of partitions P0, P1, ... of the ranges, in order.
std::string device_of(const std::vector<RANGE>& ranges, const std::string& id = "FD", const std::string& prefix = "P")
{
    std::string partitions;
    // The ids run from 0 in list order, so a message naming 'P1' means the second range. Different
    // prefixes keep the ids of two devices in one setup apart.
    for (std::size_t i = 0; i < ranges.size(); ++i)
        partitions += partition(prefix + std::to_string(i), ranges[i].s_addr, ranges[i].e_addr);
    return flash_device("CFGQ128", id, partitions);
}

struct ADDRESS_CASE
{
    const char* name;
    std::vector<RANGE> ranges;
    std::string sentence; // empty: passes
};

// The range under check comes first and the accepted one second. An auto end is written
// differently in the two places: 00000000 in the first, auto in the second.
std::string conflict(const char* range, const char* accepted)
{
    return std::string("Partition address range ") + range + " conflicts with range " + accepted;
}
} // namespace

using PartitionCheck = SetupTest;

// Ranges are taken in list order and held against those accepted before them, so a conflict names
// the later range first even when it starts lower.
TEST_F(PartitionCheck, FixedRangesMayNotOverlapAcceptedOnes)
{
    // Ends are inclusive: 0x00000000-0x00010000 and 0x00010000-0x0001FFFF share one byte and
    // conflict, while an end of 0x0000FFFF makes them neighbours. A range with an auto end counts
    // by its start alone. At 0x00010000 it conflicts with 0x00000000-0x0001FFFF, which contains
    // that start, but it passes before a fixed range at 0x00020000, since it is not taken to reach
    // that far. The end 0x100000000 needs 33 bits and is refused instead of being cut to 0, which
    // would read as auto.
    const std::vector<ADDRESS_CASE> cases = {
        {"two auto ends at one start", {{"0x00010000", "auto"}, {"0x00010000", "auto"}},
         conflict("[00010000-00000000]", "[00010000-auto]")},
        {"an auto end starting inside a fixed range", {{"0x00000000", "0x0001FFFF"}, {"0x00010000", "auto"}},
         conflict("[00010000-00000000]", "[00000000-0001ffff]")},
        {"a range around an accepted one", {{"0x00010000", "0x0001FFFF"}, {"0x00000000", "0x0003FFFF"}},
         conflict("[00000000-0003ffff]", "[00010000-0001ffff]")},
        {"a range ending inside an accepted one", {{"0x00010000", "0x0001FFFF"}, {"0x00000000", "0x00010000"}},
         conflict("[00000000-00010000]", "[00010000-0001ffff]")},
        {"a range around an accepted auto end", {{"0x00010000", "auto"}, {"0x00000000", "0x0003FFFF"}},
         conflict("[00000000-0003ffff]", "[00010000-auto]")},
        {"adjacent ranges", {{"0x00010000", "0x0001FFFF"}, {"0x00000000", "0x0000FFFF"}, {"0x00020000", "auto"}}, ""},
        {"auto ends at different starts", {{"0x00010000", "auto"}, {"0x00020000", "auto"}}, ""},
        {"an auto end before a fixed range", {{"0x00020000", "0x0002FFFF"}, {"0x00010000", "auto"}}, ""},
        {"an auto start is neither checked nor accepted", {{"auto", "auto"}, {"auto", "0x00010000"}, {"0x00000000", "0x0001FFFF"}}, ""},
        {"an end of 0x00000000 reads as auto", {{"0x00010000", "0x00000000"}, {"0x00010000", "auto"}},
         conflict("[00010000-00000000]", "[00010000-auto]")},
        {"the first accepted range is named, not the lowest",
         {{"0x00030000", "0x0003FFFF"}, {"0x00010000", "0x0001FFFF"}, {"0x00000000", "0x0004FFFF"}},
         conflict("[00000000-0004ffff]", "[00030000-0003ffff]")},
        {"an end below the start", {{"0x00020000", "0x0001FFFF"}},
         "Invalid address range [00020000-0001ffff] for 'P0'. The start address must not be above the end address."},
        {"a start that is no address", {{"0x00000000", "0x0000FFFF"}, {"start", "auto"}}, "Invalid address 'start' for 'P1'."},
        {"an end past 32 bits", {{"0x00000000", "0x100000000"}}, "Invalid address '0x100000000' for 'P0'."},
    };
    for (const ADDRESS_CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        load(bitstreams(bitstream("B1", "{zk.sof}")) + flash_devices(device_of(c.ranges)));
        std::vector<PGM_COMMON_XML_ZYD_PARTITION*> partitions = root()->flash_devices.front()->flash_device.front()->partition;
        // Starts empty for each case: entries left from an earlier one would be held against this
        // one's ranges and would point into a model that load() has replaced.
        std::vector<PGM_COMMON_XML_ZYD_PARTITION*> accepted;
        std::string error;
        bool flag = false;
        EXPECT_EQ(ZYD_UTIL::check_partitions(root(), partitions, accepted, error, flag), c.sentence.empty());
        EXPECT_EQ(error, c.sentence);
        EXPECT_FALSE(flag);
        EXPECT_TRUE(msg_capture::internal_errors().empty());
    }
}

TEST_F(PartitionCheck, TheSingleRangeFormNamesTheFirstConflictInListOrder)
{
    load(bitstreams(bitstream("B1", "{zk.sof}")) +
         flash_devices(device_of({{"0x00030000", "0x0003FFFF"}, {"0x00010000", "auto"}, {"auto", "auto"}})));
    // Takes the first two partitions, 0x00030000-0x0003FFFF and 0x00010000-auto. The third has an
    // auto start and is held back, because the partitions in an accepted list must have known
    // starts.
    std::vector<PGM_COMMON_XML_ZYD_PARTITION*> accepted(root()->flash_devices.front()->flash_device.front()->partition.begin(),
                                                        root()->flash_devices.front()->flash_device.front()->partition.begin() + 2);
    std::string error;
    bool flag = false;
    // The range covers both accepted starts; 0x00030000 is named because it stands first in the
    // list, though 0x00010000 is lower.
    EXPECT_FALSE(ZYD_UTIL::check_partition_address(0x0, 0x4FFFF, accepted, error, flag));
    EXPECT_EQ(error, conflict("[00000000-0004ffff]", "[00030000-0003ffff]"));
    // An end of 0 stands for auto. The start 0x40000 is just past 0x3FFFF and differs from
    // 0x10000, so nothing conflicts.
    EXPECT_TRUE(ZYD_UTIL::check_partition_address(0x40000, 0, accepted, error, flag));
    // An accepted partition of auto start breaks the list's rule.
    accepted.push_back(root()->flash_devices.front()->flash_device.front()->partition[2]);
    // The range that passed a moment ago now fails because of the auto start in the list, not
    // because of a conflict; the internal error below tells the two apart.
    EXPECT_FALSE(ZYD_UTIL::check_partition_address(0x40000, 0, accepted, error, flag));
    ASSERT_EQ(internal_errors(), std::vector<std::string>{"Should not have 'auto' in filtered partition list"});
}

// Once one accepted list spanned all flash devices, so the second device's ranges conflicted
// with the first's; now only ranges of one device meet.
TEST_F(PartitionCheck, EachFlashDeviceIsAnAddressSpaceOfItsOwn)
{
    const std::string first = device_of({{"0x00000000", "0x0000FFFF"}}, "FD1", "A");
    // B0 starts at 0x00008000, inside the 0x00000000-0x0000FFFF of A0, yet it lies in another
    // device and must pass.
    load(settings("ASX4") + bitstreams(bitstream("B1", "{zk.sof}")) +
         flash_devices(first + device_of({{"0x00008000", "auto"}}, "FD2", "B")));
    std::string error;
    bool flag = false;
    EXPECT_TRUE(ZYD_UTIL::check_flash_partitions(root(), error, flag)) << error;
    // Now FD2 holds both ranges itself, and B1 starts inside B0, so the start that passed before
    // must fail.
    load(settings("ASX4") + bitstreams(bitstream("B1", "{zk.sof}")) +
         flash_devices(first + device_of({{"0x00000000", "0x0000FFFF"}, {"0x00008000", "auto"}}, "FD2", "B")));
    EXPECT_FALSE(ZYD_UTIL::check_flash_partitions(root(), error, flag));
    EXPECT_EQ(error, conflict("[00008000-00000000]", "[00000000-0000ffff]"));
}

TEST_F(PartitionCheck, APufPartitionNeedsAPufFile)
{
    // One assigned raw file of type PUF is enough wherever it stands in the assignment: with R
    // (RBF) before Q (PUF) the partition passes. Without an assignment there is no file to look
    // at, which counts as missing.
    const struct
    {
        const char* name;
        std::string inputs;
        bool passes;
    } cases[] = {
        {"a PUF file", raw_files(raw_file("R", "PUF", "{puf.puf}")) + assignments(assignment("PUF", raw_file_ref("R"))), true},
        {"a raw binary file only", raw_files(raw_file("R", "RBF", "{data.rbf}")) + assignments(assignment("PUF", raw_file_ref("R"))), false},
        {"a PUF file after a raw binary file",
         raw_files(raw_file("R", "RBF", "{data.rbf}") + raw_file("Q", "PUF", "{puf.puf}")) +
             assignments(assignment("PUF", raw_file_ref("R") + raw_file_ref("Q"))),
         true},
        {"no assignment", "", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        load(c.inputs + flash_devices(flash_device("CFGQ128", "FD", partition("PUF", "auto", "auto"))));
        std::string error;
        bool flag = false;
        EXPECT_EQ(ZYD_UTIL::check_partition_assignment(root(), root()->flash_devices.front()->flash_device.front()->partition.front(),
                                                       error, flag),
                  c.passes);
        EXPECT_EQ(error, c.passes ? "" : "Missing puf file for partition PUF");
    }
}

TEST_F(PartitionCheck, ProvisioningBitstreamsComeFirstAndNotAlone)
{
    const char* application = "zk.rbf";
    // The limit of 2 counts partitions, not distinct files, so the same file in three partitions
    // exceeds it. Being first means standing ahead of the user partitions that hold something
    // else: two in a row pass before the application, but an unassigned partition ahead of them
    // counts as a place taken.
    const struct
    {
        const char* name;
        std::vector<const char*> files; // one user partition each, in order; null: no assignment
        std::string sentence;
    } cases[] = {
        {"a provisioning bitstream alone", {"zk_provision.rbf"},
         "Application image is required when non-JTAG provisioning bitstream is included."},
        {"provisioning, then application", {"zk_provision.rbf", application}, ""},
        {"application, then provisioning", {application, "zk_provision.rbf"},
         "non-JTAG provisioning bitstream should be the first application image."},
        {"an unassigned partition first", {nullptr, "zk_provision.rbf", application},
         "non-JTAG provisioning bitstream should be the first application image."},
        {"two, then application", {"zk_provision.rbf", "zk_provision2.rbf", application}, ""},
        {"three", {"zk_provision.rbf", "zk_provision2.rbf", "zk_provision3.rbf", application},
         "Exceed the maximum numbers of 2 allowed non-JTAG provisioning bitstream inserted."},
        {"the same file twice", {"zk_provision.rbf", "zk_provision.rbf", "zk_provision.rbf", application},
         "Exceed the maximum numbers of 2 allowed non-JTAG provisioning bitstream inserted."},
        {"an SRAM object file is no provisioning bitstream", {"zk.sof", application}, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A reserved partition ahead of the user partitions is passed over.
        std::string bitstream_list, assignment_list, partition_list = partition("BOOT_INFO", "auto", "auto", "reserved=\"true\"");
        for (std::size_t i = 0; i < c.files.size(); ++i)
        {
            // Partition P0 gets bitstream BP0 and so on. A file used twice thus appears as two
            // bitstreams, which lets a case repeat a file without repeating an id.
            const std::string id = "P" + std::to_string(i);
            partition_list += partition(id, "auto", "auto");
            // The partition is already in the list at this point, so a null entry leaves an empty
            // partition that keeps its place in the order.
            if (c.files[i] == nullptr)
                continue;
            bitstream_list += bitstream("B" + id, std::string("{") + c.files[i] + "}");
            assignment_list += assignment(id, bitstream_ref("B" + id));
        }
        load(bitstreams(bitstream_list) + assignments(assignment_list) + flash_devices(flash_device("CFGQ128", "FD", partition_list)));
        std::string error;
        bool flag = false;
        // The list goes in as it stands, with the reserved BOOT_INFO at its head. P0 is therefore
        // the second partition of the device and still counts as first.
        EXPECT_EQ(ZYD_UTIL::check_dpb_partitions(root(), root()->flash_devices.front()->flash_device.front()->partition, error, flag),
                  c.sentence.empty());
        EXPECT_EQ(error, c.sentence);
        EXPECT_TRUE(msg_capture::internal_errors().empty());
    }
}
