// Bitstreams with their paths, flash devices with partitions and MBRs, output files with their
// options, and the identity rule all writers share.
#include "assistant_test_util.h"

#include <filesystem>
#include <functional>

namespace {

using FA = ZYD_FILE_ASSISTANT;

// Drives the option writers with lists of number and value pairs handed to `set`, then reads the
// resulting tree back through the `FA` getters. Calls within a test build on the same tree, so a
// later expectation often rests on an element that an earlier call made. The order of those calls
// matters for this reason. Debug lines and internal errors gather beside the tree, and several
// tests check them to learn whether a writer refused a value, ignored it or took it silently.
class Writers : public AssistantTest
{
protected:
    // Asks the tree again on each call, so an index follows files added since. Files come in the
    // order they were made, and null means fewer exist than the index needs.
    PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file(unsigned index = 0) const
    {
        const auto files = FA::get_output_file_elements(root());
        return index < files.size() ? files[index] : nullptr;
    }

    // Returns the stored spelling rather than a resolved path, so a test can tell which of two
    // spellings of one file was kept.
    std::vector<std::string> path_texts(const std::string& bitstream) const
    {
        std::vector<std::string> texts;
        for (const auto* path : FA::get_path_elements(root(), bitstream))
            texts.push_back(path->value);
        return texts;
    }
};

// A repeated identity selects by its last value; the walk then writes each value in turn, so the
// element ends with the last one, and an element named by the first value is left alone.
TEST_F(Writers, RepeatedIdentitySelectsTheLastValue)
{
    using IDS = std::function<std::vector<std::string>(PGM_COMMON_XML_ZYD_ZYD*)>;
    // Fits a getter that needs a parent to the one-argument `IDS` shape. The fixed "F" has to
    // match the 118 pair in that case's context, or the list would come back empty.
    const auto partition_ids = [](PGM_COMMON_XML_ZYD_ZYD* r) {
        std::vector<std::string> ids;
        for (const auto* p : FA::get_partition_elements(r, "F"))
            ids.push_back(p->attribute.id);
        return ids;
    };
    // "F" and "M" repeat the values of 118 and 99 in the matching case, since an MBR partition is
    // looked up through both parents.
    const auto mbr_partition_ids = [](PGM_COMMON_XML_ZYD_ZYD* r) {
        std::vector<std::string> ids;
        for (const auto* p : FA::get_mbr_partition_elements(r, "F", "M"))
            ids.push_back(p->attribute.id);
        return ids;
    };
    // Assignments are told apart by the partition they name, so `partition_id` serves as their
    // identity here.
    const auto assignment_ids = [](PGM_COMMON_XML_ZYD_ZYD* r) {
        std::vector<std::string> ids;
        for (const auto* a : FA::get_assignment_elements(r))
            ids.push_back(a->attribute.partition_id);
        return ids;
    };
    const struct
    {
        PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option;
        PARAMS context; // what the identity needs around it
        // The parameter number that is repeated, first with "A" alone and then with "A" and "B".
        unsigned identity;
        IDS ids;
    } cases[] = {
        {ZYD_CMD_OPT_RAW_FILE, {}, 5, FA::get_raw_file_ids},
        {ZYD_CMD_OPT_BITSTREAM, {}, 163, FA::get_bitstream_ids},
        {ZYD_CMD_OPT_FLASH_DEVICE, {}, 118, FA::get_flash_device_ids},
        {ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F")}, 87, partition_ids},
        {ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F"), pair(99, "M")}, 95, mbr_partition_ids},
        {ZYD_CMD_OPT_ASSIGNMENT, {}, 13, assignment_ids},
    };
    for (const auto& c : cases)
    {
        // Each case needs a fresh tree, because the expected list is exact and elements left by
        // the case before would show up in it.
        m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
        // Both lists start from the same context, so the second call reaches the same parent and
        // can differ only in the identity.
        PARAMS first = c.context, twice = c.context;
        first.push_back(pair(c.identity, "A"));
        twice.push_back(pair(c.identity, "A"));
        twice.push_back(pair(c.identity, "B"));
        ASSERT_TRUE(set(c.option, first)) << c.identity;
        ASSERT_TRUE(set(c.option, twice)) << c.identity;
        // The first call makes "A". The second looks for "B", finds none and makes a new element,
        // which is written "A" and then "B". Had the first value selected, the existing "A" would
        // have been renamed and the list would be just "B".
        EXPECT_EQ(c.ids(root()), (std::vector<std::string>{"A", "B"})) << "param " << c.identity;
    }
}

TEST_F(Writers, BitstreamWithoutPathRecordsOnlyItsId)
{
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B1")}));
    // 138 and 139 are settings of a path. With no 119 in the list there is nothing to carry them,
    // yet the call still succeeds and makes no empty path.
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B1"), pair(138, "ON"), pair(139, "ON")}));
    ASSERT_EQ(FA::get_bitstream_ids(root()), std::vector<std::string>{"B1"});
    EXPECT_TRUE(FA::get_path_elements(root()).empty());
}

TEST_F(Writers, BitstreamUsesOnlyTheLastPathOfAList)
{
    // 138 stands before the second 119 but still lands on b.sof: path settings go to the one path
    // the list selects, wherever they stand in it.
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B1"), pair(119, "a.sof"), pair(138, "1"), pair(119, "b.sof")}));
    EXPECT_EQ(path_texts("B1"), std::vector<std::string>{"b.sof"});
    EXPECT_TRUE(FA::get_path_element(root(), "b.sof", "B1")->attribute.compression);
}

TEST_F(Writers, PathIsFoundByItsFullPathAndTakesTheNewText)
{
    // The absolute spelling is built from the working directory, because that is what the relative
    // spelling in the second call resolves against.
    const std::string cwd = std::filesystem::current_path().string();
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B1"), pair(119, cwd + "/img/a.sof"), pair(141, "1")}));
    // Dropping the "./" and "img/.." steps leaves img/a.sof under the working directory, the same
    // file as before, so the existing path is updated instead of a second one being added.
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B1"), pair(119, "./img/../img/a.sof"), pair(138, "1")}));
    ASSERT_EQ(path_texts("B1"), std::vector<std::string>{"./img/../img/a.sof"});
    const auto* path = FA::get_path_elements(root(), "B1").at(0);
    // `sign_later` comes from 141 in the first call and `compression` from 138 in the second, so
    // an update leaves settings that its list omits as they were.
    EXPECT_TRUE(path->attribute.sign_later);
    EXPECT_TRUE(path->attribute.compression);

    // Another file, and the same file in another bitstream, are new paths.
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B1"), pair(119, "img/b.sof")}));
    // This names the file B1 already holds, but paths are matched only within their own bitstream,
    // so B2 gets its own element and B1 keeps its spelling.
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B2"), pair(119, "img/a.sof")}));
    EXPECT_EQ(path_texts("B1"), (std::vector<std::string>{"./img/../img/a.sof", "img/b.sof"}));
    EXPECT_EQ(path_texts("B2"), std::vector<std::string>{"img/a.sof"});
}

TEST_F(Writers, PathEnumsTakeNumbersOnly)
{
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B1"), pair(119, "a.sof"), pair(121, "459")}));
    // The pointer is used again after the next `set`, which works only while that call updates the
    // element in place and does not replace it.
    auto* path = FA::get_path_element(root(), "a.sof", "B1");
    EXPECT_EQ(path->attribute.signing, PGM_COMMON_XML_ENUM_PEM);
    // A name is no number: it stores what the number reading gives, 0.
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B1"), pair(119, "a.sof"), pair(121, "PEM")}));
    // The PEM value from the first call is overwritten, not kept, so an unreadable text differs
    // here from a refused number such as 9999, which is reported in a debug line.
    EXPECT_EQ(path->attribute.signing, PGM_COMMON_XML_ENUM__INVALID__);
}

TEST_F(Writers, NoKeyTextReachesADebugLine)
{
    const std::string secret = "0123456789abcdef0123456789ABCDEF";
    // a refused value on the same list makes the writer speak
    EXPECT_TRUE(set(ZYD_CMD_OPT_BITSTREAM,
                    {pair(163, "B1"), pair(119, "a.sof"), pair(125, secret), pair(124, secret), pair(135, secret), pair(121, "9999")}));
    // One refused value does not fail the whole call: the writer reports it and carries on with
    // the list.
    EXPECT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "449"), pair(61, "9999"), pair(56, secret), pair(58, secret), pair(62, secret)}));
    EXPECT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "450"), pair(24, secret), pair(25, secret), pair(40, "9999")}));
    const auto lines = debug_texts();
    // The exact list shows one line for each call, in call order, naming the parameter number but
    // not the value it was given.
    EXPECT_EQ(lines, (std::vector<std::string>{"Set bitstream - invalid value for param 121",
                                               "Set output file - invalid value for param 61",
                                               "Set output file - invalid value for param 40"}));
    for (const auto& line : msg_capture::debug_lines())
        EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    // Proves that the key was really stored. Without this check, a writer that dropped the pairs
    // would also pass the search above.
    EXPECT_EQ(FA::get_path_element(root(), "a.sof", "B1")->attribute.key1, secret);
}

TEST_F(Writers, FlashDevicePartitionAndMbrLevels)
{
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F"), pair(87, "P1"), pair(88, "4096")}));
    ASSERT_EQ(FA::get_partition_elements(root(), "F").size(), 1u);
    EXPECT_EQ(FA::get_partition_element(root(), "P1", "F")->attribute.size, 4096u);
    // 87 and 88 describe a partition directly on the device and must not create an MBR as a side
    // effect.
    EXPECT_TRUE(FA::get_mbr_elements(root(), "F").empty());

    // 95 inside an MBR is an MBR partition, not a device partition.
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F"), pair(99, "M1"), pair(95, "P1"), pair(96, "512")}));
    EXPECT_EQ(FA::get_partition_elements(root(), "F").size(), 1u);
    ASSERT_NE(FA::get_mbr_partition_element(root(), "P1", "F", "M1"), nullptr);
    EXPECT_EQ(FA::get_mbr_partition_element(root(), "P1", "F", "M1")->attribute.size, 512u);
    // A writer that mixed up the two levels would have changed this 4096 to 512.
    EXPECT_EQ(FA::get_partition_element(root(), "P1", "F")->attribute.size, 4096u);

    // Without 99, MBR-partition parameters change nothing below the device.
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F"), pair(95, "P9"), pair(92, "0x100"), pair(101, "5")}));
    EXPECT_EQ(FA::get_mbr_partition_elements(root(), "F", "M1").size(), 1u);
    EXPECT_EQ(FA::get_flash_device_element(root(), "F")->attribute.watchdog_value, "5");

    // The same partition again keeps what the list does not give; foreign pairs are ignored.
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F"), pair(87, "P1"), pair(84, "0x1000"), pair(79, "425")}));
    // Covers the whole test up to here: neither the pairs without a parent nor the foreign 79
    // produce a debug line.
    EXPECT_TRUE(debug_texts().empty());
    const auto* partition = FA::get_partition_element(root(), "P1", "F");
    // The size dates from the first call, since the last list gave only 84, which set the address.
    EXPECT_EQ(partition->attribute.size, 4096u);
    EXPECT_EQ(partition->attribute.s_addr, "0x1000");
    EXPECT_EQ(FA::get_flash_device_ids(root()), std::vector<std::string>{"F"});
}

TEST_F(Writers, FlashDeviceOneListChangesAPartitionAndAnMbrAtOnce)
{
    // One list reaches four levels: 117 sets the device type, 87 makes its partition, 99 and 98
    // make an MBR with its type, and 95 goes inside that MBR.
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE,
                    {pair(118, "F"), pair(117, "CFG_A"), pair(87, "BOOT"), pair(99, "M1"), pair(98, "0xA2"), pair(95, "Q")}));
    EXPECT_EQ(FA::get_flash_device_element(root(), "F")->attribute.type, "CFG_A");
    EXPECT_NE(FA::get_partition_element(root(), "BOOT", "F"), nullptr);
    EXPECT_EQ(FA::get_mbr_element(root(), "M1", "F")->attribute.type, "0xA2");
    EXPECT_NE(FA::get_mbr_partition_element(root(), "Q", "F", "M1"), nullptr);
}

TEST_F(Writers, OutputFileIsIdentifiedByItsType)
{
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425"), pair(69, "first"), pair(78, "out")}));
    // 79 selects the file made by the first call. The new name replaces "first", while the
    // directory "out" stays because this list has no 78.
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425"), pair(69, "second")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "427"), pair(69, "flash")}));
    // Three calls leave two files, since two of them gave 425.
    ASSERT_EQ(FA::get_output_file_elements(root()).size(), 2u);
    EXPECT_EQ(output_file(0)->attribute.name, "second");
    EXPECT_EQ(output_file(0)->attribute.directory, "out");
    EXPECT_EQ(output_file(1)->attribute.type, PGM_COMMON_XML_ENUM_JIC);
    // every output file written here has its file options
    EXPECT_NE(FA::get_file_options_element(output_file(0)), nullptr);
    EXPECT_NE(FA::get_file_options_element(output_file(1)), nullptr);
}

TEST_F(Writers, OutputFileRefusesAWordOfNoOutputType)
{
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425")}));
    // Clears what came before, so that the first two messages read below belong to the first two
    // refused words.
    msg_capture::clear();
    // 0; a word no output type carries (PUF); a number past the enumeration; text that is no number
    for (const char* word : {"0", "447", "443", "4294967295", "RBF"})
    {
        EXPECT_FALSE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, word), pair(69, "bad")})) << word;
        // A refusal happens before anything is made. The file of type 425 remains the only one,
        // and its name is still empty below, so "bad" was not written to it either.
        EXPECT_EQ(FA::get_output_file_elements(root()).size(), 1u) << word;
    }
    EXPECT_EQ(output_file()->attribute.name, "");
    EXPECT_EQ(debug_texts().front(), "Set output file - unsupported output file type 0");
    // Finding 447 at index 1 also shows that the word "0" gave just one line.
    EXPECT_EQ(debug_texts().at(1), "Set output file - unsupported output file type 447");
    // A wrong type word counts as bad input, reported in a debug line, and not as an internal
    // error.
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

// A secondary file is known by its type, so one whose type the model cannot hold is never made:
// it would stand for a file of the default type, and every such list would add one more.
TEST_F(Writers, SecondaryFileOfATypeTheModelCannotHoldIsNotMade)
{
    // Two rounds are needed, since a secondary file made in error would be matched by its type on
    // the next call or added again. 37 and 31 have no file to go to and are dropped without a
    // further message.
    for (int call = 0; call < 2; ++call)
        EXPECT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "427"), pair(36, "9999"), pair(37, "bad"), pair(31, "0x0")}));
    EXPECT_TRUE(FA::get_secondary_file_elements(output_file()).empty());
    EXPECT_EQ(debug_texts(), std::vector<std::string>(2, "Set output file - invalid value for param 36"));

    // the list's other parts still apply, and a type the model holds is made as before
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "427"), pair(69, "flash"), pair(36, "437"), pair(37, "map")}));
    EXPECT_EQ(output_file()->attribute.name, "flash");
    const auto secondary = FA::get_secondary_file_elements(output_file());
    ASSERT_EQ(secondary.size(), 1u);
    EXPECT_EQ(secondary[0]->attribute.type, PGM_COMMON_XML_ENUM_MAP);
    EXPECT_EQ(secondary[0]->attribute.name, "map");
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

TEST_F(Writers, OutputFileStartAddressAloneIsAbsoluteButNotForSecondaryFiles)
{
    // The same kind of address is given twice: 43 for the output file and 31 for its secondary
    // file. Only 43 switches `use_relative` off.
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425"), pair(43, "0x0"), pair(36, "437"), pair(31, "0x0")}));
    EXPECT_FALSE(FA::get_file_options_element(output_file())->attribute.use_relative);
    const auto secondary = FA::get_secondary_file_elements(output_file());
    ASSERT_EQ(secondary.size(), 1u);
    EXPECT_TRUE(FA::get_file_options_element(secondary[0])->attribute.use_relative);

    // with use_relative given, the list's value holds
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425"), pair(39, "1"), pair(43, "0x10")}));
    EXPECT_TRUE(FA::get_file_options_element(output_file())->attribute.use_relative);
}

TEST_F(Writers, OutputFileReferencesAccumulateOncePerId)
{
    // The third call repeats "F1", so two references are expected from three calls, in the order
    // in which the ids first appeared.
    for (const char* id : {"F1", "F2", "F1"})
        ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "427"), pair(64, id)}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "427"), pair(65, "B1"), pair(66, "457")}));
    // Naming B1 again without 66 must neither add a reference nor reset the section that 457 gave
    // it.
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "427"), pair(65, "B1")}));
    std::vector<std::string> devices;
    for (const auto* reference : output_file()->flash_device_id)
        devices.push_back(reference->value);
    EXPECT_EQ(devices, (std::vector<std::string>{"F1", "F2"}));
    ASSERT_EQ(output_file()->bitstream_id.size(), 1u);
    EXPECT_EQ(output_file()->bitstream_id[0]->attribute.section, PGM_COMMON_XML_ENUM_HPS);
}

TEST_F(Writers, OutputFileFlagsThatIgnoreOrOutgrowTheirValue)
{
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425"), pair(67, "1")}));
    // 67 was given as "1" and is still ignored: this flag is turned on by 72, which supplies the
    // value it stands for.
    EXPECT_FALSE(output_file()->attribute.use_qspi_cs);
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425"), pair(72, "1"), pair(77, "0")}));
    EXPECT_EQ(output_file()->attribute.qspi_cs, 1u);
    EXPECT_TRUE(output_file()->attribute.use_qspi_cs);
    // 77 was given as "0", yet the flag is on. Its presence in the list counts and its value does
    // not.
    EXPECT_TRUE(output_file()->attribute.alias_l1);
}

TEST_F(Writers, OutputFileOptionBlocksAppearOnlyWithTheirTrigger)
{
    // ccert options need 61; provisioning options belong to type 30 only
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425"), pair(48, "obj"), pair(60, "5"), pair(16, "1"), pair(25, "pw.txt")}));
    EXPECT_TRUE(output_file()->ccert_options.empty());
    EXPECT_TRUE(output_file()->provision_options.empty());

    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "450")}));
    ASSERT_EQ(output_file(1)->provision_options.size(), 1u);

    // 60 comes before the 61 that creates the block and still reaches it. 61 given twice makes one
    // block holding the last value, 3.
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "449"), pair(60, "7"), pair(61, "0"), pair(61, "3")}));
    ASSERT_EQ(output_file(2)->ccert_options.size(), 1u);
    // Index 2 follows the order of creation: 425, then 450, then 449.
    const auto* ccert = output_file(2)->ccert_options[0];
    EXPECT_EQ(ccert->attribute.pr_slot, 7u);
    EXPECT_EQ(static_cast<unsigned>(ccert->attribute.ccert_type), 3u);
}

TEST_F(Writers, OutputFileHandlesOnlyTheLastSecondaryType)
{
    // The last 36 decides, so 429 is the one type made and no file of type 437 appears. The name
    // given between the two also goes to it, because names are not tied to the 36 before them.
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE,
                    {pair(79, "427"), pair(36, "437"), pair(37, "map_name"), pair(36, "429"), pair(32, "10MHz")}));
    const auto secondary = FA::get_secondary_file_elements(output_file());
    ASSERT_EQ(secondary.size(), 1u);
    EXPECT_EQ(secondary[0]->attribute.type, PGM_COMMON_XML_ENUM_RPD);
    EXPECT_EQ(secondary[0]->attribute.name, "map_name");
    EXPECT_EQ(FA::get_file_options_element(secondary[0])->attribute.frequency, "10MHz");

    // a second call with that type updates the same secondary file
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "427"), pair(36, "429"), pair(37, "rpd_name")}));
    ASSERT_EQ(FA::get_secondary_file_elements(output_file()).size(), 1u);
    // Reads through the pointer taken before the second call, which holds because the matching
    // file was updated in place.
    EXPECT_EQ(secondary[0]->attribute.name, "rpd_name");
}

} // namespace
