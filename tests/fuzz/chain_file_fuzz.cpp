// The chain-description file. A file read gives one element per device, as many as it counts;
// a refused one posts one error and gives none. Lines may name a programming file: the process
// works in its private folder, which holds one sound image, "device.sof", for them to name (so
// the corpus and dictionary paths given to it must be absolute, as scripts/fuzz gives them).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "devdb_image.h"
#include "fuzz_support.h"
#include "msg_capture.h"
#include "pgm_chain_element.h"
#include "pgmio_cdf.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    DEVDB_IMAGE_CONTENT image;
    image.device_name = "ZK1SG280LN2";
    image.prog_mode = 3;
    image.payload_size = 16;
    std::string reason;
    if (chdir(zyd_fuzz::folder().c_str()) != 0 || !DEVDB_IMAGE::write("device.sof", image, reason))
        zyd_fuzz::finding(("cannot set up the private folder: " + reason).c_str(), __FILE__, __LINE__);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zyd_fuzz::one_input input;
    const std::string path = zyd_fuzz::write_file("chain.cdf", data, size);
    std::uint32_t mode = 7;
    unsigned count = 0;
    std::vector<PGM_CHAIN_ELEMENT*> chain;
    const bool read = PGMIO_CDF::read(path, mode, chain, count, nullptr, false);
    std::vector<std::unique_ptr<PGM_CHAIN_ELEMENT>> owned(chain.begin(), chain.end());
    ZYD_FUZZ_CHECK(read ? count > 0 && chain.size() == count : chain.empty());
    ZYD_FUZZ_CHECK(msg_capture::messages().size() == (read ? 0u : 1u));
    return 0;
}
