#include "pgmio_flash_layout.h"

#include <algorithm>
#include <map>
#include <memory>

#include "gfpdb.h"
#include "pgm_chain_element.h"
#include "pgm_common.h"
#include "pgm_device.h"
#include "pgmio_ccf.h"
#include "pgmio_hex_reader.h"
#include "pgmdev_dev_info.h"

std::uint64_t PGMIO_FLASH_LAYOUT::extent() const
{
    std::uint64_t end = 0;
    for (const PGMIO_FLASH_REGION& region : m_regions)
        end = std::max(end, region.end + 1);
    return end;
}

namespace
{
constexpr std::uint32_t MBR_DATA = 13;
constexpr std::uint32_t MBR_CONFIGURATION = 14;

std::string address_text(std::uint64_t address)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(address));
    return text;
}

// A region before placement: a fixed start, or none (placed in layout order).
struct PENDING
{
    PGMIO_FLASH_REGION region;
    bool fixed = false;
    bool in_configuration = false; // a page: its addresses are offsets into the configuration MBR
    std::uint64_t size = 0;        // the whole region's
    std::uint64_t order = 0;       // layout order among the regions without a start
};

// Erased flash: count bytes of 0xFF, in blocks of at most 1 MiB.
void write_erased(PGMIO_SINK& sink, std::uint64_t count)
{
    const std::string erased(static_cast<std::size_t>(std::min<std::uint64_t>(count, 1 << 20)), '\xFF');
    for (; count > 0 && sink.ok(); count -= std::min<std::uint64_t>(count, erased.size()))
        sink.write(erased.data(), static_cast<std::size_t>(std::min<std::uint64_t>(count, erased.size())));
}

// Drops the first count bytes that pass.
class SKIPPING_SINK : public PGMIO_FORWARDING_SINK
{
public:
    SKIPPING_SINK(PGMIO_SINK& next, std::uint64_t count) : PGMIO_FORWARDING_SINK(next), m_skip(count) {}
    using PGMIO_SINK::write;
    void write(const void* data, std::size_t size) override
    {
        const std::size_t skipped = static_cast<std::size_t>(std::min<std::uint64_t>(m_skip, size));
        m_skip -= skipped;
        if (size > skipped)
            m_next.write(static_cast<const char*>(data) + skipped, size - skipped);
    }

private:
    std::uint64_t m_skip;
};

// Lets through only the bytes of [first, last] of a stream of hexadecimal records, placing each
// at its offset from base; the caller fills the gaps.
bool write_hex_range(const std::string& path, const PGMIO_HEX_BLOCK& block, PGMIO_SINK& sink)
{
    PGMIO_HEX_READER reader(path);
    const bool read = reader.visit_data([&](std::uint32_t address, const std::uint8_t* data, std::size_t size) {
        const std::uint64_t from = std::max<std::uint64_t>(address, block.start());
        const std::uint64_t to = std::min<std::uint64_t>(std::uint64_t(address) + size - 1, block.end);
        if (from <= to)
            sink.write(data + (from - address), static_cast<std::size_t>(to - from + 1));
        return sink.ok();
    });
    if (!read && sink.ok())
        sink.fail("'" + path + "' cannot be read: " + reader.get_error());
    return read && sink.ok();
}

// The data of a raw data file: its bytes, or a hexadecimal file's data from its lowest address
// on, gaps 0xFF; bit-reversed unless the record keeps the bit order.
bool raw_file_region(const PGMIO_CCF_RAW_FILE& file, bool hexadecimal, PENDING& pending, std::string& reason)
{
    const std::string path = file.record.path.text();
    std::uint64_t size = 0;
    std::vector<PGMIO_HEX_BLOCK> blocks;
    if (hexadecimal)
    {
        PGMIO_HEX_READER reader(path);
        if (!reader.read_hex_file(false, false))
        {
            reason = "Cannot read '" + path + "': " + reader.get_error();
            return false;
        }
        const auto list = reader.take_block_list();
        blocks.assign(list->begin(), list->end());
        std::sort(blocks.begin(), blocks.end(),
                  [](const PGMIO_HEX_BLOCK& a, const PGMIO_HEX_BLOCK& b) { return a.start() < b.start(); });
        if (!blocks.empty())
            size = std::uint64_t(blocks.back().end) - blocks.front().start() + 1;
    }
    else if (!PGM_COMMON::get_input_bin_file_size(path, size))
    {
        reason = "Cannot read '" + path + "'.";
        return false;
    }
    const bool reverse = !file.record.bit_order;
    pending.region.data_size = size;
    pending.region.write_data = [path, blocks, size, reverse, hexadecimal](PGMIO_SINK& out) {
        PGMIO_BIT_REVERSE_SINK reversed(out);
        PGMIO_SINK& sink = reverse ? static_cast<PGMIO_SINK&>(reversed) : out;
        if (!hexadecimal)
            return pgmio_copy_file(path, 0, size, sink);
        // Filled bytes stay 0xFF whatever the bit order.
        std::uint64_t at = blocks.empty() ? 0 : blocks.front().start();
        for (const PGMIO_HEX_BLOCK& block : blocks)
        {
            if (block.start() > at)
                write_erased(out, block.start() - at);
            if (!write_hex_range(path, block, sink))
                return false;
            at = std::uint64_t(block.end) + 1;
        }
        return out.ok();
    };
    return true;
}

// An MBR entry; one with data holds them at their offset in its range, erased before them. The
// conversion hands the MBR sector and the file-system image bit-reversed; the layout holds them
// in the bit order of the pages beside them.
PGMIO_FLASH_REGION mbr_region(const CCF_MBR& mbr)
{
    PGMIO_FLASH_REGION region{mbr.name, mbr.kind, mbr.start, mbr.end, 0, [](PGMIO_SINK& sink) { return sink.ok(); }};
    if (mbr.data == nullptr)
        return region;
    region.data_size = std::uint64_t(mbr.data_offset) + mbr.data_size;
    const unsigned char* data = mbr.data;
    const std::uint64_t offset = mbr.data_offset, size = mbr.data_size;
    region.write_data = [data, offset, size](PGMIO_SINK& sink) {
        write_erased(sink, offset);
        PGMIO_BIT_REVERSE_SINK natural(sink);
        natural.write(data, static_cast<std::size_t>(size));
        return sink.ok();
    };
    return region;
}

// The device of the setup's first page that has a chain element; null without one.
const PGM_DEVICE* first_page_device(const PGMIO_CCF& setup)
{
    for (const PGMIO_CCF_PAGE& page : setup.get_pages())
        if (!page.chain.empty() && page.chain.front() != nullptr && page.chain.front()->get_device() != nullptr)
            return page.chain.front()->get_device();
    return nullptr;
}

bool has_remote_update_layouts(DEV_FAMILY_ENUM family)
{
    return family == DEV_FAMILY_ZERKVARN || family == DEV_FAMILY_JOLTVARN || family == DEV_FAMILY_QALKREN;
}

// The boot-information area as a fixed region at offset 0 (of the configuration entry, when
// there is one), holding the setup's boot-information file. Boot information without an area
// to hold it is refused rather than dropped.
bool boot_info_region(const PGMIO_CCF& setup, bool in_configuration, std::vector<PENDING>& pending, std::string& reason)
{
    const std::string path = setup.boot_info_path.get().text();
    const std::uint64_t size = pgmio_boot_info_area_size(setup);
    if (size == 0)
    {
        if (path.empty())
            return true;
        reason = "The boot information '" + path + "' has no boot-information area in this flash layout.";
        return false;
    }
    PENDING entry;
    entry.region = {"BOOT_INFO", PGMIO_REGION_BOOT_INFO, 0, 0, 0, nullptr};
    if (!path.empty() && !PGM_COMMON::get_input_bin_file_size(path, entry.region.data_size))
    {
        reason = "Cannot read '" + path + "'.";
        return false;
    }
    const std::uint64_t data_size = entry.region.data_size;
    entry.region.write_data = [path, data_size](PGMIO_SINK& sink) { return pgmio_copy_file(path, 0, data_size, sink); };
    entry.fixed = true;
    entry.in_configuration = in_configuration;
    entry.size = size;
    pending.push_back(entry);
    return true;
}

bool is_mbr_entry(const PGMIO_FLASH_REGION& region)
{
    return region.kind == MBR_DATA || region.kind == MBR_CONFIGURATION;
}

// An MBR entry without data of its own holds other regions; one with data is theirs alone.
bool holds_others(const PGMIO_FLASH_REGION& entry)
{
    return entry.data_size == 0;
}

std::uint64_t align_up(std::uint64_t address)
{
    return (address + PGMIO_FLASH_LAYOUT::ALIGNMENT - 1) / PGMIO_FLASH_LAYOUT::ALIGNMENT * PGMIO_FLASH_LAYOUT::ALIGNMENT;
}

// Whether region, placed at [start, end], may not lie beside placed: MBR entries may not overlap
// each other; any other region may lie inside an entry that holds others, but not across its
// bounds; other regions may not overlap at all.
bool conflicts(const PGMIO_FLASH_REGION& placed, const PGMIO_FLASH_REGION& region, std::uint64_t start,
               std::uint64_t end)
{
    if (start > placed.end || end < placed.start)
        return false;
    if (is_mbr_entry(placed) == is_mbr_entry(region))
        return true;
    const PGMIO_FLASH_REGION& entry = is_mbr_entry(placed) ? placed : region;
    const std::uint64_t inner_start = is_mbr_entry(placed) ? start : placed.start;
    const std::uint64_t inner_end = is_mbr_entry(placed) ? end : placed.end;
    return inner_start < entry.start || inner_end > entry.end || !holds_others(entry);
}

// The regions placed so far, each with its rank in placement order: the MBR entries (at most a
// few) in a list, the others, which never overlap one another, ordered by start, so that a
// question about a range looks at its neighbours only.
class PLACED_REGIONS
{
public:
    // The region placed first among those that region, at [start, end], may not lie beside;
    // null when there is none.
    const PGMIO_FLASH_REGION* first_conflict(const PGMIO_FLASH_REGION& region, std::uint64_t start,
                                             std::uint64_t end) const
    {
        const PLACED* first = nullptr;
        auto consider = [&](const PLACED& placed) {
            if (conflicts(placed.region, region, start, end) && (first == nullptr || placed.rank < first->rank))
                first = &placed;
        };
        for (const PLACED& entry : m_entries)
            consider(entry);
        auto it = m_others.upper_bound(start);
        if (it != m_others.begin())
            consider(std::prev(it)->second);
        for (; it != m_others.end() && it->first <= end; ++it)
            consider(it->second);
        return first != nullptr ? &first->region : nullptr;
    }

    // The MBR entry holding others whose range holds the address; null when none does.
    const PGMIO_FLASH_REGION* entry_holding(std::uint64_t address) const
    {
        for (const PLACED& entry : m_entries)
            if (holds_others(entry.region) && address >= entry.region.start && address <= entry.region.end)
                return &entry.region;
        return nullptr;
    }

    // The lowest start from `from` on (from itself or a 64 KiB boundary) where size bytes of a
    // region that is no MBR entry lie beside every placed region, or the first start whose end
    // reaches limit. A walk over the gaps, which begins where an earlier walk for a region of
    // the same size class found the first room: placing only takes room away, so no start
    // below that one can have room for it.
    std::uint64_t lowest_free(const PGMIO_FLASH_REGION& region, std::uint64_t from, std::uint64_t size,
                              std::uint64_t limit)
    {
        const int size_class = 63 - __builtin_clzll(size);
        auto cursors = m_cursors.try_emplace(from).first;
        if (cursors->second.empty())
            cursors->second.assign(64, from);
        std::uint64_t& first_room = cursors->second[size_class];
        first_room = walk(region, first_room, std::uint64_t{1} << size_class, limit);
        return walk(region, first_room, size, limit);
    }

    void add(PGMIO_FLASH_REGION region)
    {
        PLACED placed{std::move(region), m_count++};
        if (is_mbr_entry(placed.region))
            m_entries.push_back(std::move(placed));
        else
        {
            const std::uint64_t start = placed.region.start;
            m_others.emplace(start, std::move(placed));
        }
    }

    // Every region, in address order; an MBR entry before the regions that start with it.
    std::vector<PGMIO_FLASH_REGION> take_in_address_order()
    {
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [](const PLACED& a, const PLACED& b) { return a.region.start < b.region.start; });
        std::vector<PGMIO_FLASH_REGION> regions;
        regions.reserve(m_entries.size() + m_others.size());
        auto entry = m_entries.begin();
        for (auto& other : m_others)
        {
            for (; entry != m_entries.end() && entry->region.start <= other.first; ++entry)
                regions.push_back(std::move(entry->region));
            regions.push_back(std::move(other.second.region));
        }
        for (; entry != m_entries.end(); ++entry)
            regions.push_back(std::move(entry->region));
        return regions;
    }

private:
    struct PLACED
    {
        PGMIO_FLASH_REGION region;
        std::size_t rank = 0;
    };

    // From the candidate start on, the first start where size bytes conflict with nothing, or
    // whose end reaches limit. Each step passes one region that the candidate conflicts with,
    // and every start it passes over conflicts with that region too.
    std::uint64_t walk(const PGMIO_FLASH_REGION& region, std::uint64_t start, std::uint64_t size,
                       std::uint64_t limit) const
    {
        while (start + size - 1 < limit)
        {
            const std::uint64_t next = next_start(region, start, start + size - 1);
            if (next == start)
                break;
            start = next;
        }
        return start;
    }

    // The next start worth trying when region at [start, end] conflicts; start when it does not.
    std::uint64_t next_start(const PGMIO_FLASH_REGION& region, std::uint64_t start, std::uint64_t end) const
    {
        for (const PLACED& placed : m_entries)
        {
            const PGMIO_FLASH_REGION& entry = placed.region;
            if (!conflicts(entry, region, start, end))
                continue;
            // Across the start of an entry that holds others: its first boundary may have room.
            if (holds_others(entry) && start < entry.start)
                return align_up(entry.start);
            return align_up(entry.end + 1);
        }
        auto it = m_others.upper_bound(start);
        if (it != m_others.begin() && std::prev(it)->second.region.end >= start)
            return align_up(std::prev(it)->second.region.end + 1);
        if (it != m_others.end() && it->first <= end)
            return align_up(it->second.region.end + 1);
        return start;
    }

    std::vector<PLACED> m_entries;
    std::map<std::uint64_t, PLACED> m_others; // by start
    std::size_t m_count = 0;
    // Per search start, per size class (the power of two at or below a size): the start below
    // which no region of that class has room.
    std::map<std::uint64_t, std::vector<std::uint64_t>> m_cursors;
};

std::string range_text(const PGMIO_FLASH_REGION& region)
{
    return region.name + " [" + address_text(region.start) + "-" + address_text(region.end) + "]";
}
} // namespace

std::uint64_t pgmio_flash_density(const std::string& flash_device)
{
    if (flash_device.empty())
        return 0;
    const auto manager = GFPDB_HELPER::get_flash_manager(flash_device, true, false);
    if (manager != nullptr && !manager->is_built_in_device(flash_device, true))
    {
        const GFPDB_FLASH_DEVICE* record = manager->get_flash_device(flash_device, true);
        return record != nullptr ? record->get_density_in_bytes() : 0;
    }
    const PGM_DEVICE* device = PGM_DEVICE_INDEX::lookup_device(flash_device, nullptr);
    if (device == nullptr || device->get_pcf_info() == nullptr)
        return 0;
    const auto* records = device->get_pcf_info()->get_pcf_file_info(device->get_name());
    return records == nullptr || records->empty() ? 0 : records->front().get_device_bit_count(true) / 8;
}

std::uint64_t pgmio_boot_info_area_size(const PGMIO_CCF& setup)
{
    const PGMIO_CONFIG_SCHEME scheme = setup.get_passive_prog_mode();
    const PGM_DEVICE* device = first_page_device(setup);
    if ((scheme != PGMIO_CONFIG_SCHEME_AS && scheme != PGMIO_CONFIG_SCHEME_AS_X4) || device == nullptr)
        return 0;
    const PGMDEV_DEV_INFO_MANAGER manager(false, 0);
    const PGMDEV_DEV_INFO* record = manager.get_db_by_device(device->get_device_enum());
    if (record == nullptr)
        record = manager.get_db_by_family(device->get_family());
    if (record == nullptr)
        return 0;
    if (!record->boot_info)
        return record->family == DEV_FAMILY_UMBRAVEL || record->family == DEV_FAMILY_SELVANE10GX ? 0x21 : 0;
    // Several bitstreams (the pages and the boot information) make a remote-update layout, whose
    // boot area reaches 64 KiB further.
    std::size_t bitstreams = setup.boot_info_path.get().text().empty() ? 0 : 1;
    for (const PGMIO_CCF_PAGE& page : setup.get_pages())
        bitstreams += page.images.empty() ? 0 : 1;
    const bool remote_update = bitstreams > 1 && has_remote_update_layouts(record->family);
    return 4ull * record->cmf_flash_block_size + (remote_update ? 0x10000 : 0);
}

bool pgmio_page_security(const PGMIO_CCF& setup, unsigned page, PGMIO_PAGE_SECURITY& security, std::string& reason)
{
    security = PGMIO_PAGE_SECURITY();
    const PGMIO_CCF_PAGE& at = setup.get_pages()[page];
    if (const PGMIO_CCF_IMAGE_SETTINGS* settings = setup.get_image_settings(0, page))
    {
        security.compression = settings->compress_bitstream;
        for (const PGM_SIGNING_TOOL_SETTINGS& tool : settings->signing_tools)
            if (tool.signing && !tool.sign_later && !tool.pem_file.empty())
                security.pem_file = tool.pem_file;
    }
    const PGM_CHAIN_ELEMENT* element = at.chain.empty() ? nullptr : at.chain.front();
    if (element == nullptr || element->encryption_marker == 0u)
        return true;
    const std::string image = at.images.empty() ? std::string() : at.images.front().text();
    security.key = element->key_bytes(PGM_AES_KEY_TYPE_KEY1);
    security.key_bits = static_cast<unsigned>(security.key.size() * 8);
    if (security.key_bits != 128 && security.key_bits != 256)
    {
        reason = "The image '" + image + "' is to be encrypted, but no key of 128 or 256 bits was given for it.";
        return false;
    }
    return true;
}

PGMIO_BITSTREAM_PART pgmio_output_part(const PGMIO_CCF& setup)
{
    return setup.cvp_flag || setup.hps_iocsr_flag ? PGMIO_BITSTREAM_PART::PERIPHERY : PGMIO_BITSTREAM_PART::WHOLE;
}

namespace
{
// Places one region among those placed before it, or refuses it with the reason.
bool place_region(PENDING& entry, const PGMIO_FLASH_REGION* configuration, std::uint64_t density,
                  PLACED_REGIONS& placed, std::string& reason)
{
    PGMIO_FLASH_REGION& region = entry.region;
    const std::uint64_t size = std::max<std::uint64_t>(entry.size, 1);
    if (region.data_size > size)
    {
        reason = "Region " + region.name + " holds " + std::to_string(region.data_size) + " bytes, more than its " +
                 std::to_string(size) + ".";
        return false;
    }
    // A page's addresses are offsets into the configuration entry; a region without a start is
    // placed from its base on, inside the MBR entry that holds it.
    const std::uint64_t base = entry.in_configuration ? configuration->start : 0;
    region.start += base;
    const PGMIO_FLASH_REGION* container =
        entry.in_configuration ? configuration : entry.fixed ? nullptr : placed.entry_holding(region.start);
    const std::uint64_t limit = container != nullptr ? container->end + 1 : (density != 0 ? density : 1ull << 32);
    if (!entry.fixed)
        region.start = placed.lowest_free(region, region.start, size, limit);
    region.end = region.start + size - 1;
    if (region.end >= limit)
    {
        reason = "Region " + range_text(region) + " lies past the end of " +
                 (entry.in_configuration ? std::string("its configuration region.")
                  : container != nullptr ? "its MBR entry " + container->name + "."
                                         : "the flash device (" + std::to_string(density) + " bytes).");
        return false;
    }
    if (const PGMIO_FLASH_REGION* other = placed.first_conflict(region, region.start, region.end))
    {
        reason = "Region " + range_text(region) + " overlaps region " + range_text(*other) + ".";
        return false;
    }
    placed.add(std::move(region));
    return true;
}
} // namespace

bool PGMIO_FLASH_LAYOUT::place(const PGMIO_CCF& setup, std::string& reason)
{
    m_regions.clear();
    m_density = pgmio_flash_density(setup.get_device());
    std::vector<PENDING> pending;
    std::uint64_t order = 0;

    // MBR entries: fixed ranges; the configuration entry holds the pages.
    const PGMIO_FLASH_REGION* configuration = nullptr;
    PGMIO_FLASH_REGION configuration_region;
    for (const CCF_MBR& mbr : setup.get_mbrs())
    {
        PENDING entry;
        entry.region = mbr_region(mbr);
        entry.fixed = true;
        entry.size = std::uint64_t(mbr.end) - mbr.start + 1;
        if (mbr.kind == MBR_CONFIGURATION)
        {
            configuration_region = entry.region;
            configuration = &configuration_region;
        }
        pending.push_back(entry);
    }

    // The boot-information area, at the start of the flash or of the configuration entry: the
    // setup's boot-information file, else erased.
    if (!boot_info_region(setup, configuration != nullptr, pending, reason))
        return false;

    // Pages, in page-number order among those without a start.
    const auto& pages = setup.get_pages();
    std::vector<unsigned> page_order(pages.size());
    for (unsigned i = 0; i < pages.size(); ++i)
        page_order[i] = i;
    std::stable_sort(page_order.begin(), page_order.end(), [&pages](unsigned a, unsigned b) {
        return pages[a].page_number.value_or(a) < pages[b].page_number.value_or(b);
    });
    for (unsigned index : page_order)
    {
        const PGMIO_CCF_PAGE& page = pages[index];
        if (page.images.empty())
            continue;
        PGMIO_PAGE_SECURITY security;
        if (!pgmio_page_security(setup, index, security, reason))
            return false;
        auto sources = std::make_shared<std::vector<PGMIO_IMAGE_SOURCE>>(page.images.size());
        std::uint64_t size = 0;
        for (std::size_t i = 0; i < page.images.size(); ++i)
        {
            if (!(*sources)[i].open(page.images[i].text(), security, reason, pgmio_output_part(setup)))
                return false;
            size += (*sources)[i].size();
        }
        PENDING entry;
        const std::string name = !page.user_name.empty() ? page.user_name
                                                          : "Page_" + std::to_string(page.page_number.value_or(index));
        entry.region = {name, PGMIO_REGION_PAGE, page.start, 0, size, [sources](PGMIO_SINK& sink) {
                            for (const PGMIO_IMAGE_SOURCE& source : *sources)
                                if (!source.write(sink))
                                    return false;
                            return true;
                        }};
        entry.fixed = page.mode != PGMIO_PAGE_ADDRESS_MODE_AUTO;
        entry.in_configuration = configuration != nullptr;
        entry.size = page.mode == PGMIO_PAGE_ADDRESS_MODE_START_END && page.end >= page.start
                         ? std::uint64_t(page.end) - page.start + 1
                         : size + page.extra_space;
        entry.order = order++;
        pending.push_back(entry);
    }

    // Partitions and raw data files; the conversion hands them over last to first, so the
    // layout order is the reverse of theirs.
    const auto& partitions = setup.get_partitions();
    for (auto it = partitions.rbegin(); it != partitions.rend(); ++it)
    {
        PENDING entry;
        entry.region = {it->name, it->kind, it->start, 0, 0, nullptr};
        std::vector<std::string> files;
        for (const auto& file : it->files)
        {
            std::uint64_t file_size = 0;
            if (!PGM_COMMON::get_input_bin_file_size(file.path.text(), file_size))
            {
                reason = "Cannot read '" + file.path.text() + "'.";
                return false;
            }
            files.push_back(file.path.text());
            entry.region.data_size += file_size;
        }
        entry.region.write_data = [files](PGMIO_SINK& sink) {
            for (const std::string& file : files)
            {
                std::uint64_t file_size = 0;
                if (!PGM_COMMON::get_input_bin_file_size(file, file_size) || !pgmio_copy_file(file, 0, file_size, sink))
                    return false;
            }
            return true;
        };
        entry.fixed = it->mode != PGMIO_PAGE_ADDRESS_MODE_AUTO;
        entry.size = it->mode == PGMIO_PAGE_ADDRESS_MODE_START_END && it->end >= it->start
                         ? std::uint64_t(it->end) - it->start + 1
                         : (it->size != 0 ? it->size : entry.region.data_size);
        entry.order = order++;
        pending.push_back(entry);
    }
    // Raw data files given the same range share it, one after another: the hexadecimal files
    // first, then the binary ones, each in the order given.
    std::vector<PENDING> raw_regions;
    for (int kind = 0; kind < 2; ++kind)
        for (const PGMIO_CCF_RAW_FILE& file : kind == 0 ? setup.get_hex_files() : setup.get_rbf_files())
        {
            PENDING entry;
            entry.region.name = !file.record.name.empty() ? file.record.name : file.record.path.filename();
            entry.region.kind = PGMIO_REGION_RAW_FILE;
            entry.region.start = file.start;
            if (!raw_file_region(file, kind == 0, entry, reason))
                return false;
            entry.fixed = !file.record.auto_address;
            // The call's end 0xFFFFFFFF gives no end.
            const bool ranged = file.end != 0 && file.end != 0xFFFFFFFF && file.end >= file.start && entry.fixed;
            entry.size = ranged ? std::uint64_t(file.end) - file.start + 1 : entry.region.data_size;
            auto shared = std::find_if(raw_regions.begin(), raw_regions.end(), [&](const PENDING& other) {
                return ranged && other.fixed && other.region.start == file.start && other.size == entry.size &&
                       other.region.name == entry.region.name;
            });
            if (shared == raw_regions.end())
            {
                raw_regions.push_back(entry);
                continue;
            }
            auto first = shared->region.write_data;
            auto second = entry.region.write_data;
            shared->region.write_data = [first, second](PGMIO_SINK& sink) { return first(sink) && second(sink); };
            shared->region.data_size += entry.region.data_size;
        }
    for (auto it = raw_regions.rbegin(); it != raw_regions.rend(); ++it)
    {
        it->order = order++;
        pending.push_back(*it);
    }

    // Fixed regions first, then the others in layout order at the lowest free boundary.
    std::stable_sort(pending.begin(), pending.end(), [](const PENDING& a, const PENDING& b) {
        return a.fixed != b.fixed ? a.fixed : a.order < b.order;
    });
    PLACED_REGIONS placed;
    for (PENDING& entry : pending)
        if (!place_region(entry, configuration, m_density, placed, reason))
            return false;
    m_regions = placed.take_in_address_order();
    return true;
}

bool PGMIO_FLASH_LAYOUT::write_image(std::uint64_t first, PGMIO_SINK& sink) const
{
    // The regions' data do not overlap (MBR entries hold other regions only off their own data),
    // so the image is their data in address order, the rest erased.
    std::vector<const PGMIO_FLASH_REGION*> pieces;
    for (const PGMIO_FLASH_REGION& region : m_regions)
        if (region.data_size > 0)
            pieces.push_back(&region);
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const PGMIO_FLASH_REGION* a, const PGMIO_FLASH_REGION* b) { return a->start < b->start; });
    std::uint64_t at = first;
    auto erase_to = [&](std::uint64_t end) {
        if (at < end)
            write_erased(sink, end - at);
        at = std::max(at, end);
    };
    for (const PGMIO_FLASH_REGION* piece : pieces)
    {
        const std::uint64_t data_end = piece->start + piece->data_size;
        if (data_end <= at)
            continue;
        erase_to(piece->start);
        SKIPPING_SINK skipped(sink, at - std::min(at, piece->start));
        if (!piece->write_data(skipped))
            return false;
        at = data_end;
    }
    erase_to(extent());
    return sink.ok();
}
