// The chain element: the device and the provisioning flag it reads from a programming file's header.

#include "image_files.h"
#include "mkimage_run.h"
#include "pgm_chain_element.h"
#include "pgm_device.h"

#include <gtest/gtest.h>

using namespace image_files;

namespace {

// One file and what the element should make of it. A refused file is expected to give neither a
// device nor the provisioning flag.
struct CHAIN_FILE {
    const char* name;
    std::vector<std::string> mkimage;  // options after -o; empty: the bytes below are written instead
    std::string bytes;
    bool usable;
    bool provision;
};

}  // namespace

// Covers files made by the image tool as well as raw bytes that the tool would not produce, such
// as a header cut off after its first nine bytes.
TEST(ChainElement, ReadsTheProvisioningFlagFromTheHeader) {
    const std::vector<CHAIN_FILE> files = {
        {"provisioning bitstream", {"--kind", "raw", "--device", "ZK1SG280LN2", "--provision", "--payload-size", "64"}, "", true, true},
        {"application bitstream", {"--kind", "raw", "--device", "ZK1SG280LN2", "--payload-size", "64"}, "", true, false},
        {"device by number", {"--kind", "raw", "--device-number", std::to_string(PGM_DEVICE_INDEX::lookup_device("UV4M015")->get_device_enum()), "--provision"}, "", true, true},
        {"unknown device", {"--kind", "raw", "--device", "NO_SUCH_DEVICE", "--provision"}, "", false, false},
        {"foreign file", {}, "not an image at all", false, false},
        {"truncated header", {}, "ZYDRAWBS\x01", false, false},
    };
    for (const auto& file : files) {
        // Adds the case name to the failure messages, as the checks in the loop are the same for
        // each file.
        SCOPED_TRACE(file.name);
        const std::string path = fresh_path("chain.rbf");
        if (file.mkimage.empty()) {
            write_bytes(path, file.bytes);
        } else {
            std::vector<std::string> args = {"-o", path};
            args.insert(args.end(), file.mkimage.begin(), file.mkimage.end());
            ASSERT_EQ(run_mkimage(args), 0);
        }
        // The element starts without a device, so a device found afterwards must come from the
        // file's header, whether given there by name or by number.
        PGM_CHAIN_ELEMENT element(nullptr);
        element.programming_file = path;
        EXPECT_EQ(PGM_CHAIN_ELEMENT::create_chain_element(&element, true, nullptr, true, PGMIO_CONFIG_SCHEME(0), false, false, false),
                  file.usable);
        // The unknown device's file does carry the flag, but it must not show, because the file as
        // a whole is refused.
        EXPECT_EQ(element.is_device_provision_bitstream(), file.provision);
        EXPECT_EQ(element.get_device() != nullptr, file.usable);
    }
}

// With neither file nor device there is nothing to work on and the check fails. A device alone is
// enough, and such an element is not taken for a provisioning bitstream.
TEST(ChainElement, WithoutAFileNeedsADevice) {
    PGM_CHAIN_ELEMENT none(nullptr);
    EXPECT_FALSE(PGM_CHAIN_ELEMENT::create_chain_element(&none, true, nullptr, true, PGMIO_CONFIG_SCHEME(0), false, false, false));
    PGM_CHAIN_ELEMENT helper(PGM_DEVICE_INDEX::lookup_device("ZK1SG280LN2"));
    EXPECT_TRUE(PGM_CHAIN_ELEMENT::create_chain_element(&helper, true, nullptr, false, PGMIO_CONFIG_SCHEME(0), false, false, false));
    EXPECT_FALSE(helper.is_device_provision_bitstream());
}
