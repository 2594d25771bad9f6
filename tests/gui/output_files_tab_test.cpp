// The Output Files tab: the shared directory and base name, the Edit button and the options
// dialog, expanding checked rows, the directory chooser, and descriptions shown whole.
#include "gui_test.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

#include <functional>
#include <memory>

#include "bfcq_native_file_dlg.h"
#include "fio_file_system.h"
#include "output_tree.h"
#include "zyd_dlg_output_file_properties.h"
#include "zyd_frame_wnd.h"
#include "zyd_model_output_files.h"
#include "zyd_tab_output_files.h"
#include "zyd_tree_output_files.h"

namespace
{
using output_tree::output_files;
using output_tree::set_checked;

// Fixture around one tab that is built on first use. All accessors go through tab(), so whatever
// the tab reads when it is built, such as the current or project directory, must be set before the
// first accessor call. The setup model and cache are shared with the tab, which lets a test check
// what an edit stored or change the data behind the tab's back and refresh.
class OutputFilesTab : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Set before any tab exists, as the tree is filled from the cache's mode. This mode offers
        // the JTAG indirect, raw programming data and CvP core types used below.
        cache->m_config_mode = PGMIO_CONFIG_SCHEME_AS_X4;
    }
    // After m_tab.reset() the next call builds a new tab over whatever zyd and cache hold by then.
    // Widget pointers and model indexes from the old tab are dead from that point.
    ZYD_TAB_OUTPUT_FILES& tab()
    {
        if (m_tab == nullptr)
        {
            m_tab = std::make_unique<ZYD_TAB_OUTPUT_FILES>(zyd, cache, nullptr, Qt::WindowFlags());
            m_tab->refresh();
        }
        return *m_tab;
    }
    QLineEdit* name_edit() { return tab().findChild<QLineEdit*>("m_name_edit"); }
    QLineEdit* directory_edit() { return tab().findChild<QLineEdit*>("m_directory_edit"); }
    QPushButton* edit_button() { return tab().findChild<QPushButton*>("m_edit_button"); }
    ZYD_TREE_OUTPUT_FILES* tree() { return tab().findChild<ZYD_TREE_OUTPUT_FILES*>("m_file_type_tree"); }
    // The cast holds only while the tree shows the model directly; a proxy model in between would
    // make it null.
    ZYD_MODEL_OUTPUT_FILES& model() { return *qobject_cast<ZYD_MODEL_OUTPUT_FILES*>(tree()->model()); }
    void select(const std::vector<ZYD_FILE_TYPE>& branch) { tree()->setCurrentIndex(output_tree::row(model(), branch)); }
    // Sends the event straight to the widget, so the result does not depend on a visible or active
    // window. sendEvent handles it before returning, which is why the event may live on the stack.
    static void lose_focus(QWidget* widget)
    {
        QFocusEvent event(QEvent::FocusOut);
        QApplication::sendEvent(widget, &event);
    }
    std::string files() { return output_files(*zyd); }

    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd = std::make_shared<PGM_COMMON_XML_ZYD_ZYD>();
    std::shared_ptr<ZYD_FRAME_WND_CACHE> cache = std::make_shared<ZYD_FRAME_WND_CACHE>();
    std::unique_ptr<ZYD_TAB_OUTPUT_FILES> m_tab;
};

TEST_F(OutputFilesTab, NewTabShowsTheDefaultNameAndDirectory)
{
    const std::string folder = temporary_folder("work");
    // Has to come before name_edit(), whose call builds the tab and with it the default directory.
    FIO_FILE_SYSTEM::set_current_directory(folder);
    EXPECT_EQ(name_edit()->text(), "output_file");
    EXPECT_EQ(directory_edit()->text().toStdString(), folder);
    EXPECT_EQ(cache->m_output_directory, folder);
    EXPECT_FALSE(edit_button()->isEnabled());

    // The second tab is built under a project directory. The default is then "." and not the full
    // path, even though the cache still holds the folder from the first tab.
    m_tab.reset();
    app().get_ui_mgr()->set_project_directory(temporary_folder("project"));
    EXPECT_EQ(directory_edit()->text(), ".");
}

// An emptied field is stored at once ("." for the directory) and takes its default back when it
// loses the focus.
TEST_F(OutputFilesTab, EmptiedFieldsTakeTheirDefaultOnFocusOut)
{
    const std::string folder = temporary_folder("work");
    FIO_FILE_SYSTEM::set_current_directory(folder);
    // A checked type is needed so that an output file exists in which the stored name and
    // directory can be seen.
    ASSERT_TRUE(set_checked(model(), {ZYD_JIC_FILE_TYPE}, true));
    directory_edit()->clear();
    name_edit()->clear();
    EXPECT_EQ(cache->m_output_directory, ".");
    // The empty name goes to the output file as it is, and its memory map keeps just the suffix
    // "_jic".
    EXPECT_EQ(files(), "427:@.[437:_jic]");
    // The field itself stays empty although "." is stored, so text does not appear under the
    // user's cursor in the middle of an edit.
    EXPECT_EQ(directory_edit()->text(), "");

    lose_focus(directory_edit());
    lose_focus(name_edit());
    EXPECT_EQ(directory_edit()->text().toStdString(), folder);
    EXPECT_EQ(files(), "427:output_file@" + folder + "[437:output_file_jic]");
}

// A loaded setup shows its first output file's name and directory (project-relative), and every
// output file takes them.
TEST_F(OutputFilesTab, RefreshShowsTheFirstOutputFile)
{
    const std::string project = temporary_folder("project");
    app().get_ui_mgr()->set_project_directory(project);
    // Builds the tab while the model is still empty, so the values checked below can only come
    // from the later refresh.
    tab();
    output_tree::add_output_file(*zyd, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "427"}, {ZYD_CMD_PARAM_OUTPUT_FILE_NAME, "first"},
                                        {ZYD_CMD_PARAM_OUTPUT_FILE_DIRECTORY, project + "/out"}});
    // A different name and a directory outside the project, to show that the second file's own
    // values give way to those of the first.
    output_tree::add_output_file(*zyd, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "429"}, {ZYD_CMD_PARAM_OUTPUT_FILE_NAME, "second"},
                                        {ZYD_CMD_PARAM_OUTPUT_FILE_DIRECTORY, "/else"}});
    tab().refresh();
    EXPECT_EQ(name_edit()->text(), "first");
    EXPECT_EQ(directory_edit()->text(), "out");
    // "first" and "out" are now in both files. The memory map 437 was not in the added data; it
    // comes with the JTAG indirect file by default.
    EXPECT_EQ(files(), "427:first@out[437:first_jic] 429:first@out");
}

TEST_F(OutputFilesTab, EditButtonForCheckedTypesWithOptions)
{
    const struct
    {
        // Branches to check, in this order. A parent must precede its child, because rows below an
        // unchecked row are disabled.
        std::vector<std::vector<ZYD_FILE_TYPE>> checked;
        std::vector<ZYD_FILE_TYPE> selected;
        bool enabled;
    } cases[] = {
        {{}, {ZYD_RPD_FILE_TYPE}, false},
        {{{ZYD_RPD_FILE_TYPE}}, {ZYD_RPD_FILE_TYPE}, true},
        {{{ZYD_JIC_FILE_TYPE}}, {ZYD_JIC_FILE_TYPE, ZYD_MAP_FILE_TYPE}, false}, // checked, without options
        {{{ZYD_JIC_FILE_TYPE}, {ZYD_JIC_FILE_TYPE, ZYD_SEC_RPD_FILE_TYPE}}, {ZYD_JIC_FILE_TYPE, ZYD_SEC_RPD_FILE_TYPE}, true},
        {{{ZYD_JIC_FILE_TYPE}}, {ZYD_JIC_FILE_TYPE}, false},
    };
    EXPECT_FALSE(edit_button()->isEnabled()) << "nothing selected";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.selected.back()));
        // The old tab goes before the model is replaced; model() or select() then builds one over
        // the new, empty model. Without this, checks from the previous case would remain.
        m_tab.reset();
        zyd = std::make_shared<PGM_COMMON_XML_ZYD_ZYD>();
        for (const auto& branch : c.checked)
            ASSERT_TRUE(set_checked(model(), branch, true));
        select(c.selected);
        // Makes sure a row really is selected, so that a disabled button is due to the row and not
        // to a missing selection.
        ASSERT_TRUE(tree()->selectionModel()->hasSelection());
        EXPECT_EQ(edit_button()->isEnabled(), c.enabled);
    }
    // A rebuild clears the selection and disables the button with it.
    tab().refresh();
    EXPECT_FALSE(edit_button()->isEnabled());
}

// Edit runs the options dialog of the selected row; Cancel writes nothing, OK writes its list.
TEST_F(OutputFilesTab, EditWritesTheDialogsOptionsOnOkOnly)
{
    ASSERT_TRUE(set_checked(model(), {ZYD_RPD_FILE_TYPE}, true));
    select({ZYD_RPD_FILE_TYPE});
    ASSERT_TRUE(edit_button()->isEnabled());
    // Points into the setup model and is read after both rounds. That works because nothing in the
    // loop unchecks the type or rebuilds the tree.
    PGM_COMMON_XML_ZYD_FILE_OPTIONS* options =
        ZYD_FILE_ASSISTANT::get_file_options_element(ZYD_FILE_ASSISTANT::get_output_file_elements(zyd.get())[0]);
    ASSERT_NE(options, nullptr);

    // Cancel runs first, while the options still have their initial values. After an OK the
    // written values would remain, and the check for Cancel could not tell the difference.
    for (const bool accept : {false, true})
    {
        QString title;
        // Must be queued before the click: the click does not return until the modal dialog
        // closes, and the timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<ZYD_DLG_OUTPUT_FILE_PROPERTIES*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            dialog->findChild<QComboBox*>("bitswap_combo")->setCurrentIndex(1);
            dialog->findChild<QLineEdit*>("puf_start_edit")->setText("0x40");
            auto* buttons = dialog->findChild<QDialogButtonBox*>("m_button_box");
            buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        edit_button()->click();
        // The title is filled in by the timer's code, so this also shows that the dialog did open,
        // in the Cancel round too.
        EXPECT_EQ(title, "RPD Properties");
        EXPECT_EQ(options->attribute.bitswap, accept);
        EXPECT_EQ(options->attribute.puf_s_addr, accept ? "0x00000040" : "0"); // addresses are stored "0x%08X"
    }
}

TEST_F(OutputFilesTab, CheckedRowsShowTheirChildren)
{
    // This index is kept across the check changes because they alter rows without rebuilding the
    // tree. After the refresh further down, the rows are looked up again.
    const QModelIndex jic = output_tree::row(model(), {ZYD_JIC_FILE_TYPE});
    EXPECT_FALSE(tree()->isExpanded(jic));
    ASSERT_TRUE(set_checked(model(), {ZYD_JIC_FILE_TYPE}, true));
    EXPECT_TRUE(tree()->isExpanded(jic));
    ASSERT_TRUE(set_checked(model(), {ZYD_JIC_FILE_TYPE}, false));
    EXPECT_FALSE(tree()->isExpanded(jic));

    // After a rebuild every checked row is expanded again, at every depth.
    ASSERT_TRUE(set_checked(model(), {ZYD_CVP_CORE_RBF_FILE_TYPE}, true));
    ASSERT_TRUE(set_checked(model(), {ZYD_CVP_CORE_RBF_FILE_TYPE, ZYD_PERIPH_JIC_FILE_TYPE}, true));
    tab().refresh();
    EXPECT_TRUE(tree()->isExpanded(output_tree::row(model(), {ZYD_CVP_CORE_RBF_FILE_TYPE})));
    EXPECT_TRUE(tree()->isExpanded(output_tree::row(model(), {ZYD_CVP_CORE_RBF_FILE_TYPE, ZYD_PERIPH_JIC_FILE_TYPE})));
}

// The chooser opens in the field's directory and leaves it current; a chosen one is shown.
TEST_F(OutputFilesTab, DirectoryChooser)
{
    const std::string start = temporary_folder("start");
    const std::string chosen = temporary_folder("chosen");
    directory_edit()->setText(QString::fromStdString(start));
    // Any directory other than start will do; it makes the move to the field's directory visible
    // in the check after the click.
    FIO_FILE_SYSTEM::set_current_directory("/");
    // The responder answers in place of the native dialog, so the click returns without a user.
    // The empty answer means that nothing was chosen, and the field must keep its text.
    BFCQ_NATIVE_FILE_DLG::set_test_responder([](const BFCQ_NATIVE_FILE_DLG& dialog) {
        EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
        return BFCQ_FILE_DLG_ANSWER{};
    });
    tab().findChild<QPushButton*>("m_browse_button")->click();
    EXPECT_EQ(directory_edit()->text().toStdString(), start);
    EXPECT_EQ(FIO_FILE_SYSTEM::get_current_directory(), start);

    BFCQ_NATIVE_FILE_DLG::set_test_responder([&](const BFCQ_NATIVE_FILE_DLG&) {
        return BFCQ_FILE_DLG_ANSWER{true, {QString::fromStdString(chosen)}, QString()};
    });
    tab().findChild<QPushButton*>("m_browse_button")->click();
    // The chosen folder is shown and stored with a slash at its end.
    EXPECT_EQ(directory_edit()->text().toStdString(), chosen + "/");
    EXPECT_EQ(cache->m_output_directory, chosen + "/");
}
// At the window's default width no description is cut, in any family and mode, collapsed rows
// included; in a narrower column a cut description shows whole in its row's tooltip.
using OutputFilesTree = GuiTest;

TEST_F(OutputFilesTree, DescriptionsAreNotCutAndTheTooltipGivesACutOneWhole)
{
    ZYD_FRAME_WND window(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
    window.resize(960, 680);
    // The window must be shown for the layout to give the tree its real width; the column
    // measurements below depend on it.
    window.show();
    auto* families = window.findChild<QComboBox*>("m_family_combo");
    auto* modes = window.findChild<QComboBox*>("m_mode_combo");
    auto* tree = window.findChild<ZYD_TREE_OUTPUT_FILES*>("m_file_type_tree");
    // Visits rows depth first, parents before children. The inner function is a std::function
    // because a lambda cannot call itself by name while its type is still being deduced.
    const auto for_each_description = [&](const std::function<void(const QModelIndex&)>& look) {
        const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int row = 0; row < tree->model()->rowCount(parent); ++row)
            {
                const QModelIndex index = tree->model()->index(row, 0, parent);
                look(index);
                walk(index);
            }
        };
        walk(QModelIndex());
    };
    int rows = 0;
    for (int family = 0; family < families->count(); ++family)
    {
        families->setCurrentIndex(family);
        // The count is read after the family was changed and again on each pass, so a mode list
        // that depends on the family is covered in full.
        for (int mode = 0; mode < modes->count(); ++mode)
        {
            modes->setCurrentIndex(mode);
            // Repeated for every mode. A row below a collapsed parent has an empty visualRect, so
            // its width of 0 would fail the check.
            tree->expandAll();
            for_each_description([&](const QModelIndex& index) {
                ++rows;
                // visualRect leaves out the indentation, so deeper rows have less room, while the
                // size hint is the width the whole text needs.
                EXPECT_GE(tree->visualRect(index).width(), tree->sizeHintForIndex(index).width())
                    << families->itemText(family).toStdString() << ", " << modes->itemText(mode).toStdString() << ": "
                    << index.data().toString().toStdString();
            });
        }
    }
    // Guards the loops themselves: with empty combo boxes or trees no width would be compared and
    // the test would pass without checking anything.
    EXPECT_GT(rows, 100);

    tree->header()->resizeSection(0, 120);
    const QModelIndex first = tree->model()->index(0, 0);
    // The tooltip check means something only if the text is cut, so the narrow column has to prove
    // too small first.
    ASSERT_LT(tree->visualRect(first).width(), tree->sizeHintForIndex(first).width());
    QHelpEvent help(QEvent::ToolTip, tree->visualRect(first).center(),
                    tree->viewport()->mapToGlobal(tree->visualRect(first).center()));
    // Item views handle tooltips in their viewport, so the event goes there, with its position in
    // viewport coordinates.
    QApplication::sendEvent(tree->viewport(), &help);
    // The whole description comes first and the row's own tooltip text from the model follows at
    // the end, so neither replaces the other.
    EXPECT_TRUE(QToolTip::text().startsWith(first.data().toString())) << QToolTip::text().toStdString();
    EXPECT_TRUE(QToolTip::text().endsWith(first.data(Qt::ToolTipRole).toString()));
}
} // namespace
