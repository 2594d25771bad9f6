// The run-time loaded dialogs of the Configuration Device tab, loaded by name as the tab loads
// them: what each offers, and what it hands back when accepted or cancelled.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <fstream>

#include "config_device_test.h"
#include "dset_jkq_dev_options_info.h"
#include "gfpdb.h"
#include "pgm_device.h"
#include "thr_drl.h"
#include "thr_drl_entry_points.h"

namespace
{
using namespace config_device_test;

// Loads a dialog library, looks up its entry function by name and keeps the library loaded until
// the test ends, as the function pointer is valid only that long. The fixture has one handle, so a
// test may call entry() once; a second call would overwrite the handle and leave the first library
// loaded.
class RunTimeDialogs : public GuiTest
{
protected:
    void TearDown() override
    {
        // Unloaded before the base class cleans up. The handle is null here when the load failed
        // or no entry was asked for.
        thr_drl_unload(m_handle);
        GuiTest::TearDown();
    }
    // Nothing checks that ENTRY fits the function found under the name: the cast takes the
    // caller's word, and a wrong signature shows only when the function is called.
    template <typename ENTRY>
    ENTRY entry(const char* library, const char* name)
    {
        m_handle = thr_drl_load(library);
        EXPECT_NE(m_handle, nullptr) << thr_drl_get_error();
        // A failed load gives null instead of looking up a name in a null handle; the tests stop
        // on that with ASSERT_NE.
        return m_handle == nullptr ? nullptr : reinterpret_cast<ENTRY>(thr_drl_find_function(m_handle, name));
    }

private:
    void* m_handle = nullptr;
};


TEST_F(RunTimeDialogs, FlashLoaderChooserOffersTheDevicesThatAreNoFlashDevices)
{
    const auto choose = entry<TVRQ_EXPORT_DEVICE_DLG_FN>("pgm_tvrq.dll", "tvrq_export_device_dlg");
    ASSERT_NE(choose, nullptr);
    QStringList offered;
    // The steps are queued before the entry function is called, since that call returns only after
    // its dialog has closed. Each step answers one dialog, and false as the last argument cancels
    // it instead of accepting it.
    DIALOG_SCRIPT script;
    script.then<QDialog>([&offered](QDialog& dialog) {
        auto* devices = dialog.findChild<QComboBox*>("m_device_combo");
        offered = items(devices);
        devices->setCurrentText("QK3R040");
        // Wide enough for its title beside a title bar's icon and buttons.
        EXPECT_GE(dialog.width(), dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + 100);
    });
    // Answers the second call below by cancelling, with nothing chosen.
    script.then<QDialog>([](QDialog&) {}, false);
    const PGM_DEVICE* device = nullptr;
    bool accepted = false;
    EXPECT_EQ(choose(QString(), &device, 1, 0, &accepted), 1);
    EXPECT_TRUE(accepted);
    // Compares pointers, not names: the dialog must hand back the very entry that the device index
    // gives.
    EXPECT_EQ(device, PGM_DEVICE_INDEX::lookup_device("QK3R040"));
    EXPECT_TRUE(offered.contains("XK7A032"));
    EXPECT_FALSE(offered.contains("CFGQ128")) << "a flash device loads nothing";

    // Starts out null and false, so that any write by the cancelled dialog would show.
    const PGM_DEVICE* untouched = nullptr;
    bool cancelled = false;
    EXPECT_EQ(choose(QString(), &untouched, 1, 0, &cancelled), 0);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(untouched, nullptr);
    EXPECT_TRUE(script.done());
}

TEST_F(RunTimeDialogs, FlashDeviceChooserNamesTheChosenFlashDevice)
{
    const auto choose = entry<NVFQ_DYN_DLG_FN>("pgm_nvfq.dll", "nvfq_dyn_dlg");
    ASSERT_NE(choose, nullptr);
    QStringList offered;
    DIALOG_SCRIPT script;
    script.then<QDialog>([&offered](QDialog& dialog) {
        auto* devices = dialog.findChild<QComboBox*>("m_flash_device_combo");
        offered = items(devices);
        // Chosen by the item's data, which is the bare name; the shown text adds the density, as
        // in "VQF128M (16 MiB)", and would not match.
        devices->setCurrentIndex(devices->findData("VQF128M"));
    });
    // The record works both ways: family and mode go in and narrow the list, and the chosen name
    // comes out in device_name.
    NVFQ_CONFIG_DEVICE record;
    record.family = DEV_FAMILY_QALKREN;
    record.config_mode = PGMIO_CONFIG_SCHEME_AS_X4;
    EXPECT_EQ(choose(nullptr, &record, 0, 0, 1), 1);
    EXPECT_EQ(record.device_name, "VQF128M");
    EXPECT_TRUE(offered.contains("CFGQ128 (16 MiB)"));
    EXPECT_TRUE(offered.contains("VQF128M (16 MiB)"));

    // Families that list their schemes: only those that take the record's mode are offered.
    record.device_name.clear();
    // The record's mode is AS_X4. The first family lists it and its devices stay; the second lists
    // only AS, so no item with "ZKC1" may appear.
    record.modes_by_family = {{DEV_FAMILY_ASC, {PGMIO_CONFIG_SCHEME_AS_X4}}, {DEV_FAMILY_ZKO1, {PGMIO_CONFIG_SCHEME_AS}}};
    script.then<QDialog>([&offered](QDialog& dialog) { offered = items(dialog.findChild<QComboBox*>()); }, false);
    EXPECT_EQ(choose(nullptr, &record, 0, 0, 1), 0);
    EXPECT_EQ(record.device_name, "") << "cancelled";
    EXPECT_TRUE(offered.contains("VQF128M (16 MiB)"));
    EXPECT_FALSE(offered.filter("ZKC1").size() > 0);
}

// Densities under 1 MiB show in KiB, under 1 KiB in bytes: "0 MiB" tells nothing.
TEST_F(RunTimeDialogs, FlashDeviceChooserShowsSmallDensitiesInSmallerUnits)
{
    const std::string folder = temporary_folder("custom_db");
    const std::string family = std::to_string(DEV_FAMILY_QALKREN);
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before its folder is set. Each line holds a name, a family and a density in bytes: 524288 /
    // 1024 gives 512 KiB, 1048576 is exactly 1 MiB, and 1000 is under 1024 and stays in bytes.
    std::ofstream(folder + "/" + GFPDB_MGR::CUSTOM_FILE_NAME)
        << "HALF_MIB " << family << " 524288\nONE_MIB " << family << " 1048576\nTINY " << family << " 1000\n";
    ASSERT_TRUE(GFPDB_MGR::set_db_custom_dir(folder));
    const auto choose = entry<NVFQ_DYN_DLG_FN>("pgm_nvfq.dll", "nvfq_dyn_dlg");
    ASSERT_NE(choose, nullptr);
    QStringList offered;
    DIALOG_SCRIPT script;
    script.then<QDialog>([&offered](QDialog& dialog) { offered = items(dialog.findChild<QComboBox*>()); }, false);
    NVFQ_CONFIG_DEVICE record;
    record.family = DEV_FAMILY_QALKREN;
    record.config_mode = PGMIO_CONFIG_SCHEME_AS_X4;
    // The result is of no interest, as the script cancels the dialog; only the items collected on
    // the way count.
    choose(nullptr, &record, 0, 0, 1);
    for (const char* shown : {"HALF_MIB (512 KiB)", "ONE_MIB (1 MiB)", "TINY (1000 bytes)"})
        EXPECT_TRUE(offered.contains(shown)) << shown << " among " << offered.join(", ").toStdString();
}

TEST_F(RunTimeDialogs, DeviceOptionsFormEditsTheRecordOnlyWhenAccepted)
{
    const auto edit = entry<DSET_DYN_JKQ_DEV_OPTIONS_DLG_FN>("saui_dset_mvo.dll", "dset_dyn_jkq_dev_options_dlg");
    ASSERT_NE(edit, nullptr);
    DSET_JKQ_DEV_OPTIONS_INFO options;
    // Starts as true, the opposite of what is expected, so the check fails if the second dialog
    // never opens.
    bool beyond_offered = true;
    DIALOG_SCRIPT script;
    script.then<QDialog>([](QDialog& dialog) {
        dialog.findChild<QSpinBox*>("m_power_on_scheme_spin")->setValue(3);
        dialog.findChild<QCheckBox*>("m_isp_source_check")->setChecked(true);
        dialog.findChild<QCheckBox*>("m_beyond_cfm0_check")->setChecked(false);
        dialog.findChild<QCheckBox*>("m_watchdog_check")->setChecked(true);
        dialog.findChild<QSpinBox*>("m_watchdog_spin")->setValue(200);
        dialog.findChild<QComboBox*>("m_ufm_source_combo")->setCurrentText("File");
        dialog.findChild<QLineEdit*>("m_ufm_source_file_edit")->setText("/u/user.hex");
    });
    EXPECT_EQ(edit(nullptr, &options, 1, true, false, false, {"CFM0", "CFM1"}, QString(), 1), 1);
    EXPECT_EQ(options.power_on_scheme, 3u);
    EXPECT_TRUE(options.isp_source);
    EXPECT_FALSE(options.config_beyond_cfm0);
    EXPECT_TRUE(options.watchdog_value_set);
    EXPECT_EQ(options.watchdog_value, 200u);
    // The "File" entry of the combo comes back as the number 2.
    EXPECT_EQ(options.ufm_source, 2u);
    EXPECT_EQ(options.ufm_source_file, "/u/user.hex");

    // One image: no configuration beyond CFM0; cancelled: the record stays.
    script.then<QDialog>(
        [&beyond_offered](QDialog& dialog) {
            // With a single image the box is not there at all, rather than disabled, so code that
            // looks it up must expect null.
            beyond_offered = dialog.findChild<QCheckBox*>("m_beyond_cfm0_check") != nullptr;
            dialog.findChild<QSpinBox*>("m_power_on_scheme_spin")->setValue(9);
        },
        false);
    EXPECT_EQ(edit(nullptr, &options, 1, false, false, false, {"CFM0"}, QString(), 1), 0);
    EXPECT_FALSE(beyond_offered);
    // The second form was set to 9 and cancelled; the record still holds the 3 accepted in the
    // first.
    EXPECT_EQ(options.power_on_scheme, 3u);
}
} // namespace
