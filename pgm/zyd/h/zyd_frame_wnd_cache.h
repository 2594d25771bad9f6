// The GUI's shared state record: the frame window creates it once and hands it by shared pointer
// to its tabs, trees, item models and the dialogs that read it.
#ifndef ZYD_FRAME_WND_CACHE_H
#define ZYD_FRAME_WND_CACHE_H

#include <cstdint>
#include <map>
#include <string>

#include "dev_device.h"
#include "dev_family.h"
#include "pgm_common_xml_zyd_enum.h" // ZYD_DEFAULT_OUTPUT_FILE_NAME, the base name until the user names one
#include "pgmio_config_scheme.h"

// Every field starts at its default; the frame window's reset_cache returns each field to it,
// except the encryption map and m_task_running.
struct ZYD_FRAME_WND_CACHE
{
    // The device family and device of the input images, and the device's name.
    DEV_FAMILY_ENUM m_family = DEV_FAMILY_GENERIC; // 74: no family
    DEV_DEVICE_ENUM m_device = DEV_DEVICE_INVALID;
    std::string m_device_name;
    // The configuration scheme of the input image.
    PGMIO_CONFIG_SCHEME m_config_scheme = PGMIO_CONFIG_SCHEME_ILLEGAL;
    // The family's two configuration-mode bit masks and its output-type bit mask (0: all types).
    std::uint32_t m_config_mode_mask1 = 0xFFFFFFFFu;
    std::uint32_t m_config_mode_mask2 = 0xFFFFFFFFu;
    std::uint64_t m_output_type_mask = 0;
    // The input limits.
    std::uint32_t m_max_images_per_bitstream = 16;
    std::uint32_t m_max_flash_devices = 1;
    std::uint32_t m_max_bitstreams = 1;
    // Whether the images of a bitstream share their signing properties.
    bool m_shared_signing = false;
    // An image file's full path to its encryption setting; kept while the window lives.
    std::map<std::string, bool> m_encryption_by_path;
    // The configuration mode chosen in the mode selector.
    PGMIO_CONFIG_SCHEME m_config_mode = PGMIO_CONFIG_SCHEME_ILLEGAL;
    // The output directory and base name every output file shares.
    std::string m_output_directory = ".";
    std::string m_output_base_name = ZYD_DEFAULT_OUTPUT_FILE_NAME;
    // The five layout flags: some chosen output type needs a flash loader; two flags the input
    // model clears for the multi-image families and nothing ever reads; multiple bitstreams; a
    // PUF raw file.
    bool m_need_flash_loader = false;
    bool m_layout_flag2 = false;
    bool m_layout_flag3 = false;
    bool m_multiple_bitstreams = false;
    bool m_puf_raw_file = false;

    // Set by generation and the add-bitstream task for their runs and cleared when their future
    // watcher reports: while it is set, item models make no call into the core library (a repaint
    // must not run beside the task). reset_cache leaves it alone.
    bool m_task_running = false;

    // Forgets the input images' device and what its family set: the device, its name and scheme,
    // the images-per-bitstream and bitstream limits, the shared signing and the second to fifth
    // layout flags return to their defaults, for the next first image to set.
    void clear_device()
    {
        const ZYD_FRAME_WND_CACHE defaults;
        m_device = defaults.m_device;
        m_device_name = defaults.m_device_name;
        m_config_scheme = defaults.m_config_scheme;
        m_max_images_per_bitstream = defaults.m_max_images_per_bitstream;
        m_max_bitstreams = defaults.m_max_bitstreams;
        m_shared_signing = defaults.m_shared_signing;
        m_layout_flag2 = defaults.m_layout_flag2;
        m_layout_flag3 = defaults.m_layout_flag3;
        m_multiple_bitstreams = defaults.m_multiple_bitstreams;
        m_puf_raw_file = defaults.m_puf_raw_file;
    }
};

#endif
