// What the conversion does where the rules it follows would fail silently, corrupt data or
// reach an internal error: a missing key, inverted and wrapping ranges, secondary files that
// would overwrite their output, an assignment without input, several passes of one output file,
// an HPS copy that cannot be written, and the conditions a loaded setup file may carry.
#include "conversion_table.h"

#include <sys/stat.h>

#include "file_size_limit.h"
#include "pgm_chain_element.h"

using namespace convert_test;

namespace
{
// Feeds the conversion setups that break one of its rules or sit at the edge of one, and checks
// how each ends: with an exact error text, or with a success that passes the input over. A test
// builds the setup as text, loads it, runs the conversion and then reads the result's journal
// lines, posted errors and internal errors. Loading has to come first, because the conversion
// works on the setup loaded last. That setup stays loaded between conversions, so a test can
// convert it again. The converted object is deleted before the result is returned, so a check that
// needs it alive has to run in the callback.
class Faults : public ConversionInputs
{
protected:
    // The base step has to run first: it empties and creates the test's folder, including
    // data/helpers, and the inputs are written there. In the other order the files would have no
    // folder, or would be wiped again.
    void SetUp() override
    {
        ConversionInputs::SetUp();
        make_inputs();
    }

    // The first journal line of the call or member, the folder written "$T"; empty for none.
    static std::string line_of(const CONVERSION& result, const std::string& call)
    {
        // Entries and lines run in parallel, since the conversion run adds one line per entry, so
        // an index found in one is valid in the other. The match is on the bare call name:
        // "qspi_cs" finds the line "element.qspi_cs = 0x00000003".
        for (std::size_t i = 0; i < result.entries.size(); ++i)
            if (result.entries[i].call == call)
                return result.lines[i];
        // The empty string doubles as the answer "not journaled", which is what the helper below
        // tests for.
        return "";
    }
    static bool journaled(const CONVERSION& result, const std::string& call) { return !line_of(result, call).empty(); }
};

// The attributes are pasted as they stand into the path element, so the caller writes them with
// their quotes. Any "$T" in them is replaced later, when the setup is loaded.
std::string encrypted_rbf(const std::string& key_attributes)
{
    return bitstream_setup("<path encryption=\"true\" " + key_attributes + ">$T/enc.sof</path>",
                           "<output_file type=\"RBF\" name=\"out\" directory=\"$T\">"
                           "<bitstream_id>Bitstream_1</bitstream_id></output_file>");
}

// The extra text goes in front of the flash device and holds whatever else a case needs: settings,
// bitstreams, raw files and assignments. The output refers to the device by its id, so Flash_1 has
// to stay the same in both places.
std::string flash_setup(const std::string& device_contents, const std::string& extra = "", const char* type = "POF")
{
    return "<zyd version=\"1\">\n" + extra + "<flash_devices><flash_device type=\"VQF128M\" id=\"Flash_1\">" +
           device_contents + "</flash_device></flash_devices>\n<output_files><output_file type=\"" + type +
           "\" name=\"out\" directory=\"$T\"><flash_device_id>Flash_1</flash_device_id></output_file></output_files>\n"
           "</zyd>\n";
}

TEST_F(Faults, KeysReachTheChainElementAndNowhereElse)
{
    // The second key file holds the same 64 digits with their halves swapped, so k2 starts with
    // the digits that end k1. A mix-up of the two files or the two key slots would therefore show
    // as a wrong key.
    load(encrypted_rbf("key_file1=\"$T/keys1.txt\" key1=\"k1\" key_file2=\"$T/keys2.txt\" key2=\"k2\""));
    // The keys are compared inside the callback because the chain element belongs to a setup that
    // is gone once the conversion run returns. Returning true keeps the conversion's own success
    // as the result.
    const CONVERSION result = convert(0, 0, [](PGMIO_CCF* setup) {
        PGM_CHAIN_ELEMENT* element = setup->get_device_chain(0, 0).front();
        EXPECT_TRUE(element->key_matches(PGM_AES_KEY_TYPE_KEY1, KEY_DIGITS.substr(0, 32)));
        EXPECT_TRUE(element->key_matches(PGM_AES_KEY_TYPE_KEY2, KEY_DIGITS.substr(32)));
        return true;
    });
    // Stopping here matters: a conversion that failed early would have a journal without keys for
    // the wrong reason, and the searches below would prove nothing.
    ASSERT_TRUE(result.converted);
    for (const std::string& key : {KEY_DIGITS.substr(0, 32), KEY_DIGITS.substr(32)})
    {
        // The first eight characters are enough to catch a key that is written only in part. They
        // are "00112233" and "01234567", digits without letters, so a change of letter case could
        // not hide them.
        EXPECT_EQ(result.journal.find(key.substr(0, 8)), std::string::npos);
        for (const auto& line : msg_capture::debug_lines())
            EXPECT_EQ(line.text.find(key.substr(0, 8)), std::string::npos) << line.text;
    }
}

TEST_F(Faults, AKeyTheKeyFileDoesNotGiveFailsTheConversion)
{
    // The key k1 on the first line is well formed, yet asking for it still fails, because the bad
    // second line has the whole file refused. The second key keeps its full length of 64, with
    // five characters before the joined 59, so the x at position 5 is its one flaw.
    write("bad_keys.txt", "k1 " + KEY_DIGITS + "\nk2 0123x" + KEY_DIGITS.substr(5) + "\n");
    // With 31 digits the key is one short of the smallest accepted length, 32.
    write("short_keys.txt", "k1 " + KEY_DIGITS.substr(0, 31) + "\n");
    const struct
    {
        const char* what;
        std::string attributes;
        // The text without the prefix that every settings error carries; the comparison adds it.
        std::string sentence;
    } cases[] = {
        {"a name the file lacks", "key_file1=\"$T/keys1.txt\" key1=\"k9\"", "Cannot find key 'k9' in key file '$T/keys1.txt'."},
        // a refused file says which line and why, never the key's characters
        {"a file that is refused", "key_file1=\"$T/bad_keys.txt\" key1=\"k1\"",
         "Key file '$T/bad_keys.txt' is refused at line 2: character 5 of the key 'k2' is no hexadecimal digit."},
        {"a file with a short key", "key_file1=\"$T/short_keys.txt\" key1=\"k1\"",
         "Key file '$T/short_keys.txt' is refused at line 1: the key 'k1' is shorter than the 32 hexadecimal digits of a "
         "128-bit key."},
        {"a key file that is a device", "key_file1=\"/dev/zero\" key1=\"k1\"",
         "Key file '/dev/zero' is a device, not a regular file or a pipe."},
        {"no key file", "key1=\"k1\"", "Cannot find key 'k1' in key file ''."},
        {"the second key's name", "key_file2=\"$T/keys2.txt\" key2=\"k1\"", "Cannot find key 'k1' in key file '$T/keys2.txt'."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        load(encrypted_rbf(c.attributes));
        const CONVERSION result = convert();
        EXPECT_FALSE(result.converted);
        // Comparing the whole list also proves that a single error is posted, with no follow-up
        // errors after the first.
        EXPECT_EQ(result.errors, std::vector<std::string>{settings_error(c.sentence)});
        EXPECT_TRUE(result.internal.empty());
        EXPECT_FALSE(journaled(result, "set_key_char"));
        EXPECT_FALSE(journaled(result, "set_vcrypt_security_opt")) << "the rest of the encryption step is skipped";
        // the steps that always run still do
        for (const char* member : {"rsu_upgrade", "set_password_path", "app_image_only", "rsu_version", "firmware_only"})
            EXPECT_TRUE(journaled(result, member)) << member;
    }
}

// A range's size is end minus start plus one, which goes wrong in 32 bits in two ways. From
// 0x00FF8000 to 0x00008000 it wraps to a huge number, and from 0 to 0xFFFFFFFF it is 0x100000000,
// which wraps to 0. Each case has to be refused before such a size is used.
TEST_F(Faults, InvertedAndWrappingRangesNeverReachAnAllocation)
{
    const struct
    {
        const char* what;
        std::string device;
        // Partition addresses inside an MBR entry count from the entry's start, and the message
        // shows the sums unwrapped. With a base of 0xFFFF0000, 0x00008000 becomes ffff8000 and
        // 0x00020000 becomes 100010000. An automatic end is shown as the start again when the
        // start itself is already out of range.
        std::string sentence;
    } cases[] = {
        {"an MBR entry that ends below its start",
         "<mbr id=\"DATA\" type=\"0x83\" s_addr=\"0x00FF8000\" e_addr=\"0x00008000\"/>",
         "Invalid address range [00ff8000-00008000] for 'DATA'. The start address must not be above the end address."},
        {"an MBR entry of the whole address space",
         "<mbr id=\"DATA\" type=\"0x83\" s_addr=\"0x00000000\" e_addr=\"0xFFFFFFFF\"/>",
         "Invalid address range [00000000-ffffffff] for 'DATA'. Its size of 0x100000000 bytes does not fit in 32 bits."},
        {"the MBR sector's region inverted", "<mbr id=\"MBR\" type=\"MBR\" s_addr=\"0x00007FFF\" e_addr=\"0x00000000\"/>",
         "Invalid address range [00007fff-00000000] for 'MBR'. The start address must not be above the end address."},
        {"a partition that ends below its start", "<partition id=\"P1\" s_addr=\"0x00020000\" e_addr=\"0x00010000\"/>",
         "Invalid address range [00020000-00010000] for 'P1'. The start address must not be above the end address."},
        {"a partition past 0xFFFFFFFF after the MBR base",
         "<mbr id=\"DATA\" type=\"0x83\" s_addr=\"0xFFFF0000\" e_addr=\"0xFFFFFFFF\">"
         "<partition id=\"P1\" s_addr=\"0x00008000\" e_addr=\"0x00020000\"/></mbr>",
         "Invalid address range [ffff8000-100010000] for 'P1'. The range ends past 0xFFFFFFFF."},
        {"a partition that starts past 0xFFFFFFFF after the MBR base",
         "<mbr id=\"DATA\" type=\"0x83\" s_addr=\"0xFFFF0000\" e_addr=\"0xFFFFFFFF\">"
         "<partition id=\"P1\" s_addr=\"0x00010000\" e_addr=\"auto\" size=\"16\"/></mbr>",
         "Invalid address range [100000000-100000000] for 'P1'. The range ends past 0xFFFFFFFF."},
        {"a partition of the whole address space", "<partition id=\"P1\" s_addr=\"0x00000000\" e_addr=\"0xFFFFFFFF\"/>",
         "Invalid address range [00000000-ffffffff] for 'P1'. Its size of 0x100000000 bytes does not fit in 32 bits."},
        {"an MBR type that is no number",
         "<mbr id=\"DATA\" type=\"FAT\" s_addr=\"0x00008000\" e_addr=\"0x0000FFFF\"/>"
         "<mbr id=\"MBR\" type=\"MBR\" s_addr=\"0x00000000\" e_addr=\"0x00007FFF\"/>",
         "Invalid MBR type 'FAT' for 'DATA'."},
        {"an address that is no number", "<partition id=\"P1\" s_addr=\"next\" e_addr=\"auto\" size=\"16\"/>",
         "Invalid address 'next' for 'P1'."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The device has no assignments, so no input file is involved and the error can come from
        // the device's own description alone.
        load(flash_setup(c.device));
        const CONVERSION result = convert();
        EXPECT_FALSE(result.converted);
        EXPECT_EQ(result.errors, std::vector<std::string>{settings_error(c.sentence)});
        EXPECT_TRUE(result.internal.empty());
        // Neither call may appear, even where the MBR entry around a bad partition is valid by
        // itself: the partition is checked before its entry is added.
        EXPECT_FALSE(journaled(result, "add_partition"));
        EXPECT_FALSE(journaled(result, "add_mbr"));
    }
}

TEST_F(Faults, SecondaryFilesTakeTheirOwnExtensionAndNeverOverwriteTheirOutput)
{
    const std::string sof = "<path>$T/top.sof</path>";
    // The map file shares the output's name x, which is allowed because the paths differ by
    // extension: x.map beside x.rpd. The second RPD file has the output's extension, so it needs a
    // name of its own.
    load(bitstream_setup(sof, "<output_file type=\"RPD\" name=\"x\" directory=\"$T\"><secondary_file type=\"MAP\" name=\"x\"/>"
                              "<secondary_file type=\"SEC_RPD\" name=\"y\"/><bitstream_id>Bitstream_1</bitstream_id>"
                              "</output_file>"));
    CONVERSION result = convert();
    EXPECT_TRUE(result.converted);
    EXPECT_EQ(line_of(result, "map_file_path"), "ccf.map_file_path = $T/x.map");
    EXPECT_EQ(line_of(result, "sec_rpd_path"), "ccf.sec_rpd_path = $T/y.rpd");

    // Now the second RPD file takes the name x, and its path becomes x.rpd, exactly the output's
    // path. The map file is listed first so that the checks below can tell how far the conversion
    // got.
    load(bitstream_setup(sof, "<output_file type=\"RPD\" name=\"x\" directory=\"$T\"><secondary_file type=\"MAP\" name=\"m\"/>"
                              "<secondary_file type=\"SEC_RPD\" name=\"x\"/><bitstream_id>Bitstream_1</bitstream_id>"
                              "</output_file>"));
    result = convert();
    EXPECT_FALSE(result.converted);
    EXPECT_EQ(result.errors,
              std::vector<std::string>{settings_error("The secondary file $T/x.rpd would overwrite the output file.")});
    EXPECT_TRUE(journaled(result, "map_flag")) << "the secondary files before it are converted";
    EXPECT_FALSE(journaled(result, "sec_rpd_flag"));
}

TEST_F(Faults, AnAssignmentWithoutInputFailsWithItsPartition)
{
    // The partition's end is automatic and no size is given, so its extent would have to come from
    // an input. The assignment names the partition but no input at all.
    load(flash_setup("<partition id=\"P1\" s_addr=\"0x00010000\" e_addr=\"auto\"/>",
                     "<assignments><assignment partition_id=\"P1\"/></assignments>\n"));
    const CONVERSION result = convert();
    EXPECT_FALSE(result.converted);
    EXPECT_EQ(result.errors, std::vector<std::string>{settings_error(
                                 "Missing input file for partition P1, no programming file will be generated.")});
    EXPECT_TRUE(result.internal.empty());
}

// An output file with two bitstreams is written in two passes, each taking the bitstream at its
// own index. The later pass adds its number to the name, so that it does not overwrite the earlier
// one, and the map file follows: out.map, then out_1.map.
TEST_F(Faults, EachPassWritesItsOwnPath)
{
    load("<zyd version=\"1\">\n"
         "<bitstreams><bitstream id=\"Bitstream_1\"><path>$T/top.sof</path></bitstream>"
         "<bitstream id=\"Bitstream_2\"><path>$T/second.sof</path></bitstream></bitstreams>\n"
         "<output_files><output_file type=\"RBF\" name=\"out\" directory=\"$T\"><secondary_file type=\"MAP\" name=\"out\"/>"
         "<bitstream_id>Bitstream_1</bitstream_id><bitstream_id>Bitstream_2</bitstream_id></output_file></output_files>\n"
         "</zyd>\n");
    const struct
    {
        unsigned pass;
        const char* image;
        const char* output;
        const char* map;
    } passes[] = {{0, "$T/top.sof", "$T/out.rbf", "$T/out.map"}, {1, "$T/second.sof", "$T/out_1.rbf", "$T/out_1.map"}};
    // Both passes run on the setup loaded once above, so this also covers a second pass over a
    // setup that has already been converted.
    for (const auto& p : passes)
    {
        const CONVERSION result = convert(0, p.pass);
        ASSERT_TRUE(result.converted) << p.pass;
        // Position 0 means that the line starts with the call and the image path. The remaining
        // arguments are left out of the comparison.
        EXPECT_EQ(line_of(result, "add_sof_file").find(std::string("ccf.add_sof_file(") + p.image), 0u) << p.pass;
        EXPECT_EQ(line_of(result, "set_output_file"), std::string("ccf.set_output_file(") + p.output + ")");
        EXPECT_EQ(line_of(result, "map_file_path"), std::string("ccf.map_file_path = ") + p.map);
    }
}

TEST_F(Faults, AnHpsCopyIsReplacedAndAFailedWriteLeavesTheOldOne)
{
    // With a boot loader given, the conversion writes a copy of the image beside it, named
    // top_hps_auto.sof, with the boot loader added at the end.
    load(bitstream_setup("<path hps_path=\"$T/boot.hex\">$T/top.sof</path>",
                         "<output_file type=\"RBF\" name=\"out\" directory=\"$T\"><bitstream_id>Bitstream_1</bitstream_id>"
                         "</output_file>"));
    // Regenerating replaces the tool's own earlier copy: it ends in the new boot loader, one byte
    // 0x55 at address 0 (section tag and size, block address and length, the byte).
    ASSERT_TRUE(convert().converted);
    // One data byte 0x55 at address 0. The record's bytes 01, 00, 00, 00 and 55 add up to 0x56, so
    // the checksum is 0x100 - 0x56 = 0xAA. The setup still names the same file, so the next
    // conversion picks up the new content without a reload.
    write("boot.hex", ":0100000055AA\n:00000001FF\n");
    ASSERT_TRUE(convert().converted);
    std::ifstream copy(at("top_hps_auto.sof"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>());
    // The size field holds 0x0D, or 13: four bytes of address, eight of length and one of data.
    // With the tag and the size field the section takes 25 bytes. The literals with zero bytes
    // need their explicit length, since a string made from a plain literal would end at the first
    // zero.
    const std::string section = std::string("HPSB") + std::string("\x0D\0\0\0\0\0\0\0", 8) +
                                std::string(4, '\0') + std::string("\x01\0\0\0\0\0\0\0", 8) + "\x55";
    ASSERT_GT(bytes.size(), section.size());
    EXPECT_EQ(bytes.substr(bytes.size() - section.size()), section);
    // The first tag found has to be that of the final section. Had the new boot loader been
    // appended to the earlier copy, the old section's tag would be found sooner.
    EXPECT_EQ(bytes.find("HPSB"), bytes.size() - section.size()) << "one boot-loader section";

    // A write that fails midway (a file-size limit stops root as anyone) leaves the old copy.
    CONVERSION cut;
    {
        // The image's payload alone is 256 bytes, so a limit of 64 is hit while the copy is being
        // written. The limit lives only in this block, and the result is declared outside it so
        // that it can be checked afterwards.
        const FILE_SIZE_LIMIT limit(64);
        ASSERT_TRUE(limit.set());
        cut = convert();
    }
    EXPECT_FALSE(cut.converted);
    ASSERT_EQ(cut.errors.size(), 1u);
    EXPECT_NE(cut.errors.front().find("$T/top_hps_auto.sof"), std::string::npos) << cut.errors.front();
    std::ifstream kept(at("top_hps_auto.sof"), std::ios::binary);
    // The whole content is compared with the copy read before the limit, so a truncated or partly
    // rewritten file fails here.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), bytes);
}

TEST_F(Faults, AnHpsCopyInAReadOnlyFolderFailsWithTheEmbeddingsReason)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "a read-only folder does not stop root from writing";
    // The copy is written next to its source image, so the image needs a folder of its own that
    // can be closed to writing without touching the rest of the test's folder.
    std::filesystem::create_directories(at("ro"));
    std::filesystem::copy_file(at("top.sof"), at("ro/top.sof"));
    ::chmod(at("ro").c_str(), 0555);
    load(bitstream_setup("<path hps_path=\"$T/boot.hex\">$T/ro/top.sof</path>",
                         "<output_file type=\"RBF\" name=\"out\" directory=\"$T\"><bitstream_id>Bitstream_1</bitstream_id>"
                         "</output_file>"));
    const CONVERSION result = convert();
    ::chmod(at("ro").c_str(), 0755);
    // The checks wait until the folder is writable again. An assertion that returned early would
    // otherwise leave it read-only, and the teardown restores the permissions of the test's folder
    // but not of those below it, so it could not empty this one.
    EXPECT_FALSE(result.converted);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors.front().find("Cannot write '$T/ro/top_hps_auto.sof'"), std::string::npos) << result.errors.front();
    // The one entry left is the source image: neither a copy nor a temporary file was created.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(at("ro")), std::filesystem::directory_iterator()), 1);
}

TEST_F(Faults, ASetupTheConversionCannotFollowSaysWhy)
{
    // The bytes before the checksum add up to 0xBE, so the right checksum is 0x100 - 0xBE = 0x42.
    // The record carries 0xFF, and the expected message names both values.
    write("bad.hex", ":0400100011223344FF\n:00000001FF\n");
    // An image of 4096 bytes, so the boot-information check looks at its layout.
    image("boot.sof", "ZK1SG280LN2", {"--prog-mode", "13"});
    // The first image was made with the default payload of 256 bytes, so the rest of its size is
    // what the format adds. Giving the second one 4096 minus that as payload makes the file
    // exactly 4096 bytes. The assertion below guards this sum, which fails if the overhead changes
    // with the payload.
    const auto overhead = std::filesystem::file_size(at("boot.sof")) - 256;
    image("boot.sof", "ZK1SG280LN2", {"--prog-mode", "13", "--payload-size", std::to_string(4096 - overhead)});
    ASSERT_EQ(std::filesystem::file_size(at("boot.sof")), 4096u);
    const std::string rbf_output = "<output_file type=\"RBF\" name=\"out\" directory=\"$T\">"
                                   "<bitstream_id>Bitstream_1</bitstream_id></output_file>";
    // The element is left open on purpose: each helper case appends its device and subtype and
    // closes it.
    const std::string helper = "<output_file type=\"HELPER_RBF\" name=\"out\" directory=\"$T\" ";
    const std::string raw_in_p1 = "<assignments><assignment partition_id=\"P1\"><raw_file_id>Raw_1</raw_file_id>"
                                  "</assignment></assignments>\n";
    const std::string p1 = "<partition id=\"P1\" s_addr=\"0x00010000\" e_addr=\"auto\"/>";
    const std::string raw_in_data = "<assignments><assignment partition_id=\"DATA\"><raw_file_id>Raw_1</raw_file_id>"
                                    "</assignment></assignments>\n";
    // The entry covers 0x00010000 to 0x0001FFFF, a valid range of 0x10000 bytes, so the cases that
    // use it fail on their input and not on the range.
    const std::string data_entry = "<mbr id=\"DATA\" type=\"0x83\" s_addr=\"0x00010000\" e_addr=\"0x0001FFFF\"/>";
    const struct
    {
        const char* what;
        // Each setup is meant to break one rule and keep the others. The SDMMC case, for example,
        // names a known device and subtype and fails because it needs the helper image ending in
        // _3, while the inputs include those ending in _0 and _2.
        std::string setup;
        // Rows add the settings prefix themselves, because the message about a missing output
        // directory is posted without it.
        std::string error; // the whole posted text
        // The callback runs only after a successful conversion. In the CvP and HPS rows the
        // conversion itself therefore has to pass, and the error comes from the set-up step that
        // follows it.
        std::function<bool(PGMIO_CCF*)> after;
    } cases[] = {
        {"a raw file of another type",
         flash_setup(p1, "<raw_files><raw_file type=\"SOF\" id=\"Raw_1\">$T/top.sof</raw_file></raw_files>\n" + raw_in_p1),
         settings_error("Unrecogized raw file type 446"), {}},
        {"an image of an unknown extension", bitstream_setup("<path>$T/data.bin</path>", rbf_output),
         settings_error("Unrecognized bitstream file extension of $T/data.bin."), {}},
        {"an empty output directory",
         bitstream_setup("<path>$T/top.sof</path>", "<output_file type=\"RBF\" name=\"out\" directory=\"\">"
                                                    "<bitstream_id>Bitstream_1</bitstream_id></output_file>"),
         settings_error("Missing output file directory. Specify the directory of the output file."), {}},
        {"an empty output name",
         bitstream_setup("<path>$T/top.sof</path>", "<output_file type=\"RBF\" name=\"\" directory=\"$T\">"
                                                    "<bitstream_id>Bitstream_1</bitstream_id></output_file>"),
         settings_error("Missing output file name. Specify the name of the output file."), {}},
        {"an output directory that does not exist",
         bitstream_setup("<path>$T/top.sof</path>", "<output_file type=\"RBF\" name=\"out\" directory=\"$T/nowhere\">"
                                                    "<bitstream_id>Bitstream_1</bitstream_id></output_file>"),
         "Output directory \"$T/nowhere\" doesn't exists. Please specify a valid output directory.", {}},
        {"an unknown helper device", bitstream_setup("<path>$T/top.sof</path>", helper + "device=\"NOPE\" subtype=\"QSPI\"/>"),
         settings_error("Unknown helper device 'NOPE'."), {}},
        {"the default helper subtype", bitstream_setup("<path>$T/top.sof</path>", helper + "device=\"ZK1SG280LN2\"/>"),
         settings_error("Unsupported helper image subtype 'INVALID'."), {}},
        {"a helper output without an input image",
         "<zyd version=\"1\"><output_files>" + helper + "device=\"ZK1SG280LN2\" subtype=\"QSPI\"/></output_files></zyd>",
         settings_error("Missing input image for the helper image output file."), {}},
        {"a helper image the device database lacks",
         bitstream_setup("<path>$T/top.sof</path>", helper + "device=\"ZK1SG280LN2\" subtype=\"SDMMC\"/>"),
         settings_error("Cannot use the helper image $T/data/helpers/ZK1SG280LN2_3.rbf of helper device ZK1SG280LN2."), {}},
        {"a flash device without partitions or MBR entries", flash_setup(""),
         settings_error("Missing flash partition in flash device 'Flash_1'."), {}},
        {"an SVF frequency that cannot be read", svf_row_setup("<file_options frequency=\"fast\"/>"),
         settings_error("Invalid SVF frequency 'fast'. Specify the frequency in Hz, kHz or MHz."), {}},
        {"a hexadecimal file that cannot be read",
         flash_setup(p1, "<raw_files><raw_file type=\"HEX\" id=\"Raw_1\">$T/bad.hex</raw_file></raw_files>\n" + raw_in_p1),
         settings_error("Cannot read '$T/bad.hex': line 1: bad checksum 0xFF, the record needs 0x42"), {}},
        {"a hexadecimal file of an MBR entry that cannot be read",
         flash_setup(data_entry, "<raw_files><raw_file type=\"HEX\" id=\"Raw_1\">$T/bad.hex</raw_file></raw_files>\n" +
                                     raw_in_data),
         settings_error("Cannot read '$T/bad.hex': line 1: bad checksum 0xFF, the record needs 0x42"), {}},
        {"a PUF file in an MBR entry",
         flash_setup(data_entry, "<raw_files><raw_file type=\"PUF\" id=\"Raw_1\">$T/a.puf</raw_file></raw_files>\n" +
                                     raw_in_data),
         settings_error("Fail to add file $T/a.puf. The file type is unsupported for MBR."), {}},
        {"an MBR entry assigned no raw file",
         flash_setup(data_entry, "<assignments><assignment partition_id=\"DATA\"/></assignments>\n"),
         settings_error("Missing input file for DATA"), {}},
        {"a binary raw file that is missing",
         flash_setup(p1, "<raw_files><raw_file type=\"RBF\" id=\"Raw_1\">$T/none.bin</raw_file></raw_files>\n" + raw_in_p1),
         settings_error("Fail to add rbf file $T/none.bin"), {}},
        {"a PUF file that is missing",
         flash_setup(p1, "<raw_files><raw_file type=\"PUF\" id=\"Raw_1\">$T/none.puf</raw_file></raw_files>\n" + raw_in_p1),
         settings_error("Cannot find '$T/none.puf'. Make sure the file is located at the expected location or update the setting."),
         {}},
        {"a second key file that is missing", encrypted_rbf("key_file2=\"$T/none.txt\""),
         settings_error("Cannot find '$T/none.txt'. Make sure the file is located at the expected location or update the setting."),
         {}},
        {"a remote update from a raw bitstream without boot info",
         bitstream_setup("<path rsu_upgrade=\"true\">$T/comp.rbf</path>",
                         "<output_file type=\"RPD\" name=\"out\" directory=\"$T\"><bitstream_id>Bitstream_1</bitstream_id>"
                         "</output_file>"),
         settings_error("Missing RSU boot info"), {}},
        {"boot information that is no boot-information file",
         flash_setup("<partition id=\"BOOT_INFO\" reserved=\"true\" s_addr=\"0x00000000\" e_addr=\"0x0003FFFF\"/>",
                     "<settings mode=\"ASX4\"/><bitstreams><bitstream id=\"Bitstream_1\"><path>$T/boot.sof</path></bitstream>"
                     "</bitstreams>\n<assignments><assignment partition_id=\"BOOT_INFO\"><bitstream_id>Bitstream_1"
                     "</bitstream_id></assignment></assignments>\n"),
         settings_error("Invalid boot info file format."), {}},
        {"a design without CvP", bitstream_setup("<path>$T/top.sof</path>", rbf_output),
         settings_error("Fail to generate CVP programming files due to the design does not have CVP enabled"),
         ZYD_UTIL::convert_zyd_to_ccf_setup_cvp},
        {"HPS set-up of a setup without pages", flash_setup(p1),
         settings_error("Fail to generate HPS programming files due to the design does not support HPS I/O configuration"),
         ZYD_UTIL::convert_zyd_to_ccf_setup_hps},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        load(c.setup);
        const CONVERSION result = convert(0, 0, c.after);
        EXPECT_FALSE(result.converted);
        // An exact match of the list, so a second error posted after the first would fail the case
        // too.
        EXPECT_EQ(result.errors, std::vector<std::string>{c.error});
        EXPECT_TRUE(result.internal.empty()) << result.internal.front();
    }
}

TEST_F(Faults, ARemoteUpdateFlagIsSetEvenWhenItsBootInfoIsMissing)
{
    load(bitstream_setup("<path rsu_upgrade=\"true\">$T/comp.rbf</path>",
                         "<output_file type=\"RPD\" name=\"out\" directory=\"$T\"><bitstream_id>Bitstream_1</bitstream_id>"
                         "</output_file>"));
    const CONVERSION result = convert();
    EXPECT_FALSE(result.converted);
    // The flag is journaled before the boot information is looked for, so a failed conversion
    // still shows it as set. Moving the check ahead of the flag would change this journal.
    EXPECT_EQ(line_of(result, "rsu_upgrade"), "options.rsu_upgrade = 1");
    EXPECT_FALSE(journaled(result, "boot_info_path"));
}

TEST_F(Faults, AMissingFirmwareSourceOrCertificateIsPassedOver)
{
    // The firmware source names a file that does not exist, while the certificate is one of the
    // inputs made for each test. The first is dropped without an error and the second still takes
    // effect.
    load(bitstream_setup("<path fw_source=\"$T/none.bin\" ccert_file=\"$T/root.vky\">$T/top.sof</path>",
                         "<output_file type=\"RBF\" name=\"out\" directory=\"$T\"><bitstream_id>Bitstream_1</bitstream_id>"
                         "</output_file>"));
    const CONVERSION result = convert();
    EXPECT_TRUE(result.converted);
    EXPECT_TRUE(result.errors.empty());
    EXPECT_FALSE(journaled(result, "set_fw_source"));
    EXPECT_EQ(line_of(result, "set_ccert_file"), "ccf.set_ccert_file($T/root.vky, 0x00000000, 0x00000000, 0x00000000)");
    // The certificate appears twice, in its own call and again as the last field of the record
    // passed with the image.
    EXPECT_EQ(line_of(result, "add_sof_file"),
              "ccf.add_sof_file($T/top.sof, 0x00000000, 0x00000000, 0x00000000, {0, 0, 0, , , , 0, $T/root.vky})");
}

TEST_F(Faults, InputsWithoutAPlaceAddNothing)
{
    const std::string zip_in_p1 = "<raw_files><raw_file type=\"ZIP\" id=\"Raw_1\">$T/fs.zip</raw_file></raw_files>\n"
                                  "<assignments><assignment partition_id=\"P1\"><raw_file_id>Raw_1</raw_file_id>"
                                  "</assignment></assignments>\n";
    // In a KWST layout the reserved OPTIONS partition has no page.
    const std::string bitstream_in_options = "<settings mode=\"KWSTX8\"/><bitstreams><bitstream id=\"Bitstream_1\">"
                                             "<path>$T/top.sof</path></bitstream></bitstreams>\n<assignments>"
                                             "<assignment partition_id=\"OPTIONS\"><bitstream_id>Bitstream_1</bitstream_id>"
                                             "</assignment></assignments>\n";
    // Both inputs exist and are correctly assigned, but the partition they are assigned to cannot
    // take them. The conversion passes over them and still succeeds.
    const struct
    {
        const char* what;
        std::string setup;
    } cases[] = {
        {"a ZIP archive in a partition other than LITTLEFS",
         flash_setup("<partition id=\"P1\" s_addr=\"0x00010000\" e_addr=\"auto\"/>", zip_in_p1)},
        {"a bitstream in a partition without a page",
         flash_setup("<partition id=\"OPTIONS\" reserved=\"true\" s_addr=\"auto\" e_addr=\"auto\"/>",
                     bitstream_in_options)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        load(c.setup);
        const CONVERSION result = convert();
        EXPECT_TRUE(result.converted);
        // The whole journal is compared, without the construction lines that the conversion run
        // cuts off. Any call made for the passed-over input would show up as an extra line.
        EXPECT_EQ(result.journal, "ccf.set_passive_prog_mode(20)\n" + FLASH_DEVICE_START +
                                      "options.pof = 1\n"
                                      "ccf.set_output_file($T/out.pof)\n");
    }
}

TEST_F(Faults, HelperValuesComeFromTheFirstOutputFile)
{
    // The two outputs differ in device, subtype and chip select, so each journaled value shows
    // which of them it was read from.
    load(bitstream_setup("<path>$T/top.sof</path>",
                         "<output_file type=\"HELPER_RBF\" name=\"first\" directory=\"$T\" device=\"ZK1SG280LN2\" "
                         "subtype=\"QSPI\" qspi_cs=\"3\"/>"
                         "<output_file type=\"HELPER_RBF_CMD\" name=\"second\" directory=\"$T\" device=\"UV4M015\" "
                         "subtype=\"FUSE\" qspi_cs=\"5\"/>"));
    // Index 1 picks the second output file. Its name decides the path, second.rbf, but the chip
    // select is 3 and not its own 5, and the device is the first file's as well.
    const CONVERSION result = convert(1);
    EXPECT_TRUE(result.converted);
    EXPECT_EQ(line_of(result, "get_helper_filename"), "element.get_helper_filename(ZK1SG280LN2, 0, 0x00000000)");
    EXPECT_EQ(line_of(result, "qspi_cs"), "element.qspi_cs = 0x00000003");
    EXPECT_EQ(line_of(result, "set_output_file"), "ccf.set_output_file($T/second.rbf)");
}

TEST_F(Faults, ASettingsElementWithoutAModeConvertsWithTheDefaultScheme)
{
    // The empty text leaves the settings element out, and the other has one without a mode. Both
    // have to lead to the same scheme, so a missing attribute counts the same as a missing
    // element.
    for (const char* settings : {"", "<settings custom_db_dir=\"$T/db\"/>"})
    {
        load(bitstream_setup("<path>$T/top.sof</path>",
                             "<output_file type=\"RBF\" name=\"out\" directory=\"$T\"><bitstream_id>Bitstream_1</bitstream_id>"
                             "</output_file>",
                             settings));
        const CONVERSION result = convert();
        EXPECT_EQ(line_of(result, "set_passive_prog_mode"), "ccf.set_passive_prog_mode(20)") << settings;
    }
}
} // namespace
