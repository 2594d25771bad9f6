// What the framework's units share among themselves; not for callers.
#ifndef VUI_INTERNAL_H
#define VUI_INTERNAL_H

#include <QString>

class QMainWindow;
class VUI_FRAME_WND;

// The frame registry (GUI thread only).
void vui_register_frame(VUI_FRAME_WND* frame, bool may_be_main);
void vui_unregister_frame(VUI_FRAME_WND* frame);
void vui_make_main_frame(VUI_FRAME_WND* frame);
bool vui_any_frame_shows(const QString& document);

// Grabs the window as DIR/main.png and, with each tab of its tab widget made current in turn, as
// DIR/tab-<index>-<label>.png. The exit status: 0, or 1 when a file was not written (named on
// standard error after the program name).
int vui_write_screenshots(QMainWindow& window, const QString& dir, const QString& program);

// The file name a tab's label gives: "&Input Files" at 1 is "tab-1-input-files.png".
QString vui_tab_screenshot_name(int index, const QString& label);

#endif
