// The output side of a new model: the output type by mode, input and options; the output and
// secondary files; and for a flash output the flash device with its layout, the user partition,
// the flash loader and the assignment.
#include "cmd_test_util.h"

#include <sys/stat.h>

#include "fio_extension.h"

namespace
{
using LINES = std::vector<std::string>;

// Checks what set_output_files adds to the model once the input side stands, by comparing the
// model's printed lines and the posted messages with fixed text. The build helper runs the steps
// in order (command, secondary files, settings, input file, output files) and returns the result
// of the last one; output_side then cuts the print down to the part under test. The type test
// skips build and calls update_output_file_type directly. In the expected models a raw output
// names its bitstream itself, while a flash output names a flash device and reaches the bitstream
// through the assignment of a partition.
class OutputSetup : public ModelTest
{
protected:
    // The input side first, as execute builds it; then the output side's result.
    bool build(const std::string& modes, const std::string& input, const std::string& output,
               const std::vector<std::string>& secondaries = {}, const std::vector<std::string>& options = {})
    {
        command(modes, input, output, options);
        // A secondary file is only taken in at this point: b.rbf passes here in Refusals and is
        // turned down later by set_output_files. Rows that must fail for their secondary file
        // still have to get through this loop.
        for (const std::string& secondary : secondaries)
            EXPECT_TRUE(framework().process_file_argument(secondary.c_str())) << secondary;
        // The checks are EXPECT and not ASSERT because gtest's ASSERT macros return without a
        // value, which a function returning bool does not allow. After a failed step the later
        // ones therefore still run.
        EXPECT_TRUE(framework().set_option(ZYD_CMD_OPT_SETTINGS));
        EXPECT_TRUE(framework().set_input_file()) << input;
        // Drops what the settings and input steps reported, so that a test expecting no message,
        // or exactly one, judges set_output_files alone.
        msg_capture::clear();
        // Returned without a check, because Refusals expects false where the other tables expect
        // true.
        return framework().set_output_files();
    }

    // The lines of the model from its output files on.
    LINES output_side() const
    {
        LINES all = lines();
        // Takes the earliest of the three headings, compared as whole lines with their two leading
        // spaces, so a nested line cannot match. If none is there, first equals all.end() and the
        // result is empty; Refusals relies on this for commands that stop before an output file is
        // written.
        const auto first = std::find_if(all.begin(), all.end(), [](const std::string& line) {
            return line == "  output_files" || line == "  flash_devices" || line == "  assignments";
        });
        return LINES(first, all.end());
    }
};

// Each row takes two steps: the extension gives a type, then update_output_file_type keeps it,
// turns it into another or refuses it. The same out.ttf is refused with cvp=on and stays
// ZYD_TTF_FILE_TYPE with cvp=off.
TEST_F(OutputSetup, TheOutputTypeFollowsModeInputAndOptions)
{
    // Marks a refusal in the table: such a row expects false and a message, and its type is not
    // compared.
    const ZYD_FILE_TYPE NO = ZYD_INVALID_FILE_TYPE;
    const struct
    {
        std::string modes, input, output;
        std::vector<std::string> options;
        ZYD_FILE_TYPE type;
    } cases[] = {
        {"c", "a.sof", "out.rbf", {}, ZYD_RBF_FILE_TYPE},
        {"c", "a.sof", "out.RBF", {}, ZYD_RBF_FILE_TYPE},
        {"c", "a.sof", "out.xyz", {}, NO},
        {"c", "a.sof", "out", {}, NO},
        {"c", "a.sof", "out.map", {}, ZYD_MAP_FILE_TYPE},
        {"h", "", "out.rbf", {}, ZYD_HELPER_RBF_CMD_FILE_TYPE},
        {"h", "", "out.jic", {}, NO},
        {"k", "", "out.ccert", {}, ZYD_CCERT_FILE_TYPE},
        {"k", "", "out.rbf", {}, NO},
        {"p", "", "out.rbf", {}, ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE},
        {"p", "", "out.pof", {}, NO},
        // a partial-masked image makes any type a partial-reconfiguration file, options or not
        {"c", "a.pmsf", "out.jic", {"cvp=on"}, ZYD_PRRBF_FILE_TYPE},
        {"c", "a.pmsf", "out.xyz", {}, NO},
        {"c", "a.sof", "out.rbf", {"cvp=on"}, ZYD_PERIPH_RBF_FILE_TYPE},
        {"c", "a.sof", "out.jic", {"cvp=1"}, ZYD_PERIPH_JIC_FILE_TYPE},
        {"c", "a.sof", "out.pof", {"cvp=ON"}, ZYD_PERIPH_POF_FILE_TYPE},
        {"c", "a.sof", "out.svf", {"cvp=on"}, ZYD_SVF_FILE_TYPE},
        {"c", "a.sof", "out.jbc", {"cvp=on"}, ZYD_JBC_FILE_TYPE},
        {"c", "a.sof", "out.ttf", {"cvp=on"}, NO},
        // cvp is asked first, so it refuses what hps would turn
        {"c", "a.sof", "out.rpd", {"cvp=on", "hps=on"}, NO},
        {"c", "a.sof", "out.rpd", {"hps=on"}, ZYD_PERIPH_RPD_FILE_TYPE},
        {"c", "a.sof", "out.rbf", {"hps=on"}, ZYD_PERIPH_RBF_FILE_TYPE},
        {"c", "a.sof", "out.svf", {"hps=on"}, NO},
        // an option that is off counts as absent
        {"c", "a.sof", "out.ttf", {"cvp=off", "hps=0"}, ZYD_TTF_FILE_TYPE},
    };
    for (const auto& c : cases)
    {
        command(c.modes, c.input, c.output, c.options);
        // An extension without a known type is not stopped here. It goes on into
        // update_output_file_type, which must refuse it, even for out.xyz with a.pmsf as the
        // input.
        ZYD_FILE_TYPE type = ZYD_FILE_ASSISTANT::map_ext_to_zyd_file_type(fio_get_extension_type(FIO_PATH(c.output).extension()), false);
        // The call changes type in place, so the variable holds the extension's type before it and
        // the final one after it.
        const bool refined = framework().update_output_file_type(type);
        EXPECT_EQ(refined, c.type != NO) << c.modes << " " << c.output;
        // A refusal must post exactly one message, so nothing from an earlier row may carry over.
        // The extension stands in it without the dot, as the literal (xyz) in Refusals shows.
        if (refined)
            EXPECT_EQ(type, c.type) << c.modes << " " << c.output;
        else
            EXPECT_EQ(posted(), LINES{"19511: Unsupported output file type (" + FIO_PATH(c.output).extension() +
                                      "). Use \"-l\" or \"--list\" option to display supported file type information."})
                << c.output;
        // looked up, not used
        for (const auto& [p, used] : ACCESS::check_list(framework()))
            EXPECT_FALSE(used) << p;
    }
}

// Covers accepted commands from the output file down to the assignment. In the printed model a
// plain RBF output and a MAP secondary file carry no type, while the other types here are spelled
// out. An output without a folder prints directory=., one in sub prints the full path.
TEST_F(OutputSetup, OutputAndSecondaryFiles)
{
    image("a.sof", "ZK1SG280LN2", 13);
    // The rows use sub both as a target folder and inside sub/../x.rpd, which leads back to the
    // folder of the output file and so is accepted as a secondary file. The result of mkdir is
    // dropped, so a folder that already exists does not stop the test.
    std::ignore = mkdir(full("sub").c_str(), 0777);
    // Options show up in the model in translated form: start_address=0x100 and count_dir=down
    // become s_addr=0x100 and direction=DOWN. In the JIC row BOOT_INFO is fixed at 0x00000000 to
    // 0x0003FFFF, which is 256 KiB, while P1 keeps auto for both ends and is the partition that
    // gets the bitstream.
    const struct
    {
        std::string output;
        std::vector<std::string> secondaries;
        std::vector<std::string> options;
        LINES model;
    } cases[] = {
        {"out.rbf", {}, {}, {"  output_files", "    output_file name=out directory=.", "      file_options",
                             "      bitstream_id: Bitstream_1"}},
        {"sub/out.rbf", {}, {}, {"  output_files", "    output_file name=out directory=" + full("sub"), "      file_options",
                                 "      bitstream_id: Bitstream_1"}},
        // the written name takes the type's extension; cvp turns the type
        {"out.RBF", {}, {"cvp=on"}, {"  output_files", "    output_file name=out cvp=true directory=. type=PERIPH_RBF",
                                      "      file_options", "      bitstream_id: Bitstream_1"}},
        {"out.hexout", {}, {"start_address=0x100", "count_dir=down"},
         {"  output_files", "    output_file name=out directory=. type=HEX",
          "      file_options use_relative=false direction=DOWN s_addr=0x100", "      bitstream_id: Bitstream_1"}},
        // bitswap applies to the secondary raw programming data file, which gets it as its own
        {"out.jic", {"out.map", "sub/../x.rpd"}, {"mode=asx4", "device=CFGQ128", "flash_loader=ZK1SG280LN2", "bitswap=on"},
         {"  output_files", "    output_file name=out directory=. type=JIC", "      file_options",
          "      flash_device_id: Flash_Device_1", "      secondary_file name=out", "        file_options",
          "      secondary_file type=SEC_RPD name=x", "        file_options bitswap=true", "  flash_devices",
          "    flash_device type=CFGQ128 id=Flash_Device_1",
          "      partition reserved=true fixed_s_addr=true s_addr=0x00000000 e_addr=0x0003FFFF fixed_e_addr=true id=BOOT_INFO",
          "      partition s_addr=auto e_addr=auto id=P1", "    flash_loader: ZK1SG280LN2", "  assignments",
          "    assignment partition_id=P1", "      bitstream_id: Bitstream_1"}},
    };
    for (const auto& c : cases)
    {
        // A failed ASSERT leaves the whole test, so the rows after it do not run. The number of
        // posted messages is printed to tell a refusal with a message from a silent one.
        ASSERT_TRUE(build("c", "a.sof", c.output, c.secondaries, c.options)) << c.output << " " << posted().size();
        EXPECT_EQ(output_side(), c.model) << c.output;
        // Unlike the type test, where a lookup must leave the options unused, a full build has to
        // leave the option check list in a state that passes.
        EXPECT_TRUE(framework().check_option_check_list()) << c.output;
        EXPECT_TRUE(posted().empty()) << c.output;
    }
}
} // namespace

namespace
{
// Shows how the flash device and its partitions follow from the image, the device option and the
// settings file. With x17.sof the device type comes from the image, XK7A032, unless device= names
// another; the partition stays CFM0 and the id Flash_Device_1 in both cases.
TEST_F(OutputSetup, FlashLayouts)
{
    image("x17.sof", "XK7A032", 17);
    image("z.sof", "ZK1SG280LN2", 13);
    const LINES internal_flash_head = {"  output_files", "    output_file name=out directory=. type=POF", "      file_options",
                                       "      flash_device_id: Flash_Device_1", "  flash_devices"};
    // The regions of the MBR row join without gaps: 0x8000 bytes for the MBR, 0xFE0000 up to
    // 0x00FE7FFF, 0x10000 up to 0x00FF7FFF and 0x8000 up to 0x00FFFFFF, together 16 MiB. The
    // partitions nested in the second region start again at 0x00000000, although that region
    // begins at 0x00008000.
    const struct
    {
        std::string name, input, output;
        std::vector<std::string> options;
        std::string settings;
        LINES model;
    } cases[] = {
        // an internal-image scheme: the device's internal flash, its user partition CFM0
        {"internal", "x17.sof", "out.pof", {}, "",
         {"  output_files", "    output_file name=out directory=. type=POF", "      file_options",
          "      flash_device_id: Flash_Device_1", "  flash_devices", "    flash_device type=XK7A032 id=Flash_Device_1",
          "      partition s_addr=auto e_addr=auto id=CFM0", "  assignments", "    assignment partition_id=CFM0",
          "      bitstream_id: Bitstream_1"}},
        // the user's device comes after the automatic one and wins
        {"internal, device given", "x17.sof", "out.pof", {"device=CFGQ128"}, "",
         {"  output_files", "    output_file name=out directory=. type=POF", "      file_options",
          "      flash_device_id: Flash_Device_1", "  flash_devices", "    flash_device type=CFGQ128 id=Flash_Device_1",
          "      partition s_addr=auto e_addr=auto id=CFM0", "  assignments", "    assignment partition_id=CFM0",
          "      bitstream_id: Bitstream_1"}},
        {"MBR layout", "z.sof", "out.jic", {"mode=asx4", "device=VQF128M"}, "encrypted_boolean.19 = on\n",
         {"  output_files", "    output_file name=out directory=. type=JIC", "      file_options",
          "      flash_device_id: Flash_Device_1", "  flash_devices", "    flash_device type=VQF128M id=Flash_Device_1",
          "      mbr e_addr=0x00007FFF type=MBR id=MBR s_addr=0x00000000",
          "      mbr e_addr=0x00FE7FFF type=0xA2 id=PARTITION_A2 (CONFIG) s_addr=0x00008000",
          "        partition reserved=true fixed_s_addr=true s_addr=0x00000000 e_addr=0x0003FFFF fixed_e_addr=true id=BOOT_INFO",
          "        partition s_addr=auto e_addr=auto id=P1",
          "      mbr e_addr=0x00FF7FFF type=0x48 id=PARTITION_48 (LITTLEFS) s_addr=0x00FE8000",
          "      mbr e_addr=0x00FFFFFF type=0xA3 id=PARTITION_A3 (BACKUP) s_addr=0x00FF8000", "  assignments",
          "    assignment partition_id=P1", "      bitstream_id: Bitstream_1"}},
    };
    for (const auto& c : cases)
    {
        // Has to come before build, which works with the settings. Each row writes its own text,
        // so its layout does not depend on its place in the table.
        plain("pgm_common.ini", c.settings);
        ASSERT_TRUE(build("c", c.input, c.output, {}, c.options)) << c.name;
        EXPECT_EQ(output_side(), c.model) << c.name;
        EXPECT_TRUE(framework().check_option_check_list()) << c.name;
        EXPECT_TRUE(posted().empty()) << c.name;
        // Internal errors are captured apart from the posted messages, so an empty posted() alone
        // would not reveal them.
        EXPECT_TRUE(msg_capture::internal_errors().empty()) << c.name;
    }
}

// Pins both the message of each refusal and how much of the model is already written at that
// moment. A change in the order of the checks inside set_output_files shows up here as a different
// model, even if the messages stay the same.
TEST_F(OutputSetup, Refusals)
{
    image("z.sof", "ZK1SG280LN2", 13);
    // A plain file and not an image, so no device can be read from it. The input step still
    // accepts it, and the refusal comes only when the .jic output asks for the device.
    plain("a.pof");
    std::ignore = mkdir(full("sub").c_str(), 0777);
    // An unknown output type leaves no output side at all. A bad secondary file is found after the
    // output file is written but before the flash device is added: the .jic rows already hold
    // flash_device_id, yet have no flash_devices section.
    const struct
    {
        std::string input, output;
        std::vector<std::string> secondaries;
        std::string message;
        LINES model;
    } cases[] = {
        {"z.sof", "", {}, "19510: Incomplete command. Use \"-h\" or \"--help\" option to display command information.", {}},
        {"z.sof", "out.xyz", {}, "19511: Unsupported output file type (xyz). Use \"-l\" or \"--list\" option to display supported "
                                 "file type information.", {}},
        // the output stays written
        {"z.sof", "out.rbf", {"b.rbf"},
         "19512: Unsupported secondary file type (rbf). Use \"-l\" or \"--list\" option to display supported file type information.",
         {"  output_files", "    output_file name=out directory=.", "      file_options", "      bitstream_id: Bitstream_1"}},
        {"z.sof", "out.jic", {"x.txt"},
         "19512: Unsupported secondary file type (txt). Use \"-l\" or \"--list\" option to display supported file type information.",
         {"  output_files", "    output_file name=out directory=. type=JIC", "      file_options",
          "      flash_device_id: Flash_Device_1"}},
        {"z.sof", "out.jic", {"sub/out.map"},
         "21999: The secondary file \"sub/out.map\" must be in the folder of the output file (" + m_dir + ").",
         {"  output_files", "    output_file name=out directory=. type=JIC", "      file_options",
          "      flash_device_id: Flash_Device_1"}},
        {"a.pof", "out.jic", {},
         "19516: Detected Orvanta settings error: The output file type .jic needs the device of the input file, which cannot be "
         "read from " + full("a.pof") + ". Use an SRAM Object File (.sof) or a Raw Binary File (.rbf) as the input file.",
         // the mode derived from the image is recorded before the device is asked for
         {"  output_files", "    output_file name=out directory=. type=JIC", "      file_options",
          "      flash_device_id: Flash_Device_1", "  settings mode=KWSTX8"}},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(build("c", c.input, c.output, c.secondaries)) << c.output;
        // Exactly one message is allowed, so the first refusal must end the step without further
        // reports on top of it.
        EXPECT_EQ(posted(), LINES{c.message}) << c.output;
        EXPECT_EQ(output_side(), c.model) << c.output;
        // A wrong command has to end in a message for the user and must not trip an internal check
        // on the way.
        EXPECT_TRUE(msg_capture::internal_errors().empty()) << c.output;
    }
}
} // namespace
