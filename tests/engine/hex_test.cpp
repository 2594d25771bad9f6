// The extent of a hexadecimal raw file's data, as the MBR size check and the conversion read it.
#include "setup_text.h"

using HexExtent = SetupTest;

TEST_F(HexExtent, IsTheLowestAndHighestAddressOfItsBlocks)
{
    const std::string empty = plain("empty.hex", ":00000001FF\n");
    // Blocks out of address order: the extent is still the lowest start and the highest end.
    const std::string unordered =
        plain("unordered.hex", ":020000040001F9\n:0100000011EE\n:020000040000FA\n:020100002233A8\n:00000001FF\n");
    const struct
    {
        std::string path;
        bool reads;
        unsigned start;
        unsigned end;
    } cases[] = {
        {input("data.hex"), true, 0x0, 0x1FFFF},
        {unordered, true, 0x100, 0x10000},
        {empty, true, 0xFFFFFFFF, 0x0},
        {input("bad.hex"), false, 0, 0},
        {file("missing.hex"), false, 0, 0},
    };
    PGM_COMMON_XML_ZYD_RAW_FILE_ID reference(PGM_COMMON_XML_ENUM_RAW_FILE_ID);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        unsigned start = 7, end = 7;
        EXPECT_EQ(ZYD_UTIL::hex_get_start_address(&reference, c.path, start, end), c.reads);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
    EXPECT_TRUE(internal_errors().empty());
    unsigned start = 7, end = 7;
    EXPECT_FALSE(ZYD_UTIL::hex_get_start_address(nullptr, input("data.hex"), start, end));
    EXPECT_FALSE(ZYD_UTIL::hex_get_start_address(&reference, "", start, end));
    EXPECT_EQ(internal_errors(), (std::vector<std::string>{"raw_file_id", "path.length() > 0"}));
}
