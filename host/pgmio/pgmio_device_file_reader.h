// Writer library stand-in: the device-file reader and the bitfield it yields. The reader takes a
// stand-in image's header sections (devdb_image.h), never its payload.
#ifndef PGMIO_DEVICE_FILE_READER_H
#define PGMIO_DEVICE_FILE_READER_H

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "dset_jkq_dev_options_info.h"

#include "fio_path.h"
#include "pgm_device.h"
#include "pgmio_config_scheme.h"

// What the reader learned of an image's configuration data.
class PGMIO_BITFIELD
{
public:
    explicit PGMIO_BITFIELD(PGMIO_CONFIG_SCHEME scheme,
                            std::optional<DSET_JKQ_DEV_OPTIONS_INFO> internal_flash_options = std::nullopt)
        : m_scheme(scheme), m_internal_flash_options(std::move(internal_flash_options))
    {
    }
    // The image's "prog_mode"; PGMIO_CONFIG_SCHEME_ILLEGAL when it names none.
    PGMIO_CONFIG_SCHEME get_config_scheme() const { return m_scheme; }
    // Not 0 when the image carries internal-flash device options (its internal-flash section).
    std::uint32_t get_jkq_icb_data_flag() const { return m_internal_flash_options ? 1u : 0u; }
    // Copies the image's internal-flash device options into the record; an image without them
    // leaves it as it is.
    void read_jkq_icb_data_for_sof(DSET_JKQ_DEV_OPTIONS_INFO& options) const
    {
        if (m_internal_flash_options)
            options = *m_internal_flash_options;
    }

private:
    PGMIO_CONFIG_SCHEME m_scheme;
    std::optional<DSET_JKQ_DEV_OPTIONS_INFO> m_internal_flash_options;
};

// Masks the reader can fill for the bitstream tools. The stand-in fills none, so it refuses a
// request for one.
class PGMIO_SENSITIVITY_MAP;
class PGMIO_PR_MASK;
class PGMIO_REGION_MASK;

class PGMIO_DEVICE_FILE_READER
{
public:
    PGMIO_DEVICE_FILE_READER() = delete;

    // Reads a stand-in image (.sof and the other programmer-object-like kinds). On true,
    // *bitfield is a new bitfield the caller deletes, size is the payload's length in bytes (0
    // without a payload), and *device becomes the image's device when the device index knows it
    // (else it is left alone). On false nothing is handed out and error holds one sentence: the
    // file is no sound stand-in image, or a mask was asked for. The remaining arguments are
    // taken as the system passes them (an empty path, null texts, false flags) and select
    // nothing.
    static bool read_file(const FIO_PATH& path, std::uint64_t& size, PGMIO_BITFIELD** bitfield,
                          const PGM_DEVICE** device, const FIO_PATH& companion_file, std::string* companion_text,
                          bool read_sensitivity, PGMIO_SENSITIVITY_MAP* sensitivity_map, bool read_pr_mask,
                          PGMIO_PR_MASK* pr_mask, bool read_region_mask, PGMIO_REGION_MASK* region_mask,
                          FIO_PATH* source_file, bool verbose, std::string& error);
};

#endif
