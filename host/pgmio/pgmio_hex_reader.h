#ifndef PGMIO_HEX_READER_H
#define PGMIO_HEX_READER_H

// Reader of hexadecimal raw files: I32HEX records (hexadecimal records with 32-bit addresses,
// types 00 to 05). read_hex_file learns where the data lie, as a list of blocks that grows with
// the number of separate runs, not with the amount of data; visit_data streams the data
// themselves to a writer. Both read the file in fixed chunks and refuse its first fault with a
// reason that names the line.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One run of contiguous data, from offset + base to end (inclusive, absolute).
struct PGMIO_HEX_BLOCK {
    std::uint32_t offset = 0;  // first address minus base
    std::uint32_t end = 0;     // last address
    std::uint32_t base = 0;    // the extended address in force at the first byte: type 04 << 16 or type 02 << 4

    std::uint32_t start() const { return offset + base; }
};

using PGMIO_HEX_BLOCK_LIST = std::vector<PGMIO_HEX_BLOCK>;

class PGMIO_HEX_READER {
public:
    // Called with each data record's bytes and the absolute address of the first; returning
    // false stops the walk.
    using DATA_VISITOR = std::function<bool(std::uint32_t address, const std::uint8_t* data, std::size_t size)>;

    explicit PGMIO_HEX_READER(std::string path);

    // Reads and checks the whole file and keeps its blocks, in file order. The two flags select
    // reading modes that no caller of this system uses; this reader has the plain mode only and
    // refuses a call with either flag set.
    bool read_hex_file(bool mode_a, bool mode_b);

    // The blocks of the last successful read, handed to the caller; null before a successful
    // read and once taken.
    std::unique_ptr<PGMIO_HEX_BLOCK_LIST> take_block_list();

    // Reads the file again, with the same checks, and hands the data to visitor in file order.
    // A fault found late fails the walk after the bytes before it were handed over, so a writer
    // reads the file with read_hex_file first.
    bool visit_data(const DATA_VISITOR& visitor);

    // Why the last read or walk failed: "line N: reason", or a reason alone when the file could
    // not be read at all (line 0).
    const std::string& get_error() const { return m_error; }
    std::uint64_t get_error_line() const { return m_error_line; }

    const std::string& get_path() const { return m_path; }

private:
    bool parse(const DATA_VISITOR* visitor, PGMIO_HEX_BLOCK_LIST& blocks);

    std::string m_path;
    std::unique_ptr<PGMIO_HEX_BLOCK_LIST> m_blocks;
    std::string m_error;
    std::uint64_t m_error_line = 0;
};

#endif
