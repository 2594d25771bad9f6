// The main window after construction, its cache, its export and the model's lifetime.
#include "gui_test.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <fstream>
#include <memory>

#include "gfpdb.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "vui_frame_wnd.h"
#include "zyd_frame_wnd.h"
#include "zyd_tab_config_device.h"
#include "zyd_tab_input_files.h"
#include "zyd_tab_output_files.h"

namespace
{
using FrameWindow = GuiTest;

// Each test keeps the window in a local variable, so it is destroyed at the end of the test body,
// before GuiTest::TearDown() looks for internal errors.
std::unique_ptr<ZYD_FRAME_WND> main_window()
{
    return std::make_unique<ZYD_FRAME_WND>(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
}

TEST_F(FrameWindow, AfterConstructionTabZeroIsCurrentAndTheOthersAreDisabled)
{
    const auto window = main_window();
    auto* tabs = window->findChild<QTabWidget*>("m_tab_widget");
    ASSERT_NE(tabs, nullptr);
    // Stops the test here if the number differs, because widget() returns null for a missing page
    // and the name checks below would read through it.
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(tabs->isTabEnabled(0));
    // No output file is ticked in a new window, so neither the inputs nor the configuration device
    // can be set up yet.
    EXPECT_FALSE(tabs->isTabEnabled(1));
    EXPECT_FALSE(tabs->isTabEnabled(2));
    EXPECT_EQ(tabs->tabText(0), "&Output Files");
    EXPECT_EQ(tabs->tabText(1), "&Input Files");
    EXPECT_EQ(tabs->tabText(2), "&Configuration Device");
    EXPECT_NE(qobject_cast<ZYD_TAB_OUTPUT_FILES*>(tabs->widget(0)), nullptr);
    EXPECT_NE(qobject_cast<ZYD_TAB_INPUT_FILES*>(tabs->widget(1)), nullptr);
    EXPECT_NE(qobject_cast<ZYD_TAB_CONFIG_DEVICE*>(tabs->widget(2)), nullptr);
    // The object names are part of what the tests rely on: widgets are looked up by them, for
    // example the edit button inside m_output_files.
    EXPECT_EQ(tabs->widget(0)->objectName(), "m_output_files");
    EXPECT_EQ(tabs->widget(1)->objectName(), "m_input_files");
    EXPECT_EQ(tabs->widget(2)->objectName(), "m_config_device");

    // A fresh model, version 0, holding only the settings of the mode selected.
    ASSERT_NE(window->get_zyd(), nullptr);
    EXPECT_EQ(window->get_zyd()->attribute.version, 0u);
    EXPECT_EQ(window->get_zyd()->get_child_count(PGM_COMMON_XML_ENUM(0), true), 1u);
}

// Selectors in a sunken box frame above the tabs; the buttons at the right of the row below.
TEST_F(FrameWindow, CentralWidgetStacksSelectorsTabsAndButtons)
{
    const auto window = main_window();
    auto* layout = qobject_cast<QVBoxLayout*>(window->centralWidget()->layout());
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->count(), 3);

    auto* frame = qobject_cast<QFrame*>(layout->itemAt(0)->widget());
    ASSERT_NE(frame, nullptr);
    // frameStyle() joins the shape and the shadow in one number: QFrame::Box is 1 and
    // QFrame::Sunken is 48, which gives 49.
    EXPECT_EQ(frame->frameStyle(), 49);
    EXPECT_EQ(frame->lineWidth(), 1);
    EXPECT_EQ(frame->midLineWidth(), 0);
    auto* form = qobject_cast<QFormLayout*>(frame->layout());
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->rowCount(), 2);
    const struct
    {
        const char* label;
        const char* field;
    } rows[] = {{"Device family:", "m_family_combo"}, {"Configuration mode:", "m_mode_combo"}};
    // Each label is checked together with the field in the same row, so swapped selectors would
    // fail even though both are present.
    for (int row = 0; row < 2; ++row)
    {
        auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        auto* field = qobject_cast<QComboBox*>(form->itemAt(row, QFormLayout::FieldRole)->widget());
        ASSERT_NE(label, nullptr);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(label->text(), rows[row].label);
        EXPECT_EQ(field->objectName(), rows[row].field);
    }

    // The tabs sit in a nested layout, so this item has a layout() and its widget() would be null.
    auto* tab_row = qobject_cast<QHBoxLayout*>(layout->itemAt(1)->layout());
    ASSERT_NE(tab_row, nullptr);
    ASSERT_EQ(tab_row->count(), 1);
    EXPECT_EQ(tab_row->itemAt(0)->widget()->objectName(), "m_tab_widget");

    auto* buttons = qobject_cast<QHBoxLayout*>(layout->itemAt(2)->layout());
    ASSERT_NE(buttons, nullptr);
    ASSERT_EQ(buttons->count(), 3);
    // spacerItem() is null for a widget, so this proves that a spacer comes first. It takes up the
    // free width and pushes both buttons to the right.
    EXPECT_NE(buttons->itemAt(0)->spacerItem(), nullptr);
    auto* reset = qobject_cast<QPushButton*>(buttons->itemAt(1)->widget());
    auto* generate = qobject_cast<QPushButton*>(buttons->itemAt(2)->widget());
    ASSERT_NE(reset, nullptr);
    ASSERT_NE(generate, nullptr);
    EXPECT_EQ(reset->objectName(), "m_reset_button");
    EXPECT_EQ(reset->text(), "&Reset");
    EXPECT_EQ(generate->objectName(), "m_generate_button");
    EXPECT_EQ(generate->text(), "&Generate");
    // Generate can be pressed from the start, although no output file has been chosen yet.
    EXPECT_TRUE(generate->isEnabled());
}

// Every field checked below is first given a value other than its reset value, so a field that
// reset_cache() forgets shows up. A new cache field should be added to both halves.
TEST_F(FrameWindow, ResetCacheClearsTheLayoutFlagsAndKeepsTheEncryptionMap)
{
    const auto window = main_window();
    // A reference to the window's own cache object. Reading the results through it after the call
    // requires reset_cache() to change that object in place, as the tabs may share it.
    ZYD_FRAME_WND_CACHE& cache = *window->get_cache();
    cache.m_family = DEV_FAMILY_QALKREN;
    cache.m_device = DEV_DEVICE_ENUM(5);
    cache.m_device_name = "QK1";
    cache.m_config_scheme = PGMIO_CONFIG_SCHEME_AS;
    cache.m_config_mode_mask1 = cache.m_config_mode_mask2 = 3;
    cache.m_output_type_mask = 7;
    cache.m_max_images_per_bitstream = cache.m_max_flash_devices = cache.m_max_bitstreams = 8;
    cache.m_shared_signing = true;
    cache.m_encryption_by_path["/p/a.sof"] = true;
    cache.m_config_mode = PGMIO_CONFIG_SCHEME_AS_X4;
    cache.m_output_directory = "out";
    cache.m_output_base_name = "name";
    cache.m_need_flash_loader = cache.m_layout_flag2 = cache.m_layout_flag3 = true;
    cache.m_multiple_bitstreams = cache.m_puf_raw_file = true;
    cache.m_task_running = true;

    window->reset_cache();

    // The family goes back to GENERIC, not to the one in the selector: reset_cache() by itself
    // does not read the selectors again.
    EXPECT_EQ(cache.m_family, DEV_FAMILY_GENERIC);
    EXPECT_EQ(cache.m_device, DEV_DEVICE_INVALID);
    EXPECT_EQ(cache.m_device_name, "");
    EXPECT_EQ(cache.m_config_scheme, PGMIO_CONFIG_SCHEME_ILLEGAL);
    // The masks return to all bits set and not to 0, while the output type mask below does return
    // to 0.
    EXPECT_EQ(cache.m_config_mode_mask1, 0xFFFFFFFFu);
    EXPECT_EQ(cache.m_config_mode_mask2, 0xFFFFFFFFu);
    EXPECT_EQ(cache.m_output_type_mask, 0u);
    EXPECT_EQ(cache.m_max_images_per_bitstream, 16u);
    EXPECT_EQ(cache.m_max_flash_devices, 1u);
    EXPECT_EQ(cache.m_max_bitstreams, 1u);
    EXPECT_FALSE(cache.m_shared_signing);
    EXPECT_EQ(cache.m_config_mode, PGMIO_CONFIG_SCHEME_ILLEGAL);
    EXPECT_EQ(cache.m_output_directory, ".");
    EXPECT_EQ(cache.m_output_base_name, "output_file");
    // The flags are copied into one list, so a failure here does not tell which of the five was
    // left set.
    for (bool flag : {cache.m_need_flash_loader, cache.m_layout_flag2, cache.m_layout_flag3,
                      cache.m_multiple_bitstreams, cache.m_puf_raw_file})
        EXPECT_FALSE(flag);
    // Kept: the encryption map for the window's life, and the running task's flag.
    ASSERT_EQ(cache.m_encryption_by_path.size(), 1u);
    EXPECT_TRUE(cache.m_encryption_by_path.at("/p/a.sof"));
    EXPECT_TRUE(cache.m_task_running);
}

// A model held elsewhere lives on after the window and its tabs have let go of it.
TEST_F(FrameWindow, ModelHeldElsewhereOutlivesReset)
{
    const auto window = main_window();
    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> held = window->get_zyd();
    // Watches the model without keeping it alive, so it can show the moment the last owner lets
    // go.
    const std::weak_ptr<PGM_COMMON_XML_ZYD_ZYD> watched = held;
    const std::shared_ptr<ZYD_FRAME_WND_CACHE> cache = window->get_cache();

    window->reset();

    // The old model is still held here, so its address cannot have been reused and a different
    // pointer does mean a new model.
    EXPECT_NE(window->get_zyd(), held);
    // reset() replaces the model but keeps the cache object, so whoever shares the cache goes on
    // seeing the window's current values.
    EXPECT_EQ(window->get_cache(), cache);
    ASSERT_FALSE(watched.expired());
    held->attribute.version = 1; // still a live object under the sanitizers
    // Gives up the test's own share. If the model does not die now, something in the window still
    // owns it and would go on working on outdated data.
    held.reset();
    EXPECT_TRUE(watched.expired()) << "a tab still holds the replaced model";
}

TEST_F(FrameWindow, ExportMakesTheFrameworksMainWindow)
{
    // The factory returns a raw pointer that the caller owns, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<VUI_FRAME_WND> window(pgm_zyd_create_frame_wnd(VUI_FW_STATE_MAIN, nullptr));
    ASSERT_NE(dynamic_cast<ZYD_FRAME_WND*>(window.get()), nullptr);
    EXPECT_EQ(window->get_frame_info(), nullptr);
    // Creating the window is enough to register it with the framework; the test makes no call of
    // its own for that.
    EXPECT_EQ(vui_get_main_frame_wnd(), window.get());
    EXPECT_EQ(vui_get_main_frame_wnd_with_clsid(BFC_CLSID_ZYD_DEFAULT_DOC), window.get());
    // The lookup compares class ids: the default document's finds this window, a value-initialised
    // one finds none.
    EXPECT_EQ(vui_get_main_frame_wnd_with_clsid(BFC_CLSID{}), nullptr);
    // Destroyed by hand so that the test can see the window unregister itself. A pointer left
    // behind would reach into freed memory at the next lookup.
    window.reset();
    EXPECT_EQ(vui_get_main_frame_wnd(), nullptr);
}

// The flash database's custom directory comes from its settings file when the window opens.
TEST_F(FrameWindow, ConstructionTakesTheCustomDatabaseDirectoryFromItsSettingsFile)
{
    const std::string custom = temporary_folder("custom");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anything reads the file.
    std::ofstream(custom + "/" + GFPDB_MGR::CUSTOM_FILE_NAME) << "MYQ1G 10 4096\n";
    ASSERT_TRUE(GFPDB_MGR::save_custom_dir_to_ini(custom, false));
    // The constructor is what reads the settings file, so the window has to be opened after both
    // files are written.
    const auto window = main_window();
    EXPECT_EQ(GFPDB_MGR::get_db_custom_dir(), custom);
    EXPECT_NE(GFPDB_HELPER::get_flash_manager("MYQ1G", true, false), nullptr);
    // The settings file lies outside the test's temporary folder, and the fixture clears only the
    // directory held in memory. Left in place, it would give later windows a folder that has been
    // removed.
    std::remove(GFPDB_MGR::settings_file_path().c_str());
}

} // namespace
