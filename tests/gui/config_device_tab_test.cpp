// The Configuration Device tab: its buttons by element, family and layout rules; the flash-device
// choosers, the flash loader, the device options and the takeover of an image's options; removal,
// reset and the internal-flash family's device; the edits routed to their dialogs.
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include "config_device_test.h"
#include "dset_jkq_dev_options_info.h"
#include "pgm_device.h"
#include "thr_drl.h"
#include "thr_drl_entry_points.h"
#include "zyd_db.h"
#include "zyd_dlg_add_device.h"
#include "zyd_dlg_file_system_partition_properties.h"
#include "zyd_dlg_mbr_properties.h"
#include "zyd_dlg_partition_properties.h"
#include "zyd_dlg_partition_size_properties.h"
#include "zyd_dlg_puf_partition_properties.h"
#include "zyd_tab_config_device.h"
#include "zyd_tree_config_device.h"

namespace
{
using namespace config_device_test;

// The run-time dialogs, answered from the loader's registry: what they were given and what they
// answer.
struct CHOOSERS
{
    // These are static because the registered functions are plain pointers without an object. The
    // values therefore outlast a test: install() clears the counters and the two answers, while
    // asked, dual and images keep what the latest call left in them.
    static inline int device_chooser_calls = 0;
    static inline NVFQ_CONFIG_DEVICE asked;
    static inline std::string device_name;
    static inline int loader_chooser_calls = 0;
    static inline const PGM_DEVICE* loader = nullptr;
    static inline int options_calls = 0;
    static inline bool dual = false;
    static inline std::vector<QString> images;

    // The record is copied before the answer is written into it, so asked holds the request as the
    // tab made it. An empty device_name plays a cancelled dialog: the function returns 0 and the
    // tab must not add a device.
    static int choose_device(QWidget*, NVFQ_CONFIG_DEVICE* record, int, int, int)
    {
        ++device_chooser_calls;
        asked = *record;
        record->device_name = device_name;
        return device_name.empty() ? 0 : 1;
    }
    // A null loader plays a cancelled dialog. The device, the accepted flag and the return value
    // are set to agree, so it doesn't matter which of them the caller goes by.
    static int choose_loader(QString, const PGM_DEVICE** device, int, int, bool* accepted)
    {
        ++loader_chooser_calls;
        *device = loader;
        *accepted = loader != nullptr;
        return loader != nullptr ? 1 : 0;
    }
    // Accepts with fixed answers, 2 and true, which the options test then looks for in the flash
    // device. There is no cancelled form of this one.
    static int edit_options(QWidget*, DSET_JKQ_DEV_OPTIONS_INFO* options, int, bool dual_images, bool, bool,
                            std::vector<QString> offered, QString, int)
    {
        ++options_calls;
        dual = dual_images;
        images = offered;
        options->power_on_scheme = 2;
        options->isp_source = true;
        return 1;
    }
    // Has to run before the tab opens a chooser, and again whenever a test wants its counts to
    // start from 0. It also empties device_name, so an answer must be set after this call.
    static void install()
    {
        device_chooser_calls = loader_chooser_calls = options_calls = 0;
        device_name.clear();
        loader = nullptr;
        thr_drl_register("pgm_nvfq.dll", {{"nvfq_dyn_dlg", reinterpret_cast<void*>(&choose_device)}});
        thr_drl_register("pgm_tvrq.dll", {{"tvrq_export_device_dlg", reinterpret_cast<void*>(&choose_loader)}});
        thr_drl_register("saui_dset_mvo.dll",
                         {{"dset_dyn_jkq_dev_options_dlg", reinterpret_cast<void*>(&edit_options)}});
    }
};
// The registry stores the functions as void* and so loses their types. These checks compare each
// signature with the type the loader's users call it through; without them a changed parameter
// would still compile and then be called with the wrong arguments.
static_assert(std::is_same_v<decltype(&CHOOSERS::choose_device), NVFQ_DYN_DLG_FN>);
static_assert(std::is_same_v<decltype(&CHOOSERS::choose_loader), TVRQ_EXPORT_DEVICE_DLG_FN>);
static_assert(std::is_same_v<decltype(&CHOOSERS::edit_options), DSET_DYN_JKQ_DEV_OPTIONS_DLG_FN>);

// The name must be known to the device index, since the result of the lookup is dereferenced
// unchecked.
DEV_DEVICE_ENUM device_number(const char* name)
{
    return PGM_DEVICE_INDEX::lookup_device(name)->get_device_enum();
}

// Works like the model's fixture: a test prepares the setup, the cache and the layout, and the
// first call of tab(), button(), tree() or select() builds the tab on them. The tab is declared
// after the setup and the cache, so it is destroyed before them.
class ConfigDeviceTab : public GuiTest
{
protected:
    // The choosers are registered before any tab exists, and the folder is made before a test
    // writes an image or a settings text into it. The layout at the end is a default that tests
    // replace through set_layout().
    void SetUp() override
    {
        GuiTest::SetUp();
        CHOOSERS::install();
        show_messages_in_boxes();
        folder = temporary_folder("inputs");
        set_layout(PGMIO_CONFIG_SCHEME_AS, DEV_FAMILY_QALKREN, "QK3R040");
    }
    // Writes the mode to the cache and to the setup, so the two agree. It doesn't tell a tab that
    // already exists: call it before tab(), or follow it with the update under test. After
    // assigning a new SETUP it must be called again, because the mode was stored in the old one.
    void set_layout(PGMIO_CONFIG_SCHEME mode, DEV_FAMILY_ENUM family, const char* device)
    {
        cache->m_config_mode = cache->m_config_scheme = mode;
        cache->m_family = family;
        cache->m_device = device_number(device);
        cache->m_device_name = device;
        setup.mode(mode);
    }
    // The refresh runs once, when the tab is built. After changing a setup behind an existing tab,
    // a test calls the matching update or refresh itself.
    ZYD_TAB_CONFIG_DEVICE& tab()
    {
        if (m_tab == nullptr)
        {
            m_tab = std::make_unique<ZYD_TAB_CONFIG_DEVICE>(setup.zyd, cache, nullptr, Qt::WindowFlags());
            m_tab->refresh();
        }
        return *m_tab;
    }
    // Finds a button by its object name. An unknown name gives null, which the callers
    // dereference, so renaming a button in the form means renaming it here.
    QPushButton* button(const char* name) { return tab().findChild<QPushButton*>(name); }
    ZYD_TREE_CONFIG_DEVICE* tree() { return tab().findChild<ZYD_TREE_CONFIG_DEVICE*>("m_config_device_tree"); }
    bool select(const QString& text) { return select_row(*tree(), text); }
    std::string bitstream_image(const std::string& name, const char* device, const std::vector<std::string>& more = {})
    {
        return image(folder, name, device, more);
    }
    // The buttons Add Partition, Add Filesystem (enabled and shown), Edit and Remove.
    std::string buttons()
    {
        // One digit for each button in this order, 1 for enabled: "1001 hidden" means Add
        // Partition and Remove are on, Add Filesystem and Edit are off, and Add Filesystem isn't
        // shown. isHidden() is used and not isVisible(), since the latter is false for any child
        // of a tab that isn't on screen.
        std::string state;
        for (const char* name : {"m_add_partition_button", "m_add_filesystem_button", "m_edit_button", "m_remove_button"})
            state += button(name)->isEnabled() ? '1' : '0';
        return state + (button("m_add_filesystem_button")->isHidden() ? " hidden" : " shown");
    }

    SETUP setup;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> cache = std::make_shared<ZYD_FRAME_WND_CACHE>();
    std::unique_ptr<ZYD_TAB_CONFIG_DEVICE> m_tab;
    std::string folder;
};

// With no device there is no current row, so the four element buttons are off. The flash loader
// button is off as well, because no output file asks for a loader yet.
TEST_F(ConfigDeviceTab, StartsWithAddDeviceOnly)
{
    EXPECT_TRUE(button("m_add_device_button")->isEnabled());
    EXPECT_EQ(buttons(), "0000 hidden");
    EXPECT_FALSE(button("m_select_button")->isEnabled());
    auto* loader = tab().findChild<QLineEdit*>("m_flash_loader_edit");
    EXPECT_TRUE(loader->isReadOnly());
    EXPECT_TRUE(loader->text().isEmpty());
    EXPECT_EQ(tree()->header()->sectionSize(0), 240);
    EXPECT_EQ(tree()->header()->sectionSize(3), 320);
}

// The buttons by the current element, the family and the layout rules of the mode and device.
TEST_F(ConfigDeviceTab, ButtonsFollowTheCurrentElementAndTheLayoutRules)
{
    // The settings text decides between the layouts: with the same mode and device, the scenes
    // without it have a file system and those with it use MBR entries. The build function adds the
    // elements of the scene to a Flash_Device_1 that is already there, and selected is the text of
    // the row to make current.
    struct CASE
    {
        const char* scene;
        PGMIO_CONFIG_SCHEME mode;
        DEV_FAMILY_ENUM family;
        const char* device;
        const char* ini;
        std::function<void(SETUP&)> build;
        const char* selected;
        const char* expected;
    } const cases[] = {
        {"device, no MBR layout, no file system", PGMIO_CONFIG_SCHEME_AS, DEV_FAMILY_QALKREN, "QK3R040", "",
         [](SETUP&) {}, "CFGQ128", "1001 hidden"},
        {"device, file system", PGMIO_CONFIG_SCHEME_AS_X4, DEV_FAMILY_JOLTVARN, "JV2Xjvq7F40", "", [](SETUP&) {},
         "CFGQ128", "1101 shown"},
        {"device, file system laid out", PGMIO_CONFIG_SCHEME_AS_X4, DEV_FAMILY_JOLTVARN, "JV2Xjvq7F40", "",
         [](SETUP& s) { s.partition("Flash_Device_1", "LITTLEFS"); }, "CFGQ128", "1001 shown"},
        {"device, MBR layout", PGMIO_CONFIG_SCHEME_AS_X4, DEV_FAMILY_JOLTVARN, "JV2Xjvq7F40",
         "encrypted_boolean.19 = on", [](SETUP&) {}, "CFGQ128", "1001 hidden"},
        {"device, MBR layout, five entries", PGMIO_CONFIG_SCHEME_AS_X4, DEV_FAMILY_JOLTVARN, "JV2Xjvq7F40",
         "encrypted_boolean.19 = on",
         [](SETUP& s) {
             // Five entries fill the device, so Add Partition goes off. The scene before has the
             // same layout without entries and keeps it on.
             for (const char* id : {"M1", "M2", "M3", "M4", "M5"})
                 s.mbr("Flash_Device_1", id);
         },
         "CFGQ128", "0001 hidden"},
        {"internal-flash device", PGMIO_CONFIG_SCHEME_SINGLE_COMP_IMAGE, DEV_FAMILY_XANKOBEL, "XK7A032", "",
         [](SETUP&) {}, "CFGQ128", "0010 hidden"},
        {"internal-flash partition", PGMIO_CONFIG_SCHEME_SINGLE_COMP_IMAGE, DEV_FAMILY_XANKOBEL, "XK7A032", "",
         [](SETUP& s) { s.partition("Flash_Device_1", "CFM0"); }, "CFM0", "0010 hidden"},
        {"reserved partition", PGMIO_CONFIG_SCHEME_AS, DEV_FAMILY_QALKREN, "QK3R040", "",
         [](SETUP& s) { s.partition("Flash_Device_1", "BOOT_INFO", "0x00000000", "auto", true, true, true); },
         "BOOT_INFO", "0000 hidden"},
        {"user partition", PGMIO_CONFIG_SCHEME_AS, DEV_FAMILY_QALKREN, "QK3R040", "",
         [](SETUP& s) { s.partition("Flash_Device_1", "P1"); }, "P1", "0011 hidden"},
        {"built-in entry", PGMIO_CONFIG_SCHEME_AS_X4, DEV_FAMILY_JOLTVARN, "JV2Xjvq7F40", "encrypted_boolean.19 = on",
         [](SETUP& s) { s.mbr("Flash_Device_1", "MBR"); }, "MBR", "0000 shown"},
        {"configuration entry", PGMIO_CONFIG_SCHEME_AS_X4, DEV_FAMILY_JOLTVARN, "JV2Xjvq7F40",
         "encrypted_boolean.19 = on", [](SETUP& s) { s.mbr("Flash_Device_1", "PARTITION_A2 (CONFIG)"); },
         "PARTITION_A2 (CONFIG)", "1011 shown"},
        {"user entry", PGMIO_CONFIG_SCHEME_AS_X4, DEV_FAMILY_JOLTVARN, "JV2Xjvq7F40", "encrypted_boolean.19 = on",
         [](SETUP& s) { s.mbr("Flash_Device_1", "USER_1"); }, "USER_1", "0011 shown"},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.scene);
        // The order counts. The old tab goes before its setup is replaced, the settings and the
        // layout are in place before the elements, and select() comes last, as it builds the new
        // tab and reads all of them.
        m_tab.reset();
        setup = SETUP();
        INI_SETTINGS scene_settings(folder, c.ini);
        set_layout(c.mode, c.family, c.device);
        setup.device("Flash_Device_1", "CFGQ128");
        c.build(setup);
        ASSERT_TRUE(select(c.selected));
        EXPECT_EQ(buttons(), c.expected);
    }
    // Works on the tab of the last scene. Clearing the current row must switch the four buttons
    // off. Just the digits are compared, because whether Add Filesystem is shown is not the
    // question here.
    tree()->setCurrentIndex(QModelIndex());
    EXPECT_EQ(buttons().substr(0, 4), "0000");
}

TEST_F(ConfigDeviceTab, AddDeviceStopsAtTheLimit)
{
    setup.output(ZYD_POF_FILE_TYPE);
    // Set before the first button() call, so the tab is built with the limit in force. One device
    // is then enough to switch the button off, and removing it switches the button on again.
    cache->m_max_flash_devices = 1;
    EXPECT_TRUE(button("m_add_device_button")->isEnabled());
    {
        DIALOG_SCRIPT script;
        // The step is queued before the click. click() runs the slot at once and a modal dialog
        // holds it there, so a step added afterwards would come too late.
        script.then<ZYD_DLG_ADD_DEVICE>([](ZYD_DLG_ADD_DEVICE& dialog) {
            dialog.findChild<QComboBox*>("m_device_combo")->setCurrentText("CFGQ512");
        });
        button("m_add_device_button")->click();
        EXPECT_TRUE(script.done());
    }
    EXPECT_EQ(tree()->get_device(0), "CFGQ512");
    EXPECT_FALSE(button("m_add_device_button")->isEnabled());
    ASSERT_TRUE(select("CFGQ512"));
    MODAL_WATCHER yes(QMessageBox::Yes); // the device holds its reserved partitions
    button("m_remove_button")->click();
    EXPECT_EQ(tree()->get_device(0), "");
    EXPECT_TRUE(button("m_add_device_button")->isEnabled());
}

// The run-time chooser serves a first output type JIC or PERIPH_JIC in the Active Serial modes;
// every other setup picks from the add-device dialog.
TEST_F(ConfigDeviceTab, AddDeviceRoutesToTheChooserOrTheDialog)
{
    struct CASE
    {
        ZYD_FILE_TYPE first_type;
        PGMIO_CONFIG_SCHEME mode;
        bool chooser;
    } const cases[] = {
        {ZYD_JIC_FILE_TYPE, PGMIO_CONFIG_SCHEME_AS, true},
        {ZYD_PERIPH_JIC_FILE_TYPE, PGMIO_CONFIG_SCHEME_AS_X4, true},
        {ZYD_JIC_FILE_TYPE, PGMIO_CONFIG_SCHEME_PS_1BIT, false},
        {ZYD_POF_FILE_TYPE, PGMIO_CONFIG_SCHEME_AS, false},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.first_type) + " in mode " + std::to_string(c.mode));
        m_tab.reset();
        setup = SETUP();
        set_layout(c.mode, DEV_FAMILY_QALKREN, "QK3R040");
        setup.output(c.first_type);
        // Starts the call count at 0 for this pass, so that the expected 1 or 0 belongs to this
        // click. The answer is set after it, because install() empties the name.
        CHOOSERS::install();
        CHOOSERS::device_name = "CFGQ512";
        std::string listed_first;
        DIALOG_SCRIPT script;
        // Notes the device the dialog has preselected and changes nothing. Accepting it must add
        // that very device, which spares the test from naming the first item of the list.
        script.then<ZYD_DLG_ADD_DEVICE>(
            [&listed_first](ZYD_DLG_ADD_DEVICE& dialog) { listed_first = dialog.get_device_name(); });
        button("m_add_device_button")->click();
        EXPECT_EQ(CHOOSERS::device_chooser_calls, c.chooser ? 1 : 0);
        // In the passes with the chooser the scripted dialog must stay unopened, so its step is
        // still waiting and done() is false. In the others it has been used up.
        EXPECT_EQ(script.done(), !c.chooser);
        EXPECT_EQ(tree()->get_device(0), c.chooser ? "CFGQ512" : listed_first);
        if (c.chooser)
        {
            // The request must carry the family and the mode of the current layout, which
            // set_layout() put into the cache.
            EXPECT_EQ(CHOOSERS::asked.family, DEV_FAMILY_QALKREN);
            EXPECT_EQ(CHOOSERS::asked.config_mode, c.mode);
        }
    }

    // A chooser that chose nothing adds nothing.
    m_tab.reset();
    setup = SETUP();
    set_layout(PGMIO_CONFIG_SCHEME_AS, DEV_FAMILY_QALKREN, "QK3R040");
    setup.output(ZYD_JIC_FILE_TYPE);
    CHOOSERS::device_name.clear();
    // The name was emptied just before, since the loop left "CFGQ512" in it, so the chooser now
    // answers 0. The setup has a JIC output in an Active Serial mode, which means the chooser is
    // asked and not the dialog.
    button("m_add_device_button")->click();
    EXPECT_EQ(tree()->get_device(0), "");
    EXPECT_EQ(thr_drl_get_counts().unloads, 0) << "the choosers stay loaded";
}

TEST_F(ConfigDeviceTab, FlashLoaderOfAnotherFamilyIsRefused)
{
    ZYD_FILE_TYPE loader_type = ZYD_INVALID_FILE_TYPE;
    // Takes the first output type that needs a flash loader from the type table instead of naming
    // one, so the test follows the table. The comparison with the invalid type keeps later matches
    // from replacing the first.
    for (const ZYD_FILE_TYPE type : ZYD_DB::get_all_output_file_type_keys())
        if (loader_type == ZYD_INVALID_FILE_TYPE && ZYD_DB::get_require_flash_loader(type))
            loader_type = type;
    ASSERT_NE(loader_type, ZYD_INVALID_FILE_TYPE);
    setup.output(loader_type);
    // The output was added to the setup and not through the tab. This call makes the tab look at
    // it again, which enables the button and sets the flag in the cache.
    tab().update_flash_loader();
    EXPECT_TRUE(button("m_select_button")->isEnabled());
    EXPECT_TRUE(cache->m_need_flash_loader);
    QSignalSpy changed(&tab(), &ZYD_TAB_CONFIG_DEVICE::flash_loader_changed);
    auto* field = tab().findChild<QLineEdit*>("m_flash_loader_edit");

    // No input image yet (no family): any device.
    CHOOSERS::loader = PGM_DEVICE_INDEX::lookup_device("ZK1SG280LN2");
    button("m_select_button")->click();
    EXPECT_EQ(field->text(), "ZK1SG280LN2");
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_flash_loader_elements(setup.root()).front()->value, "ZK1SG280LN2");
    EXPECT_EQ(changed.size(), 1);

    setup.bitstream("Bitstream_1", {bitstream_image("top.sof", "QK3R040")});
    // Taken after the bitstream was added, so the comparisons below show that neither a refused
    // nor a cancelled choice changes anything in the setup.
    const std::string before = setup.text();
    CHOOSERS::loader = PGM_DEVICE_INDEX::lookup_device("JV2X044F40");
    MODAL_WATCHER watcher;
    // The image is for a Qalkren device and the chosen loader is not. The refusal must leave the
    // field, the setup and the signal count as they were: the earlier loader stays, and changed is
    // still at 1.
    button("m_select_button")->click();
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(watcher.seen()[0].text, "The selected flash loader and input file device family (Qalkren) do not match.");
    EXPECT_EQ(field->text(), "ZK1SG280LN2");
    EXPECT_EQ(setup.text(), before);
    EXPECT_EQ(changed.size(), 1);

    CHOOSERS::loader = nullptr; // cancelled
    button("m_select_button")->click();
    EXPECT_EQ(setup.text(), before);
}

TEST_F(ConfigDeviceTab, ResetLeavesNoDeviceAndNoLoader)
{
    setup.output(ZYD_POF_FILE_TYPE);
    setup.device("Flash_Device_1", "CFGQ128");
    setup.device("Flash_Device_2", "CFGQ512");
    setup.partition("Flash_Device_2", "P1");
    setup.set(ZYD_CMD_OPT_FLASH_LOADER, {{ZYD_CMD_PARAM_FLASH_LOADER_FLASH_LOADER, "QK3R040"}});
    tab().update_flash_loader();
    EXPECT_EQ(tab().findChild<QLineEdit*>("m_flash_loader_edit")->text(), "QK3R040");
    // The current row lies inside the second device, so the reset takes away the very element the
    // buttons were set for. They must end up as with no selection.
    ASSERT_TRUE(select("P1"));

    tab().reset();
    EXPECT_TRUE(setup.root()->flash_devices.empty());
    EXPECT_TRUE(tab().findChild<QLineEdit*>("m_flash_loader_edit")->text().isEmpty());
    // After a reset the button depends on the output type alone. The expected value is read from
    // the type table and not written down as true or false.
    EXPECT_EQ(button("m_select_button")->isEnabled(), ZYD_DB::get_require_flash_loader(ZYD_POF_FILE_TYPE));
    EXPECT_EQ(buttons(), "0000 hidden");
}

TEST_F(ConfigDeviceTab, RemovingAnElementWithChildrenAsksFirst)
{
    setup.device("Flash_Device_1", "CFGQ128");
    setup.partition("Flash_Device_1", "P1");
    ASSERT_TRUE(select("CFGQ128"));
    {
        // Each answer gets a watcher in a block of its own, so one ends before the next begins.
        // With No the device and its partition must both stay.
        MODAL_WATCHER no(QMessageBox::No);
        button("m_remove_button")->click();
        ASSERT_EQ(no.seen().size(), 1u);
        EXPECT_EQ(no.seen()[0].text, "Removing this item will remove all of its child items.");
        EXPECT_EQ(no.seen()[0].informative_text, "Do you want to continue?");
    }
    EXPECT_EQ(tree()->get_device(0), "CFGQ128");
    ASSERT_TRUE(select("P1"));
    {
        // This watcher is here to show that no question came up. The partition has no rows below
        // it, so it is removed right away.
        MODAL_WATCHER watcher;
        button("m_remove_button")->click();
        EXPECT_TRUE(watcher.seen().empty()) << "a partition has no children";
    }
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_partition_element(setup.root(), "P1", "Flash_Device_1"), nullptr);
}

// In the internal-flash family the flash device is the input images' device.
TEST_F(ConfigDeviceTab, InternalFlashDeviceFollowsTheInputDevice)
{
    set_layout(PGMIO_CONFIG_SCHEME_SINGLE_COMP_IMAGE, DEV_FAMILY_XANKOBEL, "XK7A032");
    setup.output(ZYD_POF_FILE_TYPE);
    setup.device("Flash_Device_1", "CFGQ128");
    // An empty name makes the tab take the device of the cached layout, XK7A032, in place of the
    // CFGQ128 stored above. The new device is laid out for the internal flash, with UFM first and
    // CFM0 after it.
    tab().update_device(QString());
    EXPECT_EQ(tree()->get_device(0), "XK7A032");
    const auto* device = ZYD_FILE_ASSISTANT::get_flash_device_elements(setup.root()).front();
    EXPECT_EQ((std::vector<std::string>{device->partition[0]->attribute.id, device->partition[1]->attribute.id}),
              (std::vector<std::string>{"UFM", "CFM0"}));
    tab().update_device(QString());
    // The comparison is of pointers: when the name is already right, the same element must still
    // be there. Building it anew would give the same text but lose the options stored in it.
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_flash_device_elements(setup.root()).front(), device) << "the same name stays";

    // The layout now names QK3R040 but belongs to another family, so the same call must leave the
    // internal-flash device alone.
    set_layout(PGMIO_CONFIG_SCHEME_AS, DEV_FAMILY_QALKREN, "QK3R040");
    tab().update_device(QString());
    EXPECT_EQ(tree()->get_device(0), "XK7A032") << "other families keep their device";
}

TEST_F(ConfigDeviceTab, DeviceOptionsDialogEditsTheInternalFlashOptions)
{
    set_layout(PGMIO_CONFIG_SCHEME_DUAL_COMP_IMAGES, DEV_FAMILY_XANKOBEL, "XK7A032");
    setup.device("Flash_Device_1", "XK7A032");
    ASSERT_TRUE(select("XK7A032"));
    button("m_edit_button")->click();
    EXPECT_EQ(CHOOSERS::options_calls, 1);
    // The dual mode has to reach the dialog twice, as the flag and as the list of images, CFM0 and
    // CFM1.
    EXPECT_TRUE(CHOOSERS::dual);
    EXPECT_EQ(CHOOSERS::images, (std::vector<QString>{"CFM0", "CFM1"}));
    const auto* device = ZYD_FILE_ASSISTANT::get_flash_device_element(setup.root(), "Flash_Device_1");
    // 2 and true are the answers edit_options() gives, so this shows that the accepted options are
    // written to the selected device.
    EXPECT_EQ(device->attribute.power_on_scheme, 2u);
    EXPECT_TRUE(device->attribute.isp_source);
    EXPECT_EQ(thr_drl_get_counts().unloads, thr_drl_get_counts().loads) << "the options dialog is unloaded";
}

// Assigning a bitstream in the internal-flash family offers the options its image carries when
// they differ from the device's; only the answer Yes takes them over.
TEST_F(ConfigDeviceTab, ImageOptionsAreTakenOverOnlyWhenTheUserAgrees)
{
    set_layout(PGMIO_CONFIG_SCHEME_SINGLE_COMP_IMAGE, DEV_FAMILY_XANKOBEL, "XK7A032");
    setup.device("Flash_Device_1", "XK7A032");
    setup.partition("Flash_Device_1", "CFM0", "auto", "auto", false, false, true);
    // No options are stored on the flash device, so this image has to match what such a device
    // counts as having. The second image differs in two options, of which the test expects one to
    // be taken over.
    const std::string same = bitstream_image("same.sof", "XK7A032", {"--flash-option", "enable_user_ios_weak_pullup=1"});
    const std::string other = bitstream_image("other.sof", "XK7A032", {"--flash-option", "power_on_scheme=1",
                                                                       "--flash-option", "isp_source=1"});
    setup.bitstream("Bitstream_1", {same});
    setup.bitstream("Bitstream_2", {other});
    const auto* device = ZYD_FILE_ASSISTANT::get_flash_device_element(setup.root(), "Flash_Device_1");
    // Runs one whole edit of CFM0: it selects the row, picks the input in the dialog, accepts, and
    // returns the questions that came up. The watcher is made anew in each call, so questions of
    // earlier edits are not counted. The input is matched by its beginning, as the list text may
    // go on after the id.
    const auto assign = [this](const char* bitstream_text, QMessageBox::StandardButton answer) {
        MODAL_WATCHER watcher(answer);
        DIALOG_SCRIPT script;
        script.then<ZYD_DLG_PARTITION_PROPERTIES>([bitstream_text](ZYD_DLG_PARTITION_PROPERTIES& dialog) {
            auto* inputs = dialog.findChild<QComboBox*>("m_input_file_combo");
            inputs->setCurrentIndex(inputs->findText(bitstream_text, Qt::MatchStartsWith));
        });
        EXPECT_TRUE(select("CFM0"));
        button("m_edit_button")->click();
        EXPECT_TRUE(script.done());
        return watcher.seen();
    };

    EXPECT_TRUE(assign("Bitstream_1", QMessageBox::Yes).empty()) << "the same options ask nothing";
    const auto asked = assign("Bitstream_2", QMessageBox::No);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "Option setting in SOF file is different with current option setting. Do you want to overwrite it?");
    // No refuses the options and not the input: the device keeps 0, while CFM0 is now assigned to
    // Bitstream_2.
    EXPECT_EQ(device->attribute.power_on_scheme, 0u);
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_bitstream_id_element(setup.root(), "CFM0")->value, "Bitstream_2");

    // Bitstream_2 is the input already, so nothing changes and no question comes, although its
    // options still differ from the device's.
    EXPECT_TRUE(assign("Bitstream_2", QMessageBox::Yes).empty()) << "a plain OK writes nothing and asks nothing";
    EXPECT_EQ(device->attribute.power_on_scheme, 0u);
    // Moves CFM0 back to the other image first. Without this step the next edit would pick the
    // input it already has and, as just shown, ask nothing.
    assign("Bitstream_1", QMessageBox::Yes);
    ASSERT_EQ(assign("Bitstream_2", QMessageBox::Yes).size(), 1u);
    EXPECT_EQ(device->attribute.power_on_scheme, 1u);
    EXPECT_FALSE(device->attribute.isp_source) << "only the image's own options are taken";
}

TEST_F(ConfigDeviceTab, AddPartitionProposesTheFirstFreeIdOfItsParent)
{
    setup.device("Flash_Device_1", "CFGQ128");
    setup.partition("Flash_Device_1", "P1");
    setup.partition("Flash_Device_1", "P3");
    std::string proposed;
    // The step reads the proposed id and then cancels the dialog, which is what the false stands
    // for. The setup therefore stays the same and the helper can be used again.
    const auto add = [&](const char* parent) {
        DIALOG_SCRIPT script;
        script.then<ZYD_DLG_PARTITION_PROPERTIES>(
            [&](ZYD_DLG_PARTITION_PROPERTIES& dialog) { proposed = dialog.get_name(); }, false);
        EXPECT_TRUE(select(parent));
        button("m_add_partition_button")->click();
        EXPECT_TRUE(script.done());
        return proposed;
    };
    const std::string before = setup.text();
    // With P1 and P3 taken, the first gap is P2. Once P2 is added below, 1 to 3 are in use and the
    // proposal is P4, so it is neither a count of the partitions nor the highest number plus one.
    EXPECT_EQ(add("CFGQ128"), "P2");
    EXPECT_EQ(setup.text(), before) << "cancelled";

    setup.partition("Flash_Device_1", "P2");
    EXPECT_EQ(add("CFGQ128"), "P4");
}

// Inside an entry only its own partitions count, so a clash elsewhere is refused until renamed.
TEST_F(ConfigDeviceTab, AnEntryPartitionIdTakenElsewhereIsRefusedUntilRenamed)
{
    INI_SETTINGS settings(folder, "encrypted_boolean.19 = on");
    set_layout(PGMIO_CONFIG_SCHEME_AS_X4, DEV_FAMILY_JOLTVARN, "JV2Xjvq7F40");
    setup.device("Flash_Device_1", "CFGQ128");
    setup.mbr("Flash_Device_1", "PARTITION_A2 (CONFIG)");
    setup.mbr("Flash_Device_1", "USER_1");
    setup.mbr_partition("Flash_Device_1", "USER_1", "P1");
    std::string proposed;
    // Two steps for one click. The first accepts the proposed P1, which is free in this entry but
    // taken in USER_1; the message follows and the dialog opens again. The second step then enters
    // P8. If the tab gave up after the message, the second step would stay unused and done() would
    // be false.
    MODAL_WATCHER watcher;
    DIALOG_SCRIPT script;
    script
        .then<ZYD_DLG_PARTITION_PROPERTIES>([&](ZYD_DLG_PARTITION_PROPERTIES& dialog) { proposed = dialog.get_name(); })
        .then<ZYD_DLG_PARTITION_PROPERTIES>([](ZYD_DLG_PARTITION_PROPERTIES& dialog) {
            dialog.findChild<QLineEdit*>("m_name_edit")->setText("P8");
        });
    ASSERT_TRUE(select("PARTITION_A2 (CONFIG)"));
    button("m_add_partition_button")->click();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(proposed, "P1");
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(watcher.seen()[0].text, "Partition name already exists.");
    EXPECT_NE(ZYD_FILE_ASSISTANT::get_mbr_partition_element(setup.root(), "P8", "Flash_Device_1", "PARTITION_A2 (CONFIG)"),
              nullptr);
}

TEST_F(ConfigDeviceTab, OnAnMbrLayoutAddPartitionAddsAnEntry)
{
    INI_SETTINGS settings(folder, "encrypted_boolean.19 = on");
    set_layout(PGMIO_CONFIG_SCHEME_AS_X4, DEV_FAMILY_JOLTVARN, "JV2Xjvq7F40");
    setup.device("Flash_Device_1", "CFGQ128");
    setup.mbr("Flash_Device_1", "MBR");
    DIALOG_SCRIPT script;
    script.then<ZYD_DLG_MBR_PROPERTIES>([](ZYD_DLG_MBR_PROPERTIES& dialog) {
        dialog.findChild<QLineEdit*>("m_name_edit")->setText("USER_1");
        // Typed as a short hexadecimal digit without a prefix and stored as eight digits with one:
        // "c" becomes "0x0000000C". The addresses are left as the dialog offers them, which gives
        // the start of 0.
        dialog.findChild<QLineEdit*>("m_type_edit")->setText("c");
    });
    ASSERT_TRUE(select("CFGQ128"));
    button("m_add_partition_button")->click();
    EXPECT_TRUE(script.done());
    const auto* entry = ZYD_FILE_ASSISTANT::get_mbr_element(setup.root(), "USER_1", "Flash_Device_1");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->attribute.type, "0x0000000C");
    EXPECT_EQ(entry->attribute.s_addr, "0x00000000");
}

TEST_F(ConfigDeviceTab, AddFilesystemOffersTheFlashOfTheFirstDevice)
{
    set_layout(PGMIO_CONFIG_SCHEME_AS_X4, DEV_FAMILY_JOLTVARN, "JV2Xjvq7F40");
    setup.device("Flash_Device_1", "CFGQ128"); // 16 MiB
    setup.raw_file("Zip_1", "/r/fs.zip", PGM_COMMON_XML_ENUM_ZIP);
    std::pair<int, int> sizes;
    DIALOG_SCRIPT script;
    script.then<ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES>([&](ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES& dialog) {
        // The size is in MiB, so the flash of 16 MiB allows 1 to 16. The value itself isn't
        // touched, and the partition created below shows that it starts at 1.
        auto* size = dialog.findChild<QSpinBox*>("m_size_edit");
        sizes = {size->minimum(), size->maximum()};
        dialog.findChild<QComboBox*>("m_input_file_combo")->setCurrentIndex(1);
    });
    ASSERT_TRUE(select("CFGQ128"));
    button("m_add_filesystem_button")->click();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(sizes, std::make_pair(1, 16));
    const auto* partition = ZYD_FILE_ASSISTANT::get_partition_element(setup.root(), "LITTLEFS", "Flash_Device_1");
    ASSERT_NE(partition, nullptr);
    // The file system is laid at the end of the flash: 16 MiB is 0x01000000, and less 1 MiB the
    // start is 0x00F00000. The end address is the last byte, not the one after it.
    EXPECT_EQ(std::make_pair(partition->attribute.s_addr, partition->attribute.e_addr),
              std::make_pair(std::string("0x00F00000"), std::string("0x00FFFFFF")));
    const auto* assignment = ZYD_FILE_ASSISTANT::get_assignment_element(setup.root(), "LITTLEFS");
    ASSERT_NE(assignment, nullptr);
    EXPECT_EQ(assignment->raw_file_id.front()->value, "Zip_1");
    EXPECT_EQ(assignment->attribute.page, 0u);
    // A device takes one file system, so the button goes off as soon as LITTLEFS exists.
    EXPECT_FALSE(button("m_add_filesystem_button")->isEnabled());
}

// The SPT and CPB partitions share one size: an edit writes it to each of them and no other.
TEST_F(ConfigDeviceTab, SizeEditWritesEverySptAndCpbPartitionOfTheSameParent)
{
    setup.device("Flash_Device_1", "CFGQ128");
    for (const char* id : {"SPT0", "SPT1", "CPB0", "P1"})
        setup.partition("Flash_Device_1", id);
    setup.device("Flash_Device_2", "CFGQ512");
    // The same id in another device, to show that the size is written within the parent of the
    // edited partition and not wherever the id occurs.
    setup.partition("Flash_Device_2", "SPT0");
    QSignalSpy changed(&tab(), &ZYD_TAB_CONFIG_DEVICE::partition_changed);
    DIALOG_SCRIPT script;
    script.then<ZYD_DLG_PARTITION_SIZE_PROPERTIES>([](ZYD_DLG_PARTITION_SIZE_PROPERTIES& dialog) {
        dialog.findChild<QComboBox*>("m_input_size_combo")->setCurrentText("64KB");
    });
    // The edited row is neither the first nor the last of the three, so a write that starts at the
    // current row would miss SPT0.
    ASSERT_TRUE(select("SPT1"));
    button("m_edit_button")->click();
    EXPECT_TRUE(script.done());
    const auto size = [this](const char* id, const char* device) {
        return ZYD_FILE_ASSISTANT::get_partition_element(setup.root(), id, device)->attribute.size;
    };
    // 64KB is 64 x 1024 = 65536 bytes. P1 and the other device keep 0, and the three writes
    // together give one partition_changed.
    EXPECT_EQ(size("SPT0", "Flash_Device_1"), 65536u);
    EXPECT_EQ(size("SPT1", "Flash_Device_1"), 65536u);
    EXPECT_EQ(size("CPB0", "Flash_Device_1"), 65536u);
    EXPECT_EQ(size("P1", "Flash_Device_1"), 0u);
    EXPECT_EQ(size("SPT0", "Flash_Device_2"), 0u);
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(ConfigDeviceTab, BootInfoKeepsItsInputWhenTheImageIsNoBootInformation)
{
    setup.device("Flash_Device_1", "CFGQ128");
    setup.partition("Flash_Device_1", "BOOT_INFO", "0x00000000", "auto", true, false, true);
    // BOOT_INFO takes an input in the multiple-image layout of raw bitstreams.
    cache->m_multiple_bitstreams = true;
    setup.bitstream("Bitstream_1", {bitstream_image("first.rbf", "QK3R040")});
    setup.bitstream("Bitstream_2", {bitstream_image("second.rbf", "QK3R040")});
    setup.assign_bitstream("BOOT_INFO", "Bitstream_1");
    // Holds the assignment to Bitstream_1. The refused edit must leave this text unchanged, so the
    // check has to come before the new input is written.
    const std::string before = setup.text();
    MODAL_WATCHER watcher;
    DIALOG_SCRIPT script;
    script.then<ZYD_DLG_PARTITION_PROPERTIES>([](ZYD_DLG_PARTITION_PROPERTIES& dialog) {
        auto* inputs = dialog.findChild<QComboBox*>("m_input_file_combo");
        inputs->setCurrentIndex(inputs->findText("Bitstream_2", Qt::MatchStartsWith));
    });
    ASSERT_TRUE(select("BOOT_INFO"));
    button("m_edit_button")->click();
    EXPECT_TRUE(script.done());
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Critical);
    EXPECT_FALSE(watcher.seen()[0].text.isEmpty());
    EXPECT_EQ(setup.text(), before);

    // A bitstream without images (the schema allows one) has no image to check: it is assigned
    // without an internal error.
    setup.set(ZYD_CMD_OPT_BITSTREAM, {{ZYD_CMD_PARAM_BITSTREAM_ID, "Bitstream_3"}});
    ASSERT_NE(ZYD_FILE_ASSISTANT::get_bitstream_element(setup.root(), "Bitstream_3"), nullptr);
    DIALOG_SCRIPT pathless;
    // A second script for a second dialog, while the watcher stays the same. Its count must still
    // be 1 afterwards, which shows that the bitstream without images brought up no message.
    pathless.then<ZYD_DLG_PARTITION_PROPERTIES>([](ZYD_DLG_PARTITION_PROPERTIES& dialog) {
        auto* inputs = dialog.findChild<QComboBox*>("m_input_file_combo");
        inputs->setCurrentIndex(inputs->findText("Bitstream_3", Qt::MatchStartsWith));
    });
    button("m_edit_button")->click();
    EXPECT_TRUE(pathless.done());
    EXPECT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_bitstream_id_element(setup.root(), "BOOT_INFO")->value, "Bitstream_3");
}

// The UFM partition's input is the device's UFM source; a stored file that no raw file matches
// stays unless the user picks another source.
TEST_F(ConfigDeviceTab, UfmEditWritesTheChosenSource)
{
    set_layout(PGMIO_CONFIG_SCHEME_DUAL_COMP_IMAGES, DEV_FAMILY_XANKOBEL, "XK7A032");
    setup.device("Flash_Device_1", "XK7A032");
    for (const char* id : {"UFM", "CFM1", "CFM0"})
        setup.partition("Flash_Device_1", id, "auto", "auto", false, false, true);
    setup.raw_file("Raw_1", folder + "/user.hex", PGM_COMMON_XML_ENUM_HEX);
    const auto* device = ZYD_FILE_ASSISTANT::get_flash_device_element(setup.root(), "Flash_Device_1");
    // With a null source the dialog is accepted as it opened, which stands for a plain OK.
    const auto edit = [this](const char* source) {
        DIALOG_SCRIPT script;
        script.then<ZYD_DLG_PARTITION_PROPERTIES>([source](ZYD_DLG_PARTITION_PROPERTIES& dialog) {
            if (source == nullptr)
                return;
            auto* inputs = dialog.findChild<QComboBox*>("m_input_file_combo");
            inputs->setCurrentIndex(inputs->findText(source));
            // setCurrentIndex() doesn't emit activated(), which Qt keeps for a choice made by the
            // user. The test sends it itself, so that the dialog takes this as a pick and not as
            // its own filling of the list.
            emit inputs->activated(inputs->currentIndex());
        });
        EXPECT_TRUE(select("UFM"));
        button("m_edit_button")->click();
        EXPECT_TRUE(script.done());
    };

    // The stored numbers are 0 for CFM0, 1 for CFM1 and 2 for a file. Picking the file stores its
    // full path, while the tree shows the name alone.
    edit("CFM1");
    EXPECT_EQ(device->attribute.ufm_source, 1u);
    edit("user.hex");
    EXPECT_EQ(device->attribute.ufm_source, 2u);
    EXPECT_EQ(device->attribute.ufm_source_file, folder + "/user.hex");
    EXPECT_EQ(tree()->model()->index(0, 3, tree()->model()->index(0, 0)).data().toString(), "user.hex");

    // The source is still 2 from the edit before, but no raw file has this path, so the dialog has
    // no item for it. Accepting without a pick must keep the path.
    setup.set(ZYD_CMD_OPT_FLASH_DEVICE, {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, "Flash_Device_1"},
                                         {ZYD_CMD_PARAM_FLASH_DEVICE_UFM_SOURCE_FILE, "/elsewhere/other.hex"}});
    const std::string before = setup.text();
    edit(nullptr); // plain OK
    EXPECT_EQ(setup.text(), before);
    // A real pick does replace the stored file: the source becomes 0 and the path is emptied, so
    // no unused path is left behind.
    edit("CFM0");
    EXPECT_EQ(device->attribute.ufm_source, 0u);
    EXPECT_EQ(device->attribute.ufm_source_file, "");
}

// Edits go to their dialogs by the exact reserved names; other names that only begin like them
// are partitions of the user's.
TEST_F(ConfigDeviceTab, EditOpensTheDialogOfThePartition)
{
    setup.device("Flash_Device_1", "CFGQ128");
    // The expect function queues the step for one kind of dialog. If another kind opens, that step
    // isn't used and done() fails, so the dialog's type is checked as well as the text written to
    // opened.
    struct CASE
    {
        const char* id;
        std::function<void(DIALOG_SCRIPT&, std::string&)> expect;
        std::string opened;
    };
    const auto partition_dialog = [](DIALOG_SCRIPT& script, std::string& opened) {
        script.then<ZYD_DLG_PARTITION_PROPERTIES>(
            [&opened](ZYD_DLG_PARTITION_PROPERTIES& dialog) {
                // Both outcomes use the same dialog and differ in whether the addresses can be
                // edited. CFM3 has to open it locked, while UFM2, which merely starts like UFM,
                // stays open.
                opened = dialog.findChild<QWidget*>("m_address_group")->isEnabled() ? "partition" : "locked partition";
            },
            false);
    };
    const auto puf_dialog = [](DIALOG_SCRIPT& script, std::string& opened) {
        script.then<ZYD_DLG_PUF_PARTITION_PROPERTIES>([&opened](ZYD_DLG_PUF_PARTITION_PROPERTIES&) { opened = "puf"; },
                                                      false);
    };
    const CASE cases[] = {
        {"PUF", puf_dialog, "puf"},
        {"PUF_DATA", partition_dialog, "partition"},
        {"UFM2", partition_dialog, "partition"},
        {"CFM3", partition_dialog, "locked partition"},
    };
    // The partitions pile up in the one device from pass to pass. That does no harm, since the ids
    // differ and each row is selected by its full text.
    for (const CASE& c : cases)
    {
        setup.partition("Flash_Device_1", c.id);
        std::string opened;
        DIALOG_SCRIPT script;
        c.expect(script, opened);
        ASSERT_TRUE(select(c.id));
        button("m_edit_button")->click();
        EXPECT_TRUE(script.done()) << c.id;
        EXPECT_EQ(opened, c.opened) << c.id;
    }
}

// Views keep their current index across a new setup model and across removals; every reader of
// it must meet a valid element (run under the address sanitizer).
TEST_F(ConfigDeviceTab, SelectedRowSurvivesANewModelAndARemoval)
{
    setup.device("Flash_Device_1", "CFGQ128");
    setup.partition("Flash_Device_1", "P1");
    setup.partition("Flash_Device_1", "P2");
    ASSERT_TRUE(select("P2"));
    EXPECT_EQ(buttons(), "0011 hidden");

    auto fresh = std::make_shared<PGM_COMMON_XML_ZYD_ZYD>();
    {
        // Keeps the old elements alive while the tab changes over, because the tree's current
        // index still points to P2. They are let go at the end of the block, before buttons() is
        // read, so an index still leading to P2 would then meet freed memory.
        std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> previous = setup.zyd; // as the main window keeps it
        setup.zyd = fresh;
        tab().set_zyd(fresh);
        tab().refresh();
    }
    EXPECT_EQ(buttons(), "0000 hidden");
    EXPECT_EQ(tree()->get_device(0), "");

    // setup.zyd is the fresh model by now, so these elements go into the one the tab shows. They
    // are added without the tab's knowledge, hence the refresh.
    setup.device("Flash_Device_1", "CFGQ128");
    setup.partition("Flash_Device_1", "P1");
    tab().refresh();
    ASSERT_TRUE(select("P1"));
    button("m_remove_button")->click();
    // The only partition gone, its device becomes the current row, with that row's buttons.
    ASSERT_TRUE(tree()->currentIndex().isValid());
    EXPECT_EQ(tree()->currentIndex().data().toString(), "CFGQ128");
    EXPECT_EQ(buttons().substr(0, 4), "1001");
}

// No text of the tree is cut short: full addresses and the long names of the reserved MBR
// entries widen their columns on a refresh, a new row and a changed row.
TEST_F(ConfigDeviceTab, TreeColumnsFitTheirTexts)
{
    // Everything is expanded first, because indexBelow() walks the rows that are laid out and a
    // row in a closed branch has no rectangle. The walk ends at the invalid index after the last
    // row. Column 3, the input, isn't measured.
    const auto fits = [this](const char* step) {
        tree()->expandAll();
        for (QModelIndex row = tree()->model()->index(0, 0); row.isValid(); row = tree()->indexBelow(row))
            for (const int column : {0, 1, 2})
            {
                const QModelIndex cell = row.siblingAtColumn(column);
                EXPECT_LE(tree()->sizeHintForIndex(cell).width(), tree()->visualRect(cell).width())
                    << step << ": " << cell.data().toString().toStdString();
            }
    };
    setup.device("Flash_Device_1", "CFGQ128");
    setup.mbr("Flash_Device_1", "PARTITION_A2 (CONFIG) OF A LONG NAME", "0x0C", "0x00000000", "0x00FFFFFF");
    setup.partition("Flash_Device_1", "P1", "0x00000000", "0x00FFFFFF");
    // Builds the tab, and with it runs the first refresh, once the long entry name and the full
    // addresses are in the setup.
    tab();
    fits("refresh");
    // P2 starts with short texts and is then changed to one wider than an address. The model shows
    // what it can't read as stored, so the changed row alone has to widen the end column.
    tree()->add_partition("P2", false, "auto", "auto", "", "Flash_Device_1", false, false, false, 0);
    tree()->update_partition("P2", "0x00000000", "NOT AN ADDRESS, AS STORED", "", "P2", "Flash_Device_1", false,
                             false, false, 0);
    fits("changed row");
    // A row inside an entry is indented one level more, which leaves its name less of column 0.
    // The longest name is put there to make the new row the one that sets the width.
    tree()->add_mbr_partition("P3 OF A LONGER NAME THAN THE COLUMN", false, "0x00000000", "auto", "",
                              "PARTITION_A2 (CONFIG) OF A LONG NAME", "Flash_Device_1", false, false, false, 0);
    fits("new row");
}
} // namespace
