// The device-file reader on images made with the image writer: the scheme, payload size and
// device it yields, and what it refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "devdb_image.h"
#include "pgmio_device_file_reader.h"

namespace
{
// Each test writes image files into a temporary directory of its own and runs
// PGMIO_DEVICE_FILE_READER::read_file on them. A DEVDB_IMAGE_CONTENT goes through make into a
// file, the path goes through read to the reader, and the payload size, bitfield, device and error
// text come back in reference parameters. Tests preset some of these with telling values, which
// show whether the reader wrote them or left them alone.
class DeviceFileReader : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so it needs the writable buffer of
        // pattern, and m_dir can take the name only afterwards.
        std::string pattern = testing::TempDir() + "reader_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // A failed write is reported with EXPECT_TRUE because ASSERT_TRUE returns without a value,
    // which a function returning a string does not allow. The path comes back either way.
    std::string make(const std::string& name, DEVDB_IMAGE_CONTENT content)
    {
        const std::string path = m_dir + "/" + name;
        std::string reason;
        EXPECT_TRUE(DEVDB_IMAGE::write(path, content, reason)) << reason;
        return path;
    }

    // The device pointer goes to the reader with the value the caller gave it, so a test can tell
    // a replaced device from one left as it was.
    bool read(const std::string& path, std::uint64_t& size, std::unique_ptr<PGMIO_BITFIELD>& bitfield,
              const PGM_DEVICE*& device, std::string& error)
    {
        PGMIO_BITFIELD* raw = nullptr;
        // The seventh argument, false here, is the one the last test sets to true to get the
        // refusal about a mask.
        const bool ok = PGMIO_DEVICE_FILE_READER::read_file(path, size, &raw, &device, FIO_PATH(), nullptr, false, nullptr,
                                                            false, nullptr, false, nullptr, nullptr, false, error);
        // Ownership is taken before the result is known, so an object handed out by a failed read
        // is freed too. A null here means the reader set nothing, since raw starts as null.
        bitfield.reset(raw);
        return ok;
    }

    std::string m_dir;
};

TEST_F(DeviceFileReader, YieldsTheImagesSchemePayloadSizeAndDevice)
{
    DEVDB_IMAGE_CONTENT content;
    content.device_name = "XK7A032";
    content.prog_mode = 17;
    content.payload_size = 5000;
    const std::string path = make("a.sof", content);

    std::uint64_t size = 0;
    std::unique_ptr<PGMIO_BITFIELD> bitfield;
    const PGM_DEVICE* device = nullptr;
    std::string error;
    ASSERT_TRUE(read(path, size, bitfield, device, error)) << error;
    ASSERT_NE(bitfield, nullptr);
    EXPECT_EQ(bitfield->get_config_scheme(), PGMIO_CONFIG_SCHEME_SINGLE_COMP_IMAGE);
    EXPECT_EQ(size, 5000u);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->get_name(), "XK7A032");
}

// The internal-flash options of an image reach the bitfield whole; without the section there is
// nothing to read and the record stays as it was.
TEST_F(DeviceFileReader, BitfieldCarriesTheInternalFlashOptionsOfTheImage)
{
    DEVDB_IMAGE_CONTENT content;
    content.device_name = "XK7A032";
    content.internal_flash_options.emplace();
    content.internal_flash_options->power_on_scheme = 3;
    content.internal_flash_options->ufm_source_file = "user.hex";
    DEVDB_IMAGE_CONTENT plain;
    plain.device_name = "XK7A032";

    std::uint64_t size = 0;
    std::unique_ptr<PGMIO_BITFIELD> with, without;
    const PGM_DEVICE* device = nullptr;
    std::string error;
    ASSERT_TRUE(read(make("options.sof", content), size, with, device, error)) << error;
    ASSERT_TRUE(read(make("plain.sof", plain), size, without, device, error)) << error;

    EXPECT_NE(with->get_jkq_icb_data_flag(), 0u);
    DSET_JKQ_DEV_OPTIONS_INFO read_options;
    with->read_jkq_icb_data_for_sof(read_options);
    EXPECT_EQ(read_options.power_on_scheme, 3u);
    EXPECT_EQ(read_options.ufm_source_file, "user.hex");

    EXPECT_EQ(without->get_jkq_icb_data_flag(), 0u);
    DSET_JKQ_DEV_OPTIONS_INFO untouched;
    // Neither image holds a 9, so finding it again shows that the read wrote nothing into the
    // record.
    untouched.power_on_scheme = 9;
    without->read_jkq_icb_data_for_sof(untouched);
    EXPECT_EQ(untouched.power_on_scheme, 9u);
}

TEST_F(DeviceFileReader, WithoutSchemeOrKnownDeviceTheBitfieldSaysNoneAndTheDeviceStays)
{
    DEVDB_IMAGE_CONTENT content;
    content.device_name = "NOSUCHDEVICE";
    const std::string path = make("a.sof", content);
    const PGM_DEVICE* earlier = PGM_DEVICE_INDEX::lookup_device("XK7A032");

    // The 7 must turn into 0: the reader has to write the size even when the image states no
    // payload.
    std::uint64_t size = 7;
    std::unique_ptr<PGMIO_BITFIELD> bitfield;
    const PGM_DEVICE* device = earlier;
    std::string error;
    ASSERT_TRUE(read(path, size, bitfield, device, error)) << error;
    EXPECT_EQ(bitfield->get_config_scheme(), PGMIO_CONFIG_SCHEME_ILLEGAL);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(device, earlier);
}

TEST_F(DeviceFileReader, RefusesWhatIsNoImageAndMasksItCannotFill)
{
    DEVDB_IMAGE_CONTENT raw;
    raw.kind = DEVDB_IMAGE_KIND_RAW_BITSTREAM;
    raw.device_name = "XK7A032";
    const std::string raw_path = make("a.rbf", raw);
    const std::string text_path = m_dir + "/b.sof";
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the reader opens it.
    std::ofstream(text_path) << "not an image";

    for (const std::string& path : {raw_path, text_path, m_dir + "/missing.sof"})
    {
        std::uint64_t size = 0;
        std::unique_ptr<PGMIO_BITFIELD> bitfield;
        const PGM_DEVICE* device = nullptr;
        std::string error;
        EXPECT_FALSE(read(path, size, bitfield, device, error)) << path;
        EXPECT_EQ(bitfield, nullptr);
        EXPECT_EQ(device, nullptr);
        EXPECT_FALSE(error.empty());
    }

    // This image has the same content as the plain one accepted above, so the refusal below comes
    // from the mask argument alone.
    DEVDB_IMAGE_CONTENT image;
    image.device_name = "XK7A032";
    const std::string path = make("c.sof", image);
    std::uint64_t size = 0;
    PGMIO_BITFIELD* bitfield = nullptr;
    const PGM_DEVICE* device = nullptr;
    std::string error;
    EXPECT_FALSE(PGMIO_DEVICE_FILE_READER::read_file(path, size, &bitfield, &device, FIO_PATH(), nullptr, true, nullptr,
                                                     false, nullptr, false, nullptr, nullptr, false, error));
    EXPECT_EQ(bitfield, nullptr);
    EXPECT_NE(error.find("mask"), std::string::npos) << error;
}
} // namespace
