// Generation from the GUI on the offscreen platform beside the command line on the same setup: a
// raw binary file from one large image (sparse payload, made by the image tool). For the GUI it
// measures the time from pressing Generate to the success box and the longest gap of a 10 ms
// timer on the GUI thread meanwhile (how long the window stops answering); for the command line
// the whole run of velmora_zyd -c on the setup file. Rounds alternate the two.
//   bench_gui_generate [MiB (default 512)] [rounds (default 3)]
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_gui.h"
#include "bench_process.h"
#include "fio_file_system.h"
#include "vui_app.h"
#include "zyd_frame_wnd.h"

namespace fs = std::filesystem;

namespace
{
// The setup: one raw binary file in out/ from the image big.sof.
void write_setup(const std::string& path)
{
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<zyd version=\"1\">\n"
                           "  <settings mode=\"PS\"/>\n"
                           "  <bitstreams><bitstream id=\"Bitstream_1\"><path>big.sof</path></bitstream></bitstreams>\n"
                           "  <output_files>\n"
                           "    <output_file name=\"big\" directory=\"out\" type=\"RBF\"><bitstream_id>Bitstream_1</bitstream_id></output_file>\n"
                           "  </output_files>\n"
                           "</zyd>\n";
}

void empty_folder(const std::string& folder)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
}

struct GUI_RUN
{
    double seconds = 0;
    double longest_stall_ms = 0;
    bool succeeded = false;
};

// Presses Generate and runs the event loop until the box that reports the end, which it answers.
GUI_RUN generate_in_window(ZYD_FRAME_WND& window)
{
    GUI_RUN result;
    QElapsedTimer clock;
    QElapsedTimer since_tick;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        result.longest_stall_ms = std::max(result.longest_stall_ms, since_tick.nsecsElapsed() / 1e6);
        since_tick.restart();
    });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        result.seconds = clock.nsecsElapsed() / 1e9;
        result.succeeded = box->icon() == QMessageBox::Information;
        tick.stop();
        poll.stop();
        box->accept();
        loop.quit();
    });
    since_tick.start();
    tick.start(10);
    poll.start(1);
    clock.start();
    QTimer::singleShot(0, [&] { window.findChild<QPushButton*>("m_generate_button")->click(); });
    loop.exec();
    return result;
}
} // namespace

int main(int argc, char** argv)
{
    const unsigned long long mib = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 512;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    char folder_template[] = "/tmp/bench_gui_generate.XXXXXX";
    const char* made = mkdtemp(folder_template);
    if (made == nullptr)
        return 2;
    const std::string folder = made;
    const std::string payload = folder + "/payload.bin";
    {
        const int fd = ::open(payload.c_str(), O_CREAT | O_WRONLY, 0600);
        if (fd < 0 || ftruncate(fd, static_cast<off_t>(mib << 20)) != 0)
            return 2;
        ::close(fd);
    }
    if (!run_quietly({ZYD_MKIMAGE, "-o", folder + "/big.sof", "--device", "QK3R040", "--device-number", "3007",
                      "--family", "49", "--payload", payload},
                     nullptr, folder))
        return 2;
    fs::remove(payload);
    write_setup(folder + "/big.zyd");
    FIO_FILE_SYSTEM::set_current_directory(folder);

    int qt_argc = 1;
    char* qt_argv[] = {argv[0], nullptr};
    VUI_APP app(qt_argc, qt_argv);
    ZYD_FRAME_WND window(nullptr, VUI_FW_STATE_MAIN, nullptr, Qt::WindowFlags());
    window.show();
    if (!window.open_file(QString::fromStdString(folder + "/big.zyd")))
        return 2;

    std::vector<double> gui_seconds, stalls, cli_seconds;
    std::printf("round  GUI s  longest GUI-thread stall ms  velmora_zyd s\n");
    for (int round = 0; round < rounds; ++round)
    {
        empty_folder(folder + "/out");
        const GUI_RUN gui = generate_in_window(window);
        empty_folder(folder + "/out");
        const auto start = std::chrono::steady_clock::now();
        const bool cli_ok = run_quietly({ZYD_VELMORA_ZYD, "-c", folder + "/big.zyd"}, nullptr, folder);
        const double cli = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!gui.succeeded || !cli_ok)
        {
            std::fprintf(stderr, "round %d failed (GUI %d, command line %d)\n", round, gui.succeeded, cli_ok);
            return 1;
        }
        std::printf("%5d  %5.2f  %27.1f  %13.2f\n", round, gui.seconds, gui.longest_stall_ms, cli);
        gui_seconds.push_back(gui.seconds);
        stalls.push_back(gui.longest_stall_ms);
        cli_seconds.push_back(cli);
    }
    std::printf("median: GUI %.2f s, stall %.1f ms, velmora_zyd %.2f s, GUI / velmora_zyd %.2f (%llu MiB)\n",
                median(gui_seconds), median(stalls), median(cli_seconds), median(gui_seconds) / median(cli_seconds), mib);
    fs::remove_all(folder);
    return 0;
}
