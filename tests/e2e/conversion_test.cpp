// velmora_zyd run as users and scripts run it, one table row per command: the modes and their
// priority, convert mode with its routes and refusals, the helper-image, compact-certificate and
// provisioning modes, saving, the list, and -o options that need a model.
#include <gtest/gtest.h>

#include "conversion_case.h"

namespace
{
// Runs velmora_zyd once for each table row and compares the outcome with texts built here.
// Constants and small functions hold the messages that rows share, cases() joins them with
// fixtures and arguments into rows, and gtest turns the rows into named tests that each hand their
// row to run_conversion_case. The strings are initialised in the order they are written, so a
// piece such as SEE_HELP must stand above the texts built from it.
const std::string SEE_HELP = " Use \"-h\" or \"--help\" option to display command information.\n";
// SEE_HELP begins with a space and ends with a newline, so the sentence before it closes with its
// own full stop and nothing follows it. Rows expect this text when a run lacks something: B2 has
// an input but no output, M22 has options but no mode. An input that does not exist is reported
// first: B3b names no output either, yet expects missing().
const std::string INCOMPLETE = "Error (19510): Incomplete command." + SEE_HELP;
// The text lists all four modes whichever of them were given: M20 combines convert with ccert, M21
// helper_image with provision_image, X6 three modes, and all expect these same words.
const std::string EXCLUSIVE = "Error (20544): Following options \"c|convert, helper_image, ccert, provision_image\" must "
                              "be exclusive to each other for a successful file generation.\n";
// Opens with the full stop that ends the caller's sentence, unlike SEE_HELP, which opens with a
// space. Put after a closing bracket it gives "(xyz). Use ..."; a full stop added by the caller
// would be doubled and the exact comparison of standard error would fail.
const std::string SEE_LIST = ". Use \"-l\" or \"--list\" option to display supported file type information.\n";
// A prefix only: the row adds the detail and the newline. The number 19516 is shared by many
// different refusals, so the detail is what tells a wrong mode (B10) from a missing flash loader
// (B20) or a missing certificate type (H9).
const std::string SETTINGS = "Error (19516): Detected Orvanta settings error: ";
// A prefix like SETTINGS, ending in a space. The details after it are not uniform: those of M17
// and M18 have a space between the full stop and the newline, those of M16b and M25b do not.
// Standard error is compared exactly, so that space must survive any tidying of the rows.
const std::string INTEGRITY = "Error (20715): The programming file integrity check failed. ";
// Both options being present is enough for this refusal, whatever their values: O21 passes
// rsu_boot=ON with compression=ON, O23 passes rsu_boot=OFF with compression=ON, and both expect
// it.
const std::string RSU_BOOT_EXCLUSIVE = "Error (20544): Following options \"compression, o|rsu_boot\" must be exclusive to "
                                       "each other for a successful file generation.\n";
// Points the program at a data folder inside the case folder; rows that use it also list the
// "data/" fixture, which fills that folder. B26b and H1b leave it out and expect a message with
// the path from ZYD_DATA, which must be a string literal macro because it is joined to the
// literals beside it. with_environment replaces the whole map, so a row that needs this and
// FORCED_SAVE has to pass one map holding both.
const std::map<std::string, std::string> CASE_DATA = {{"ZYD_DATA_DIR", "{DIR}/data/"}};
// Changes what a failed run does with --save. S4 has a refused option, yet expects status 0, the
// error on standard error and s.zyd written; B33 does the same after its second setup file is
// refused. The switch does not save everything: M20, M22, S5, S5b and X6 set it and still expect
// status 1 with no "Saved" line, and X1 shows that it does not let a save replace an input.
const std::map<std::string, std::string> FORCED_SAVE = {{"ZYD_ALWAYS_ALLOW_SAVE_FILE", "on"}};

// The argument is quoted as typed, without the case folder, and the message has no error number.
// It is for a file too many or in the wrong place: M11 takes a.sof for -i and refuses b.sof, M4
// refuses a file after -l, B35 refuses a setup file given where an output belongs.
std::string refused(const std::string& argument)
{
    return "Error: unexpected file argument \"" + argument + "\"." + SEE_HELP;
}
std::string unsupported_output(const std::string& extension)
{
    // For "xyz" this gives: Error (19511): Unsupported output file type (xyz). Use "-l" or
    // "--list" option and so on, the full stop and the line end both coming from SEE_LIST.
    return "Error (19511): Unsupported output file type (" + extension + ")" + SEE_LIST;
}
std::string unsupported_secondary(const std::string& extension)
{
    return "Error (19512): Unsupported secondary file type (" + extension + ")" + SEE_LIST;
}
// Rows use this for the info mode. The extension is judged before the file is looked for: M9 asks
// about s.zyd without making it and expects this text, not missing(). With no file name at all, as
// in M5, the extension is empty.
std::string unsupported_input(const std::string& extension)
{
    // Points to --help=i instead of the -l list, so SEE_LIST cannot be reused; the closing
    // bracket, full stop and newline are written out here.
    return "Error (20819): Unsupported input file type (" + extension +
           "). Use \"--help=i\" option to display supported input file type(s).\n";
}
// The refusal of a run whose file of one role would replace a file of another.
std::string overwrites(const std::string& role, const std::string& file, const std::string& other_role,
                       const std::string& other)
{
    // The file to be written comes first, the one it would destroy second. Both names are relative
    // to the case folder, as "{DIR}/" is put before them here. F1 gives: The output file
    // "{DIR}/out.rbf" would overwrite the input file "{DIR}/a.sof". The two names may differ, as
    // there, or be the same, as b.rbf in F3. Refusals of a --save target (F8, F9, X1, X2, X5) are
    // written out in their rows, because their first half is worded differently.
    return "Error (21999): The " + role + " file \"{DIR}/" + file + "\" would overwrite the " + other_role + " file \"{DIR}/" +
           other + "\".\n";
}
// Adds no folder, because the program does not print paths alike here: B3 expects
// "{DIR}/missing.sof", while B30, whose missing file is the second of a list, expects the bare
// "missing.cer". In B27 the whole string of six names joined by semicolons is reported as one
// file, so the row passes it unsplit.
std::string missing(const std::string& file) { return "Error (19509): Cannot locate file " + file + ".\n"; }
// The text ends in a newline so that calls can be added together: O25 expects the same line three
// times for one password option. The message does not settle the exit status: B17 expects 1 with
// it, S4 expects 0 because the forced save follows.
std::string not_belonging(const std::string& option)
{
    return "Error (19513): Option \"" + option + "\" does not belong to any output file or secondary file(s).\n";
}

// Ends in a newline, since M7 appends further lines to it when ZYD_EXTRA_INFO is on. X11b also
// expects this text of an image that has taken a boot loader in place, so the payload size shown
// stays at 4096 bytes there.
const std::string IMAGE_DESCRIPTION = "File type: SRAM Object File\nDevice: ZK1SG280LN2\nDevice number: 3003\nFamily: 23\n"
                                      "Configuration scheme: KWST x8\nOption flags: 0x00000000 (none)\nPayload: 4096 bytes\n";

// End addresses are inclusive: P1 runs from 0x00040000 to 0x00041092, which is 0x1093 or 4243
// bytes. The byte count on a region line is what the region holds, not its span, so BOOT_INFO
// covers 262144 bytes and shows 0. B19 reaches this text through flash.opt and B19b through
// separate -o options, which ties the two ways together. The configuration scheme line stays KWST
// x8 even though B19b passes mode=ASX4. A change of addresses here has to be made in MAP too.
const std::string JIC_DESCRIPTION = "File type: JTAG Indirect Configuration File\nDevice: ZK1SG280LN2\nDevice number: 3003\n"
                                    "Family: 23\nConfiguration scheme: KWST x8\nOption flags: 0x00000000 (none)\n"
                                    "compression: not applied\ndensity: 16777216\nflash_device: CFGQ128\n"
                                    "flash_loader: ZK1SG280LN2\nscheme: 13\n"
                                    "Region: BOOT_INFO, kind 3, 0x00000000 to 0x0003FFFF, 0 bytes\n"
                                    "Region: P1, kind 1, 0x00040000 to 0x00041092, 4243 bytes\n";
// The device's boot-information area comes first; the image follows it.
const std::string MAP = "Block\tStart Address\tEnd Address\tSize\nBOOT_INFO\t0x00000000\t0x0003FFFF\t262144\n"
                        "P1\t0x00040000\t0x00041092\t4243\n";

// The counterpart of JIC_DESCRIPTION for a flash file with boot information. BOOT_INFO now holds
// 4096 bytes and ends at 0x0004FFFF instead of 0x0003FFFF, so P1 starts 0x10000 higher, at
// 0x00050000, and keeps its 4243 bytes. B31b and N7 expect it from two different setup files.
const std::string BOOT_JIC_DESCRIPTION =
    "File type: JTAG Indirect Configuration File\nDevice: ZK1SG280LN2\nDevice number: 3003\nFamily: 23\n"
    "Configuration scheme: KWST x8\nOption flags: 0x00000000 (none)\ncompression: not applied\ndensity: 16777216\n"
    "flash_device: CFGQ128\nflash_loader: ZK1SG280LN2\nscheme: 13\n"
    "Region: BOOT_INFO, kind 3, 0x00000000 to 0x0004FFFF, 4096 bytes\n"
    "Region: P1, kind 1, 0x00050000 to 0x00051092, 4243 bytes\n";
// The size column is the span of the block, not what is stored in it: 0x00000000 to 0x0004FFFF is
// 0x50000 or 327680 bytes, though BOOT_JIC_DESCRIPTION counts 4096 bytes there. Columns are
// separated by tabs and the file is compared as a whole, so spaces in their place would fail B31b
// and N7.
const std::string BOOT_MAP = "Block\tStart Address\tEnd Address\tSize\nBOOT_INFO\t0x00000000\t0x0004FFFF\t327680\n"
                             "P1\t0x00050000\t0x00051092\t4243\n";

// The head of an SVF file of one device: its comment line and its frequency.
std::string SVF_HEAD(const std::string& frequency, const std::string& hertz, const std::string& voltage)
{
    // The frequency is needed in two spellings, one for the comment line and one for the FREQUENCY
    // command, and nothing here checks that they agree. V2 passes "10kHz" with "1.00E+04", since
    // 10 kHz is 10000 Hz; V3 expects the defaults, "6MHz" with "6.00E+06". The voltage is also in
    // printed form: the option value 1_8V appears as "1.8 V". Rows look for this text inside the
    // file, so the commands after it are left to other checks.
    return "! Serial vector format file of 1 device(s), TCK " + frequency + ", " + voltage + "\nFREQUENCY " + hertz +
           " HZ;\n";
}
// The key of k.txt as a key-programming file stores it (key 1, 32 bytes) and as an SVF value.
const std::string KEY_BYTES = [] {
    std::string bytes;
    // Four rounds of 8 bytes make the 32 bytes, or 256 bits, that V4 expects in its SDR 256
    // command. Appending a plain literal stops at the first zero byte; this pattern has none, so
    // all 8 bytes are added each round. A key with a zero byte would need its length given.
    for (int i = 0; i < 4; ++i)
        bytes += "\x01\x23\x45\x67\x89\xab\xcd\xef";
    // The function is called where it is defined, so KEY_BYTES is a finished constant before
    // KEY_STORED below reads it.
    return bytes;
}();
// Two four-byte numbers and then the key, 40 bytes in all: 0, then the length 32 as 20 00 00 00,
// then KEY_BYTES. The parts are joined as std::string objects, which keeps the zero bytes in the
// numbers. V5 and V6 expect these same bytes in the KEYS section of a .jam and a .jbc file. The
// section in B26, made from root key files, has a different layout: a length before each text and
// no leading zero number.
const std::string KEY_STORED = le32(0) + le32(32) + KEY_BYTES;
// SVF shifts a hex value out from its right end, so the bytes are written last to first: 01 23 45
// 67 89 AB CD EF becomes EFCDAB8967452301, and the byte 01 at the right end goes first. The 64
// digits are the 256 bits of the key. A change of the pattern in KEY_BYTES must be carried over
// here by hand.
const std::string KEY_SHIFTED = "EFCDAB8967452301EFCDAB8967452301EFCDAB8967452301EFCDAB8967452301";

// Some rows fix an order of precedence and are best read together. Info wins over the list and
// over convert (M12, M14), and the list wins over convert (M13). With --check_integrity and -c
// together, the file is checked and not converted (M25). A setup file as the input makes the
// program ignore further files and options (B36), but a second, different setup file is an error
// (B32), while the same one named again is not (B34).
const std::vector<CONVERSION_CASE>& cases()
{
    // B12 shows how a row reads: make cv.sof, run with -c cv.sof out.rbf -o cvp=ON, expect status
    // 0, then check out.periph.rbf and out.core.rbf. Its error and output texts are left at their
    // empty defaults, which asserts that both streams stay silent. Each chained call returns a
    // changed copy and replaces its whole member, so a second writing() would drop the first list.
    // A fixture that refers to another by name, such as "out.rbf->a.sof", is listed after the one
    // it names.
    static const std::vector<CONVERSION_CASE> rows = {
        // ---- modes, priority and routing ----
        row("M1", {}, {}, 1, INCOMPLETE),
        row("M2", {}, {"--help"}, 0).with_out_lines({"Usage:\n  velmora_zyd -c [options or option file] <input file> <output file> "
                                                     "[secondary output file(s)]\n  velmora_zyd -c <settings file (.zyd)>\n"}),
        row("M3", {}, {"-l"}, 0)
            .with_out_lines({std::string(66, '-') + "\nOutput file type                    Description\n" + std::string(66, '-') +
                                 "\n.ccert ",
                             "\n\n.rbf ", std::string(66, '-') + "\nOption                              Description\n" +
                                 std::string(66, '-') + "\n",
                             "\nmode                                "}),
        row("M4", {}, {"-l", "x.rbf"}, 1, refused("x.rbf")),
        row("M5", {}, {"-i"}, 1, unsupported_input("")),
        row("M6", {"a.sof"}, {"-i", "a.sof"}, 0, "", IMAGE_DESCRIPTION),
        row("M7", {"a.sof"}, {"-i", "a.sof"}, 0, "",
            IMAGE_DESCRIPTION + "              Device: ZK1SG280LN2\n          Device PCF: zk1sg280ln2.pcf\n"
                                "          Family PCF: family_23.pcf\n              JTAGID: 0x00BBB0DD\n"
                                "            JTAGMASK: 0x0FFFFFFF\n")
            .with_environment({{"ZYD_EXTRA_INFO", "on"}}),
        row("M9", {}, {"-i", "s.zyd"}, 1, unsupported_input("zyd")),
        row("M9b", {"a.txt"}, {"-i", "a.txt"}, 1, unsupported_input("txt")),
        row("M10", {"bad.sof"}, {"-i", "bad.sof"}, 1,
            "Error (23118): The device family from the input file (bad.sof) is not supported for the \"-i\" or \"--info\" "
            "option. Ensure that the device family for the input file is supported.\n"),
        row("M11", {"a.sof", "b.sof"}, {"-i", "a.sof", "b.sof"}, 1, refused("b.sof")),
        row("M12", {"a.sof"}, {"-i", "-l", "a.sof"}, 0, "", IMAGE_DESCRIPTION),
        row("M8", {"a.sof", "flash.opt"}, {"-c", "a.sof", "out.jic", "-o", "flash.opt"}, 0)
            .writing({described("out.jic", JIC_DESCRIPTION)}),
        row("M13", {"a.sof"}, {"-l", "-c", "a.sof", "out.rbf"}, 0).with_out_lines({"Option                              Description\n"}),
        row("M14", {"a.sof"}, {"-i", "-c", "a.sof", "out.rbf"}, 0, "", IMAGE_DESCRIPTION),
        row("M23", {"a.sof"}, {"-c", "-c", "a.sof", "out.rbf"}, 0).writing({raw_bitstream_of("out.rbf", "a.sof")}),
        // options run first, whatever their place
        row("M24", {"a.sof"}, {"a.sof", "out.rbf", "-c"}, 0).writing({raw_bitstream_of("out.rbf", "a.sof")}),
        row("M15", {}, {"--check_integrity"}, 1, INCOMPLETE),
        row("M16", {"a.rbf"}, {"--check_integrity", "a.rbf"}, 0),
        row("M16b", {}, {"--check_integrity", "a.rbf"}, 1,
            INTEGRITY + "Cannot find '{DIR}/a.rbf'. Make sure the file is located at the expected location or update the "
                        "setting.\n"),
        row("M17", {"empty.rbf"}, {"--check_integrity", "empty.rbf"}, 1, INTEGRITY + "File 'empty.rbf' is empty. \n"),
        row("M18", {"a.pof"}, {"--check_integrity", "a.pof"}, 1,
            INTEGRITY + "File 'a.pof' contains an unsupported file extension. \n"),
        row("M19", {"a.rbf", "b.rbf"}, {"--check_integrity", "a.rbf", "b.rbf"}, 1, refused("b.rbf")),
        row("M20", {}, {"-c", "--ccert", "out.ccert", "--save", "s.zyd"}, 1, EXCLUSIVE).with_environment(FORCED_SAVE),
        row("M21", {}, {"--helper_image", "--provision_image", "out.rbf"}, 1, EXCLUSIVE),
        row("M22", {}, {"-o", "mode=ASX4", "--save", "s.zyd"}, 1, INCOMPLETE).with_environment(FORCED_SAVE),
        // convert mode routes the file, and the integrity check takes it
        row("M25", {"a.rbf"}, {"--check_integrity", "-c", "a.rbf"}, 0),
        row("M25b", {"bad.rbf"}, {"--check_integrity", "-c", "bad.rbf"}, 1,
            INTEGRITY + "File 'bad.rbf' is neither a raw bitstream nor a compact certificate.\n"),

        // ---- convert mode ----
        row("B1", {}, {"-c"}, 1, INCOMPLETE),
        row("B2", {"a.sof"}, {"-c", "a.sof"}, 1, INCOMPLETE),
        row("B3", {}, {"-c", "missing.sof", "out.rbf"}, 1, missing("{DIR}/missing.sof")),
        row("B3b", {}, {"-c", "missing.sof"}, 1, missing("{DIR}/missing.sof")),
        row("B4", {"a.sof"}, {"-c", "a.sof", "out.xyz"}, 1, unsupported_output("xyz")),
        row("B4b", {"a.sof"}, {"-c", "a.sof", "out"}, 1, unsupported_output("")),
        row("B5", {"a.sof"}, {"-c", "a.sof", "out.rbf"}, 0).writing({raw_bitstream_of("out.rbf", "a.sof")}),
        row("B6", {"a.sof", "sub/"}, {"-c", "a.sof", "sub/out.rbf"}, 0).writing({raw_bitstream_of("sub/out.rbf", "a.sof")}),
        // the written name takes the type's extension
        row("B6b", {"a.sof"}, {"-c", "a.sof", "OUT.RBF"}, 0).writing({raw_bitstream_of("OUT.rbf", "a.sof")}),
        row("B7", {"a.sof"}, {"-c", "a.sof", "nodir/out.rbf"}, 1,
            "Error (20760): Output directory \"{DIR}/nodir\" doesn't exists. Please specify a valid output directory.\n"),
        row("B5h", {"a.sof"}, {"-c", "a.sof", "out.hexout"}, 0).writing({hex_records_of("out.hexout", "a.sof")}),
        row("B8", {"a.sof"}, {"-c", "a.sof", "out.rbf", "x.map"}, 1, unsupported_secondary("map")),
        row("B9", {"a.sof"}, {"-c", "a.sof", "out.rbf", "b.rbf"}, 1, unsupported_secondary("rbf")),
        row("B10", {"a.sof"}, {"-c", "a.sof", "out.rpd"}, 1,
            SETTINGS + "Configuration mode 'KWST x8' does not support output file type '.rpd'\n"),
        row("B11", {"a.sof"}, {"-c", "a.sof", "out.rpd", "-o", "mode=ASX4"}, 0).writing({{"out.rpd", nullptr}}),
        // CvP and HPS split the image's bitstream into its periphery and core parts
        row("B12", {"cv.sof"}, {"-c", "cv.sof", "out.rbf", "-o", "cvp=ON"}, 0)
            .writing({raw_part_of("out.periph.rbf", "cv.sof", true), raw_part_of("out.core.rbf", "cv.sof", false)}),
        row("B13", {"cv.sof"}, {"-c", "cv.sof", "out.svf", "-o", "cvp=ON", "-o", "helper_device=ZK1SG280LN2"}, 0)
            .writing({played_svf("out.svf")}),
        row("B12b", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "cvp=ON"}, 1,
            SETTINGS + "Fail to generate CVP programming files due to the design does not have CVP enabled\n"),
        row("B12h", {"hp.sof"}, {"-c", "hp.sof", "out.rbf", "-o", "hps=ON"}, 0)
            .writing({raw_part_of("out.hps.rbf", "hp.sof", true), raw_part_of("out.core.rbf", "hp.sof", false)}),
        row("B15", {"hp.sof"}, {"-c", "hp.sof", "out.rpd", "-o", "hps=ON", "-o", "mode=ASX4"}, 0)
            .writing({{"out.hps.rpd", nullptr}, raw_part_of("out.core.rbf", "hp.sof", false)}),
        row("B14", {"a.sof"}, {"-c", "a.sof", "out.ttf", "-o", "cvp=ON"}, 1, unsupported_output("ttf")),
        row("B16", {"a.sof"}, {"-c", "a.sof", "out.rpd", "-o", "cvp=ON"}, 1, unsupported_output("rpd")),
        row("B17", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "hps=OFF"}, 1, not_belonging("hps")),
        // a partial-masked image makes a partial-reconfiguration raw bitstream
        row("B18", {"a.pmsf"}, {"-c", "a.pmsf", "out.rbf"}, 0).writing({raw_bitstream_of("out.rbf", "a.pmsf")}),
        row("B19", {"a.sof", "flash.opt"}, {"-c", "a.sof", "out.jic", "out.map", "-o", "flash.opt"}, 0)
            .writing({described("out.jic", JIC_DESCRIPTION), text_file("out.map", MAP)}),
        row("B19b", {"a.sof"},
            {"-c", "a.sof", "out.jic", "out.map", "-o", "mode=ASX4", "-o", "device=CFGQ128", "-o", "flash_loader=ZK1SG280LN2"}, 0)
            .writing({described("out.jic", JIC_DESCRIPTION), text_file("out.map", MAP)}),
        // a bare secondary name goes beside the output
        row("B19c", {"a.sof", "flash.opt", "sub/"}, {"-c", "a.sof", "sub/out.jic", "out.map", "-o", "flash.opt"}, 0)
            .writing({described("sub/out.jic", JIC_DESCRIPTION), text_file("sub/out.map", MAP)}),
        row("B20", {"a.sof"}, {"-c", "a.sof", "out.jic", "-o", "mode=ASX4", "-o", "device=CFGQ128"}, 1,
            SETTINGS + "Missing flash loader. Please assign the flash loader in Configuration Device tab.\n"),
        row("B21", {"a.pof", "flash.opt"}, {"-c", "a.pof", "out.jic", "-o", "flash.opt"}, 1,
            SETTINGS + "The output file type .jic needs the device of the input file, which cannot be read from "
                       "{DIR}/a.pof. Use an SRAM Object File (.sof) or a Raw Binary File (.rbf) as the input file.\n"),
        row("B22", {"bad.rbf"}, {"-c", "bad.rbf", "out.jic"}, 1,
            "Error (20413): Failed to parse RBF file {DIR}/bad.rbf. The file is corrupted.\n"),
        row("B23", {"bad.sof"}, {"-c", "bad.sof", "out.rbf"}, 1,
            "Error (20413): Failed to parse SOF file {DIR}/bad.sof. Failed to parse {DIR}/bad.sof. The file is corrupted "
            "or the targeted device is not supported.\n"),
        row("B24", {"a.sof"}, {"-c", "a.sof", "out.ekp"}, 1, SETTINGS + "Missing key_file or key is not set.\n"),
        row("B25", {"a.sof", "k.txt"}, {"-c", "a.sof", "out.ekp", "-o", "key_file=k.txt", "-o", "key=K1"}, 0)
            .writing({private_file("out.ekp")}),
        // the device's key-programming helper image comes from the data directory; the keys of
        // both root key files go into the file, which only its owner may read
        row("B26", {"data/", "k1.vky", "k2.vky"}, {"-c", "k1.vky;k2.vky", "out.jam", "-o", "helper_device=ZK1SG280LN2"}, 0)
            .writing({private_file("out.jam"),
                      container_section("out.jam", "KEYS", le32(6) + "key 1\n" + le32(6) + "key 2\n")})
            .with_environment(CASE_DATA),
        row("B26b", {"k1.vky", "k2.vky"}, {"-c", "k1.vky;k2.vky", "out.jam", "-o", "helper_device=ZK1SG280LN2"}, 1,
            SETTINGS + "Missing helper image " ZYD_DATA "helpers/ZK1SG280LN2_2.rbf of device 'ZK1SG280LN2'.\n"
                       "Error (19856): Cannot generate programming file {DIR}/out.jam\n"),
        row("B27", {"k1.vky", "k2.vky", "k3.vky", "k4.vky", "k5.vky", "k6.vky"},
            {"-c", "k1.vky;k2.vky;k3.vky;k4.vky;k5.vky;k6.vky", "out.jam"}, 1,
            missing("{DIR}/k1.vky;k2.vky;k3.vky;k4.vky;k5.vky;k6.vky")),
        row("B28", {"r1.rbf", "r2.rbf", "r3.rbf", "r4.rbf", "r5.rbf", "r6.rbf"},
            {"-c", "r1.rbf;r2.rbf;r3.rbf;r4.rbf;r5.rbf;r6.rbf", "out.rim"}, 0)
            .writing({{"out.rim", nullptr}}),
        row("B29", {"a.cer", "b.pem"}, {"-c", "a.cer;b.pem", "out.chain"}, 1,
            SETTINGS + "Invalid input cert type with extension:.pem. The input file must be in .cer or .der extension.\n"),
        row("B30", {"a.cer"}, {"-c", "a.cer;missing.cer", "out.bin"}, 1, missing("missing.cer")),
        row("B31", {"a.sof", "s.zyd"}, {"-c", "s.zyd"}, 0).writing({raw_bitstream_of("s_out.rbf", "a.sof")}),
        // the flash loader's QSPI helper image from the data directory, at the secondary file's path
        row("B31c", {"a.sof", "data/", "helper.zyd"}, {"-c", "helper.zyd"}, 0)
            .writing({{"helper_out.jic", nullptr}, same_as("loader.rbf", "data/helpers/ZK1SG280LN2_0.rbf")})
            .with_environment(CASE_DATA),
        // ---- SVF files, played by an independent player, and key-programming chain files ----
        row("V1", {"a.sof"}, {"-c", "a.sof", "out.svf"}, 0).writing({played_svf("out.svf")}),
        row("V2", {"a.sof"}, {"-c", "a.sof", "out.svf", "-o", "frequency=10kHz", "-o", "voltage=1_8V", "-o", "operation=P"}, 0)
            .writing({played_svf("out.svf"), holding("out.svf", {SVF_HEAD("10kHz", "1.00E+04", "1.8 V"), "\n! program\n"})}),
        // a setup without file options programs at the defaults
        row("V3", {"a.sof", "svf.zyd"}, {"-c", "svf.zyd"}, 0)
            .writing({played_svf("svf_out.svf"), holding("svf_out.svf", {SVF_HEAD("6MHz", "6.00E+06", "3.3 V"), "\n! program\n"})}),
        // the keys of a key-programming file: the key instruction shifts them in, first byte first
        row("V4", {"a.sof", "k.txt", "k.ekp"}, {"-c", "k.ekp", "out.svf"}, 0)
            .writing({played_svf("out.svf"), private_file("out.svf"),
                      holding("out.svf", {"SIR 10 TDI (012);\nRUNTEST 1000 TCK;\n! key 0\nSDR 256 TDI (" + KEY_SHIFTED + ");\n"})}),
        row("V5", {"a.sof", "k.txt", "k.ekp"}, {"-c", "k.ekp", "out.jam"}, 0)
            .writing({private_file("out.jam"), container_section("out.jam", "KEYS", KEY_STORED)}),
        row("V6", {"a.sof", "k.txt", "k.ekp"}, {"-c", "k.ekp", "out.jbc"}, 0)
            .writing({private_file("out.jbc"), container_section("out.jbc", "KEYS", KEY_STORED)}),
        // boot information in the flash's BOOT_INFO partition: two bitstreams, a remote-update boot area
        row("B31b", {"a.sof", "boot.rbf", "boot.zyd"}, {"-c", "boot.zyd"}, 0)
            .writing({described("boot_out.jic", BOOT_JIC_DESCRIPTION), text_file("boot_out.map", BOOT_MAP)}),
        row("B34", {"a.sof", "s.zyd"}, {"-c", "s.zyd", "s.zyd", "./s.zyd"}, 0).writing({raw_bitstream_of("s_out.rbf", "a.sof")}),
        // with a setup file the other files and the options are not used
        row("B36", {"a.sof", "s.zyd"}, {"-c", "s.zyd", "a.sof", "out.rbf", "-o", "mode=PS"}, 0)
            .writing({raw_bitstream_of("s_out.rbf", "a.sof")}),
        row("B32", {"a.sof", "s.zyd", "t.zyd"}, {"-c", "s.zyd", "t.zyd"}, 1,
            "Error (22073): Multiple .zyd input files are not supported.\n"),
        // the first setup file is read and, forced, saved
        row("B33", {"a.sof", "s.zyd", "t.zyd"}, {"-c", "s.zyd", "t.zyd", "--save", "n.zyd"}, 0,
            "Error (22073): Multiple .zyd input files are not supported.\n", "Info (19515): Saved Orvanta Setup File n.zyd\n")
            .writing({{"n.zyd", nullptr}})
            .with_environment(FORCED_SAVE),
        row("B35", {"a.sof", "s.zyd"}, {"-c", "a.sof", "s.zyd"}, 1, refused("s.zyd")),
        row("B37", {}, {"-c", "missing.zyd"}, 1, "Error (19478): Can't save or open file missing.zyd\n"),

        // ---- a written name is kept whole: its dots are part of it ----
        // an older out.rbf keeps its bytes
        row("N1", {"a.sof", "out.rbf"}, {"-c", "a.sof", "out.design.rbf"}, 0)
            .writing({raw_bitstream_of("out.design.rbf", "a.sof")}),
        row("N2", {"a.sof"}, {"-c", "a.sof", "release-1.2.hexout"}, 0)
            .writing({hex_records_of("release-1.2.hexout", "a.sof")}),
        row("N3", {"cv.sof"}, {"-c", "cv.sof", "my.v1.rbf", "-o", "cvp=ON"}, 0)
            .writing({raw_part_of("my.v1.periph.rbf", "cv.sof", true), raw_part_of("my.v1.core.rbf", "cv.sof", false)}),
        row("N4", {"a.sof", "flash.opt"}, {"-c", "a.sof", "my.v1.jic", "my.v1.map", "-o", "flash.opt"}, 0)
            .writing({described("my.v1.jic", JIC_DESCRIPTION), text_file("my.v1.map", MAP)}),
        row("N5", {"a.sof", "b.sof", "passes.zyd"}, {"-c", "passes.zyd"}, 0)
            .writing({raw_bitstream_of("my.v1.rbf", "a.sof"), raw_bitstream_of("my.v1_1.rbf", "b.sof")}),
        row("N6", {}, {"--ccert", "my.v1.ccert", "-o", "ccert_type=PTS_COUNTER"}, 0).writing({{"my.v1.ccert", nullptr}}),
        // a secondary file without a name is written under the output file's name
        row("N7", {"a.sof", "boot.rbf", "noname.zyd"}, {"-c", "noname.zyd"}, 0)
            .writing({described("boot_out.jic", BOOT_JIC_DESCRIPTION), text_file("boot_out.map", BOOT_MAP)}),

        // ---- no file the run writes replaces one it reads or another it writes ----
        row("F1", {"a.sof", "out.rbf->a.sof"}, {"-c", "a.sof", "out.rbf"}, 1, overwrites("output", "out.rbf", "input", "a.sof")),
        row("F2", {"a.sof", "out.rbf=>a.sof"}, {"-c", "a.sof", "out.rbf"}, 1, overwrites("output", "out.rbf", "input", "a.sof")),
        row("F3", {"a.sof", "b.rbf"}, {"-c", "a.sof", "b.rbf", "-o", "hps_path=b.rbf"}, 1,
            overwrites("output", "b.rbf", "input", "b.rbf")),
        row("F4", {"a.sof", "k.txt", "out.rbf->k.txt"}, {"-c", "a.sof", "out.rbf", "-o", "key_file=k.txt"}, 1,
            overwrites("output", "out.rbf", "input", "k.txt")),
        row("F5", {"b.pem", "out.ccert->b.pem"},
            {"--ccert", "out.ccert", "-o", "ccert_type=PTS_COUNTER", "-o", "pem_file=b.pem"}, 1,
            overwrites("output", "out.ccert", "input", "b.pem")),
        row("F16", {"a.cer", "b.cer", "out.bin->b.cer"}, {"-c", "a.cer;b.cer", "out.bin"}, 1,
            overwrites("output", "out.bin", "input", "b.cer")),
        row("F6", {"a.sof", "flash.opt", "out.jic->flash.opt"}, {"-c", "a.sof", "out.jic", "-o", "flash.opt"}, 1,
            overwrites("output", "out.jic", "option", "flash.opt")),
        row("F7", {"a.sof", "s.zyd", "s_out.rbf->s.zyd"}, {"-c", "s.zyd"}, 1,
            overwrites("output", "s_out.rbf", "setup", "s.zyd")),
        // the split core file is a file of the run; a dotted output is not saved over
        row("F8", {"cv.sof"}, {"-c", "cv.sof", "out.rbf", "-o", "cvp=ON", "--save", "out.core.rbf"}, 1,
            "Error (21999): The setup file given by --save \"{DIR}/out.core.rbf\" would overwrite the output file \"{DIR}/out.core.rbf\".\n"),
        row("F9", {"a.sof"}, {"-c", "a.sof", "my.design.rbf", "--save", "my.design.rbf"}, 1,
            "Error (21999): The setup file given by --save \"{DIR}/my.design.rbf\" would overwrite the output file \"{DIR}/my.design.rbf\".\n"),
        row("F10", {"a.sof"}, {"-c", "a.sof", "my.design.rbf", "--save", "my.rbf"}, 0, "",
            "Info (19515): Saved Orvanta Setup File my.rbf\n")
            .writing({raw_bitstream_of("my.design.rbf", "a.sof"), {"my.rbf", nullptr}}),
        // allowed: the image takes its boot loader in place, and a setup file saved over itself
        row("F11", {"a.sof", "boot.hex"}, {"-c", "a.sof", "a.sof", "-o", "hps_path=boot.hex"}, 0).writing({{"a.sof", nullptr}}),
        row("F12", {"a.sof", "s.zyd"}, {"-c", "s.zyd", "--save", "s.zyd"}, 0, "", "Info (19515): Saved Orvanta Setup File s.zyd\n")
            .writing({raw_bitstream_of("s_out.rbf", "a.sof"), setup_file("s.zyd", {"s_out.rbf"})}),
        // one secondary file of each type: two names refused, one name twice written once
        row("F13", {"a.sof", "flash.opt"}, {"-c", "a.sof", "out.jic", "out.map", "out2.map", "-o", "flash.opt"}, 1,
            "Error (21999): The output file \"{DIR}/out.jic\" takes one secondary file of type MAP, not both "
            "\"{DIR}/out.map\" and \"{DIR}/out2.map\".\n"),
        row("F14", {"a.sof", "boot.rbf", "twomaps.zyd"}, {"-c", "twomaps.zyd"}, 1,
            "Error (21999): The output file \"{DIR}/boot_out.jic\" takes one secondary file of type MAP, not both "
            "\"{DIR}/o.map\" and \"{DIR}/o2.map\".\n"),
        row("F15", {"a.sof", "flash.opt"}, {"-c", "a.sof", "out.jic", "out.map", "out.map", "-o", "flash.opt"}, 0)
            .writing({described("out.jic", JIC_DESCRIPTION), text_file("out.map", MAP)}),

        // ---- helper image, compact certificate, provisioning ----
        // the helper image is the data directory's; the placeholder input need not exist
        row("H1", {"data/"}, {"--helper_image", "out.rbf", "-o", "subtype=QSPI", "-o", "helper_device=ZK1SG280LN2"}, 0)
            .writing({same_as("out.rbf", "data/helpers/ZK1SG280LN2_0.rbf")})
            .with_environment(CASE_DATA),
        row("H1b", {}, {"--helper_image", "out.rbf", "-o", "subtype=QSPI", "-o", "helper_device=ZK1SG280LN2"}, 1,
            SETTINGS + "Cannot use the helper image " ZYD_DATA "helpers/ZK1SG280LN2_0.rbf of helper device ZK1SG280LN2.\n"),
        row("H2", {}, {"--helper_image", "out.rbf"}, 1,
            SETTINGS + "Missing 'subtype' option or user have specified an invalid helper image type.\n"),
        row("H3", {}, {"--helper_image", "out.rbf", "-o", "subtype=QSPI"}, 1,
            SETTINGS + "Missing 'helper_device' option or user have specified an invalid value.\n"),
        row("H4", {}, {"--helper_image", "out.rbf", "-o", "subtype=QSPI", "-o", "helper_device=ZK1SG280LN2", "-o", "qspi_cs=4"},
            1, SETTINGS + "Invalid chip select value '4', Specify a valid chip select value in the range of 0 to 3\n"),
        row("H5", {}, {"--helper_image", "out.jic"}, 1, unsupported_output("jic")),
        row("H6", {}, {"--helper_image", "a.rbf", "b.rbf"}, 1, refused("b.rbf")),
        row("H7", {}, {"--helper_image"}, 1, INCOMPLETE),
        row("H8", {}, {"--ccert", "out.ccert", "-o", "ccert_type=PTS_COUNTER"}, 0).writing({{"out.ccert", nullptr}}),
        row("H9", {}, {"--ccert", "out.ccert"}, 1, SETTINGS + "Missing ccert type\n"),
        row("H10", {}, {"--ccert", "out.rbf"}, 1, unsupported_output("rbf")),
        row("H11", {}, {"--provision_image", "out.rbf", "-o", "helper_device=ZK1SG280LN2"}, 0).writing({{"out.rbf", nullptr}}),

        // ---- saving ----
        row("S1", {"a.sof"}, {"-c", "a.sof", "out.hexout", "--save", "s.zyd"}, 0, "", "Info (19515): Saved Orvanta Setup File s.zyd\n")
            .writing({hex_records_of("out.hexout", "a.sof"), setup_file("s.zyd", {"out.hexout"})}),
        row("S2", {"a.sof"}, {"-c", "a.sof", "out.jam", "-o", "helper_device=ZK1SG280LN2", "--save", "s.zyd"}, 0,
            "Warning (19855): Cannot generate Orvanta Setup File (.zyd) for output file type .jam. The output file type can "
            "only be supported through the -c or --convert command option. Remove --save command option to avoid this "
            "warning.\n")
            .writing({{"out.jam", nullptr}}),
        row("S3", {"a.sof"}, {"--save", "a.zyd", "--save", "b.zyd", "-c", "a.sof", "out.rbf"}, 0, "",
            "Info (19515): Saved Orvanta Setup File b.zyd\n")
            .writing({raw_bitstream_of("out.rbf", "a.sof"), setup_file("b.zyd", {"out.rbf"})}),
        // forced: a failed run still saves, and ends with the save's result
        row("S4", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "hps=OFF", "--save", "s.zyd"}, 0, not_belonging("hps"),
            "Info (19515): Saved Orvanta Setup File s.zyd\n")
            .writing({{"s.zyd", nullptr}})
            .with_environment(FORCED_SAVE),
        // no output file in the model: nothing to save, and no internal error
        row("S5", {}, {"-c", "--save", "s.zyd"}, 1, INCOMPLETE).with_environment(FORCED_SAVE),
        row("S5b", {}, {"-c", "missing.sof", "out.rbf", "--save", "s.zyd"}, 1, missing("{DIR}/missing.sof"))
            .with_environment(FORCED_SAVE),

        // the outputs are written, the save fails, and so does the run
        row("S6", {"a.sof"}, {"-c", "a.sof", "out.rbf", "--save", "nodir/s.zyd"}, 1,
            "Error (19478): Can't save or open file nodir/s.zyd: the file cannot be created (No such file or "
            "directory).\n")
            .writing({raw_bitstream_of("out.rbf", "a.sof")}),
        row("S7", {"data/"},
            {"--helper_image", "out.rbf", "-o", "subtype=QSPI", "-o", "helper_device=ZK1SG280LN2", "--save", "s.zyd"}, 0,
            "Warning (19855): Cannot generate Orvanta Setup File (.zyd) for output file type .rbf. The output file type can "
            "only be supported through the -c or --convert command option. Remove --save command option to avoid this "
            "warning.\n")
            .writing({same_as("out.rbf", "data/helpers/ZK1SG280LN2_0.rbf")})
            .with_environment(CASE_DATA),

        // ---- -o options that need a model ----
        row("O19", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "start_address=0"}, 1, not_belonging("start_address")),
        row("O20", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "device=X"}, 1, not_belonging("device")),
        row("O20b", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "flash_loader=X"}, 1, not_belonging("flash_loader")),
        row("O21", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "rsu_boot=ON", "-o", "compression=ON"}, 1, RSU_BOOT_EXCLUSIVE),
        row("O22", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "rsu_boot=ON", "-o", "hps_path=b.hex"}, 1,
            SETTINGS + "Cannot read the boot loader '{DIR}/b.hex': the file cannot be read: No such file or directory\n"),
        row("O23", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "rsu_boot=OFF", "-o", "compression=ON"}, 1, RSU_BOOT_EXCLUSIVE),
        row("O24", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "password=p.txt"}, 0).writing({raw_bitstream_of("out.rbf", "a.sof")}),
        row("O25", {"a.cer", "b.cer"}, {"-c", "a.cer;b.cer", "out.chain", "-o", "password=p.txt"}, 1,
            not_belonging("password") + not_belonging("password") + not_belonging("password")),

        // ---- bad input: one clear message, nothing lost ----
        row("X1", {"a.sof"}, {"-c", "a.sof", "out.rbf", "--save", "a.sof"}, 1,
            "Error (21999): The setup file given by --save \"{DIR}/a.sof\" would overwrite the input file \"{DIR}/a.sof\".\n")
            .with_environment(FORCED_SAVE),
        row("X2", {"a.sof"}, {"-c", "a.sof", "out.rbf", "--save", "out.rbf"}, 1,
            "Error (21999): The setup file given by --save \"{DIR}/out.rbf\" would overwrite the output file "
            "\"{DIR}/out.rbf\".\n"),
        row("X3", {"a.sof", "flash.opt", "sub/"}, {"-c", "a.sof", "out.jic", "sub/out.map", "-o", "flash.opt"}, 1,
            "Error (21999): The secondary file \"sub/out.map\" must be in the folder of the output file ({DIR}).\n"),
        // a folder is named for what it is
        row("X4", {"a.sof", "sub/"}, {"-c", "a.sof", "out.rbf", "-o", "sub"}, 1,
            "Error (21999): Option file \"{DIR}/sub\" is a folder, not a regular file or a pipe.\n"),
        row("X5", {"a.sof", "flash.opt"}, {"-c", "a.sof", "out.jic", "-o", "flash.opt", "--save", "flash.opt"}, 1,
            "Error (21999): The setup file given by --save \"{DIR}/flash.opt\" would overwrite the option file "
            "\"{DIR}/flash.opt\".\n"),
        row("X7", {"a.sof"}, {"-c", "a.sof", "out.rbf", "-o", "mode=ON"}, 1,
            "Error (21999): Option \"mode\" does not support value \"ON\". Use --list option to list the valid parameters "
            "and values for the options.\n"),
        // a secondary-only type as the output
        row("X8", {"a.sof"}, {"-c", "a.sof", "out.map"}, 1,
            SETTINGS + "Input file type 'sof' is not supported by the specified output file type.\n"),
        // an output that cannot be written: nothing is left behind, an older output keeps its bytes
        row("X9", {"a.sof", "dir.rbf/"}, {"-c", "a.sof", "dir.rbf"}, 1,
            "Error (29001): Can't write ./dir.rbf: the file cannot be created\n"
            "Error (19856): Cannot generate programming file {DIR}/dir.rbf\n"),
        // past the file size limit the program, which ignores SIGXFSZ, reports the failed write
        row("X10", {"a.sof", "out.rbf"}, {"-c", "a.sof", "out.rbf"}, 1,
            "Error (29001): Can't write ./out.rbf: the file could not be completed (File too large)\n"
            "Error (19856): Cannot generate programming file {DIR}/out.rbf\n")
            .with_file_size_limit(2048),
        // the files of a pass succeed or fail together: the map, small enough, goes with the flash
        // file that is not, and both older files keep their bytes
        row("X10b", {"a.sof", "flash.opt", "out.jic", "out.map"}, {"-c", "a.sof", "out.jic", "out.map", "-o", "flash.opt"}, 1,
            "Error (29001): Can't write ./out.jic: the file could not be completed (File too large)\n"
            "Error (19856): Cannot generate programming file {DIR}/out.jic\n")
            .with_file_size_limit(2048),
        // the image is not replaced by itself
        row("X11", {"a.sof"}, {"-c", "a.sof", "a.sof"}, 1,
            "Error (20809): Can't generate programming file {DIR}/a.sof - No supported option is specified, thus, no change "
            "on input file.\n"),
        // with a boot loader the image takes it in place, and keeps its mode
        row("X11b", {"g.sof", "boot.hex"}, {"-c", "g.sof", "g.sof", "-o", "hps_path=boot.hex"}, 0)
            .writing({with_mode("g.sof", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read),
                      described("g.sof", IMAGE_DESCRIPTION)}),
        // an MBR entry past the flash's end is refused by the check before any region is made,
        // within little memory; a custom flash device's size is known from the first check on
        row("L1", {"a.sof", "home/pgm_common.ini", "past_flash.zyd"}, {"-c", "past_flash.zyd"}, 1,
            SETTINGS + "'PARTITION_48 (LITTLEFS)' address range [00008000-ffffffff] lies past the end of the flash device of "
                       "0x01000000 bytes.\n")
            .with_memory_limit(300 << 20),
        row("L2", {"a.sof", "home/pgm_common.ini", "custom/", "custom/custom_flash_devices.txt", "past_custom_flash.zyd"},
            {"-c", "past_custom_flash.zyd"}, 1,
            SETTINGS + "'PARTITION_48 (LITTLEFS)' address range [00008000-ffffffff] lies past the end of the flash device of "
                       "0x00800000 bytes.\n")
            .with_memory_limit(300 << 20),
        // two conversion modes with the forced save on: nothing saved
        row("X6", {}, {"-c", "--ccert", "--helper_image", "out.rbf", "--save", "s.zyd"}, 1, EXCLUSIVE)
            .with_environment(FORCED_SAVE),
    };
    // The table is a function-local static, built on the first call and kept until the program
    // ends, so the reference stays valid for the caller. It is const, so one test cannot alter the
    // row of another.
    return rows;
}

// Has no members: the base class supplies GetParam(), and gtest makes a new object for each row.
// Nothing is carried from one row to the next, so rows may run alone or in any order, and many of
// them can write to the same name, out.rbf.
class Conversion : public testing::TestWithParam<CONVERSION_CASE>
{
};

// One body serves the whole table. The full name of a test joins the prefix, the class, this name
// and the row's id, so row B5 runs alone with the filter Rows/Conversion.RunsAsTheRowSays/B5.
TEST_P(Conversion, RunsAsTheRowSays)
{
    // A reference is enough, because gtest keeps the parameter alive while the test runs; a copy
    // would duplicate the row's lists and its check functions for nothing.
    const CONVERSION_CASE& c = GetParam();
    // The temporary directory is only the base shared by the rows; the folder that "{DIR}" stands
    // for is made below it for this run. Mismatches are recorded as test failures inside the call,
    // so there is no result to look at here.
    run_conversion_case(c, testing::TempDir());
}

// ValuesIn copies the rows out of the table when gtest registers the tests. The last argument
// names each test by its id instead of its position, so adding a row in the middle does not rename
// those after it. gtest accepts only letters, digits and underscores in such names and requires
// them to be unique, hence ids like M16b and not M16-b; a repeated id stops the whole program at
// registration, not just the one row.
INSTANTIATE_TEST_SUITE_P(Rows, Conversion, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<CONVERSION_CASE>& info) { return info.param.id; });
} // namespace
