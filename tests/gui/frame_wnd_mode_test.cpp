// The main window's family and mode selectors: which families and modes they list, what a
// selection does to the cache and the setup model, the KWST rule, the tabs they enable, the
// project's family, and replacing the model while a tree row is selected.
#include "gui_test.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

#include <memory>

#include "acf_manager.h"
#include "output_tree.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "pgm_device.h"
#include "zyd_file_assistant.h"
#include "zyd_frame_wnd.h"
#include "zyd_model_output_files.h"
#include "zyd_tree_output_files.h"

namespace
{
// Holds the one window a test works on. The helpers look widgets up by object name in that window,
// so open_window() has to run before them. findChild() gives null for a name that does not exist,
// and most helpers pass that on unchecked.
class FrameMode : public GuiTest
{
protected:
    // The window goes first and GuiTest::TearDown() last, so an internal error reported while the
    // window is being destroyed is still there when the base class counts them.
    void TearDown() override
    {
        window.reset();
        // The replacement list is a local vector of the test body. The index has to drop its
        // pointer to it here, or the next test would open its window on a list that no longer
        // exists.
        PGM_DEVICE_INDEX::replace_device_list_for_tests(nullptr);
        // There is a manager only while a project is open, hence the null check. This must also
        // come before GuiTest::TearDown(), which closes the project. It matters for a test that an
        // ASSERT ended between read_lock() and its own read_unlock().
        if (ACF_MANAGER* manager = ACF_MANAGER::get_acf_manager())
        {
            manager->read_unlock();
            manager->set_device_family("");
        }
        GuiTest::TearDown();
    }
    // On a second call the new window is built before the assignment destroys the old one, so the
    // two exist together for a moment. References and widget pointers taken from the earlier
    // window are then dead.
    ZYD_FRAME_WND& open_window()
    {
        window = std::make_unique<ZYD_FRAME_WND>(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
        return *window;
    }
    QComboBox* combo(const char* name) { return window->findChild<QComboBox*>(name); }
    QComboBox* families() { return combo("m_family_combo"); }
    QComboBox* modes() { return combo("m_mode_combo"); }
    QTabWidget* tabs() { return window->findChild<QTabWidget*>("m_tab_widget"); }
    // Keeps the order of the entries, so comparing the result with a list checks the sorting as
    // well as the contents.
    QStringList texts(QComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    // Works through the combo box as a user would, by changing its index. Choosing the entry that
    // is already current emits no change signal, so nothing in the window reacts. The match is
    // exact and case-sensitive.
    void select(QComboBox* box, const QString& text)
    {
        const int index = box->findText(text);
        // ASSERT leaves this helper, not the test that called it: a missing entry is recorded as a
        // failure, and the test carries on with the old selection.
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
    }
    ZYD_TREE_OUTPUT_FILES* tree() { return window->findChild<ZYD_TREE_OUTPUT_FILES*>("m_file_type_tree"); }
    ZYD_MODEL_OUTPUT_FILES& tree_model() { return *qobject_cast<ZYD_MODEL_OUTPUT_FILES*>(tree()->model()); }
    // Reads the mode from the setup model, not from the cache or the selector, so a test can tell
    // whether all three agree. A model without a settings element gives the INVALID value instead
    // of an index past the end.
    PGM_COMMON_XML_ENUM settings_mode()
    {
        const auto settings = window->get_zyd()->get_childs(PGM_COMMON_XML_ENUM_SETTINGS, true);
        return settings.empty() ? PGM_COMMON_XML_ENUM__INVALID__
                                : static_cast<PGM_COMMON_XML_ZYD_SETTINGS*>(settings[0])->attribute.mode;
    }

    std::unique_ptr<ZYD_FRAME_WND> window;
};

// Builds a device with a single configuration record that carries both mode masks. The id is 9000
// plus the family, so two devices of one family share it. The caller keeps ownership, since the
// list given to the index holds raw pointers.
std::unique_ptr<PGM_DEVICE> device(const char* name, DEV_FAMILY_ENUM family, std::uint32_t modes = 0,
                                   std::uint32_t virtual_modes = 0, bool not_listed = false, bool no_pof = false)
{
    std::vector<PGMIO_PCF_FILE_INFO> records{PGMIO_PCF_FILE_INFO(modes, virtual_modes, 0, 0x1000000)};
    return std::make_unique<PGM_DEVICE>(name, DEV_DEVICE_ENUM(9000 + family), family,
                                        std::make_unique<PGM_PCF_CONTAINER>(name, std::move(records)), not_listed, no_pof);
}

// The scheme's number is its bit position, so masks for several modes are joined with |. The
// number must stay below 32, the width of the mask.
constexpr std::uint32_t mode_bit(PGMIO_CONFIG_SCHEME mode) { return 1u << mode; }

// Runs on the built-in device list. Qalkren is the second entry there, so the test tells a
// deliberate default from simply taking the first one.
TEST_F(FrameMode, AfterConstructionQalkrenAndTheFirstListedModeAreSelected)
{
    open_window();
    EXPECT_EQ(texts(families()),
              (QStringList{"Joltvarn", "Qalkren", "Qestvarn", "Selvane 10 LP", "Xankobel", "Zerkvarn"}));
    EXPECT_EQ(families()->currentText(), "Qalkren");
    EXPECT_EQ(window->get_cache()->m_family, DEV_FAMILY_QALKREN);
    ASSERT_GT(modes()->count(), 0);
    EXPECT_EQ(modes()->currentIndex(), 0);
    EXPECT_EQ(window->get_cache()->m_config_mode, modes()->currentData().toInt());
    // The selector's item data holds the scheme's number. Converting it to the XML enum shows that
    // the setup model was given the same mode as the cache.
    EXPECT_EQ(settings_mode(), ZYD_DB::get_xml_enum(PGMIO_CONFIG_SCHEME(modes()->currentData().toInt())));
}

// One device per reason to leave a family out, a family listed twice, and the byte order.
TEST_F(FrameMode, FamilySelectorListsEachOfferedFamilyOnce)
{
    std::vector<std::unique_ptr<PGM_DEVICE>> devices;
    // This device and the next five must add nothing to the selector: one is flagged as not
    // listed, one as having no POF, one has an empty name, and three belong to families that are
    // not offered.
    devices.push_back(device("ZK_HIDDEN", DEV_FAMILY_ZERKVARN, mode_bit(PGMIO_CONFIG_SCHEME_AS), 0, true));
    devices.push_back(device("JV_NO_POF", DEV_FAMILY_JOLTVARN, mode_bit(PGMIO_CONFIG_SCHEME_AS), 0, false, true));
    devices.push_back(device("", DEV_FAMILY_QESTVARN, mode_bit(PGMIO_CONFIG_SCHEME_AS)));
    devices.push_back(device("CFG", DEV_FAMILY_ASC, mode_bit(PGMIO_CONFIG_SCHEME_AS)));
    devices.push_back(device("SV_GX", DEV_FAMILY_SELVANE10GX, mode_bit(PGMIO_CONFIG_SCHEME_AS)));
    devices.push_back(device("ZT", DEV_FAMILY_ZENTHV, mode_bit(PGMIO_CONFIG_SCHEME_AS)));
    // Xankobel comes before Qalkren and Selvane in the device list but last in the expected texts,
    // so the selector has to sort by name and not keep the list's order.
    devices.push_back(device("XK", DEV_FAMILY_XANKOBEL, mode_bit(PGMIO_CONFIG_SCHEME_AS)));
    devices.push_back(device("QK_1", DEV_FAMILY_QALKREN, mode_bit(PGMIO_CONFIG_SCHEME_AS)));
    devices.push_back(device("QK_2", DEV_FAMILY_QALKREN, mode_bit(PGMIO_CONFIG_SCHEME_AS)));
    devices.push_back(device("SV_LP", DEV_FAMILY_SELVANE10LP, mode_bit(PGMIO_CONFIG_SCHEME_AS)));
    // The null entry at the front checks that filling the selector skips it instead of reading
    // through it.
    std::vector<const PGM_DEVICE*> list{nullptr};
    for (const auto& d : devices)
        list.push_back(d.get());
    // The index gets the address of the local vector, whose entries point into devices. Both must
    // stay alive and unchanged for as long as the window may ask for devices.
    PGM_DEVICE_INDEX::replace_device_list_for_tests(&list);

    open_window();
    EXPECT_EQ(texts(families()), (QStringList{"Qalkren", "Selvane 10 LP", "Xankobel"}));
    // Checks that sorting the texts kept each one paired with its own family value, which the item
    // data carries.
    const int data[] = {DEV_FAMILY_QALKREN, DEV_FAMILY_SELVANE10LP, DEV_FAMILY_XANKOBEL};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(families()->itemData(i).toInt(), data[i]);
    EXPECT_EQ(families()->currentText(), "Qalkren");
}

// Modes come from the family's first mask and, when it is not 0, its second; a family with no
// enabled mode empties the selector and leaves the model and the cached mode alone.
TEST_F(FrameMode, ModeSelectorFollowsTheFamilysMasks)
{
    std::vector<std::unique_ptr<PGM_DEVICE>> devices;
    // 1-bit Passive Serial comes from the second mask yet is expected first, so the two masks are
    // merged before the modes are sorted by name.
    devices.push_back(device("QK", DEV_FAMILY_QALKREN, mode_bit(PGMIO_CONFIG_SCHEME_AS) | mode_bit(PGMIO_CONFIG_SCHEME_FPP),
                             mode_bit(PGMIO_CONFIG_SCHEME_PS_1BIT)));
    devices.push_back(device("ZK", DEV_FAMILY_ZERKVARN, mode_bit(PGMIO_CONFIG_SCHEME_AS_X4)));
    // With an empty first mask the single mode has to come from the second one.
    devices.push_back(device("XK", DEV_FAMILY_XANKOBEL, 0, mode_bit(PGMIO_CONFIG_SCHEME_INTERNAL)));
    devices.push_back(device("SV", DEV_FAMILY_SELVANE10LP, 1u << 17, 0)); // no enabled mode
    std::vector<const PGM_DEVICE*> list;
    for (const auto& d : devices)
        list.push_back(d.get());
    PGM_DEVICE_INDEX::replace_device_list_for_tests(&list);

    open_window();
    const struct
    {
        const char* family;
        QStringList modes;
    } cases[] = {
        {"Qalkren", {"1-bit Passive Serial", "Active Serial", "Fast Passive Parallel"}},
        {"Zerkvarn", {"Active Serial x4"}},
        {"Xankobel", {"Internal Configuration"}},
    };
    // Qalkren is already selected when the window opens, so the first pass checks the state left
    // by construction. The later passes check a real change of family, which must also put the
    // first listed mode into the cache.
    for (const auto& c : cases)
    {
        select(families(), c.family);
        EXPECT_EQ(texts(modes()), c.modes) << c.family;
        EXPECT_EQ(window->get_cache()->m_config_mode, modes()->itemData(0).toInt()) << c.family;
    }
    // Holding the old model keeps its address in use, so equal pointers below can only mean that
    // the model was not replaced.
    const std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> model = window->get_zyd();
    // The loop ended on Xankobel, so Internal Configuration is the mode left in the cache and the
    // model. The family does move on to Selvane 10 LP, which leaves the cache with a family and a
    // mode from two different selections.
    select(families(), "Selvane 10 LP");
    EXPECT_EQ(modes()->count(), 0);
    EXPECT_EQ(window->get_zyd(), model);
    EXPECT_EQ(window->get_cache()->m_family, DEV_FAMILY_SELVANE10LP);
    EXPECT_EQ(window->get_cache()->m_config_mode, PGMIO_CONFIG_SCHEME_INTERNAL);
    EXPECT_EQ(settings_mode(), PGM_COMMON_XML_ENUM_INTERNAL);
}

// A move inside the KWST modes keeps the model, with its output files; any other change starts
// a fresh one. A refill whose first mode stays in the group counts the same.
TEST_F(FrameMode, KwstModesShareOneModel)
{
    std::vector<std::unique_ptr<PGM_DEVICE>> devices;
    // Active Serial sorts ahead of the two KWST modes, so the window opens outside the group and
    // the first KWST selection is a move into it.
    devices.push_back(device("QK", DEV_FAMILY_QALKREN,
                             mode_bit(PGMIO_CONFIG_SCHEME_KWST_X8) | mode_bit(PGMIO_CONFIG_SCHEME_KWST_X16) |
                                 mode_bit(PGMIO_CONFIG_SCHEME_AS)));
    devices.push_back(device("ZK", DEV_FAMILY_ZERKVARN, mode_bit(PGMIO_CONFIG_SCHEME_KWST_X32)));
    std::vector<const PGM_DEVICE*> list;
    for (const auto& d : devices)
        list.push_back(d.get());
    PGM_DEVICE_INDEX::replace_device_list_for_tests(&list);

    open_window();
    ASSERT_EQ(modes()->currentText(), "Active Serial");
    // Created after the window has opened, so signals from construction are not recorded. The text
    // in SIGNAL() has to match the declared signature, since it is looked up at run time.
    QSignalSpy announced(window.get(), SIGNAL(mode_changed(PGMIO_CONFIG_SCHEME, bool)));
    // The signal's second argument is true when the change started a fresh model and false when
    // the model was kept. last() needs at least one recorded signal, so call this after a
    // selection that really changes the mode.
    const auto last_announced = [&announced] {
        return std::make_pair(announced.last().at(0).value<PGMIO_CONFIG_SCHEME>(), announced.last().at(1).toBool());
    };
    select(modes(), "KWST x8");
    EXPECT_EQ(last_announced(), std::make_pair(PGMIO_CONFIG_SCHEME_KWST_X8, true));
    // Ticking an output file marks this model, so the checks below can see that its contents were
    // kept as well as its address.
    ASSERT_TRUE(output_tree::set_checked(tree_model(), {ZYD_RBF_FILE_TYPE}, true));
    const std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> kwst_model = window->get_zyd();

    select(modes(), "KWST x16");
    EXPECT_EQ(window->get_zyd(), kwst_model);
    EXPECT_EQ(settings_mode(), PGM_COMMON_XML_ENUM_KWSTX16);
    EXPECT_EQ(last_announced(), std::make_pair(PGMIO_CONFIG_SCHEME_KWST_X16, false));
    EXPECT_EQ(output_tree::output_files(*kwst_model).substr(0, 4), "425:");

    // Changing the family refills the mode selector. Zerkvarn offers KWST x32 alone, so the first
    // mode stays in the group and the model is kept although the family differs.
    select(families(), "Zerkvarn");
    EXPECT_EQ(modes()->currentText(), "KWST x32");
    EXPECT_EQ(window->get_zyd(), kwst_model);
    EXPECT_EQ(settings_mode(), PGM_COMMON_XML_ENUM_KWSTX32);

    // The refill already picks Active Serial, the first entry, and so leaves the KWST group here.
    // The next selection finds it current and changes nothing.
    select(families(), "Qalkren");
    select(modes(), "Active Serial");
    EXPECT_NE(window->get_zyd(), kwst_model);
    EXPECT_EQ(settings_mode(), PGM_COMMON_XML_ENUM_ASX1);
    EXPECT_EQ(last_announced(), std::make_pair(PGMIO_CONFIG_SCHEME_AS, true));
    EXPECT_EQ(tabs()->currentIndex(), 0);
}

// Input Files needs an output file and a base name; Configuration Device needs inputs, a mode
// with configuration devices and output types that share some.
TEST_F(FrameMode, TabsFollowOutputFilesNameAndInputs)
{
    open_window();
    // The mode is chosen by name, so the test does not depend on which mode the built-in devices
    // put first.
    select(modes(), "Active Serial");
    ZYD_MODEL_OUTPUT_FILES& tree = tree_model();
    EXPECT_FALSE(tabs()->isTabEnabled(1));
    // The base name is still the default one, so an output file is all that the Input Files tab
    // lacks.
    ASSERT_TRUE(output_tree::set_checked(tree, {ZYD_JIC_FILE_TYPE}, true));
    EXPECT_TRUE(tabs()->isTabEnabled(1));
    EXPECT_FALSE(tabs()->isTabEnabled(2)) << "no inputs yet";

    // The bitstream is written straight into the setup model, bypassing the Input Files tab. No
    // widget reports the change, so the window has to be told to work out the Configuration Device
    // tab again.
    ASSERT_TRUE(ZYD_FILE_ASSISTANT::set(window->get_zyd().get(), ZYD_CMD_OPT_BITSTREAM,
                                        {{ZYD_CMD_PARAM_BITSTREAM_ID, "Bitstream_1"}}));
    window->update_config_device_tab();
    EXPECT_TRUE(tabs()->isTabEnabled(2));

    // The raw programming data file names no configuration-device family: none in common.
    ASSERT_TRUE(output_tree::set_checked(tree, {ZYD_JIC_FILE_TYPE}, false));
    EXPECT_FALSE(tabs()->isTabEnabled(1));
    ASSERT_TRUE(output_tree::set_checked(tree, {ZYD_RPD_FILE_TYPE}, true));
    EXPECT_TRUE(tabs()->isTabEnabled(1));
    EXPECT_FALSE(tabs()->isTabEnabled(2));

    // With the name empty, the output type is unticked and ticked again, so that the tab's state
    // is worked out anew from an output file that has no base name.
    window->findChild<QLineEdit*>("m_name_edit")->clear();
    ASSERT_TRUE(output_tree::set_checked(tree, {ZYD_RPD_FILE_TYPE}, false));
    ASSERT_TRUE(output_tree::set_checked(tree, {ZYD_RPD_FILE_TYPE}, true));
    EXPECT_FALSE(tabs()->isTabEnabled(1)) << "an output file, but no base name";
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_bitstream_elements(window->get_zyd().get()).size(), 1u) << "inputs kept";
    // setText() emits textChanged() but neither textEdited() nor editingFinished(), so the tab has
    // to follow the text itself and not wait for the field to lose focus.
    window->findChild<QLineEdit*>("m_name_edit")->setText("board");
    EXPECT_TRUE(tabs()->isTabEnabled(1)) << "the name typed again";
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_bitstream_elements(window->get_zyd().get()).size(), 1u);
}

TEST_F(FrameMode, ProjectFamilyPreselectsTheSelector)
{
    // Opening a project is what makes the manager exist. The end of the test checks the reverse:
    // closing the project makes it null again.
    app().get_ui_mgr()->set_project_directory(temporary_folder("project"));
    ACF_MANAGER* manager = ACF_MANAGER::get_acf_manager();
    ASSERT_NE(manager, nullptr);
    const struct
    {
        const char* project_family;
        bool locked_elsewhere;
        const char* selected;
    } cases[] = {
        {"Xankobel", false, "Xankobel"},
        {"Selvane 10 GX", false, "Qalkren"}, // a family the tool set does not support
        {"xankobel", false, "Qalkren"},
        {"Zerkvarn", true, "Zerkvarn"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.project_family);
        manager->set_device_family(c.project_family);
        if (c.locked_elsewhere)
        {
            // The lock is taken before the window opens. A lock held by someone else must not stop
            // the window from reading the project's family.
            ASSERT_TRUE(manager->read_lock(true));
        }
        // The family is preselected during construction, so every case needs a window of its own.
        open_window();
        EXPECT_EQ(families()->currentText(), c.selected);
        // Works both ways: the window must leave no lock of its own behind, and must not release
        // one that was already held.
        EXPECT_EQ(manager->is_read_locked(), c.locked_elsewhere);
        // Called in the unlocked cases too, so the next case can set the family from the same
        // starting state.
        manager->read_unlock();
    }
    app().get_ui_mgr()->set_project_directory("");
    EXPECT_EQ(ACF_MANAGER::get_acf_manager(), nullptr);
}

// A refresh rebuilds the output tree while its view still points at the old rows; a selected
// row must survive a mode change of either kind and a reset (run under the address sanitizer).
TEST_F(FrameMode, SelectedTreeRowSurvivesReplacingTheTree)
{
    open_window();
    select(modes(), "KWST x8");
    ASSERT_TRUE(output_tree::set_checked(tree_model(), {ZYD_RBF_FILE_TYPE}, true));
    ASSERT_TRUE(output_tree::set_checked(tree_model(), {ZYD_HEX_FILE_TYPE}, true));
    // Looks the row up again at each call, because a rebuild of the tree invalidates the model
    // indexes taken before it.
    const auto select_hex = [this] {
        tree()->setCurrentIndex(output_tree::row(tree_model(), {ZYD_HEX_FILE_TYPE}));
        EXPECT_TRUE(tree()->selectionModel()->hasSelection());
    };
    // Searched for inside the output files tab, since findChild() on the window would return the
    // first button of that name anywhere in it. The pointer is used again after the reset, which
    // has to keep the tab's widgets.
    auto* edit = window->findChild<QWidget*>("m_output_files")->findChild<QPushButton*>("m_edit_button");
    select_hex();
    EXPECT_TRUE(edit->isEnabled());

    select(modes(), "KWST x16"); // same model, tree rebuilt from it
    EXPECT_TRUE(output_tree::is_checked(tree_model(), {ZYD_HEX_FILE_TYPE}));
    select_hex();
    select(modes(), "Active Serial"); // fresh model
    EXPECT_EQ(output_tree::output_files(*window->get_zyd()), "");
    // The KWST model from before was dropped on the way through Active Serial, so the output file
    // has to be ticked again to have a row worth selecting.
    select(modes(), "KWST x8");
    ASSERT_TRUE(output_tree::set_checked(tree_model(), {ZYD_HEX_FILE_TYPE}, true));
    select_hex();
    window->reset_cache();
    window->reset();
    EXPECT_EQ(output_tree::output_files(*window->get_zyd()), "");
    // The selection went away with the old rows, and the button has to notice that even though
    // nobody clicked in the tree.
    EXPECT_FALSE(edit->isEnabled());
}
} // namespace
