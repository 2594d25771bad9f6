// The entry points the system finds with thr_drl_find_function, shared by its callers and the
// libraries (and test stand-ins) that provide them.
#ifndef THR_DRL_ENTRY_POINTS_H
#define THR_DRL_ENTRY_POINTS_H

#include <QString>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class PGM_DEVICE;
class QWidget;
class VUI_FRAME_WND;
struct DSET_JKQ_DEV_OPTIONS_INFO;
enum DEV_FAMILY_ENUM : std::uint32_t;
enum PGMIO_CONFIG_SCHEME : std::uint32_t;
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

// "tvrq_export_device_dlg" of "pgm_tvrq": the flash-loader device chooser. The text and the two
// numbers select nothing (callers pass an empty text, 1 and 0). On acceptance *device is the
// chosen device record and *accepted true; otherwise both stay as they were. Returns 1 when a
// device was chosen, else 0.
using TVRQ_EXPORT_DEVICE_DLG_FN = int (*)(QString filter, const PGM_DEVICE** device, int single, int flags,
                                          bool* accepted);

// The record the flash-device chooser fills: it offers the configuration devices of the family
// and mode given, and writes the chosen one's name (left empty when the user cancels).
struct NVFQ_CONFIG_DEVICE
{
    std::uint32_t family = 0;
    std::uint32_t config_mode = 0;
    std::string device_name;
    std::map<DEV_FAMILY_ENUM, std::vector<PGMIO_CONFIG_SCHEME>> modes_by_family;
};

// "nvfq_dyn_dlg" of "pgm_nvfq": the flash-device chooser over the flash database. The numbers
// select nothing (callers pass 0, 0, 1). Returns 1 when a device was chosen, else 0.
using NVFQ_DYN_DLG_FN = int (*)(QWidget* parent, NVFQ_CONFIG_DEVICE* config_device, int flags, int reserved,
                                int single);

// "dset_dyn_jkq_dev_options_dlg" of "saui_dset_mvo": the internal-flash device-options form. It
// edits the record in place when accepted. dual offers configuration beyond CFM0 and the second
// image; test_options shows the test switches and jtag_security the JTAG security option; images
// are the UFM sources offered besides a file. The text and the numbers select nothing (callers
// pass an empty text, 1 and 1). Returns 1 when accepted, else 0.
using DSET_DYN_JKQ_DEV_OPTIONS_DLG_FN = int (*)(QWidget* parent, DSET_JKQ_DEV_OPTIONS_INFO* options, int flags,
                                                bool dual, bool test_options, bool jtag_security,
                                                std::vector<QString> images, QString title, int reserved);

#endif
