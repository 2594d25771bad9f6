// The property grid: values as text per row kind, placing rows in groups and loose grids, hiding.
#include "gui_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

#include "zyd_file_edit.h"
#include "zyd_property_browser.h"

namespace
{
using PropertyBrowser = GuiTest;
using BROWSER = ZYD_PROPERTY_BROWSER;

// The combo row takes and gives the number of a key, not its text, so the cases below set "460"
// and "461" and never "Down" or "Up".
const std::map<PGM_COMMON_XML_ENUM, std::string> DIRECTIONS{{PGM_COMMON_XML_ENUM_DOWN, "Down"},
                                                             {PGM_COMMON_XML_ENUM_UP, "Up"}};

// For rows that no browser took: a refused row still belongs to the test that made it. The label
// may be null, as a check row has none, and deleting null does nothing.
void delete_row(const BROWSER::PROPERTY& row)
{
    delete row.label;
    delete row.widget;
}

TEST_F(PropertyBrowser, ValuesReadAndWrittenAsTextPerRowKind)
{
    BROWSER browser;
    ASSERT_TRUE(browser.add_property(BROWSER::create_bool_property(1, "Bool:", "tip")));
    ASSERT_TRUE(browser.add_property(BROWSER::create_combo_property(2, "Direction:", "tip", DIRECTIONS)));
    ASSERT_TRUE(browser.add_property(BROWSER::create_line_edit_property(3, "Line:", "tip")));
    ASSERT_TRUE(browser.add_property(BROWSER::create_check_property(4, "Check", "tip")));
    ASSERT_TRUE(browser.add_property(BROWSER::create_file_edit_property(5, "File:", "tip", {}, QFileDialog::AnyFile)));

    // The cases run in order on one browser, so each starts from what the one before left. Setting
    // "999" must follow "461", since the old selection is what it reads back. For the bool row
    // only "1", "ON" and "on" read back as "1"; "On" differs in case alone and gives "0".
    const struct
    {
        std::uint32_t id;
        const char* set;
        const char* read;
    } cases[] = {
        {1, "1", "1"}, {1, "ON", "1"}, {1, "on", "1"}, {1, "On", "0"}, {1, "yes", "0"}, {1, "", "0"},
        {2, "460", "460"}, {2, "461", "461"},
        {2, "999", "461"}, // no item carries it: the selection stays
        {3, "6MHz", "6MHz"}, {3, "", ""},
        {4, "1", "1"}, {4, "off", "0"},
        // Without a project a path comes back as written, a relative one relative.
        {5, "/tmp/a b/c.sof", "/tmp/a b/c.sof"}, {5, "/tmp/x/../c.sof", "/tmp/x/../c.sof"}, {5, "keys/c.pem", "keys/c.pem"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("row ") + std::to_string(c.id) + " set " + c.set);
        // The result is true for texts the row can't use as well: "yes" and "999" both pass here.
        // It tells that the id has a row, not that the text was taken, so the value has to be read
        // back.
        EXPECT_TRUE(browser.set_widget_value(c.id, QString::fromUtf8(c.set)));
        EXPECT_EQ(browser.get_widget_value(c.id).toStdString(), c.read);
    }
    // No row has the id 99, and this is what makes the setter give false.
    EXPECT_FALSE(browser.set_widget_value(99, "1"));
    // A path editor holding blanks gives the empty text.
    static_cast<ZYD_FILE_EDIT*>(browser.get_widget(5))->path_edit()->setText("  ");
    EXPECT_EQ(browser.get_widget_value(5), "");
}

TEST_F(PropertyBrowser, KeySelectorRowRefusesAValueAndKeepsItsKey)
{
    BROWSER browser;
    ASSERT_TRUE(browser.add_property(BROWSER::create_key_entry_edit_property(125, "Key:", "tip", 256, "")));
    // The refusal gives false and also records exactly one internal error. Its condition text is
    // compared word for word, so a change of the message must be made here too.
    EXPECT_FALSE(browser.set_widget_value(125, "key1"));
    const auto errors = take_internal_errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].condition, "Should not set key entry property due to security concern");
    EXPECT_EQ(browser.get_widget_value(125), "");
}

TEST_F(PropertyBrowser, FactoriesNameEditorsByLabelAndPutTooltipsOnLabels)
{
    // These rows are never handed to a browser, so the test looks at the bare result of the
    // factories and deletes the widgets itself at the end.
    const BROWSER::PROPERTY line = BROWSER::create_line_edit_property(3, "Line:", "line tip");
    const BROWSER::PROPERTY check = BROWSER::create_check_property(4, "Check", "check tip");
    const BROWSER::PROPERTY file = BROWSER::create_file_edit_property(5, "File:", "file tip", {FIO_SOF_FILE},
                                                                      QFileDialog::ExistingFile);
    // The object name is the label with its colon, so a lookup by name must use "Line:" and not
    // "Line".
    EXPECT_EQ(line.widget->objectName(), "Line:");
    EXPECT_EQ(static_cast<QLabel*>(line.label)->text(), "Line:");
    EXPECT_EQ(line.label->toolTip(), "line tip");
    // A check row carries its text and its tooltip on the box itself; code that walks over rows
    // must expect a null label.
    EXPECT_EQ(check.label, nullptr);
    EXPECT_EQ(static_cast<QCheckBox*>(check.widget)->text(), "Check");
    EXPECT_EQ(check.widget->toolTip(), "check tip");
    // The name goes to the line edit inside the file editor, not to the editor that the row holds
    // as its widget.
    EXPECT_EQ(static_cast<ZYD_FILE_EDIT*>(file.widget)->path_edit()->objectName(), "File:");
    for (const auto& row : {line, check, file})
        delete_row(row);
}

TEST_F(PropertyBrowser, GroupRepeatingOrReusingAnIdIsRefusedWhole)
{
    BROWSER browser;
    ASSERT_TRUE(browser.add_property_group("First", {BROWSER::create_line_edit_property(1, "A:", "")}));

    // Both groups are kept in named vectors, because the widgets must still be reachable for
    // deletion after the refusal. Each one begins with a row that would be fine alone (ids 2 and
    // 3) and fails at its second row.
    const std::vector<BROWSER::PROPERTY> repeated{BROWSER::create_line_edit_property(2, "B:", ""),
                                                  BROWSER::create_line_edit_property(2, "C:", "")};
    const std::vector<BROWSER::PROPERTY> reused{BROWSER::create_line_edit_property(3, "D:", ""),
                                                BROWSER::create_line_edit_property(1, "E:", "")};
    EXPECT_FALSE(browser.add_property_group("Second", repeated));
    EXPECT_FALSE(browser.add_property_group("Third", reused));
    // Neither 2 nor 3 is left behind and no second group box exists, so the ids are checked before
    // anything is added.
    EXPECT_EQ(browser.get_ids(true), (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(browser.findChildren<QGroupBox*>().size(), 1);
    for (const auto& row : repeated)
        delete_row(row);
    for (const auto& row : reused)
        delete_row(row);
}

// Loose rows gather in one grid until a group follows; a row without id is shown and unreachable.
TEST_F(PropertyBrowser, LooseRowsAfterAGroupStartANewGrid)
{
    BROWSER browser;
    ASSERT_TRUE(browser.add_property(BROWSER::create_line_edit_property(1, "A:", "")));
    ASSERT_TRUE(browser.add_property_group("Group", {BROWSER::create_line_edit_property(2, "B:", "")}));
    // Kept in a variable because a row without an id can't be asked for later; its widget pointer
    // is the only way to find it in the grid.
    const BROWSER::PROPERTY anonymous = BROWSER::create_line_edit_property(BROWSER::NO_ID, "C:", "");
    ASSERT_TRUE(browser.add_property(anonymous));
    ASSERT_TRUE(browser.add_property(BROWSER::create_check_property(4, "D", "")));
    // Id 4 is already the check box. The refused row is deleted at once and must not show up in
    // the layout counted below.
    const BROWSER::PROPERTY duplicate = BROWSER::create_line_edit_property(4, "E:", "");
    EXPECT_FALSE(browser.add_property(duplicate));
    delete_row(duplicate);

    auto* layout = qobject_cast<QVBoxLayout*>(browser.layout());
    // Three entries in the order of adding: the grid with A, the group box, and a second grid
    // shared by C and D. Had D opened a grid of its own, there would be four.
    ASSERT_EQ(layout->count(), 3);
    auto* first = qobject_cast<QGridLayout*>(layout->itemAt(0)->layout());
    auto* last = qobject_cast<QGridLayout*>(layout->itemAt(2)->layout());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(qobject_cast<QGroupBox*>(layout->itemAt(1)->widget()), nullptr);
    ASSERT_NE(last, nullptr);
    // Row 0 of each grid stays empty; a check box spans the row from column 0.
    EXPECT_EQ(first->itemAtPosition(1, 1)->widget()->objectName(), "A:");
    EXPECT_EQ(last->itemAtPosition(1, 1)->widget(), anonymous.widget);
    EXPECT_EQ(last->itemAtPosition(2, 0)->widget()->objectName(), "D");
    // The same box answers at column 0 and column 1, which is how a span of two columns shows in a
    // grid layout.
    EXPECT_EQ(last->itemAtPosition(2, 1)->widget()->objectName(), "D");

    EXPECT_EQ(browser.get_ids(true), (std::vector<std::uint32_t>{1, 2, 4}));
    // A widget that is shown without an id gives NO_ID, while a row with an id maps back from
    // widget to id.
    EXPECT_EQ(browser.get_id_by_widget(anonymous.widget), BROWSER::NO_ID);
    EXPECT_EQ(browser.get_id_by_widget(browser.get_widget(2)), 2u);
    // An unknown id gives an empty row of type NONE with a null widget, so callers can test the
    // result instead of asking first.
    EXPECT_EQ(browser.get_property(77).type, BROWSER::NONE);
    EXPECT_EQ(browser.get_property(77).widget, nullptr);
}

TEST_F(PropertyBrowser, HidingRowsAndGroups)
{
    BROWSER browser;
    ASSERT_TRUE(browser.add_property(BROWSER::create_line_edit_property(1, "Loose:", "")));
    ASSERT_TRUE(browser.add_property_group("All", {BROWSER::create_line_edit_property(2, "A:", ""),
                                                   BROWSER::create_check_property(3, "B", "")}));
    ASSERT_TRUE(browser.add_property_group("Some", {BROWSER::create_line_edit_property(4, "C:", ""),
                                                    BROWSER::create_line_edit_property(5, "D:", "")}));
    ASSERT_TRUE(browser.add_property_group("Empty", {}));

    // Hides the loose row, both rows of "All" and one of the two in "Some", which leaves id 5 as
    // the one visible row.
    for (std::uint32_t id : {1u, 2u, 3u, 4u})
        EXPECT_TRUE(browser.hide_property(id)) << id;
    EXPECT_FALSE(browser.hide_property(42));

    // The flag decides whether hidden rows are listed: false gives just 5, true gives all five.
    EXPECT_EQ(browser.get_ids(false), (std::vector<std::uint32_t>{5}));
    EXPECT_EQ(browser.get_ids(true), (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(browser.get_properties(false).size(), 1u);
    // A hidden row stays registered and can still be fetched by its id; its editor is disabled and
    // its label hidden.
    EXPECT_EQ(browser.get_property(2).widget, browser.get_widget(2));
    EXPECT_FALSE(browser.get_widget(2)->isEnabled());
    EXPECT_TRUE(browser.get_property(2).label->isHidden());

    // Works from the state of the rows, so it has to come after they are hidden. "All" has no
    // visible row left and "Empty" never had one, so both go; "Some" stays because of row 5.
    browser.hide_property_group();
    EXPECT_TRUE(browser.is_property_group_hidden("All"));
    EXPECT_FALSE(browser.is_property_group_hidden("Some"));
    EXPECT_TRUE(browser.is_property_group_hidden("Empty"));
    // Titles are compared with their case. False is also the answer for a title that no group has,
    // so it does not prove that the group exists.
    EXPECT_FALSE(browser.is_property_group_hidden("all"));
    EXPECT_FALSE(browser.is_property_group_hidden("Missing"));
    // The loose grid stays: its hidden row is all it holds, and it is not a group.
    auto* layout = qobject_cast<QVBoxLayout*>(browser.layout());
    EXPECT_NE(qobject_cast<QGridLayout*>(layout->itemAt(0)->layout()), nullptr);
}
} // namespace
