// The whole-setup check as the front ends run it, aloud and quietly: the sentence, what is
// posted, both flags, and never an internal error.
#include "setup_text.h"

#include "zyd_msgs.h"

using namespace setup_text;

namespace
{
std::string shown(MSG_BASE* message)
{
    const std::string text = message->get_shown_text();
    delete message;
    return text;
}

// An image of a supported family to a raw binary file: the smallest good setup.
const std::string IMAGE_TO_RBF = bitstreams(bitstream("B1", "{qs.sof}")) + output_files(output_file("RBF", bitstream_ref("B1")));

std::string image_to_rbf_with_firmware(const std::string& fw_source)
{
    return bitstreams(bitstream("B1", "{qs.sof}", "fw_source=\"" + fw_source + "\"")) +
           output_files(output_file("RBF", bitstream_ref("B1")));
}

// An Active Serial x4 image in partition P1 of a built-in configuration device, as a JIC file.
std::string flash_setup(const std::string& settings_text, const std::string& loaders, const std::string& type = "JIC",
                        const std::string& flash = "CFGQ128")
{
    return settings_text + bitstreams(bitstream("B1", "{zk.sof}")) + assignments(assignment("P1", bitstream_ref("B1"))) +
           flash_devices(loaders + flash_device(flash, "FD", partition("P1", "0x00010000", "auto"))) +
           output_files(output_file(type, flash_device_ref("FD")));
}

const std::string AS_X4 = settings("ASX4");
const std::string ZK_LOADER = flash_loader("ZK1SG280LN2");

// Three images of a remote-update layout whose user partitions end "auto".
std::string remote_update_setup()
{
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
    return AS_X4 + bitstreams(bitstream("B1", "{zk.sof}")) + raw_files(raw_file("R1", "RBF", "{data.rbf}")) +
           assignments(assignment("P1", raw_file_ref("R1"))) +
           flash_devices(ZK_LOADER + flash_device("CFGQ128", "FD",
                                                  mbr("MBR", "MBR", "0x00000000", "0x00007FFF") +
                                                      mbr("P1", "0x0C", "0x00008000", "0x00027FFF"))) +
           output_files(output_file("JIC", flash_device_ref("FD")));
}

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
    const std::string missing_a = file("missing_a.zip"), missing_b = file("missing_b.zip");
    const std::string misfit = "Configuration mode 'KWST x8' does not support output file type '.jic'";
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
    for (const WHOLE_SETUP& setup : setups)
        for (const bool quiet : {false, true})
        {
            SCOPED_TRACE(std::string(setup.name) + (quiet ? ", quiet" : ", aloud"));
            offer_mbr_layout(setup.mbr_layout);
            load(setup.body);
            const CHECKED checked = check(quiet);
            EXPECT_EQ(checked.passed, setup.passes);
            EXPECT_EQ(checked.sentence, setup.sentence);
            EXPECT_EQ(checked.may_save, setup.passes);
            EXPECT_EQ(checked.may_generate, setup.passes);
            std::vector<std::string> expected = setup.own_messages;
            if (!quiet && !setup.sentence.empty())
                expected.push_back(shown(MSG_ZYD::E::SETTINGS_CHECK_ERROR(setup.sentence)));
            EXPECT_EQ(posted(), expected);
            EXPECT_TRUE(msg_capture::internal_errors().empty());
        }
}
