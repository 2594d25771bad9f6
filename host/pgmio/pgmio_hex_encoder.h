// The I32HEX (hexadecimal records, 32-bit addresses) form of a byte stream: data records of 16 bytes (fewer
// where a record would cross a 64 KiB boundary, and for the last bytes), an extended linear
// address record (type 04) wherever the upper 16 address bits change and before the first record
// when they are not 0, and the end record. Lines end in a line feed. A table gives each byte its
// two digits, checksums are summed while encoding, and the text leaves in large blocks.
#ifndef PGMIO_HEX_ENCODER_H
#define PGMIO_HEX_ENCODER_H

#include <cstdint>
#include <vector>

#include "pgmio_sink.h"

class PGMIO_HEX_ENCODER : public PGMIO_FORWARDING_SINK
{
public:
    // The first byte written goes to first_address; size bytes follow, so that the last
    // address (first_address + size - 1) must lie below 4 GiB.
    PGMIO_HEX_ENCODER(PGMIO_SINK& next, std::uint32_t first_address, std::uint64_t size);
    // The first address of size bytes counting up from start (up) or ending at start (down);
    // false when they do not fit into 32-bit addresses.
    static bool first_address(std::uint32_t start, bool count_up, std::uint64_t size, std::uint32_t& first);

    using PGMIO_SINK::write;
    void write(const void* data, std::size_t size) override;
    // Writes the last record and the end record; false when the sink failed.
    bool finish();

private:
    void record(const std::uint8_t* data, unsigned count);
    void extended_address(std::uint16_t upper);
    void flush_text();

    std::uint64_t m_address;
    std::uint64_t m_end;
    std::vector<std::uint8_t> m_pending; // at most one record's bytes
    std::vector<char> m_text;
    std::size_t m_used = 0;
    bool m_upper_written = false;
    std::uint16_t m_upper = 0;
};

// Tabular text: each byte as a decimal number, the numbers separated by commas and a line feed
// after every sixteenth number's comma; the last number is followed by a line feed alone.
class PGMIO_TTF_ENCODER : public PGMIO_FORWARDING_SINK
{
public:
    static constexpr unsigned VALUES_PER_LINE = 16;
    using PGMIO_FORWARDING_SINK::PGMIO_FORWARDING_SINK;
    using PGMIO_SINK::write;
    void write(const void* data, std::size_t size) override;
    bool finish();

private:
    std::uint64_t m_count = 0;
    std::vector<char> m_text;
};

#endif
