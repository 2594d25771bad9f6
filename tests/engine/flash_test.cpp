// The flash-device checks: the layout kind of every flash device, the targeted configuration
// device, its page numbers and the inputs of its partitions.
#include "setup_text.h"

#include <filesystem>

#include "standin_journal.h"

using namespace setup_text;

namespace
{
// Both strings are pieces of setup text joined by plain concatenation, so a case can swap the mode
// or leave out the loader without touching the rest.
const std::string AS_X4 = settings("ASX4");
const std::string ZK_LOADER = flash_loader("ZK1SG280LN2");

std::string page(unsigned number) { return "page=\"" + std::to_string(number) + "\""; }

// Images of the remote-update device, each assigned to its partition with its page.
struct PLACED
{
    // Used twice by placed_setup, as the name of the partition and in the assignment that points
    // at it, so the two match by construction.
    const char* partition;
    // The bare name; placed_setup adds the braces, so "zk.sof" reaches the setup text as
    // "{zk.sof}".
    const char* file;
    unsigned page;
};

// Ids come from the position in the list: the first image becomes B0, the second B1. Bitstreams,
// assignments and partitions keep the order of the list, so a case that depends on which image
// comes first is written by ordering its images.
std::string placed_setup(const std::vector<PLACED>& images)
{
    std::string bitstream_list, assignment_list, partition_list;
    unsigned address = 0x10000;
    for (std::size_t i = 0; i < images.size(); ++i)
    {
        const std::string id = "B" + std::to_string(i);
        bitstream_list += bitstream(id, std::string("{") + images[i].file + "}");
        assignment_list += assignment(images[i].partition, bitstream_ref(id), page(images[i].page));
        // "0x" and eight hex digits with the terminator take 11 characters, so 16 hold any 32-bit
        // address.
        char start[16];
        std::snprintf(start, sizeof start, "0x%08X", address);
        partition_list += partition(images[i].partition, start, "auto");
        // Gives each partition a start of its own while its end stays "auto". Three images start
        // at 0x00010000, 0x00110000 and 0x00210000.
        address += 0x100000;
    }
    // The JIC output refers to the flash device by the id "FD", so that id has to stay the same in
    // both places.
    return AS_X4 + bitstreams(bitstream_list) + assignments(assignment_list) +
           flash_devices(ZK_LOADER + flash_device("CFGQ128", "FD", partition_list)) + output_files(output_file("JIC", flash_device_ref("FD")));
}

struct PAGE_LAYOUT
{
    const char* name;
    std::vector<PLACED> images;
    std::string sentence; // empty: passes
    // Expected separately from the sentence because a failure need not raise it: the lone factory
    // image fails with the flag still false.
    bool raises_flag;
};
} // namespace

using FlashCheck = SetupTest;

// Runs the page check directly on a loaded setup, so the sentences expected here come from that
// check and not from an earlier stage of a full check.
TEST_F(FlashCheck, PagesStartAtZeroWithoutGapsOrRepeats)
{
    // The sentences are compared as whole strings, so their wording is part of the expectation.
    // Two cases show finer rules. BOOT_INFO and FACTORY_IMAGE may both sit on page 0 without
    // counting as a repeat. In the last case P1 and P2 share page 1, yet the boot info is what
    // gets reported, not the repeated page.
    const std::vector<PAGE_LAYOUT> layouts = {
        {"pages 0 and 1", {{"P0", "zk.sof", 0}, {"P1", "zk2.sof", 1}}, "", false},
        {"pages 0 and 2", {{"P0", "zk.sof", 0}, {"P2", "zk2.sof", 2}},
         "Missing page 1 when adding SOF file. The page must be presented in sequence: 0,1,2...", true},
        {"pages 1 and 2", {{"P1", "zk.sof", 1}, {"P2", "zk2.sof", 2}}, "Missing page 0. Page 0 must be presented.", true},
        {"a factory image alone", {{"FACTORY_IMAGE", "zk.sof", 0}},
         "RSU is enabled (FACTORY_IMAGE exists), but there is only one page. Expects to have multiple images.", false},
        {"a factory image and another image on page 0", {{"P1", "zk.sof", 0}, {"FACTORY_IMAGE", "zk2.sof", 0}},
         "There are more than one SOF files have been assigned to page 0. One page can only has one SOF file.", true},
        {"two images on page 1", {{"FACTORY_IMAGE", "zk.sof", 0}, {"P1", "zk2.sof", 1}, {"P2", "zk3.sof", 1}},
         "There are more than one SOF files have been assigned to page 1. One page can only has one SOF file.", true},
        {"a factory image on page 1", {{"FACTORY_IMAGE", "zk.sof", 1}, {"P1", "zk2.sof", 0}},
         "FACTORY_IMAGE have been assigned to page 1. However, FACTORY_IMAGE must always be assigned to page 0.", true},
        {"a raw binary factory image without raw binary boot info", {{"FACTORY_IMAGE", "zk.rbf", 0}, {"P1", "zk.sof", 1}},
         "Missing boot info", true},
        {"a raw binary factory image with raw binary boot info",
         {{"BOOT_INFO", "zk_provision.rbf", 0}, {"FACTORY_IMAGE", "zk.rbf", 0}, {"P1", "zk.sof", 1}}, "", false},
        {"the boot info named first when the walk stops early",
         {{"FACTORY_IMAGE", "zk.rbf", 0}, {"P1", "zk.sof", 1}, {"P2", "zk2.sof", 1}}, "Missing boot info", true},
    };
    for (const PAGE_LAYOUT& layout : layouts)
    {
        SCOPED_TRACE(layout.name);
        load(placed_setup(layout.images));
        // Declared inside the loop so that text or a flag left by one layout cannot satisfy or
        // spoil the next.
        std::string error;
        bool flag = false;
        EXPECT_EQ(ZYD_UTIL::check_assignment_page_settings(root(), error, flag), layout.sentence.empty());
        EXPECT_EQ(error, layout.sentence);
        EXPECT_EQ(flag, layout.raises_flag);
        // A rejected layout must be reported through the error text alone; an internal error fails
        // the test even when the sentence is right.
        EXPECT_TRUE(msg_capture::internal_errors().empty());
    }
}

// The same custom device is checked three times: a pass, a failure on its partitions, and an
// output type that does not register it. Live objects are counted after the first two, so a device
// released on just one of those paths would be noticed.
TEST_F(FlashCheck, ACustomFlashDeviceLivesForTheCheckOnly)
{
    // The path is unique to this test, so the device definition written there is not picked up by
    // the setups of other tests.
    const std::string dir = file("custom_db");
    std::filesystem::create_directories(dir);
    image_files::write_bytes(dir + "/" + GFPDB_MGR::CUSTOM_FILE_NAME, "MYQ256 10 0x2000000\n");
    // The two parameters are what the three runs vary: the assignments and the output type. The
    // database folder, the image and the device stay the same, so a different result comes from
    // those two.
    const auto setup = [&dir](const std::string& assignment_list, const std::string& type) {
        return element("settings", "mode=\"ASX4\" custom_db_dir=\"" + dir + "\"") + bitstreams(bitstream("B1", "{zk.sof}")) +
               assignment_list + flash_devices(ZK_LOADER + flash_device("MYQ256", "FD", partition("P1", "0x00010000", "auto"))) +
               output_files(output_file(type, flash_device_ref("FD")));
    };
    // The count is compared with its value at the start and not with zero, so devices already
    // alive for other reasons do not matter.
    const long live_before = STANDIN_JOURNAL::live(STANDIN_LIVE_CUSTOM_DEVICE);
    // A pass, and a failure after the device was registered.
    load(setup(assignments(assignment("P1", bitstream_ref("B1"))), "JIC"));
    CHECKED checked = check(true);
    EXPECT_TRUE(checked.passed) << checked.sentence;
    EXPECT_EQ(STANDIN_JOURNAL::live(STANDIN_LIVE_CUSTOM_DEVICE), live_before);
    // Without an assignment the check fails on the partitions of MYQ256. The sentence is about
    // partitions, not an unrecognized device, which shows that the name had been resolved by then.
    load(setup("", "JIC"));
    checked = check(true);
    EXPECT_EQ(checked.sentence, "There is no assignment for any flash partition. Please add the partition or assign the input file to "
                                "the partition in Configuration Device tab.");
    EXPECT_EQ(STANDIN_JOURNAL::live(STANDIN_LIVE_CUSTOM_DEVICE), live_before);
    // Besides the live count, the name itself must be gone from the device index; a leftover entry
    // would make the last run below recognize MYQ256.
    EXPECT_EQ(PGM_DEVICE_INDEX::lookup_device("MYQ256", nullptr), nullptr);
    // Only a flash image registers it; for a programmer object file the name is unknown.
    load(setup(assignments(assignment("P1", bitstream_ref("B1"))), "POF"));
    EXPECT_EQ(check(true).sentence, "Unrecognized configuration device MYQ256.");
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

TEST_F(FlashCheck, TheFirstImageDecidesBetweenMbrEntriesAndPartitions)
{
    // Has to come before the cases: the first two expect the MBR layout to be on offer for the
    // image in ASX4 mode.
    offer_mbr_layout();
    // The two devices share type and id and differ just in what they contain, an MBR entry or a
    // plain partition, which is the distinction under test.
    const std::string mbr_device = flash_device("CFGQ128", "FD", mbr("MBR", "MBR", "0x00000000", "0x00007FFF"));
    const std::string partition_device = flash_device("CFGQ128", "FD", partition("P1", "0x00010000", "auto"));
    // The bodies have no assignments and no output file, since this check looks at the kind of
    // layout before any input matters. With key.vky the expected text is the layout sentence, not
    // the one from the failed precheck. A device with neither entries nor partitions passes here;
    // its emptiness is reported by check_flash_devices.
    const struct
    {
        const char* name;
        std::string body;
        std::string sentence;
    } cases[] = {
        {"MBR entries where the MBR layout is offered",
         AS_X4 + bitstreams(bitstream("B1", "{zk.sof}")) + flash_devices(mbr_device), ""},
        {"partitions where only the MBR layout is offered",
         AS_X4 + bitstreams(bitstream("B1", "{zk.sof}")) + flash_devices(partition_device),
         "The target device only support flash partitions with MBR structure."},
        {"MBR entries outside Active Serial x4",
         settings("ASX1") + bitstreams(bitstream("B1", "{zk.sof}")) + flash_devices(mbr_device),
         "The target device does not support flash partitions with MBR structure."},
        {"MBR entries for an image that cannot be prechecked: its sentence is replaced",
         AS_X4 + bitstreams(bitstream("B1", "{key.vky}")) + flash_devices(mbr_device),
         "The target device does not support flash partitions with MBR structure."},
        {"MBR entries without any image", AS_X4 + flash_devices(mbr_device),
         "The target device does not support flash partitions with MBR structure."},
        {"no flash device list", AS_X4 + bitstreams(bitstream("B1", "{zk.sof}")), "Missing flash partition"},
        {"a device of neither kind", AS_X4 + bitstreams(bitstream("B1", "{zk.sof}")) + flash_devices(flash_device("CFGQ128", "FD", "")),
         ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        load(c.body);
        std::string error;
        bool flag = false;
        EXPECT_EQ(ZYD_UTIL::check_flash_partitions(root(), error, flag), c.sentence.empty());
        EXPECT_EQ(error, c.sentence);
        // The flag stays down for the failing cases too, unlike in the page check.
        EXPECT_FALSE(flag);
    }
}

TEST_F(FlashCheck, TheTargetedDeviceAndTheInputsOfItsPartitions)
{
    const std::string image = bitstreams(bitstream("B1", "{zk.sof}"));
    const std::string assigned = assignments(assignment("P1", bitstream_ref("B1")));
    // Keeps the loader and the id "FD" fixed, so a case changes the device type or its partitions
    // and nothing else.
    const auto device = [](const std::string& type, const std::string& partitions) {
        return flash_devices(ZK_LOADER + flash_device(type, "FD", partitions));
    };
    const std::string p1 = partition("P1", "0x00010000", "auto");
    // Each case departs from the first, passing one. An empty device gives "Missing flash
    // partition", while a device holding just UFM gets past that point and fails for having no
    // assignment. An assignment that exists but names no input is a third situation, with a
    // sentence that names the partition and no flag.
    const struct
    {
        const char* name;
        std::string body;
        // Separate from the body so that a case can ask for an id the setup does not hold: FD2
        // against a device called FD.
        const char* flash_device_id;
        std::string sentence;
        bool raises_flag;
    } cases[] = {
        {"an assigned partition", image + assigned + device("CFGQ128", p1), "FD", "", false},
        {"an unknown device id", image + assigned + device("CFGQ128", p1), "FD2", "Unknown configuration device ID FD2.", true},
        {"no device type", image + assigned + device("", p1), "FD", "Missing configuration device setting.", false},
        {"a device of a family no output allows", image + assigned + device("QS6C120", p1), "FD",
         "Unrecognized configuration device QS6C120.", true},
        {"no partition", image + device("CFGQ128", ""), "FD",
         "Missing flash partition. Please add the partition and assign the input to the partition in Configuration Device tab.", true},
        {"a UFM partition alone needs no input", image + device("CFGQ128", partition("UFM", "auto", "auto")), "FD",
         "There is no assignment for any flash partition. Please add the partition or assign the input file to the partition in "
         "Configuration Device tab.",
         true},
        {"an assignment without input", image + assignments(assignment("P1", "")) + device("CFGQ128", p1), "FD",
         "Missing input setting for partition P1", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        load(c.body);
        // Built on the stack and not part of the loaded setup; it carries just the id, which the
        // check looks up under root().
        PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID reference(PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID);
        reference.value = c.flash_device_id;
        std::string error;
        bool flag = false;
        // QS6C120 is rejected because of this list, while CFGQ128 passes it. The MBR test below
        // hands over an empty list and CFGQ128 is still accepted.
        const std::vector<DEV_FAMILY_ENUM> families = {DEV_FAMILY_NORVEX_CFI, DEV_FAMILY_ASC};
        EXPECT_EQ(ZYD_UTIL::check_flash_devices(root(), &reference, {FIO_SOF_FILE}, families, error, flag), c.sentence.empty());
        EXPECT_EQ(error, c.sentence);
        EXPECT_EQ(flag, c.raises_flag);
        EXPECT_TRUE(msg_capture::internal_errors().empty());
    }
}

TEST_F(FlashCheck, TheReservedConfigurationEntryNeedsAnInput)
{
    offer_mbr_layout();
    // Serves as the entry's name and as part of the expected sentence, so the two cannot drift
    // apart.
    const std::string config = "PARTITION_A2 (CONFIG)";
    const std::string head = AS_X4 + bitstreams(bitstream("B1", "{zk.sof}"));
    // The device holds two MBR entries back to back: the first ends at 0x00007FFF and the second
    // starts at 0x00008000. The partitions under test are nested inside the second entry, not
    // placed directly in the device.
    const auto device = [&config](const std::string& type, const std::string& inner) {
        return flash_devices(ZK_LOADER + flash_device("CFGQ128", "FD",
                                                      mbr("MBR", "MBR", "0x00000000", "0x00007FFF") +
                                                          mbr(config, type, "0x00008000", "0x00FE7FFF", inner)));
    };
    const std::string inner = partition("P1", "0x00000000", "auto") + partition("P2", "0x00100000", "auto");
    const std::string no_input =
        "There is no assignment for " + config + ". Please assign an input file to the partition or remove the partition if it is not required.";
    // One input is enough: P2 is assigned, P1 is not, and the entry passes. The type decides, not
    // the name, since the same name with type 0x0C passes while empty. An assignment of P1 without
    // input is reported with its own sentence instead of the general one for the entry.
    const struct
    {
        const char* name;
        std::string body;
        std::string sentence;
    } cases[] = {
        {"an input in one of its partitions", head + assignments(assignment("P2", bitstream_ref("B1"))) + device("0xA2", inner), ""},
        {"no input in its partitions", head + device("0xA2", inner), no_input},
        {"no partition", head + device("0xA2", ""), no_input},
        {"an entry of that name of another type", head + device("0x0C", ""), ""},
        {"the first failing assignment of the entry", head + assignments(assignment("P1", "")) + device("0xA2", inner),
         "Missing input setting for partition P1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        load(c.body);
        PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID reference(PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID);
        reference.value = "FD";
        std::string error;
        bool flag = false;
        // The flag is passed because the call needs it, but its value is not compared in this
        // test.
        EXPECT_EQ(ZYD_UTIL::check_flash_devices(root(), &reference, {FIO_SOF_FILE}, {}, error, flag), c.sentence.empty());
        EXPECT_EQ(error, c.sentence);
        EXPECT_TRUE(msg_capture::internal_errors().empty());
    }
}
