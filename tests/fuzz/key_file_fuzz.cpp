// The key-file reader, for both key lengths the system uses. A file it accepts, written back,
// reads back to the same keys.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "fuzz_support.h"
#include "zyd_key_file_assistant.h"

namespace
{
using KEYS = std::map<std::string, std::string>;

void read_and_write_back(const std::string& path, std::uint32_t key_bits)
{
    KEYS keys;
    if (!ZYD_KEY_FILE_ASSISTANT::parse_key_file(path, key_bits, keys))
        return;
    // Empty and comment lines read as the entry ("", ""), which the writer leaves out.
    keys.erase("");
    if (keys.empty())
        return;
    KEYS written = keys;
    const std::string copy = zyd_fuzz::folder() + "/written.key";
    if (!ZYD_KEY_FILE_ASSISTANT::write_key_file(copy, written))
    {
        // The one name a line can give that would read back as a comment.
        ZYD_FUZZ_CHECK(std::any_of(keys.begin(), keys.end(), [](const auto& entry) { return entry.first[0] == '#'; }));
        return;
    }
    KEYS reread;
    ZYD_FUZZ_CHECK(ZYD_KEY_FILE_ASSISTANT::parse_key_file(copy, key_bits, reread));
    ZYD_FUZZ_CHECK(reread == keys);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zyd_fuzz::one_input input;
    const std::string path = zyd_fuzz::write_file("input.key", data, size);
    for (const std::uint32_t key_bits : {128u, 256u})
        read_and_write_back(path, key_bits);
    return 0;
}
