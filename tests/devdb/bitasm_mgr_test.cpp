/*
 * Checks how the image reader turns an image container into a device name and a map of named
 * values, and how it refuses. Each test writes an image through DEVDB_IMAGE, reads it back through
 * BITASM_MGR and looks at three results together: the returned pointer, the record and the message
 * list. Success means the pointer is the caller's own record and there is no message; a refusal
 * means null, one message for the call and no values.
 */
#include "bitasm_mgr.h"
#include "devdb_image.h"
#include "image_files.h"

#include <gtest/gtest.h>

using namespace image_files;

namespace {

// What one read leaves behind. The result points into this same object on success, so it is valid
// only as long as the object is and must not be used after a copy.
struct SOF_READ {
    const BITASM_SOF_DEVICE_INFO* result;
    BITASM_SOF_DEVICE_INFO info;
    std::vector<BITASM_DATA> data;
    std::vector<BITASM_MSG> messages;
};

// The call form of the configuration-mode derivation: one data vector in both places.
void read_sof(const std::string& path, SOF_READ& read, const std::string& revision = std::string()) {
    read.result = BITASM_MGR::get_sof_reader_ptr(path, revision, &read.info, false, false, false, read.data,
                                                 read.data, read.messages, nullptr);
}

std::string make_image(const std::string& path, const DEVDB_IMAGE_CONTENT& content) {
    std::string reason;
    // A non-fatal check, because the fatal form cannot be used in a function that returns a value.
    // The path is returned even when writing failed.
    EXPECT_TRUE(DEVDB_IMAGE::write(path, content, reason)) << reason;
    return path;
}

}  // namespace

TEST(BitasmMgr, FillsTheNamedValuesOfAGoodImage) {
    DEVDB_IMAGE_CONTENT content;
    content.device_name = "XK10M08";
    content.device_number = 12;
    content.family = 73;
    content.prog_mode = 13;
    content.option_flags = DEVDB_IMAGE_OPTION_COMPRESSION | DEVDB_IMAGE_OPTION_HPS;
    content.payload_size = 64;
    SOF_READ read;
    read_sof(make_image(fresh_path("good.sof"), content), read);
    ASSERT_EQ(read.result, &read.info);
    EXPECT_TRUE(read.messages.empty());
    EXPECT_TRUE(read.data.empty());
    EXPECT_EQ(read.info.device_name, "XK10M08");
    // The whole map is compared, so an unexpected extra name fails too. Options that are not set
    // must be present with 0, unlike a missing prog_mode, which has no entry.
    const std::map<std::string, uint32_t> expected = {
        {"prog_mode", 13},
        {"device_number", 12},
        {"family", 73},
        {"sof_option_encryption", 0},
        {"sof_option_compression", 1},
        {"sof_option_hps", 1},
        {"sof_option_cvp", 0},
    };
    EXPECT_EQ(read.info.values, expected);
}

// A caller that looks "prog_mode" up must be able to tell an image without one from scheme 0.
TEST(BitasmMgr, AnImageWithoutProgModeHasNoSuchValue) {
    DEVDB_IMAGE_CONTENT content;
    content.device_name = "D1";
    SOF_READ read;
    read.info.values["prog_mode"] = 20;  // a reused record must not keep an old value
    read_sof(make_image(fresh_path("plain.sof"), content), read);
    ASSERT_EQ(read.result, &read.info);
    EXPECT_EQ(read.info.values.count("prog_mode"), 0u);
}

TEST(BitasmMgr, RefusedImagesGiveNullAndTheReason) {
    const std::string foreign = fresh_path("foreign.sof"), cut = fresh_path("cut.sof");
    write_bytes(foreign, "not an image at all");
    DEVDB_IMAGE_CONTENT content;
    content.prog_mode = 7;
    content.payload_size = 100;
    // The whole image is first written to the same path, read back and then overwritten with its
    // first 60 bytes. As its payload alone is 100 bytes, the cut falls inside what the image
    // promises.
    write_bytes(cut, read_bytes(make_image(cut, content)).substr(0, 60));
    const struct {
        std::string path;
        const char* reason_part;
    } cases[] = {
        {foreign, "not a stand-in image"},
        {cut, "truncated"},
        {fresh_path("missing.sof"), "cannot be read: No such file or directory"},
    };
    for (const auto& c : cases) {
        SOF_READ read;
        read_sof(c.path, read);
        EXPECT_EQ(read.result, nullptr) << c.path;
        EXPECT_TRUE(read.info.values.empty()) << c.path;
        ASSERT_EQ(read.messages.size(), 1u) << c.path;
        EXPECT_NE(read.messages[0].text.find(c.reason_part), std::string::npos) << read.messages[0].text;
    }
}

TEST(BitasmMgr, RefusesWhatItCannotDo) {
    DEVDB_IMAGE_CONTENT content;
    content.prog_mode = 7;
    const std::string path = make_image(fresh_path("img.sof"), content);
    SOF_READ read;
    // The image is a good one, so the refusal comes from the revision name alone.
    read_sof(path, read, "rev_b");
    EXPECT_EQ(read.result, nullptr);
    EXPECT_EQ(read.messages.size(), 1u);

    std::vector<BITASM_DATA> data;
    std::vector<BITASM_MSG> messages;
    BITASM_SOF_DEVICE_INFO info;
    // Each of the three calls below differs from an accepted one in a single argument: the first
    // flag, the second flag, then a null record.
    EXPECT_EQ(BITASM_MGR::get_sof_reader_ptr(path, "", &info, true, false, false, data, data, messages, nullptr),
              nullptr);
    EXPECT_EQ(BITASM_MGR::get_sof_reader_ptr(path, "", &info, false, true, false, data, data, messages, nullptr),
              nullptr);
    EXPECT_EQ(BITASM_MGR::get_sof_reader_ptr(path, "", nullptr, false, false, false, data, data, messages, nullptr),
              nullptr);
    // The three calls share one list, so each must have added exactly one message, the call with
    // the null record included.
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_TRUE(info.values.empty());
}
