// I32HEX records: ":" then hexadecimal digit pairs: byte count n, a 16-bit address, the
// record type, n data bytes and a checksum that makes all bytes add up to 0 modulo 256.
// Types: 00 data, 01 end of file, 02 extended segment address (base = value << 4), 03 start
// segment address, 04 extended linear address (base = value << 16), 05 start linear address.
// A data byte lies at base + address + its index, and must lie below 4 GiB.

#include "pgmio_hex_reader.h"

#include <array>
#include <cerrno>
#include <utility>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "gen_input_file.h"
#include <map>
#include <string_view>

namespace {

constexpr std::size_t MAX_DATA_BYTES = 255;
constexpr std::size_t RECORD_OVERHEAD = 5;  // count, two address bytes, type, checksum
// 521 characters: the colon and two digits for each of up to 260 bytes. The line limit in
// LINE_SOURCE and the size of the decode buffer both rest on this bound.
constexpr std::size_t MAX_RECORD_CHARS = 1 + 2 * (RECORD_OVERHEAD + MAX_DATA_BYTES);
constexpr std::size_t CHUNK_SIZE = std::size_t(1) << 20;

enum RECORD_TYPE : std::uint8_t {
    DATA = 0x00,
    END_OF_FILE = 0x01,
    EXTENDED_SEGMENT_ADDRESS = 0x02,
    START_SEGMENT_ADDRESS = 0x03,
    EXTENDED_LINEAR_ADDRESS = 0x04,
    START_LINEAR_ADDRESS = 0x05,
};

// digits is a minimum width, so a value past 32 bits prints in full: 0x100000000 with 8 digits
// comes out as 100000000. The buffer holds the 16 digits of the largest value, but not an
// arbitrary padding width.
std::string hex(std::uint64_t value, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

std::string range_text(std::uint64_t first, std::uint64_t last) {
    return "[" + hex(first, 8) + "-" + hex(last, 8) + "]";
}

// The value of a hexadecimal digit, or -1.
constexpr std::array<std::int8_t, 256> make_digit_table() {
    std::array<std::int8_t, 256> table{};
    for (auto& value : table) value = -1;
    for (int i = 0; i < 10; ++i) table['0' + i] = static_cast<std::int8_t>(i);
    for (int i = 0; i < 6; ++i) {
        table['A' + i] = static_cast<std::int8_t>(10 + i);
        table['a' + i] = static_cast<std::int8_t>(10 + i);
    }
    return table;
}
constexpr std::array<std::int8_t, 256> DIGIT = make_digit_table();

// The lines of a file, read in fixed chunks. A line longer than any record is refused before
// it is read whole, so memory stays bounded by the chunk size.
class LINE_SOURCE {
public:
    enum class RESULT { LINE, END, TOO_LONG, READ_ERROR };

    LINE_SOURCE() : m_buffer(CHUNK_SIZE) {}

    bool open(const std::string& path, std::string& reason) { return m_file.open(path, GEN_INPUT_KIND::REGULAR, reason); }

    // The next line without its line end ("\n" or "\r\n").
    RESULT next(std::string_view& line) {
        for (;;) {
            const char* begin = m_buffer.data() + m_begin;
            const std::size_t available = m_end - m_begin;
            if (const void* newline = std::memchr(begin, '\n', available)) {
                const std::size_t length = static_cast<const char*>(newline) - begin;
                m_begin += length + 1;
                return take(begin, length, line);
            }
            // One character more than a record is tolerated, because a '\r' may be waiting for its
            // '\n'. At 523 characters without a line feed, no further input could make the line
            // valid.
            if (available > MAX_RECORD_CHARS + 1) return RESULT::TOO_LONG;
            if (m_eof) {
                if (available == 0) return RESULT::END;
                // A last line without a line feed still counts; consuming it here makes the next
                // call return END.
                m_begin = m_end;
                return take(begin, available, line);
            }
            if (!refill()) return RESULT::READ_ERROR;
        }
    }

private:
    static RESULT take(const char* begin, std::size_t length, std::string_view& line) {
        if (length > 0 && begin[length - 1] == '\r') --length;
        if (length > MAX_RECORD_CHARS) return RESULT::TOO_LONG;
        line = std::string_view(begin, length);
        return RESULT::LINE;
    }

    // Moves the unread rest to the front and reads behind it. next() calls this with at most 522
    // characters left, so there is room to read and a result of 0 really means the end of the
    // file.
    bool refill() {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
        const ssize_t got = ::read(m_file.fd(), m_buffer.data() + m_end, m_buffer.size() - m_end);
        // An interrupted read counts as success with nothing added; next() then finds no line feed
        // and tries again.
        if (got < 0) return errno == EINTR;
        if (got == 0) m_eof = true;
        m_end += static_cast<std::size_t>(got);
        return true;
    }

    GEN_INPUT_FILE m_file;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_eof = false;
};

// data points into the byte array that decode_record() was given, so a record is valid only until
// the next line is decoded.
struct RECORD {
    std::uint8_t type = 0;
    std::uint16_t address = 0;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// Turns one line into a record; false with a reason for a malformed one.
bool decode_record(std::string_view line, std::array<std::uint8_t, RECORD_OVERHEAD + MAX_DATA_BYTES>& bytes,
                   RECORD& record, std::string& reason) {
    // The line must not be empty; parse() skips empty lines before calling. It must also be no
    // longer than MAX_RECORD_CHARS, or the decoded bytes would overrun the array.
    if (line[0] != ':') {
        reason = "the record does not start with ':'";
        return false;
    }
    const std::size_t digits = line.size() - 1;
    for (std::size_t i = 1; i < line.size(); ++i) {
        // The index is cast to unsigned char because a plain char may be negative for bytes from
        // 0x80 up. The reported position counts from 1, with the colon as character 1.
        if (DIGIT[static_cast<unsigned char>(line[i])] < 0) {
            reason = "character " + std::to_string(i + 1) + " is not a hexadecimal digit";
            return false;
        }
    }
    // This has to precede the count check below, where size - RECORD_OVERHEAD would wrap for fewer
    // than 5 bytes.
    if (digits % 2 != 0 || digits < 2 * RECORD_OVERHEAD) {
        reason = "the record is too short or has an odd number of digits";
        return false;
    }
    const std::size_t size = digits / 2;
    unsigned sum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(DIGIT[static_cast<unsigned char>(line[1 + 2 * i])] << 4 |
                                             DIGIT[static_cast<unsigned char>(line[2 + 2 * i])]);
        sum += bytes[i];
    }
    if (bytes[0] != size - RECORD_OVERHEAD) {
        reason = "the byte count says " + std::to_string(bytes[0]) + " data bytes, the record holds " +
                 std::to_string(size - RECORD_OVERHEAD);
        return false;
    }
    if (sum % 256 != 0) {
        const unsigned checksum = bytes[size - 1];
        // Taking the stored checksum out of the sum and negating the rest gives the needed one.
        // For :0000000100 the sum is 1 and the checksum 0, so (0 - 1) % 256 = 0xFF. The unsigned
        // wrap does no harm, as 2^32 is a multiple of 256.
        reason = "bad checksum 0x" + hex(checksum, 2) + ", the record needs 0x" +
                 hex((checksum - sum) % 256, 2);
        return false;
    }
    record.address = static_cast<std::uint16_t>(bytes[1] << 8 | bytes[2]);
    record.type = bytes[3];
    record.data = bytes.data() + 4;
    record.size = bytes[0];
    return true;
}

// The checks and bookkeeping of one pass over the records.
class RECORD_PASS {
public:
    RECORD_PASS(const PGMIO_HEX_READER::DATA_VISITOR* visitor, PGMIO_HEX_BLOCK_LIST& blocks)
        : m_visitor(visitor), m_blocks(blocks) {}

    bool ended() const { return m_ended; }

    // Applies records in file order, since each data record depends on the base set before it. A
    // false result ends the pass; the state is not rolled back.
    bool take(const RECORD& record, std::string& reason) {
        if (m_ended) {
            reason = "a record after the end record";
            return false;
        }
        switch (record.type) {
        case DATA:
            return take_data(record, reason);
        case END_OF_FILE:
            m_ended = true;
            return expect_size(record, 0, reason);
        case EXTENDED_SEGMENT_ADDRESS:
            if (!expect_size(record, 2, reason)) return false;
            // A new base replaces the old one, whichever of the two record types set it. The value
            // 0x1000 gives 0x10000 here and 0x10000000 in a linear record.
            m_base = word(record) << 4;
            return true;
        case EXTENDED_LINEAR_ADDRESS:
            if (!expect_size(record, 2, reason)) return false;
            m_base = word(record) << 16;
            return true;
        case START_SEGMENT_ADDRESS:
        case START_LINEAR_ADDRESS:
            // Start addresses are checked for their size and otherwise ignored; they change
            // neither the base nor the blocks.
            return expect_size(record, 4, reason);
        default:
            reason = "unknown record type 0x" + hex(record.type, 2);
            return false;
        }
    }

private:
    static std::uint32_t word(const RECORD& record) {
        return static_cast<std::uint32_t>(record.data[0]) << 8 | record.data[1];
    }

    static bool expect_size(const RECORD& record, std::size_t size, std::string& reason) {
        if (record.size == size) return true;
        reason = "a record of type 0x" + hex(record.type, 2) + " holds " + std::to_string(size) +
                 " data bytes, this one " + std::to_string(record.size);
        return false;
    }

    // Checks the range, claims it, adds it to the blocks and only then calls the visitor, so the
    // visitor never sees a byte address twice in one pass.
    bool take_data(const RECORD& record, std::string& reason) {
        // Without this return, last would come out one below first.
        if (record.size == 0) return true;
        const std::uint64_t first = std::uint64_t(m_base) + record.address;
        const std::uint64_t last = first + record.size - 1;
        // 64-bit sums are needed here: base 0xFFFF0000 with address 0xFFFF and 2 bytes ends at
        // 0x100000000, which would wrap to 0 in 32 bits.
        if (last > 0xFFFFFFFFu) {
            reason = "data " + range_text(first, last) + " reach past the 4 GiB address space";
            return false;
        }
        if (!claim(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last), reason)) return false;
        extend_blocks(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last));
        if (m_visitor && !(*m_visitor)(static_cast<std::uint32_t>(first), record.data, record.size)) {
            reason = "the data were refused by their reader";
            return false;
        }
        return true;
    }

    // Records [first, last] as holding data; false when some of it does already. Touching
    // ranges are merged, so a file written in address order keeps one entry.
    bool claim(std::uint32_t first, std::uint32_t last, std::string& reason) {
        // The claimed ranges are disjoint and do not touch, so only two can matter: the first one
        // that starts after first, and the one before it.
        auto next = m_claimed.upper_bound(first);
        if (next != m_claimed.end() && next->first <= last) return overlap(first, last, *next, reason);
        if (next != m_claimed.begin()) {
            auto previous = std::prev(next);
            if (previous->second >= first) return overlap(first, last, *previous, reason);
            // Adding 1 cannot wrap, as the check above leaves previous->second below first. With
            // [0-F] and [20-2F] claimed, [10-1F] extends the first range to 1F, and
            // merge_following() then joins both into [0-2F].
            if (previous->second + 1 == first) {
                previous->second = last;
                merge_following(previous);
                return true;
            }
        }
        merge_following(m_claimed.emplace_hint(next, first, last));
        return true;
    }

    // One step is enough, because the range after next never touches next. The comparison with
    // 0xFFFFFFFF keeps the + 1 from wrapping.
    void merge_following(std::map<std::uint32_t, std::uint32_t>::iterator range) {
        auto next = std::next(range);
        if (next != m_claimed.end() && range->second != 0xFFFFFFFFu && next->first == range->second + 1) {
            range->second = next->second;
            m_claimed.erase(next);
        }
    }

    static bool overlap(std::uint32_t first, std::uint32_t last, const std::pair<const std::uint32_t, std::uint32_t>& taken,
                        std::string& reason) {
        reason = "data " + range_text(first, last) + " overlap earlier data " + range_text(taken.first, taken.second);
        return false;
    }

    // Only the last block can grow, so the list follows the file's order: data that jump back open
    // a new block even where they touch an older one.
    void extend_blocks(std::uint32_t first, std::uint32_t last) {
        if (!m_blocks.empty() && m_blocks.back().end != 0xFFFFFFFFu && m_blocks.back().end + 1 == first) {
            // The base is not compared, so data running on across an extended address record stay
            // in one block, which keeps the base it was opened with.
            m_blocks.back().end = last;
            return;
        }
        // The first value is relative to the base, while end is absolute: 16 bytes at address 0
        // under base 0x20000 give 0, 0x2000F and 0x20000.
        m_blocks.push_back(PGMIO_HEX_BLOCK{first - m_base, last, m_base});
    }

    const PGMIO_HEX_READER::DATA_VISITOR* m_visitor;
    PGMIO_HEX_BLOCK_LIST& m_blocks;
    // Kept apart from the blocks because overlaps have to be found whatever order the data come
    // in.
    std::map<std::uint32_t, std::uint32_t> m_claimed;  // first address -> last address
    std::uint32_t m_base = 0;
    bool m_ended = false;
};

}  // namespace

PGMIO_HEX_READER::PGMIO_HEX_READER(std::string path) : m_path(std::move(path)) {}

// Earlier blocks are dropped first, so take_block_list() returns null after a failed read, not the
// result of an older one.
bool PGMIO_HEX_READER::read_hex_file(bool mode_a, bool mode_b) {
    m_blocks.reset();
    if (mode_a || mode_b) {
        m_error = "this reader has the plain reading mode only";
        m_error_line = 0;
        return false;
    }
    // Filled locally and stored only after the whole file has passed, so a partial list is never
    // handed out.
    auto blocks = std::make_unique<PGMIO_HEX_BLOCK_LIST>();
    if (!parse(nullptr, *blocks)) return false;
    m_blocks = std::move(blocks);
    return true;
}

// Ownership goes to the caller; a second call without a new read returns null.
std::unique_ptr<PGMIO_HEX_BLOCK_LIST> PGMIO_HEX_READER::take_block_list() { return std::move(m_blocks); }

// Data reach the visitor while the file is still being checked, so it may have received some
// before a later line fails. What it collected is complete only if this returns true. Blocks kept
// by read_hex_file() are left alone.
bool PGMIO_HEX_READER::visit_data(const DATA_VISITOR& visitor) {
    PGMIO_HEX_BLOCK_LIST blocks;
    return parse(&visitor, blocks);
}

// Each call opens the file anew and starts with a fresh RECORD_PASS, so no base address or claimed
// range carries over from an earlier pass.
bool PGMIO_HEX_READER::parse(const DATA_VISITOR* visitor, PGMIO_HEX_BLOCK_LIST& blocks) {
    m_error.clear();
    m_error_line = 0;
    LINE_SOURCE source;
    std::string why;
    if (!source.open(m_path, why)) {
        m_error = "the file " + why;
        return false;
    }
    RECORD_PASS pass(visitor, blocks);
    std::array<std::uint8_t, RECORD_OVERHEAD + MAX_DATA_BYTES> bytes;
    std::string reason;
    std::uint64_t line_number = 0;
    for (;;) {
        std::string_view line;
        const LINE_SOURCE::RESULT result = source.next(line);
        if (result == LINE_SOURCE::RESULT::END) break;
        // Empty lines are counted too, so that the reported number matches the one an editor
        // shows.
        ++line_number;
        if (result == LINE_SOURCE::RESULT::READ_ERROR) {
            // m_error_line stays 0 here, as for a file that cannot be opened: the failure belongs
            // to no line.
            m_error = "cannot read '" + m_path + "'";
            return false;
        }
        if (result == LINE_SOURCE::RESULT::TOO_LONG) {
            reason = "the line is longer than a record can be (" + std::to_string(MAX_RECORD_CHARS) + " characters)";
        } else if (line.empty()) {
            // Empty lines are accepted anywhere, even after the end record, where a further record
            // is refused.
            continue;
        } else {
            RECORD record;
            if (decode_record(line, bytes, record, reason) && pass.take(record, reason)) continue;
        }
        m_error_line = line_number;
        m_error = "line " + std::to_string(line_number) + ": " + reason;
        return false;
    }
    if (pass.ended()) return true;
    m_error_line = line_number + 1;
    m_error = "line " + std::to_string(m_error_line) + ": the file ends without an end record";
    return false;
}
