/*
 * Builds small ZIP archives in memory whose contents are copied in uncompressed, so a test can
 * work out each output byte beforehand. archive() goes over the files once and grows two blocks
 * side by side, the local headers with their contents and the central directory, then joins them
 * and adds the end record. put() lays down the number fields and crc32() supplies the checksums.
 * write() stores the same bytes in a file and returns them for comparison. Date fields are zero,
 * so equal input gives equal bytes.
 */
#ifndef TESTS_CONVERT_STORED_ZIP_H
#define TESTS_CONVERT_STORED_ZIP_H

// Writes a ZIP archive whose files are stored without compression: the fixtures of the
// file-system conversions.

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace stored_zip
{
// The CRC-32 that ZIP uses, worked out bit by bit without a table. The text "123456789" gives
// 0xCBF43926 and an empty string gives 0.
inline std::uint32_t crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes)
    {
        // Subtracting the low bit from 0 gives all ones or all zeros, so the polynomial is mixed
        // in just when the bit shifted out was 1.
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Appends the low bytes of value, lowest first: put(out, 20, 2) adds 14 00. Higher bytes are
// dropped, and bytes may be at most 4, since a shift by 32 is undefined.
inline void put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The archive's bytes for the (name, content) pairs, in order.
inline std::string archive(const std::vector<std::pair<std::string, std::string>>& files)
{
    std::string local, central;
    for (const auto& [name, content] : files)
    {
        // Taken before this file is appended, so it is where its local header begins. After a
        // first file "a.txt" with "hello" the next offset is 30 + 5 + 5 = 40.
        const std::uint32_t offset = static_cast<std::uint32_t>(local.size());
        const std::uint32_t crc = crc32(content);
        const auto size = static_cast<std::uint32_t>(content.size());
        const auto name_size = static_cast<std::uint32_t>(name.size());
        put(local, 0x04034B50, 4);
        put(local, 20, 2); // version needed
        put(local, 0, 2);  // flags
        put(local, 0, 2);  // stored
        put(local, 0, 4);  // time and date
        put(local, crc, 4);
        // Compressed and uncompressed size are equal because the content is stored as it is.
        put(local, size, 4);
        put(local, size, 4);
        put(local, name_size, 2);
        put(local, 0, 2);
        local += name + content;

        put(central, 0x02014B50, 4);
        put(central, 20, 2); // made by
        put(central, 20, 2);
        put(central, 0, 2);
        put(central, 0, 2);
        put(central, 0, 4);
        put(central, crc, 4);
        put(central, size, 4);
        put(central, size, 4);
        put(central, name_size, 2);
        put(central, 0, 2); // extra
        put(central, 0, 2); // comment
        put(central, 0, 2); // disk
        put(central, 0, 2); // internal attributes
        put(central, 0, 4); // external attributes
        put(central, offset, 4);
        central += name;
    }
    std::string end;
    put(end, 0x06054B50, 4);
    put(end, 0, 2);
    put(end, 0, 2);
    put(end, static_cast<std::uint32_t>(files.size()), 2);
    put(end, static_cast<std::uint32_t>(files.size()), 2);
    // The directory directly follows the local block, so its offset is that block's length.
    put(end, static_cast<std::uint32_t>(central.size()), 4);
    put(end, static_cast<std::uint32_t>(local.size()), 4);
    put(end, 0, 2);
    return local + central + end;
}

inline std::string write(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files)
{
    const std::string bytes = archive(files);
    // The temporary stream is destroyed at the end of this statement, so the file is complete and
    // closed before the function returns. Binary mode keeps line-end bytes unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
    return bytes;
}
} // namespace stored_zip

#endif
