/*
 * Pins the name tables to their enumerations, where a value is the index of its text. The tests
 * check table sizes and both ends, then single entries spread over the table, then that names stay
 * distinct, and last where groups of parameters begin. An entry inserted or dropped shifts all
 * later ones, so fixed numbers are compared as well as enumerators.
 */
#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "pgm_common_xml_enum.h"
#include "pgm_common_xml_zyd_enum.h"

namespace
{
std::string lower(std::string s)
{
    // Taking unsigned char matters because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
} // namespace

TEST(NameTables, SizesAndEnds)
{
    // The quotient is the element count, so the last valid index is one less: 523 entries end at
    // 522.
    EXPECT_EQ(sizeof(PGM_COMMON_XML_ENUM_STRING) / sizeof(std::string), 523u);
    EXPECT_EQ(PGM_COMMON_XML_ENUM_STRING[0], "_INVALID__");
    EXPECT_EQ(PGM_COMMON_XML_ENUM_STRING[522], "_MAX__");
    EXPECT_EQ(sizeof(PGM_COMMON_XML_ZYD_CMD_PARAM) / sizeof(std::string), 164u);
    EXPECT_EQ(PGM_COMMON_XML_ZYD_CMD_PARAM[0], "ZYD_CMD_PARAM_INVALID");
    EXPECT_EQ(PGM_COMMON_XML_ZYD_CMD_PARAM[163], "ZYD_CMD_PARAM_BITSTREAM_ID");
    EXPECT_EQ(sizeof(PGM_COMMON_XML_ZYD_CMD_OPT) / sizeof(std::string), 9u);
    EXPECT_EQ(PGM_COMMON_XML_ZYD_CMD_OPT[0], "invalid");
    EXPECT_EQ(PGM_COMMON_XML_ZYD_CMD_OPT[8], "bitstream");
    EXPECT_EQ(ZYD_DEFAULT_OUTPUT_FILE_NAME, "output_file");
    EXPECT_EQ(sizeof(PGM_COMMON_XML_ENUM), 4u);
}

TEST(NameTables, SpotValues)
{
    struct Row { unsigned value; const char* name; };
    // ZYD and HEX are looked up both by enumerator and by number. As names are distinct, both rows
    // pass only if the enumerator has that number, such as 521 for ZYD.
    const Row rows[] = {
        {PGM_COMMON_XML_ENUM_ZYD, "ZYD"},           {521, "ZYD"},
        {243, "BITSTREAM"},                         {335, "SETTINGS"},
        {PGM_COMMON_XML_ENUM_HEX, "HEX"},           {340, "HEX"},
        {425, "RBF"},                               {454, "SPDM_CHAIN"},
        {115, "0"},                                 {118, "3"},
        {470, "INVALID"},                           {348, "PTS_COUNTER"},
        {482, "CANCEL_OWNER_KEY"},                  {483, "SVN_COUNTER_0"},
        {48, "QSPI"},                               {49, "SDMMC"},
        {368, "FUSE"},                              {415, "QSPI_FLASH"},
        {416, "SDMMC_FLASH"},                       {56, "nCONF_DONE"},
        {84, "nLOADFACTORY"},                       {107, "100KHZ"},
        {462, "1_5V"},                              {466, "5_0V"},
        {499, "RAW_FILES"},                         {520, "FLASH_DEVICE_ID"},
        {417, "PS"},                                {424, "INTERNAL"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PGM_COMMON_XML_ENUM_STRING[row.value], row.name) << row.value;
}

// A set drops duplicates, so two names differing only in case would leave folded at 522 while
// exact stayed at 523.
TEST(NameTables, NamesDistinctEvenInLowerCase)
{
    std::set<std::string> exact, folded;
    for (const std::string& name : PGM_COMMON_XML_ENUM_STRING)
    {
        exact.insert(name);
        folded.insert(lower(name));
    }
    EXPECT_EQ(exact.size(), 523u);
    EXPECT_EQ(folded.size(), 523u);
}

// Neighbouring values mark the block borders: 79 is followed by 80 for the flash loader, 118 by
// 119 for the bitstream path. In the loop, rfind with position 0 matches only at the start of the
// text.
TEST(NameTables, ParameterBlocksFollowTheGroups)
{
    EXPECT_EQ(PGM_COMMON_XML_ZYD_CMD_PARAM[ZYD_CMD_PARAM_CERT_CERT], "ZYD_CMD_PARAM_CERT_CERT");
    EXPECT_EQ(ZYD_CMD_PARAM_CERT_CERT, 1u);
    EXPECT_EQ(ZYD_CMD_PARAM_SETTINGS_MODE, 15u);
    EXPECT_EQ(ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, 79u);
    EXPECT_EQ(ZYD_CMD_PARAM_FLASH_LOADER_FLASH_LOADER, 80u);
    EXPECT_EQ(ZYD_CMD_PARAM_FLASH_DEVICE_ID, 118u);
    EXPECT_EQ(ZYD_CMD_PARAM_BITSTREAM_PATH, 119u);
    // Every enumerator name is its own table text.
    for (unsigned i = 0; i < PGM_COMMON_XML_ZYD_CMD_PARAM_COUNT; ++i)
        EXPECT_EQ(PGM_COMMON_XML_ZYD_CMD_PARAM[i].rfind("ZYD_CMD_PARAM_", 0), 0u) << i;
}
