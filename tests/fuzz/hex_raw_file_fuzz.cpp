// The reader of hexadecimal raw files. When a file is read, the walk over its data agrees with
// the blocks: every record's bytes lie inside one block, and the blocks hold exactly the bytes
// handed over (overlapping data are refused).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "pgmio_hex_reader.h"

namespace
{
bool inside_a_block(const PGMIO_HEX_BLOCK_LIST& blocks, std::uint32_t address, std::size_t size)
{
    const std::uint64_t last = std::uint64_t(address) + size - 1;
    for (const PGMIO_HEX_BLOCK& block : blocks)
        if (block.start() <= address && last <= block.end)
            return true;
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zyd_fuzz::one_input input;
    PGMIO_HEX_READER reader(zyd_fuzz::write_file("input.hex", data, size));
    if (!reader.read_hex_file(false, false))
    {
        ZYD_FUZZ_CHECK(!reader.get_error().empty());
        return 0;
    }
    const std::unique_ptr<PGMIO_HEX_BLOCK_LIST> blocks = reader.take_block_list();
    ZYD_FUZZ_CHECK(blocks != nullptr);
    std::uint64_t in_blocks = 0;
    for (const PGMIO_HEX_BLOCK& block : *blocks)
    {
        ZYD_FUZZ_CHECK(block.start() <= block.end);
        in_blocks += std::uint64_t(block.end) - block.start() + 1;
    }
    std::uint64_t visited = 0;
    const bool walked = reader.visit_data([&](std::uint32_t address, const std::uint8_t*, std::size_t count) {
        ZYD_FUZZ_CHECK(count > 0 && inside_a_block(*blocks, address, count));
        visited += count;
        return true;
    });
    ZYD_FUZZ_CHECK(walked && visited == in_blocks);
    return 0;
}
