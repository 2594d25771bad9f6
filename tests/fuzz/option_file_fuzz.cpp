// The option-file reader and the translation of its lines into parameter lists, on a fresh
// framework object per input. A file is taken, posting nothing, or refused with exactly one
// sentence.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "msg_capture.h"
#include "zyd_cmd.h"

struct ZYD_CMD_FRAMEWORK_TEST_ACCESS
{
    static std::unique_ptr<ZYD_CMD_FRAMEWORK> make() { return std::unique_ptr<ZYD_CMD_FRAMEWORK>(new ZYD_CMD_FRAMEWORK); }
};

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Gated options read the settings store: none of them is unlocked, whoever runs this.
    setenv("PGM_COMMON_INI_FILE", (zyd_fuzz::folder() + "/none.ini").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zyd_fuzz::one_input input;
    const std::string path = zyd_fuzz::write_file("options.txt", data, size);
    const auto framework = ZYD_CMD_FRAMEWORK_TEST_ACCESS::make();
    const bool read = framework->parse_option_file(FIO_PATH(path));
    ZYD_FUZZ_CHECK(msg_capture::messages().size() == (read ? 0u : 1u));
    return 0;
}
