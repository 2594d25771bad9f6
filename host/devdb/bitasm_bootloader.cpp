// Embedding an HPS boot loader into a copy of an image container (README.md, section "HPSB").

#include "bitasm_mgr.h"

#include "devdb_image.h"
#include "devdb_image_format.h"
#include "pgmio_hex_reader.h"
#include "standin_journal.h"
#include "vtl_stream.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using namespace devdb_image_format;

// Each block in the section's data is a 4-byte start address, an 8-byte length and then its bytes,
// with both numbers little-endian.
constexpr TAG TAG_HPS_BOOT_LOADER = {'H', 'P', 'S', 'B'};
constexpr uint64_t BLOCK_HEADER_SIZE = 4 + 8;  // start address, length
constexpr size_t CHUNK_SIZE = 64 * 1024;

// Copies from the input into the output, which the atomic stream writes (the input may be the
// output itself: it is replaced only once the copy is complete).
class COPIER {
public:
    // The input is opened first, so an unreadable one ends construction before the output is
    // opened. The caller's reason string is held by reference and must outlive the copier.
    COPIER(const std::string& input, const std::string& output, std::string& reason)
        : m_input(input), m_output(output), m_in(input, std::ios::binary), m_reason(reason) {
        if (!m_in) {
            fail("Cannot read '" + input + "'.");
            return;
        }
        // Cleared so that system_reason cannot report an error left over from an earlier call.
        errno = 0;
        m_out.open(output, std::ios::out, false, nullptr, 64, -1, true, VTL_FILE_ACCESS::SHARED);
        if (m_out.fail()) fail("Cannot write '" + output + "'" + system_reason(": ") + ".");
    }

    bool ok() const { return m_ok; }

    // Does nothing after a failure, so callers may chain writes and check the result once at the
    // end.
    void write(const void* data, size_t size) {
        if (!m_ok) return;
        errno = 0;
        m_out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!m_out) fail_writing();
    }
    // Least significant byte first, at most 8 bytes: write_le(0x1234, 4) writes 34 12 00 00.
    void write_le(uint64_t value, int bytes) {
        char out[8];
        for (int i = 0; i < bytes; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        write(out, static_cast<size_t>(bytes));
    }
    void write_section_header(const TAG& tag, uint64_t size) {
        write(tag.data(), tag.size());
        write_le(size, 8);
    }
    // Reads exactly size bytes of the input at its current position.
    bool read(void* data, size_t size) {
        if (m_ok && !m_in.read(static_cast<char*>(data), static_cast<std::streamsize>(size)))
            fail("'" + m_input + "' changed while it was copied.");
        return m_ok;
    }
    // Works in chunks to keep memory use fixed: 150000 bytes go as 65536, 65536 and 18928.
    void copy(uint64_t size) {
        std::vector<char> chunk(CHUNK_SIZE);
        for (uint64_t done = 0; done < size && m_ok;) {
            const size_t count = static_cast<size_t>(std::min<uint64_t>(CHUNK_SIZE, size - done));
            if (read(chunk.data(), count)) write(chunk.data(), count);
            done += count;
        }
    }
    void skip(uint64_t size) {
        if (m_ok && !m_in.seekg(static_cast<std::streamoff>(size), std::ios::cur))
            fail("'" + m_input + "' changed while it was copied.");
    }
    // Puts the output in place, or leaves it to the group of files it belongs to.
    bool close() {
        if (!m_ok) return false;
        errno = 0;
        m_out.close();
        if (m_out.fail()) fail_writing();
        return m_ok;
    }
    // Keeps the first reason, since later failures are mostly its consequences. The constant false
    // lets callers fail and return in one statement.
    bool fail(const std::string& why) {
        if (m_ok) m_reason = why;
        m_ok = false;
        return false;
    }

private:
    static std::string system_reason(const char* lead) { return errno != 0 ? lead + std::string(std::strerror(errno)) : ""; }
    void fail_writing() { fail("Writing '" + m_output + "' failed" + system_reason(": ") + "."); }

    std::string m_input, m_output;
    std::ifstream m_in;
    VTL_ZOFSTREAM m_out;
    std::string& m_reason;
    bool m_ok = true;
};

// The size of the section's data: a block header and the bytes of every block.
uint64_t boot_loader_size(const PGMIO_HEX_BLOCK_LIST& blocks) {
    uint64_t size = 0;
    // A block's end is its last address, hence the + 1: 0x100 to 0x1FF takes 12 + 256 = 268 bytes.
    // The widening to 64 bits keeps a block over the whole 32-bit range from wrapping to 0.
    for (const PGMIO_HEX_BLOCK& block : blocks) size += BLOCK_HEADER_SIZE + (uint64_t{block.end} - block.start() + 1);
    return size;
}

// Copies the container's sections but an earlier boot loader; gives the size those take.
bool copy_sections(COPIER& copier, uint64_t file_size) {
    // The copier must already stand just behind the container's header; at only mirrors its
    // position, to know where the sections end.
    for (uint64_t at = HEADER_SIZE; at < file_size && copier.ok();) {
        char header[SECTION_HEADER_SIZE];
        if (!copier.read(header, sizeof header)) return false;
        TAG tag;
        std::memcpy(tag.data(), header, tag.size());
        const uint64_t size = get_le(header + 4, 8);
        // Compared by subtraction, because adding a huge stored size to at could wrap and pass.
        if (size > file_size - at - SECTION_HEADER_SIZE) return copier.fail("A section of the input overruns its end.");
        if (tag == TAG_HPS_BOOT_LOADER) {
            // Neither header nor data is written, so the old section vanishes and the caller
            // appends the new one behind the rest.
            copier.skip(size);
        } else {
            copier.write(header, sizeof header);
            copier.copy(size);
        }
        at += SECTION_HEADER_SIZE + size;
    }
    return copier.ok();
}

// The size of the input's earlier boot-loader section, header included; 0 without one.
bool earlier_boot_loader(const std::string& input, uint64_t file_size, uint64_t& earlier, std::string& reason) {
    // Runs before the copy because the container's header, written first, already holds the new
    // total size. It seeks from header to header without reading the data.
    std::ifstream in(input, std::ios::binary);
    earlier = 0;
    for (uint64_t at = HEADER_SIZE; at < file_size;) {
        char header[SECTION_HEADER_SIZE];
        if (!in.seekg(static_cast<std::streamoff>(at)) || !in.read(header, sizeof header)) {
            reason = "Cannot read '" + input + "'.";
            return false;
        }
        const uint64_t size = get_le(header + 4, 8);
        // Adds up, so several such sections are all counted, just as copy_sections drops each one.
        if (std::memcmp(header, TAG_HPS_BOOT_LOADER.data(), 4) == 0) earlier += SECTION_HEADER_SIZE + size;
        at += SECTION_HEADER_SIZE + size;
    }
    return true;
}

}  // namespace

// The block list from read_hex_file gives the section's size before anything is written;
// visit_data then supplies the bytes. The walk is checked against the list, because sizes already
// written cannot be corrected.
std::string BITASM_MGR::embedded_bootloader_into_sof(const std::string& input, const std::string& output,
                                                     const std::string& boot_loader) {
    // Recorded ahead of the checks, so calls refused later are journaled too.
    if (STANDIN_JOURNAL::record("bitasm", "embedded_bootloader_into_sof", standin_arguments(input, output, boot_loader),
                                true))
        return "The boot loader was not embedded into '" + output + "': the test journal failed this call.";
    DEVDB_IMAGE_INFO info;
    std::string reason;
    if (!DEVDB_IMAGE::read_info(input, info, reason)) return reason;
    if (info.kind != DEVDB_IMAGE_KIND_CONTAINER) return "'" + input + "' is no image container to embed a boot loader in.";
    PGMIO_HEX_READER reader(boot_loader);
    if (!reader.read_hex_file(false, false)) return "Cannot read the boot loader '" + boot_loader + "': " + reader.get_error();
    const std::unique_ptr<PGMIO_HEX_BLOCK_LIST> blocks = reader.take_block_list();
    if (!blocks || blocks->empty()) return "The boot loader '" + boot_loader + "' holds no data.";

    uint64_t input_size = 0, earlier = 0;
    // Opened at its end, so tellg gives the file's size.
    std::ifstream probe(input, std::ios::binary | std::ios::ate);
    input_size = static_cast<uint64_t>(probe.tellg());
    probe.close();
    if (!earlier_boot_loader(input, input_size, earlier, reason)) return reason;
    const uint64_t section = boot_loader_size(*blocks);

    COPIER copier(input, output, reason);
    char header[HEADER_SIZE];
    if (copier.read(header, sizeof header)) {
        copier.write(header, 12);  // magic and version
        // The new total size: an input of 1000 bytes with an earlier section of 200, a 12-byte
        // section header and 268 bytes of data gives 1080.
        copier.write_le(input_size - earlier + SECTION_HEADER_SIZE + section, 8);
    }
    // The result can be ignored: the copier remembers a failure and turns the following writes
    // into no-ops.
    copy_sections(copier, input_size);
    copier.write_section_header(TAG_HPS_BOOT_LOADER, section);
    size_t block = 0;
    uint64_t next = 0;  // 64 bits: a record may end at the last address
    bool in_block = false;
    const bool walked = copier.ok() && reader.visit_data([&](uint32_t address, const uint8_t* data, size_t size) {
        // A gap in the addresses starts a new block: after 16 bytes at 0x100, data at 0x110
        // continues the block, while data at 0x200 needs the next header. in_block covers the
        // first piece, which at address 0 would otherwise equal next and get no header.
        if (!in_block || address != next) {
            if (block >= blocks->size() || (*blocks)[block].start() != address)
                return copier.fail("The boot loader '" + boot_loader + "' changed while it was read.");
            const PGMIO_HEX_BLOCK& current = (*blocks)[block++];
            copier.write_le(current.start(), 4);
            copier.write_le(uint64_t{current.end} - current.start() + 1, 8);
            in_block = true;
        }
        copier.write(data, size);
        next = uint64_t{address} + size;
        return copier.ok();
    });
    // The walk also ends early when the callback fails; the copier then has its reason already,
    // and the reader's error is not used.
    if (!walked && copier.ok()) copier.fail("Cannot read the boot loader '" + boot_loader + "': " + reader.get_error());
    // Fewer blocks than listed would leave the section shorter than the size in its header.
    if (copier.ok() && block != blocks->size()) copier.fail("The boot loader '" + boot_loader + "' changed while it was read.");
    return copier.close() ? "" : reason;
}
