// Screenshots of the main window and its tabs, for a look at the GUI without a desktop, and of
// the whole screen where the platform can grab it, so a stray box or a misplaced window shows.
#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>

#include <iostream>

#include "vui_internal.h"

namespace
{
bool save(const QPixmap& picture, const QString& file, const QString& program)
{
    if (picture.save(file, "PNG"))
        return true;
    std::cerr << program.toStdString() << ": cannot write " << file.toStdString() << std::endl;
    return false;
}

bool save(QWidget& window, const QString& file, const QString& program)
{
    QCoreApplication::processEvents();
    return save(window.grab(), file, program);
}

// The offscreen platform has no screen of pixels to grab: it gives no picture, and none is saved.
bool save_screen(QWidget& window, const QString& file, const QString& program)
{
    QCoreApplication::processEvents();
    QScreen* screen = window.screen();
    const QPixmap picture = screen != nullptr ? screen->grabWindow(0) : QPixmap();
    return picture.isNull() || save(picture, file, program);
}
} // namespace

QString vui_tab_screenshot_name(int index, const QString& label)
{
    QString name;
    for (const QChar c : label.toLower())
    {
        if (c == '&')
            continue;
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        name += plain ? c : QChar('-');
    }
    return QString("tab-%1-%2.png").arg(index).arg(name);
}

int vui_write_screenshots(QMainWindow& window, const QString& dir, const QString& program)
{
    QDir().mkpath(dir); // a folder that cannot be made fails at the first write
    bool written = save(window, dir + "/main.png", program);
    written = save_screen(window, dir + "/screen.png", program) && written;
    if (auto* tabs = window.findChild<QTabWidget*>())
        for (int index = 0; index < tabs->count(); ++index)
        {
            tabs->setCurrentIndex(index);
            written = save(window, dir + "/" + vui_tab_screenshot_name(index, tabs->tabText(index)), program) && written;
        }
    return written ? 0 : 1;
}
