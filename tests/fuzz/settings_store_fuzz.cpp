// The programmer settings store, read through each of its getters; its file is the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "pgm_common_ini.h"

namespace
{
const char* const FILE_NAME = "pgm_common.ini";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The last argument, 1, replaces a value already in the environment, so the user's own
    // settings file is not read.
    setenv("PGM_COMMON_INI_FILE", (zyd_fuzz::folder() + "/" + FILE_NAME).c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zyd_fuzz::one_input input;
    zyd_fuzz::write_file(FILE_NAME, data, size);
    // The same three numbers are cast to four different enumerations. Results are dropped: a run
    // fails on a crash or on an internal error found when input is destroyed.
    for (const std::uint32_t key : {0u, 1u, 12u})
    {
        PGM_COMMON_INI::get_boolean(PGM_COMMON_INI_BOOLEAN_ENUM(key), false);
        PGM_COMMON_INI::get_encrypted_boolean(PGM_COMMON_INI_ENCRYPTED_BOOLEAN_ENUM(key), true, false);
        unsigned char buffer[16];
        // Passed by address below, so it is set to 16 again for every key.
        unsigned int buffer_size = sizeof buffer;
        PGM_COMMON_INI::get_encrypted_timing_boolean(PGM_COMMON_INI_ENCRYPTED_TIMING_BOOLEAN_ENUM(key), false, true,
                                                     false, buffer, &buffer_size);
        PGM_COMMON_INI::get_string(PGM_COMMON_INI_STRING_ENUM(key));
    }
    return 0;
}
