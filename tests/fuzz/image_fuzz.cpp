// The stand-in image container: the header, every section, and the reader of SRAM object files
// built on it. A refusal gives its reason; an accepted image's large sections lie inside the file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bitasm_mgr.h"
#include "devdb_image.h"
#include "fuzz_support.h"

namespace
{
bool inside(const std::optional<DEVDB_IMAGE_EXTENT>& extent, std::uint64_t file_size)
{
    return !extent || (extent->offset <= file_size && extent->size <= file_size - extent->offset);
}

bool read_as_sof(const std::string& path)
{
    BITASM_SOF_DEVICE_INFO info;
    std::vector<BITASM_DATA> payload, boot_info;
    std::vector<BITASM_MSG> messages;
    const bool read = BITASM_MGR::get_sof_reader_ptr(path, "", &info, false, false, false, payload, boot_info,
                                                     messages, nullptr) != nullptr;
    ZYD_FUZZ_CHECK(read || (!messages.empty() && !messages.front().text.empty()));
    return read;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zyd_fuzz::one_input input;
    const std::string path = zyd_fuzz::write_file("input.sof", data, size);
    const bool read = read_as_sof(path);

    DEVDB_IMAGE_INFO info;
    std::string reason;
    ZYD_FUZZ_CHECK(DEVDB_IMAGE::read_info(path, info, reason) == read);
    ZYD_FUZZ_CHECK(read == reason.empty());
    if (read)
        ZYD_FUZZ_CHECK(inside(info.boot_info, size) && inside(info.payload, size));
    return 0;
}
