// The partition and MBR-entry dialogs: what they show for a stored element, what their getters
// give, and the names they refuse (each refusal shows its sentence, keeps the dialog open with the
// name selected and leaves the setup as it was).
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config_device_test.h"
#include "zyd_dlg_mbr_properties.h"
#include "zyd_dlg_partition_properties.h"

namespace
{
using namespace config_device_test;
using PARTITION_DIALOG = ZYD_DLG_PARTITION_PROPERTIES;
using MBR_DIALOG = ZYD_DLG_MBR_PROPERTIES;


// Needs a dialog that has a button box with an OK button; findChild gives null otherwise, and the
// call would crash.
bool ok_enabled(QDialog& dialog)
{
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
}

// Fixture with two flash devices, so that tests can tell what counts per device from what counts
// across the whole setup. GoogleTest builds a new fixture for each test, so partitions, files and
// cache changes do not carry over, though the rows of a table inside one test do share them.
class LayoutDialogs : public GuiTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs before the devices are added to this test's setup.
        GuiTest::SetUp();
        setup.device("Flash_Device_1", "CFGQ128");
        setup.device("Flash_Device_2", "CFGQ512");
    }
    // The dialog always belongs to Flash_Device_1; mbr names the MBR entry that holds the
    // partition and stays empty for a partition directly on the device.
    std::unique_ptr<PARTITION_DIALOG> partition_dialog(PARTITION_DIALOG::DLG_TYPE type, const std::string& id,
                                                       const std::string& mbr = "")
    {
        return std::make_unique<PARTITION_DIALOG>(type, setup.zyd, cache, id, mbr, "Flash_Device_1");
    }
    // Presses OK on a dialog whose name field holds the name; what the refusal box said, or empty
    // when the dialog accepted. A refusal must leave the dialog open with the name selected and
    // the setup unchanged.
    template <typename DIALOG>
    QString try_name(DIALOG& dialog, const QString& name)
    {
        auto* edit = child<QLineEdit>(dialog, "m_name_edit");
        edit->setText(name);
        // Compared after the press in both outcomes: an accepted dialog must not write to the
        // setup either, its values are there to be fetched through the getters. This also lets
        // table rows run one after another without an accepted name turning into a taken one.
        const std::string before = setup.text();
        // Has to exist before the press, because a modal box holds up press_ok until it is closed.
        MODAL_WATCHER watcher;
        // Clears an earlier result, so Accepted afterwards can come from this press alone.
        dialog.setResult(QDialog::Rejected);
        press_ok(dialog);
        EXPECT_EQ(setup.text(), before);
        if (dialog.result() == QDialog::Accepted)
        {
            EXPECT_TRUE(watcher.seen().empty());
            return QString();
        }
        // Exactly one box per refusal. The expectation does not stop the function, hence the guard
        // below before the first entry is read.
        EXPECT_EQ(watcher.seen().size(), 1u);
        if (watcher.seen().empty())
            return "(no box)";
        EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Warning);
        EXPECT_EQ(watcher.seen()[0].informative_text, "Choose a different name.");
        // The whole name is selected and the field has the focus, so typing replaces the refused
        // name at once.
        EXPECT_EQ(edit->selectedText(), name);
        EXPECT_EQ(dialog.focusWidget(), edit);
        return watcher.seen()[0].text;
    }

    SETUP setup;
    // Handed to each dialog as a shared pointer, so a test can change a limit here before it
    // builds the next dialog.
    std::shared_ptr<ZYD_FRAME_WND_CACHE> cache = std::make_shared<ZYD_FRAME_WND_CACHE>();
};

// Address modes: stored addresses against what the dialog shows and what its getters return.
TEST_F(LayoutDialogs, PartitionDialogShowsAndReturnsItsAddresses)
{
    // Each row gives what is stored, then what the dialog shows, which fields are enabled and what
    // the getters return. The modes are 0 for Auto, 1 for Block (start and end) and 2 for Start
    // (start alone). Shown and returned values may differ: Auto shows 0x00000000 to 0xFFFFFFFF but
    // returns "auto", and the CFM0 row shows Auto although addresses are stored.
    struct CASE
    {
        const char* id;
        const char* s_addr;
        const char* e_addr;
        bool fixed_s, fixed_e, reserved;
        PARTITION_DIALOG::DLG_TYPE type;
        int mode;
        const char* start_shown;
        const char* end_shown;
        bool start_on, end_on, mode_on;
        const char* start_got;
        const char* end_got;
    } const cases[] = {
        {"P1", "auto", "auto", false, false, false, PARTITION_DIALOG::EDIT, 0, "0x00000000", "0xFFFFFFFF", false, false,
         true, "auto", "auto"},
        {"P1", "0x00010000", "0x0001FFFF", false, false, false, PARTITION_DIALOG::EDIT, 1, "0x00010000", "0x0001FFFF",
         true, true, true, "0x00010000", "0x0001FFFF"},
        {"P1", "0x00010000", "auto", false, false, false, PARTITION_DIALOG::EDIT, 2, "0x00010000", "0xFFFFFFFF", true,
         false, true, "0x00010000", "auto"},
        // Stored as decimal: shown as the engine reads it, returned as stored while unchanged.
        {"P1", "1000", "0x2000", false, false, false, PARTITION_DIALOG::EDIT, 1, "0x000003E8", "0x00002000", true, true,
         true, "1000", "0x2000"},
        // The writer's start with a given end: nothing to show.
        {"P1", "auto", "0x00002000", false, false, false, PARTITION_DIALOG::EDIT, 0, "", "", false, false, true, "auto",
         "auto"},
        {"BOOT_INFO", "0x00000000", "auto", true, false, true, PARTITION_DIALOG::EDIT, 0, "0x00000000", "0xFFFFFFFF",
         false, false, true, "0x00000000", "auto"},
        {"BOOT_INFO", "0x00000000", "0x0003FFFF", true, true, true, PARTITION_DIALOG::EDIT, 1, "0x00000000",
         "0x0003FFFF", false, false, false, "0x00000000", "auto"},
        {"CFM0", "0x00010000", "0x0001FFFF", false, false, true, PARTITION_DIALOG::EDIT_CFM, 0, "0x00000000",
         "0xFFFFFFFF", false, false, false, "auto", "auto"},
        {"P9", "", "", false, false, false, PARTITION_DIALOG::ADD, 0, "0x00000000", "0xFFFFFFFF", false, false, true,
         "auto", "auto"},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(std::string(c.id) + " " + c.s_addr + " " + c.e_addr);
        // An ADD dialog has no stored element behind it. P1 and BOOT_INFO occur in several rows
        // with other addresses, so each dialog is built and checked before the next row writes its
        // own.
        if (c.type != PARTITION_DIALOG::ADD)
            setup.partition("Flash_Device_1", c.id, c.s_addr, c.e_addr, c.fixed_s, c.fixed_e, c.reserved);
        const auto dialog = partition_dialog(c.type, c.id);
        auto* mode = child<QComboBox>(*dialog, "m_address_mode_combo");
        auto* start = child<QLineEdit>(*dialog, "m_start_addr_edit");
        auto* end = child<QLineEdit>(*dialog, "m_end_addr_edit");
        EXPECT_EQ(mode->currentIndex(), c.mode);
        EXPECT_EQ(start->text(), c.start_shown);
        EXPECT_EQ(end->text(), c.end_shown);
        EXPECT_EQ(start->isEnabled(), c.start_on);
        EXPECT_EQ(end->isEnabled(), c.end_on);
        EXPECT_EQ(mode->isEnabled(), c.mode_on);
        // The label follows its field, so both are greyed out together.
        EXPECT_EQ(child<QLabel>(*dialog, "m_start_addr_edit_label")->isEnabled(), c.start_on);
        // The getters are read without touching a field, which is why decimal "1000" comes back as
        // stored and not as the 0x000003E8 on show. For BOOT_INFO with both ends fixed, the end is
        // shown as 0x0003FFFF but returned as "auto".
        EXPECT_EQ(dialog->get_start_address(), c.start_got);
        EXPECT_EQ(dialog->get_end_address(), c.end_got);
    }
}

TEST_F(LayoutDialogs, PartitionDialogModesSwitchTheFieldsAndTheOkRule)
{
    // P1 is not stored anywhere; the id just fills the name field, which is enough for OK in Auto
    // mode.
    const auto dialog = partition_dialog(PARTITION_DIALOG::ADD, "P1");
    auto* mode = child<QComboBox>(*dialog, "m_address_mode_combo");
    auto* start = child<QLineEdit>(*dialog, "m_start_addr_edit");
    auto* end = child<QLineEdit>(*dialog, "m_end_addr_edit");
    EXPECT_TRUE(ok_enabled(*dialog)) << "a name is all Auto needs";

    mode->setCurrentIndex(1);
    EXPECT_TRUE(start->isEnabled() && end->isEnabled());
    start->setText("1fff"); // hexadecimal whether or not "0x" is typed
    // The start is already valid at this point, so the missing end is the one thing that can
    // disable OK.
    end->clear();
    EXPECT_FALSE(ok_enabled(*dialog)) << "Block needs an end";
    end->setText("0x2fFf");
    EXPECT_TRUE(ok_enabled(*dialog));
    // Typed addresses come back with "0x", eight digits and capitals: "1fff" gives 0x00001FFF and
    // "0x2fFf" gives 0x00002FFF.
    EXPECT_EQ(dialog->get_start_address(), "0x00001FFF");
    EXPECT_EQ(dialog->get_end_address(), "0x00002FFF");

    mode->setCurrentIndex(2);
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(end->isEnabled());
    // The end is emptied on purpose: in Start mode its text neither blocks OK nor reaches the
    // getter, which answers "auto".
    end->clear();
    EXPECT_TRUE(ok_enabled(*dialog)) << "Start needs no end";
    EXPECT_EQ(dialog->get_end_address(), "auto");
    // The start is still valid here, so OK goes off because of the name alone; the name is needed
    // outside Auto mode too.
    child<QLineEdit>(*dialog, "m_name_edit")->clear();
    EXPECT_FALSE(ok_enabled(*dialog));
}

TEST_F(LayoutDialogs, PartitionDialogListsTheInputsItsSituationTakes)
{
    setup.bitstream("Bitstream_1", {"/p/top.sof", "/p/top_b.sof"});
    setup.raw_file("Raw_1", "/r/a.hex", PGM_COMMON_XML_ENUM_HEX);
    setup.raw_file("Raw_2", "/r/b.rbf", PGM_COMMON_XML_ENUM_RBF);
    // The ZIP archive is there to be left out: none of the three situations below offers it.
    setup.raw_file("Zip_1", "/r/c.zip", PGM_COMMON_XML_ENUM_ZIP);
    setup.partition("Flash_Device_1", "CFM0");
    setup.partition("Flash_Device_1", "UFM");
    setup.partition("Flash_Device_1", "CFM1");
    // CFM2 sits on the other device, so it would turn up in the UFM list if that list did not keep
    // to its own device.
    setup.partition("Flash_Device_2", "CFM2");
    // A new partition takes bitstreams and raw files, a UFM partition takes the CFM partitions of
    // its device and raw files but has no "None", and a CFM partition takes bitstreams. Bitstreams
    // are listed by id with their file names in brackets, raw files by file name without the
    // directory.
    struct CASE
    {
        PARTITION_DIALOG::DLG_TYPE type;
        const char* id;
        QStringList listed;
    } const cases[] = {
        {PARTITION_DIALOG::ADD, "P1", {"None", "Bitstream_1 (top.sof, top_b.sof)", "a.hex", "b.rbf"}},
        {PARTITION_DIALOG::EDIT_UFM, "UFM", {"CFM0", "CFM1", "a.hex", "b.rbf"}},
        {PARTITION_DIALOG::EDIT_CFM, "CFM0", {"None", "Bitstream_1 (top.sof, top_b.sof)"}},
    };
    for (const CASE& c : cases)
    {
        const auto dialog = partition_dialog(c.type, c.id);
        EXPECT_EQ(items(child<QComboBox>(*dialog, "m_input_file_combo")), c.listed) << c.id;
    }

    // set_input_file picks the element, or the first item; get_input_file gives it back.
    const auto dialog = partition_dialog(PARTITION_DIALOG::ADD, "P1");
    // The getter is compared by pointer, so it must return the setup's own element and not a copy.
    const auto* raw = ZYD_FILE_ASSISTANT::get_raw_file_element(setup.root(), "Raw_2");
    dialog->set_input_file(raw);
    EXPECT_EQ(dialog->get_input_file(), raw);
    // Null selects the first item, which is "None" in an ADD dialog, and "None" reads back as
    // null.
    dialog->set_input_file(nullptr);
    EXPECT_EQ(dialog->get_input_file(), nullptr);
}

TEST_F(LayoutDialogs, PageListFollowsTheInputAndKeepsAStoredPage)
{
    setup.bitstream("Bitstream_1", {"/p/top.sof"});
    setup.partition("Flash_Device_1", "P1");
    // Page 6 lies beyond the list for both limits tried below, 1 and 4.
    setup.assign_bitstream("P1", "Bitstream_1", 6);
    for (unsigned bitstreams : {1u, 4u})
    {
        // Set before the dialogs are built; the ADD dialog must then offer exactly this many
        // pages.
        cache->m_max_bitstreams = bitstreams;
        const auto add = partition_dialog(PARTITION_DIALOG::ADD, "P2");
        auto* page = child<QComboBox>(*add, "m_page_combo");
        EXPECT_EQ(page->count(), int(bitstreams));
        EXPECT_FALSE(page->isEnabled()) << "None comes first";
        // Item 0 is "None" and item 1 is Bitstream_1, the single bitstream of this setup.
        child<QComboBox>(*add, "m_input_file_combo")->setCurrentIndex(1);
        EXPECT_TRUE(page->isEnabled()) << "a bitstream enables it, also with a single page";

        // A page beyond the list is offered too, so OK keeps it.
        const auto edit = partition_dialog(PARTITION_DIALOG::EDIT, "P1");
        EXPECT_EQ(edit->get_page(), 6);
    }
}

// Names are refused when a partition or an MBR entry anywhere has them, and when the flash-layout
// rules reserve them; edits may keep their own.
TEST_F(LayoutDialogs, PartitionDialogRefusesTakenAndReservedNames)
{
    // One name for each place a clash can come from: the same device (P1), the other device (P7),
    // an MBR entry (M1) and a partition inside that entry (Q1).
    setup.partition("Flash_Device_1", "P1");
    setup.partition("Flash_Device_1", "BOOT_INFO", "0x00000000", "auto", true, false, true);
    setup.partition("Flash_Device_2", "P7");
    setup.mbr("Flash_Device_1", "M1");
    setup.mbr_partition("Flash_Device_1", "M1", "Q1");
    const QString taken = "Partition name already exists.";
    const QString reserved = "Partition name is reserved.";
    // An empty refusal means that the name is accepted. The reserved names are matched with regard
    // to case and form: "SPT7" is refused while "spt0" and "SP" pass, and "CFM_X" is refused while
    // "BOOT_INFO_2" passes.
    struct CASE
    {
        PARTITION_DIALOG::DLG_TYPE type;
        const char* id;
        const char* name;
        QString refusal;
    } const cases[] = {
        {PARTITION_DIALOG::ADD, "P2", "SPT7", reserved},    {PARTITION_DIALOG::ADD, "P2", "CPB", reserved},
        {PARTITION_DIALOG::ADD, "P2", "CFM_X", reserved},   {PARTITION_DIALOG::ADD, "P2", "LITTLEFS", reserved},
        {PARTITION_DIALOG::ADD, "P2", "UFM", reserved},     {PARTITION_DIALOG::ADD, "P2", "SP", ""},
        {PARTITION_DIALOG::ADD, "P2", "spt0", ""},          {PARTITION_DIALOG::ADD, "P2", "BOOT_INFO_2", ""},
        {PARTITION_DIALOG::ADD, "P2", "PUF_DATA", ""},      {PARTITION_DIALOG::EDIT, "P1", "P7", taken},
        {PARTITION_DIALOG::EDIT, "P1", "Q1", taken},        {PARTITION_DIALOG::EDIT, "P1", "M1", taken},
        {PARTITION_DIALOG::EDIT, "P1", "P1", ""},           {PARTITION_DIALOG::EDIT, "BOOT_INFO", "BOOT_INFO", ""},
        {PARTITION_DIALOG::ADD_IN_MBR, "Q2", "P1", taken},  {PARTITION_DIALOG::ADD_IN_MBR, "Q2", "Q2", ""},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(std::string(c.id) + " to " + c.name);
        // Only a partition added inside an MBR entry is given that entry, M1; the other rows work
        // directly on the device.
        const auto dialog = partition_dialog(c.type, c.id, c.type == PARTITION_DIALOG::ADD_IN_MBR ? "M1" : "");
        EXPECT_EQ(try_name(*dialog, c.name), c.refusal);
    }
}

TEST_F(LayoutDialogs, ReservedPartitionsLockTheirNameAndPage)
{
    // Reserved, but with neither address fixed: name, page and input are locked while the address
    // mode stays open. The BOOT_INFO row of the address test with both ends fixed locks the mode
    // as well.
    setup.partition("Flash_Device_1", "OPTIONS", "auto", "auto", false, false, true);
    const auto dialog = partition_dialog(PARTITION_DIALOG::EDIT, "OPTIONS");
    EXPECT_FALSE(child<QLineEdit>(*dialog, "m_name_edit")->isEnabled());
    EXPECT_FALSE(child<QLabel>(*dialog, "m_name_edit_label")->isEnabled());
    EXPECT_FALSE(child<QComboBox>(*dialog, "m_page_combo")->isEnabled());
    EXPECT_FALSE(child<QComboBox>(*dialog, "m_input_file_combo")->isEnabled());
    EXPECT_TRUE(child<QComboBox>(*dialog, "m_address_mode_combo")->isEnabled());
    EXPECT_EQ(dialog->windowTitle(), "Edit Partition");
    // Adding inside an MBR entry uses the same title as adding directly on the device.
    EXPECT_EQ(partition_dialog(PARTITION_DIALOG::ADD_IN_MBR, "Q1")->windowTitle(), "Add Partition");
}

TEST_F(LayoutDialogs, MbrDialogLocksTheBuiltInEntries)
{
    setup.raw_file("Raw_1", "/r/a.hex", PGM_COMMON_XML_ENUM_HEX);
    setup.raw_file("Zip_1", "/r/c.zip", PGM_COMMON_XML_ENUM_ZIP);
    // name_on stands for the name and the type field, which are locked together. The LITTLEFS
    // entry keeps its input open and is the one row that is offered the ZIP archive; the other
    // built-in entries lock the input too, and USER_1 locks nothing.
    struct CASE
    {
        const char* id;
        bool name_on, input_on;
        QStringList inputs;
    } const cases[] = {
        {"PARTITION_48 (LITTLEFS)", false, true, {"None", "a.hex", "c.zip"}},
        {"MBR", false, false, {"None", "a.hex"}},
        {"PARTITION_A2 (CONFIG)", false, false, {"None", "a.hex"}},
        {"PARTITION_A3 (BACKUP)", false, false, {"None", "a.hex"}},
        {"USER_1", true, true, {"None", "a.hex"}},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.id);
        // Type and end are stored in forms the dialog does not show: 0xA2 is shown with eight
        // digits, and decimal 1000000 is shown as 0x000F4240.
        setup.mbr("Flash_Device_1", c.id, "0xA2", "0x00010000", "1000000");
        MBR_DIALOG dialog(MBR_DIALOG::EDIT, setup.zyd, cache, c.id, "0xA2", "Flash_Device_1");
        EXPECT_EQ(child<QLineEdit>(dialog, "m_name_edit")->isEnabled(), c.name_on);
        EXPECT_EQ(child<QLineEdit>(dialog, "m_type_edit")->isEnabled(), c.name_on);
        EXPECT_EQ(child<QLabel>(dialog, "m_type_edit_label")->isEnabled(), c.name_on);
        EXPECT_EQ(child<QComboBox>(dialog, "m_input_file_combo")->isEnabled(), c.input_on);
        EXPECT_EQ(items(child<QComboBox>(dialog, "m_input_file_combo")), c.inputs);
        // Shown as the engine reads them; returned as stored while unchanged, so a plain OK writes
        // back what was read.
        EXPECT_EQ(child<QLineEdit>(dialog, "m_type_edit")->text(), "0x000000A2");
        EXPECT_EQ(child<QLineEdit>(dialog, "m_end_addr_edit")->text(), "0x000F4240") << "stored decimal";
        EXPECT_EQ(dialog.get_type(), "0xA2");
        EXPECT_EQ(dialog.get_start_address(), "0x00010000");
        EXPECT_EQ(dialog.get_end_address(), "1000000");
        // The same number as the stored 1000000, but the text now differs from what was shown, so
        // the getter gives the eight-digit form instead of the stored one.
        child<QLineEdit>(dialog, "m_end_addr_edit")->setText("F4240");
        EXPECT_EQ(dialog.get_end_address(), "0x000F4240") << "an edited field";
        // Differs from the shown text in the case of one letter, and that already counts as an
        // edit: the result is 0x000000A2 and no longer the stored 0xA2.
        child<QLineEdit>(dialog, "m_type_edit")->setText("0x000000a2");
        EXPECT_EQ(dialog.get_type(), "0x000000A2");
    }
}

// An input the list does not offer (a ZIP archive outside the file-system entry, from a setup
// made elsewhere) is listed and selected, so a plain OK keeps it.
TEST_F(LayoutDialogs, InputDialogsKeepAnInputTheyDoNotOffer)
{
    setup.raw_file("Raw_1", "/r/a.hex", PGM_COMMON_XML_ENUM_HEX);
    setup.raw_file("Zip_1", "/r/c.zip", PGM_COMMON_XML_ENUM_ZIP);
    setup.mbr("Flash_Device_1", "USER_1");
    setup.partition("Flash_Device_1", "P1");
    const auto* zip = ZYD_FILE_ASSISTANT::get_raw_file_element(setup.root(), "Zip_1");
    const auto* hex = ZYD_FILE_ASSISTANT::get_raw_file_element(setup.root(), "Raw_1");
    // Both parameters receive the same dialog: the first as a QDialog for finding the child
    // widgets, the second with its own type, because QDialog has no set_input_file or
    // get_input_file.
    const auto check = [&](QDialog& dialog, auto& typed) {
        auto* inputs = child<QComboBox>(dialog, "m_input_file_combo");
        typed.set_input_file(zip);
        EXPECT_EQ(items(inputs), (QStringList{"None", "a.hex", "c.zip"}));
        EXPECT_EQ(inputs->currentText(), "c.zip");
        EXPECT_EQ(typed.get_input_file(), zip);
        // Moving to an offered input leaves the extra ZIP item in the list, so selecting the
        // archive again must find that item and not add a second one.
        typed.set_input_file(hex);
        EXPECT_EQ(typed.get_input_file(), hex);
        EXPECT_EQ(inputs->count(), 3) << "one extra item, not one per call";
        typed.set_input_file(zip);
        EXPECT_EQ(inputs->count(), 3);
        EXPECT_EQ(typed.get_input_file(), zip);
    };
    {
        // USER_1 is not the file-system entry, so its list starts without the archive.
        MBR_DIALOG dialog(MBR_DIALOG::EDIT, setup.zyd, cache, "USER_1", "0x0C", "Flash_Device_1");
        check(dialog, dialog);
    }
    {
        // The partition dialog has to keep the same rule, so it goes through the same checks.
        ZYD_DLG_PARTITION_PROPERTIES dialog(ZYD_DLG_PARTITION_PROPERTIES::EDIT, setup.zyd, cache, "P1", "",
                                            "Flash_Device_1");
        check(dialog, dialog);
    }
}

TEST_F(LayoutDialogs, MbrDialogAddsWithDefaultsAndNeedsNameAndAddresses)
{
    setup.raw_file("Raw_1", "/r/a.rbf", PGM_COMMON_XML_ENUM_RBF);
    setup.raw_file("Zip_1", "/r/c.zip", PGM_COMMON_XML_ENUM_ZIP);
    // A new entry has neither name nor type, but its addresses are already filled in with the full
    // range. OK is therefore off at first because of the name alone.
    MBR_DIALOG dialog(MBR_DIALOG::ADD, setup.zyd, cache, "", "", "Flash_Device_1");
    EXPECT_EQ(dialog.windowTitle(), "Add Partition");
    EXPECT_EQ(child<QLineEdit>(dialog, "m_name_edit")->text(), "");
    EXPECT_EQ(child<QLineEdit>(dialog, "m_start_addr_edit")->text(), "0x00000000");
    EXPECT_EQ(child<QLineEdit>(dialog, "m_end_addr_edit")->text(), "0xFFFFFFFF");
    EXPECT_EQ(items(child<QComboBox>(dialog, "m_input_file_combo")), (QStringList{"None", "a.rbf"}));
    EXPECT_FALSE(ok_enabled(dialog));
    child<QLineEdit>(dialog, "m_name_edit")->setText("USER_1");
    EXPECT_TRUE(ok_enabled(dialog)) << "an empty type does not count";
    EXPECT_EQ(dialog.get_type(), "");
    // The name is set by now, so the empty end by itself must turn OK off.
    child<QLineEdit>(dialog, "m_end_addr_edit")->clear();
    EXPECT_FALSE(ok_enabled(dialog));
}

TEST_F(LayoutDialogs, MbrDialogRefusesTakenNamesBeforeReservedOnes)
{
    // "MBR" is a built-in entry that is also stored here, so the answer for it must be that it
    // exists; "PARTITION_A3 (BACKUP)" is not stored and gets the reserved answer.
    setup.mbr("Flash_Device_1", "MBR");
    setup.mbr("Flash_Device_2", "USER_2");
    setup.partition("Flash_Device_1", "P1");
    setup.mbr("Flash_Device_1", "USER_1");
    // Names count across devices and kinds: USER_2 is an entry of the other device, and P1 is a
    // partition, yet both are refused with the sentence about the MBR. An entry may keep its own
    // name, as USER_1 does.
    struct CASE
    {
        MBR_DIALOG::DLG_TYPE type;
        const char* id;
        const char* name;
        QString refusal;
    } const cases[] = {
        {MBR_DIALOG::ADD, "", "MBR", "The name \"MBR\" already exists in the MBR"},
        {MBR_DIALOG::ADD, "", "PARTITION_A3 (BACKUP)", "The name \"PARTITION_A3 (BACKUP)\" is reserved and cannot be used"},
        {MBR_DIALOG::EDIT, "USER_1", "USER_2", "The name \"USER_2\" already exists in the MBR"},
        {MBR_DIALOG::EDIT, "USER_1", "P1", "The name \"P1\" already exists in the MBR"},
        {MBR_DIALOG::EDIT, "USER_1", "USER_1", ""},
        {MBR_DIALOG::ADD, "", "USER_3", ""},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        MBR_DIALOG dialog(c.type, setup.zyd, cache, c.id, "0x0C", "Flash_Device_1");
        EXPECT_EQ(try_name(dialog, c.name), c.refusal);
    }

    // The name is text of the box, never markup or a format.
    MBR_DIALOG dialog(MBR_DIALOG::ADD, setup.zyd, cache, "", "", "Flash_Device_1");
    // Stored after the dialog was built and still refused, so the names are looked up when OK is
    // pressed and not when the dialog opens.
    setup.mbr("Flash_Device_1", "<b>%1 %s</b>");
    EXPECT_EQ(try_name(dialog, "<b>%1 %s</b>"), "The name \"<b>%1 %s</b>\" already exists in the MBR");
}
} // namespace
