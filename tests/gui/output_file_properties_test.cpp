// The output-file properties dialog: the options it reads per type and tree place, the list it
// returns, its OK rules, stored values outside the lists, and the row filter.
#include "gui_test.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_dlg_output_file_properties.h"
#include "zyd_file_assistant.h"
#include "zyd_property_browser.h"

namespace
{
using PARAMS = ZYD_FILE_ASSISTANT::PARAMS;
using OutputFileProperties = GuiTest;

// ASSERT_TRUE returns from a void function only, so the check sits here and not in
// model_with_options, which returns a value. A failed write marks the test as failed, but the
// caller carries on with the next one.
void set(PGM_COMMON_XML_ZYD_ZYD& root, const PARAMS& params)
{
    ASSERT_TRUE(ZYD_FILE_ASSISTANT::set(&root, ZYD_CMD_OPT_OUTPUT_FILE, params));
}

// Output files with options that differ from the defaults, so each read shows where it came from.
std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> model_with_options()
{
    // The order of the writes counts: later tests take element 0 as the SVF file and element 1 as
    // the HEX file. Add further output files after these two.
    auto root = std::make_shared<PGM_COMMON_XML_ZYD_ZYD>();
    set(*root, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "441"}, {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_OPERATION, "468"},
                {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_FREQUENCY, "10MHz"},
                {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_VOLTAGE, "463"}});
    set(*root, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "340"}, {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_S_ADDR, "0x100"},
                {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_DIRECTION, "461"}});
    set(*root, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "429"}, {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_PUF_S_ADDR, "0x2000"},
                {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_BITSWAP, "1"}});
    set(*root, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "436"}, {ZYD_CMD_PARAM_OUTPUT_FILE_HPS, "1"},
                {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_PUF_S_ADDR, "0x30"}});
    set(*root, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "427"}, {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE, "438"}});
    set(*root, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "434"}, {ZYD_CMD_PARAM_OUTPUT_FILE_CVP, "1"},
                {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE, "438"},
                {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_BITSWAP, "1"}});
    return root;
}

// The button belongs to the dialog, so the pointer must not outlive it. The lookup goes by the
// object name "m_button_box", which the dialog has to keep.
QPushButton* ok_button(const ZYD_DLG_OUTPUT_FILE_PROPERTIES& dialog)
{
    return dialog.findChild<QDialogButtonBox*>("m_button_box")->button(QDialogButtonBox::Ok);
}

// Finds an editor by widget class and object name together. findChild gives null when either
// differs, and the tests use the result directly, so the names here must follow the dialog's.
template <typename T>
T* editor(const ZYD_DLG_OUTPUT_FILE_PROPERTIES& dialog, const char* name)
{
    return dialog.findChild<T*>(name);
}

// All six cases read one shared model, so opening a dialog and asking for its list must leave the
// stored options as they were, or a later case would see the change.
TEST_F(OutputFileProperties, ReadsTheOptionsOfItsTreePlaceAndReturnsThemAsAList)
{
    const auto root = model_with_options();
    const struct
    {
        // The place in the tree, from the row upwards. ZYD_INVALID_FILE_TYPE stands where there is
        // no such level, so a top-level type has two of them and a secondary file under a plain
        // output file has one.
        ZYD_FILE_TYPE type, parent, grandparent;
        const char* title;
        // Compared as a whole: a missing, extra or changed pair fails. The HPS and CvP flags set
        // in the model are not part of the list, which names the output file by its type number
        // alone.
        PARAMS params;
        // Ids of the rows still visible after filtering, in browser order. The HEX file, for
        // example, keeps 40 and 43 out of the eight ids that exist.
        std::vector<std::uint32_t> shown;
    } cases[] = {
        {ZYD_SVF_FILE_TYPE, ZYD_INVALID_FILE_TYPE, ZYD_INVALID_FILE_TYPE, "SVF Properties",
         {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "441"}, {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_OPERATION, "468"},
          {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_FREQUENCY, "10MHz"}, {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_VOLTAGE, "463"}},
         {44, 45, 46}},
        {ZYD_HEX_FILE_TYPE, ZYD_INVALID_FILE_TYPE, ZYD_INVALID_FILE_TYPE, "HEXOUT Properties",
         {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "340"}, {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_S_ADDR, "0x100"},
          {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_DIRECTION, "461"}},
         {40, 43}},
        // The start-address row stays hidden for raw programming data, though listed for it.
        {ZYD_RPD_FILE_TYPE, ZYD_INVALID_FILE_TYPE, ZYD_INVALID_FILE_TYPE, "RPD Properties",
         {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "429"}, {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_PUF_S_ADDR, "0x2000"},
          {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_BITSWAP, "1"}},
         {41, 47}},
        {ZYD_PERIPH_RPD_FILE_TYPE, ZYD_HPS_CORE_RBF_FILE_TYPE, ZYD_INVALID_FILE_TYPE, "RPD Properties",
         {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "436"}, {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_PUF_S_ADDR, "0x30"},
          {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_BITSWAP, "0"}},
         {41, 47}},
        {ZYD_SEC_RPD_FILE_TYPE, ZYD_JIC_FILE_TYPE, ZYD_INVALID_FILE_TYPE, "RPD Properties",
         {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "427"}, {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE, "438"},
          {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_BITSWAP, "0"}},
         {29}},
        // Under a periphery file of the CvP core: its secondary file's options.
        {ZYD_SEC_RPD_FILE_TYPE, ZYD_PERIPH_JIC_FILE_TYPE, ZYD_CVP_CORE_RBF_FILE_TYPE, "RPD Properties",
         {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "434"}, {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE, "438"},
          {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_BITSWAP, "1"}},
         {29}},
    };
    for (const auto& c : cases)
    {
        // Four cases have the title "RPD Properties", so the type number is added to narrow down
        // which one failed.
        SCOPED_TRACE(std::string(c.title) + " of type " + std::to_string(c.type));
        // The null cache switches the family filter off, which leaves type and tree place as the
        // only things that decide the rows.
        ZYD_DLG_OUTPUT_FILE_PROPERTIES dialog(root, nullptr, c.type, c.parent, c.grandparent);
        EXPECT_EQ(dialog.windowTitle().toStdString(), c.title);
        // The two cases of type 438 show that the place is followed: below 427 the bit swap reads
        // "0", which was never set there, and below 434 it reads the stored "1". Reading the wrong
        // parent would swap the results.
        EXPECT_EQ(dialog.get_params(), c.params);
        EXPECT_TRUE(ok_button(dialog)->isEnabled());
        // The full set of ids is the same for every case, whatever the type; only the visible part
        // checked next varies. A new property row has to be added to this list.
        EXPECT_EQ(dialog.get_all_properties(), (std::vector<std::uint32_t>{29, 40, 41, 43, 44, 45, 46, 47}));
        EXPECT_EQ(dialog.findChild<ZYD_PROPERTY_BROWSER*>("m_properties")->get_ids(false), c.shown);
    }
}

// A type without options opens with what the filter leaves and OK enabled; its list is refused.
TEST_F(OutputFileProperties, TypeWithoutOptionsGivesNoList)
{
    // The parent 427 is in the model, so the refusal comes from the map type itself and not from a
    // parent that cannot be found.
    ZYD_DLG_OUTPUT_FILE_PROPERTIES dialog(model_with_options(), nullptr, ZYD_MAP_FILE_TYPE, ZYD_JIC_FILE_TYPE,
                                          ZYD_INVALID_FILE_TYPE);
    EXPECT_TRUE(ok_button(dialog)->isEnabled());
    EXPECT_TRUE(dialog.get_params().empty());
    // Collected after get_params, so the count of one covers opening the dialog as well as asking
    // for the list.
    const auto errors = take_internal_errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].condition, "Invalid file type.");
}

// Both required fields are emptied in turn, the SVF frequency and the HEX start address, and then
// an empty frequency comes from the model instead of from an edit.
TEST_F(OutputFileProperties, OkFollowsTheRequiredText)
{
    const auto root = model_with_options();
    ZYD_DLG_OUTPUT_FILE_PROPERTIES svf(root, nullptr, ZYD_SVF_FILE_TYPE, ZYD_INVALID_FILE_TYPE, ZYD_INVALID_FILE_TYPE);
    auto* frequency = editor<QLineEdit>(svf, "frequency_edit");
    frequency->clear();
    EXPECT_FALSE(ok_button(svf)->isEnabled());
    // One letter is no frequency, yet it is enough: OK depends on the field having text, not on
    // what the text means.
    frequency->setText("x");
    EXPECT_TRUE(ok_button(svf)->isEnabled());

    ZYD_DLG_OUTPUT_FILE_PROPERTIES hex(root, nullptr, ZYD_HEX_FILE_TYPE, ZYD_INVALID_FILE_TYPE, ZYD_INVALID_FILE_TYPE);
    editor<QLineEdit>(hex, "start_edit")->clear();
    EXPECT_FALSE(ok_button(hex)->isEnabled());

    // A stored empty frequency opens with OK disabled.
    ZYD_FILE_ASSISTANT::get_file_options_element(ZYD_FILE_ASSISTANT::get_output_file_elements(root.get())[0])
        ->attribute.frequency.clear();
    // A new dialog is needed because the state at opening is tested here. No edit takes place, so
    // the button must be set from the stored text without waiting for a change signal.
    ZYD_DLG_OUTPUT_FILE_PROPERTIES empty(root, nullptr, ZYD_SVF_FILE_TYPE, ZYD_INVALID_FILE_TYPE, ZYD_INVALID_FILE_TYPE);
    EXPECT_FALSE(ok_button(empty)->isEnabled());
}

// A stored operation, voltage or direction outside its list shows no selection, and OK waits
// until one is picked; no internal error at any step.
TEST_F(OutputFileProperties, StoredValueOutsideTheListWaitsForAChoice)
{
    const auto root = model_with_options();
    const auto output_files = ZYD_FILE_ASSISTANT::get_output_file_elements(root.get());
    // Written straight into the attributes, over the 463 and 461 that model_with_options stored.
    // Elements 0 and 1 are the SVF and HEX files because they were added first.
    ZYD_FILE_ASSISTANT::get_file_options_element(output_files[0])->attribute.voltage = PGM_COMMON_XML_ENUM_UP;
    ZYD_FILE_ASSISTANT::get_file_options_element(output_files[1])->attribute.direction = PGM_COMMON_XML_ENUM_P;

    const struct
    {
        ZYD_FILE_TYPE type;
        const char* combo;
        // The pair expected once the first entry is picked. 462 and 460 differ from the values the
        // model was built with, so a match shows that the pick itself reached the list.
        std::pair<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM, std::string> picked;
    } cases[] = {
        {ZYD_SVF_FILE_TYPE, "voltage_combo", {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_VOLTAGE, "462"}},
        {ZYD_HEX_FILE_TYPE, "direction_combo", {ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_DIRECTION, "460"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.combo);
        ZYD_DLG_OUTPUT_FILE_PROPERTIES dialog(root, nullptr, c.type, ZYD_INVALID_FILE_TYPE, ZYD_INVALID_FILE_TYPE);
        auto* combo = editor<QComboBox>(dialog, c.combo);
        // -1 is Qt's index for no selection. Falling back to entry 0 would hide that the stored
        // value is not one of the choices.
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_FALSE(ok_button(dialog)->isEnabled());
        // Going from -1 to 0 is a real change, so the combo box sends its signal and the button
        // can be updated. With entry 0 already current, this call would send nothing.
        combo->setCurrentIndex(0);
        EXPECT_TRUE(ok_button(dialog)->isEnabled());
        // The list is asked for only after a choice exists, as a user could reach it only through
        // an enabled OK button.
        const PARAMS params = dialog.get_params();
        EXPECT_NE(std::find(params.begin(), params.end(), c.picked), params.end());
    }
}

// The start addresses show as the engine reads the stored text ("0x" hexadecimal, else decimal),
// in "0x%08X"; typed digits are hexadecimal and stored so; a field left as shown keeps the stored
// text, also one the engine cannot read.
TEST_F(OutputFileProperties, StartAddressesShowAndStoreWhatTheEngineReads)
{
    const struct
    {
        ZYD_FILE_TYPE type;
        const char* field;
        PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param;
        // Text as it lies in the setup model. "1000" has no prefix and is decimal, so it shows as
        // 0x000003E8; "A000" is neither form and shows unchanged; an empty text shows as an empty
        // field.
        const char* stored;
        const char* shown;
        const char* typed; // null: OK without an edit
        // The text the list must carry. Stored "1000" stays "1000" when nobody edits, but typing
        // the same four digits means hexadecimal and gives "0x00001000", which is 4096. Input
        // "0xffffffff" covers the largest 32-bit value and comes back with capital digits.
        const char* written;
    } cases[] = {
        {ZYD_HEX_FILE_TYPE, "start_edit", ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_S_ADDR, "0x100", "0x00000100", nullptr, "0x100"},
        {ZYD_HEX_FILE_TYPE, "start_edit", ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_S_ADDR, "1000", "0x000003E8", nullptr, "1000"},
        {ZYD_HEX_FILE_TYPE, "start_edit", ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_S_ADDR, "1000", "0x000003E8", "1000", "0x00001000"},
        {ZYD_HEX_FILE_TYPE, "start_edit", ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_S_ADDR, "0", "0x00000000", "A000", "0x0000A000"},
        {ZYD_HEX_FILE_TYPE, "start_edit", ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_S_ADDR, "0", "0x00000000", "0xffffffff", "0xFFFFFFFF"},
        {ZYD_HEX_FILE_TYPE, "start_edit", ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_S_ADDR, "A000", "A000", nullptr, "A000"},
        {ZYD_RPD_FILE_TYPE, "puf_start_edit", ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_PUF_S_ADDR, "", "", nullptr, ""},
        {ZYD_RPD_FILE_TYPE, "puf_start_edit", ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_PUF_S_ADDR, "8192", "0x00002000", "2000", "0x00002000"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.field) + " stored " + c.stored + " typed " + (c.typed ? c.typed : "nothing"));
        // Each case needs its own model, since the stored text differs from case to case and
        // several cases use the same output type.
        auto root = std::make_shared<PGM_COMMON_XML_ZYD_ZYD>();
        set(*root, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, std::to_string(ZYD_DB::get_xml_enum(c.type))}, {c.param, c.stored}});
        ZYD_DLG_OUTPUT_FILE_PROPERTIES dialog(root, nullptr, c.type, ZYD_INVALID_FILE_TYPE, ZYD_INVALID_FILE_TYPE);
        auto* field = editor<QLineEdit>(dialog, c.field);
        EXPECT_EQ(field->text().toStdString(), c.shown);
        if (c.typed != nullptr)
        {
            // Emptied first because key clicks insert at the cursor and would otherwise extend the
            // shown address. Real key events also pass through any validator on the field, which
            // setText does not consult.
            field->clear();
            QTest::keyClicks(field, c.typed);
        }
        const PARAMS params = dialog.get_params();
        // The list also holds the file type and the other options, so the address is looked up by
        // its parameter. The check for end() must come before the pair is read.
        const auto written = std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == c.param; });
        ASSERT_NE(written, params.end());
        EXPECT_EQ(written->second, c.written);
    }
}

// The PUF start address is offered to families 49 and 28 only; without a cache no family hides it.
TEST_F(OutputFileProperties, FamilyFilterNeedsTheCache)
{
    const auto root = model_with_options();
    auto cache = std::make_shared<ZYD_FRAME_WND_CACHE>();
    // Builds a new dialog for each call, so a family set in the cache just before is the one the
    // filter sees. The dialog is gone again when the ids are returned.
    const auto shown = [&](const std::shared_ptr<ZYD_FRAME_WND_CACHE>& with) {
        ZYD_DLG_OUTPUT_FILE_PROPERTIES dialog(root, with, ZYD_RPD_FILE_TYPE, ZYD_INVALID_FILE_TYPE, ZYD_INVALID_FILE_TYPE);
        return dialog.findChild<ZYD_PROPERTY_BROWSER*>("m_properties")->get_ids(false);
    };
    cache->m_family = DEV_FAMILY_ZERKVARN;
    // This family is not one of the two, so row 47 disappears while row 41, the bit swap, stays:
    // the filter works per row, not on the whole dialog.
    EXPECT_EQ(shown(cache), (std::vector<std::uint32_t>{41}));
    cache->m_family = DEV_FAMILY_QALKREN;
    EXPECT_EQ(shown(cache), (std::vector<std::uint32_t>{41, 47}));
    // The cache object still holds the family from above, but this dialog is given none. The
    // result must equal that of a family which is offered the row.
    EXPECT_EQ(shown(nullptr), (std::vector<std::uint32_t>{41, 47}));
}
} // namespace
