// The custom flash-device file of the flash database's custom directory. A file it accepts
// gives each of its devices a manager; a refused one leaves no custom device behind.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "gfpdb.h"

namespace
{
// The first word of the first line that is neither blank nor a comment: a device name when the
// file was accepted.
std::string first_name(const std::uint8_t* data, std::size_t size)
{
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line, word;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        if (words >> word && word[0] != '#')
            return word;
    }
    return {};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zyd_fuzz::one_input input;
    zyd_fuzz::write_file(GFPDB_MGR::CUSTOM_FILE_NAME, data, size);
    const bool read = GFPDB_MGR::set_db_custom_dir(zyd_fuzz::folder());
    const std::string name = first_name(data, size);
    if (read && !name.empty())
        ZYD_FUZZ_CHECK(GFPDB_HELPER::get_flash_manager(name, true, false) != nullptr);
    return 0;
}
