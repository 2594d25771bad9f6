// The entry points the system finds with thr_drl_find_function, shared by its callers and the
// libraries (and test stand-ins) that provide them.
#ifndef THR_DRL_ENTRY_POINTS_H
#define THR_DRL_ENTRY_POINTS_H

#include <string>

class VUI_FRAME_WND;
struct VUI_FRAME_INFO;
enum VUI_FW_STATE_ENUM : int;

// "pgm_zyd_create_frame_wnd" of the GUI library: a new main window the framework then owns.
using PGM_ZYD_CREATE_FRAME_WND_FN = VUI_FRAME_WND* (*)(VUI_FW_STATE_ENUM state, VUI_FRAME_INFO* info);

// "wbnq_dyn_locate_to_web_page_based_on_url" of the help library "sys_wbnq": opens the address;
// whether a viewer took it.
using WBNQ_LOCATE_TO_WEB_PAGE_FN = bool (*)(const std::string& url);

// "dcvq_dyn_show_context_impl" of the help library "sys_dcvq": shows the help topic named by its
// text; whether a viewer took it.
using DCVQ_SHOW_CONTEXT_FN = bool (*)(const std::string& topic);

#endif
