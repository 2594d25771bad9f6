// The whole-setup check as the front ends run it, aloud and quietly: the sentence, what is
// posted, both flags, and never an internal error.
#include "setup_text.h"

#include <filesystem>

#include "zyd_msgs.h"

using namespace setup_text;

namespace
{
// Reads the text of a message and then deletes it, so the pointer must not be used again by the
// caller. The expected messages are built by the same MSG_ZYD functions that name the messages,
// and are then compared with the posted ones as plain text.
std::string shown(MSG_BASE* message)
{
    const std::string text = message->get_shown_text();
    delete message;
    return text;
}

// An image of a supported family to a raw binary file: the smallest good setup.
const std::string IMAGE_TO_RBF = bitstreams(bitstream("B1", "{qs.sof}")) + output_files(output_file("RBF", bitstream_ref("B1")));

// The same setup as IMAGE_TO_RBF apart from the firmware source, so a different verdict can only
// come from that attribute. Several paths go into the one text, parted by semicolons.
std::string image_to_rbf_with_firmware(const std::string& fw_source)
{
    return bitstreams(bitstream("B1", "{qs.sof}", "fw_source=\"" + fw_source + "\"")) +
           output_files(output_file("RBF", bitstream_ref("B1")));
}

// An Active Serial x4 image in partition P1 of a built-in configuration device, as a JIC file.
std::string flash_setup(const std::string& settings_text, const std::string& loaders, const std::string& type = "JIC",
                        const std::string& flash = "CFGQ128")
{
    // The parts find each other by name: B1 ties the image to its assignment, P1 ties the
    // assignment to the partition, and FD ties the flash device to the output file. A caller who
    // changes one of these names has to change both places. An empty settings text leaves the
    // settings element out altogether, which is a case of its own in the table below.
    return settings_text + bitstreams(bitstream("B1", "{zk.sof}")) + assignments(assignment("P1", bitstream_ref("B1"))) +
           flash_devices(loaders + flash_device(flash, "FD", partition("P1", "0x00010000", "auto"))) +
           output_files(output_file(type, flash_device_ref("FD")));
}

const std::string AS_X4 = settings("ASX4");
// The loader fits the family of the zk images. The table also tries a QS6C120 loader with the same
// image, and that one is refused because the families do not match.
const std::string ZK_LOADER = flash_loader("ZK1SG280LN2");

// Three images of a remote-update layout whose user partitions end "auto".
std::string remote_update_setup()
{
    // The factory image ends at 0x001FFFFF, one byte before P1 starts at 0x00200000, and P2
    // follows 2 MiB later, so no fixed range touches another. Pages 0, 1 and 2 go to the factory
    // image, P1 and P2. With the layout itself good, what remains is the warning that names the
    // two partitions ending in auto, in the order "P1,P2".
    return AS_X4 +
           bitstreams(bitstream("B0", "{zk.sof}") + bitstream("B1", "{zk2.sof}") + bitstream("B2", "{zk3.sof}")) +
           assignments(assignment("FACTORY_IMAGE", bitstream_ref("B0"), "page=\"0\"") +
                       assignment("P1", bitstream_ref("B1"), "page=\"1\"") + assignment("P2", bitstream_ref("B2"), "page=\"2\"")) +
           flash_devices(ZK_LOADER + flash_device("CFGQ128", "FD",
                                                  partition("FACTORY_IMAGE", "0x00010000", "0x001FFFFF", "fixed_e_addr=\"true\"") +
                                                      partition("P1", "0x00200000", "auto") +
                                                      partition("P2", "0x00400000", "auto"))) +
           output_files(output_file("JIC", flash_device_ref("FD")));
}

// An MBR layout without a configuration-data entry, a raw binary file in a user entry.
std::string mbr_setup_without_config_data()
{
    // P1 starts right behind the MBR entry and spans 0x00027FFF - 0x00008000 + 1 = 0x20000 bytes,
    // or 128 KiB, so the raw file of 102400 bytes fits. The image B1 is declared but assigned to
    // no entry. That leaves the absent configuration entry as the one thing to report, and it is a
    // warning, not a refusal.
    return AS_X4 + bitstreams(bitstream("B1", "{zk.sof}")) + raw_files(raw_file("R1", "RBF", "{data.rbf}")) +
           assignments(assignment("P1", raw_file_ref("R1"))) +
           flash_devices(ZK_LOADER + flash_device("CFGQ128", "FD",
                                                  mbr("MBR", "MBR", "0x00000000", "0x00007FFF") +
                                                      mbr("P1", "0x0C", "0x00008000", "0x00027FFF"))) +
           output_files(output_file("JIC", flash_device_ref("FD")));
}

// One row of the table. A row that fails with an empty sentence is no contradiction: the firmware
// source checks report through their own messages and give no sentence. The sentence itself is
// posted only when the check runs aloud, so it does not belong in own_messages.
struct WHOLE_SETUP
{
    const char* name;
    std::string body;
    bool passes;
    std::string sentence;
    std::vector<std::string> own_messages; // what the checks post themselves, aloud or quiet
    bool mbr_layout = false;
};
} // namespace

using WholeCheck = SetupTest;

TEST_F(WholeCheck, GivesOneSentenceForTheFirstProblemAloudOrQuiet)
{
    // Neither file is created here. Both must be reported, in the order of the attribute, so the
    // check may not stop at the first missing one.
    const std::string missing_a = file("missing_a.zip"), missing_b = file("missing_b.zip");
    // Shared by the row without any settings and the row whose mode is "_INVALID__": in both the
    // mode counts as KWST x8, which cannot go with a JIC file.
    const std::string misfit = "Configuration mode 'KWST x8' does not support output file type '.jic'";
    // Several rows stand in pairs that mark where a rule begins. Chip select 3 passes and 4 is
    // refused; two flash loaders are refused for a JIC file and pass for a POF file; a JAM file
    // needs a helper device for a public root key but not for an image. When a rule changes, both
    // rows of its pair should be looked at.
    const std::vector<WHOLE_SETUP> setups = {
        {"an image to a raw binary file", IMAGE_TO_RBF, true, "", {}},
        {"an Active Serial x4 flash image", flash_setup(AS_X4, ZK_LOADER), true, "", {}},
        {"no output file", bitstreams(bitstream("B1", "{qs.sof}")), false,
         "Missing output file setting. Please select the output file type in Output Files tab.", {}},
        {"no input file", output_files(output_file("RBF", bitstream_ref("B1"))), false,
         "Missing input file setting. Please add the input file(s) into Input Files tab.", {}},
        {"three firmware sources", image_to_rbf_with_firmware("{fw.zip};{fw.zip};{fw.zip}"), false, "",
         {shown(MSG_ZYD::E::GENERIC_ERROR("Firmware source", "Invalid Firmware source provided. The fw_source argument only able "
                                                             "to accept up to 2 zip file paths."))}},
        {"a firmware source of 4095 bytes", image_to_rbf_with_firmware("{fw_small.zip}"), false, "",
         {shown(MSG_ZYD::E::INVALID_FILE(FIO_PATH(input("fw_small.zip")).fullpath()))}},
        {"two missing firmware sources", image_to_rbf_with_firmware(missing_a + ";" + missing_b), false, "",
         {shown(MSG_ZYD::E::FILE_MISSING(missing_a)), shown(MSG_ZYD::E::FILE_MISSING(missing_b))}},
        {"a firmware source that is no ZIP file", image_to_rbf_with_firmware("{qs.sof}"), false, "",
         {shown(MSG_ZYD::E::INVALID_FILE(FIO_PATH(input("qs.sof")).fullpath()))}},
        {"two firmware sources of 4096 bytes and more", image_to_rbf_with_firmware("{fw.zip};{fw2.zip}"), true, "", {}},
        {"a flash image without settings: KWST x8", flash_setup("", ZK_LOADER), false, misfit, {}},
        // A raw-file kind is no output type: it has no extension, and its word is named.
        {"an output file of a raw-file kind", bitstreams(bitstream("B1", "{qs.sof}")) + output_files(output_file("ZIP", bitstream_ref("B1"))),
         false, "Configuration mode 'KWST x8' does not support output file type 'ZIP'", {}},
        {"a flash image with an empty mode: KWST x8", flash_setup(settings("_INVALID__"), ZK_LOADER), false, misfit, {}},
        {"a helper device no database knows",
         bitstreams(bitstream("B1", "{qs.sof}")) + output_files(output_file("RBF", bitstream_ref("B1"), "device=\"NOPE\"")), false,
         "Helper device 'NOPE' is not supported.", {}},
        {"a helper image of no subtype", AS_X4 + bitstreams(bitstream("B1", "{zk.sof}")) + output_files(output_file("HELPER_RBF", "")),
         false, "Missing 'subtype' option or user have specified an invalid helper image type.", {}},
        {"a FUSE helper image without a device",
         AS_X4 + bitstreams(bitstream("B1", "{zk.sof}")) + output_files(output_file("HELPER_RBF", "", "subtype=\"FUSE\"")), false,
         "Missing 'helper_device' option or user have specified an invalid value.", {}},
        {"a helper image for a family it does not serve",
         AS_X4 + bitstreams(bitstream("B1", "{zk.sof}")) +
             output_files(output_file("HELPER_RBF", "", "subtype=\"FUSE\" device=\"SV10GX220\"")),
         false, "Helper image is not supported on device 'SV10GX220'.", {}},
        {"a command-line helper image on chip select 3",
         bitstreams(bitstream("B1", "{zk.sof}")) +
             output_files(output_file("HELPER_RBF_CMD", "", "subtype=\"QSPI\" device=\"ZK1SG280LN2\" qspi_cs=\"3\"")),
         true, "", {}},
        {"a command-line helper image on chip select 4",
         bitstreams(bitstream("B1", "{zk.sof}")) +
             output_files(output_file("HELPER_RBF_CMD", "", "subtype=\"QSPI\" device=\"ZK1SG280LN2\" qspi_cs=\"4\"")),
         false, "Invalid chip select value '4', Specify a valid chip select value in the range of 0 to 3", {}},
        {"a JAM file of a public root key needs a helper device",
         bitstreams(bitstream("B1", "{key.vky}")) + output_files(output_file("JAM", bitstream_ref("B1"))), false,
         "Missing 'helper_device' option or user have specified an invalid value.", {}},
        {"a JAM file of an image", bitstreams(bitstream("B1", "{qs.sof}")) + output_files(output_file("JAM", bitstream_ref("B1"))), true,
         "", {}},
        {"a JAM file of certificates alone", element("certs", "", element("cert", "", "{key.vky}")) + output_files(output_file("JAM", "")),
         false, "Missing input setting in output element", {}},
        {"output types without a common input type",
         bitstreams(bitstream("B1", "{qs.sof}")) +
             output_files(output_file("RBF", bitstream_ref("B1")) + output_file("PRRBF", bitstream_ref("B1"))),
         false, "Output file conflict due to input file type not match", {}},
        {"an output file with both targets",
         bitstreams(bitstream("B1", "{qs.sof}")) + output_files(output_file("RBF", bitstream_ref("B1") + flash_device_ref("FD"))),
         false, "Conflict input setting in output element, both flash_device_id and bitstream_id are set in output element", {}},
        {"a flash device as the target of a file that is not for flash",
         bitstreams(bitstream("B1", "{qs.sof}")) + output_files(output_file("RBF", flash_device_ref("FD"))), false,
         "Conflict input setting in output element, flash_device_id is set, however the output file is not flash programming file.",
         {}},
        {"a bitstream as the target of a flash file",
         AS_X4 + bitstreams(bitstream("B1", "{zk.sof}")) + flash_devices(ZK_LOADER) + output_files(output_file("JIC", bitstream_ref("B1"))),
         false, "Conflict input setting in output element, bitstream_id is set, however the output file is flash programming file.",
         {}},
        {"an output file without a target", bitstreams(bitstream("B1", "{qs.sof}")) + output_files(output_file("RBF", "")), false,
         "Missing input setting in output element", {}},
        {"two flash loaders", flash_setup(AS_X4, ZK_LOADER + ZK_LOADER), false, "Found multiple flash loaders, however only allow one.",
         {}},
        {"two flash loaders where no output type needs one", flash_setup(AS_X4, ZK_LOADER + ZK_LOADER, "POF"), true, "", {}},
        {"a flash loader of another family", flash_setup(AS_X4, flash_loader("QS6C120")), false,
         "The selected flash loader and input file device family (Zerkvarn) do not match.", {}},
        {"an unknown configuration device of a JIC file", flash_setup(AS_X4, ZK_LOADER, "JIC", "NOSUCHFLASH"), false,
         "Unrecognized configuration device NOSUCHFLASH. If this is a custom-defined configuration device, ensure that you have "
         "set the correct custom database directory.",
         {}},
        {"an unknown configuration device of a POF file", flash_setup(AS_X4, ZK_LOADER, "POF", "NOSUCHFLASH"), false,
         "Unrecognized configuration device NOSUCHFLASH.", {}},
        {"auto-addressed partitions of a remote-update layout", remote_update_setup(), true, "",
         {shown(MSG_ZYD::W::AUTO_ADDRESSING_MODE("P1,P2"))}},
        {"an MBR layout without configuration data in Active Serial x4", mbr_setup_without_config_data(), true, "",
         {shown(MSG_ZYD::W::MBR_MISSING_CONFIG_DATA_PARTITION())}, true},
    };
    // Both ways of running must agree on the verdict, the sentence and the two flags; they may
    // differ only in what is posted.
    for (const WHOLE_SETUP& setup : setups)
        for (const bool quiet : {false, true})
        {
            SCOPED_TRACE(std::string(setup.name) + (quiet ? ", quiet" : ", aloud"));
            // Set for each run, to false as well as to true, so that a row does not depend on the
            // one before it.
            offer_mbr_layout(setup.mbr_layout);
            // Loaded again for the quiet run, which therefore does not start from a setup that the
            // loud check has already worked on.
            load(setup.body);
            const CHECKED checked = check(quiet);
            EXPECT_EQ(checked.passed, setup.passes);
            EXPECT_EQ(checked.sentence, setup.sentence);
            // Saving and generating are both tied to the verdict: no row passes with one of them
            // withheld, and none fails with one of them granted.
            EXPECT_EQ(checked.may_save, setup.passes);
            EXPECT_EQ(checked.may_generate, setup.passes);
            // The checks' own messages come first and the sentence last, since the lists are
            // compared in order. Chip select 4, for example, posts one error aloud and nothing
            // when quiet, while two missing firmware files post the same two errors both ways.
            std::vector<std::string> expected = setup.own_messages;
            if (!quiet && !setup.sentence.empty())
                expected.push_back(shown(MSG_ZYD::E::SETTINGS_CHECK_ERROR(setup.sentence)));
            EXPECT_EQ(posted(), expected);
            EXPECT_TRUE(msg_capture::internal_errors().empty());
        }
}

namespace
{
// Takes the first 32 KiB, 0x0000 to 0x7FFF, which is why the entries placed behind it in the rows
// below start at 0x00008000.
const std::string MBR_ENTRY = mbr("MBR", "MBR", "0x00000000", "0x00007FFF");
// The name is only a label for the sentences. What makes an entry the configuration entry is the
// type passed beside it: the entry named A2B counts as one too, because its type 162 equals 0xA2.
const std::string CONFIG = "PARTITION_A2 (CONFIG)";
const std::string LITTLEFS = "PARTITION_48 (LITTLEFS)";

// An Active Serial x4 JIC file of a flash device of the type holding the entries or partitions,
// with the inputs (raw files and assignments) given.
std::string flash_layout_setup(const std::string& layout, const std::string& inputs = "", const std::string& flash = "CFGQ128",
                               const std::string& settings_text = AS_X4)
{
    // The image B1 is declared in each of these setups, but it lands in a partition only when the
    // inputs assign it. Rows that test the layout alone can therefore leave the inputs empty. The
    // output is a JIC file, so exactly one loader is put in front of the flash device.
    return settings_text + bitstreams(bitstream("B1", "{zk.sof}")) + inputs +
           flash_devices(ZK_LOADER + flash_device(flash, "FD", layout)) + output_files(output_file("JIC", flash_device_ref("FD")));
}

// P1 holds the image; the raw file R of the type is assigned to the partition or entry.
std::string image_and_raw_file(const std::string& owner, const std::string& type, const std::string& path)
{
    // The owner has to be named exactly as in the layout, and the layout needs a partition P1 for
    // the image. The raw file is called R because NO_PATH expects that name; an empty path is
    // passed on purpose by the rows that use it.
    return raw_files(raw_file("R", type, path)) +
           assignments(assignment("P1", bitstream_ref("B1")) + assignment(owner, raw_file_ref("R")));
}

// A data entry P1 of the type, with the raw file R assigned to it.
std::string data_entry(const std::string& s_addr, const std::string& e_addr, const std::string& type = "0x0C")
{
    // The type comes last here, with a default, whereas mbr takes it second. The rows on malformed
    // types pass their own text, which reaches the setup unchanged.
    return mbr("P1", type, s_addr, e_addr);
}

// The range is given as the check prints it: eight lower-case hexadecimal digits on each side, or
// the word auto for an open end. The default size, 0x01000000 or 16 MiB, is that of CFGQ128; rows
// on the custom device MYQ64 have to pass 0x00800000.
std::string past_flash(const std::string& owner, const std::string& range, const std::string& size = "0x01000000")
{
    return "'" + owner + "' address range " + range + " lies past the end of the flash device of " + size + " bytes.";
}

// The path is the resolved one from input(), not the name in braces that the setup text holds. The
// size is printed in decimal and the range in hexadecimal: a file of 100 KiB appears as 102400
// bytes.
std::string too_large(const std::string& path, std::uint64_t bytes, const std::string& range, const std::string& owner)
{
    return "The input file '" + path + "' of " + std::to_string(bytes) +
           " bytes does not fit in the address range " + range + " of '" + owner + "'.";
}

// The type is quoted as it was written, not as a number. That matters for a text such as 0x0Cz,
// which starts like a valid type and is refused for what follows.
std::string invalid_type(const std::string& type, const std::string& owner)
{
    return "Invalid type '" + type + "' for '" + owner + "'. The type of an MBR partition is a number from 0x00 to 0xFF.";
}

// One sentence serves an open partition, a fixed partition and an MBR entry. For the fixed ones it
// shows that a missing path is reported as such and not as a file that does not fit.
const std::string NO_PATH = "Missing file path for raw file 'R'. Specify the path of the raw file in Input Files tab.";

// Unlike WHOLE_SETUP, a row has no verdict of its own: an empty sentence means that the setup
// passes. The warnings are the complete list of what the check posts, so a row that leaves them
// out requires that nothing is posted. The MBR choice has no default and must be stated for each
// row.
struct LAYOUT_FAULT
{
    const char* name;
    std::string body;
    std::string sentence; // empty: passes
    bool mbr_layout;
    std::vector<std::string> warnings = {};
};
} // namespace

// What the setup alone decides of its layout is refused by the check with a sentence, never left
// to the writer or to an internal error.
TEST_F(WholeCheck, RefusesALayoutTheWriterCannotPlace)
{
    // A flash database of the test's own, with one device, MYQ64. Its file must be written before
    // a check that names the folder in its settings. The size 0x800000 is 8 MiB, half of CFGQ128,
    // so an end of 0x00FFFFFF is the last byte of the built-in device and far past the custom one.
    const std::string dir = file("custom_db");
    std::filesystem::create_directories(dir);
    image_files::write_bytes(dir + "/" + GFPDB_MGR::CUSTOM_FILE_NAME, "MYQ64 10 0x800000\n");
    const std::string custom_settings = element("settings", "mode=\"ASX4\" custom_db_dir=\"" + dir + "\"");
    const std::string p1_image = assignments(assignment("P1", bitstream_ref("B1")));
    // Leaves the first 64 KiB free and has an open end, so that the rows can add a second
    // partition behind it and put the fault there.
    const std::string p1 = partition("P1", "0x00010000", "auto");
    // Placed at address 0 of two flash devices in one row, which must pass: ranges are compared
    // within a device and not across devices.
    const std::string boot_info = partition("BOOT_INFO", "0x00000000", "auto", "reserved=\"true\"");
    // The inner partition's start counts from the start of its entry, so 0x00000000 means
    // 0x00008000 in the flash. The entry is 0x8000 bytes long, which is why a row with an inner
    // start of 0x00008000 is refused: that is the first byte behind the entry. The type has eight
    // digits to show that it is compared as a value.
    const std::string config_with_p1 = mbr(CONFIG, "0x000000A2", "0x00008000", "0x0000FFFF", partition("P1", "0x00000000", "auto"));
    // Ends are inclusive, so a size is end - start + 1. The range 00400000-0040ffff holds 65536
    // bytes and refuses a file of 102400, while 00400000-0041ffff holds 131072 and takes it. The
    // full range 00000000-ffffffff would need 0x100000000 bytes, which wraps to 0 in 32 bits and
    // is refused for that. In the overlap row the second partition starts at 0x4000, inside 0x0000
    // to 0x7FFF, and its open end is printed as 00000000.
    const std::vector<LAYOUT_FAULT> faults = {
        // entries and partitions inside their flash
        {"an MBR entry ending at 0xFFFFFFFF", flash_layout_setup(MBR_ENTRY + mbr(LITTLEFS, "0x48", "0x00FE8000", "0xFFFFFFFF")),
         past_flash(LITTLEFS, "[00fe8000-ffffffff]"), true},
        {"an MBR entry ending at the flash's last byte", flash_layout_setup(MBR_ENTRY + mbr(LITTLEFS, "0x48", "0x00FE8000", "0x00FFFFFF")),
         "", true, {shown(MSG_ZYD::W::MBR_MISSING_CONFIG_DATA_PARTITION())}},
        {"an MBR entry past a custom flash device, on the first check",
         flash_layout_setup(MBR_ENTRY + data_entry("0x00008000", "0x00FFFFFF"), "", "MYQ64", custom_settings),
         past_flash("P1", "[00008000-00ffffff]", "0x00800000"), true},
        {"a partition starting past the flash", flash_layout_setup(p1 + partition("P2", "0x01000000", "auto"), p1_image),
         past_flash("P2", "[01000000-auto]"), false},
        {"a partition ending past the flash", flash_layout_setup(p1 + partition("P2", "0x00F00000", "0x01FFFFFF"), p1_image),
         past_flash("P2", "[00f00000-01ffffff]"), false},
        {"a partition past a custom flash device",
         flash_layout_setup(p1 + partition("P2", "0x00800000", "auto"), p1_image, "MYQ64", custom_settings),
         past_flash("P2", "[00800000-auto]", "0x00800000"), false},
        {"a partition starting past its MBR entry",
         flash_layout_setup(MBR_ENTRY + mbr(CONFIG, "0xA2", "0x00008000", "0x0000FFFF", partition("P1", "0x00008000", "auto")), p1_image),
         "'P1' address range [00008000-auto] exceeds the MBR partition size [00008000-0000ffff]", true},
        // files larger than the fixed range they are given
        {"a raw binary file of 100 KiB in 64 KiB",
         flash_layout_setup(p1 + partition("P2", "0x00400000", "0x0040FFFF"), image_and_raw_file("P2", "RBF", "{data.rbf}")),
         too_large(input("data.rbf"), 102400, "[00400000-0040ffff]", "P2"), false},
        {"a hexadecimal file of 128 KiB in 64 KiB",
         flash_layout_setup(p1 + partition("P2", "0x00400000", "0x0040FFFF"), image_and_raw_file("P2", "HEX", "{data.hex}")),
         too_large(input("data.hex"), 0x20000, "[00400000-0040ffff]", "P2"), false},
        {"a raw binary file of 100 KiB in 128 KiB",
         flash_layout_setup(p1 + partition("P2", "0x00400000", "0x0041FFFF"), image_and_raw_file("P2", "RBF", "{data.rbf}")), "",
         false},
        {"an MBR entry whose start equals its end holding 100 KiB",
         flash_layout_setup(MBR_ENTRY + data_entry("0x00008000", "0x00008000"), raw_files(raw_file("R", "RBF", "{data.rbf}")) +
                                                                                    assignments(assignment("P1", raw_file_ref("R")))),
         too_large(input("data.rbf"), 102400, "[00008000-00008000]", "P1"), true},
        {"a raw binary file of 100 KiB in a file-system entry of its minimum, 64 KiB",
         flash_layout_setup(MBR_ENTRY + mbr(LITTLEFS, "0x48", "0x00008000", "0x00017FFF"),
                            raw_files(raw_file("R", "RBF", "{data.rbf}")) + assignments(assignment(LITTLEFS, raw_file_ref("R")))),
         too_large(input("data.rbf"), 102400, "[00008000-00017fff]", LITTLEFS), true},
        // partitions apart inside every MBR entry
        {"overlapping partitions in a data entry",
         flash_layout_setup(MBR_ENTRY + mbr("P0", "0x0C", "0x00008000", "0x0001FFFF",
                                            partition("I1", "0x00000000", "0x00007FFF") + partition("I2", "0x00004000", "auto"))),
         "Partition address range [00004000-00000000] conflicts with range [00000000-00007fff]", true},
        // addresses the writer's records cannot hold
        {"a fixed start of 0xFFFFFFFF", flash_layout_setup(p1 + partition("P2", "0xFFFFFFFF", "auto"), p1_image),
         "Invalid start address 0xFFFFFFFF for 'P2'. The writer takes this address for auto: set the start address to auto or below "
         "0xFFFFFFFF.",
         false},
        {"a partition of 4 GiB", flash_layout_setup(partition("P1", "0x00000000", "0xFFFFFFFF"), p1_image),
         "Invalid address range [00000000-ffffffff] for 'P1'. Its size of 0x100000000 bytes does not fit in 32 bits.", false},
        {"an MBR entry of 4 GiB", flash_layout_setup(MBR_ENTRY + data_entry("0x00000000", "0xFFFFFFFF")),
         "Invalid address range [00000000-ffffffff] for 'P1'. Its size of 0x100000000 bytes does not fit in 32 bits.", true},
        // MBR types are numbers of one byte, compared as values
        {"an MBR type that is no number", flash_layout_setup(MBR_ENTRY + data_entry("0x00008000", "0x0000FFFF", "xyz")),
         invalid_type("xyz", "P1"), true},
        {"an MBR type past one byte", flash_layout_setup(MBR_ENTRY + data_entry("0x00008000", "0x0000FFFF", "0x1A2")),
         invalid_type("0x1A2", "P1"), true},
        {"an MBR type with text after the number", flash_layout_setup(MBR_ENTRY + data_entry("0x00008000", "0x0000FFFF", "0x0Cz")),
         invalid_type("0x0Cz", "P1"), true},
        {"the configuration type written with eight digits", flash_layout_setup(MBR_ENTRY + config_with_p1, p1_image), "", true},
        {"an empty configuration entry of eight digits", flash_layout_setup(MBR_ENTRY + mbr(CONFIG, "0x000000A2", "0x00008000", "0x0000FFFF")),
         "There is no assignment for " + CONFIG + ". Please assign an input file to the partition or remove the partition if it is not "
                                                  "required.",
         true},
        {"two configuration entries, one of eight digits",
         flash_layout_setup(MBR_ENTRY + config_with_p1 + mbr("A2B", "162", "0x00010000", "0x00017FFF"), p1_image),
         "Only single MBR partition with type 0xA2 is allows in the flash.", true},
        // two flash devices are two address spaces
        // (an image of each on page 0, neither device of several images)
        {"two flash devices, each with BOOT_INFO and an image",
         AS_X4 + bitstreams(bitstream("B1", "{zk.sof}") + bitstream("B2", "{zk2.sof}")) +
             assignments(assignment("P1", bitstream_ref("B1")) + assignment("P2", bitstream_ref("B2"))) +
             flash_devices(ZK_LOADER + flash_device("CFGQ128", "FD1", boot_info + partition("P1", "0x00040000", "auto")) +
                           flash_device("CFGQ128", "FD2", boot_info + partition("P2", "0x00040000", "auto"))) +
             output_files(output_file("JIC", flash_device_ref("FD1")) + output_file("JIC", flash_device_ref("FD2"))),
         "", false},
        {"two images on one of two flash devices, without a factory image",
         AS_X4 + bitstreams(bitstream("B1", "{zk.sof}") + bitstream("B2", "{zk2.sof}")) +
             assignments(assignment("P1", bitstream_ref("B1")) + assignment("P2", bitstream_ref("B2"))) +
             flash_devices(ZK_LOADER + flash_device("CFGQ128", "FD1", boot_info + partition("P1", "0x00040000", "0x0007FFFF") +
                                                                          partition("P2", "0x00080000", "auto")) +
                           flash_device("CFGQ128", "FD2", boot_info)) +
             output_files(output_file("JIC", flash_device_ref("FD1"))),
         "Multiple SOF files been assigned to the flash device. However, the flash device does not have remote update feature "
         "enabled. Make sure there is only one SOF file been assigned to device flash partition. If you want to create the "
         "programming file for remote update, make sure there are multiple SOF files being added into Input Files tab, then you "
         "remove the existing flash device and add the new flash device again in Configuration Device tab.",
         false},
        // raw files name a file
        {"a raw binary file without a path in a partition",
         flash_layout_setup(p1 + partition("P2", "0x00400000", "auto"), image_and_raw_file("P2", "RBF", "")), NO_PATH, false},
        {"a hexadecimal file without a path in a fixed partition",
         flash_layout_setup(p1 + partition("P2", "0x00400000", "0x0040FFFF"), image_and_raw_file("P2", "HEX", "")), NO_PATH, false},
        {"a hexadecimal file without a path in an MBR entry",
         flash_layout_setup(MBR_ENTRY + data_entry("0x00008000", "0x0000FFFF"),
                            raw_files(raw_file("R", "HEX", "")) + assignments(assignment("P1", raw_file_ref("R")))),
         NO_PATH, true},
        // unsigned numbers print unsigned
        {"a page past 2^31",
         AS_X4 + bitstreams(bitstream("B0", "{zk.sof}") + bitstream("B1", "{zk2.sof}")) +
             assignments(assignment("FACTORY_IMAGE", bitstream_ref("B0"), "page=\"3000000000\"") +
                         assignment("P1", bitstream_ref("B1"), "page=\"1\"")) +
             flash_devices(ZK_LOADER + flash_device("CFGQ128", "FD", partition("FACTORY_IMAGE", "0x00010000", "0x001FFFFF") +
                                                                         partition("P1", "0x00200000", "0x003FFFFF"))) +
             output_files(output_file("JIC", flash_device_ref("FD"))),
         "FACTORY_IMAGE have been assigned to page 3000000000. However, FACTORY_IMAGE must always be assigned to page 0.", false},
        {"a chip select of 0xFFFFFFFF",
         bitstreams(bitstream("B1", "{zk.sof}")) +
             output_files(output_file("HELPER_RBF_CMD", "", "subtype=\"QSPI\" device=\"ZK1SG280LN2\" qspi_cs=\"4294967295\"")),
         "Invalid chip select value '4294967295', Specify a valid chip select value in the range of 0 to 3", false},
    };
    // Rows that pass are as important as the faults beside them: they keep a stricter check from
    // refusing a layout that just fits.
    for (const LAYOUT_FAULT& fault : faults)
    {
        SCOPED_TRACE(fault.name);
        offer_mbr_layout(fault.mbr_layout);
        // Each setup is checked as the first of the run: no flash database is in use before it.
        GFPDB_MGR::set_db_custom_dir("");
        // Loading comes after the two settings above, so that neither the MBR choice nor a custom
        // flash folder of the previous row is in force when this setup is read.
        load(fault.body);
        // Run quietly, so the sentence comes back in the result and is not posted; posted messages
        // can then be compared with the row's warnings alone.
        const CHECKED checked = check(true);
        // The verdict and the sentence are checked against the same field, so a refusal without a
        // sentence fails here as surely as a sentence on a setup that passes.
        EXPECT_EQ(checked.passed, fault.sentence.empty());
        EXPECT_EQ(checked.sentence, fault.sentence);
        // A refused row expects no warning, even where its layout lacks a configuration entry. The
        // file-system entry at the end of the flash shows both sides: ending at 0x00FFFFFF it
        // passes with that warning, ending at 0xFFFFFFFF it gives the sentence alone.
        EXPECT_EQ(posted(), fault.warnings);
        // A fault caught only by an internal error would be caught too late, even if the sentence
        // were right.
        EXPECT_TRUE(msg_capture::internal_errors().empty());
    }
}
