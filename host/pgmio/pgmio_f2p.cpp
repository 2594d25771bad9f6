/*
 * Turns a conversion setup into the programming files its options flag. convert_sram_files works
 * out the output names and runs one writer for each flagged file, and a failed writer does not
 * stop the ones after it. A writer opens its output file first, then either streams content into
 * it or hands it a failure reason, and returns what closing it gives. Single-page files stream the
 * page's images straight through an encoder, while flash containers, flash images and the memory
 * map read one shared layout that is placed at most once.
 */
#include "pgmio_f2p.h"

#include <cstdio>

#include "fio_extension.h"
#include "pgm_common.h"
#include "pgm_chain_element.h"
#include "pgm_device.h"
#include "pgmio_ccf.h"
#include "pgmio_container.h"
#include "pgmio_flash_layout.h"
#include "pgmio_hex_encoder.h"
#include "pgmio_image_source.h"
#include "pgmio_output_file.h"
#include "standin_journal.h"

using namespace pgmio_container;

namespace
{
// The encodings write_page can give one page's bitstream.
enum class PAGE_FORM { RAW, HEX, TTF, RPD };

// Written as the container's first section; the JIC value also adds the flash loader to the
// metadata.
constexpr std::uint32_t JIC_TYPE = 4, POF_TYPE = 5;

std::string address_text(std::uint64_t address)
{
    // The longest result, 16 digits with prefix and terminator, takes 19 characters. Shorter
    // addresses are padded to eight digits, so 0x1000 gives "0x00001000", and longer ones grow
    // past eight.
    char text[24];
    std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(address));
    return text;
}

// The bitstream of a single-page output: the images of its one page in file order, each with the
// page's security, or the setup's one partial-reconfiguration mask when it has no page; of each
// image the part given.
class PAGE_BITSTREAM
{
public:
    // Call it once per object and before size or write, because the page count and the size add up
    // in members that are not reset.
    bool open(const PGMIO_CCF& setup, PGMIO_BITSTREAM_PART part, std::string& reason)
    {
        std::vector<std::string> images;
        for (const PGMIO_CCF_PAGE& page : setup.get_pages())
            if (!page.images.empty())
                ++m_pages;
        // Stays at its defaults for a partial-reconfiguration mask, since the settings belong to
        // pages.
        PGMIO_PAGE_SECURITY security;
        if (m_pages == 1)
        {
            for (const FIO_PATH& image : setup.get_pages().front().images)
                images.push_back(image.text());
            if (!pgmio_page_security(setup, 0, security, reason))
                return false;
        }
        else if (m_pages == 0 && setup.get_pr_images().size() == 1)
            images.push_back(setup.get_pr_images().front().mask.text());
        // Also refuses a setup with no page whose partial-reconfiguration images are not exactly
        // one; the message then reports 0 pages.
        if (images.empty() || m_pages > 1)
        {
            reason = "the output holds the bitstream of one page, and the setup gives " + std::to_string(m_pages);
            return false;
        }
        m_sources.resize(images.size());
        for (std::size_t i = 0; i < images.size(); ++i)
        {
            if (!m_sources[i].open(images[i], security, reason, part))
                return false;
            // The total has to be known before anything is written, because the hexadecimal form
            // works out its addresses from it. Images whose requested parts are 100 and 50 bytes
            // give 150.
            m_size += m_sources[i].size();
        }
        return true;
    }
    std::uint64_t size() const { return m_size; }
    // Stops at the first image that fails, so a false result can leave earlier images already in
    // the sink.
    bool write(PGMIO_SINK& sink) const
    {
        for (const PGMIO_IMAGE_SOURCE& source : m_sources)
            if (!source.write(sink))
                return false;
        return true;
    }

private:
    std::vector<PGMIO_IMAGE_SOURCE> m_sources;
    std::uint64_t m_size = 0;
    unsigned m_pages = 0;
};

bool write_page(const PGMIO_CCF& setup, const std::string& path, PAGE_FORM form,
                PGMIO_BITSTREAM_PART part = PGMIO_BITSTREAM_PART::WHOLE)
{
    // Opened before the source, so that a setup without a usable bitstream is reported through the
    // file as well.
    PGMIO_OUTPUT_FILE out(path);
    PAGE_BITSTREAM source;
    std::string reason;
    if (!source.open(setup, part, reason))
    {
        out.fail(reason);
        return out.close();
    }
    const PGMIO_FILE_OPTIONS& options = *setup.get_file_options();
    switch (form)
    {
    case PAGE_FORM::RAW:
        // The result is dropped here because the function's answer comes from closing the file.
        source.write(out);
        break;
    case PAGE_FORM::RPD:
    {
        PGMIO_BIT_REVERSE_SINK reversed(out);
        // The bytes go out unchanged when rpd_bit_order is set and bit-reversed otherwise. The
        // cast gives both branches the common sink type, which the conditional needs to bind to
        // one reference.
        source.write(setup.rpd_bit_order ? static_cast<PGMIO_SINK&>(out) : reversed);
        break;
    }
    case PAGE_FORM::HEX:
    {
        std::uint32_t first = 0;
        // Needs the size as well as the start, as the whole bitstream has to fit the 32-bit
        // address range before the first record is written.
        if (!PGMIO_HEX_ENCODER::first_address(options.hex_start_address, options.hex_count_up, source.size(), first))
        {
            out.fail("the bitstream does not fit into 32-bit addresses from " + address_text(options.hex_start_address));
            break;
        }
        PGMIO_HEX_ENCODER hex(out, first, source.size());
        // Finished only after the complete bitstream has passed, so a stream that broke off is not
        // ended as if it were whole.
        if (source.write(hex))
            hex.finish();
        break;
    }
    case PAGE_FORM::TTF:
    {
        PGMIO_TTF_ENCODER ttf(out);
        if (source.write(ttf))
            ttf.finish();
        break;
    }
    }
    return out.close();
}

// The device of the first page's first image, for the container's device sections.
std::string device_of(const PGMIO_CCF& setup)
{
    // A page whose first image cannot be read as device information is passed over and the next
    // page is tried. The read's reason is discarded: without device information the container is
    // still written, only without these sections.
    for (const PGMIO_CCF_PAGE& page : setup.get_pages())
        if (!page.images.empty())
        {
            DEVDB_IMAGE_INFO info;
            std::string reason;
            if (DEVDB_IMAGE::read_info(page.images.front().text(), info, reason))
                return pgmio_device_sections(info, info.option_flags);
        }
    return std::string();
}

// The fixed-order head before a region's data in the container. The range and the data size are
// separate: a region from 0x10000 to 0x1FFFF with 100 bytes of data is stored as this head and
// those 100 bytes, without filler.
std::string region_head(const PGMIO_FLASH_REGION& region)
{
    std::string head;
    put_text(head, region.name);
    put_u32(head, region.kind);
    put_u32(head, static_cast<std::uint32_t>(region.start));
    put_u32(head, static_cast<std::uint32_t>(region.end));
    put_u64(head, region.data_size);
    return head;
}

// The setup's flash layout, placed on first use and shared by every file of the output.
class SHARED_LAYOUT
{
public:
    // Keeps a reference, so the setup must outlive this object.
    explicit SHARED_LAYOUT(const PGMIO_CCF& setup) : m_setup(setup) {}
    // The placed layout; null, with the reason, when its regions cannot be placed.
    const PGMIO_FLASH_LAYOUT* get(std::string& reason)
    {
        // Placement is tried once even if it fails; later callers get the stored reason again
        // instead of a second attempt.
        if (!m_placed)
            m_valid = m_layout.place(m_setup, m_reason);
        m_placed = true;
        reason = m_reason;
        return m_valid ? &m_layout : nullptr;
    }

private:
    const PGMIO_CCF& m_setup;
    // get hands out a pointer to this member, valid only while the shared object lives.
    PGMIO_FLASH_LAYOUT m_layout;
    std::string m_reason;
    // Records that placement was tried; m_valid records whether it succeeded.
    bool m_placed = false;
    bool m_valid = false;
};

// Writes a file of the setup's flash layout: write gets the placed layout and the file, which
// fails with the layout's reason when its regions cannot be placed.
template <typename WRITE>
bool write_placed_layout(SHARED_LAYOUT& shared, const std::string& path, WRITE write)
{
    // The callback's result is not looked at, so a writer must report its failures through the
    // file.
    PGMIO_OUTPUT_FILE out(path);
    std::string reason;
    if (const PGMIO_FLASH_LAYOUT* layout = shared.get(reason))
        write(*layout, out);
    else
        out.fail(reason);
    return out.close();
}

bool write_flash_container(const PGMIO_CCF& setup, SHARED_LAYOUT& shared, const std::string& path, std::uint32_t type)
{
    return write_placed_layout(shared, path, [&](const PGMIO_FLASH_LAYOUT& layout, PGMIO_OUTPUT_FILE& out) {
        PGMIO_CONTAINER_WRITER writer;
        writer.add(TAG_OUTPUT_TYPE, u32_bytes(type));
        writer.add_framed(device_of(setup));
        std::string metadata = "flash_device=" + setup.get_device() + "\n";
        if (type == JIC_TYPE)
            metadata += "flash_loader=" + setup.get_hlpr_device() + "\n";
        metadata += "scheme=" + std::to_string(setup.get_passive_prog_mode()) + "\n";
        metadata += "density=" + std::to_string(layout.density()) + "\n";
        metadata += "compression=not applied\n";
        writer.add(TAG_METADATA, metadata);
        std::string option_bits = u32_bytes(setup.options_area_flags);
        put_u32(option_bits, setup.options_area_start_address);
        writer.add(TAG_OPTION_BITS, option_bits);
        // The section is left out when the setup has no such record.
        if (const DSET_JKQ_DEV_OPTIONS_INFO* record = setup.internal_configuration_options)
            writer.add(TAG_FLASH_OPTIONS, pgmio_flash_options_bytes(*record));
        for (const PGMIO_FLASH_REGION& region : layout.regions())
        {
            const std::string head = region_head(region);
            // The length is declared up front, so the callback must write exactly the head and
            // data_size bytes. The head is captured by value because it ends with this pass of the
            // loop, while the region belongs to the layout, which outlives the writer.
            writer.add_streamed(TAG_REGION, head.size() + region.data_size, [head, &region](PGMIO_SINK& sink) {
                sink.write(head);
                return region.write_data(sink);
            });
        }
        writer.write(out);
    });
}

bool write_flash_rpd(const PGMIO_CCF& setup, SHARED_LAYOUT& shared, const std::string& path)
{
    return write_placed_layout(shared, path, [&](const PGMIO_FLASH_LAYOUT& layout, PGMIO_OUTPUT_FILE& out) {
        PGMIO_BIT_REVERSE_SINK reversed(out);
        // The image runs from the start address to the end of the last region, with gaps erased. A
        // start of 0x10000 and a last region ending at 0x2FFFF give 0x20000 bytes; a start past
        // every region gives none.
        layout.write_image(setup.get_file_options()->rpd_start_address,
                           setup.rpd_bit_order ? static_cast<PGMIO_SINK&>(out) : reversed);
    });
}

bool write_map(SHARED_LAYOUT& shared, const std::string& path)
{
    return write_placed_layout(shared, path, [](const PGMIO_FLASH_LAYOUT& layout, PGMIO_OUTPUT_FILE& out) {
        std::string text = "Block\tStart Address\tEnd Address\tSize\n";
        // End addresses are inclusive, hence the added 1: a region from 0x0 to 0xFFFF is listed
        // with 65536 bytes. An MBR entry comes before the regions inside it.
        for (const PGMIO_FLASH_REGION& region : layout.regions())
            text += region.name + "\t" + address_text(region.start) + "\t" + address_text(region.end) + "\t" +
                    std::to_string(region.end - region.start + 1) + "\n";
        out.write(text);
    });
}

// The path with text added to its name before its extension: "my.v1.rbf" and ".core" give
// "my.v1.core.rbf".
FIO_PATH with_suffix(const FIO_PATH& path, const std::string& suffix)
{
    // The extension comes without its dot, which is put back here; a name without an extension
    // gets no trailing dot.
    const std::string extension = path.extension();
    return fio_derived_file_path(path, suffix, extension.empty() ? extension : "." + extension);
}

constexpr std::uint32_t HELPER_TYPE_QSPI = 0;

// The helper image a file holds: of a helper-image output, the device database's file its chain
// element was given; beside a flash file, the QSPI helper image of the setup's flash loader.
// Empty, with the reason, when there is none.
std::string helper_image_of(PGMIO_CCF& setup, bool beside_flash_file, std::string& reason)
{
    if (!beside_flash_file)
    {
        const std::vector<PGM_CHAIN_ELEMENT*>& chain = setup.get_device_chain(0, 0);
        const std::string helper = !chain.empty() ? chain.front()->helper_image_path.get().text() : std::string();
        // Set even when a path is found, because write_helper reports it if that file then cannot
        // be sized.
        reason = "no helper image '" + helper + "' for device '" + setup.get_hlpr_device() + "'";
        return helper;
    }
    const std::string& loader = setup.get_hlpr_device();
    if (loader.empty())
    {
        reason = "the setup names no flash loader, whose helper image the file is";
        return std::string();
    }
    FIO_PATH helper;
    PGM_CHAIN_ELEMENT::get_helper_filename(PGM_DEVICE_INDEX::lookup_device(loader, nullptr), helper, false, nullptr,
                                           HELPER_TYPE_QSPI);
    reason = helper.text().empty() ? "the flash loader '" + loader + "' is not in the device database"
                                   : "no helper image '" + helper.text() + "' for the flash loader '" + loader + "'";
    return helper.text();
}

// A copy of the helper image at path.
bool write_helper(PGMIO_CCF& setup, bool beside_flash_file, const std::string& path)
{
    PGMIO_OUTPUT_FILE out(path);
    std::string reason;
    const std::string helper = helper_image_of(setup, beside_flash_file, reason);
    std::uint64_t size = 0;
    // One reason covers both cases, no path and a path that cannot be sized, since helper_image_of
    // has worded it for whichever applies.
    if (helper.empty() || !PGM_COMMON::get_input_bin_file_size(helper, size))
        out.fail(reason);
    else
        pgmio_copy_file(helper, 0, size, out);
    return out.close();
}
} // namespace

bool PGMIO_F2P::convert_sram_files(PGMIO_CCF& setup)
{
    const FIO_PATH target = setup.get_output_file();
    // A true result ends the call before any output file is opened.
    if (STANDIN_JOURNAL::record("f2p", "convert_sram_files", standin_arguments(target.text()), true))
    {
        pgmio_post_write_error(target.text(), "the write was failed on purpose");
        return false;
    }
    // A setup for configuration via PCIe or for the HPS splits each bitstream: the outputs hold
    // its periphery part under their name with ".periph" or ".hps", its core goes to ".core.rbf".
    const PGMIO_BITSTREAM_PART part = pgmio_output_part(setup);
    const bool split = part != PGMIO_BITSTREAM_PART::WHOLE;
    // With cvp_flag, "a.pof" becomes "a.periph.pof" and its core goes to "a.core.rbf". If both
    // flags are set, ".periph" wins.
    const std::string output = split ? with_suffix(target, setup.cvp_flag ? ".periph" : ".hps").text() : target.text();
    const PGMIO_FILE_OPTIONS& options = *setup.get_file_options();
    SHARED_LAYOUT layout(setup);
    bool written = true;
    bool any = false;
    bool bitstreams = false; // an output holds the pages' bitstreams
    auto run = [&](bool flagged, auto write) {
        if (!flagged)
            return;
        any = true;
        // The write stands on the left of the && so that it still runs after an earlier failure;
        // swapped, the first failure would skip every later file.
        written = write() && written;
    };
    auto run_bitstream = [&](bool flagged, auto write) {
        // Noted from the flag, not from the outcome, so the core file is tried even when the
        // periphery output failed.
        bitstreams = bitstreams || flagged;
        run(flagged, write);
    };
    // If both flags are set, one container is written, with the JIC type.
    run_bitstream(options.pof || options.jic,
                  [&] { return write_flash_container(setup, layout, output, options.jic ? JIC_TYPE : POF_TYPE); });
    run_bitstream(options.rpd || options.rpd_from_image, [&] {
        // The two sources differ: rpd_from_image takes the single page's bitstream, plain rpd the
        // whole placed flash image.
        return options.rpd_from_image ? write_page(setup, output, PAGE_FORM::RPD, part) : write_flash_rpd(setup, layout, output);
    });
    run_bitstream(options.hex, [&] { return write_page(setup, output, PAGE_FORM::HEX, part); });
    run_bitstream(options.ttf, [&] { return write_page(setup, output, PAGE_FORM::TTF, part); });
    // With the helper-image flag set, a raw binary flag produces no page bitstream.
    run_bitstream(options.rbf && !setup.helper_image_flag, [&] { return write_page(setup, output, PAGE_FORM::RAW, part); });
    // Must follow every run_bitstream call, as the condition is evaluated here and reads what they
    // recorded.
    run(split && bitstreams, [&] {
        const FIO_PATH core = fio_derived_file_path(target, ".core", fio_get_extension_string(FIO_EXT_RBF));
        return write_page(setup, core.text(), PAGE_FORM::RAW, PGMIO_BITSTREAM_PART::CORE);
    });
    run(setup.map_flag, [&] { return write_map(layout, setup.map_file_path.get().text()); });
    // Goes to its own path without the split suffix and does not count as a bitstream output, so
    // alone it brings no core file.
    run(setup.sec_rpd_flag, [&] { return write_flash_rpd(setup, layout, setup.sec_rpd_path.get().text()); });
    run(setup.helper_image_flag, [&] {
        // A helper image beside a flash file is a secondary file at its own path; without one it
        // takes the flash file's name with its own extension.
        const bool beside_flash_file = options.pof || options.jic;
        FIO_PATH helper = target;
        // Beside "a.jic" with no helper path of its own, the helper image goes to "a.rbf".
        if (beside_flash_file)
            helper = !setup.get_hlpr_file().empty()
                         ? setup.get_hlpr_file()
                         : fio_derived_file_path(target, "", fio_get_extension_string(FIO_EXT_RBF));
        return write_helper(setup, beside_flash_file, helper.text());
    });
    // A map or another secondary file alone is enough to pass; only a setup with no flagged file
    // ends here.
    if (!any)
    {
        pgmio_post_write_error(target.text(), "the setup asks for no programming file");
        return false;
    }
    return written;
}
