// The flash layout: the boot-information area (which scheme and device keep one and how large,
// the regions without a start placed behind it, the boot-information file it holds), and where
// the other regions go: those without a start at the lowest free boundary from their base on
// (against a direct search over every boundary), fixedness taken from the record's mode, MBR
// entries with data kept to themselves over their whole range, and the refusal naming the first
// region placed that stands in the way.
#include <gtest/gtest.h>

#include <memory>
#include <random>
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

constexpr std::uint32_t PLAIN = 10, MBR_DATA = 13;
constexpr std::uint64_t FLASH_SIZE = 16u << 20; // VQF128M

// A setup of no page in a scheme that keeps no boot-information area.
std::unique_ptr<PGMIO_CCF> empty_setup()
{
    return flash_setup(PGMIO_CONFIG_SCHEME_KWST_X8, "", 0);
}

CCF_PARTITION fixed(const std::string& name, std::uint32_t start, std::uint32_t size)
{
    return {name, PLAIN, PGMIO_PAGE_ADDRESS_MODE_START, start, 0xFFFFFFFF, size, {}};
}

CCF_PARTITION automatic(const std::string& name, std::uint32_t base, std::uint32_t size)
{
    return {name, PLAIN, PGMIO_PAGE_ADDRESS_MODE_AUTO, base, 0xFFFFFFFF, size, {}};
}

// The partitions in layout order: the conversion hands them over last to first.
void add_in_layout_order(PGMIO_CCF& setup, std::vector<CCF_PARTITION> partitions)
{
    for (auto it = partitions.rbegin(); it != partitions.rend(); ++it)
        setup.add_partition(0xFFFFFFFF, *it);
}

std::string start_of(const PGMIO_FLASH_LAYOUT& layout, const std::string& name)
{
    for (const PGMIO_FLASH_REGION& region : layout.regions())
        if (region.name == name)
        {
            char text[16];
            std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(region.start));
            return text;
        }
    return "none";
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

// Fixed partitions scattered with gaps of every size, then partitions without a start of mixed
// sizes: each lands where a search over every 64 KiB boundary, from the lowest, finds room first.
TEST(FlashPlacement, RegionsWithoutAStartTakeTheLowestFreeBoundary)
{
    std::mt19937 draw(27);
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<CCF_PARTITION> partitions;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> taken; // [start, end] of the fixed ones
        for (std::uint64_t at = 0; at < FLASH_SIZE / 4;)
        {
            const std::uint64_t start = at + (draw() % 8) * 0x4000;
            const std::uint64_t size = 0x1000 + draw() % 0x30000;
            partitions.push_back(fixed("F" + std::to_string(partitions.size()), static_cast<std::uint32_t>(start),
                                       static_cast<std::uint32_t>(size)));
            taken.push_back({start, start + size - 1});
            at = start + size;
        }
        const std::size_t fixed_count = partitions.size();
        for (int i = 0; i < 60; ++i)
            partitions.push_back(automatic("A" + std::to_string(i), 0, 1 + draw() % 0x28000));

        std::vector<std::string> expected;
        for (std::size_t i = fixed_count; i < partitions.size(); ++i)
        {
            const std::uint64_t size = partitions[i].size;
            std::uint64_t start = 0;
            auto overlaps = [&](std::uint64_t s) {
                for (const auto& range : taken)
                    if (s <= range.second && s + size - 1 >= range.first)
                        return true;
                return false;
            };
            while (overlaps(start))
                start += PGMIO_FLASH_LAYOUT::ALIGNMENT;
            taken.push_back({start, start + size - 1});
            char text[16];
            std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(start));
            expected.push_back(partitions[i].name + "@" + text);
        }

        const auto setup = empty_setup();
        add_in_layout_order(*setup, partitions);
        PGMIO_FLASH_LAYOUT layout;
        std::string reason;
        ASSERT_TRUE(layout.place(*setup, reason)) << reason;
        std::vector<std::string> placed;
        for (std::size_t i = fixed_count; i < partitions.size(); ++i)
            placed.push_back(partitions[i].name + "@" + start_of(layout, partitions[i].name));
        EXPECT_EQ(placed, expected);
    }
}

TEST(FlashPlacement, FixednessIsTheRecordsModeAndAutoRegionsStayInTheirMbrEntry)
{
    const std::string data = image_files::fresh_path("data.bin");
    image_files::write_bytes(data, std::string(0x100, 'd'));
    const struct
    {
        const char* what;
        std::vector<CCF_MBR> entries;
        std::vector<CCF_PARTITION> partitions;
        std::vector<HEX_FILE> raw_files; // added at the record's start, with no end
        const char* placed;              // name and start of the last region, or the refusal
    } cases[] = {
        {"a fixed start of 0xFFFFFFFF is no auto start", {}, {fixed("P1", 0xFFFFFFFF, 0x100)}, {},
         "Region P1 [0xFFFFFFFF-0x1000000FE] lies past the end of the flash device (16777216 bytes)."},
        {"an auto partition from its MBR entry's base on",
         {{"DATA", MBR_DATA, 0x8000, 0xFFFFFF, 0xFF8000}},
         {automatic("P1", 0x8000, 0x100), automatic("P2", 0x8000, 0x100)}, {}, "P2@0x00010000"},
        {"two auto raw files of one partition one after the other",
         {{"DATA", MBR_DATA, 0x8000, 0xFFFFFF, 0xFF8000}}, {},
         {{FIO_PATH(data), "P1", 0x8000, 0, true, true}, {FIO_PATH(data), "P2", 0x8000, 0, true, true}},
         "P2@0x00010000"},
        {"a raw file with a start lies there", {}, {fixed("P1", 0x20000, 0x100)},
         {{FIO_PATH(data), "R1", 0x20000, 0, false, true}},
         "Region R1 [0x00020000-0x000200FF] overlaps region P1 [0x00020000-0x000200FF]."},
        {"an auto partition too large for the rest of its entry",
         {{"SMALL", MBR_DATA, 0x10000, 0x2FFFF, 0x20000}, {"NEXT", MBR_DATA, 0x30000, 0xFFFFFF, 0xFD0000}},
         {fixed("P1", 0x10000, 0x10000), automatic("P2", 0x10000, 0x10001)}, {},
         "Region P2 [0x00020000-0x00030000] lies past the end of its MBR entry SMALL."},
        {"a region inside an MBR entry with data, past the data",
         {{"MBR", MBR_DATA, 0, 0x7FFF, 0x8000, new unsigned char[0x200](), 0, 0x200}}, {fixed("P1", 0x1000, 0x100)}, {},
         "Region P1 [0x00001000-0x000010FF] overlaps region MBR [0x00000000-0x00007FFF]."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto setup = empty_setup();
        for (const CCF_MBR& entry : c.entries)
            setup->add_mbr(0xFFFFFFFF, entry);
        add_in_layout_order(*setup, c.partitions);
        for (auto file = c.raw_files.rbegin(); file != c.raw_files.rend(); ++file) // last to first, as handed over
        {
            HEX_FILE record = *file;
            ASSERT_TRUE(setup->add_rbf_file(&record, 0xFFFFFFFF, record.start, 0xFFFFFFFF));
        }
        PGMIO_FLASH_LAYOUT layout;
        std::string reason;
        const bool placed = layout.place(*setup, reason);
        const std::string last = !c.raw_files.empty() ? c.raw_files.back().name : c.partitions.back().name;
        EXPECT_EQ(placed ? last + "@" + start_of(layout, last) : reason, c.placed);
    }
}

// A region that overlaps several placed ones is refused with the one placed first, not the one
// lowest in the flash.
TEST(FlashPlacement, TheRefusalNamesTheFirstRegionPlacedInTheWay)
{
    const auto setup = empty_setup();
    add_in_layout_order(*setup, {fixed("HIGH", 0x30000, 0x10000), fixed("LOW", 0x10000, 0x10000),
                                 fixed("WIDE", 0x0, 0x80000)});
    PGMIO_FLASH_LAYOUT layout;
    std::string reason;
    EXPECT_FALSE(layout.place(*setup, reason));
    EXPECT_EQ(reason, "Region WIDE [0x00000000-0x0007FFFF] overlaps region HIGH [0x00030000-0x0003FFFF].");
}

// The data of an MBR entry lie at their offset in its range, the backup sector at its end, and
// the rest of the range is erased. The data are handed bit-reversed, as the conversion does.
TEST(FlashPlacement, MbrDataLieAtTheirOffsetInAnErasedRange)
{
    const auto setup = empty_setup();
    auto* sector = new unsigned char[4]{0xAA, 0x55, 0x80, 0x40};
    auto* backup = new unsigned char[4]{0xC0, 0x20, 0xAA, 0x55};
    setup->add_mbr(0xFFFFFFFF, {"BACKUP", MBR_DATA, 0x18000, 0x1FFFF, 0x8000, backup, 0x8000 - 4, 4});
    setup->add_mbr(0xFFFFFFFF, {"MBR", MBR_DATA, 0, 0x7FFF, 0x8000, sector, 0, 4});
    PGMIO_FLASH_LAYOUT layout;
    std::string reason;
    ASSERT_TRUE(layout.place(*setup, reason)) << reason;
    ASSERT_EQ(layout.extent(), 0x20000u);
    STRING_SINK image;
    ASSERT_TRUE(layout.write_image(0, image)) << image.failed;
    const std::string expected = std::string("\x55\xAA\x01\x02", 4) + std::string(0x20000 - 8, '\xFF') +
                                 std::string("\x03\x04\x55\xAA", 4);
    EXPECT_TRUE(image.bytes == expected);
}
