// The path editor: relative display under a project, absolute results, the chooser's filter to
// extension, and UTF-8 paths.
#include "gui_test.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "bfcq_native_file_dlg.h"
#include "fio_file_system.h"
#include "zyd_file_edit.h"
#include "zyd_property_browser.h"

namespace
{
using FileEdit = GuiTest;

// A path editor as the grid makes it, with its offered types and mode.
struct EDITOR
{
    // The property holds plain widget pointers and is never added to a browser here, so edit and
    // label take ownership of its two widgets. Members are initialised in declaration order, so
    // row has to stay declared before them. The cast relies on create_file_edit_property making a
    // ZYD_FILE_EDIT.
    EDITOR(const std::vector<FIO_FILE_TYPE>& types)
        : row(ZYD_PROPERTY_BROWSER::create_file_edit_property(1, "File:", "", types, QFileDialog::AnyFile)),
          edit(static_cast<ZYD_FILE_EDIT*>(row.widget)), label(row.label)
    {
    }
    ZYD_PROPERTY_BROWSER::PROPERTY row;
    std::unique_ptr<ZYD_FILE_EDIT> edit;
    std::unique_ptr<QWidget> label;
    QString text() const { return edit->path_edit()->text(); }
};

// Makes the next choosers accept the given file and filter. The responder copies both strings, but
// filters_seen is kept as a pointer, so its target must live until browse() returns.
void answer_with(const QString& file, const QString& filter, QStringList* filters_seen = nullptr)
{
    BFCQ_NATIVE_FILE_DLG::set_test_responder([=](const BFCQ_NATIVE_FILE_DLG& dialog) {
        if (filters_seen != nullptr)
            *filters_seen = dialog.nameFilters();
        return BFCQ_FILE_DLG_ANSWER{true, {file}, filter};
    });
}

TEST_F(FileEdit, ProjectRelativeOnScreenAbsoluteInValue)
{
    const std::string project = temporary_folder("project");
    EDITOR editor({FIO_SOF_FILE});
    app().get_ui_mgr()->set_project_directory(project);
    editor.edit->set_path(FIO_PATH(project + "/in/a.sof"));
    EXPECT_EQ(editor.text(), "in/a.sof");
    // The value is put together again from the project folder and the relative text on screen.
    EXPECT_EQ(editor.edit->get_path().fullpath(), project + "/in/a.sof");
    // Outside the project the text stays absolute.
    editor.edit->set_path(FIO_PATH("/elsewhere/b.sof"));
    EXPECT_EQ(editor.text(), "/elsewhere/b.sof");

    // Without a project a path shows as written and comes back unchanged: relative stays relative.
    app().get_ui_mgr()->set_project_directory("");
    // Without a project not even "in/.." is folded.
    editor.edit->set_path(FIO_PATH(project + "/in/../in/a.sof"));
    EXPECT_EQ(editor.text().toStdString(), project + "/in/../in/a.sof");
    for (const char* text : {"in/a.sof", "../b.sof", "/elsewhere/c.sof"})
    {
        editor.edit->set_path(FIO_PATH(text));
        EXPECT_EQ(editor.text(), text);
        EXPECT_EQ(editor.edit->get_path().text(), text);
    }
    // Text of blanks alone counts as no path.
    editor.edit->path_edit()->setText("  \t ");
    EXPECT_TRUE(editor.edit->get_path().empty());
}

TEST_F(FileEdit, TypingEmitsNothingAndAChosenFileGetsTheFiltersExtension)
{
    const std::string project = temporary_folder("project");
    EDITOR editor({FIO_SOF_FILE, FIO_POF_FILE});
    QSignalSpy changed(editor.edit.get(), SIGNAL(fileEditTextChanged(const QString&)));
    QTest::keyClicks(editor.edit->path_edit(), "typed.sof");
    // Typing is silent, so the single signal counted later comes from browse() alone.
    EXPECT_EQ(changed.count(), 0);

    app().get_ui_mgr()->set_project_directory(project);
    QStringList filters;
    // The chosen name has no extension and the filter is the second one offered, so .pof must come
    // from the selected filter and not from the first type.
    answer_with(QString::fromStdString(project + "/out/chosen"), "Programmer Object File (*.pof)", &filters);
    editor.edit->browse();
    EXPECT_EQ(filters, (QStringList{"SRAM Object File (*.sof)", "Programmer Object File (*.pof)"}));
    EXPECT_EQ(editor.text(), "out/chosen.pof");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), "out/chosen.pof");
    EXPECT_EQ(editor.edit->get_path().fullpath(), project + "/out/chosen.pof");
}

TEST_F(FileEdit, NoTypesAddNoExtensionAndAnUnknownFilterChangesNothing)
{
    EDITOR untyped({});
    // With no types offered there is no filter to match, so an empty one is accepted and the name
    // stays as chosen.
    answer_with("/data/plain.bin", "");
    untyped.edit->browse();
    EXPECT_EQ(untyped.text(), "/data/plain.bin");

    EDITOR typed({FIO_SOF_FILE});
    typed.edit->path_edit()->setText("/data/kept.sof");
    // This filter belongs to none of the offered types. The choice is dropped, the old text stays,
    // and an internal error is reported.
    answer_with("/data/other", "Something Else (*.x)");
    typed.edit->browse();
    EXPECT_EQ(typed.text(), "/data/kept.sof");
    const auto errors = take_internal_errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].condition, "selected_file_type != FIO_INVALID_FILE");
}

// A cancelled chooser keeps the text; the folder it opened in stays current.
TEST_F(FileEdit, CancelKeepsTheTextButTheFolderStaysCurrent)
{
    const std::string folder = temporary_folder("start");
    EDITOR editor({FIO_SOF_FILE});
    editor.edit->path_edit()->setText(QString::fromStdString(folder + "/a.sof"));
    QString opened_in;
    // The current directory is read while the chooser is open, which shows that browse() changes
    // it beforehand to the folder of the text. The default answer stands for Cancel.
    BFCQ_NATIVE_FILE_DLG::set_test_responder([&](const BFCQ_NATIVE_FILE_DLG&) {
        opened_in = QString::fromStdString(FIO_FILE_SYSTEM::get_current_directory());
        return BFCQ_FILE_DLG_ANSWER{};
    });
    editor.edit->browse();
    EXPECT_EQ(editor.text().toStdString(), folder + "/a.sof");
    EXPECT_EQ(opened_in.toStdString(), folder);
    EXPECT_EQ(FIO_FILE_SYSTEM::get_current_directory(), folder);
}

// Non-ASCII letters keep their bytes through display, the grid's value and a chosen file.
TEST_F(FileEdit, NonAsciiPathsRoundTripAsUtf8)
{
    // The bytes are written as escapes, so the test does not depend on the source file's encoding.
    const std::string folder = temporary_folder("d\xC3\xA9j\xC3\xA0");
    const std::string file = folder + "/caf\xC3\xA9.sof";
    ZYD_PROPERTY_BROWSER browser;
    ASSERT_TRUE(browser.add_property(
        ZYD_PROPERTY_BROWSER::create_file_edit_property(1, "File:", "", {FIO_SOF_FILE}, QFileDialog::AnyFile)));
    ASSERT_TRUE(browser.set_widget_value(1, QString::fromStdString(file)));
    EXPECT_EQ(browser.get_widget_value(1).toStdString(), file);

    auto* edit = static_cast<ZYD_FILE_EDIT*>(browser.get_widget(1));
    // The literal is split because a hex escape takes in every hex digit that follows: "\xBCber"
    // would also swallow the b and the e.
    answer_with(QString::fromStdString(folder + "/\xC3\xBC" "ber"), "SRAM Object File (*.sof)");
    edit->browse();
    EXPECT_EQ(edit->get_path().fullpath(), folder + "/\xC3\xBC" "ber.sof");
}
} // namespace
