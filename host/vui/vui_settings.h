// The framework's settings, kept with QSettings in vui.ini in the user's settings folder
// ($XDG_CONFIG_HOME/velmora_zyd/, or $HOME/.config/velmora_zyd/).
#ifndef VUI_SETTINGS_H
#define VUI_SETTINGS_H

#include <QStringList>

#include <string>

#include "vui_app.h"

// The recent files, most recent first (ten at most).
VUI_API QStringList vui_get_recent_files();
VUI_API void vui_add_recent_file(const QString& path);
VUI_API void vui_remove_recent_file(const QString& path);

// The user guide's address, setting "help/user_guide_url"; by default a file: address of the
// README installed with the program (the source tree's for a build-tree run).
VUI_API std::string vui_get_user_guide_url();

#endif
