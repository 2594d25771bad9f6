// The Configuration Device tree of a large flash layout on the offscreen platform: the tree's
// refresh (the model's reset, every row expanded, the columns fitted), its layout and one full
// paint, then a second paint. Two layouts, each built through the setup assistant with every
// partition assigned (by turns to a bitstream of one image and to a hexadecimal raw file): one
// flash device of 1,000 partitions, and one of 5 MBR entries of 200 partitions each. Beside
// them the same steps over a QStandardItemModel of the same rows and texts: the floor Qt itself
// sets. Nothing is read from disk, so the paths need not exist.
//   bench_gui_config_devices [partitions (default 1000)] [rounds (default 5)]
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_gui.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "pgm_device.h"
#include "vui_app.h"
#include "zyd_db.h"
#include "zyd_file_assistant.h"
#include "zyd_tree_config_device.h"

namespace
{
using PARAMS = ZYD_FILE_ASSISTANT::PARAMS;
constexpr const char* DEVICE_ID = "Flash_Device_1";
constexpr int MBR_ENTRIES = 5;

bool set(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_CMD_OPT_ENUM group, const PARAMS& params)
{
    if (ZYD_FILE_ASSISTANT::set(root, group, params))
        return true;
    std::fprintf(stderr, "the setup assistant refused a write\n");
    return false;
}

std::string address(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// Partition n's input: bitstream n/2 + 1 for even n, raw file n/2 + 1 for odd n.
bool assign(PGM_COMMON_XML_ZYD_ZYD* root, int n, const std::string& partition_id)
{
    const std::string number = std::to_string(n / 2 + 1);
    if (n % 2 == 0)
        return set(root, ZYD_CMD_OPT_BITSTREAM,
                   {{ZYD_CMD_PARAM_BITSTREAM_ID, "Bitstream_" + number},
                    {ZYD_CMD_PARAM_BITSTREAM_PATH, "/data/images/design_" + number + ".sof"}}) &&
               set(root, ZYD_CMD_OPT_ASSIGNMENT,
                   {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, partition_id},
                    {ZYD_CMD_PARAM_ASSIGNMENT_PAGE, std::to_string(n % 8)},
                    {ZYD_CMD_PARAM_ASSIGNMENT_BITSTREAM_ID, "Bitstream_" + number}});
    return set(root, ZYD_CMD_OPT_RAW_FILE,
               {{ZYD_CMD_PARAM_RAW_FILE_ID, "Raw_File_" + number},
                {ZYD_CMD_PARAM_RAW_FILE_RAW_FILE, "/data/raw/user_" + number + ".hex"},
                {ZYD_CMD_PARAM_RAW_FILE_TYPE, std::to_string(PGM_COMMON_XML_ENUM_HEX)}}) &&
           set(root, ZYD_CMD_OPT_ASSIGNMENT,
               {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, partition_id},
                {ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, "Raw_File_" + number}});
}

// One flash device of that many partitions, or of five MBR entries sharing them; partition n
// spans 64 KiB from n * 64 KiB.
std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> make_setup(int partitions, bool mbr_layout)
{
    auto root = std::make_shared<PGM_COMMON_XML_ZYD_ZYD>();
    PGM_COMMON_XML_ZYD_ZYD* setup = root.get();
    if (!set(setup, ZYD_CMD_OPT_SETTINGS,
             {{ZYD_CMD_PARAM_SETTINGS_MODE, std::to_string(ZYD_DB::get_xml_enum(PGMIO_CONFIG_SCHEME_AS))}}) ||
        !set(setup, ZYD_CMD_OPT_FLASH_DEVICE, {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, DEVICE_ID}, {ZYD_CMD_PARAM_FLASH_DEVICE_TYPE, "CFGQ512"}}))
        return nullptr;
    const int per_entry = std::max(1, partitions / MBR_ENTRIES);
    for (int n = 0; n < partitions; ++n)
    {
        const std::string id = "P" + std::to_string(n + 1);
        const unsigned start = static_cast<unsigned>(n) << 16;
        bool written = false;
        if (mbr_layout)
        {
            const std::string entry = "ENTRY_" + std::to_string(n / per_entry + 1);
            written = (n % per_entry != 0 ||
                       set(setup, ZYD_CMD_OPT_FLASH_DEVICE,
                           {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, DEVICE_ID},
                            {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID, entry},
                            {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_TYPE, "0x0C"},
                            {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_S_ADDR, address(start)},
                            {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_E_ADDR, address(start + (per_entry << 16) - 1)}})) &&
                      set(setup, ZYD_CMD_OPT_FLASH_DEVICE,
                          {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, DEVICE_ID},
                           {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID, entry},
                           {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID, id},
                           {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_S_ADDR, address(start)},
                           {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_E_ADDR, address(start + 0xFFFF)}});
        }
        else
            written = set(setup, ZYD_CMD_OPT_FLASH_DEVICE,
                          {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, DEVICE_ID},
                           {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID, id},
                           {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_S_ADDR, address(start)},
                           {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_E_ADDR, n % 3 == 0 ? "auto" : address(start + 0xFFFF)}});
        if (!written || !assign(setup, n, id))
            return nullptr;
    }
    return root;
}

// The same rows and cell texts as the tree's model shows, in a standard item model.
void copy_rows(const QAbstractItemModel& model, const QModelIndex& parent, QStandardItem* into)
{
    for (int row = 0; row < model.rowCount(parent); ++row)
    {
        QList<QStandardItem*> cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << new QStandardItem(model.index(row, column, parent).data().toString());
        into->appendRow(cells);
        copy_rows(model, model.index(row, 0, parent), cells.front());
    }
}

struct FIGURES
{
    std::vector<double> refresh, paint, second, floor_first, floor_second;
};

void run_round(const std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD>& root, const std::shared_ptr<ZYD_FRAME_WND_CACHE>& cache,
               FIGURES& figures)
{
    ZYD_TREE_CONFIG_DEVICE tree(root, cache, nullptr);
    show_for_timing(tree);
    QElapsedTimer clock;
    clock.start();
    tree.refresh();
    figures.refresh.push_back(milliseconds(clock));
    tree.grab();
    figures.paint.push_back(milliseconds(clock));
    clock.restart();
    tree.grab();
    figures.second.push_back(milliseconds(clock));

    QStandardItemModel floor;
    floor.setColumnCount(tree.model()->columnCount());
    copy_rows(*tree.model(), QModelIndex(), floor.invisibleRootItem());
    time_floor(floor, figures.floor_first, figures.floor_second);
}
} // namespace

int main(int argc, char** argv)
{
    const int partitions = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qt_argc = 1;
    char* qt_argv[] = {argv[0], nullptr};
    VUI_APP app(qt_argc, qt_argv);

    // The remote-update layout of Active Serial, so the input column asks which partitions are paged.
    auto cache = std::make_shared<ZYD_FRAME_WND_CACHE>();
    cache->m_config_mode = cache->m_config_scheme = PGMIO_CONFIG_SCHEME_AS;
    cache->m_family = DEV_FAMILY_QALKREN;
    const PGM_DEVICE* device = PGM_DEVICE_INDEX::lookup_device("QK3R040");
    if (device == nullptr)
        return 2;
    cache->m_device = device->get_device_enum();

    bool met = true;
    std::printf("layout       refresh ms  refresh+layout+paint ms  second paint ms  |  floor: model+layout+paint ms  "
                "second paint ms\n");
    for (const bool mbr_layout : {false, true})
    {
        const std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> root = make_setup(partitions, mbr_layout);
        if (root == nullptr)
            return 2;
        FIGURES figures;
        for (int round = 0; round < rounds; ++round)
            run_round(root, cache, figures);
        const double first = median(figures.paint);
        met = met && first < 100;
        std::printf("%-11s  %10.1f  %23.1f  %15.2f  |  %29.1f  %15.2f   ratio %.1f\n",
                    mbr_layout ? "5 MBR" : "plain", median(figures.refresh), first, median(figures.second),
                    median(figures.floor_first), median(figures.floor_second), first / median(figures.floor_first));
    }
    std::printf("medians of %d rounds, %d partitions each; aim: refresh+layout+paint under 100 ms: %s\n", rounds,
                partitions, met ? "met" : "missed");
    return met ? 0 : 1;
}
