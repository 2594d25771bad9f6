// The file-system, PUF, partition-size and add-device dialogs: their 64-bit address arithmetic
// and its refusals, the preselection of stored inputs, the kept sizes, and the device list under
// the configuration switches.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <cstdlib>

#include "config_device_test.h"
#include "dev_family_manager.h"
#include "pgm_device.h"
#include "zyd_dlg_add_device.h"
#include "zyd_dlg_file_system_partition_properties.h"
#include "zyd_dlg_partition_size_properties.h"
#include "zyd_dlg_puf_partition_properties.h"

namespace
{
using namespace config_device_test;
using FS_DIALOG = ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES;

// Drives the four device dialogs through their child widgets, found by object name, and compares
// what they show with what their getters return. DeviceDialogs gives each test a setup with one
// flash device and a cache; PufDialog adds raw files and a PUF partition to that same setup. Tests
// store what they need in the setup first and build the dialog afterwards, since the dialog shows
// the stored state. The add-device tests also change state that outlives a dialog, namely
// environment variables and the global device list, and put it back before they end.
constexpr std::uint64_t MIB = 1ULL << 20;


// GoogleTest builds a new fixture for each test, so partitions and files stored in one test's
// setup do not reach the next.
class DeviceDialogs : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // fs_dialog and the stored partitions refer to the device by this same string, so a rename
        // has to be made in all of them.
        setup.device("Flash_Device_1", "VQF128M");
    }
    // The flash size is in bytes and 64 bits wide, because the tests pass 4096 and 8192 MiB, which
    // a 32-bit value cannot hold. The default of 16 MiB makes 0x00FFFFFF the last byte.
    std::unique_ptr<FS_DIALOG> fs_dialog(FS_DIALOG::DLG_TYPE type, std::uint64_t flash = 16 * MIB)
    {
        return std::make_unique<FS_DIALOG>(type, setup.zyd, cache, "LITTLEFS", "Flash_Device_1", flash);
    }
    // OK on the dialog: whether it closed, and the boxes it showed.
    bool press_ok_accepts(QDialog& dialog, std::vector<MODAL_WATCHER::SEEN>& boxes)
    {
        // The watcher has to exist before the press, because a refusal shows its box while OK is
        // being handled.
        MODAL_WATCHER watcher;
        // With the result set to Rejected first, an Accepted read below can only come from this
        // press; a refused OK leaves the dialog open and the value as it is here.
        dialog.setResult(QDialog::Rejected);
        press_ok(dialog);
        boxes = watcher.seen();
        return dialog.result() == QDialog::Accepted;
    }

    SETUP setup;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> cache = std::make_shared<ZYD_FRAME_WND_CACHE>();
};

TEST_F(DeviceDialogs, FileSystemDialogPlacesThePartitionByMode)
{
    const auto dialog = fs_dialog(FS_DIALOG::ADD);
    auto* name = child<QLineEdit>(*dialog, "m_name_edit");
    auto* mode = child<QComboBox>(*dialog, "m_address_mode_combo");
    auto* start = child<QLineEdit>(*dialog, "m_start_addr_edit");
    auto* size = child<QSpinBox>(*dialog, "m_size_edit");
    EXPECT_EQ(name->text(), "LITTLEFS");
    EXPECT_FALSE(name->isEnabled());
    EXPECT_EQ(mode->currentText(), "Highest");
    EXPECT_EQ(size->value(), 1);
    // The size field counts in MiB, so a 16 MiB flash gives the range 1 to 16.
    EXPECT_EQ(std::make_pair(size->minimum(), size->maximum()), std::make_pair(1, 16));
    EXPECT_FALSE(start->isEnabled());
    EXPECT_EQ(start->text(), "0x00000000");

    // The rows run on one dialog, so each starts from the state the row before it left. Highest
    // with size 1 ends at 0x00FFFFFF and starts at 0x01000000 - 0x00100000 = 0x00F00000. Start at
    // 0x00200000 with size 2 ends at 0x00400000 - 1 = 0x003FFFFF. A start typed without a prefix
    // is still read as hexadecimal: 200000 gives 0x00200000, where decimal would give 0x00030D40.
    struct CASE
    {
        const char* mode;
        const char* typed_start;
        int size;
        const char* start;
        const char* end;
    } const cases[] = {
        {"Highest", nullptr, 1, "0x00F00000", "0x00FFFFFF"}, {"Highest", nullptr, 16, "0x00000000", "0x00FFFFFF"},
        {"Start", "0x00200000", 2, "0x00200000", "0x003FFFFF"}, {"Start", "200000", 1, "0x00200000", "0x002FFFFF"},
        {"Auto", nullptr, 7, "auto", "auto"}, // the size goes back to 1
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.size));
        // The size goes in before the mode, so the Auto row has 7 in the field when the mode
        // changes, and the 1 found after the loop shows that Auto replaced it.
        size->setValue(c.size);
        mode->setCurrentIndex(mode->findText(c.mode));
        // A null start means the row types nothing and leaves the field to the mode.
        if (c.typed_start != nullptr)
            start->setText(c.typed_start);
        EXPECT_EQ(dialog->get_start_address(), c.start);
        EXPECT_EQ(dialog->get_end_address(), c.end);
    }
    // Auto switches both fields off and forces the size to 1.
    EXPECT_FALSE(start->isEnabled());
    EXPECT_FALSE(size->isEnabled());
    // Leaving Auto does not bring the 7 back; the size stays at the 1 that Auto set.
    mode->setCurrentIndex(mode->findText("Start"));
    EXPECT_EQ(size->value(), 1);
}

// A partition from a typed start must end inside the flash and within 32 bits; a flash the
// database does not know, or one under 1 MiB, has no top to place a partition at.
TEST_F(DeviceDialogs, FileSystemDialogRefusesAPartitionBeyondTheFlash)
{
    // The field modes is the expected length of the mode list: 3 with Highest in it, 2 without. In
    // the second row 0x00F00000 plus 2 MiB is 0x01100000, beyond the flash end at 0x01000000. In
    // the third 0xFFF00000 plus 2 MiB is 0x100100000; cut to 32 bits that would be 0x00100000 and
    // seem to fit, so the sum must be made in 64 bits. With no known density, 0xFFF80000 plus 1
    // MiB still fails, as 0x100080000 passes the 32-bit limit.
    struct CASE
    {
        std::uint64_t flash;
        const char* start;
        int size;
        bool accepted;
        int modes;
    } const cases[] = {
        {16 * MIB, "0x00F00000", 1, true, 3},
        {16 * MIB, "0x00F00000", 2, false, 3},        // past the last byte
        {4096 * MIB, "0xFFF00000", 2, false, 3},      // past 32 bits
        {8192 * MIB, "0xFFF00000", 1, true, 2},       // the part 32-bit addresses reach
        {0, "0x10000000", 1, true, 2},                // density unknown: only the 32-bit bound
        {0, "0xFFF80000", 1, false, 2},
        {0x30000, "0x00000000", 1, false, 2},         // a flash smaller than one size step
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(std::string(c.start) + " on " + std::to_string(c.flash));
        // The flash size is a constructor argument and decides which modes are offered, so every
        // row needs its own dialog.
        const auto dialog = fs_dialog(FS_DIALOG::ADD, c.flash);
        auto* mode = child<QComboBox>(*dialog, "m_address_mode_combo");
        EXPECT_EQ(mode->count(), c.modes);
        EXPECT_EQ(mode->currentText(), c.modes == 3 ? "Highest" : "Auto");
        // The outcomes depend on the typed start, so entry 1 has to be the mode that takes one,
        // whether the list has two or three entries.
        mode->setCurrentIndex(1);
        child<QLineEdit>(*dialog, "m_start_addr_edit")->setText(c.start);
        child<QSpinBox>(*dialog, "m_size_edit")->setValue(c.size);
        std::vector<MODAL_WATCHER::SEEN> boxes;
        EXPECT_EQ(press_ok_accepts(*dialog, boxes), c.accepted);
        // This is an ASSERT because boxes[0] is read below, which would be out of range if no box
        // had appeared.
        ASSERT_EQ(boxes.size(), c.accepted ? 0u : 1u);
        if (!c.accepted)
        {
            EXPECT_EQ(boxes[0].text, "The partition does not fit in the flash device.");
        }
    }
    // A start that does not fit, an unknown density and a tiny flash are ordinary input: they end
    // in a box or are accepted, but must not raise an internal error.
    EXPECT_TRUE(take_internal_errors().empty());
}

TEST_F(DeviceDialogs, FileSystemDialogShowsAStoredPartitionAndKeepsItWhenUntouched)
{
    // The mode is worked out from the addresses. 0x00E00000 to 0x00FFFFFF ends on the last byte of
    // the 16 MiB flash, so it shows as Highest with size 2; 0x00200000 to 0x003FFFFF ends earlier,
    // so it shows as Start. 0x00200000 to 0x0037FFFF is 0x180000 bytes, and the size field rounds
    // that down to 1. Highest and Auto leave the start field at 0x00000000, while a start that is
    // no number is shown as stored.
    struct CASE
    {
        const char* s_addr;
        const char* e_addr;
        const char* mode;
        int size;
        const char* start_shown;
    } const cases[] = {
        {"0x00E00000", "0x00FFFFFF", "Highest", 2, "0x00000000"},
        {"0x00200000", "0x003FFFFF", "Start", 2, "0x00200000"},
        {"0x00200000", "0x0037FFFF", "Start", 1, "0x00200000"}, // 1.5 MiB: shown as 1, kept as 1.5
        {"auto", "auto", "Auto", 1, "0x00000000"},
        {"0x00400000", "0x00300000", "Start", 1, "0x00400000"}, // ends before it starts
        {"xyz", "0x00300000", "Start", 1, "xyz"},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(std::string(c.s_addr) + "-" + c.e_addr);
        // Each row stores its addresses under the same device and partition name, and does so
        // before the dialog is built from the setup.
        setup.partition("Flash_Device_1", "LITTLEFS", c.s_addr, c.e_addr);
        const auto dialog = fs_dialog(FS_DIALOG::EDIT);
        EXPECT_EQ(dialog->windowTitle(), "Edit Filesystem");
        EXPECT_EQ(child<QComboBox>(*dialog, "m_address_mode_combo")->currentText(), c.mode);
        EXPECT_EQ(child<QSpinBox>(*dialog, "m_size_edit")->value(), c.size);
        EXPECT_EQ(child<QLineEdit>(*dialog, "m_start_addr_edit")->text(), c.start_shown);
        // The getters return the stored strings as long as nothing is edited, even where the
        // fields cannot express them, so pressing OK on such a partition does not alter it.
        EXPECT_EQ(dialog->get_start_address(), c.s_addr);
        EXPECT_EQ(dialog->get_end_address(), c.e_addr);
    }
    EXPECT_TRUE(take_internal_errors().empty());

    // A changed size is a new partition from the stored start.
    setup.partition("Flash_Device_1", "LITTLEFS", "0x00200000", "0x0037FFFF");
    const auto dialog = fs_dialog(FS_DIALOG::EDIT);
    // The field showed 1 for the stored 1.5 MiB, so 2 counts as an edit. The end is then computed
    // anew as 0x00200000 + 0x00200000 - 1, and the stored 0x0037FFFF is dropped.
    child<QSpinBox>(*dialog, "m_size_edit")->setValue(2);
    EXPECT_EQ(dialog->get_end_address(), "0x003FFFFF");
}

// The list shows file names rather than paths or raw file IDs, with "None" ahead of them.
TEST_F(DeviceDialogs, FileSystemDialogOffersZipFilesOnly)
{
    setup.raw_file("Raw_1", "/r/a.rbf", PGM_COMMON_XML_ENUM_RBF);
    setup.raw_file("Zip_1", "/r/c.zip", PGM_COMMON_XML_ENUM_ZIP);
    const auto dialog = fs_dialog(FS_DIALOG::ADD);
    EXPECT_EQ(items(child<QComboBox>(*dialog, "m_input_file_combo")), (QStringList{"None", "c.zip"}));
}

// The files cover both extensions with and without the last raw_file argument, which decides
// whether a file goes to the plain lists or to the uds ones. E has the PUF type but a .bin name,
// so it appears only when it is assigned.
class PufDialog : public DeviceDialogs
{
protected:
    void SetUp() override
    {
        DeviceDialogs::SetUp();
        setup.raw_file("A", "/r/a.puf", PGM_COMMON_XML_ENUM_PUF);
        setup.raw_file("B", "/r/b.wkey", PGM_COMMON_XML_ENUM_WKEY);
        setup.raw_file("C", "/r/c.puf", PGM_COMMON_XML_ENUM_PUF, true);
        setup.raw_file("D", "/r/d.wkey", PGM_COMMON_XML_ENUM_WKEY, true);
        setup.raw_file("E", "/r/e.bin", PGM_COMMON_XML_ENUM_PUF); // a PUF file of another extension
        setup.partition("Flash_Device_1", "PUF");
    }
    // Stores one assignment for the PUF partition. The raw file parameter is repeated once for
    // each ID, so the parameters have to stay a list; a map would keep a single file.
    void reference(std::initializer_list<const char*> ids)
    {
        PARAMS params{{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, "PUF"}};
        for (const char* id : ids)
            params.emplace_back(ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, id);
        setup.set(ZYD_CMD_OPT_ASSIGNMENT, params);
    }
    QComboBox* list(ZYD_DLG_PUF_PARTITION_PROPERTIES& dialog, const char* name) { return child<QComboBox>(dialog, name); }
};

TEST_F(PufDialog, ListsByExtensionAndFlagAndPreselectsTheAssignedFiles)
{
    reference({"A", "B"});
    ZYD_DLG_PUF_PARTITION_PROPERTIES dialog(setup.zyd, "PUF");
    EXPECT_EQ(items(list(dialog, "m_puf_file_combo")), (QStringList{"None", "a.puf"}));
    EXPECT_EQ(items(list(dialog, "m_wkey_file_combo")), (QStringList{"None", "b.wkey"}));
    EXPECT_EQ(items(list(dialog, "m_uds_puf_file_combo")), (QStringList{"None", "c.puf"}));
    EXPECT_EQ(items(list(dialog, "m_uds_wkey_file_combo")), (QStringList{"None", "d.wkey"}));
    EXPECT_EQ(list(dialog, "m_puf_file_combo")->currentText(), "a.puf");
    EXPECT_EQ(list(dialog, "m_wkey_file_combo")->currentText(), "b.wkey");
    EXPECT_TRUE(list(dialog, "m_wkey_file_combo")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(dialog, "m_name_edit")->isEnabled());
    EXPECT_EQ(dialog.get_selected_files_id(), (std::vector<std::string>{"A", "B"}));

    // "None" switches the wrapped-key list off but keeps what it shows.
    list(dialog, "m_puf_file_combo")->setCurrentIndex(0);
    EXPECT_FALSE(list(dialog, "m_wkey_file_combo")->isEnabled());
    // The ID of the disabled wrapped-key list is still returned, so B stays in the result although
    // no PUF file is chosen.
    EXPECT_EQ(dialog.get_selected_files_id(), (std::vector<std::string>{"B"}));
    list(dialog, "m_puf_file_combo")->setCurrentIndex(1);
    list(dialog, "m_uds_puf_file_combo")->setCurrentIndex(1);
    list(dialog, "m_uds_wkey_file_combo")->setCurrentIndex(1);
    // The IDs come out by list, both PUF lists first and then both wrapped-key lists, which is why
    // C stands before B.
    EXPECT_EQ(dialog.get_selected_files_id(), (std::vector<std::string>{"A", "C", "B", "D"}));
}

TEST_F(PufDialog, AnAssignedFileOfAnotherExtensionIsKept)
{
    reference({"E", "B"});
    ZYD_DLG_PUF_PARTITION_PROPERTIES dialog(setup.zyd, "PUF");
    // The assigned e.bin is added after the files that match by extension. Without that entry the
    // dialog could not show the assignment, and accepting it would lose the file.
    EXPECT_EQ(items(list(dialog, "m_puf_file_combo")), (QStringList{"None", "a.puf", "e.bin"}));
    EXPECT_EQ(list(dialog, "m_puf_file_combo")->currentText(), "e.bin");
    EXPECT_EQ(dialog.get_selected_files_id(), (std::vector<std::string>{"E", "B"}));
}

TEST_F(PufDialog, WithoutPufFilesEveryListIsOffAndEmpty)
{
    // A separate setup is needed because the fixture's own already holds the raw files added in
    // SetUp.
    SETUP bare;
    bare.device("Flash_Device_1", "VQF128M");
    ZYD_DLG_PUF_PARTITION_PROPERTIES dialog(bare.zyd, "PUF");
    for (const char* name : {"m_puf_file_combo", "m_wkey_file_combo", "m_uds_puf_file_combo", "m_uds_wkey_file_combo"})
    {
        EXPECT_EQ(items(list(dialog, name)), QStringList{"None"}) << name;
        EXPECT_FALSE(list(dialog, name)->isEnabled()) << name;
    }
    EXPECT_TRUE(dialog.get_selected_files_id().empty());
}

// A stored size the list lacks is kept; a partition without one gets the first size.
TEST_F(DeviceDialogs, SizeDialogOffersItsSizesAndKeepsAnother)
{
    // The dialog has two sizes of its own, 32768 and 65536 bytes. A stored 40000 is neither, so it
    // gets a third item labelled in bytes and comes back unrounded; a stored 0 selects the first
    // size and returns 32768.
    struct CASE
    {
        unsigned stored;
        QString shown;
        unsigned returned;
        int items;
    } const cases[] = {{32768, "32KB", 32768, 2},
                       {65536, "64KB", 65536, 2},
                       {40000, "40000 bytes", 40000, 3},
                       {0, "32KB", 32768, 2}}; // no stored size
    for (const CASE& c : cases)
    {
        ZYD_DLG_PARTITION_SIZE_PROPERTIES dialog(setup.zyd, "SPT0");
        dialog.set_partition_size(c.stored);
        auto* combo = child<QComboBox>(dialog, "m_input_size_combo");
        EXPECT_EQ(combo->currentText(), c.shown) << c.stored;
        EXPECT_EQ(combo->count(), c.items);
        EXPECT_EQ(dialog.get_partition_size(), c.returned);
        auto* name = child<QLineEdit>(dialog, "m_name_edit");
        EXPECT_EQ(name->text(), "SPT0");
        EXPECT_FALSE(name->isEnabled());
        // As 65536 is one of the dialog's own sizes, the extra item of the 40000 row has to go,
        // taking the count from 3 to 2.
        dialog.set_partition_size(65536);
        EXPECT_EQ(combo->count(), 2) << "another size's item goes again";
    }
}

// The device list under the three switches: which devices of the allowed families it offers, by
// family rule, class and the index's answers, in the index's order.
TEST_F(DeviceDialogs, AddDeviceListFollowsTheSwitches)
{
    // The order here differs from the listed one: ZKO1 and ZKO2 stand before NORVEX_CFI, yet
    // NCFI256b is listed before ZKC1Q64, so the order is not taken from this vector.
    const std::vector<DEV_FAMILY_ENUM> families{DEV_FAMILY_ASC,         DEV_FAMILY_ZKO1,    DEV_FAMILY_ZKO2,
                                                DEV_FAMILY_NORVEX_CFI,  DEV_FAMILY_OSTEVAL, DEV_FAMILY_XANKOBEL};
    // A null switch means the variable is unset, which is not the same as "OFF": OSTQ128 is listed
    // while PGM_ALLOW_ZKOE_DEVICE is unset and goes when it is "OFF". The other two switches add a
    // device when "ON", NCFI1Gb and OSTE256. The fourth row shows that OSTE256 does not depend on
    // OSTQ128 being allowed.
    struct CASE
    {
        const char* cfi4g;
        const char* zkoe;
        const char* osteval;
        QStringList listed;
    } const cases[] = {
        {nullptr, nullptr, nullptr, {"CFGQ128", "CFGQ512", "NCFI256b", "ZKC1Q64", "ZKC2Q256", "OSTQ128"}},
        {"ON", nullptr, nullptr, {"CFGQ128", "CFGQ512", "NCFI256b", "NCFI1Gb", "ZKC1Q64", "ZKC2Q256", "OSTQ128"}},
        {nullptr, "OFF", nullptr, {"CFGQ128", "CFGQ512", "NCFI256b", "ZKC1Q64", "ZKC2Q256"}},
        {nullptr, "OFF", "ON", {"CFGQ128", "CFGQ512", "NCFI256b", "ZKC1Q64", "ZKC2Q256", "OSTE256"}},
        {nullptr, nullptr, "ON", {"CFGQ128", "CFGQ512", "NCFI256b", "ZKC1Q64", "ZKC2Q256", "OSTQ128", "OSTE256"}},
    };
    const auto switch_to = [](const char* name, const char* value) {
        if (value == nullptr)
            ::unsetenv(name);
        else
            ::setenv(name, value, 1);
    };
    for (const CASE& c : cases)
    {
        // All three variables are set or cleared in every row, since they belong to the process
        // and would otherwise carry over from the row before.
        switch_to("pgm_allow_cfi4g", c.cfi4g);
        switch_to("PGM_ALLOW_ZKOE_DEVICE", c.zkoe);
        switch_to("PGM_ALLOW_OSTEVAL_DEVICE", c.osteval);
        // The count keeps growing over the program's run, so it is read just before each dialog;
        // building one dialog may construct only one manager.
        const unsigned managers = DEV_FAMILY_MANAGER::get_construction_count();
        ZYD_DLG_ADD_DEVICE dialog(families, DEV_FAMILY_QALKREN, PGMIO_CONFIG_SCHEME_AS, nullptr, {});
        EXPECT_EQ(items(child<QComboBox>(dialog, "m_device_combo")), c.listed);
        EXPECT_EQ(dialog.get_device_name(), c.listed.front().toStdString()) << "the first is chosen";
        EXPECT_EQ(DEV_FAMILY_MANAGER::get_construction_count(), managers + 1);
    }
    // The variables would outlive this test and change the lists of later ones. The dialog below
    // also relies on them being unset, because its entry 2 is taken from the default list.
    for (const char* name : {"pgm_allow_cfi4g", "PGM_ALLOW_ZKOE_DEVICE", "PGM_ALLOW_OSTEVAL_DEVICE"})
        switch_to(name, nullptr);

    ZYD_DLG_ADD_DEVICE dialog(families, DEV_FAMILY_QALKREN, PGMIO_CONFIG_SCHEME_AS, nullptr, {});
    child<QComboBox>(dialog, "m_device_combo")->setCurrentIndex(2);
    EXPECT_EQ(dialog.get_device_name(), "NCFI256b");
}

// Devices the index does not list, lacks a programmer file for, or of a family no rule takes;
// an empty list leaves nothing to accept; a null record is a broken index.
TEST_F(DeviceDialogs, AddDeviceLeavesOutWhatTheIndexDoesNotOffer)
{
    const PGM_DEVICE_CONFIG_TRAITS serial{PGM_DEVICE_CLASS_SERIAL_CONFIG, false, true};
    // All the devices share one device number and the same traits, so they differ only in name,
    // family and the two flags, and a missing name points to one of these.
    const auto make = [&serial](const char* name, DEV_FAMILY_ENUM family, bool not_listed, bool no_pof) {
        return std::make_unique<PGM_DEVICE>(name, DEV_DEVICE_ENUM(9100), family, nullptr, not_listed, no_pof, serial);
    };
    const auto hidden = make("CFG_HIDDEN", DEV_FAMILY_ASC, true, false);
    const auto no_pof = make("CFG_NO_POF", DEV_FAMILY_ASC, false, true);
    const auto other = make("ZT_SERIAL", DEV_FAMILY_ZENTHV, false, false);
    const auto shown = make("CFG_SHOWN", DEV_FAMILY_ASC, false, false);
    // The list holds plain pointers, so the unique_ptrs above must stay alive for as long as the
    // index uses it.
    std::vector<const PGM_DEVICE*> list{hidden.get(), no_pof.get(), other.get(), shown.get()};
    PGM_DEVICE_INDEX::replace_device_list_for_tests(&list);
    // ZENTHV is among the allowed families, so ZT_SERIAL is missing because of the family rules
    // and not because its family was not asked for.
    const std::vector<DEV_FAMILY_ENUM> families{DEV_FAMILY_ASC, DEV_FAMILY_ZENTHV};
    {
        ZYD_DLG_ADD_DEVICE dialog(families, DEV_FAMILY_QALKREN, PGMIO_CONFIG_SCHEME_AS, nullptr, {});
        EXPECT_EQ(items(child<QComboBox>(dialog, "m_device_combo")), QStringList{"CFG_SHOWN"});
    }
    {
        // No device in the replaced list has this family, which leaves the combo empty: OK is
        // disabled and the name is an empty string.
        ZYD_DLG_ADD_DEVICE dialog({DEV_FAMILY_OSTEVAL}, DEV_FAMILY_QALKREN, PGMIO_CONFIG_SCHEME_AS, nullptr, {});
        EXPECT_EQ(child<QComboBox>(dialog, "m_device_combo")->count(), 0);
        EXPECT_FALSE(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
        EXPECT_EQ(dialog.get_device_name(), "");
    }
    // The null goes between valid records, and the list is installed again so the test does not
    // depend on whether the index kept a pointer or a copy.
    list.insert(list.begin() + 1, nullptr);
    PGM_DEVICE_INDEX::replace_device_list_for_tests(&list);
    {
        ZYD_DLG_ADD_DEVICE dialog(families, DEV_FAMILY_QALKREN, PGMIO_CONFIG_SCHEME_AS, nullptr, {});
        // Taking the errors also removes them, so the expected one is not held against the test by
        // the fixture.
        const auto errors = take_internal_errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].condition, "device != NULL");
    }
    // Null ends the replacement. This must happen before the test returns, because the vector and
    // its devices are local and later tests use the same index.
    PGM_DEVICE_INDEX::replace_device_list_for_tests(nullptr);
}
} // namespace
