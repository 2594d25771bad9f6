// The configuration-device model: rows, parents and cells over setups built through the setup
// assistant; the rows each edit announces and the signals it emits; renames and inputs; removals
// leave no assignment behind; MBR partitions are found by device and entry, never swapped.
#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <functional>

#include "config_device_test.h"
#include "pgm_device.h"
#include "zyd_model_config_device.h"

namespace
{
using namespace config_device_test;

// Reports what Qt's model tester finds wrong while it watches a model.
class MODEL_CHECK
{
public:
    // The handler goes in before the tester is made, because QAbstractItemModelTester already runs
    // its checks in its constructor and in Warning mode reports them as Qt warnings. The list is
    // cleared first, so that a failure recorded by an earlier check isn't counted against this
    // one.
    explicit MODEL_CHECK(QAbstractItemModel* model)
    {
        failures().clear();
        m_previous = qInstallMessageHandler(&record);
        m_tester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    // The tester goes first, so it no longer watches the model when the earlier handler returns.
    // The verdict is an EXPECT because the fatal gtest macros return from the function they stand
    // in, which a destructor does not allow. A check must therefore end before its model does,
    // which holds when it is a local of the test and the model a member of the fixture.
    ~MODEL_CHECK()
    {
        m_tester.reset();
        qInstallMessageHandler(m_previous);
        EXPECT_TRUE(failures().isEmpty()) << failures().join("\n").toStdString();
    }

private:
    // A Qt message handler is a plain function without a context pointer, so record() can reach
    // the texts only through static storage. All checks share this list: a second MODEL_CHECK made
    // while one is alive would clear what the first had gathered.
    static QStringList& failures()
    {
        static QStringList list;
        return list;
    }
    // Keeps the texts with the tester's "FAIL!" mark and drops the rest. Nothing is passed on to
    // the previous handler, so other Qt messages stay silent while a check is alive.
    static void record(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        if (text.contains("FAIL!"))
            failures() << text;
    }

    QtMessageHandler m_previous = nullptr;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// Tests fill the setup and the cache, then reach the model through model(), which builds it on
// first use. Members are destroyed in reverse order, so the model goes before the cache and the
// setup it was built on; keep m_model declared last.
class ConfigDeviceModel : public GuiTest
{
protected:
    // The cached layout is complete before any test can call model(). The result of
    // lookup_device() is dereferenced unchecked, so the name must be one the device index knows.
    void SetUp() override
    {
        GuiTest::SetUp();
        cache->m_config_mode = PGMIO_CONFIG_SCHEME_AS;
        cache->m_config_scheme = PGMIO_CONFIG_SCHEME_AS;
        cache->m_family = DEV_FAMILY_QALKREN;
        cache->m_device = PGM_DEVICE_INDEX::lookup_device("QK3R040")->get_device_enum();
    }
    // Building on first use lets a test put its elements and layout in place beforehand. The model
    // receives setup.zyd as it is at that moment; a test that assigns a new SETUP later has to
    // reset m_model too, or it goes on working with the former one.
    ZYD_MODEL_CONFIG_DEVICE& model()
    {
        if (m_model == nullptr)
            m_model = std::make_unique<ZYD_MODEL_CONFIG_DEVICE>(setup.zyd, cache, nullptr);
        return *m_model;
    }
    QModelIndex device_row(int row = 0) { return model().index(row, 0); }
    // Takes any index of the row and moves to the wanted column under the same parent, so it works
    // for device rows and for rows inside a device.
    QString cell(const QModelIndex& row, int column) { return model().index(row.row(), column, row.parent()).data().toString(); }
    // The Device texts of a parent's rows.
    QStringList rows(const QModelIndex& parent)
    {
        QStringList texts;
        for (int row = 0; row < model().rowCount(parent); ++row)
            texts << model().index(row, 0, parent).data().toString();
        return texts;
    }
    // P1, P2 and the entries M1, M2 on Flash_Device_1; M2 holds Q1.
    void build_device_with_partitions_and_mbrs()
    {
        setup.device("Flash_Device_1", "CFGQ128");
        setup.partition("Flash_Device_1", "P1");
        setup.partition("Flash_Device_1", "P2");
        setup.mbr("Flash_Device_1", "M1");
        setup.mbr("Flash_Device_1", "M2");
        setup.mbr_partition("Flash_Device_1", "M2", "Q1");
    }

    SETUP setup;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> cache = std::make_shared<ZYD_FRAME_WND_CACHE>();
    std::unique_ptr<ZYD_MODEL_CONFIG_DEVICE> m_model;
};

// The first rowCount() call builds the model on an empty setup. The elements are then added
// through the setup and not through the model, so refresh() is called before the rows are read.
TEST_F(ConfigDeviceModel, RowsListPartitionsThenEntriesAndEntriesTheirPartitions)
{
    EXPECT_EQ(model().rowCount(), 0) << "a setup without flash devices";
    build_device_with_partitions_and_mbrs();
    MODEL_CHECK check(&model());
    model().refresh();

    ASSERT_EQ(model().rowCount(), 1);
    EXPECT_EQ(rows(device_row()), (QStringList{"P1", "P2", "M1", "M2"}));
    // Partitions come before entries, so the device's rows are P1 = 0, P2 = 1, M1 = 2 and M2 = 3.
    // The same 3 is what parent() has to work out on the way back from Q1.
    const QModelIndex m2 = model().index(3, 0, device_row());
    ASSERT_EQ(model().rowCount(m2), 1);
    // Column 2 on purpose: the parent of a cell in any column has to be the column 0 index of the
    // entry, or the comparison with m2 fails.
    const QModelIndex q1 = model().index(0, 2, m2);
    EXPECT_EQ(model().parent(q1), m2);
    EXPECT_EQ(model().parent(q1).row(), 3);
    // An entry's index carries its element as the internal pointer. The cast is unchecked, so it
    // is right only for a row that is an entry, as row 3 is here.
    EXPECT_EQ(static_cast<PGM_COMMON_XML_ZYD_MBR*>(model().parent(q1).internalPointer())->attribute.id, "M2");
    EXPECT_EQ(model().parent(m2), device_row());
    EXPECT_FALSE(model().parent(device_row()).isValid());

    // The device row names its type, not its id, and has no other cells.
    EXPECT_EQ(cell(device_row(), 0), "CFGQ128");
    for (int column = 1; column < 4; ++column)
        EXPECT_FALSE(model().index(0, column).data().isValid()) << column;
    EXPECT_EQ(model().get_device(0), "CFGQ128");
    // A row past the last device yields an empty name, not an error. The tab's tests use this as
    // their sign that no device is left.
    EXPECT_EQ(model().get_device(1), "");
    EXPECT_EQ(model().headerData(3, Qt::Horizontal).toString(), "Input File");
    EXPECT_FALSE(model().headerData(0, Qt::Vertical).isValid());
}

// Addresses read as the engine reads them: "0x" hexadecimal, else decimal; what it cannot read
// stays as stored.
TEST_F(ConfigDeviceModel, AddressesShowWhatTheEngineReads)
{
    // The range is 32 bits: 4294967295 is the largest value and shows as 0xFFFFFFFF, while
    // 0x100000000 is one more and stays as stored. Decimal 1000 becomes 0x3E8, padded to eight
    // digits. "auto" is matched with its case, so "AUTO" stays too, and an empty text gives an
    // invalid QVariant, not an empty string.
    struct CASE
    {
        const char* stored;
        QVariant shown;
    } const cases[] = {
        {"auto", "<auto>"},          {"0x1fff", "0x00001FFF"},   {"1000", "0x000003E8"},
        {"AUTO", "AUTO"},            {"", QVariant()},            {"garbage", "garbage"},
        {"0x100000000", "0x100000000"}, {"4294967295", "0xFFFFFFFF"},
    };
    setup.device("Flash_Device_1", "CFGQ128");
    for (const CASE& c : cases)
    {
        // The same id in each pass rewrites P1 instead of adding a row, which is why row 0 can be
        // read throughout. Start and end get the same text, so both address columns are held to
        // one rule.
        setup.partition("Flash_Device_1", "P1", c.stored, c.stored);
        EXPECT_EQ(model().index(0, 1, device_row()).data(), c.shown) << c.stored;
        EXPECT_EQ(model().index(0, 2, device_row()).data(), c.shown) << c.stored;
    }
}

TEST_F(ConfigDeviceModel, InputColumnNamesWhatFillsEachRow)
{
    setup.device("Flash_Device_1", "CFGQ128");
    setup.bitstream("Bitstream_1", {"/p/top.sof"});
    setup.bitstream("Bitstream_2", {"/p/top.pof"});
    setup.raw_file("Raw_1", "/r/a.bin", PGM_COMMON_XML_ENUM_RBF);
    setup.raw_file("Raw_2", "/r/b.bin", PGM_COMMON_XML_ENUM_RBF);
    setup.raw_file("PUF_1", "/r/c.puf", PGM_COMMON_XML_ENUM_PUF);
    setup.raw_file("WKEY_1", "/r/d.wkey", PGM_COMMON_XML_ENUM_WKEY);
    // This order fixes the rows that the expected list below is read against: P1 is row 0, PUF row
    // 3, P6 row 5 and UFM row 6. M1 is an entry and follows them as row 7.
    for (const char* id : {"P1", "BOOT_INFO", "P3", "PUF", "P5", "P6", "UFM"})
        setup.partition("Flash_Device_1", id);
    setup.assign_bitstream("P1", "Bitstream_1", 2);
    setup.assign_bitstream("BOOT_INFO", "Bitstream_1", 0); // BOOT_INFO has no page in this layout
    setup.assign_bitstream("P3", "Bitstream_2", 1);        // no image of its own: no page shown
    // Two raw files on one partition, the key file first. The cell joins their names in the stored
    // order, so "d.wkey" has to come before "c.puf".
    setup.set(ZYD_CMD_OPT_ASSIGNMENT, {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, "PUF"},
                                       {ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, "WKEY_1"},
                                       {ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, "PUF_1"}});
    setup.assign_bitstream("P5", "Bitstream_9"); // names no bitstream
    setup.mbr("Flash_Device_1", "M1");
    setup.assign_raw_file("M1", "Raw_2");

    const QStringList expected{"Bitstream_1 (top.sof at page 2)", "Bitstream_1 (top.sof)", "Bitstream_2 (top.pof)",
                               "d.wkey, c.puf", "Bitstream_9", "None", "CFM0", "b.bin"};
    for (int row = 0; row < expected.size(); ++row)
        EXPECT_EQ(model().index(row, 3, device_row()).data().toString(), expected[row]) << row;

    // The UFM partition shows its flash device's UFM source.
    const QModelIndex ufm = model().index(6, 3, device_row());
    // Source 2 means a file, shown by its name without the folder; source 1 means CFM1, and the
    // CFM0 expected above is what shows when no source was set. The index is taken once and read
    // after each change, so the cell must be worked out from the setup at the time of the call.
    setup.set(ZYD_CMD_OPT_FLASH_DEVICE, {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, "Flash_Device_1"},
                                         {ZYD_CMD_PARAM_FLASH_DEVICE_UFM_SOURCE, "2"},
                                         {ZYD_CMD_PARAM_FLASH_DEVICE_UFM_SOURCE_FILE, "/data/img/user.hex"}});
    EXPECT_EQ(ufm.data().toString(), "user.hex");
    setup.set(ZYD_CMD_OPT_FLASH_DEVICE, {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, "Flash_Device_1"},
                                         {ZYD_CMD_PARAM_FLASH_DEVICE_UFM_SOURCE, "1"}});
    EXPECT_EQ(ufm.data().toString(), "CFM1");

    // A raw-file reference that names nothing is left out.
    setup.set(ZYD_CMD_OPT_ASSIGNMENT,
              {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, "P6"}, {ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, "Raw_9"}});
    EXPECT_EQ(model().index(5, 3, device_row()).data().toString(), "None");
}

// An edit announces exactly the rows it makes or takes, and both signals say what changed.
TEST_F(ConfigDeviceModel, RemovingADeviceAnnouncesEachRowThenTheDevice)
{
    build_device_with_partitions_and_mbrs();
    MODEL_CHECK check(&model());
    QSignalSpy removed(&model(), &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy partitions(&model(), &ZYD_MODEL_CONFIG_DEVICE::partition_changed);
    QSignalSpy devices(&model(), &ZYD_MODEL_CONFIG_DEVICE::config_device_changed);
    setup.assign_raw_file("Q1", "Raw_1");
    // Used as a bare address to compare with afterwards. The element is removed from the setup
    // below, so the pointer must not be dereferenced after that call.
    const void* device = ZYD_FILE_ASSISTANT::get_flash_device_element(setup.root(), "Flash_Device_1");

    model().remove_device("Flash_Device_1");

    // Five announcements: P1, P2, M1 and M2 leave the device one at a time, then the device leaves
    // the top level. Each child is taken from row 0, since the rest move up after every removal.
    // Q1 goes along with M2 and gets no announcement of its own, though its assignment must be
    // gone as well.
    ASSERT_EQ(removed.size(), 5);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(removed[i][0].value<QModelIndex>().internalPointer(), device) << i;
        EXPECT_EQ(removed[i][1].toInt(), 0) << i;
    }
    EXPECT_FALSE(removed[4][0].value<QModelIndex>().isValid());
    EXPECT_EQ(removed[4][1].toInt(), 0);
    EXPECT_EQ(partitions.size(), 4);
    EXPECT_EQ(devices.size(), 1);
    EXPECT_TRUE(setup.root()->flash_devices.empty()) << "no flash loader: the container goes too";
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_assignment_element(setup.root(), "Q1"), nullptr);
}

TEST_F(ConfigDeviceModel, AddingAnnouncesTheRowWhereTheNewElementIsListed)
{
    build_device_with_partitions_and_mbrs();
    MODEL_CHECK check(&model());
    QSignalSpy inserted(&model(), &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy partitions(&model(), &ZYD_MODEL_CONFIG_DEVICE::partition_changed);
    QSignalSpy devices(&model(), &ZYD_MODEL_CONFIG_DEVICE::config_device_changed);

    // The device has P1 and P2, so the new partition is listed at row 2 and pushes M1 and M2 to
    // rows 3 and 4. The empty input text is what leaves P3 without an assignment.
    model().add_partition("P3", false, "auto", "auto", "", "Flash_Device_1", 0, 0, false, false, true, 0);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 2) << "before M1";
    EXPECT_EQ(rows(device_row()), (QStringList{"P1", "P2", "P3", "M1", "M2"}));
    EXPECT_EQ(partitions.size(), 1);
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_assignment_element(setup.root(), "P3"), nullptr) << "no input, no assignment";
    const auto* p3 = ZYD_FILE_ASSISTANT::get_partition_element(setup.root(), "P3", "Flash_Device_1");
    EXPECT_TRUE(p3->is_attribute_empty("extra_space") || p3->attribute.extra_space == 0);

    // Q1 is already in M2, so Q2 arrives at row 1 of that entry. The announced parent has to carry
    // M2's new row, which the insertion of P3 moved from 3 to 4.
    model().add_mbr_partition("Q2", false, "auto", "auto", "", "M2", "Flash_Device_1", 0, 0, false, false, false, 0);
    EXPECT_EQ(inserted.size(), 2);
    EXPECT_EQ(inserted[1][1].toInt(), 1);
    EXPECT_EQ(inserted[1][0].value<QModelIndex>().row(), 4) << "M2's row after three partitions and M1";
    EXPECT_EQ(partitions.size(), 2);

    // An id the parent has already is written over: no new row.
    model().add_partition("P1", false, "0x00010000", "auto", "", "Flash_Device_1", 0, 0, false, false, false, 0);
    // Both ids exist, so neither call inserts a row. Writing P1 over still emits partition_changed
    // and brings the count to 3; add_mbr() does not, which is why 3 is also the count at the end
    // of the test.
    model().add_mbr("M1", "0x0C", "0x0", "0x1", "", "Flash_Device_1");
    EXPECT_EQ(inserted.size(), 2);
    EXPECT_EQ(rows(device_row()), (QStringList{"P1", "P2", "P3", "M1", "M2"}));
    EXPECT_EQ(devices.size(), 0);

    // An entry is added without a signal of its own.
    model().add_mbr("M3", "0x0C", "0x0", "0x1", "", "Flash_Device_1");
    EXPECT_EQ(partitions.size(), 3) << "only the partition writes above say so";
}

// A new entry that is not reserved goes before the one that was last, which stays last.
TEST_F(ConfigDeviceModel, NewEntriesKeepTheLastEntryLast)
{
    // The announced row counts from the first entry. P1 takes row 0 of the device, so the test
    // adds 1: M3 put between M1 and M2 has 1 here and is announced at row 2. "MBR" is a reserved
    // name and goes to the end, position 2 and row 3.
    struct CASE
    {
        QStringList before;
        const char* added;
        QStringList after;
        int announced; // among the entries
    } const cases[] = {
        {{"M1", "M2"}, "M3", {"M1", "M3", "M2"}, 1},
        {{"M1"}, "M3", {"M3", "M1"}, 0},
        {{}, "M3", {"M3"}, 0},
        {{"M1", "M2"}, "MBR", {"M1", "M2", "MBR"}, 2},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.added);
        // The check and the spy of the previous pass are gone by now, so they don't see the old
        // model being destroyed. The model is dropped together with the setup, and model() builds
        // the next one on the new elements.
        setup = SETUP();
        m_model.reset();
        setup.device("Flash_Device_1", "CFGQ128");
        setup.partition("Flash_Device_1", "P1");
        for (const QString& id : c.before)
            setup.mbr("Flash_Device_1", id.toStdString());
        MODEL_CHECK check(&model());
        QSignalSpy inserted(&model(), &QAbstractItemModel::rowsAboutToBeInserted);
        model().add_mbr(c.added, "0x0C", "0x00000000", "0x00007FFF", "", "Flash_Device_1");
        ASSERT_EQ(inserted.size(), 1);
        EXPECT_EQ(inserted[0][1].toInt(), 1 + c.announced);
        EXPECT_EQ(rows(device_row()), QStringList{"P1"} + c.after);
    }
}

TEST_F(ConfigDeviceModel, AddDeviceNamesItAfterTheFirstFreeNumberAndLaysOutNothingWithoutAScheme)
{
    setup.output(ZYD_JIC_FILE_TYPE);
    setup.device("Flash_Device_1", "CFGQ128");
    setup.device("Flash_Device_3", "CFGQ128");
    // Without a valid scheme there is no layout to apply, so the new device must have neither
    // partitions nor entries.
    cache->m_config_scheme = PGMIO_CONFIG_SCHEME_ILLEGAL;
    QSignalSpy devices(&model(), &ZYD_MODEL_CONFIG_DEVICE::config_device_changed);

    // Numbers 1 and 3 are taken, so the first gap gives Flash_Device_2. The JIC output file has to
    // list the new id too; an element under the flash devices alone would not be enough.
    EXPECT_EQ(model().add_device("CFGQ512", false), 2);
    const auto* added = ZYD_FILE_ASSISTANT::get_flash_device_element(setup.root(), "Flash_Device_2");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->attribute.type, "CFGQ512");
    EXPECT_TRUE(added->partition.empty() && added->mbr.empty());
    EXPECT_EQ(devices.size(), 1);
    const auto* jic = ZYD_FILE_ASSISTANT::get_output_file_element(setup.root(), ZYD_JIC_FILE_TYPE);
    EXPECT_NE(ZYD_FILE_ASSISTANT::get_flash_device_id_element(const_cast<PGM_COMMON_XML_ZYD_OUTPUT_FILE*>(jic), "Flash_Device_2"),
              nullptr);
}

TEST_F(ConfigDeviceModel, AnEntryTakesRawFilesOnly)
{
    setup.device("Flash_Device_1", "CFGQ128");
    setup.bitstream("Bitstream_1", {"/p/top.sof"});
    // A bitstream is no input for an entry. The call reports one internal error about the input,
    // yet the entry itself is still created.
    model().add_mbr("M1", "0x0C", "0x0", "0x1", "Bitstream_1", "Flash_Device_1");
    const auto errors = take_internal_errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].condition, "Unrecognized input file type");
    EXPECT_NE(ZYD_FILE_ASSISTANT::get_mbr_element(setup.root(), "M1", "Flash_Device_1"), nullptr);
}

TEST_F(ConfigDeviceModel, RenamingRewritesTheAssignmentAndKeepsAFixedStart)
{
    setup.device("Flash_Device_1", "CFGQ128");
    setup.bitstream("Bitstream_1", {"/p/top.sof"});
    setup.raw_file("Raw_1", "/r/a.bin", PGM_COMMON_XML_ENUM_RBF);
    setup.partition("Flash_Device_1", "P1", "0x00010000", "auto", true);
    setup.assign_bitstream("P1", "Bitstream_1", 1);
    MODEL_CHECK check(&model());
    QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);

    // The arguments name the new id first and the old one after the input. P1 was made with a
    // fixed start, so the passed 0x00020000 is ignored and 0x00010000 stays, while the end address
    // is taken over. Element and assignment move to P5 together, and one dataChanged covers the
    // whole edit.
    model().update_partition("P5", "0x00020000", "0x0002FFFF", "Bitstream_1", "P1", "Flash_Device_1", true, false, true, 3);
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_assignment_element(setup.root(), "P1"), nullptr);
    const auto* assignment = ZYD_FILE_ASSISTANT::get_assignment_element(setup.root(), "P5");
    ASSERT_NE(assignment, nullptr);
    EXPECT_EQ(assignment->bitstream_id.front()->value, "Bitstream_1");
    EXPECT_EQ(assignment->attribute.page, 3u);
    const auto* p5 = ZYD_FILE_ASSISTANT::get_partition_element(setup.root(), "P5", "Flash_Device_1");
    EXPECT_EQ(p5->attribute.s_addr, "0x00010000") << "the fixed start stays";
    EXPECT_EQ(p5->attribute.e_addr, "0x0002FFFF");
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>().internalPointer(), p5);

    // A raw file takes no page; no input leaves no assignment.
    model().update_partition("P5", "auto", "auto", "Raw_1", "P5", "Flash_Device_1", false, false, true, 3);
    // Looked up again after the edit, because an update may replace or remove the assignment the
    // earlier pointer led to. Page 3 was passed but 0 is stored, since the input is now a raw
    // file.
    assignment = ZYD_FILE_ASSISTANT::get_assignment_element(setup.root(), "P5");
    ASSERT_NE(assignment, nullptr);
    EXPECT_TRUE(assignment->bitstream_id.empty());
    EXPECT_EQ(assignment->attribute.page, 0u);
    model().update_partition("P6", "auto", "auto", "", "P5", "Flash_Device_1", false, false, true, 0);
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_assignment_element(setup.root(), "P5"), nullptr);
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_assignment_element(setup.root(), "P6"), nullptr);

    // The list form replaces the raw files; an empty list removes the assignment.
    model().update_partition("P6", "Flash_Device_1", {"Raw_1"});
    // This form takes no second id, so it changes the inputs without renaming. The empty list
    // below works like the empty input text above: the assignment goes, and no empty one stays
    // behind.
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_raw_file_id_element(setup.root(), "P6")->value, "Raw_1");
    model().update_partition("P6", "Flash_Device_1", {});
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_assignment_element(setup.root(), "P6"), nullptr);
}

// The partitions of a removed entry take their assignments with them, so a later partition of
// the same id inherits nothing.
TEST_F(ConfigDeviceModel, RemovingAnEntryLeavesNoAssignmentOfItsPartitions)
{
    setup.device("Flash_Device_1", "CFGQ128");
    setup.raw_file("Raw_1", "/r/a.bin", PGM_COMMON_XML_ENUM_RBF);
    setup.mbr("Flash_Device_1", "M1");
    setup.mbr_partition("Flash_Device_1", "M1", "P1");
    // Both the entry and the partition in it have an assignment, so the removal has to clear two
    // of them and not just the entry's own.
    setup.assign_raw_file("P1", "Raw_1");
    setup.assign_raw_file("M1", "Raw_1");
    MODEL_CHECK check(&model());

    model().remove_mbr("M1", "Flash_Device_1");
    EXPECT_TRUE(ZYD_FILE_ASSISTANT::get_assignment_elements(setup.root()).empty());
    // This P1 sits directly in the device, not in an entry. Assignments are looked up by partition
    // id alone, so one left over from M1's P1 would show here as "a.bin" instead of "None".
    model().add_partition("P1", false, "auto", "auto", "", "Flash_Device_1", 0, 0, false, false, false, 0);
    EXPECT_EQ(model().index(0, 3, device_row()).data().toString(), "None");

    // A removal of what is not there announces nothing.
    QSignalSpy removed(&model(), &QAbstractItemModel::rowsAboutToBeRemoved);
    model().remove_mbr("M1", "Flash_Device_1");
    model().remove_partition("P9", "Flash_Device_1");
    model().remove_mbr_partition("P1", "M9", "Flash_Device_1");
    model().remove_device("Flash_Device_9");
    EXPECT_EQ(removed.size(), 0);
}

// Two devices whose entries are named after the other device, each holding a partition P1 at
// addresses of its own: an operation that took the device and entry ids in the wrong order would
// reach the other device's partition.
TEST_F(ConfigDeviceModel, EntryPartitionsAreFoundByTheirDeviceAndEntry)
{
    setup.device("Flash_Device_1", "CFGQ128");
    setup.device("Flash_Device_2", "CFGQ128");
    setup.mbr("Flash_Device_1", "Flash_Device_2");
    setup.mbr("Flash_Device_2", "Flash_Device_1");
    setup.mbr_partition("Flash_Device_1", "Flash_Device_2", "P1", "0x00001000", "0x00001FFF");
    setup.mbr_partition("Flash_Device_2", "Flash_Device_1", "P1", "0x00002000", "0x00002FFF");
    MODEL_CHECK check(&model());
    // Mind the order: this lookup takes the device before the entry, while update_mbr_partition()
    // and remove_mbr_partition() take the entry before the device. Both are plain strings, so the
    // compiler can't catch a swap.
    const auto partition = [this](const char* device, const char* mbr) {
        return ZYD_FILE_ASSISTANT::get_mbr_partition_element(setup.root(), "P1", device, mbr);
    };
    // Kept across the update below and read again afterwards. That is sound only as long as the
    // update leaves device 1's element in place, which is the very thing under test.
    const PGM_COMMON_XML_ZYD_PARTITION* first = partition("Flash_Device_1", "Flash_Device_2");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->attribute.s_addr, "0x00001000");

    // Device 2's entry "Flash_Device_1": a swapped order would reach device 1's partition.
    model().update_mbr_partition("P7", "0x00002100", "0x00002FFF", "", "P1", "Flash_Device_1", "Flash_Device_2", false,
                                 false, false, 0);
    EXPECT_EQ(first->attribute.id, "P1") << "device 1's partition untouched";
    EXPECT_EQ(first->attribute.s_addr, "0x00001000");
    const PGM_COMMON_XML_ZYD_PARTITION* second = partition("Flash_Device_2", "Flash_Device_1");
    EXPECT_EQ(second, nullptr) << "renamed";
    second = ZYD_FILE_ASSISTANT::get_mbr_partition_element(setup.root(), "P7", "Flash_Device_2", "Flash_Device_1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->attribute.s_addr, "0x00002100");

    model().remove_mbr_partition("P1", "Flash_Device_2", "Flash_Device_1");
    EXPECT_EQ(partition("Flash_Device_1", "Flash_Device_2"), nullptr);
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_mbr_partition_elements(setup.root(), "Flash_Device_2", "Flash_Device_1").size(), 1u)
        << "device 2's P7 stays";
}

// The views learn of a new model, and of a refresh, before any receiver reads their indexes.
TEST_F(ConfigDeviceModel, ResetsAnnounceAfterTheViewsAreValidAgain)
{
    build_device_with_partitions_and_mbrs();
    MODEL_CHECK check(&model());
    bool in_reset = false;
    // The flag is true from the start of a reset until modelReset. A signal of the model that
    // arrives in between would find the flag set and add 0, so the final count of 2 fails if
    // either reset sends its signal too early.
    QObject::connect(&model(), &QAbstractItemModel::modelAboutToBeReset, [&] { in_reset = true; });
    QObject::connect(&model(), &QAbstractItemModel::modelReset, [&] { in_reset = false; });
    int signals_outside = 0;
    const auto outside = [&] { signals_outside += in_reset ? 0 : 1; };
    QObject::connect(&model(), &ZYD_MODEL_CONFIG_DEVICE::partition_changed, outside);
    QObject::connect(&model(), &ZYD_MODEL_CONFIG_DEVICE::config_device_changed, outside);
    QSignalSpy resets(&model(), &QAbstractItemModel::modelReset);

    SETUP other;
    model().set_zyd(other.zyd);
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(model().rowCount(), 0);
    // Setting the setup it already has must not reset the model, since a reset would cost the
    // views their selection and expanded rows for nothing.
    model().set_zyd(other.zyd);
    EXPECT_EQ(resets.size(), 1) << "the same model changes nothing";
    model().refresh();
    EXPECT_EQ(resets.size(), 2);
    EXPECT_EQ(signals_outside, 2);

    // Null is refused with one internal error and without a reset, so the views keep the model
    // they had.
    model().set_zyd(nullptr);
    ASSERT_EQ(take_internal_errors().size(), 1u);
    EXPECT_EQ(resets.size(), 2);
}
} // namespace
