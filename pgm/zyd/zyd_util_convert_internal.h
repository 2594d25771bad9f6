// Private to the conversion files of the generation engine: the settings-check sentences they
// post, the reading of the setup's number texts, and the address rule of flash regions.
#pragma once

#include <cstdint>
#include <string>

#include "pgmio_ccf.h"
#include "zyd_util_internal.h"

namespace zyd_util_convert
{
// Posts the settings-check error with the sentence; false, for "return post_error(...)".
bool post_error(const std::string& sentence);
// Posts the sentence when there is one; false.
bool post_if_any(const std::string& sentence);

// A number text of the setup (an address or a size) that must be wholly a 32-bit number, decimal
// or hexadecimal after "0x"; false with "Invalid address '<text>' for '<owner>'." otherwise.
bool read_number(const std::string& text, const std::string& owner, std::uint32_t& value, std::string& error);

// Where a region lies: its start and end texts ("auto" or numbers) plus a base, computed in 64
// bits. An "auto" address is 0xFFFFFFFF; the mode tells which addresses are given.
struct REGION
{
    PGMIO_PAGE_ADDRESS_MODE mode = PGMIO_PAGE_ADDRESS_MODE_AUTO;
    std::uint32_t start = 0xFFFFFFFF;
    std::uint32_t end = 0xFFFFFFFF;
};
// The end is read only when the start is given; an end that reads as 0 counts as "auto", as the
// partition checks read it. False with the sentence for a text that is no number, a range that
// ends below its start, and one that passes 0xFFFFFFFF after adding the base.
bool region_of(const std::string& name, const std::string& s_addr, const std::string& e_addr, std::uint32_t base,
               REGION& region, std::string& error);
// The bytes of a region with both addresses given; false with the sentence when they do not fit
// in 32 bits (the whole address space).
bool region_size(const std::string& name, const REGION& region, std::uint32_t& size, std::string& error);
// The same for both addresses given and read as they are (an MBR entry); size is end - start + 1
// and must fit in 32 bits.
bool fixed_region_of(const std::string& name, const std::string& s_addr, const std::string& e_addr, std::uint32_t& start,
                     std::uint32_t& end, std::uint32_t& size, std::string& error);

} // namespace zyd_util_convert
