// Adding inputs: the device cache after the first image of each family, the refusals with their
// notices, the identifiers, the raw types, and the add-bitstream task on the thread pool.
#include "input_files.h"

#include <QSignalSpy>
#include <QTest>

#include "bfcq_widgets.h"
#include "pgm_device.h"
#include "zyd_frame_wnd.h"
#include "zyd_model_input_files.h"
#include "zyd_tree_input_files.h"

namespace
{
using namespace input_files;

const std::string NOT_SUPPORTED = ". The file is corrupted or the targeted device is not supported.";

class InputFilesAdd : public InputFilesTest
{
};

// The first image sets the family, device and limits; the shared-signing families in the active
// serial modes also switch the layout flags.
TEST_F(InputFilesAdd, FirstImageFillsTheCachePerFamily)
{
    const struct
    {
        const char* name;
        DEV_FAMILY_ENUM family;
        PGMIO_CONFIG_SCHEME mode;
        std::vector<std::string> options;
        const char* device;
        std::uint32_t images, bitstreams;
        PGMIO_CONFIG_SCHEME scheme;
        bool shared_signing, layout_flags;
    } cases[] = {
        {"qk_as4", DEV_FAMILY_QALKREN, PGMIO_CONFIG_SCHEME_AS_X4, {}, "QK3R040", 1, 8, PGMIO_CONFIG_SCHEME_AS_X4, true, true},
        {"qk_ps", DEV_FAMILY_QALKREN, PGMIO_CONFIG_SCHEME_PS_1BIT, {}, "QK3R040", 1, 8, PGMIO_CONFIG_SCHEME_PS_1BIT, true,
         false},
        {"xk_dual", DEV_FAMILY_XANKOBEL, PGMIO_CONFIG_SCHEME_AS, {"--prog-mode", "19"}, "XK7A032", 1, 2,
         PGMIO_CONFIG_SCHEME_DUAL_COMP_IMAGES, false, false},
        {"xk_as", DEV_FAMILY_XANKOBEL, PGMIO_CONFIG_SCHEME_AS, {"--prog-mode", "7"}, "XK7A032", 1, 1,
         PGMIO_CONFIG_SCHEME_AS, false, false},
        {"sv_as", DEV_FAMILY_SELVANE10GX, PGMIO_CONFIG_SCHEME_AS, {}, "SV10GX220", 16, 8, PGMIO_CONFIG_SCHEME_AS, false,
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        start_over();
        cache->m_layout_flag2 = cache->m_layout_flag3 = true;
        set_mode(*zyd, c.mode);
        QSignalSpy device(&model(), &ZYD_MODEL_INPUT_FILES::device_changed);
        ASSERT_EQ(add(image(std::string(c.name) + ".sof", c.family, c.options)), 0);
        ASSERT_EQ(device.count(), 1);
        EXPECT_EQ(device[0][0].toString().toStdString(), c.device);
        EXPECT_EQ(cache->m_family, c.family);
        EXPECT_EQ(cache->m_device_name, c.device);
        EXPECT_EQ(cache->m_device, PGM_DEVICE_INDEX::lookup_device(c.device)->get_device_enum());
        EXPECT_EQ(cache->m_max_images_per_bitstream, c.images);
        EXPECT_EQ(cache->m_max_bitstreams, c.bitstreams);
        EXPECT_EQ(cache->m_config_scheme, c.scheme);
        EXPECT_EQ(cache->m_shared_signing, c.shared_signing);
        EXPECT_EQ(cache->m_layout_flag2, !c.layout_flags);
        EXPECT_EQ(cache->m_layout_flag3, !c.layout_flags);
        EXPECT_EQ(cache->m_multiple_bitstreams, c.layout_flags);
        EXPECT_EQ(cache->m_puf_raw_file, c.layout_flags);
    }
}

// An image of another family is refused while a bitstream takes one image, and accepted when it
// takes several (the cache keeps its device); after a dual-image family-73 image, another
// family-73 image must be of that scheme too.
TEST_F(InputFilesAdd, ImagesThatDoNotFitThePresentOnesAreRefused)
{
    ASSERT_EQ(add(image("qk.sof", DEV_FAMILY_QALKREN)), 0);
    EXPECT_EQ(add(image("jv.sof", DEV_FAMILY_JOLTVARN)), -1);
    EXPECT_EQ(notices.seen(), std::vector<std::string>{"20234: Failed to add " + file("jv.sof") +
                                                       " that contains bitstream of JV2Xjvq7F40 device. The existing "
                                                       "SOF contains bitstream of QK3R040 device and it does not "
                                                       "support cross family cascaded bitstream."});
    EXPECT_EQ(shape(model()), "Bitstream_1(qk.sof)");

    start_over();
    ASSERT_EQ(add(image("sv.sof", DEV_FAMILY_SELVANE10GX)), 0);
    EXPECT_EQ(add(image("uv.sof", DEV_FAMILY_UMBRAVEL)), 1);
    EXPECT_EQ(cache->m_device_name, "SV10GX220");

    start_over();
    ASSERT_EQ(add(image("dual.sof", DEV_FAMILY_XANKOBEL, {"--prog-mode", "19"})), 0);
    EXPECT_EQ(add(image("dual2.sof", DEV_FAMILY_XANKOBEL, {"--prog-mode", "19"})), 1);
    EXPECT_EQ(add(image("single.sof", DEV_FAMILY_XANKOBEL, {"--prog-mode", "7"})), -1);
    EXPECT_EQ(notices.seen().back(),
              "19828: The compiled configuration mode Active Serial does not support multiple bitstreams");
    EXPECT_EQ(shape(model()), "Bitstream_1(dual.sof) Bitstream_2(dual2.sof)");
}

// A refused first image takes its new bitstream and the output files' links with it; files that
// name no device, raw bitstreams the image reader refuses and missing files are refused alike.
TEST_F(InputFilesAdd, ARefusedFirstImageLeavesNoBitstream)
{
    add_output_file(*zyd, ZYD_RBF_FILE_TYPE);
    make_file(file("junk.sof"), "not an image");
    make_image(file("raw.rbf"), DEV_FAMILY_XANKOBEL, {"--kind", "raw"});
    const struct
    {
        std::string path;
        std::string notice;
    } cases[] = {
        {file("gone.sof"), "20653: Cannot find '" + file("gone.sof") +
                               "'. Make sure the file is located at the expected location or update the setting."},
        {file("junk.sof"), "20653: Failed to parse " + file("junk.sof") + NOT_SUPPORTED},
        {raw("plain.hex"), "20653: Failed to parse " + file("plain.hex") + NOT_SUPPORTED},
        {file("raw.rbf"), "20653: Failed to parse " + file("raw.rbf") + NOT_SUPPORTED},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(add(c.path), -1);
        EXPECT_EQ(notices.seen().back(), c.notice);
        EXPECT_EQ(shape(model()), "");
        EXPECT_TRUE(ZYD_FILE_ASSISTANT::get_output_file_elements(zyd.get()).front()->bitstream_id.empty());
    }
    EXPECT_EQ(notices.seen().size(), std::size(cases));
    EXPECT_EQ(notices.refusals(), std::size(cases)) << "each shown as a warning";
    EXPECT_EQ(cache->m_device_name, "");
}

TEST_F(InputFilesAdd, NewInputsTakeTheSmallestFreeNumber)
{
    add_bitstream(*zyd, "Bitstream_1", image("a.sof", DEV_FAMILY_SELVANE10GX));
    add_bitstream(*zyd, "Bitstream_3", image("c.sof", DEV_FAMILY_SELVANE10GX));
    add_raw_file(*zyd, "Raw_File_1", raw("a.hex"), PGM_COMMON_XML_ENUM_HEX);
    add_raw_file(*zyd, "Raw_File_3", raw("c.hex"), PGM_COMMON_XML_ENUM_HEX);
    add_output_file(*zyd, ZYD_RBF_FILE_TYPE);
    add_output_file(*zyd, ZYD_JIC_FILE_TYPE);
    EXPECT_EQ(add(image("b.sof", DEV_FAMILY_SELVANE10GX)), 2);
    model().add_raw_data(raw("b.hex"));
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_bitstream_ids(zyd.get()),
              (std::vector<std::string>{"Bitstream_1", "Bitstream_3", "Bitstream_2"}));
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_raw_file_ids(zyd.get()),
              (std::vector<std::string>{"Raw_File_1", "Raw_File_3", "Raw_File_2"}));
    // Only the output file without configuration-device families is linked.
    const auto outputs = ZYD_FILE_ASSISTANT::get_output_file_elements(zyd.get());
    ASSERT_EQ(outputs[0]->bitstream_id.size(), 1u);
    EXPECT_EQ(outputs[0]->bitstream_id[0]->value, "Bitstream_2");
    EXPECT_TRUE(outputs[1]->bitstream_id.empty());
}

// The family-73 image's own scheme is the cache's: the compressed internal schemes add their
// images compressed.
TEST_F(InputFilesAdd, CompressedInternalSchemesAddCompressedImages)
{
    for (PGMIO_CONFIG_SCHEME scheme : {PGMIO_CONFIG_SCHEME_SINGLE_COMP_IMAGE, PGMIO_CONFIG_SCHEME_SINGLE_COMP_IMAGE_ERAM,
                                       PGMIO_CONFIG_SCHEME_DUAL_COMP_IMAGES, PGMIO_CONFIG_SCHEME_SINGLE_IMAGE})
    {
        start_over();
        set_mode(*zyd, PGMIO_CONFIG_SCHEME_INTERNAL);
        ASSERT_EQ(add(image("xk.sof", DEV_FAMILY_XANKOBEL, {"--prog-mode", std::to_string(scheme)})), 0);
        EXPECT_EQ(image_of(*zyd, "Bitstream_1")->attribute.compression, scheme != PGMIO_CONFIG_SCHEME_SINGLE_IMAGE)
            << scheme;
    }
}

// Raw types follow the extension; a typed name of another kind is refused in a box.
TEST_F(InputFilesAdd, RawFilesTakeTheTypeOfTheirExtension)
{
    const struct
    {
        const char* name;
        PGM_COMMON_XML_ENUM type;
    } cases[] = {{"a.hex", PGM_COMMON_XML_ENUM_HEX}, {"a.rbf", PGM_COMMON_XML_ENUM_RBF}, {"a.bin", PGM_COMMON_XML_ENUM_RBF},
                 {"a.img", PGM_COMMON_XML_ENUM_RBF}, {"a.puf", PGM_COMMON_XML_ENUM_PUF}, {"a.wkey", PGM_COMMON_XML_ENUM_WKEY},
                 {"a.zip", PGM_COMMON_XML_ENUM_ZIP}};
    for (const auto& c : cases)
        model().add_raw_data(raw(c.name));
    const auto raw_files = ZYD_FILE_ASSISTANT::get_raw_file_elements(zyd.get());
    ASSERT_EQ(raw_files.size(), std::size(cases));
    for (std::size_t i = 0; i < raw_files.size(); ++i)
    {
        EXPECT_EQ(raw_files[i]->attribute.type, cases[i].type) << cases[i].name;
        EXPECT_EQ(raw_files[i]->value, file(cases[i].name));
    }

    MODAL_WATCHER watcher;
    model().add_raw_data(raw("notes.txt"));
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(watcher.seen()[0].text.toStdString(),
              "The file " + file("notes.txt") + " is not a raw data file this tool can use.");
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_raw_file_elements(zyd.get()).size(), std::size(cases));
}

// The task reads the image on the thread pool while the window waits disabled behind a busy
// dialog; the window comes back after an accepted image and after a refused one.
TEST_F(InputFilesAdd, TheAddBitstreamTaskDisablesTheWindowUntilItEnds)
{
    ZYD_FRAME_WND window(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
    auto* tree = window.findChild<ZYD_TREE_INPUT_FILES*>("m_input_file_tree");
    ASSERT_NE(tree, nullptr);
    const auto idle = [&] {
        return window.centralWidget()->isEnabled() && window.findChild<BFCQ_BUSY_DLG*>() == nullptr;
    };

    tree->add_bitstream(image("dual.sof", DEV_FAMILY_XANKOBEL, {"--prog-mode", "19"}));
    EXPECT_FALSE(window.centralWidget()->isEnabled());
    EXPECT_TRUE(window.get_cache()->m_task_running);
    EXPECT_TRUE(QTest::qWaitFor(idle, 5000));
    EXPECT_FALSE(window.get_cache()->m_task_running);
    EXPECT_EQ(shape(*tree->input_model()), "Bitstream_1(dual.sof)");
    EXPECT_TRUE(tree->isExpanded(tree->model()->index(0, 0)));

    tree->add_bitstream(image("single.sof", DEV_FAMILY_XANKOBEL, {"--prog-mode", "7"}));
    EXPECT_TRUE(QTest::qWaitFor(idle, 5000));
    EXPECT_EQ(notices.seen().back(),
              "19828: The compiled configuration mode Active Serial does not support multiple bitstreams");
    EXPECT_EQ(shape(*tree->input_model()), "Bitstream_1(dual.sof)");

    // A typed name that is no bitstream image is refused before any task starts.
    tree->add_bitstream(raw("notes.txt"));
    EXPECT_TRUE(idle());
    EXPECT_EQ(notices.seen().back(), "20653: Failed to parse " + file("notes.txt") + NOT_SUPPORTED);
    EXPECT_EQ(shape(*tree->input_model()), "Bitstream_1(dual.sof)");
}

// A window closed while its task reads drops the result (AddressSanitizer watches the rest).
TEST_F(InputFilesAdd, AWindowDestroyedWhileTheTaskRunsDropsItsResult)
{
    const std::string dual = image("dual.sof", DEV_FAMILY_XANKOBEL, {"--prog-mode", "19"});
    std::shared_ptr<ZYD_FRAME_WND_CACHE> window_cache;
    {
        ZYD_FRAME_WND window(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
        window_cache = window.get_cache();
        window.findChild<ZYD_TREE_INPUT_FILES*>("m_input_file_tree")->add_bitstream(dual);
        EXPECT_TRUE(window_cache->m_task_running);
    }
    EXPECT_FALSE(window_cache->m_task_running);
    QApplication::processEvents();
    EXPECT_TRUE(notices.seen().empty());

    // The flag a generation set is the generation's: a tree without a task of its own leaves it.
    {
        ZYD_FRAME_WND window(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
        window_cache = window.get_cache();
        window_cache->m_task_running = true;
    }
    EXPECT_TRUE(window_cache->m_task_running);
}
} // namespace
