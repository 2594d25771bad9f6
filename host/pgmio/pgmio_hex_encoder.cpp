/*
 * Turns a byte stream into text for the sink behind it, either as hexadecimal records or as
 * comma-separated decimal numbers. In the hexadecimal encoder, write() cuts the input into
 * record-sized pieces: complete ones go from the caller's buffer straight to record(), and
 * fragments wait in m_pending for the next call. record() appends lines to m_text, with
 * extended_address() putting its line in front when the upper address half changes, and
 * flush_text() hands the collected text on. Both encoders need finish() as the last call, since it
 * writes the closing text.
 */
#include "pgmio_hex_encoder.h"

#include <array>
#include <cstring>
#include <string>

namespace
{
constexpr std::size_t TEXT_BLOCK = 1 << 20;
constexpr unsigned RECORD_BYTES = 16;
// The longest line is 44 characters: colon, count, address, type, 32 data digits, checksum and
// line feed.
constexpr std::size_t MAX_RECORD_TEXT = 1 + 2 + 4 + 2 + 2 * RECORD_BYTES + 2 + 1;

// Two upper-case hexadecimal digits of every byte.
const std::array<std::array<char, 2>, 256> HEX_DIGITS = [] {
    std::array<std::array<char, 2>, 256> digits{};
    const char* const symbols = "0123456789ABCDEF";
    for (int byte = 0; byte < 256; ++byte)
        digits[byte] = {symbols[byte >> 4], symbols[byte & 0xF]};
    return digits;
}();

inline char* put_byte(char* at, std::uint8_t byte)
{
    std::memcpy(at, HEX_DIGITS[byte].data(), 2);
    return at + 2;
}
} // namespace

// Counting down, start is the last address used: start 0xFF with 256 bytes gives first 0, while
// 257 bytes are refused. The sums are done in 64 bits because start + 1 would wrap to 0 for
// 0xFFFFFFFF.
bool PGMIO_HEX_ENCODER::first_address(std::uint32_t start, bool count_up, std::uint64_t size, std::uint32_t& first)
{
    if (count_up)
    {
        first = start;
        return size == 0 || std::uint64_t(start) + size - 1 <= 0xFFFFFFFFu;
    }
    if (size > std::uint64_t(start) + 1)
        return false;
    first = size == 0 ? start : static_cast<std::uint32_t>(std::uint64_t(start) + 1 - size);
    return true;
}

// m_end is one past the last address, so exactly 0x100000000 is still allowed; it has to be 64
// bits wide for that.
PGMIO_HEX_ENCODER::PGMIO_HEX_ENCODER(PGMIO_SINK& next, std::uint32_t first_address, std::uint64_t size)
    : PGMIO_FORWARDING_SINK(next), m_address(first_address), m_end(first_address + size), m_text(TEXT_BLOCK)
{
    if (m_end > 0x100000000ull)
        fail("the data do not fit below 4 GiB from address " + std::to_string(first_address));
    m_pending.reserve(RECORD_BYTES);
}

void PGMIO_HEX_ENCODER::flush_text()
{
    m_next.write(m_text.data(), m_used);
    m_used = 0;
}

void PGMIO_HEX_ENCODER::extended_address(std::uint16_t upper)
{
    char* at = m_text.data() + m_used;
    *at++ = ':';
    at = put_byte(at, 2);
    at = put_byte(at, 0);
    at = put_byte(at, 0);
    at = put_byte(at, 4);
    at = put_byte(at, static_cast<std::uint8_t>(upper >> 8));
    at = put_byte(at, static_cast<std::uint8_t>(upper));
    // The checksum brings the sum of all bytes to 0 modulo 256. For upper 0x0001 the sum is 2 + 4
    // + 0 + 1 = 7, which gives 0xF9. A sum of 0 gives 0x100, which the cast turns into 0x00.
    at = put_byte(at, static_cast<std::uint8_t>(0x100 - ((2 + 4 + (upper >> 8) + (upper & 0xFF)) & 0xFF)));
    *at++ = '\n';
    m_used = static_cast<std::size_t>(at - m_text.data());
    m_upper = upper;
    m_upper_written = true;
}

// One data record at the current address; the caller keeps it inside one 64 KiB segment.
void PGMIO_HEX_ENCODER::record(const std::uint8_t* data, unsigned count)
{
    // Room for two lines is needed, as an extended address line may precede the data line.
    if (m_used + 2 * MAX_RECORD_TEXT > m_text.size())
        flush_text();
    const auto upper = static_cast<std::uint16_t>(m_address >> 16);
    if (upper != m_upper || (!m_upper_written && upper != 0))
        extended_address(upper);
    const auto low = static_cast<std::uint16_t>(m_address);
    unsigned sum = count + (low >> 8) + (low & 0xFF);
    char* at = m_text.data() + m_used;
    *at++ = ':';
    at = put_byte(at, static_cast<std::uint8_t>(count));
    at = put_byte(at, static_cast<std::uint8_t>(low >> 8));
    at = put_byte(at, static_cast<std::uint8_t>(low));
    at = put_byte(at, 0);
    for (unsigned i = 0; i < count; ++i)
    {
        at = put_byte(at, data[i]);
        sum += data[i];
    }
    at = put_byte(at, static_cast<std::uint8_t>(0x100 - (sum & 0xFF)));
    *at++ = '\n';
    m_used = static_cast<std::size_t>(at - m_text.data());
    m_address += count;
}

void PGMIO_HEX_ENCODER::write(const void* data, std::size_t size)
{
    if (!ok())
        return;
    if (m_address + m_pending.size() + size > m_end)
    {
        fail("more data than announced");
        return;
    }
    const auto* in = static_cast<const std::uint8_t*>(data);
    while (size > 0)
    {
        // A record ends at 16 bytes or at the next 64 KiB boundary, whichever comes first.
        const unsigned room = static_cast<unsigned>(std::min<std::uint64_t>(RECORD_BYTES, 0x10000 - (m_address & 0xFFFF)));
        // m_address does not count the pending bytes, so room stays the same while a fragment
        // fills up. At 0xFFF8 room is 8, and the record after it starts at 0x10000 with a full 16.
        if (m_pending.empty() && size >= room)
        {
            record(in, room);
            in += room;
            size -= room;
            continue;
        }
        const std::size_t take = std::min<std::size_t>(size, room - m_pending.size());
        m_pending.insert(m_pending.end(), in, in + take);
        in += take;
        size -= take;
        if (m_pending.size() == room)
        {
            record(m_pending.data(), room);
            m_pending.clear();
        }
    }
    // At most half a block stays behind after a write, which leaves finish() space for the last
    // record and the end record.
    if (m_used > TEXT_BLOCK / 2)
        flush_text();
}

bool PGMIO_HEX_ENCODER::finish()
{
    if (!m_pending.empty())
    {
        record(m_pending.data(), static_cast<unsigned>(m_pending.size()));
        m_pending.clear();
    }
    // This comes after the pending bytes are encoded, because only record() advances m_address.
    if (ok() && m_address != m_end)
        fail("fewer data than announced");
    static const char END_RECORD[] = ":00000001FF\n";
    std::memcpy(m_text.data() + m_used, END_RECORD, sizeof END_RECORD - 1);
    m_used += sizeof END_RECORD - 1;
    if (ok())
        flush_text();
    return ok();
}

void PGMIO_TTF_ENCODER::write(const void* data, std::size_t size)
{
    static const auto numbers = [] {
        std::array<std::string, 256> texts;
        for (int byte = 0; byte < 256; ++byte)
            texts[byte] = std::to_string(byte);
        return texts;
    }();
    const auto* in = static_cast<const std::uint8_t*>(data);
    m_text.clear();
    for (std::size_t i = 0; i < size; ++i)
    {
        // The separator goes in front of each number but the first, so no comma trails the last
        // one. m_count runs across calls, which keeps the line breaks independent of how the input
        // is divided.
        if (m_count > 0)
        {
            m_text.push_back(',');
            if (m_count % VALUES_PER_LINE == 0)
                m_text.push_back('\n');
        }
        const std::string& number = numbers[in[i]];
        m_text.insert(m_text.end(), number.begin(), number.end());
        ++m_count;
        if (m_text.size() >= TEXT_BLOCK)
        {
            m_next.write(m_text.data(), m_text.size());
            m_text.clear();
        }
    }
    m_next.write(m_text.data(), m_text.size());
}

// An empty stream yields no text at all, not even a line feed.
bool PGMIO_TTF_ENCODER::finish()
{
    if (m_count > 0)
        m_next.write("\n", 1);
    return ok();
}
