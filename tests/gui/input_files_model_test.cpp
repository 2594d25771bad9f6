// The input-file model's rows, columns and refresh: the tree's shape, the five columns per
// family, missing files, the check cache, and the refresh's box and signals.
#include "input_files.h"

#include <QColor>
#include <QSignalSpy>

#include <cstdio>
#include <filesystem>

#include "devdb_image.h"
#include "zyd_model_input_files.h"
#include "zyd_tree_input_files.h"

namespace
{
using namespace input_files;

class InputFilesModel : public InputFilesTest
{
protected:
    QModelIndex image_row(int bitstream, int row, int column = 0)
    {
        return model().index(row, column, model().index(bitstream, 0));
    }
};

TEST_F(InputFilesModel, BitstreamsComeFirstThenRawFilesWithImagesBelowTheirBitstream)
{
    add_bitstream(*zyd, "Bitstream_1", image("a.sof", DEV_FAMILY_QALKREN));
    add_bitstream(*zyd, "Bitstream_2", image("b.sof", DEV_FAMILY_QALKREN));
    add_raw_file(*zyd, "Raw_File_1", raw("r.hex"), PGM_COMMON_XML_ENUM_HEX);
    EXPECT_EQ(shape(model()), "Bitstream_1(a.sof) Bitstream_2(b.sof) r.hex");
    EXPECT_EQ(model().columnCount(), 5);
    const QModelIndex second_image = image_row(1, 0);
    EXPECT_EQ(model().parent(second_image), model().index(1, 0));
    EXPECT_FALSE(model().parent(model().index(2, 0)).isValid());
    EXPECT_FALSE(model().index(3, 0).isValid());
    EXPECT_FALSE(model().index(1, 0, second_image).isValid()) << "an image has no rows";

    QSignalSpy inserted(&model(), &QAbstractItemModel::rowsInserted);
    cache->m_max_bitstreams = 8;
    EXPECT_EQ(add(image("c.sof", DEV_FAMILY_QALKREN)), 2);
    EXPECT_EQ(shape(model()), "Bitstream_1(a.sof) Bitstream_2(b.sof) Bitstream_3(c.sof) r.hex");
    ASSERT_GE(inserted.count(), 2);
    EXPECT_EQ(inserted[0][1].toInt(), 2) << "the bitstream's row, before the raw file";
}

// A bitstream row shows its id alone; an image row the file name, the cache's device in upper
// case and its settings; the families that share signing show compression on and read the
// encryption from the cache's map.
TEST_F(InputFilesModel, ColumnTextsFollowTheFamily)
{
    const std::string sof = image("top.sof", DEV_FAMILY_QALKREN);
    add_bitstream(*zyd, "Bitstream_1", sof);
    cache->m_device_name = "qk3r040";
    PGM_COMMON_XML_ZYD_PATH* element = image_of(*zyd, "Bitstream_1");
    element->attribute.encryption = true;
    const auto row = [&](int column) { return image_row(0, 0, column).data().toString().toStdString(); };
    const auto bitstream = [&](int column) { return model().index(0, column).data(); };

    EXPECT_EQ(bitstream(0).toString(), "Bitstream_1");
    EXPECT_EQ(model().index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_FALSE(model().index(0, 0).data(Qt::ToolTipRole).isValid());
    for (int column = 1; column < 5; ++column)
        EXPECT_FALSE(bitstream(column).isValid()) << column;

    const struct
    {
        DEV_FAMILY_ENUM family;
        bool in_map;
        const char* compression;
        const char* encryption;
    } cases[] = {
        {DEV_FAMILY_SELVANE10GX, false, "Off", "On"}, // the element's own settings
        {DEV_FAMILY_QALKREN, false, "On", "Off"},     // shared signing: compression on, no map entry
        {DEV_FAMILY_JOLTVARN, true, "On", "Off"},     // the map's value
    };
    for (const auto& c : cases)
    {
        cache->m_family = c.family;
        cache->m_encryption_by_path.clear();
        if (c.in_map)
            cache->m_encryption_by_path[sof] = false;
        EXPECT_EQ(row(0), "top.sof");
        EXPECT_EQ(row(1), "QK3R040");
        EXPECT_EQ(row(2), c.compression) << c.family;
        EXPECT_EQ(row(3), c.encryption) << c.family;
        EXPECT_EQ(row(4), "");
    }
    cache->m_encryption_by_path[sof] = true;
    EXPECT_EQ(row(3), "On");

    element->attribute.hps_path = "/boot/u-boot.hex";
    EXPECT_EQ(row(4), "u-boot.hex");
    EXPECT_EQ(image_row(0, 0, 4).data(Qt::ToolTipRole).toString(), "/boot/u-boot.hex");
}

TEST_F(InputFilesModel, ImagesOfOtherTypesShowNoCompressionOrEncryption)
{
    add_bitstream(*zyd, "Bitstream_1", image("top.pof", DEV_FAMILY_SELVANE10GX));
    add_bitstream(*zyd, "Bitstream_2", image("part.pmsf", DEV_FAMILY_SELVANE10GX));
    EXPECT_FALSE(image_row(0, 0, 2).data().isValid());
    EXPECT_FALSE(image_row(0, 0, 3).data().isValid());
    EXPECT_EQ(image_row(1, 0, 2).data().toString(), "Off");
    EXPECT_EQ(image_row(1, 0, 3).data().toString(), "Off");
}

// A missing file shows red with the check's reason; creating or deleting it on disk changes the
// row at the next request, while a second request of an unchanged file reads nothing again.
TEST_F(InputFilesModel, MissingFilesShowRedAndTheCheckFollowsTheDisk)
{
    const std::string sof = file("late.sof");
    add_bitstream(*zyd, "Bitstream_1", sof);
    add_raw_file(*zyd, "Raw_File_1", raw("r.hex"), PGM_COMMON_XML_ENUM_HEX);
    const QModelIndex row = image_row(0, 0);
    EXPECT_EQ(row.data().toString(), "late.sof");
    EXPECT_EQ(row.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(row.data(Qt::ToolTipRole).toString().toStdString(),
              "Cannot find '" + sof + "'. Make sure the file is located at the expected location or update the setting.");
    EXPECT_EQ(model().index(1, 0).data(Qt::ToolTipRole).toString().toStdString(), file("r.hex"));

    make_image(sof, DEV_FAMILY_QALKREN);
    EXPECT_EQ(row.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(row.data(Qt::ToolTipRole).toString().toStdString(), sof);
    const std::uint64_t reads = DEVDB_IMAGE::get_read_count();
    EXPECT_EQ(row.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(DEVDB_IMAGE::get_read_count(), reads) << "an unchanged file is not parsed again";

    // While a task reads an image, the last check answers and nothing is read or looked at.
    cache->m_task_running = true;
    std::filesystem::remove(sof);
    EXPECT_EQ(row.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    cache->m_task_running = false;
    EXPECT_EQ(row.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

    make_file(sof, "no image");
    EXPECT_EQ(row.data(Qt::ToolTipRole).toString().toStdString(),
              "Failed to parse " + sof + ". The file is corrupted or the targeted device is not supported.");
}

TEST_F(InputFilesModel, HeaderHasTheFiveLabelsOnlyForTheHorizontalDisplayRole)
{
    QStringList labels;
    for (int section = 0; section < 5; ++section)
        labels << model().headerData(section, Qt::Horizontal).toString();
    EXPECT_EQ(labels.join("|"), "File Path|Device|Compression|Encryption|HPS File");
    EXPECT_FALSE(model().headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(model().headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model().headerData(5, Qt::Horizontal).isValid());
}

TEST_F(InputFilesModel, SetDataWritesTheTextOfFileRowsOnly)
{
    add_bitstream(*zyd, "Bitstream_1", image("a.sof", DEV_FAMILY_QALKREN));
    QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model().setData(image_row(0, 0), QString("b.sof"), Qt::DisplayRole));
    EXPECT_EQ(image_of(*zyd, "Bitstream_1")->value, "b.sof");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(model().setData(image_row(0, 0), QString("c.sof"), Qt::EditRole));
    EXPECT_FALSE(model().setData(image_row(0, 0, 1), QString("c.sof"), Qt::DisplayRole));
    EXPECT_FALSE(model().setData(model().index(0, 0), QString("x"), Qt::DisplayRole)) << "a bitstream has no text";
    EXPECT_EQ(changed.count(), 1);
}

// The box names the missing first images and raw files in that order, each path followed by a
// blank; the cache takes the first image that is there; signals follow the reset.
TEST_F(InputFilesModel, RefreshReportsMissingFilesAfterTheReset)
{
    add_bitstream(*zyd, "Bitstream_1", file("gone.sof"));
    add_bitstream(*zyd, "Bitstream_2", image("here.sof", DEV_FAMILY_QALKREN));
    add_raw_file(*zyd, "Raw_File_1", file("gone.hex"), PGM_COMMON_XML_ENUM_HEX);
    std::vector<std::string> order;
    QObject::connect(&model(), &QAbstractItemModel::modelReset, [&] { order.push_back("reset"); });
    QObject::connect(&model(), &ZYD_MODEL_INPUT_FILES::device_changed,
                     [&](const QString& name) { order.push_back("device " + name.toStdString()); });
    QObject::connect(&model(), &ZYD_MODEL_INPUT_FILES::input_files_changed, [&] { order.push_back("inputs"); });
    MODAL_WATCHER watcher;
    model().refresh();
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(watcher.seen()[0].text.toStdString(),
              "Cannot find " + file("gone.sof") + " " + file("gone.hex") +
                  " . Make sure the file(s) is located at the expected location or remove the incorrect file path and "
                  "add the new file path.");
    EXPECT_EQ(cache->m_device_name, "QK3R040");
    EXPECT_EQ(order, (std::vector<std::string>{"device QK3R040", "reset", "inputs"}));
}

TEST_F(InputFilesModel, RefreshOfAnEmptySetupClearsTheDeviceWithoutABox)
{
    QSignalSpy device(&model(), &ZYD_MODEL_INPUT_FILES::device_changed);
    QSignalSpy inputs(&model(), &ZYD_MODEL_INPUT_FILES::input_files_changed);
    MODAL_WATCHER watcher;
    model().refresh();
    EXPECT_TRUE(watcher.seen().empty());
    ASSERT_EQ(device.count(), 1);
    EXPECT_EQ(device[0][0].toString(), "");
    EXPECT_EQ(inputs.count(), 1);
}

// A new setup model replaces the old one inside a reset: with a row selected, the slots reached
// from the refresh never see an index into the released model (AddressSanitizer would tell).
TEST_F(InputFilesModel, ReplacingTheSetupWithARowSelectedLeavesNoStaleIndex)
{
    add_bitstream(*zyd, "Bitstream_1", image("a.sof", DEV_FAMILY_QALKREN));
    add_raw_file(*zyd, "Raw_File_1", raw("r.hex"), PGM_COMMON_XML_ENUM_HEX);
    ZYD_TREE_INPUT_FILES tree(zyd, cache);
    tree.refresh();
    tree.setCurrentIndex(tree.model()->index(0, 0, tree.model()->index(0, 0)));
    std::vector<std::string> seen;
    QObject::connect(&tree, &ZYD_TREE_INPUT_FILES::input_files_changed, [&] {
        seen.push_back(tree.currentIndex().data().toString().toStdString());
    });

    auto fresh = std::make_shared<PGM_COMMON_XML_ZYD_ZYD>();
    add_bitstream(*fresh, "Bitstream_1", image("b.sof", DEV_FAMILY_QALKREN));
    tree.set_zyd(fresh);
    zyd.reset(); // the window's old model is gone once set_zyd returned
    EXPECT_FALSE(tree.currentIndex().isValid()) << "slots run between set_zyd and refresh read it";
    tree.refresh();
    EXPECT_EQ(seen, std::vector<std::string>{""});
    EXPECT_EQ(shape(*tree.input_model()), "Bitstream_1(b.sof)");
}
} // namespace
