// The input-file tree of a large setup on the offscreen platform: the model's refresh, the
// tree's layout and one full paint, then a second paint, which must parse no image (the image
// reader's call count). Beside it the same steps over a QStandardItemModel of the same rows and
// texts: the floor Qt itself sets. The setup is built through the setup assistant, past the GUI's
// input limits, as a loaded file may be: bitstreams of two images each (one image made by the
// image tool, copied) and hexadecimal raw files.
//   bench_gui_input_files [inputs (default 500)] [rounds (default 5)]
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_gui.h"
#include "bench_process.h"
#include "devdb_image.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "vui_app.h"
#include "zyd_file_assistant.h"
#include "zyd_model_input_files.h"
#include "zyd_tree_input_files.h"

namespace fs = std::filesystem;

namespace
{
constexpr int IMAGES_PER_BITSTREAM = 2;

bool make_image(const std::string& path)
{
    return run_quietly({ZYD_MKIMAGE, "-o", path, "--device", "SV10GX220", "--device-number", "3001", "--family", "15",
                        "--payload-size", "4096"});
}

// The setup: inputs * 4/5 images in bitstreams of two, and the rest hexadecimal raw files.
std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> make_setup(const std::string& folder, int inputs)
{
    const std::string first = folder + "/image_0.sof";
    if (!make_image(first))
        return nullptr;
    auto root = std::make_shared<PGM_COMMON_XML_ZYD_ZYD>();
    const int images = inputs * 4 / 5;
    for (int i = 0; i < images; ++i)
    {
        const std::string image = folder + "/image_" + std::to_string(i) + ".sof";
        if (i > 0)
            fs::copy_file(first, image);
        ZYD_FILE_ASSISTANT::set(root.get(), ZYD_CMD_OPT_BITSTREAM,
                                {{ZYD_CMD_PARAM_BITSTREAM_ID, "Bitstream_" + std::to_string(i / IMAGES_PER_BITSTREAM + 1)},
                                 {ZYD_CMD_PARAM_BITSTREAM_PATH, image}});
    }
    for (int i = 0; i < inputs - images; ++i)
    {
        const std::string raw = folder + "/raw_" + std::to_string(i) + ".hex";
        std::ofstream(raw) << ":00000001FF\n";
        ZYD_FILE_ASSISTANT::set(root.get(), ZYD_CMD_OPT_RAW_FILE,
                                {{ZYD_CMD_PARAM_RAW_FILE_ID, "Raw_File_" + std::to_string(i + 1)},
                                 {ZYD_CMD_PARAM_RAW_FILE_TYPE, std::to_string(PGM_COMMON_XML_ENUM_HEX)},
                                 {ZYD_CMD_PARAM_RAW_FILE_RAW_FILE, raw}});
    }
    return root;
}

// The same rows and cell texts as the input-file model shows, in a standard item model.
void fill_like(QStandardItemModel& floor, const ZYD_MODEL_INPUT_FILES& model)
{
    floor.clear();
    floor.setColumnCount(model.columnCount());
    for (int row = 0; row < model.rowCount(); ++row)
    {
        const QModelIndex top = model.index(row, 0);
        auto* item = new QStandardItem(top.data().toString());
        for (int child = 0; child < model.rowCount(top); ++child)
        {
            QList<QStandardItem*> cells;
            for (int column = 0; column < model.columnCount(); ++column)
                cells << new QStandardItem(model.index(child, column, top).data().toString());
            item->appendRow(cells);
        }
        floor.appendRow(item);
    }
}
} // namespace

int main(int argc, char** argv)
{
    const int inputs = argc > 1 ? std::atoi(argv[1]) : 500;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char folder_template[] = "/tmp/bench_gui_input_files.XXXXXX";
    const char* made = mkdtemp(folder_template);
    if (made == nullptr)
        return 2;
    const std::string folder = made;

    int qt_argc = 1;
    char* qt_argv[] = {argv[0], nullptr};
    VUI_APP app(qt_argc, qt_argv);
    const std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> root = make_setup(folder, inputs);
    if (root == nullptr)
        return 2;

    std::vector<double> first, second, floor_first, floor_second;
    bool parsed_on_repaint = false;
    std::printf("round  refresh+layout+paint ms  second paint ms  parses  |  floor: model+layout+paint ms  second paint ms\n");
    for (int round = 0; round < rounds; ++round)
    {
        // A fresh cache and tree each round: the first paint checks the visible files once.
        ZYD_TREE_INPUT_FILES tree(root, std::make_shared<ZYD_FRAME_WND_CACHE>());
        show_for_timing(tree);
        QElapsedTimer clock;
        clock.start();
        tree.refresh();
        tree.grab();
        first.push_back(milliseconds(clock));
        const std::uint64_t reads = DEVDB_IMAGE::get_read_count();
        clock.restart();
        tree.grab();
        second.push_back(milliseconds(clock));
        const std::uint64_t repaint_reads = DEVDB_IMAGE::get_read_count() - reads;
        parsed_on_repaint = parsed_on_repaint || repaint_reads != 0;

        QStandardItemModel floor;
        fill_like(floor, *tree.input_model());
        time_floor(floor, floor_first, floor_second);
        std::printf("%5d  %24.1f  %15.2f  %6llu  |  %29.1f  %15.2f\n", round, first.back(), second.back(),
                    static_cast<unsigned long long>(repaint_reads), floor_first.back(), floor_second.back());
    }
    std::printf("median of %d inputs: refresh+layout+paint %.1f ms (aim under 100), second paint %.2f ms; floor %.1f and "
                "%.2f ms; ratio %.1f; a second paint %s\n",
                inputs, median(first), median(second), median(floor_first), median(floor_second),
                median(first) / median(floor_first), parsed_on_repaint ? "parsed images" : "parsed no image");
    fs::remove_all(folder);
    return parsed_on_repaint ? 1 : 0;
}
