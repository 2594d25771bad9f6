// The extent of a hexadecimal raw file's data.
#include "zyd_util.h"

#include <algorithm>

#include "pgmio_hex_reader.h"
#include "zyd_util_internal.h"

using namespace zyd_util_internal;

// Takes the lowest start and the highest end over the blocks of the hexadecimal file. A null
// reference or an empty path returns false before either output is written; a file that cannot be
// read leaves both at zero.
bool ZYD_UTIL::hex_get_start_address(PGM_COMMON_XML_ZYD_RAW_FILE_ID* raw_file_id, std::string path, unsigned& start,
                                     unsigned& end)
{
    if (!given(raw_file_id, "raw_file_id", __LINE__))
        return false;
    if (path.empty())
    {
        internal_error("path.length() > 0", __LINE__);
        return false;
    }
    start = 0;
    end = 0;
    PGMIO_HEX_READER reader(path);
    if (!reader.read_hex_file(false, false))
    {
        debug_line(BRISCA::fmt_sprintf("Cannot read hexadecimal file '%s': %s", path, reader.get_error()));
        return false;
    }
    const std::unique_ptr<PGMIO_HEX_BLOCK_LIST> blocks = reader.take_block_list();
    if (!given(blocks.get(), "hex_list != NULL", __LINE__))
        return false;
    // Starts at the largest value so that the first block always lowers it. Blocks 0x400 to 0x4FF
    // and 0x100 to 0x1FF give 0x100 and 0x4FF.
    start = 0xFFFFFFFFu;
    for (const PGMIO_HEX_BLOCK& block : *blocks)
    {
        start = std::min(start, block.start());
        end = std::max(end, block.end);
    }
    return true;
}
