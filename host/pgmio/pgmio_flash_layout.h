// The flash image of a conversion setup: every region the setup holds (MBR entries, partitions,
// pages with their bitstreams, raw data files), and the boot-information area its configuration
// scheme and device keep, placed at an address, by a rule that does not depend on the order the
// regions were handed over (README.md): regions with a start lie there; the others follow in
// layout order, each at the lowest free 64 KiB boundary with room for it. Overlapping regions and
// regions past the flash density are refused with a reason.
#ifndef PGMIO_FLASH_LAYOUT_H
#define PGMIO_FLASH_LAYOUT_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pgmio_image_source.h"
#include "pgmio_sink.h"

class PGMIO_CCF;

// Region kinds beside the conversion's partition (10 to 12) and MBR (13, 14) kinds.
enum PGMIO_REGION_KIND : std::uint32_t
{
    PGMIO_REGION_PAGE = 1,
    PGMIO_REGION_RAW_FILE = 2,
    PGMIO_REGION_BOOT_INFO = 3,
};

struct PGMIO_FLASH_REGION
{
    std::string name;
    std::uint32_t kind = 0;
    std::uint64_t start = 0; // placed, absolute
    std::uint64_t end = 0;   // inclusive
    std::uint64_t data_size = 0; // bytes from start on; the rest of the region is erased (0xFF)
    std::function<bool(PGMIO_SINK&)> write_data;
};

class PGMIO_FLASH_LAYOUT
{
public:
    static constexpr std::uint64_t ALIGNMENT = 0x10000;

    // Places the regions of the setup. False, with the reason, for an image or raw file that
    // cannot be read, a key that cannot be used, and regions that overlap or do not fit.
    bool place(const PGMIO_CCF& setup, std::string& reason);

    // In address order.
    const std::vector<PGMIO_FLASH_REGION>& regions() const { return m_regions; }
    // The flash density in bytes; 0 when the setup names no flash device the databases know.
    std::uint64_t density() const { return m_density; }
    // The end of the last region plus one.
    std::uint64_t extent() const;

    // The flash image from address first to extent(), gaps and unused region bytes 0xFF.
    bool write_image(std::uint64_t first, PGMIO_SINK& sink) const;

private:
    std::vector<PGMIO_FLASH_REGION> m_regions;
    std::uint64_t m_density = 0;
};

// How a page of the setup is secured: its first image's settings and its chain element's key.
// False, with the reason, for the encryption marker without a usable key.
bool pgmio_page_security(const PGMIO_CCF& setup, unsigned page, PGMIO_PAGE_SECURITY& security, std::string& reason);

// The part of each page's bitstream that the setup's outputs hold: the periphery part when the
// setup splits its bitstreams for configuration via PCIe or for the HPS, else all of it.
PGMIO_BITSTREAM_PART pgmio_output_part(const PGMIO_CCF& setup);

// The flash density of a flash device name, in bytes; 0 for a name the databases do not know.
std::uint64_t pgmio_flash_density(const std::string& flash_device);

// The size of the boot-information area at the start of the flash (or of its configuration MBR
// entry) that the setup's Active Serial scheme keeps for the device of its first page; 0 when
// the scheme or the device keeps none.
std::uint64_t pgmio_boot_info_area_size(const PGMIO_CCF& setup);

#endif
