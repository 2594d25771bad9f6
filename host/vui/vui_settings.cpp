/*
 * Stores the recent files and the user guide address in a per-user INI file. Each access opens its
 * own short-lived QSettings object, which writes its changes out when destroyed; adding and
 * removing read the whole list, change it and store it again.
 */
#include "vui_settings.h"

#include <QSettings>
#include <QUrl>

#include <memory>

#ifndef VUI_USER_GUIDE_FILE
#error "VUI_USER_GUIDE_FILE names the README installed with the program"
#endif

namespace
{
constexpr int MAX_RECENT_FILES = 10;
const QString RECENT_FILES = QStringLiteral("recent_files");
const QString USER_GUIDE_URL = QStringLiteral("help/user_guide_url");

std::unique_ptr<QSettings> settings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "velmora_zyd", "vui");
}
} // namespace

QStringList vui_get_recent_files()
{
    return settings()->value(RECENT_FILES).toStringList();
}

void vui_add_recent_file(const QString& path)
{
    QStringList files = vui_get_recent_files();
    // Removing first moves a known file to the front instead of listing it twice: adding c to a,
    // b, c gives c, a, b.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > MAX_RECENT_FILES)
        files.removeLast();
    settings()->setValue(RECENT_FILES, files);
}

void vui_remove_recent_file(const QString& path)
{
    QStringList files = vui_get_recent_files();
    files.removeAll(path);
    settings()->setValue(RECENT_FILES, files);
}

std::string vui_get_user_guide_url()
{
    // The fallback applies only while the setting is absent from the file.
    const QString fallback = QUrl::fromLocalFile(QString::fromUtf8(VUI_USER_GUIDE_FILE)).toString();
    return settings()->value(USER_GUIDE_URL, fallback).toString().toStdString();
}
