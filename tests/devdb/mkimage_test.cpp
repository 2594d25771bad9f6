// The image tool as tests and examples run it: a process with command-line options.

#include "devdb_image.h"
#include "image_files.h"

#include <gtest/gtest.h>

#include "mkimage_run.h"

#include <functional>
#include <vector>

using namespace image_files;

// The file is written by a separate process and read back through read_info, so the test covers
// both sides of the format. Numbers are accepted in hex and decimal: 0x10 must come back as 16 and
// 73 as 73.
TEST(Mkimage, WritesTheOptionsItIsGiven) {
    const std::string path = fresh_path("out.sof"), payload = fresh_path("payload.bin"), boot = fresh_path("boot.bin");
    write_bytes(payload, "0123456789");
    write_bytes(boot, "boot info");
    // --flash-option is repeated, and each use changes one more field. The value "u f.hex" holds a
    // space and still arrives whole, because run_mkimage hands over an argument array and no shell
    // splits it.
    ASSERT_EQ(run_mkimage({"-o", path, "--device", "XK10M08", "--device-number", "0x10", "--family", "73",
                           "--prog-mode", "17", "--encryption", "--hps", "--flash-option", "power_on_scheme=2",
                           "--flash-option", "enable_test=1", "--flash-option", "ufm_source_file=u f.hex",
                           "--boot-info", boot, "--payload", payload, "--periphery-size", "4"}),
              0);
    DEVDB_IMAGE_INFO info;
    std::string reason;
    ASSERT_TRUE(DEVDB_IMAGE::read_info(path, info, reason)) << reason;
    EXPECT_EQ(info.device_name, "XK10M08");
    EXPECT_EQ(info.device_number, 16u);
    EXPECT_EQ(info.family, 73u);
    EXPECT_EQ(info.prog_mode, 17u);
    EXPECT_EQ(info.option_flags, DEVDB_IMAGE_OPTION_ENCRYPTION | DEVDB_IMAGE_OPTION_HPS);
    ASSERT_TRUE(info.internal_flash_options);
    EXPECT_EQ(info.internal_flash_options->power_on_scheme, 2u);
    EXPECT_TRUE(info.internal_flash_options->enable_test);
    EXPECT_TRUE(info.internal_flash_options->disable_test);  // untouched options keep their defaults
    EXPECT_EQ(info.internal_flash_options->ufm_source_file, "u f.hex");
    EXPECT_EQ(info.periphery_size, 4u);
    // The offsets below are read through these two, so the test must stop here when either is
    // absent.
    ASSERT_TRUE(info.boot_info && info.payload);
    const std::string bytes = read_bytes(path);
    EXPECT_EQ(bytes.substr(info.boot_info->offset, info.boot_info->size), "boot info");
    // Takes everything from the offset to the end of the file, so this also requires the payload
    // to be the last thing in it; the boot information above is cut by its own size.
    EXPECT_EQ(bytes.substr(info.payload->offset), "0123456789");
}

// Each option name reaches its own field of the record and no other; the rest keep the defaults.
TEST(Mkimage, EachFlashOptionSetsItsOwnField) {
    using RECORD = DSET_JKQ_DEV_OPTIONS_INFO;
    // Each row pairs an option with the same change made to a default record. The value has to
    // differ from the field's default: with an equal value the row would pass even if the tool
    // ignored the option.
    const struct {
        const char* option;
        std::function<void(RECORD&)> change;
    } cases[] = {
        {"power_on_scheme=7", [](RECORD& o) { o.power_on_scheme = 7; }},
        {"enable_user_ios_weak_pullup=0", [](RECORD& o) { o.enable_user_ios_weak_pullup = false; }},
        {"enable_user_ios_weak_pullup_2=0", [](RECORD& o) { o.enable_user_ios_weak_pullup_2 = false; }},
        {"config_beyond_cfm0=0", [](RECORD& o) { o.config_beyond_cfm0 = false; }},
        {"isp_source=1", [](RECORD& o) { o.isp_source = true; }},
        {"enable_jtag_security=1", [](RECORD& o) { o.enable_jtag_security = true; }},
        {"enable_verify_protect=1", [](RECORD& o) { o.enable_verify_protect = true; }},
        {"enable_encrypted_pof_only=1", [](RECORD& o) { o.enable_encrypted_pof_only = true; }},
        {"watchdog_value_set=1", [](RECORD& o) { o.watchdog_value_set = true; }},
        {"watchdog_value=0x1234", [](RECORD& o) { o.watchdog_value = 0x1234; }},
        {"enable_spi_mode=1", [](RECORD& o) { o.enable_spi_mode = true; }},
        {"fallback_address_set=1", [](RECORD& o) { o.fallback_address_set = true; }},
        {"fallback_address=4096", [](RECORD& o) { o.fallback_address = 4096; }},
        {"force_ssmclk_to_use_ismclk=0", [](RECORD& o) { o.force_ssmclk_to_use_ismclk = false; }},
        {"ufm_source=2", [](RECORD& o) { o.ufm_source = 2; }},
        {"ufm_source_file=a.hex", [](RECORD& o) { o.ufm_source_file = "a.hex"; }},
        {"reserved_64=0", [](RECORD& o) { o.reserved_64 = false; }},
        {"enable_test=1", [](RECORD& o) { o.enable_test = true; }},
        {"disable_test=0", [](RECORD& o) { o.disable_test = false; }},
    };
    // The rows share this path, so each run must replace the file of the row before; an old file
    // left in place would show the previous change and fail the comparison.
    const std::string path = fresh_path("option.sof");
    for (const auto& c : cases) {
        ASSERT_EQ(run_mkimage({"-o", path, "--flash-option", c.option}), 0) << c.option;
        DEVDB_IMAGE_INFO info;
        std::string reason;
        ASSERT_TRUE(DEVDB_IMAGE::read_info(path, info, reason)) << reason;
        ASSERT_TRUE(info.internal_flash_options) << c.option;
        RECORD expected;
        c.change(expected);
        EXPECT_EQ(record_fields(*info.internal_flash_options), record_fields(expected)) << c.option;
    }
}

// The whole flag word is compared with the single flag, so an option that also set a second bit
// fails just as one that set the wrong bit.
TEST(Mkimage, EachFlagOptionSetsItsOwnBit) {
    const struct {
        const char* option;
        uint32_t flag;
    } cases[] = {
        {"--encryption", DEVDB_IMAGE_OPTION_ENCRYPTION},
        {"--compression", DEVDB_IMAGE_OPTION_COMPRESSION},
        {"--hps", DEVDB_IMAGE_OPTION_HPS},
        {"--cvp", DEVDB_IMAGE_OPTION_CVP},
    };
    const std::string path = fresh_path("flag.sof");
    for (const auto& c : cases) {
        ASSERT_EQ(run_mkimage({"-o", path, c.option}), 0) << c.option;
        DEVDB_IMAGE_INFO info;
        std::string reason;
        ASSERT_TRUE(DEVDB_IMAGE::read_info(path, info, reason)) << reason;
        EXPECT_EQ(info.option_flags, c.flag) << c.option;
    }
}

// 300000 does not fit in 16 bits, where the limit is 65535; a size cut to that width would come
// back as 37856.
TEST(Mkimage, GeneratedPayloadHasTheGivenSize) {
    const std::string path = fresh_path("sized.sof");
    ASSERT_EQ(run_mkimage({"-o", path, "--payload-size", "300000"}), 0);
    DEVDB_IMAGE_INFO info;
    std::string reason;
    ASSERT_TRUE(DEVDB_IMAGE::read_info(path, info, reason)) << reason;
    ASSERT_TRUE(info.payload);
    EXPECT_EQ(info.payload->size, 300000u);
    // No --prog-mode was given, so the field has to test as false instead of holding an invented
    // scheme.
    EXPECT_FALSE(info.prog_mode);
}

TEST(Mkimage, BadCommandLinesFailAndWriteNothing) {
    const std::string path = fresh_path("bad.sof");
    // 99999999999 is above 4294967295, the largest unsigned 32-bit number, and "0x" has a prefix
    // but no digit after it.
    const std::vector<std::vector<std::string>> cases = {
        {"--device", "D"},                                    // no output
        {"-o", path, "--prog-mode"},                          // no value
        {"-o", path, "--prog-mode", "seven"},                 // not a number
        {"-o", path, "--family", "0x"},                       // not a number
        {"-o", path, "--family", "99999999999"},              // out of range
        {"-o", path, "--colour", "red"},                      // unknown option
        {"-o", path, "--flash-option", "no_such=1"},          // unknown field
        {"-o", path, "--flash-option", "enable_test=2"},      // a flag is 0 or 1
        {"-o", path, "--flash-option", "power_on_scheme"},    // no value
        {"-o", path, "--prog-mode", "26"},                    // no configuration scheme
        {"-o", path, "--payload", "x", "--payload-size", "1"},  // both payload kinds
    };
    for (const auto& args : cases) {
        const int code = run_mkimage(args);
        // run_mkimage gives -1 when the tool could not be started or was ended by a signal, so a
        // crash does not pass for a refusal; only exit codes 1 and 2 do.
        EXPECT_TRUE(code == 1 || code == 2) << args.back() << " gave " << code;
        EXPECT_TRUE(read_bytes(path).empty()) << args.back();
    }
}
