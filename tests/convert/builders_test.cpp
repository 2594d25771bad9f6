// The region builders: the classic MBR sector and the stand-in file-system image.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "pgmalgo_export.h"
#include "stored_zip.h"

namespace
{
// Tests two builders that produce raw bytes for flash regions, checking the results offset by
// offset. The MBR builder collects partition entries and hands out a new 512-byte sector; the
// file-system builder fills a buffer of the caller with a 16-byte header, the ZIP archive and 0xFF
// up to the end. Its get_image_size tells beforehand how many bytes the header and archive take,
// capped at the region. The fixture gives each test an empty folder for its archives and removes
// it afterwards.
class Builders : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time from sharing, and
        // deleting, one folder.
        m_dir = testing::TempDir() + "builders_" + std::to_string(getpid());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string path(const std::string& name) const { return m_dir + "/" + name; }

    std::string m_dir;
};

std::uint32_t le32(const unsigned char* bytes)
{
    // The top byte is widened before the shift, because as an int a value of 0x80 or more would
    // reach the sign bit. The lower three bytes fit into an int: at most 0xFFFFFF.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}
} // namespace

TEST_F(Builders, MbrSectorHoldsTheFourEntriesAfter446ZeroBytes)
{
    PGMALGO_MBR_INFO info;
    unsigned char first[16], second[16];
    // Gives the values 0x10 to 0x1F and 0xE0 to 0xEF, with no zero and no overlap, so a swapped,
    // shifted or missing entry cannot pass.
    for (int i = 0; i < 16; ++i)
    {
        first[i] = static_cast<unsigned char>(0x10 + i);
        second[i] = static_cast<unsigned char>(0xE0 + i);
    }
    EXPECT_TRUE(info.set_partition_entry(0, first));
    EXPECT_TRUE(info.set_partition_entry(3, second));
    // The count itself is one past the last valid index and must be refused.
    EXPECT_FALSE(info.set_partition_entry(PGMALGO_MBR_PARTITION_COUNT, first));

    unsigned char* data = nullptr;
    unsigned size = 0;
    ASSERT_TRUE(info.get_mbr_data(&data, &size));
    // The sector belongs to the caller and is released with delete[]. Taking it over before the
    // size check avoids a leak if that ASSERT leaves the test.
    const std::unique_ptr<unsigned char[]> owned(data);
    ASSERT_EQ(size, 512u);
    EXPECT_EQ(std::vector<unsigned char>(data, data + 446), std::vector<unsigned char>(446, 0));
    EXPECT_EQ(std::memcmp(data + 446, first, 16), 0);
    // Entries 1 and 2 were not set and must stay zero. Entry i starts at 446 + 16 * i, so these
    // two cover 462 to 493, and entry 3 covers 494 to 509, right before the two signature bytes.
    EXPECT_EQ(std::vector<unsigned char>(data + 462, data + 494), std::vector<unsigned char>(32, 0));
    EXPECT_EQ(std::memcmp(data + 494, second, 16), 0);
    EXPECT_EQ(data[510], 0x55);
    EXPECT_EQ(data[511], 0xAA);
}

TEST_F(Builders, FileSystemImageIsHeaderArchiveAndFill)
{
    const std::string zip = path("fs.zip");
    const std::string archive = stored_zip::write(zip, {{"a.txt", "hello"}, {"b/c.bin", std::string(300, 'c')}});
    // Starts out as zeros, so the 0xFF after the archive can only come from the builder.
    std::vector<unsigned char> buffer(4096, 0x00);
    PGMALGO_DO_SDM_FILE_SYSTEM builder(nullptr);
    ASSERT_TRUE(builder.create_virtual_image(buffer.data(), 4096, zip)) << builder.get_error();
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 8), "ZYDFSIMG");
    EXPECT_EQ(le32(&buffer[8]), 1u);
    // The length field counts the archive alone, without the 16 header bytes in front of it.
    EXPECT_EQ(le32(&buffer[12]), archive.size());
    EXPECT_EQ(std::string(buffer.begin() + 16, buffer.begin() + 16 + archive.size()), archive);
    EXPECT_EQ(std::vector<unsigned char>(buffer.begin() + 16 + archive.size(), buffer.end()),
              std::vector<unsigned char>(4096 - 16 - archive.size(), 0xFF));

    std::vector<unsigned char> empty(64, 0x00);
    ASSERT_TRUE(builder.create_virtual_image(empty.data(), 64, ""));
    EXPECT_EQ(le32(&empty[12]), 0u);
    EXPECT_EQ(std::vector<unsigned char>(empty.begin() + 16, empty.end()), std::vector<unsigned char>(48, 0xFF));
}

TEST_F(Builders, FileSystemImageRefusesWhatItCannotHold)
{
    const std::string zip = path("fs.zip");
    const std::string archive = stored_zip::write(zip, {{"a.txt", std::string(100, 'a')}});
    // The unnamed stream is closed at the end of the statement, so the file is complete before a
    // builder reads it.
    std::ofstream(path("not.zip"), std::ios::binary) << "just text, no archive";
    std::ofstream(path("short.zip"), std::ios::binary) << "PK";
    const struct
    {
        std::string zip;
        unsigned size;
        const char* why;
    } cases[] = {
        {zip, static_cast<unsigned>(16 + archive.size() - 1), "one byte too small"},
        {path("not.zip"), 4096, "no ZIP signature"},
        {path("short.zip"), 4096, "shorter than a signature"},
        {path("missing.zip"), 4096, "missing"},
        {"", 15, "smaller than the header"},
    };
    for (const auto& c : cases)
    {
        // One byte more than the builder is told about. It stays zero unless the builder writes
        // past the region, and the erased value 0xFF would show there.
        std::vector<unsigned char> buffer(c.size + 1, 0x00);
        PGMALGO_DO_SDM_FILE_SYSTEM builder(nullptr);
        EXPECT_FALSE(builder.create_virtual_image(buffer.data(), c.size, c.zip)) << c.why;
        EXPECT_FALSE(builder.get_error().empty()) << c.why;
        EXPECT_EQ(buffer[c.size], 0x00) << c.why << ": nothing written past the region";
    }
    // Counterpart to the row that is one byte too small: with exactly 16 bytes plus the archive
    // the build succeeds and no fill is left.
    std::vector<unsigned char> exact(16 + archive.size());
    PGMALGO_DO_SDM_FILE_SYSTEM builder(nullptr);
    EXPECT_TRUE(builder.create_virtual_image(exact.data(), static_cast<unsigned>(exact.size()), zip)) << "exact fit";
}

// The bytes an archive fills at the start of a region's image: a buffer of that size holds the
// whole image, whose rest is erased; never more than the region, so that the build refuses an
// archive too large for it.
TEST_F(Builders, FileSystemImageSizeIsWhatTheArchiveFills)
{
    const std::string zip = path("fs.zip");
    const std::string archive = stored_zip::write(zip, {{"a.txt", std::string(100, 'a')}});
    const PGMALGO_DO_SDM_FILE_SYSTEM builder(nullptr);
    EXPECT_EQ(builder.get_image_size(0x100000, zip), 16 + archive.size());
    EXPECT_EQ(builder.get_image_size(0x100000, ""), 16u);
    // A missing archive counts as the bare header here and is no error; it is create_virtual_image
    // that refuses it.
    EXPECT_EQ(builder.get_image_size(0x100000, path("missing.zip")), 16u);
    // Header and archive need more than 40 bytes, so the region's size is returned. A build into
    // 40 bytes then fails for lack of room, and the archive is not cut.
    EXPECT_EQ(builder.get_image_size(40, zip), 40u);
    EXPECT_EQ(builder.get_image_size(8, ""), 8u);
}
