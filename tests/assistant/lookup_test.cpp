// Element lookups over models built through set; duplicates that set never makes are added
// through the element layer.
#include "assistant_test_util.h"

#include <functional>

namespace {

using FA = ZYD_FILE_ASSISTANT;

// Adds to the shared fixture one way to put elements into the model without going through set, so
// that a test can hold states such as two raw files with equal ids.
class Lookup : public AssistantTest
{
protected:
    // Builds an element of type T, writes its id and hangs it under parent. The pointer is
    // returned so that a test can fill the element further or use it as the parent of the next
    // one. EXPECT_TRUE records a refused child as a failure but does not stop the test.
    template <class T>
    static T* add(PGM_COMMON_XML_ELEMENT* parent, PGM_COMMON_XML_ENUM kind, const std::string& id)
    {
        auto* element = new T(kind);
        element->write_attribute_string("id", id);
        EXPECT_TRUE(parent->add_child(element, nullptr));
        return element;
    }
};

TEST_F(Lookup, EmptyModelGivesEmptyResultsWithoutReports)
{
    EXPECT_TRUE(FA::get_raw_file_elements(root()).empty());
    // With no raw file in the model even the empty id matches nothing; the next test shows the
    // same call succeeding once an element with an empty id exists.
    EXPECT_EQ(FA::get_raw_file_element(root(), ""), nullptr);
    EXPECT_TRUE(FA::get_path_elements(root()).empty());
    EXPECT_TRUE(FA::get_path_elements(root(), "B").empty());
    EXPECT_TRUE(FA::get_mbr_partition_elements(root(), "F", "M").empty());
    EXPECT_TRUE(FA::get_raw_file_id_elements(root(), "P").empty());
    EXPECT_EQ(FA::get_partition_element(root(), "P"), nullptr);
    EXPECT_EQ(FA::get_mbr_partition_element(root(), "P"), nullptr);
    EXPECT_EQ(FA::get_output_file_element(root(), ZYD_RBF_FILE_TYPE), nullptr);
    EXPECT_TRUE(FA::get_output_file_types(root()).empty());
    // An absent element is an ordinary answer, given as null or an empty list. Internal errors are
    // kept for null arguments, as the last test of this group checks.
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

TEST_F(Lookup, FindersTakeTheFirstOfEqualIdsAndCompareWholeBytes)
{
    ASSERT_TRUE(set(ZYD_CMD_OPT_RAW_FILE, {pair(5, "R"), pair(2, "first.hex")}));
    auto* second = add<PGM_COMMON_XML_ZYD_RAW_FILE>(root()->raw_files[0], PGM_COMMON_XML_ENUM_RAW_FILE, "R");
    second->write_string("second.hex");
    EXPECT_EQ(FA::get_raw_file_element(root(), "R")->value, "first.hex");
    // The id list has one entry per element in model order, so equal ids are repeated and not
    // merged.
    EXPECT_EQ(FA::get_raw_file_ids(root()), (std::vector<std::string>{"R", "R"}));
    // Four near misses of R: other case, a trailing blank, a leading blank and no text at all.
    // None may be trimmed or folded into a match.
    for (const char* other : {"r", "R ", " R", ""})
        EXPECT_EQ(FA::get_raw_file_element(root(), other), nullptr) << '"' << other << '"';

    // an empty wanted id finds an element whose id is empty
    add<PGM_COMMON_XML_ZYD_RAW_FILE>(root()->raw_files[0], PGM_COMMON_XML_ENUM_RAW_FILE, "");
    EXPECT_NE(FA::get_raw_file_element(root(), ""), nullptr);
}

TEST_F(Lookup, PathElementComparesTheStoredTextExactly)
{
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B1"), pair(119, "img/a.sof")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B2"), pair(119, "b.sof")}));
    // B1 is named again, so c.sof joins the bitstream made by the first list instead of opening a
    // third one.
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B1"), pair(119, "c.sof")}));
    EXPECT_NE(FA::get_path_element(root(), "img/a.sof", "B1"), nullptr);
    // These texts are not resolved to a common form before the comparison. Reading back through
    // get_bitstream and removing through a list do compare full paths, so the two kinds of lookup
    // are not interchangeable.
    for (const char* other : {"./img/a.sof", "img//a.sof", "img/a.SOF"})
        EXPECT_EQ(FA::get_path_element(root(), other, "B1"), nullptr) << other;
    EXPECT_EQ(FA::get_path_element(root(), "img/a.sof", "B2"), nullptr);

    std::vector<std::string> all;
    for (const auto* path : FA::get_path_elements(root()))
        all.push_back(path->value);
    // Paths come out bitstream by bitstream: B1 gives img/a.sof and c.sof, then B2 gives b.sof,
    // although b.sof was set before c.sof.
    EXPECT_EQ(all, (std::vector<std::string>{"img/a.sof", "c.sof", "b.sof"}));
    EXPECT_EQ(FA::get_bitstream_ids(root()), (std::vector<std::string>{"B1", "B2"}));
}

TEST_F(Lookup, PartitionByIdAloneTakesTheLastDeviceThatHasIt)
{
    // Every device gets a partition OTHER first, so P is never a device's first partition, and F3
    // has a direct partition without having P among them.
    for (const char* device : {"F1", "F2", "F3"})
        ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, device), pair(87, "OTHER")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F1"), pair(87, "P"), pair(88, "1")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F2"), pair(87, "P"), pair(88, "2")}));
    // partitions inside MBRs are not searched
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F3"), pair(99, "M"), pair(95, "P"), pair(96, "3")}));

    // The sizes 1, 2 and 3 tell the three elements named P apart. F1 and F2 both match and the
    // later one wins, giving 2; F3 comes after them without a direct P, and that miss must not
    // replace the hit with null.
    EXPECT_EQ(FA::get_partition_element(root(), "P")->attribute.size, 2u);
    EXPECT_EQ(FA::get_partition_element(root(), "P", "F1")->attribute.size, 1u);
    EXPECT_EQ(FA::get_partition_element(root(), "P", "F3"), nullptr);
    // This finder looks at the partitions inside MBRs instead, so it reaches the P of size 3 that
    // the calls above pass over.
    EXPECT_EQ(FA::get_mbr_partition_element(root(), "P")->attribute.size, 3u);
    EXPECT_EQ(FA::get_mbr_partition_element(root(), "P", "F3", "M")->attribute.size, 3u);
    EXPECT_EQ(FA::get_mbr_element(root(), "M", "F1"), nullptr);
}

TEST_F(Lookup, MbrPartitionByIdAloneFindsMbrsThroughTheDeviceId)
{
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F"), pair(99, "M1"), pair(95, "Q"), pair(96, "1")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F"), pair(99, "M2"), pair(95, "Q"), pair(96, "2")}));
    // Q is in M1 with size 1 and in M2 with size 2. Within a device the first MBR wins, whereas a
    // partition looked up by id alone comes from the last matching device.
    EXPECT_EQ(FA::get_mbr_partition_element(root(), "Q")->attribute.size, 1u);

    // A second device with the same id yields the first device's MBRs, so its own stay unseen.
    auto* twin = add<PGM_COMMON_XML_ZYD_FLASH_DEVICE>(root()->flash_devices[0], PGM_COMMON_XML_ENUM_FLASH_DEVICE, "F");
    auto* mbr = add<PGM_COMMON_XML_ZYD_MBR>(twin, PGM_COMMON_XML_ENUM_MBR, "M3");
    add<PGM_COMMON_XML_ZYD_PARTITION>(mbr, PGM_COMMON_XML_ENUM_PARTITION, "ONLY_ON_TWIN");
    EXPECT_EQ(FA::get_mbr_partition_element(root(), "ONLY_ON_TWIN"), nullptr);
    // Three MBRs lie under devices called F, but the lookup stops at the first such device and
    // returns M1 and M2.
    EXPECT_EQ(FA::get_mbr_elements(root(), "F").size(), 2u);
}

// Each assignment is tested twice, once by its first bitstream reference and once by its first raw
// file reference, and its partition id is added for each test that matches. For X and R, BOTH
// matches on both sides and is listed twice, then ONLY_X follows through X alone.
TEST_F(Lookup, PartitionIdsCompareOnlyTheFirstReferenceOfEachKind)
{
    ASSERT_TRUE(set(ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "BOTH"), pair(10, "X"), pair(7, "R")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "PUF"), pair(7, "S"), pair(7, "R")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "ONLY_X"), pair(10, "X")}));
    // An empty string is no wildcard and does not match a missing reference: PUF has no bitstream,
    // yet the pair of empty texts finds nothing.
    const struct
    {
        const char* bitstream;
        const char* raw_file;
        std::vector<std::string> ids;
    } cases[] = {
        {"X", "R", {"BOTH", "BOTH", "ONLY_X"}},
        {"", "R", {"BOTH"}}, // the PUF partition names R only second
        {"X", "", {"BOTH", "ONLY_X"}},
        {"", "S", {"PUF"}},
        {"", "", {}},
        {"x", "r", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FA::get_partition_ids(root(), c.bitstream, c.raw_file), c.ids) << c.bitstream << "/" << c.raw_file;
    // The single-element getter likewise returns the first reference, S, and not the R that
    // follows it.
    EXPECT_EQ(FA::get_raw_file_id_element(root(), "PUF")->value, "S");
    EXPECT_EQ(FA::get_bitstream_id_element(root(), "BOTH")->value, "X");
    EXPECT_EQ(FA::get_bitstream_id_element(root(), "PUF"), nullptr);
}

TEST_F(Lookup, OutputFilesByTypeAndTheirTypes)
{
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425"), pair(69, "a")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "427"), pair(69, "b")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "428"), pair(69, "c")}));
    // A second RBF file and one whose word is no output type, as a hand-edited file may hold.
    auto* container = root()->output_files[0];
    // Only a name is written here. The file is still listed as RBF below, so an output file
    // without a written type counts as RBF.
    auto* twin = new PGM_COMMON_XML_ZYD_OUTPUT_FILE(PGM_COMMON_XML_ENUM_OUTPUT_FILE);
    twin->write_attribute_string("name", "twin");
    ASSERT_TRUE(container->add_child(twin, nullptr));
    auto* odd = new PGM_COMMON_XML_ZYD_OUTPUT_FILE(PGM_COMMON_XML_ENUM_OUTPUT_FILE);
    // PUF is a valid word of the enum but no output type, so the file is reported as
    // ZYD_INVALID_FILE_TYPE and not left out of the list.
    odd->write_attribute_enum("type", PGM_COMMON_XML_ENUM_PUF);
    ASSERT_TRUE(container->add_child(odd, nullptr));

    EXPECT_EQ(FA::get_output_file_element(root(), ZYD_RBF_FILE_TYPE)->attribute.name, "a");
    EXPECT_EQ(FA::get_output_file_element(root(), ZYD_POF_FILE_TYPE)->attribute.name, "c");
    EXPECT_EQ(FA::get_output_file_element(root(), ZYD_HEX_FILE_TYPE), nullptr);
    // One entry per output file in container order, with the second RBF kept.
    EXPECT_EQ(FA::get_output_file_types(root()), (std::vector<ZYD_FILE_TYPE>{ZYD_RBF_FILE_TYPE, ZYD_JIC_FILE_TYPE, ZYD_POF_FILE_TYPE,
                                                                             ZYD_RBF_FILE_TYPE, ZYD_INVALID_FILE_TYPE}));
    // The flag splits the full list in two: true keeps JIC and POF, false keeps the rest,
    // including the invalid type. Together they hold the same five entries.
    EXPECT_EQ(FA::get_output_file_types(root(), true), (std::vector<ZYD_FILE_TYPE>{ZYD_JIC_FILE_TYPE, ZYD_POF_FILE_TYPE}));
    EXPECT_EQ(FA::get_output_file_types(root(), false),
              (std::vector<ZYD_FILE_TYPE>{ZYD_RBF_FILE_TYPE, ZYD_RBF_FILE_TYPE, ZYD_INVALID_FILE_TYPE}));
}

TEST_F(Lookup, OutputFileChildren)
{
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "427"), pair(64, "F1"), pair(36, "437")}));
    // The same type 427 is named again, so this list extends the existing output file, which then
    // has two device references and two secondary files.
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "427"), pair(64, "F2"), pair(36, "429")}));
    auto* output_file = FA::get_output_file_elements(root()).at(0);
    EXPECT_EQ(FA::get_flash_device_id_element(output_file, "F2")->value, "F2");
    EXPECT_EQ(FA::get_flash_device_id_element(output_file, "F3"), nullptr);
    EXPECT_EQ(FA::get_bitstream_id_element(output_file, "F1"), nullptr);
    const auto secondary = FA::get_secondary_file_elements(output_file);
    ASSERT_EQ(secondary.size(), 2u);
    EXPECT_EQ(secondary[1]->attribute.type, PGM_COMMON_XML_ENUM_RPD);
    // Neither list names a file option, yet the secondary file made by set has the element that
    // holds them.
    EXPECT_NE(FA::get_file_options_element(secondary[1]), nullptr);
}

TEST_F(Lookup, NullArgumentsAreInternalErrorsWithEmptyResults)
{
    // Each row pairs a call on null with the name of the argument that the report must carry. The
    // casts pick an overload, since a bare nullptr would fit several of them.
    const struct
    {
        std::function<bool()> call; // true when the result is empty
        const char* condition;
    } cases[] = {
        {[] { return FA::get_raw_file_elements(nullptr).empty(); }, "object"},
        {[] { return FA::get_flash_loader_elements(nullptr).empty(); }, "object"},
        {[] { return FA::get_path_elements(nullptr).empty(); }, "object"},
        {[] { return FA::get_bitstream_element(nullptr, "B") == nullptr; }, "object"},
        {[] { return FA::get_partition_element(nullptr, "P") == nullptr; }, "object"},
        {[] { return FA::get_partition_ids(nullptr, "X", "R").empty(); }, "object"},
        {[] { return FA::get_output_file_types(nullptr, true).empty(); }, "object"},
        {[] { return FA::get_secondary_file_elements(nullptr).empty(); }, "output_file"},
        {[] { return FA::get_file_options_element(static_cast<PGM_COMMON_XML_ZYD_OUTPUT_FILE*>(nullptr)) == nullptr; }, "output_file"},
        {[] { return FA::get_flash_device_id_element(nullptr, "F") == nullptr; }, "output_file"},
        {[] { return FA::get_bitstream_id_element(static_cast<PGM_COMMON_XML_ZYD_OUTPUT_FILE*>(nullptr), "B") == nullptr; }, "output_file"},
        {[] { return FA::get_file_options_element(static_cast<PGM_COMMON_XML_ZYD_SECONDARY_FILE*>(nullptr)) == nullptr; }, "secondary_file"},
    };
    for (const auto& c : cases)
    {
        msg_capture::clear();
        EXPECT_TRUE(c.call()) << c.condition;
        // Exactly one report is expected, so a getter that relies on another getter must not pass
        // the null on and have it reported twice.
        EXPECT_EQ(internal_error_conditions(), std::vector<std::string>{c.condition});
    }
}

} // namespace
