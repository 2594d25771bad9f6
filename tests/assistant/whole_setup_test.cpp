// Whole setups written through set are saved, pass the schema and read back equal.
#include "assistant_test_util.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "pgm_common_xml.h"

namespace {

// One scenario whose steps are applied in order to a single root. The name also becomes the test
// name suffix and part of a file name, so it must be unique and use only letters, digits and
// underscores.
struct SETUP
{
    const char* name;
    std::vector<std::pair<PGM_COMMON_XML_ZYD_CMD_OPT_ENUM, PARAMS>> steps;
};

// GoogleTest finds this function through the argument's namespace. Without it, a failing parameter
// would be printed as raw bytes.
void PrintTo(const SETUP& setup, std::ostream* os)
{
    *os << setup.name;
}

// Steps refer to each other by id text: output parameter 65 names a bitstream's 163, 64 names a
// flash device's 118, and assignment parameter 7 names a raw file's 5. Rename such an id in all
// the steps that use it. Repeating an id continues the same element, as the three Flash_Device_1
// steps do.
const SETUP SETUPS[] = {
    {"raw_binary_from_image",
     {{ZYD_CMD_OPT_SETTINGS, {pair(15, "421")}},
      {ZYD_CMD_OPT_BITSTREAM, {pair(163, "Bitstream_1"), pair(119, "design.sof"), pair(138, "ON"), pair(139, "1"),
                               pair(158, "keys.qek"), pair(125, "key_a"), pair(121, "459"), pair(154, "sign.pem"),
                               pair(148, "118"), pair(137, "3")}},
      {ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425"), pair(69, "output_file"), pair(78, "out"), pair(65, "Bitstream_1"),
                                 pair(71, "1"), pair(36, "437"), pair(37, "output_file")}}}},
    {"flash_image_with_layout",
     {{ZYD_CMD_OPT_SETTINGS, {pair(15, "420"), pair(14, "db")}},
      {ZYD_CMD_OPT_BITSTREAM, {pair(163, "Bitstream_1"), pair(119, "a.sof")}},
      {ZYD_CMD_OPT_BITSTREAM, {pair(163, "Bitstream_2"), pair(119, "b.sof"), pair(142, "1")}},
      {ZYD_CMD_OPT_RAW_FILE, {pair(5, "Raw_File_1"), pair(2, "data.hex"), pair(4, "340"), pair(3, "ON")}},
      {ZYD_CMD_OPT_RAW_FILE, {pair(5, "Raw_File_2"), pair(2, "puf.puf"), pair(4, "447"), pair(6, "1")}},
      {ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "427"), pair(69, "flash"), pair(78, "."), pair(64, "Flash_Device_1"), pair(36, "437"),
                                 pair(37, "flash"), pair(36, "429"), pair(37, "flash_rpd"), pair(31, "0x0"), pair(40, "461")}},
      {ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "Flash_Device_1"), pair(117, "CFG_DEVICE_A"), pair(87, "BOOT_INFO"),
                                  pair(84, "auto"), pair(85, "auto"), pair(81, "1"), pair(88, "65536"), pair(116, "0x00100000")}},
      {ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "Flash_Device_1"), pair(87, "P1"), pair(84, "0x00200000"), pair(85, "auto")}},
      {ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "Flash_Device_1"), pair(99, "MBR"), pair(98, "0x00"), pair(100, "0x0"), pair(97, "auto"),
                                  pair(95, "PARTITION_A2"), pair(92, "0x1000"), pair(93, "auto"), pair(96, "4096")}},
      {ZYD_CMD_OPT_FLASH_LOADER, {pair(80, "LOADER_DEVICE")}},
      {ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "P1"), pair(10, "Bitstream_2"), pair(12, "1")}},
      {ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "PUF"), pair(7, "Raw_File_2"), pair(7, "Raw_File_1")}},
      {ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "BOOT_INFO"), pair(7, "Raw_File_1"), pair(8, "456"), pair(9, "0x10")}},
      {ZYD_CMD_OPT_CERT, {pair(1, "root.cer")}}}},
    {"certificate_and_provisioning",
     // the certificate type by its enumeration number: 475, BBRAM_AES_KEY (a number outside the
     // type's list, which the schema refuses as the program does, was saved here before)
     {{ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "449"), pair(69, "cert"), pair(78, "out"), pair(61, "475"), pair(60, "1"), pair(49, "4"),
                                 pair(52, "sign.vky"), pair(63, "owner")}},
      {ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "450"), pair(69, "prov"), pair(78, "out"), pair(16, "1"), pair(17, "fw.bin"),
                                 pair(21, "root.vky"), pair(23, "ON")}},
      {ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425"), pair(69, "two_refs"), pair(78, "out"), pair(65, "B1"), pair(65, "B2")}},
      {ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425"), pair(65, "B2")}},
      // a flash loader without a flash device still saves
      {ZYD_CMD_OPT_FLASH_LOADER, {pair(80, "LOADER_ONLY")}}}},
    // the refused output type below leaves an empty output_files container, which still saves
    {"settings_only", {{ZYD_CMD_OPT_SETTINGS, {pair(15, "424")}}}},
};

// WithParamInterface is used because AssistantTest already brings in the GoogleTest base class;
// TestWithParam would add it a second time.
class WholeSetup : public AssistantTest, public testing::WithParamInterface<SETUP>
{
protected:
    // Also runs after a failed ASSERT, so the file does not outlive the test. The name is still
    // empty if the test stopped before save.
    void TearDown() override
    {
        if (!m_file.empty())
            std::filesystem::remove(m_file);
    }

    // The model's XML text, also written to a file of this test.
    std::string save(PGM_COMMON_XML_ELEMENT* model)
    {
        // A fatal ASSERT returns without a value and cannot be used in a function returning a
        // string, so a failed write is recorded here and the test goes on.
        std::string text;
        EXPECT_TRUE(PGM_COMMON_XML::write_xml_element(model, text, "", false, false, false));
        // The process id and setup name keep the paths of tests running in parallel apart.
        m_file = (std::filesystem::temp_directory_path() /
                  ("assistant_" + std::to_string(::getpid()) + "_" + GetParam().name + ".zyd"))
                     .string();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the schema check and the parser open it by path.
        std::ofstream(m_file) << text;
        return text;
    }

    // Set by save and read by the schema check, the parser and TearDown, so save has to come
    // first.
    std::string m_file;
};

TEST_P(WholeSetup, SavesPassesTheSchemaAndReadsBackEqual)
{
    // Later steps build on earlier ones, so the test stops at the first that fails and prints its
    // option.
    for (const auto& [option, params] : GetParam().steps)
        ASSERT_TRUE(set(option, params)) << option;
    // a refused output type on the way changes nothing that is saved
    EXPECT_FALSE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "0")}));
    // For settings_only this container comes from the refused call just above. The other setups
    // already have one, and the refused call must not add a second.
    ASSERT_EQ(root()->output_files.size(), 1u);

    const std::string text = save(root());
    EXPECT_NE(text.find("<output_files"), std::string::npos);
    std::string error, warning;
    EXPECT_TRUE(PGM_COMMON_XML::check_xsd(m_file, ZYD_TEST_SCHEMA, error, warning)) << error << warning;

    std::unique_ptr<PGM_COMMON_XML_ELEMENT> reread(
        PGM_COMMON_XML::parse_xml(PGM_COMMON_XML_FILE_ZYD, m_file, "", false, "", "", ""));
    ASSERT_NE(reread, nullptr);
    std::string again;
    // Writing the reread model with the same flags turns the comparison into one of plain text: a
    // value lost or altered on reading shows up as a difference.
    ASSERT_TRUE(PGM_COMMON_XML::write_xml_element(reread.get(), again, "", false, false, false));
    EXPECT_EQ(again, text);

    // the lookups see the read model as they saw the written one
    auto* model = static_cast<PGM_COMMON_XML_ZYD_ZYD*>(reread.get());
    // The cast is unchecked. It relies on the file holding the root type saved above and being
    // parsed as the same file kind.
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_output_file_types(model), ZYD_FILE_ASSISTANT::get_output_file_types(root()));
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_bitstream_ids(model), ZYD_FILE_ASSISTANT::get_bitstream_ids(root()));
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_flash_device_ids(model), ZYD_FILE_ASSISTANT::get_flash_device_ids(root()));
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

// The lambda replaces the default numeric suffix with the setup's name, so a single scenario can
// be picked with a test filter, for example one ending in settings_only.
INSTANTIATE_TEST_SUITE_P(Setups, WholeSetup, testing::ValuesIn(SETUPS),
                         [](const testing::TestParamInfo<SETUP>& info) { return std::string(info.param.name); });

} // namespace
