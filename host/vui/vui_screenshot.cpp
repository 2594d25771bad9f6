// Screenshots of the main window and its tabs, for a look at the GUI without a desktop.
#include <QCoreApplication>
#include <QMainWindow>
#include <QPixmap>
#include <QTabWidget>

#include <iostream>

#include "vui_internal.h"

namespace
{
bool save(QWidget& window, const QString& file, const QString& program)
{
    QCoreApplication::processEvents();
    if (window.grab().save(file, "PNG"))
        return true;
    std::cerr << program.toStdString() << ": cannot write " << file.toStdString() << std::endl;
    return false;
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
    bool written = save(window, dir + "/main.png", program);
    if (auto* tabs = window.findChild<QTabWidget*>())
        for (int index = 0; index < tabs->count(); ++index)
        {
            tabs->setCurrentIndex(index);
            written = save(window, dir + "/" + vui_tab_screenshot_name(index, tabs->tabText(index)), program) && written;
        }
    return written ? 0 : 1;
}
