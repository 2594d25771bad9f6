/*
 * Checks the image writer and reader against each other and against containers built by hand.
 * Round trips start from full_spec, go through write_image and come back through read; the refusal
 * tests damage either the content before writing or the bytes before reading, and look for a
 * telling part of the reason. Hand-built bytes matter because the writer cannot be made to produce
 * most broken layouts. The last test pins the defaults of the device-options record.
 */
#include "devdb_image.h"
#include "image_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

using namespace image_files;

namespace {

// A content the writer accepts, with values that differ from one another so that swapped fields
// show. Other tests lean on its numbers: the 7 characters of the name, the 1000 payload bytes and
// the 600 of periphery data within them.
DEVDB_IMAGE_CONTENT full_spec() {
    DEVDB_IMAGE_CONTENT content;
    content.device_name = "XK10M08";
    content.device_number = 4711;
    content.family = 73;
    content.prog_mode = 17;
    content.option_flags = DEVDB_IMAGE_OPTION_ENCRYPTION | DEVDB_IMAGE_OPTION_CVP;
    DSET_JKQ_DEV_OPTIONS_INFO options;
    options.power_on_scheme = 3;
    options.watchdog_value = 0x1234;
    options.fallback_address = 0xFFEE0000;
    options.ufm_source = 2;
    options.ufm_source_file = "ufm/data.hex";
    content.internal_flash_options = options;
    content.payload_size = 1000;
    content.periphery_size = 600;
    return content;
}

// A failed write is reported but does not stop the test; the caller then gets whatever bytes are
// at the path.
std::string write_image(const std::string& path, const DEVDB_IMAGE_CONTENT& content) {
    std::string reason;
    EXPECT_TRUE(DEVDB_IMAGE::write(path, content, reason)) << reason;
    return read_bytes(path);
}

bool read(const std::string& path, DEVDB_IMAGE_INFO& info, std::string& reason) {
    return DEVDB_IMAGE::read_info(path, info, reason);
}

// The record's 14 bool fields as member pointers, so one loop can flip and compare each. A new
// flag has to be added here by hand, or the bit test will not cover it.
constexpr bool DSET_JKQ_DEV_OPTIONS_INFO::*ALL_FLAGS[] = {
    &DSET_JKQ_DEV_OPTIONS_INFO::enable_user_ios_weak_pullup,
    &DSET_JKQ_DEV_OPTIONS_INFO::enable_user_ios_weak_pullup_2,
    &DSET_JKQ_DEV_OPTIONS_INFO::config_beyond_cfm0,
    &DSET_JKQ_DEV_OPTIONS_INFO::isp_source,
    &DSET_JKQ_DEV_OPTIONS_INFO::enable_jtag_security,
    &DSET_JKQ_DEV_OPTIONS_INFO::enable_verify_protect,
    &DSET_JKQ_DEV_OPTIONS_INFO::enable_encrypted_pof_only,
    &DSET_JKQ_DEV_OPTIONS_INFO::watchdog_value_set,
    &DSET_JKQ_DEV_OPTIONS_INFO::enable_spi_mode,
    &DSET_JKQ_DEV_OPTIONS_INFO::fallback_address_set,
    &DSET_JKQ_DEV_OPTIONS_INFO::force_ssmclk_to_use_ismclk,
    &DSET_JKQ_DEV_OPTIONS_INFO::reserved_64,
    &DSET_JKQ_DEV_OPTIONS_INFO::enable_test,
    &DSET_JKQ_DEV_OPTIONS_INFO::disable_test,
};

}  // namespace

// Every value set in full_spec has to come back, and boot information, which it does not set, has
// to stay absent.
TEST(DevdbImage, GoodImageReadsBackEveryField) {
    const std::string path = fresh_path("good.sof");
    const std::string bytes = write_image(path, full_spec());
    DEVDB_IMAGE_INFO info;
    std::string reason;
    ASSERT_TRUE(read(path, info, reason)) << reason;
    EXPECT_EQ(reason, "");
    EXPECT_EQ(info.device_name, "XK10M08");
    EXPECT_EQ(info.device_number, 4711u);
    EXPECT_EQ(info.family, 73u);
    EXPECT_EQ(info.prog_mode, 17u);
    EXPECT_EQ(info.option_flags, DEVDB_IMAGE_OPTION_ENCRYPTION | DEVDB_IMAGE_OPTION_CVP);
    ASSERT_TRUE(info.internal_flash_options);
    EXPECT_EQ(info.internal_flash_options->power_on_scheme, 3u);
    EXPECT_EQ(info.internal_flash_options->watchdog_value, 0x1234u);
    EXPECT_EQ(info.internal_flash_options->fallback_address, 0xFFEE0000u);
    EXPECT_EQ(info.internal_flash_options->ufm_source, 2u);
    EXPECT_EQ(info.internal_flash_options->ufm_source_file, "ufm/data.hex");
    EXPECT_FALSE(info.boot_info);
    EXPECT_EQ(info.periphery_size, 600u);
    ASSERT_TRUE(info.payload);
    EXPECT_EQ(info.payload->size, 1000u);
    // The payload is the last section, so its end is the file's end; the truncation test relies on
    // this too.
    EXPECT_EQ(info.payload->offset + info.payload->size, bytes.size());
    // With only a size given, the writer fills the payload with a counting pattern: byte 255 is
    // 255 and byte 256 is 0 again. The unsigned cast keeps values from 128 up from comparing as
    // negative.
    for (uint64_t i = 0; i < info.payload->size; ++i)
        ASSERT_EQ(static_cast<unsigned char>(bytes[info.payload->offset + i]), i % 256) << "payload byte " << i;
}

// One image for each flag, with that flag alone moved off its default.
TEST(DevdbImage, EachInternalFlashFlagKeepsItsOwnBit) {
    const std::string path = fresh_path("flags.sof");
    for (auto flipped : ALL_FLAGS) {
        DEVDB_IMAGE_CONTENT content;
        content.internal_flash_options.emplace();
        DSET_JKQ_DEV_OPTIONS_INFO& options = *content.internal_flash_options;
        // Negated rather than set to true, because some flags start out true and would not change.
        options.*flipped = !(options.*flipped);
        write_image(path, content);
        DEVDB_IMAGE_INFO info;
        std::string reason;
        ASSERT_TRUE(read(path, info, reason)) << reason;
        ASSERT_TRUE(info.internal_flash_options);
        // Compares all flags, not just the flipped one: two flags sharing a bit would show up as a
        // second difference. The message names the flag by its byte offset in the record.
        for (auto flag : ALL_FLAGS)
            EXPECT_EQ((*info.internal_flash_options).*flag, options.*flag)
                << "flag at offset " << &(options.*flag) - reinterpret_cast<bool*>(&options);
    }
}

TEST(DevdbImage, AbsentSectionsStayAbsent) {
    const std::string path = fresh_path("bare.sof");
    DEVDB_IMAGE_CONTENT content;
    content.device_name = "D1";
    // 20 bytes of file header, 12 of section header and the 2 of "D1": 34 in all, so nothing is
    // written for the unset fields.
    EXPECT_EQ(write_image(path, content).size(), 20u + 12u + 2u);
    DEVDB_IMAGE_INFO info;
    std::string reason;
    ASSERT_TRUE(read(path, info, reason)) << reason;
    EXPECT_EQ(info.device_name, "D1");
    EXPECT_FALSE(info.prog_mode);
    EXPECT_FALSE(info.family);
    EXPECT_FALSE(info.device_number);
    // The option flags have no absent state; without their section they read as 0.
    EXPECT_EQ(info.option_flags, 0u);
    EXPECT_FALSE(info.internal_flash_options);
    EXPECT_FALSE(info.periphery_size);
    EXPECT_FALSE(info.payload);
}

// The reader gives the offset and size of both parts, and the bytes cut out there must equal the
// source files.
TEST(DevdbImage, BootInfoAndPayloadAreCopiedFromFiles) {
    const std::string boot = fresh_path("boot.bin"), data = fresh_path("data.bin"), path = fresh_path("img.sof");
    // Repeated bytes are enough here: neither the writer nor the reader may ask that the boot
    // information be well formed.
    write_bytes(boot, std::string(4096, '\x95'));
    // The length is explicit because the first byte is a NUL. It counts ten written bytes and the
    // literal's own closing NUL, so the file also ends in a zero byte.
    write_bytes(data, std::string("\0\1payload\xff", 11));
    DEVDB_IMAGE_CONTENT content;
    content.boot_info_file = boot;
    content.payload_file = data;
    const std::string bytes = write_image(path, content);
    DEVDB_IMAGE_INFO info;
    std::string reason;
    ASSERT_TRUE(read(path, info, reason)) << reason;
    ASSERT_TRUE(info.boot_info && info.payload);
    EXPECT_EQ(bytes.substr(info.boot_info->offset, info.boot_info->size), read_bytes(boot));
    EXPECT_EQ(bytes.substr(info.payload->offset, info.payload->size), read_bytes(data));
}

// Each case makes one change to the otherwise accepted full_spec, so the refusal comes from that
// change.
TEST(DevdbImage, WriterRefusesBadSpecsAndLeavesNoFile) {
    struct CASE {
        const char* what;
        void (*change)(DEVDB_IMAGE_CONTENT&);
    };
    // Some cases work through what full_spec already holds. Setting payload_file clashes with the
    // payload size of 1000, so the missing-file case resets the size first; resetting the size
    // alone leaves 600 bytes of periphery data without a payload; and 1001 is one more than the
    // payload has.
    const CASE cases[] = {
        {"prog_mode 26", [](DEVDB_IMAGE_CONTENT& s) { s.prog_mode = 26; }},
        {"empty device name", [](DEVDB_IMAGE_CONTENT& s) { s.device_name = ""; }},
        {"NUL in the name", [](DEVDB_IMAGE_CONTENT& s) { s.device_name = std::string("a\0b", 3); }},
        {"file and size", [](DEVDB_IMAGE_CONTENT& s) { s.payload_file = "x.bin"; }},
        {"missing payload file", [](DEVDB_IMAGE_CONTENT& s) { s.payload_size.reset(), s.payload_file = "/nonexistent/x"; }},
        {"missing boot-info file", [](DEVDB_IMAGE_CONTENT& s) { s.boot_info_file = "/nonexistent/boot"; }},
        {"periphery past the payload", [](DEVDB_IMAGE_CONTENT& s) { s.periphery_size = 1001; }},
        {"periphery without a payload", [](DEVDB_IMAGE_CONTENT& s) { s.payload_size.reset(); }},
    };
    const std::string path = fresh_path("refused.sof");
    for (const auto& c : cases) {
        DEVDB_IMAGE_CONTENT content = full_spec();
        c.change(content);
        std::string reason;
        EXPECT_FALSE(DEVDB_IMAGE::write(path, content, reason)) << c.what;
        EXPECT_NE(reason, "") << c.what;
        // The path never existed before, so a file found here would be a partly written image.
        EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
    }
}

// Output and payload are the same file. The writer has to notice this before it opens the output
// for writing, since truncating it would destroy the payload.
TEST(DevdbImage, WriterDoesNotOverwriteItsOwnPayload) {
    const std::string path = fresh_path("self.sof");
    write_bytes(path, "precious");
    DEVDB_IMAGE_CONTENT content;
    content.payload_file = path;
    std::string reason;
    EXPECT_FALSE(DEVDB_IMAGE::write(path, content, reason));
    EXPECT_EQ(read_bytes(path), "precious");
}

// Files that are not images at all, or images of another revision of the format.
TEST(DevdbImage, ForeignFilesAreRefusedWithAReason) {
    struct CASE {
        std::string bytes;
        const char* reason_part;
    };
    // The empty file counts as foreign, but the first 7 of the 8 magic bytes count as a cut image.
    // The ELF literal is in two pieces because a hex escape would otherwise take the following E
    // as one more digit. The last case has a correct size field with 4 bytes after the size it
    // gives.
    const CASE cases[] = {
        {"", "not a stand-in image"},
        {"k1\t00112233\n", "not a stand-in image"},
        {"\x7f" "ELF\2\1\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", "not a stand-in image"},
        {"ZYDIMAG", "truncated inside the image header"},
        {container(section("PMOD", le(1, 4)), 2), "version 2"},
        {container(section("PMOD", le(1, 4))) + "junk", "4 bytes after the image's end"},
    };
    const std::string path = fresh_path("foreign.sof");
    for (const auto& c : cases) {
        write_bytes(path, c.bytes);
        DEVDB_IMAGE_INFO info;
        std::string reason;
        EXPECT_FALSE(read(path, info, reason)) << c.reason_part;
        EXPECT_NE(reason.find(c.reason_part), std::string::npos) << reason;
        EXPECT_NE(reason.find(path), std::string::npos) << reason;
        // The last two cases hold a well-formed 'PMOD' section, and even then the refused read
        // must not hand out its value.
        EXPECT_FALSE(info.prog_mode);
    }
}

// Only a regular file is an image: the reader answers at once for a pipe nobody writes and for a
// device that never ends, and gives the system's reason for a file it cannot open.
TEST(DevdbImage, WhatIsNoRegularFileIsRefusedAtOnce) {
    // Opening a pipe for reading normally waits for a writer, and /dev/zero has no end, so a
    // reader that opened or read them without checking the file type would hang here.
    const std::string pipe = fresh_path("pipe.sof"), folder = fresh_path("folder.sof");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {fresh_path("missing.sof"), "cannot be read: No such file or directory."},
        {pipe, "is a pipe, not a regular file."},
        {folder, "is a folder, not a regular file."},
        {"/dev/zero", "is a device, not a regular file."},
    };
    for (const auto& c : cases) {
        DEVDB_IMAGE_INFO info;
        std::string reason;
        EXPECT_FALSE(read(c.path, info, reason));
        // Compares the whole sentence, not a part, because users see it as it stands.
        EXPECT_EQ(reason, "File '" + c.path + "' " + c.reason);
    }
}

// A file cut anywhere is refused: by the header's size field, or, where that field was made to
// match the cut, by the section that no longer fits.
TEST(DevdbImage, TruncatedFilesAreRefused) {
    // Starts from a good image and cuts it at chosen places.
    const std::string path = fresh_path("cut.sof");
    const std::string good = write_image(path, full_spec());
    struct CASE {
        size_t keep;
        bool patch_size_field;
        const char* reason_part;
    };
    // The cuts follow the layout: 12 is inside the 20-byte file header, 20 + 6 inside the first
    // section's 12-byte header, and 20 + 12 + 3 leaves 3 of the name's 7 bytes. This needs 'DNAM'
    // to be the first section written and 'DATA' the last.
    const CASE cases[] = {
        {12, false, "truncated inside the image header"},
        {20 + 6, false, "the header gives"},
        {good.size() - 1, false, "the header gives"},
        {20 + 6, true, "truncated inside the section header at offset 20"},
        {20 + 12 + 3, true, "section 'DNAM' at offset 20 needs 7 bytes, 3 remain"},
        {good.size() - 1, true, "section 'DATA'"},
    };
    for (const auto& c : cases) {
        std::string bytes = good.substr(0, c.keep);
        // The size field follows 8 bytes of magic and 4 of version, hence offset 12. Made to match
        // the cut, it passes its own check and the section checks have to find the damage.
        if (c.patch_size_field) bytes.replace(12, 8, le(bytes.size(), 8));
        write_bytes(path, bytes);
        DEVDB_IMAGE_INFO info;
        std::string reason;
        EXPECT_FALSE(read(path, info, reason)) << c.reason_part;
        EXPECT_NE(reason.find(c.reason_part), std::string::npos) << reason;
    }
}

TEST(DevdbImage, UnknownSectionsAreSkipped) {
    const std::string path = fresh_path("later.sof");
    // Known sections stand behind unknown ones, so they are found only if the reader steps over
    // exactly the given size: 'XTRA' takes 12 + 15 bytes, which puts 'PMOD' at offset 47. The
    // unprintable tag and the empty section at the very end must not trouble it either.
    write_bytes(path, container(section("XTRA", "a later section") + section("PMOD", le(13, 4)) +
                                section("\x01\x02\x03\x04", std::string(300, '\0')) + section("DNAM", "D2") +
                                section("ZERO", "")));
    DEVDB_IMAGE_INFO info;
    std::string reason;
    ASSERT_TRUE(read(path, info, reason)) << reason;
    EXPECT_EQ(info.prog_mode, 13u);
    EXPECT_EQ(info.device_name, "D2");
}

TEST(DevdbImage, BadKnownSectionsAreRefused) {
    struct CASE {
        std::string sections;
        const char* reason_part;
    };
    // A repeated section is refused even when both copies agree or are empty. In the 27-byte
    // 'IFLO' case the last number says 5 while only 3 bytes follow. 'PERI' stands before 'DATA' in
    // its cases, so its size can be judged only once all sections are read; without 'DATA' the
    // payload counts as 0 bytes.
    const CASE cases[] = {
        {section("PMOD", le(1, 4)) + section("PMOD", le(2, 4)), "more than one 'PMOD'"},
        {section("DATA", "") + section("DATA", ""), "more than one 'DATA'"},
        {section("OPTS", le(1, 4)) + section("OPTS", le(1, 4)), "more than one 'OPTS'"},
        {section("DNAM", "a") + section("DNAM", "a"), "more than one 'DNAM'"},
        {section("IFLO", std::string(24, '\0')) + section("IFLO", std::string(24, '\0')), "more than one 'IFLO'"},
        {section("PMOD", le(1, 3)), "'PMOD' section of 3 bytes"},
        {section("FAML", le(1, 8)), "'FAML' section of 8 bytes"},
        {section("DNAM", ""), "'DNAM' section of 0 bytes"},
        {section("DNAM", std::string("a\0b", 3)), "NUL"},
        {section("PMOD", le(26, 4)), "prog_mode 26"},
        {section("IFLO", std::string(23, '\0')), "'IFLO' section of 23 bytes"},
        {section("IFLO", std::string(16, '\0') + le(0, 4) + le(5, 4) + "abc"), "'IFLO' section of 27 bytes"},
        {section("PERI", le(1, 4)) + section("DATA", "ab"), "'PERI' section of 4 bytes"},
        {section("PERI", le(1, 8)) + section("PERI", le(1, 8)) + section("DATA", "ab"), "more than one 'PERI'"},
        {section("PERI", le(3, 8)) + section("DATA", "ab"), "3 bytes of periphery data in a payload of 2"},
        {section("PERI", le(1, 8)), "1 bytes of periphery data in a payload of 0"},
    };
    const std::string path = fresh_path("bad.sof");
    for (const auto& c : cases) {
        write_bytes(path, container(c.sections));
        DEVDB_IMAGE_INFO info;
        std::string reason;
        EXPECT_FALSE(read(path, info, reason)) << c.reason_part;
        EXPECT_NE(reason.find(c.reason_part), std::string::npos) << reason;
    }
}

// The payload's size must not matter: a sparse file whose payload section claims 64 GiB is read
// at once, which it could not be if the reader loaded the payload.
TEST(DevdbImage, HeaderReadDoesNotLoadThePayload) {
    const std::string path = fresh_path("huge.sof");
    const uint64_t payload = 64ull << 30;
    // 16 bytes of 'PMOD' section and a bare 12-byte 'DATA' header, 28 in all; the header's size
    // field then holds 48 plus the payload size.
    const std::string head = section("PMOD", le(7, 4)) + "DATA" + le(payload, 8);
    write_bytes(path, "ZYDIMAGE" + le(1, 4) + le(20 + head.size() + payload, 8) + head);
    std::error_code error;
    // Growing the file needs no data written, so on a file system with sparse files it takes up
    // hardly any space. Where that fails, the test is skipped.
    std::filesystem::resize_file(path, 20 + head.size() + payload, error);
    if (error) GTEST_SKIP() << "no sparse files here: " << error.message();
    DEVDB_IMAGE_INFO info;
    std::string reason;
    const bool ok = read(path, info, reason);
    // Removed before the assertions, because a failing ASSERT leaves the test at once and the file
    // would stay until the folder goes.
    std::filesystem::remove(path);
    ASSERT_TRUE(ok) << reason;
    EXPECT_EQ(info.prog_mode, 7u);
    ASSERT_TRUE(info.payload);
    EXPECT_EQ(info.payload->size, payload);
}

// The values of a newly built record, as the outside libraries build it; images and the
// device-options dialog start from them.
TEST(DsetJkqDevOptionsInfo, NewRecordHasTheOutsideLibrariesDefaults) {
    const DSET_JKQ_DEV_OPTIONS_INFO record;
    // The values stand in the order of record_fields, so a field added there needs its default
    // here at the same place. Several flags start out true, the last one, disable_test, among
    // them.
    EXPECT_EQ(record_fields(record), std::make_tuple(0u, true, true, true, false, false, false, false, false, 0u,
                                                     false, false, 0u, true, 0u, std::string(), true, false, true));
}
