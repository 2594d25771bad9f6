// The Input Files tab: its buttons, file dialogs, removal question and the properties dialog it
// runs, with the key name and key file kept unless the user picks another key.
#include "input_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>

#include <filesystem>

#include "bfcq_native_file_dlg.h"
#include "zyd_dlg_sof_properties.h"
#include "zyd_file_edit.h"
#include "zyd_key_entry_edit.h"
#include "zyd_model_input_files.h"
#include "zyd_property_browser.h"
#include "zyd_tab_input_files.h"
#include "zyd_tree_input_files.h"

namespace
{
using namespace input_files;

class InputFilesTab : public InputFilesTest
{
protected:
    ZYD_TAB_INPUT_FILES& tab()
    {
        if (m_tab == nullptr)
        {
            m_tab = std::make_unique<ZYD_TAB_INPUT_FILES>(zyd, cache, nullptr, Qt::WindowFlags());
            m_tab->refresh();
            m_tab->update_input_file_types();
        }
        return *m_tab;
    }
    ZYD_TREE_INPUT_FILES& tree() { return *tab().findChild<ZYD_TREE_INPUT_FILES*>("m_input_file_tree"); }
    QPushButton* button(const char* name) { return tab().findChild<QPushButton*>(name); }
    // The enabled state of the five buttons, "1" or "0": add bitstream, add raw data, add file,
    // remove, properties.
    std::string buttons()
    {
        std::string text;
        for (const char* name : {"m_add_bitstream_button", "m_add_raw_data_button", "m_add_file_button",
                                 "m_remove_button", "m_properties_button"})
            text += button(name)->isEnabled() ? "1" : "0";
        return text;
    }
    void select(int row, int child = -1)
    {
        const QModelIndex top = tree().model()->index(row, 0);
        tree().setCurrentIndex(child < 0 ? top : tree().model()->index(child, 0, top));
    }
    std::string current() { return tree().currentIndex().data().toString().toStdString(); }
    // The answer of every file dialog, and what the last one offered.
    void answer_file_dialogs(bool accepted, const QStringList& files)
    {
        BFCQ_NATIVE_FILE_DLG::set_test_responder([this, accepted, files](const BFCQ_NATIVE_FILE_DLG& dialog) {
            offered = dialog.nameFilters();
            title = dialog.windowTitle();
            mode = dialog.fileMode();
            return BFCQ_FILE_DLG_ANSWER{accepted, files, {}};
        });
    }
    void add_image(const std::string& path) { ASSERT_NE(tree().input_model()->add_bitstream(path, ZYD_MODEL_INPUT_FILES::read_input_image(path)), -1); }

    QStringList offered;
    QString title;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    std::unique_ptr<ZYD_TAB_INPUT_FILES> m_tab;
};

// Path, device and HPS file at their fixed widths; the others at least as wide as their labels.
TEST_F(InputFilesTab, ColumnsShowTheirWholeLabels)
{
    QHeaderView* header = tree().header();
    EXPECT_EQ(header->sectionSize(0), 220);
    EXPECT_EQ(header->sectionSize(1), 160);
    EXPECT_EQ(header->sectionSize(4), 180);
    for (const int column : {2, 3})
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;
}

TEST_F(InputFilesTab, AddingNeedsOutputTypesThatTakeTheInputs)
{
    EXPECT_EQ(buttons(), "00000");
    add_output_file(*zyd, ZYD_JIC_FILE_TYPE);
    tab().update_input_file_types();
    EXPECT_EQ(buttons(), "11000");
    // One image per bitstream for family 73 outside the dual-image scheme: the limit is reached.
    add_image(image("xk.sof", DEV_FAMILY_XANKOBEL, {"--prog-mode", "7"}));
    EXPECT_EQ(buttons(), "01000");

    m_tab.reset();
    start_over();
    add_output_file(*zyd, ZYD_JIC_FILE_TYPE);
    add_image(image("qk.sof", DEV_FAMILY_QALKREN));
    EXPECT_EQ(buttons(), "11000") << "eight bitstreams for family 49";
}

// The current item decides the other three buttons: Add File while the bitstream takes more
// images, Properties for an SRAM object file that passes its check and for raw files the family
// can edit.
TEST_F(InputFilesTab, TheCurrentItemDecidesAddFileRemoveAndProperties)
{
    add_output_file(*zyd, ZYD_JIC_FILE_TYPE);
    add_bitstream(*zyd, "Bitstream_1", image("sv.sof", DEV_FAMILY_SELVANE10GX));
    add_bitstream(*zyd, "Bitstream_2", file("gone.sof"));
    add_raw_file(*zyd, "Raw_File_1", raw("r.zip"), PGM_COMMON_XML_ENUM_ZIP);
    add_raw_file(*zyd, "Raw_File_2", raw("r.puf"), PGM_COMMON_XML_ENUM_PUF);
    add_raw_file(*zyd, "Raw_File_3", raw("r.hex"), PGM_COMMON_XML_ENUM_HEX);
    {
        MODAL_WATCHER watcher; // the missing image's box
        tab();
        EXPECT_EQ(watcher.seen().size(), 1u);
    }
    const struct
    {
        int row, child;
        DEV_FAMILY_ENUM family;
        const char* last_three;
    } cases[] = {
        {0, -1, DEV_FAMILY_SELVANE10GX, "110"}, // a bitstream below 16 images
        {0, -1, DEV_FAMILY_QALKREN, "010"},     // one image per bitstream
        {0, 0, DEV_FAMILY_SELVANE10GX, "011"},  // an image that is there
        {1, 0, DEV_FAMILY_SELVANE10GX, "010"},  // a missing image
        {2, -1, DEV_FAMILY_SELVANE10GX, "010"}, // ZIP
        {3, -1, DEV_FAMILY_JOLTVARN, "011"},    // PUF, where the family takes the UDS option
        {3, -1, DEV_FAMILY_QALKREN, "010"},
        {4, -1, DEV_FAMILY_SELVANE10GX, "011"}, // HEX
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.child) + " family " + std::to_string(c.family));
        cache->m_family = c.family;
        cache->m_max_images_per_bitstream = c.family == DEV_FAMILY_QALKREN ? 1 : 16;
        tree().clearSelection();
        tree().setCurrentIndex(QModelIndex());
        EXPECT_EQ(buttons().substr(2), "000");
        select(c.row, c.child);
        EXPECT_EQ(buttons().substr(2), c.last_three);
    }
}

TEST_F(InputFilesTab, AddFileIsShownForFamily16Only)
{
    for (DEV_FAMILY_ENUM family : {DEV_FAMILY_SELVANE10LP, DEV_FAMILY_QALKREN, DEV_FAMILY_GENERIC})
    {
        cache->m_family = family;
        tab().update_add_file_button_visible();
        EXPECT_EQ(button("m_add_file_button")->isHidden(), family != DEV_FAMILY_SELVANE10LP) << family;
    }
}

// The dialogs offer the allowed types of each kind; only the first chosen file is added, and a
// cancelled dialog adds nothing.
TEST_F(InputFilesTab, FileDialogsOfferTheAllowedTypesAndAddTheFirstFile)
{
    add_output_file(*zyd, ZYD_JIC_FILE_TYPE);
    answer_file_dialogs(true, {QString::fromStdString(raw("a.hex")), QString::fromStdString(raw("b.hex"))});
    button("m_add_raw_data_button")->click();
    EXPECT_EQ(title, "Add Raw Data");
    EXPECT_EQ(mode, QFileDialog::ExistingFiles);
    EXPECT_EQ(offered.join("|").toStdString(),
              "Raw Hexadecimal Data File (*.hex)|Raw Binary Data File (*.bin)|Raw Image Data File (*.img)|"
              "PUF Raw Data File (*.puf)|Wrapped Key Raw Data File (*.wkey)|ZIP Archive (*.zip)");
    EXPECT_EQ(shape(*tree().input_model()), "a.hex");

    answer_file_dialogs(false, {});
    button("m_add_bitstream_button")->click();
    EXPECT_EQ(title, "Add Bitstream");
    EXPECT_EQ(offered.join("|").toStdString(),
              "SRAM Object File (*.sof)|Partial-Masked SRAM Object File (*.pmsf)|Raw Binary File (*.rbf)");
    button("m_add_raw_data_button")->click();
    EXPECT_EQ(shape(*tree().input_model()), "a.hex");
}

// Removing an item with children asks first (No keeps it); an image goes without a question.
// The tree is refreshed either way and the row at the noted place is current again.
TEST_F(InputFilesTab, RemovingAsksForItemsWithChildren)
{
    add_image(image("a.sof", DEV_FAMILY_SELVANE10GX));
    ASSERT_TRUE(tree().input_model()->add_sof_file(image("b.sof", DEV_FAMILY_SELVANE10GX), "Bitstream_1"));
    tree().input_model()->add_raw_data(raw("r.hex"));
    tree().input_model()->add_raw_data(raw("s.hex"));
    {
        MODAL_WATCHER watcher(QMessageBox::No);
        select(0);
        button("m_remove_button")->click();
        ASSERT_EQ(watcher.seen().size(), 1u);
        EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Warning);
        EXPECT_EQ(watcher.seen()[0].text, "Removing this item will remove all of its child items.");
        EXPECT_EQ(watcher.seen()[0].informative_text, "Do you want to continue?");
    }
    EXPECT_EQ(shape(*tree().input_model()), "Bitstream_1(a.sof b.sof) r.hex s.hex");
    EXPECT_EQ(current(), "Bitstream_1");
    {
        MODAL_WATCHER watcher(QMessageBox::Yes);
        select(0, 0);
        button("m_remove_button")->click();
        EXPECT_TRUE(watcher.seen().empty());
        EXPECT_EQ(shape(*tree().input_model()), "Bitstream_1(b.sof) r.hex s.hex");
        select(1);
        button("m_remove_button")->click();
        EXPECT_EQ(shape(*tree().input_model()), "Bitstream_1(b.sof) s.hex");
        EXPECT_EQ(current(), "s.hex");
        select(0);
        button("m_remove_button")->click();
        EXPECT_EQ(watcher.seen().size(), 1u);
        EXPECT_EQ(shape(*tree().input_model()), "s.hex");
    }
}

class InputFilesProperties : public InputFilesTab
{
protected:
    void SetUp() override
    {
        InputFilesTab::SetUp();
        add_image(image("sv.sof", DEV_FAMILY_SELVANE10GX));
        image_of(*zyd, "Bitstream_1")->attribute.key1 = "key1";
        image_of(*zyd, "Bitstream_1")->attribute.key_file1 = "key_file1";
        select(0, 0);
    }
    static ZYD_PROPERTY_BROWSER& grid(ZYD_DLG_SOF_PROPERTIES& dialog)
    {
        return *dialog.findChild<ZYD_PROPERTY_BROWSER*>("m_properties");
    }
    static void turn_on(ZYD_DLG_SOF_PROPERTIES& dialog, std::uint32_t id)
    {
        qobject_cast<QComboBox*>(grid(dialog).get_widget(id))->setCurrentIndex(1);
    }
    static void press_ok(ZYD_DLG_SOF_PROPERTIES& dialog)
    {
        if (auto* legal = dialog.findChild<QCheckBox*>("m_legal_checkbox"))
            legal->click();
        dialog.findChild<QDialogButtonBox*>("m_button_box")->button(QDialogButtonBox::Ok)->click();
    }
    const PGM_COMMON_XML_ZYD_PATH& stored() { return *image_of(*zyd, "Bitstream_1"); }
};

// The dialog never shows the stored key: accepting it without picking one keeps the stored
// name and file; picking one replaces both; cancelling writes nothing.
TEST_F(InputFilesProperties, StoredKeysStayUnlessAnotherIsChosen)
{
    {
        DIALOG_DRIVER<ZYD_DLG_SOF_PROPERTIES> driver([](ZYD_DLG_SOF_PROPERTIES& dialog) {
            turn_on(dialog, ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION);
            press_ok(dialog);
        });
        button("m_properties_button")->click();
        EXPECT_TRUE(driver.seen());
    }
    EXPECT_TRUE(stored().attribute.encryption);
    EXPECT_EQ(stored().attribute.key1, "key1");
    EXPECT_EQ(stored().attribute.key_file1, "key_file1");

    const std::string keys = file("board.key");
    make_file(keys, "key_a 00112233445566778899AABBCCDDEEFF\n");
    answer_file_dialogs(true, {QString::fromStdString(keys)});
    {
        DIALOG_DRIVER<ZYD_DLG_SOF_PROPERTIES> driver([](ZYD_DLG_SOF_PROPERTIES& dialog) {
            EXPECT_EQ(grid(dialog).get_widget_value(ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION), "1") << "read back";
            qobject_cast<ZYD_FILE_EDIT*>(grid(dialog).get_widget(ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE1))->browse();
            press_ok(dialog);
        });
        button("m_properties_button")->click();
    }
    EXPECT_EQ(stored().attribute.key1, "key_a");
    EXPECT_EQ(stored().attribute.key_file1, keys);

    {
        DIALOG_DRIVER<ZYD_DLG_SOF_PROPERTIES> driver([](ZYD_DLG_SOF_PROPERTIES& dialog) {
            turn_on(dialog, ZYD_CMD_PARAM_BITSTREAM_PATH_COMPRESSION);
            dialog.reject();
        });
        button("m_properties_button")->click();
    }
    EXPECT_FALSE(stored().attribute.compression);
}

TEST_F(InputFilesProperties, RawFilesAreEditedWithoutADevice)
{
    tree().input_model()->add_raw_data(raw("r.hex"));
    select(1);
    DIALOG_DRIVER<ZYD_DLG_SOF_PROPERTIES> driver([](ZYD_DLG_SOF_PROPERTIES& dialog) {
        EXPECT_EQ(dialog.get_property_ids(), std::vector<std::uint32_t>{ZYD_CMD_PARAM_RAW_FILE_BITSWAP});
        turn_on(dialog, ZYD_CMD_PARAM_RAW_FILE_BITSWAP);
        press_ok(dialog);
    });
    button("m_properties_button")->click();
    EXPECT_TRUE(ZYD_FILE_ASSISTANT::get_raw_file_element(zyd.get(), "Raw_File_1")->attribute.bitswap);
}

// An image that went away after Properties was enabled is reported, not an internal error.
TEST_F(InputFilesProperties, AnImageGoneSinceTheButtonWasEnabledIsReported)
{
    ASSERT_TRUE(button("m_properties_button")->isEnabled());
    std::filesystem::remove(file("sv.sof"));
    button("m_properties_button")->click();
    EXPECT_EQ(notices.seen(), std::vector<std::string>{"20653: Cannot find '" + file("sv.sof") +
                                                       "'. Make sure the file is located at the expected location or "
                                                       "update the setting."});
}
} // namespace
