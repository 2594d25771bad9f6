// The boot-information area of a flash layout: which scheme and device keep one and how large,
// the regions without a start placed behind it, and the boot-information file it holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "image_files.h"
#include "made_image.h"
#include "pgmio_ccf.h"
#include "pgmio_flash_layout.h"

namespace
{
std::unique_ptr<PGMIO_CCF> flash_setup(PGMIO_CONFIG_SCHEME scheme, const std::string& device, unsigned pages)
{
    auto setup = std::unique_ptr<PGMIO_CCF>(
        new PGMIO_CCF(FIO_PATH("dummy"), "", new PGMIO_FILE_OPTIONS(), 1, 0, false, 10.0, 1.0, false, true));
    setup->set_passive_prog_mode(scheme);
    std::string flash = "VQF128M";
    setup->set_device(&flash);
    setup->set_n_pages(pages);
    PGMIO_CCF_ADD_FILE_OPTIONS options;
    for (unsigned page = 0; page < pages; ++page)
    {
        FIO_PATH image(made_image(device + std::to_string(page) + ".sof", {"--device", device, "--payload-size", "100"}));
        EXPECT_TRUE(setup->add_sof_file(&image, 0, 0, page, &options)) << device;
    }
    return setup;
}

// Each region as "name@start", the boot-information area with its end.
std::string placed(const PGMIO_FLASH_LAYOUT& layout)
{
    std::string text;
    char line[80];
    for (const PGMIO_FLASH_REGION& region : layout.regions())
    {
        if (region.kind == PGMIO_REGION_BOOT_INFO)
            std::snprintf(line, sizeof line, "%s@0x%08llX-0x%08llX ", region.name.c_str(),
                          static_cast<unsigned long long>(region.start), static_cast<unsigned long long>(region.end));
        else
            std::snprintf(line, sizeof line, "%s@0x%08llX ", region.name.c_str(),
                          static_cast<unsigned long long>(region.start));
        text += line;
    }
    return text;
}

class STRING_SINK : public PGMIO_SINK
{
public:
    using PGMIO_SINK::write;
    void write(const void* data, std::size_t size) override { bytes.append(static_cast<const char*>(data), size); }
    void fail(const std::string& reason) override { failed = reason; }
    bool ok() const override { return failed.empty(); }
    std::string bytes;
    std::string failed;
};
} // namespace

TEST(BootInformationArea, ActiveSerialSchemesKeepTheDevicesBootArea)
{
    const struct
    {
        const char* what;
        PGMIO_CONFIG_SCHEME scheme;
        const char* device;
        unsigned pages;
        const char* placed;
    } cases[] = {
        {"four firmware blocks of 64 KiB", PGMIO_CONFIG_SCHEME_AS_X4, "ZK1SG280LN2", 1,
         "BOOT_INFO@0x00000000-0x0003FFFF Page_0@0x00040000 "},
        {"four firmware blocks of 128 KiB", PGMIO_CONFIG_SCHEME_AS, "QK3R040", 1,
         "BOOT_INFO@0x00000000-0x0007FFFF Page_0@0x00080000 "},
        {"two images of a remote-update family", PGMIO_CONFIG_SCHEME_AS_X4, "ZK1SG280LN2", 2,
         "BOOT_INFO@0x00000000-0x0004FFFF Page_0@0x00050000 Page_1@0x00060000 "},
        {"two images of a family without remote update", PGMIO_CONFIG_SCHEME_AS_X4, "QS6C120", 2,
         "BOOT_INFO@0x00000000-0x0003FFFF Page_0@0x00040000 Page_1@0x00050000 "},
        {"a family whose devices have no boot information", PGMIO_CONFIG_SCHEME_AS_X4, "UV4M015", 1,
         "BOOT_INFO@0x00000000-0x00000020 Page_0@0x00010000 "},
        {"a device without a device-information record", PGMIO_CONFIG_SCHEME_AS_X4, "ZT5E064", 1, "Page_0@0x00000000 "},
        {"a scheme that keeps no boot area", PGMIO_CONFIG_SCHEME_KWST_X8, "ZK1SG280LN2", 1, "Page_0@0x00000000 "},
    };
    for (const auto& c : cases)
    {
        const auto setup = flash_setup(c.scheme, c.device, c.pages);
        PGMIO_FLASH_LAYOUT layout;
        std::string reason;
        ASSERT_TRUE(layout.place(*setup, reason)) << c.what << ": " << reason;
        EXPECT_EQ(placed(layout), c.placed) << c.what;
    }
}

// The boot-information file lies at the start of the area, the rest of the area erased; beside one
// image it makes two bitstreams, so the area is that of a remote-update layout. One that does not
// fit, or that no area can hold, is refused rather than dropped.
TEST(BootInformationArea, HoldsTheSetupsBootInformationFile)
{
    const std::string boot = image_files::fresh_path("boot.rbf");
    std::string content(4096, '\0');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7 + 1);
    image_files::write_bytes(boot, content);

    auto setup = flash_setup(PGMIO_CONFIG_SCHEME_AS_X4, "ZK1SG280LN2", 1);
    setup->boot_info_path = FIO_PATH(boot);
    PGMIO_FLASH_LAYOUT layout;
    std::string reason;
    ASSERT_TRUE(layout.place(*setup, reason)) << reason;
    EXPECT_EQ(placed(layout), "BOOT_INFO@0x00000000-0x0004FFFF Page_0@0x00050000 ");
    EXPECT_EQ(layout.regions().front().data_size, 4096u);
    STRING_SINK image;
    ASSERT_TRUE(layout.write_image(0, image)) << image.failed;
    ASSERT_GT(image.bytes.size(), 0x50000u);
    EXPECT_TRUE(image.bytes.compare(0, content.size(), content) == 0);
    EXPECT_EQ(image.bytes.find_first_not_of('\xFF', content.size()), 0x50000u);

    const struct
    {
        const char* what;
        PGMIO_CONFIG_SCHEME scheme;
        const char* device;
        std::string reason;
    } refused[] = {
        {"larger than the area", PGMIO_CONFIG_SCHEME_AS_X4, "UV4M015",
         "Region BOOT_INFO holds 4096 bytes, more than its 33."},
        {"no area", PGMIO_CONFIG_SCHEME_KWST_X8, "ZK1SG280LN2",
         "The boot information '" + boot + "' has no boot-information area in this flash layout."},
    };
    for (const auto& c : refused)
    {
        auto other = flash_setup(c.scheme, c.device, 1);
        other->boot_info_path = FIO_PATH(boot);
        EXPECT_FALSE(layout.place(*other, reason)) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
}
