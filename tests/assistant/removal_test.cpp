// Removal through parameter lists, with the containers they leave empty, and the renames.
#include "assistant_test_util.h"

#include <filesystem>
#include <sstream>

namespace {

using FA = ZYD_FILE_ASSISTANT;

// Runs removals on small models and compares the result as text, which shows at once what went and
// what stayed. Each test builds its model through set first.
class Removal : public AssistantTest
{
protected:
    bool remove(PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option, const PARAMS& params) { return FA::remove(root(), option, params); }

    // F1 with partitions P1 and P2 and the MBRs M1 (partitions Q1, Q2) and M2; F2 with P1; loader L.
    void build_flash_devices()
    {
        // Lists naming F1 again extend the same device, so the order of these calls fixes the
        // order in the text. ASSERT_TRUE leaves only this function on failure, so a test that
        // depends on the full model should compare flash_shape afterwards.
        for (const char* p : {"P1", "P2"})
            ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F1"), pair(117, "CFG"), pair(87, p)}));
        for (const char* q : {"Q1", "Q2"})
            ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F1"), pair(99, "M1"), pair(95, q)}));
        // An MBR without partitions, so that removing or renaming it can be seen apart from
        // partition changes.
        ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F1"), pair(99, "M2")}));
        // P1 exists in both devices on purpose: a removal or rename that ignored the device id
        // would change the wrong one.
        ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F2"), pair(117, "CFG"), pair(87, "P1")}));
        ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_LOADER, {pair(80, "L")}));
    }

    // The flash devices as text: "L F1[P1,P2|M1(Q1,Q2),M2()] F2[P1]"; "-" without a container.
    std::string flash_shape() const
    {
        if (root()->flash_devices.empty())
            return "-";
        std::ostringstream text;
        for (const PGM_COMMON_XML_ZYD_FLASH_LOADER* loader : root()->flash_devices[0]->flash_loader)
            text << loader->value << ' ';
        for (const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device : root()->flash_devices[0]->flash_device)
        {
            text << device->attribute.id << '[';
            for (std::size_t i = 0; i < device->partition.size(); ++i)
                text << (i ? "," : "") << device->partition[i]->attribute.id;
            // The bar is written even when no MBR follows, so F2 reads F2[P1|] and a device
            // without any parts reads F1[|].
            text << '|';
            for (std::size_t i = 0; i < device->mbr.size(); ++i)
            {
                text << (i ? "," : "") << device->mbr[i]->attribute.id << '(';
                for (std::size_t j = 0; j < device->mbr[i]->partition.size(); ++j)
                    text << (j ? "," : "") << device->mbr[i]->partition[j]->attribute.id;
                text << ')';
            }
            text << "] ";
        }
        // Every loader and device ends with a blank and the last blank is cut. A container with no
        // children gives the empty text, which differs from the dash for no container.
        std::string shape = text.str();
        return shape.empty() ? shape : shape.substr(0, shape.size() - 1);
    }
};

TEST_F(Removal, DispatcherRefusesGroupsThatCannotBeRemoved)
{
    // Both elements named in the refused lists exist, so the counts at the end show that the
    // refusal came before any change.
    ASSERT_TRUE(set(ZYD_CMD_OPT_CERT, {pair(1, "a.cer")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_SETTINGS, {pair(15, "421")}));
    for (auto option : {ZYD_CMD_OPT_INVALID, ZYD_CMD_OPT_CERT, ZYD_CMD_OPT_SETTINGS, ZYD_CMD_OPT_NO_GROUP})
    {
        msg_capture::clear();
        EXPECT_FALSE(remove(option, {pair(1, "a.cer"), pair(15, "421")})) << option;
        EXPECT_EQ(internal_error_conditions(), std::vector<std::string>{"Unsupported option in psf remove function"});
    }
    EXPECT_EQ(root()->certs.size(), 1u);
    EXPECT_EQ(root()->settings.size(), 1u);
}

// Without a list or an identity nothing is removed, and the debug line says which is missing.
TEST_F(Removal, EmptyListsAndMissingIdentitiesFail)
{
    build_flash_devices();
    ASSERT_TRUE(set(ZYD_CMD_OPT_RAW_FILE, {pair(5, "R"), pair(2, "a.hex")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "P1"), pair(7, "R")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B"), pair(119, "a.sof")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425"), pair(64, "F1")}));
    // Taken after all groups are filled and compared once at the end, since none of the failing
    // calls may add or drop a container.
    const std::vector<unsigned> shape = root_shape();
    const struct {
        PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option;
        const char* empty_line;
        const char* missing_line;
    } cases[] = {
        {ZYD_CMD_OPT_RAW_FILE, "Remove raw file - param list is empty", "Remove raw file - missing id in param list"},
        {ZYD_CMD_OPT_ASSIGNMENT, "Remove assignments - param list is empty", "Remove assignments - missing partition id"},
        {ZYD_CMD_OPT_FLASH_LOADER, "Remove flash loader - param list is empty", "Remove flash loader - missing id in param list"},
        {ZYD_CMD_OPT_FLASH_DEVICE, "Remove flash device - param list is empty", "Remove flash device - missing id in param list"},
        {ZYD_CMD_OPT_BITSTREAM, "Remove bitstream - param list is empty", "Remove bitstream - missing id in param list"},
        {ZYD_CMD_OPT_OUTPUT_FILE, "Remove output file - param list is empty", "Remove output file - missing id in param list"},
    };
    for (const auto& c : cases)
    {
        msg_capture::clear();
        EXPECT_FALSE(remove(c.option, {}));
        EXPECT_EQ(debug_texts(), std::vector<std::string>{c.empty_line});
        msg_capture::clear();
        // parameters of other groups name nothing here
        EXPECT_FALSE(remove(c.option, {pair(14, "x"), pair(36, "437"), pair(87, "P1"), pair(119, "a.sof")}));
        // The list names partition P1 and path a.sof, which both exist, but without the group's
        // own identity they select nothing. An empty list is caught earlier and logs its own line,
        // so exactly one line appears in either case.
        EXPECT_EQ(debug_texts(), std::vector<std::string>{c.missing_line});
    }
    EXPECT_EQ(root_shape(), shape);
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

TEST_F(Removal, RawFilesAssignmentsAndTheirEmptiedContainers)
{
    for (const char* id : {"R1", "R2"})
        ASSERT_TRUE(set(ZYD_CMD_OPT_RAW_FILE, {pair(5, id), pair(2, std::string(id) + ".hex")}));
    // Added after R2, which makes the order R1, R2, R1 and lets the test tell the first match from
    // the last.
    auto* twin = new PGM_COMMON_XML_ZYD_RAW_FILE(PGM_COMMON_XML_ENUM_RAW_FILE);
    twin->write_attribute_string("id", "R1");
    twin->write_string("twin.hex");
    ASSERT_TRUE(root()->raw_files[0]->add_child(twin, nullptr));

    // Two ids are given and the last one counts, so R1 is removed and the unknown R0 plays no
    // part.
    EXPECT_TRUE(remove(ZYD_CMD_OPT_RAW_FILE, {pair(5, "R0"), pair(5, "R1")}));
    EXPECT_EQ(FA::get_raw_file_ids(root()), (std::vector<std::string>{"R2", "R1"})) << "only the first match goes";
    EXPECT_EQ(FA::get_raw_file_element(root(), "R1")->value, "twin.hex");
    // An unknown id changes nothing and still returns true; false means that the list itself was
    // unusable.
    EXPECT_TRUE(remove(ZYD_CMD_OPT_RAW_FILE, {pair(5, "R9")}));
    EXPECT_EQ(root()->raw_files.size(), 1u);
    EXPECT_TRUE(remove(ZYD_CMD_OPT_RAW_FILE, {pair(5, "R2")}));
    EXPECT_TRUE(remove(ZYD_CMD_OPT_RAW_FILE, {pair(5, "R1")}));
    EXPECT_TRUE(root()->raw_files.empty()) << "the last raw file takes its container along";
    EXPECT_TRUE(remove(ZYD_CMD_OPT_RAW_FILE, {pair(5, "R1")})) << "absent afterwards is success";

    // an empty container goes even when nothing matched
    ASSERT_TRUE(root()->add_child(new PGM_COMMON_XML_ZYD_RAW_FILES(PGM_COMMON_XML_ENUM_RAW_FILES), nullptr));
    // Dropping an empty container is a step of its own after the search and does not depend on a
    // match.
    EXPECT_TRUE(remove(ZYD_CMD_OPT_RAW_FILE, {pair(5, "R9")}));
    EXPECT_TRUE(root()->raw_files.empty());

    for (const char* id : {"P1", "P2"})
        ASSERT_TRUE(set(ZYD_CMD_OPT_ASSIGNMENT, {pair(13, id), pair(7, "R1")}));
    // Assignments follow the same pattern, with the partition id as identity.
    EXPECT_TRUE(remove(ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "P1")}));
    ASSERT_EQ(FA::get_assignment_elements(root()).size(), 1u);
    EXPECT_EQ(FA::get_assignment_elements(root())[0]->attribute.partition_id, "P2");
    EXPECT_TRUE(remove(ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "P2")}));
    EXPECT_TRUE(root()->assignments.empty());
}

// The most specific identifiers decide what goes.
TEST_F(Removal, FlashDevicePartsByTheIdentifiersTheListNames)
{
    const std::string whole = "L F1[P1,P2|M1(Q1,Q2),M2()] F2[P1|]";
    // A partition id or an MBR id limits the removal to that part, and both together remove both
    // parts. An MBR partition id counts only beside an MBR id: F1 with Q1 alone names no part, so
    // the whole device goes. A part that is not found leaves the device alone and does not widen
    // the removal; M9 with Q1 does not touch the Q1 in M1.
    const struct {
        PARAMS list;
        std::string after;
    } cases[] = {
        {{pair(118, "F1"), pair(99, "M1")}, "L F1[P1,P2|M2()] F2[P1|]"},
        {{pair(118, "F1"), pair(99, "M1"), pair(95, "Q1")}, "L F1[P1,P2|M1(Q2),M2()] F2[P1|]"},
        {{pair(118, "F1"), pair(87, "P1")}, "L F1[P2|M1(Q1,Q2),M2()] F2[P1|]"},
        {{pair(118, "F2"), pair(87, "P1")}, "L F1[P1,P2|M1(Q1,Q2),M2()] F2[|]"},
        {{pair(118, "F1")}, "L F2[P1|]"},
        {{pair(118, "F1"), pair(95, "Q1")}, "L F2[P1|]"},
        {{pair(118, "F1"), pair(87, "P2"), pair(99, "M2")}, "L F1[P1|M1(Q1,Q2)] F2[P1|]"},
        {{pair(118, "F1"), pair(87, "P9")}, whole},
        {{pair(118, "F1"), pair(99, "M9"), pair(95, "Q1")}, whole},
        {{pair(118, "F1"), pair(99, "M1"), pair(95, "Q9")}, whole},
        {{pair(118, "F9")}, whole},
    };
    for (const auto& c : cases)
    {
        m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
        build_flash_devices();
        // Stops here if the model was not built in full, because the expected texts assume this
        // starting point.
        ASSERT_EQ(flash_shape(), whole);
        // True for the rows that match nothing as well.
        EXPECT_TRUE(remove(ZYD_CMD_OPT_FLASH_DEVICE, c.list));
        EXPECT_EQ(flash_shape(), c.after);
    }
}

TEST_F(Removal, FlashDevicesContainerStaysWhileALoaderOrDeviceRemains)
{
    build_flash_devices();
    EXPECT_TRUE(remove(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F1")}));
    EXPECT_TRUE(remove(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F2")}));
    // Both devices are gone, but the loader L keeps their common container alive.
    EXPECT_EQ(flash_shape(), "L");
    EXPECT_TRUE(remove(ZYD_CMD_OPT_FLASH_LOADER, {pair(80, "X")}));
    EXPECT_EQ(flash_shape(), "L");
    EXPECT_TRUE(remove(ZYD_CMD_OPT_FLASH_LOADER, {pair(80, "L")}));
    EXPECT_EQ(flash_shape(), "-");

    // The same in the other order: now the loader goes first and the device holds the container
    // until it is removed too.
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_LOADER, {pair(80, "L")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F1"), pair(117, "CFG")}));
    EXPECT_TRUE(remove(ZYD_CMD_OPT_FLASH_LOADER, {pair(80, "L")}));
    EXPECT_EQ(flash_shape(), "F1[|]");
    EXPECT_TRUE(remove(ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F1")}));
    EXPECT_EQ(flash_shape(), "-");
}

TEST_F(Removal, BitstreamPathsByFullPathAndTheHpsPath)
{
    const std::string cwd = std::filesystem::current_path().string();
    // Stored as an absolute path, while the lists below name the file relative to the current
    // directory, so a match requires resolving both to full paths.
    const std::string stored = cwd + "/img/a.sof";
    // An hps path in the list narrows the removal: the path element stays and only its hps path is
    // cleared, and only if both name the same file. ./hps/x.hex and the absolute form are one
    // file, so the text becomes empty; hps/y.hex is another, so nothing changes.
    const struct {
        const char* name;
        PARAMS list;
        std::vector<std::string> paths; // of B1 afterwards; empty with B1 gone
        // Kept apart from the path list, because a bitstream without paths and a missing bitstream
        // both give an empty list.
        bool b1_stays;
        std::string hps_path;
    } cases[] = {
        {"whole bitstream", {pair(163, "B1")}, {}, false, ""},
        {"path named another way", {pair(163, "B1"), pair(119, "img/../img/a.sof")}, {"b.sof"}, true, ""},
        {"hps path of the same file", {pair(163, "B1"), pair(119, "img/a.sof"), pair(156, cwd + "/hps/x.hex")}, {stored, "b.sof"}, true, ""},
        {"hps path of another file", {pair(163, "B1"), pair(119, "img/a.sof"), pair(156, "hps/y.hex")}, {stored, "b.sof"}, true,
         "./hps/x.hex"},
        {"path not stored", {pair(163, "B1"), pair(119, "c.sof")}, {stored, "b.sof"}, true, "./hps/x.hex"},
        {"other bitstream", {pair(163, "B9")}, {stored, "b.sof"}, true, "./hps/x.hex"},
    };
    for (const auto& c : cases)
    {
        m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
        ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B1"), pair(119, stored), pair(156, "./hps/x.hex")}));
        ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B1"), pair(119, "b.sof")}));
        ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B2"), pair(119, "z.sof")}));
        EXPECT_TRUE(remove(ZYD_CMD_OPT_BITSTREAM, c.list)) << c.name;
        EXPECT_EQ(FA::get_bitstream_element(root(), "B1") != nullptr, c.b1_stays) << c.name;
        std::vector<std::string> paths;
        for (const PGM_COMMON_XML_ZYD_PATH* path : FA::get_path_elements(root(), "B1"))
            paths.push_back(path->value);
        EXPECT_EQ(paths, c.paths) << c.name;
        // The exact-text lookup works here because stored is the very text that was set. In rows
        // where that path is removed the check is skipped and their hps_path column is not used.
        if (const PGM_COMMON_XML_ZYD_PATH* first = FA::get_path_element(root(), stored, "B1"))
        {
            EXPECT_EQ(first->attribute.hps_path, c.hps_path) << c.name;
        }
        // B2 comes last and is named by no row, so it has to survive each of them.
        EXPECT_EQ(FA::get_bitstream_ids(root()).back(), "B2") << c.name;
    }

    // a bitstream left without paths stays; the last bitstream takes its container along
    EXPECT_TRUE(remove(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B2"), pair(119, "./z.sof")}));
    // This part goes on with the model of the last row, which removed nothing, so B1 and B2 are
    // both still complete. Removing the only path of B2 does not remove B2.
    ASSERT_NE(FA::get_bitstream_element(root(), "B2"), nullptr);
    EXPECT_TRUE(FA::get_path_elements(root(), "B2").empty());
    EXPECT_TRUE(remove(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B1")}));
    EXPECT_TRUE(remove(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B2")}));
    EXPECT_TRUE(root()->bitstreams.empty());
}

// Adds a model with two output files whose references overlap, so that removals across files and
// within one file can be told apart.
class OutputFileRemoval : public Removal
{
protected:
    // RBF with the references F1, F2, B1, B2 and the secondary MAP file; JIC with F1, F1, B1.
    void SetUp() override
    {
        Removal::SetUp();
        ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425"), pair(64, "F1"), pair(65, "B1"), pair(36, "437"), pair(37, "m")}));
        // The same type as the line above, so F2 and B2 join the existing RBF file.
        ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425"), pair(64, "F2"), pair(65, "B2")}));
        ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "427"), pair(64, "F1"), pair(65, "B1")}));
        // A repeated F1 reference in the JIC file, to show that one removal takes away one
        // reference and not all equal ones.
        auto* twin = new PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID(PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID);
        twin->write_string("F1");
        ASSERT_TRUE(FA::get_output_file_elements(root())[1]->add_child(twin, nullptr));
        // Drops what the building calls were captured with, so a test starts from empty messages.
        msg_capture::clear();
    }

    // Per output file: "TYPE:devices/bitstreams/secondaries".
    std::vector<std::string> shape() const
    {
        std::vector<std::string> files;
        for (const PGM_COMMON_XML_ZYD_OUTPUT_FILE* of : FA::get_output_file_elements(root()))
        {
            // Each reference is followed by a comma and the three groups are parted by slashes, so
            // a file with devices but no bitstreams and no secondary files ends in two slashes, as
            // in JIC:F1,F1,//.
            std::string text = PGM_COMMON_XML_ENUM_STRING[of->attribute.type] + ":";
            for (const auto* d : of->flash_device_id)
                text += d->value + ",";
            text += "/";
            for (const auto* b : of->bitstream_id)
                text += b->value + ",";
            text += "/";
            for (const auto* s : of->secondary_file)
                text += PGM_COMMON_XML_ENUM_STRING[s->attribute.type] + ",";
            files.push_back(text);
        }
        return files;
    }
};

TEST_F(OutputFileRemoval, PartsOrWholeOutputFilesByTheListsIdentifiers)
{
    using SHAPE = std::vector<std::string>;
    const SHAPE whole{"RBF:F1,F2,/B1,B2,/MAP,", "JIC:F1,F1,/B1,/"};
    // Without a type the list works on every output file and takes one matching reference from
    // each, so JIC keeps its second F1. With a type it works on that file only, and the file
    // itself goes only if no part is named; an absent part such as F9 does not remove it. Without
    // a type a device id is used before a bitstream id whatever their order in the list.
    const struct {
        const char* name;
        PARAMS list;
        SHAPE after;
    } cases[] = {
        {"one flash-device reference from every output file", {pair(64, "F1")}, {"RBF:F2,/B1,B2,/MAP,", "JIC:F1,/B1,/"}},
        {"one bitstream reference from every output file", {pair(65, "B1")}, {"RBF:F1,F2,/B2,/MAP,", "JIC:F1,F1,//"}},
        {"flash device wins over bitstream without a type", {pair(65, "B1"), pair(64, "F2")}, {"RBF:F1,/B1,B2,/MAP,", "JIC:F1,F1,/B1,/"}},
        {"whole output file", {pair(79, "427")}, {"RBF:F1,F2,/B1,B2,/MAP,"}},
        {"parts of one output file", {pair(79, "425"), pair(36, "437"), pair(64, "F2"), pair(65, "B1")}, {"RBF:F1,/B2,/", "JIC:F1,F1,/B1,/"}},
        {"part that is absent", {pair(79, "425"), pair(64, "F9")}, whole},
        {"type without an output file", {pair(79, "428")}, whole},
    };
    for (const auto& c : cases)
    {
        m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
        // The test framework calls SetUp once per test, so each row has to refill its new root by
        // hand.
        SetUp();
        ASSERT_EQ(shape(), whole);
        EXPECT_TRUE(remove(ZYD_CMD_OPT_OUTPUT_FILE, c.list)) << c.name;
        EXPECT_EQ(shape(), c.after) << c.name;
    }
    // The last row changed nothing, so both output files are present here.
    EXPECT_TRUE(remove(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425")}));
    EXPECT_TRUE(remove(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "427")}));
    EXPECT_TRUE(root()->output_files.empty()) << "the last output file takes its container along";
    // The list has no identity, but the missing container is noticed first and counts as success.
    // The next test gives such a list while a container exists and gets false.
    EXPECT_TRUE(remove(ZYD_CMD_OPT_OUTPUT_FILE, {pair(14, "no identity")})) << "no container: nothing to remove";
}

TEST_F(OutputFileRemoval, ListWithoutIdentityFailsButStillDropsAnEmptyContainer)
{
    // The name is no identity, so the call fails and both output files stay.
    EXPECT_FALSE(remove(ZYD_CMD_OPT_OUTPUT_FILE, {pair(69, "name")}));
    EXPECT_EQ(shape().size(), 2u);
    m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
    EXPECT_FALSE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(69, "name")})); // leaves an empty container
    ASSERT_EQ(root()->output_files.size(), 1u);
    EXPECT_FALSE(remove(ZYD_CMD_OPT_OUTPUT_FILE, {pair(69, "name")}));
    // The return value reports the unusable list, yet the empty container has been dropped all the
    // same.
    EXPECT_TRUE(root()->output_files.empty());
}

TEST_F(Removal, RenamesChangeOnlyTheElementsOwnId)
{
    build_flash_devices();
    ASSERT_TRUE(set(ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "P1"), pair(10, "B")}));
    // The rename calls take the new id first, then the old id, then the device and, for an MBR
    // partition, the MBR. A new id that is already taken is accepted and leaves two equal ids.
    // Partitions inside an MBR are reached only by the MBR partition form, and swapped device and
    // MBR ids find nothing.
    const struct {
        const char* name;
        // The lambdas capture the fixture and ask for root() when called, because m_root is
        // replaced for each row after this table is built.
        std::function<bool()> rename;
        bool found;
        std::string after;
        const char* line;
    } cases[] = {
        {"partition", [this] { return FA::modify_partition_id(root(), "N", "P1", "F2"); }, true, "L F1[P1,P2|M1(Q1,Q2),M2()] F2[N|]", nullptr},
        {"partition to a taken id", [this] { return FA::modify_partition_id(root(), "P1", "P2", "F1"); }, true,
         "L F1[P1,P1|M1(Q1,Q2),M2()] F2[P1|]", nullptr},
        {"mbr", [this] { return FA::modify_mbr_id(root(), "MX", "M2", "F1"); }, true, "L F1[P1,P2|M1(Q1,Q2),MX()] F2[P1|]", nullptr},
        {"mbr partition", [this] { return FA::modify_mbr_partition_id(root(), "QX", "Q2", "F1", "M1"); }, true,
         "L F1[P1,P2|M1(Q1,QX),M2()] F2[P1|]", nullptr},
        {"mbr partition, mbr and device swapped", [this] { return FA::modify_mbr_partition_id(root(), "QX", "Q2", "M1", "F1"); }, false,
         "", "Modify mbr partition id - mbr partition not found"},
        {"partition of another device", [this] { return FA::modify_partition_id(root(), "N", "P2", "F2"); }, false, "",
         "Modify partition id - partition not found"},
        {"partition inside an mbr", [this] { return FA::modify_partition_id(root(), "N", "Q1", "F1"); }, false, "",
         "Modify partition id - partition not found"},
        {"mbr of no device", [this] { return FA::modify_mbr_id(root(), "MX", "M1", "F9"); }, false, "", "Modify mbr id - mbr not found"},
    };
    for (const auto& c : cases)
    {
        m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
        build_flash_devices();
        ASSERT_TRUE(set(ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "P1"), pair(10, "B")}));
        // Rows that find nothing have no text of their own and are compared with this one.
        const std::string before = flash_shape();
        // Clears what building the model logged, so that the lines compared below come from the
        // rename alone.
        msg_capture::clear();
        EXPECT_EQ(c.rename(), c.found) << c.name;
        EXPECT_EQ(flash_shape(), c.found ? c.after : before) << c.name;
        // A successful rename logs nothing, which a null line stands for; a failed one logs
        // exactly its own line.
        EXPECT_EQ(debug_texts(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{}) << c.name;
        // The assignment still says P1 even in the row that turned the P1 of F2 into N, so a
        // caller who wants the references to follow must change them as well.
        EXPECT_NE(FA::get_assignment_element(root(), "P1"), nullptr) << c.name << ": references are not rewritten";
    }
    // after a rename to a taken id the first of the two is found
    EXPECT_TRUE(FA::modify_partition_id(root(), "P1", "P2", "F1"));
    // The last row found nothing, so F1 still had P1 and P2 before this rename. Now both are
    // called P1, and the lookup by id returns the original one.
    EXPECT_EQ(FA::get_partition_element(root(), "P1", "F1"), FA::get_partition_elements(root(), "F1").front());
}

} // namespace
