// The chain element's settings: what it learns from its image (scheme, CvP, HPS I/O), key
// characters kept out of the journal, helper images, and the device's key length.

#include "image_files.h"
#include "made_image.h"
#include "pgm_chain_element.h"
#include "pgm_common.h"
#include "pgm_device.h"
#include "standin_journal.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace image_files;

namespace {

// Runs the check that also reads the element's image. It leaves the remaining arguments at neutral
// values, so the answer depends on what the caller has put into the element.
bool usable(PGM_CHAIN_ELEMENT& element) {
    return PGM_CHAIN_ELEMENT::create_chain_element(&element, true, nullptr, false, PGMIO_CONFIG_SCHEME(0), false, false,
                                                   false);
}

}  // namespace

// Runs four images with different option flags through one element each, and compares what the
// element reports with what the image was made from.
TEST(ChainElementSettings, SchemeCvpAndHpsComeFromTheImage) {
    const struct {
        std::vector<std::string> flags;
        std::uint32_t prog_mode;
        bool cvp, hps;
    } cases[] = {
        {{}, 20, false, false},
        {{"--cvp"}, 17, true, false},
        {{"--hps"}, 19, false, true},
        {{"--cvp", "--hps"}, 13, true, true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> options = {"--device", "ZK1SG280LN2", "--prog-mode", std::to_string(c.prog_mode)};
        options.insert(options.end(), c.flags.begin(), c.flags.end());
        PGM_CHAIN_ELEMENT element(nullptr);
        element.programming_file = made_image("design.sof", options);
        // Starts as the opposite of the expected answer, so the check after the image is read
        // fails if the call does not write it.
        bool supported = !c.hps;
        // The return value says whether the answer is known, and the answer itself goes into the
        // variable. Before the image has been read the call must return false.
        EXPECT_FALSE(element.support_hps_iocsr(true, &supported, true)) << "nothing read yet";
        ASSERT_TRUE(usable(element));
        EXPECT_EQ(element.get_device_information(), c.prog_mode);
        // The caller's flag and the image both have to agree. With the flag off the answer is
        // false even for a CvP image; with it on, the image decides.
        element.set_cvp_pcie_enabled_flag(false);
        EXPECT_FALSE(element.is_cvp_pcie_enabled());
        element.set_cvp_pcie_enabled_flag(true);
        EXPECT_EQ(element.is_cvp_pcie_enabled(), c.cvp);
        ASSERT_TRUE(element.support_hps_iocsr(true, &supported, true));
        EXPECT_EQ(supported, c.hps);
    }
}

TEST(ChainElementSettings, KeyCharactersAreKeptButNeverJournaled) {
    PGM_CHAIN_ELEMENT element(PGM_DEVICE_INDEX::lookup_device("ZK1SG280LN2"));
    const std::string key = "0123456789abcdef";
    STANDIN_JOURNAL::start();
    // Key positions count from 1, so the character at index 0 goes to position 1.
    for (unsigned i = 0; i < key.size(); ++i) element.set_key_char(PGM_AES_KEY_TYPE_KEY2, i + 1, key[i]);
    // Positions 0 and MAX_KEY_CHARS + 1 lie just outside the valid range on either side. Both
    // calls must leave the first key without characters.
    element.set_key_char(PGM_AES_KEY_TYPE_KEY1, 0, 'f');
    element.set_key_char(PGM_AES_KEY_TYPE_KEY1, PGM_CHAIN_ELEMENT::MAX_KEY_CHARS + 1, 'f');
    const std::string journal = STANDIN_JOURNAL::text();
    STANDIN_JOURNAL::stop();
    EXPECT_TRUE(element.key_matches(PGM_AES_KEY_TYPE_KEY2, key));
    // A match needs the full length and the same letter case: fifteen of the sixteen characters
    // fail, and so does a final "F" for "f".
    EXPECT_FALSE(element.key_matches(PGM_AES_KEY_TYPE_KEY2, key.substr(1)));
    EXPECT_FALSE(element.key_matches(PGM_AES_KEY_TYPE_KEY2, "0123456789abcdeF"));
    EXPECT_TRUE(element.key_matches(PGM_AES_KEY_TYPE_KEY1, "")) << "out-of-range positions are dropped";
    // The journal still names the key and the position, here 7, with a star in place of the
    // character.
    EXPECT_NE(journal.find("element.set_key_char(key2, 7, *)\n"), std::string::npos) << journal;
    // A character written as the last argument would appear as ", 7)". The position in ", 7, *)"
    // has no closing bracket behind it, so it does not trip the search.
    for (const char digit : std::string("0123456789abcdef"))
        EXPECT_EQ(journal.find(std::string(", ") + digit + ")"), std::string::npos) << journal;
}

TEST(ChainElementSettings, HelperImagesLieInTheCommonDataDirectory) {
    const PGM_DEVICE* device = PGM_DEVICE_INDEX::lookup_device("ZK1SG280LN2");
    ::setenv("ZYD_DATA_DIR", "/data/zyd", 1);
    FIO_PATH path;
    PGM_CHAIN_ELEMENT::get_helper_filename(device, path, false, nullptr, 2);
    // The file name is made of the device name, an underscore and the number passed last, here 2.
    EXPECT_EQ(path.text(), "/data/zyd/helpers/ZK1SG280LN2_2.rbf");
    // The path still holds the name from the call before, so a null device has to clear it and not
    // just leave it alone.
    PGM_CHAIN_ELEMENT::get_helper_filename(nullptr, path, false, nullptr, 2);
    EXPECT_TRUE(path.empty());
    ::unsetenv("ZYD_DATA_DIR");

    const struct {
        const char* name;
        std::string helper;
        bool usable;
    } cases[] = {
        {"the device's helper image", made_image("helper.rbf", {"--kind", "raw", "--device", "ZK1SG280LN2"}), true},
        {"another device's image", made_image("other.rbf", {"--kind", "raw", "--device", "UV4M015"}), false},
        {"missing helper image", fresh_path("missing.rbf"), false},
    };
    for (const auto& c : cases) {
        // The element starts with a known device, so a readable helper image is still refused when
        // it was made for a different one.
        PGM_CHAIN_ELEMENT element(device);
        element.helper_image_path = FIO_PATH(c.helper);
        EXPECT_EQ(usable(element), c.usable) << c.name;
        // A refused helper image must not change the element's device.
        EXPECT_EQ(element.get_device(), device) << c.name;
    }
}

TEST(ChainElementSettings, ElementsAndCustomDevicesAreCounted) {
    // The counts cover the whole process, so the test compares with the values at its start and
    // does not expect zero.
    const long elements = STANDIN_JOURNAL::live(STANDIN_LIVE_CHAIN_ELEMENT);
    const long customs = STANDIN_JOURNAL::live(STANDIN_LIVE_CUSTOM_DEVICE);
    {
        // An element without a device counts as well. Both objects end with the block, which must
        // bring the counts back.
        PGM_CHAIN_ELEMENT element(nullptr);
        auto custom = PGM_DEVICE_INDEX::create_new_cfg_device("MYQ1G", DEV_FAMILY_ASC);
        EXPECT_EQ(STANDIN_JOURNAL::live(STANDIN_LIVE_CHAIN_ELEMENT), elements + 1);
        EXPECT_EQ(STANDIN_JOURNAL::live(STANDIN_LIVE_CUSTOM_DEVICE), customs + 1);
    }
    EXPECT_EQ(STANDIN_JOURNAL::live(STANDIN_LIVE_CHAIN_ELEMENT), elements);
    EXPECT_EQ(STANDIN_JOURNAL::live(STANDIN_LIVE_CUSTOM_DEVICE), customs);
}

// The looked-up device is used without a null check, so each name here has to stay in the device
// table.
TEST(ChainElementSettings, KeyLengthsByFamily) {
    EXPECT_EQ(PGM_DEVICE_INDEX::lookup_device("ZK1SG280LN2")->get_key_length(), 256u);
    EXPECT_EQ(PGM_DEVICE_INDEX::lookup_device("JV2X044F40")->get_key_length(), 256u);
    EXPECT_EQ(PGM_DEVICE_INDEX::lookup_device("QK3R040")->get_key_length(), 256u);
    EXPECT_EQ(PGM_DEVICE_INDEX::lookup_device("SV10GX220")->get_key_length(), 128u);
    EXPECT_EQ(PGM_DEVICE_INDEX::lookup_device("ZT5E064")->get_key_length(), 128u);
}
