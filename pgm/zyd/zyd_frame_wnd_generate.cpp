// The main window's Reset button, and its Generate button (not built yet: generation waits for
// the engine's writing of output files).
#include "zyd_frame_wnd.h"

#include "zyd_gui_internal.h"

void ZYD_FRAME_WND::user_reset()
{
    if (zyd_gui::show_message(QMessageBox::Question, tr("Are you sure you want to reset?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    reset_cache();
    reset();
}

void ZYD_FRAME_WND::generate() {}
void ZYD_FRAME_WND::generate_finished() {}
