// srec_cat reading I32HEX records back into binary data, as a shell command: the tool's own name
// for the format stands here alone.
#ifndef TESTS_HEX_TOOLS_H
#define TESTS_HEX_TOOLS_H

#include <cstdint>
#include <string>

// The records' data, moved down by offset, as a raw binary file.
inline std::string srec_cat_hex_to_binary(const std::string& hex, std::uint64_t offset, const std::string& binary)
{
    return "srec_cat '" + hex + "' -intel -offset -" + std::to_string(offset) + " -o '" + binary + "' -binary";
}

#endif
