/*
 * Builds a file-system image in a caller's buffer: a 16-byte header, the bytes of an optional ZIP
 * archive, and 0xFF up to the end of the region. get_image_size tells how much of the region
 * header and archive take up, while create_virtual_image fills the whole region. The archive is
 * read straight into its final place in the buffer, so a refused call can leave archive bytes
 * behind, but the header is written only after the checks have passed.
 */
#include "pgmalgo_export.h"

#include "pgm_common.h"
#include "standin_journal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
// The image: magic, version, archive length, the archive's bytes, then 0xFF (README.md).
constexpr char MAGIC[8] = {'Z', 'Y', 'D', 'F', 'S', 'I', 'M', 'G'};
constexpr std::uint32_t VERSION = 1;
constexpr unsigned HEADER_SIZE = 16;

void put_u32(unsigned char* out, std::uint32_t value)
{
    // Least significant byte first, whatever the host's byte order: 0x00000210 is stored as 10 02
    // 00 00.
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

// A ZIP archive opens with a local file header, or, when it holds no file, with the end record.
bool is_zip_signature(const unsigned char* bytes)
{
    return bytes[0] == 'P' && bytes[1] == 'K' &&
           ((bytes[2] == 3 && bytes[3] == 4) || (bytes[2] == 5 && bytes[3] == 6));
}
} // namespace

PGMALGO_DO_SDM_FILE_SYSTEM::PGMALGO_DO_SDM_FILE_SYSTEM(PGMALGO_UTILITY* utility) : m_utility(utility) {}

// Returning false lets a caller store the reason and leave in one statement.
bool PGMALGO_DO_SDM_FILE_SYSTEM::fail(const std::string& reason)
{
    m_error = reason;
    return false;
}

unsigned PGMALGO_DO_SDM_FILE_SYSTEM::get_image_size(unsigned region_size, const std::string& zip_path) const
{
    std::uint64_t archive_size = 0;
    // An archive that cannot be measured counts as empty here, because this call has no way to
    // report an error.
    if (!zip_path.empty() && !PGM_COMMON::get_input_bin_file_size(zip_path, archive_size))
        archive_size = 0;
    // The sum is formed in 64 bits and capped by the region, so the cast loses nothing. In a
    // region of 4096 bytes an archive of 100 gives 116, one of 5000 gives 4096.
    return static_cast<unsigned>(std::min<std::uint64_t>(region_size, HEADER_SIZE + archive_size));
}

bool PGMALGO_DO_SDM_FILE_SYSTEM::create_virtual_image(unsigned char* buffer, unsigned size, std::string zip_path)
{
    if (STANDIN_JOURNAL::record("file_system", "create_virtual_image", standin_arguments(size, zip_path), true))
        return fail("The file-system image was not built: the test journal failed this call.");
    // Must come before the subtractions below: with fewer than 16 bytes, size - HEADER_SIZE would
    // wrap round to a huge number.
    if (buffer == nullptr || size < HEADER_SIZE)
        return fail("The file-system region of " + std::to_string(size) + " bytes cannot hold a file-system image.");
    std::uint64_t archive_size = 0;
    if (!zip_path.empty())
    {
        if (!PGM_COMMON::get_input_bin_file_size(zip_path, archive_size))
            return fail("Cannot read the file-system archive '" + zip_path + "'.");
        if (archive_size > size - HEADER_SIZE)
            return fail("The file-system archive '" + zip_path + "' (" + std::to_string(archive_size) +
                        " bytes) does not fit into its region of " + std::to_string(size) + " bytes.");
        unsigned char* archive = buffer + HEADER_SIZE;
        // Four bytes are read first, so that a file of another kind is refused before all of it is
        // loaded.
        if (archive_size < 4 || !PGM_COMMON::read_input_bin_file(zip_path, 0, archive, 4) || !is_zip_signature(archive))
            return fail("The file-system archive '" + zip_path + "' is no ZIP archive.");
        if (!PGM_COMMON::read_input_bin_file(zip_path, 0, archive, static_cast<std::size_t>(archive_size)))
            return fail("Cannot read the file-system archive '" + zip_path + "'.");
    }
    std::memcpy(buffer, MAGIC, sizeof MAGIC);
    put_u32(buffer + 8, VERSION);
    put_u32(buffer + 12, static_cast<std::uint32_t>(archive_size));
    // With a region of 4096 bytes and an archive of 100, this fills 3980 bytes from offset 116; an
    // archive that just fits leaves nothing to fill.
    std::memset(buffer + HEADER_SIZE + archive_size, 0xFF, size - HEADER_SIZE - archive_size);
    return true;
}
