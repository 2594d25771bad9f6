// Queries that need more than one lookup, over models built through set, and the dump of
// element counts.
#include "assistant_test_util.h"
#include "cfg_export.h"

#include <cstdlib>
#include <tuple>

namespace {

using FA = ZYD_FILE_ASSISTANT;

// Keeps the order of the paths, so a test can compare the whole list at once and a failure prints
// readable text.
std::vector<std::string> texts_of(const std::vector<FIO_PATH>& paths)
{
    std::vector<std::string> texts;
    for (const FIO_PATH& path : paths)
        texts.push_back(path.text());
    return texts;
}

// Builds models through the same set calls an application would use, so the queries run on what
// the writers really produce.
class DerivedQueries : public AssistantTest
{
protected:
    // The bitstream is created on its own first, so an empty path list leaves a bitstream without
    // a path. Each path then goes in by a separate call, because a call addresses one path of the
    // bitstream.
    void add_bitstream(const std::string& id, const std::vector<std::string>& paths)
    {
        ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, id)}));
        for (const std::string& path : paths)
            ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, id), pair(119, path)}));
    }

    void add_raw_file(const std::string& id, const std::string& path)
    {
        ASSERT_TRUE(set(ZYD_CMD_OPT_RAW_FILE, {pair(5, id), pair(2, path)}));
    }

    // The first pair must be the partition, since its value is the key for finding the element
    // again. The check is an EXPECT because the fatal ASSERT form can only be used in functions
    // returning void.
    PGM_COMMON_XML_ZYD_ASSIGNMENT* assign(const PARAMS& params)
    {
        EXPECT_TRUE(set(ZYD_CMD_OPT_ASSIGNMENT, params));
        return FA::get_assignment_element(root(), params.front().second);
    }
};

TEST_F(DerivedQueries, InputFileOfAnAssignmentTakesTheFirstReferenceAndPrefersTheBitstream)
{
    add_bitstream("B1", {"b1.sof", "b1b.sof"});
    add_bitstream("B2", {});
    add_raw_file("R1", "a.hex");
    // P1 names both kinds, and the bitstream wins although the raw file comes first in the list.
    // P3 names the unknown bitstream B9 and does not fall back to its valid raw file. PUF names R9
    // before R1 and stays empty, because only the first reference is followed.
    const struct {
        PARAMS assignment; // partition first
        const char* input;
    } cases[] = {
        {{pair(13, "P1"), pair(7, "R1"), pair(10, "B1")}, "b1.sof"},
        {{pair(13, "P2"), pair(10, "B2")}, ""},
        {{pair(13, "P3"), pair(10, "B9"), pair(7, "R1")}, ""},
        {{pair(13, "P4"), pair(7, "R1")}, "a.hex"},
        {{pair(13, "P5"), pair(7, "R9")}, ""},
        {{pair(13, "PUF"), pair(7, "R9"), pair(7, "R1")}, ""},
        {{pair(13, "P6"), pair(12, "3")}, ""},
    };
    for (const auto& c : cases)
    {
        PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment = assign(c.assignment);
        ASSERT_NE(assignment, nullptr) << c.assignment.front().second;
        EXPECT_EQ(FA::get_input_file_path(root(), assignment).text(), c.input) << c.assignment.front().second;
    }
    // Without an assignment the query lists the paths of all bitstreams in order; the raw file
    // a.hex is not among them.
    EXPECT_EQ(texts_of(FA::get_input_file_path(root())), (std::vector<std::string>{"b1.sof", "b1b.sof"}));
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

TEST_F(DerivedQueries, InputFileOfAnAssignmentWithoutTheContainerItNamesIsEmpty)
{
    add_raw_file("R1", "a.hex");
    // R1 exists, but as a raw file, while the assignment asks for a bitstream. An equal id of the
    // other kind must not be taken.
    EXPECT_TRUE(FA::get_input_file_path(root(), assign({pair(13, "P1"), pair(10, "R1")})).empty());
    // Starts over so that the second half has only bitstreams, the mirror image of the first.
    m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
    add_bitstream("R1", {"b.sof"});
    EXPECT_TRUE(FA::get_input_file_path(root(), assign({pair(13, "P1"), pair(7, "R1")})).empty());
    // The temporary root lives until the end of the full expression, so the pointer stays valid
    // during the call.
    EXPECT_TRUE(FA::get_input_file_path(std::make_unique<PGM_COMMON_XML_ZYD_ZYD>().get()).empty());
}

TEST_F(DerivedQueries, InputExistsAndKindOfAnIdentifier)
{
    EXPECT_FALSE(FA::get_input_file_exists(root()));
    // The containers are added by hand and left empty, which separates "container present" from
    // "input present".
    ASSERT_TRUE(root()->add_child(new PGM_COMMON_XML_ZYD_BITSTREAMS(PGM_COMMON_XML_ENUM_BITSTREAMS), nullptr));
    ASSERT_TRUE(root()->add_child(new PGM_COMMON_XML_ZYD_RAW_FILES(PGM_COMMON_XML_ENUM_RAW_FILES), nullptr));
    ASSERT_TRUE(root()->add_child(new PGM_COMMON_XML_ZYD_CERTS(PGM_COMMON_XML_ENUM_CERTS), nullptr));
    EXPECT_FALSE(FA::get_input_file_exists(root())) << "empty containers hold no input";

    // Each kind of input counts on its own, even a bitstream that has no path yet.
    const struct {
        const char* name;
        std::function<void()> add;
    } inputs[] = {
        {"certificate", [this] { ASSERT_TRUE(set(ZYD_CMD_OPT_CERT, {pair(1, "a.cer")})); }},
        {"raw file", [this] { add_raw_file("R", "a.hex"); }},
        {"bitstream without a path", [this] { add_bitstream("B", {}); }},
    };
    for (const auto& input : inputs)
    {
        // Replaced before each input so that an earlier one cannot satisfy the check. The model of
        // the last row stays in place after the loop, and its bitstream B is looked up further
        // down.
        m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
        input.add();
        EXPECT_TRUE(FA::get_input_file_exists(root())) << input.name;
    }

    // The id X is given to a raw file and then to a bitstream, and the bitstream takes precedence.
    // R and r are different ids, so the lower-case one is unknown.
    add_raw_file("X", "x.hex");
    add_raw_file("R", "r.hex");
    add_bitstream("X", {});
    EXPECT_EQ(FA::get_input_file_type(root(), "X"), PGM_COMMON_XML_ENUM_BITSTREAM);
    EXPECT_EQ(FA::get_input_file_type(root(), "R"), PGM_COMMON_XML_ENUM_RAW_FILE);
    EXPECT_EQ(FA::get_input_file_type(root(), "B"), PGM_COMMON_XML_ENUM_BITSTREAM);
    EXPECT_EQ(FA::get_input_file_type(root(), "r"), PGM_COMMON_XML_ENUM__INVALID__);
}

TEST_F(DerivedQueries, CustomDatabaseDirectoryNeedsSettings)
{
    // Without settings the call fails and the text stays as it was. Settings without a directory
    // count as success and overwrite the text with an empty one, so callers must check the result
    // before reading an empty text as "not set".
    std::string dir = "before";
    EXPECT_FALSE(FA::get_custom_db_dir(root(), dir));
    EXPECT_EQ(dir, "before");
    ASSERT_TRUE(set(ZYD_CMD_OPT_SETTINGS, {pair(15, "421")}));
    EXPECT_TRUE(FA::get_custom_db_dir(root(), dir));
    EXPECT_EQ(dir, "");
    ASSERT_TRUE(set(ZYD_CMD_OPT_SETTINGS, {pair(14, "db/dir")}));
    EXPECT_TRUE(FA::get_custom_db_dir(root(), dir));
    EXPECT_EQ(dir, "db/dir");
}

// Gathers the members into one tuple so that a single comparison covers the record. The order must
// match the expected tuples in the test below, and a member added to the record is checked only
// once it is listed here. make_tuple copies the values, so the result also works as a snapshot.
auto fields(const DSET_JKQ_DEV_OPTIONS_INFO& i)
{
    return std::make_tuple(i.power_on_scheme, i.enable_user_ios_weak_pullup, i.enable_user_ios_weak_pullup_2, i.config_beyond_cfm0,
                           i.isp_source, i.enable_jtag_security, i.enable_verify_protect, i.enable_encrypted_pof_only,
                           i.watchdog_value_set, i.watchdog_value, i.enable_spi_mode, i.fallback_address_set, i.fallback_address,
                           i.force_ssmclk_to_use_ismclk, i.ufm_source, i.ufm_source_file, i.reserved_64, i.enable_test, i.disable_test);
}

TEST_F(DerivedQueries, InternalFlashOptionsOfAFlashDevice)
{
    // F1 fills the options: 0x20 is read as hexadecimal 32 and 0x1000 as 4096, and both values
    // come with their "set" flag. F2 leaves most of them out, to show the defaults.
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE,
                    {pair(118, "F1"), pair(117, "CFG"), pair(114, "5"), pair(113, "1"), pair(110, "1"), pair(111, "1"), pair(103, "1"),
                     pair(106, "1"), pair(102, "1"), pair(101, "0x20"), pair(112, "1"), pair(116, "0x1000"), pair(109, "0"),
                     pair(107, "1"), pair(105, "ufm.hex"), pair(104, "1"), pair(115, "0"), pair(108, "3")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F2"), pair(117, "CFG"), pair(107, "1"), pair(109, "1"), pair(115, "1"), pair(113, "0")}));

    // One record serves all three calls on purpose. What F1 filled in must be overwritten by F2,
    // not merely left alone where F2 has no value.
    DSET_JKQ_DEV_OPTIONS_INFO info;
    info.reserved_64 = false; // not the device's: must keep what the caller put there
    ASSERT_TRUE(FA::get_internal_configuration_options(root(), info, "F1"));
    // Both devices send parameter 107 as 1, yet ufm_source is 2 here because F1 names a file, and
    // 1 for F2, which names none. In both results disable_test is the opposite of enable_test.
    EXPECT_EQ(fields(info), std::make_tuple(5u, true, true, false, true, true, true, true, true, 0x20u, true, true, 0x1000u, false, 2u,
                                            std::string("ufm.hex"), false, true, false));

    // empty texts give 0 and no flag, whatever the record held; without a file the source is the device's
    ASSERT_TRUE(FA::get_internal_configuration_options(root(), info, "F2"));
    EXPECT_EQ(fields(info), std::make_tuple(0u, false, false, true, false, false, false, false, false, 0u, false, false, 0u, true, 1u,
                                            std::string(), false, false, true));

    // An unknown device must leave the record alone, so the state after F2 is kept for comparison.
    const auto before = fields(info);
    EXPECT_FALSE(FA::get_internal_configuration_options(root(), info, "F3"));
    EXPECT_EQ(fields(info), before);
}

TEST_F(DerivedQueries, OutputFilePathsJoinDirectoryNameAndTheTypesExtension)
{
    // Type 425 with the directory "." and the name output_file gives ./output_file.rbf; the
    // extension comes from the type, not from the name.
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425"), pair(78, "."), pair(69, "output_file")}));
    // The directory already ends in a slash, which must not be doubled. The secondary file m does
    // not add a path of its own to the result.
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "427"), pair(78, "out/"), pair(69, "flash"), pair(36, "437"), pair(37, "m")}));
    // Without a directory the path is just the file name, with no leading slash.
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "428"), pair(69, "here")}));
    // a word of no output type has no extension
    auto* unknown = new PGM_COMMON_XML_ZYD_OUTPUT_FILE(PGM_COMMON_XML_ENUM_OUTPUT_FILE);
    // Filled attribute by attribute and hung into the container directly, because its type is not
    // an output type that the set call is given elsewhere in these tests.
    unknown->write_attribute_enum("type", PGM_COMMON_XML_ENUM_OFF);
    unknown->write_attribute_string("directory", "/abs");
    unknown->write_attribute_string("name", "bare");
    ASSERT_TRUE(root()->output_files[0]->add_child(unknown, nullptr));

    // The paths come in the order in which the output files were added.
    EXPECT_EQ(texts_of(FA::get_output_file_path(root())),
              (std::vector<std::string>{"./output_file.rbf", "out/flash.jic", "here.pof", "/abs/bare"}));
}

TEST(FilePathName, PutsTheNameIntoTheDirectory)
{
    // A slash is inserted only when the directory is neither empty nor already ends in one. An
    // empty name still gets its separator, so d becomes d/.
    const struct {
        const char* directory;
        const char* name;
        const char* path;
    } cases[] = {
        {".", "a.rbf", "./a.rbf"}, {"", "a.rbf", "a.rbf"}, {"out/", "a", "out/a"}, {"/abs/dir", "x.jic", "/abs/dir/x.jic"}, {"d", "", "d/"},
    };
    for (const auto& c : cases)
    {
        FIO_PATH path(c.directory);
        path.filename(c.name);
        EXPECT_EQ(path.text(), c.path) << c.directory << " + " << c.name;
    }
}

// Debug lines switched on for the test's length.
class Dump : public AssistantTest
{
protected:
    // The environment belongs to the whole process, so the old value is kept and put back later;
    // otherwise the tests that run afterwards would see debug lines switched on.
    void SetUp() override
    {
        AssistantTest::SetUp();
        const char* old = std::getenv("ZYD_DEBUG_MESSAGES");
        // Copied into a string before setenv runs, since the pointer from getenv may no longer be
        // valid after it. An unset variable is kept apart from one set to an empty text.
        m_old = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("ZYD_DEBUG_MESSAGES", "1", 1);
    }
    // Removes the variable again if it was not there before, since setting it to an empty text
    // would not be the same state.
    void TearDown() override
    {
        if (m_old)
            setenv("ZYD_DEBUG_MESSAGES", m_old->c_str(), 1);
        else
            unsetenv("ZYD_DEBUG_MESSAGES");
    }

    // Clears first, so messages written while the model was built do not mix with those of the
    // dump.
    std::vector<std::string> dump_lines()
    {
        msg_capture::clear();
        FA::dump(root());
        return debug_texts();
    }

    // Empty when the variable was not set before the test.
    std::optional<std::string> m_old;
};

// Kinds that are absent are still listed with 0. The certificate gets no line, and the two
// indented flash lines are missing because the model has no flash devices container.
TEST_F(Dump, CountsOfASetupWithoutFlashDevices)
{
    ASSERT_TRUE(set(ZYD_CMD_OPT_SETTINGS, {pair(15, "421")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_RAW_FILE, {pair(5, "R1"), pair(2, "a.hex")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_CERT, {pair(1, "a.cer")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425")}));
    EXPECT_EQ(dump_lines(), (std::vector<std::string>{"ZYD element count", "\tsettings        = 1", "\traw_files       = 1",
                                                      "\tassignments     = 0", "\tbitstreams      = 0", "\tflash_devices   = 0",
                                                      "\toutput_files    = 1"}));
}

TEST_F(Dump, CountsOfAFlashDevicesContainerAndNoSecretInThem)
{
    // Texts that go into the model as attribute values and must not turn up in the dump.
    const char* secrets[] = {"0123456789abcdef0123456789ABCDEF", "s3cr3t-pw", "e7e7e7e7"};
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B"), pair(119, "a.sof"), pair(125, secrets[0]), pair(135, secrets[1])}));
    // The type number is looked up from the file type, so the test does not depend on a literal
    // number for it.
    const std::string provision = std::to_string(ZYD_DB::get_xml_enum(ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE));
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, provision), pair(24, secrets[2]), pair(25, secrets[1])}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F1"), pair(117, "CFG")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F2"), pair(117, "CFG")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_LOADER, {pair(80, "LOADER")}));
    const std::vector<std::string> lines = dump_lines();
    // flash_devices counts the container, which is 1 although it holds two devices; the indented
    // lines count the loader and the devices inside it.
    EXPECT_EQ(lines, (std::vector<std::string>{"ZYD element count", "\tsettings        = 0", "\traw_files       = 0",
                                               "\tassignments     = 0", "\tbitstreams      = 1", "\tflash_devices   = 1",
                                               "\t\tflash_loader    = 1", "\t\tflash_device    = 2", "\toutput_files    = 1"}));
    // Looks through the captured debug lines themselves, which hold what was written since
    // dump_lines cleared them. Each line is searched for each of the texts.
    for (const auto& line : msg_capture::debug_lines())
        for (const char* secret : secrets)
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

TEST_F(Dump, WritesNothingWhileDebugLinesAreOff)
{
    // The variable is present but says 0, so presence alone must not switch the lines on. TearDown
    // restores the earlier value here too.
    setenv("ZYD_DEBUG_MESSAGES", "0", 1);
    EXPECT_TRUE(dump_lines().empty());
}

// Every operation of these groups reports a null root as "object" and answers emptily.
TEST(NullRoot, IsAnInternalErrorOfEveryQuery)
{
    DSET_JKQ_DEV_OPTIONS_INFO info;
    std::string dir;
    // Starts from a known scheme so that the check after the loop can show that the failing query
    // did not write to it.
    PGMIO_CONFIG_SCHEME scheme = PGMIO_CONFIG_SCHEME_AS;
    // The same list goes to operations of several kinds, although it names a raw file. The null
    // root has to be the one thing reported, whatever the list contains.
    const PARAMS list{pair(5, "R")};
    // Each entry returns true when the answer was the empty one for its type: false, an empty list
    // or path, or the invalid enumerator. dump returns nothing, so its entry yields true and only
    // the reported error counts.
    const std::function<bool()> empty_answers[] = {
        [&] { return !FA::get_config_mode(nullptr, scheme); },
        [&] { return !FA::get_custom_db_dir(nullptr, dir); },
        [] { return FA::get_input_file_path(nullptr, nullptr).empty(); },
        [] { return FA::get_input_file_path(nullptr).empty(); },
        [] { return !FA::get_input_file_exists(nullptr); },
        [] { return FA::get_input_file_type(nullptr, "R") == PGM_COMMON_XML_ENUM__INVALID__; },
        [&] { return !FA::get_internal_configuration_options(nullptr, info, "F"); },
        [] { return FA::get_output_file_path(nullptr).empty(); },
        [] { FA::dump(nullptr); return true; },
        [&] { return FA::get(nullptr, ZYD_CMD_OPT_RAW_FILE, list).empty(); },
        [&] { return FA::get_raw_file(nullptr, list).empty(); },
        [&] { return FA::get_bitstream(nullptr, list).empty(); },
        [&] { return !FA::remove(nullptr, ZYD_CMD_OPT_RAW_FILE, list); },
        [&] { return !FA::remove_raw_file(nullptr, list); },
        [&] { return !FA::remove_assignment(nullptr, list); },
        [&] { return !FA::remove_output_file(nullptr, list); },
        [&] { return !FA::remove_flash_loader(nullptr, list); },
        [&] { return !FA::remove_flash_device(nullptr, list); },
        [&] { return !FA::remove_bitstream(nullptr, list); },
        [] { return !FA::remove_output_file_flash_device_id(nullptr, "F"); },
        [] { return !FA::remove_output_file_bitstream_id(nullptr, "B"); },
        [] { return !FA::modify_partition_id(nullptr, "N", "P", "F"); },
        [] { return !FA::modify_mbr_id(nullptr, "N", "M", "F"); },
        [] { return !FA::modify_mbr_partition_id(nullptr, "N", "P", "F", "M"); },
    };
    for (std::size_t i = 0; i < std::size(empty_answers); ++i)
    {
        // Cleared for each operation, so exactly one error can be demanded from it; a second
        // report further down the same call would fail the test.
        msg_capture::clear();
        EXPECT_TRUE(empty_answers[i]()) << "operation " << i;
        const auto errors = msg_capture::internal_errors();
        ASSERT_EQ(errors.size(), 1u) << "operation " << i;
        EXPECT_EQ(errors[0].condition, "object") << "operation " << i;
    }
    EXPECT_EQ(scheme, PGMIO_CONFIG_SCHEME_AS);

    // With a valid root and a null assignment the error must name the assignment, which shows that
    // the two arguments are checked separately.
    PGM_COMMON_XML_ZYD_ZYD root;
    msg_capture::clear();
    EXPECT_TRUE(FA::get_input_file_path(&root, nullptr).empty());
    ASSERT_EQ(msg_capture::internal_errors().size(), 1u);
    EXPECT_EQ(msg_capture::internal_errors()[0].condition, "assignment");
}

} // namespace
