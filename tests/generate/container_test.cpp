// The output container of flash and key-programming files: the regions of programmer object and
// JTAG indirect configuration files as the layout rule places them, a layout that overlaps, and
// key-programming files that keep their keys to their owner.
#include <sys/stat.h>

#include "generate_fixture.h"
#include "image_files.h"
#include "pgmio_container.h"
#include "pgmio_image_source.h"
#include "pgmio_output_file.h"

namespace convert_test
{
namespace
{
class Containers : public GenerateTest
{
protected:
    // The SHA-256 of the raw bitstream an image gives.
    std::string bitstream_digest(const std::string& image) const
    {
        PGMIO_IMAGE_SOURCE source;
        std::string reason;
        EXPECT_TRUE(source.open(at(image), {}, reason)) << reason;
        PGMIO_NULL_SINK counted;
        PGMIO_DIGEST_SINK digest(counted);
        source.write(digest);
        return pgmio_hex_text(digest.digest());
    }
    std::string file_digest(const std::string& name) const
    {
        PGMIO_NULL_SINK counted;
        PGMIO_DIGEST_SINK digest(counted);
        EXPECT_TRUE(pgmio_copy_file(at(name), 0, std::filesystem::file_size(at(name)), digest));
        return pgmio_hex_text(digest.digest());
    }
    static std::string dump(const PGMIO_CONTAINER_READER& reader)
    {
        std::string text;
        char line[160];
        for (const auto& region : reader.regions())
        {
            std::snprintf(line, sizeof line, "%s %u 0x%08X 0x%08X %llu\n", region.name.c_str(), region.kind,
                          region.start, region.end, static_cast<unsigned long long>(region.data_size));
            text += line;
        }
        return text;
    }
};

// Pages lie where their partitions say (a page inside an MBR entry at an offset into it), an
// "auto" start at the lowest free 64 KiB boundary; each page region holds its bitstream. Active
// Serial configuration of a device with boot information keeps the start of the flash (of the
// configuration entry) for it: four blocks of its firmware, 64 KiB more with several images.
TEST_F(Containers, FlashRegionsFollowTheLayoutRule)
{
    ASSERT_TRUE(generate(row("pof_with_plain_partitions")));
    PGMIO_CONTAINER_READER pof(at("out.pof"));
    ASSERT_TRUE(pof.read()) << pof.get_error();
    EXPECT_EQ(pof.output_type(), 5u);
    EXPECT_EQ(dump(pof), "BOOT_INFO 3 0x00000000 0x0004FFFF 0\n"
                         "P1 1 0x00100000 0x00110172 371\n" // 371 bytes of bitstream and 64 KiB of extra space
                         "LITTLEFS 12 0x00120000 0x0021FFFF 0\n"
                         "P2 1 0x00400000 0x007FFFFF 371\n");
    EXPECT_EQ(pof.regions()[1].data_sha256, bitstream_digest("top.sof"));
    EXPECT_EQ(pof.regions()[3].data_sha256, bitstream_digest("second.sof"));
    EXPECT_EQ(pof.metadata().at("flash_device"), "VQF128M");
    EXPECT_EQ(image_files::read_bytes(at("out.map")), "Block\tStart Address\tEnd Address\tSize\n"
                                                      "BOOT_INFO\t0x00000000\t0x0004FFFF\t327680\n"
                                                      "P1\t0x00100000\t0x00110172\t65907\n"
                                                      "LITTLEFS\t0x00120000\t0x0021FFFF\t1048576\n"
                                                      "P2\t0x00400000\t0x007FFFFF\t4194304\n");
    // An image reader takes it as an image of its first page's device.
    const PGM_DEVICE* device = nullptr;
    std::string name, second;
    EXPECT_TRUE(ZYD_UTIL::precheck_input_file(FIO_PATH(at("out.pof")), &device, name, second, false)) << second;
    EXPECT_EQ(name, "ZK1SG280LN2");

    ASSERT_TRUE(generate(row("mbr_layout_of_16_mib_with_zip")));
    PGMIO_CONTAINER_READER mbr(at("out.pof"));
    ASSERT_TRUE(mbr.read()) << mbr.get_error();
    // An MBR entry's data are the sector or image from its start, or the backup sector at the
    // end of its range, erased before it; the rest of each range is erased.
    EXPECT_EQ(dump(mbr), "MBR 13 0x00000000 0x00007FFF 512\n"
                         "PARTITION_A2 (CONFIG) 14 0x00008000 0x00FE7FFF 0\n"
                         "BOOT_INFO 3 0x00008000 0x00047FFF 0\n"
                         "P1 1 0x00048000 0x00048172 371\n" // 0x40000 into the configuration entry
                         "PARTITION_48 (LITTLEFS) 13 0x00FE8000 0x00FF7FFF 129\n"
                         "PARTITION_A3 (BACKUP) 13 0x00FF8000 0x00FFFFFF 32768\n");

    // The boot-information file of the BOOT_INFO partition at the start of its area; beside the
    // image it makes two bitstreams, so the area is that of a remote-update layout.
    ASSERT_TRUE(generate(row("pof_with_boot_information")));
    PGMIO_CONTAINER_READER boot(at("out.pof"));
    ASSERT_TRUE(boot.read()) << boot.get_error();
    EXPECT_EQ(dump(boot), "BOOT_INFO 3 0x00000000 0x0004FFFF 4096\n"
                          "P1 1 0x00050000 0x00050172 371\n");
    EXPECT_EQ(boot.regions()[0].data_sha256, file_digest("boot.rbf"));

    ASSERT_TRUE(generate(row("jic_with_flash_loader_and_custom_device")));
    PGMIO_CONTAINER_READER jic(at("out.jic"));
    ASSERT_TRUE(jic.read()) << jic.get_error();
    EXPECT_EQ(jic.output_type(), 4u);
    EXPECT_EQ(jic.metadata().at("flash_loader"), "ZK1SG280LN2");
    EXPECT_EQ(jic.metadata().at("flash_device"), "MYQ1G");
    EXPECT_EQ(jic.metadata().at("density"), "134217728");
}

TEST_F(Containers, OverlappingOrOversizedLayoutsAreRefused)
{
    const std::string setup =
        "<zyd version=\"1\"><settings mode=\"ASX4\"/>"
        "<bitstreams><bitstream id=\"Bitstream_1\"><path>$T/top.sof</path></bitstream>"
        "<bitstream id=\"Bitstream_2\"><path>$T/second.sof</path></bitstream></bitstreams>"
        "<assignments><assignment partition_id=\"P1\" page=\"0\"><bitstream_id>Bitstream_1</bitstream_id></assignment>"
        "<assignment partition_id=\"P2\" page=\"1\"><bitstream_id>Bitstream_2</bitstream_id></assignment></assignments>"
        "<flash_devices><flash_device type=\"%s\" id=\"Flash_1\">"
        "<partition id=\"P1\" s_addr=\"0x00050000\" e_addr=\"0x0005FFFF\"/>"
        "<partition id=\"P2\" s_addr=\"%s\" e_addr=\"%s\"/></flash_device></flash_devices>"
        "<output_files><output_file type=\"POF\" name=\"out\" directory=\"$T\"><flash_device_id>Flash_1</flash_device_id>"
        "</output_file></output_files></zyd>\n";
    const struct
    {
        const char* what;
        const char* device;
        const char* start;
        const char* end;
        const char* reason;
    } cases[] = {
        {"overlapping", "VQF128M", "0x00058000", "0x0006FFFF",
         "Region P2 [0x00058000-0x0006FFFF] overlaps region P1 [0x00050000-0x0005FFFF]."},
        {"past the flash", "VQF128M", "0x00FF0000", "0x0100FFFF",
         "Region P2 [0x00FF0000-0x0100FFFF] lies past the end of the flash device (16777216 bytes)."},
        // the boot area of the device's two images
        {"in the boot-information area", "VQF128M", "0x00040000", "0x0004FFFF",
         "Region P2 [0x00040000-0x0004FFFF] overlaps region BOOT_INFO [0x00000000-0x0004FFFF]."},
        {"a flash smaller than the boot-information area", "VQF192K", "0x00060000", "0x0006FFFF",
         "Region BOOT_INFO [0x00000000-0x0004FFFF] lies past the end of the flash device (196608 bytes)."},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(generate(BRISCA::fmt_sprintf(setup.c_str(), c.device, c.start, c.end))) << c.what;
        std::vector<std::string> errors;
        for (const auto& message : msg_capture::messages())
            errors.push_back(replace_all(message.text, at(""), "$T/"));
        EXPECT_EQ(errors, (std::vector<std::string>{std::string("Can't write $T/out.pof: ") + c.reason,
                                                    "Cannot generate programming file $T/out.pof"}))
            << c.what;
        EXPECT_FALSE(std::filesystem::exists(at("out.pof")));
    }
}

// A helper image beside a flash file is the QSPI helper image (type 0) of the setup's flash
// loader from the data directory, at the secondary file's own path; one the data directory lacks
// fails that file with a sentence.
TEST_F(Containers, AHelperImageBesideAFlashFileIsTheFlashLoadersQspiHelper)
{
    const std::string setup =
        "<zyd version=\"1\"><settings mode=\"ASX4\"/>"
        "<bitstreams><bitstream id=\"Bitstream_1\"><path>$T/top.sof</path></bitstream></bitstreams>"
        "<assignments><assignment partition_id=\"P1\" page=\"0\"><bitstream_id>Bitstream_1</bitstream_id></assignment>"
        "</assignments><flash_devices><flash_loader>%s</flash_loader><flash_device type=\"VQF128M\" id=\"Flash_1\">"
        "<partition id=\"P1\" s_addr=\"auto\" e_addr=\"auto\"/></flash_device></flash_devices>"
        "<output_files><output_file type=\"%s\" name=\"out\" directory=\"$T\">"
        "<secondary_file type=\"HELPER_RBF\" name=\"loader\"/><flash_device_id>Flash_1</flash_device_id>"
        "</output_file></output_files></zyd>\n";
    const struct
    {
        const char* type;
        const char* flash_loader;
        std::vector<std::string> errors;
    } cases[] = {
        {"JIC", "ZK1SG280LN2", {}},
        {"POF", "ZK1SG280LN2", {}},
        {"JIC", "XK7A032",
         {"Can't write $T/loader.rbf: no helper image '$T/data/helpers/XK7A032_0.rbf' for the flash loader 'XK7A032'",
          "Cannot generate programming file $T/out.jic"}},
    };
    for (const auto& c : cases)
    {
        std::filesystem::remove(at("loader.rbf"));
        EXPECT_EQ(generate(BRISCA::fmt_sprintf(setup.c_str(), c.flash_loader, c.type)), c.errors.empty()) << c.type;
        EXPECT_EQ(errors(), c.errors) << c.type << " " << c.flash_loader;
        if (c.errors.empty())
        {
            EXPECT_EQ(std::system(("cmp " + at("loader.rbf") + " " + at("data/helpers/ZK1SG280LN2_0.rbf")).c_str()), 0);
        }
        EXPECT_FALSE(std::filesystem::exists(at("out.rbf"))) << "the secondary file has a path of its own";
    }
}

// A key-programming file holds the keys, is its owner's alone, and no message or journal line
// shows a key digit.
TEST_F(Containers, KeyProgrammingFilesKeepTheirKeysPrivate)
{
    const std::string setup = replace_all(row("ekp"), "<path encryption=\"true\"",
                                          "<path encryption=\"true\" key_file1=\"$T/keys1.txt\" key1=\"k1\"");
    load(setup);
    msg_capture::clear();
    STANDIN_JOURNAL::start();
    ASSERT_TRUE(ZYD_UTIL::generate(root()));
    const std::string journal = STANDIN_JOURNAL::text();
    STANDIN_JOURNAL::stop();
    struct stat st;
    ASSERT_EQ(stat(at("out.ekp").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(std::filesystem::exists(at("keys.ekp"))) << "an EKP output goes to its own path alone";
    PGMIO_CONTAINER_READER reader(at("out.ekp"));
    ASSERT_TRUE(reader.read()) << reader.get_error();
    EXPECT_EQ(reader.output_type(), 25u);
    const std::string keys = reader.section_data("KEYS").at(0);
    std::string key_bytes;
    for (std::size_t i = 0; i < KEY_DIGITS.size(); i += 2)
        key_bytes.push_back(static_cast<char>(std::stoi(KEY_DIGITS.substr(i, 2), nullptr, 16)));
    EXPECT_NE(keys.find(key_bytes), std::string::npos);
    for (const std::string& digits : {KEY_DIGITS.substr(0, 16), std::string("0011223344556677")})
    {
        EXPECT_EQ(journal.find(digits), std::string::npos);
        for (const auto& message : msg_capture::messages())
            EXPECT_EQ(message.text.find(digits), std::string::npos) << message.text;
    }
}
} // namespace
} // namespace convert_test
