// What a command parameter is: the option group it belongs to and the value type of the
// attribute it writes (the element layer's type codes).
#ifndef PGM_COMMON_XML_ZYD_CMD_UTIL_H
#define PGM_COMMON_XML_ZYD_CMD_UTIL_H

#include <cstdint>

#include "pgm_common_xml_zyd_enum.h"

// Describes a command parameter from its number alone, through two independent lookups that share
// no state. One finds the option group from a list of block ends, the other finds the value type
// from a list of number ranges. Both are constexpr, so they can also run at compile time. Each has
// its own table and its own use of the upper limit 163, so a parameter added beyond it needs both
// functions changed.
class PGM_COMMON_XML_ZYD_CMD_UTIL
{
public:
    // The element layer's value-type codes; 0 for no parameter.
    enum VALUE_TYPE : unsigned char
    {
        VALUE_TYPE_NONE = 0,
        VALUE_TYPE_BOOL = 1,
        VALUE_TYPE_DWORD = 4,
        VALUE_TYPE_STRING = 5,
        VALUE_TYPE_ENUM = 9,
    };

    // Group by number block: 1 cert; 2-6 raw_file; 7-13 assignment; 14-15 settings; 16-79
    // output_file; 80 flash_loader; 81-118 flash_device; 119-163 bitstream; else none (9).
    static constexpr PGM_COMMON_XML_ZYD_CMD_OPT_ENUM get_option_enum_of_param(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param)
    {
        // A row holds just the end of its block; the start is implied as one past the end of the
        // row before.
        struct BLOCK
        {
            std::uint32_t last;
            PGM_COMMON_XML_ZYD_CMD_OPT_ENUM group;
        };
        // Rows must stay in ascending order of last, because the first row whose end is not below
        // param wins. For 14, the ends 0, 1, 6 and 13 are too small and 15 matches, giving the
        // settings group. A row out of order would swallow the numbers of the blocks after it.
        constexpr BLOCK BLOCKS[] = {
            {0, ZYD_CMD_OPT_NO_GROUP},        {1, ZYD_CMD_OPT_CERT},          {6, ZYD_CMD_OPT_RAW_FILE},
            {13, ZYD_CMD_OPT_ASSIGNMENT},     {15, ZYD_CMD_OPT_SETTINGS},     {79, ZYD_CMD_OPT_OUTPUT_FILE},
            {80, ZYD_CMD_OPT_FLASH_LOADER},   {118, ZYD_CMD_OPT_FLASH_DEVICE}, {163, ZYD_CMD_OPT_BITSTREAM},
        };
        for (const BLOCK& block : BLOCKS)
            if (param <= block.last)
                return block.group;
        // Reached for numbers above 163; 0 already got the same answer from the first row.
        return ZYD_CMD_OPT_NO_GROUP;
    }

    static constexpr VALUE_TYPE get_type_of_param(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param)
    {
        // Both ends are inclusive, so a single parameter has first equal to last.
        struct RANGE
        {
            std::uint32_t first, last;
            VALUE_TYPE type;
        };
        // Bool, dword and enum parameters; every other parameter from 1 to 163 is a string.
        constexpr RANGE RANGES[] = {
            {3, 3, VALUE_TYPE_BOOL},       {6, 6, VALUE_TYPE_BOOL},       {16, 16, VALUE_TYPE_BOOL},
            {20, 20, VALUE_TYPE_BOOL},     {22, 23, VALUE_TYPE_BOOL},     {27, 27, VALUE_TYPE_BOOL},
            {29, 29, VALUE_TYPE_BOOL},     {39, 39, VALUE_TYPE_BOOL},     {41, 41, VALUE_TYPE_BOOL},
            {50, 51, VALUE_TYPE_BOOL},     {67, 67, VALUE_TYPE_BOOL},     {71, 71, VALUE_TYPE_BOOL},
            {73, 74, VALUE_TYPE_BOOL},     {77, 77, VALUE_TYPE_BOOL},     {81, 81, VALUE_TYPE_BOOL},
            {83, 83, VALUE_TYPE_BOOL},     {86, 86, VALUE_TYPE_BOOL},     {89, 89, VALUE_TYPE_BOOL},
            {91, 91, VALUE_TYPE_BOOL},     {94, 94, VALUE_TYPE_BOOL},     {102, 104, VALUE_TYPE_BOOL},
            {106, 106, VALUE_TYPE_BOOL},   {109, 113, VALUE_TYPE_BOOL},   {115, 115, VALUE_TYPE_BOOL},
            {127, 129, VALUE_TYPE_BOOL},   {134, 134, VALUE_TYPE_BOOL},   {138, 139, VALUE_TYPE_BOOL},
            {141, 142, VALUE_TYPE_BOOL},   {144, 144, VALUE_TYPE_BOOL},   {149, 149, VALUE_TYPE_BOOL},
            {153, 153, VALUE_TYPE_BOOL},   {155, 155, VALUE_TYPE_BOOL},   {162, 162, VALUE_TYPE_BOOL},
            {12, 12, VALUE_TYPE_DWORD},    {49, 49, VALUE_TYPE_DWORD},    {53, 54, VALUE_TYPE_DWORD},
            {60, 60, VALUE_TYPE_DWORD},    {68, 68, VALUE_TYPE_DWORD},    {72, 72, VALUE_TYPE_DWORD},
            {76, 76, VALUE_TYPE_DWORD},    {82, 82, VALUE_TYPE_DWORD},    {88, 88, VALUE_TYPE_DWORD},
            {90, 90, VALUE_TYPE_DWORD},    {96, 96, VALUE_TYPE_DWORD},    {107, 108, VALUE_TYPE_DWORD},
            {114, 114, VALUE_TYPE_DWORD},  {137, 137, VALUE_TYPE_DWORD},
            {4, 4, VALUE_TYPE_ENUM},       {8, 8, VALUE_TYPE_ENUM},       {11, 11, VALUE_TYPE_ENUM},
            {15, 15, VALUE_TYPE_ENUM},     {28, 28, VALUE_TYPE_ENUM},     {33, 34, VALUE_TYPE_ENUM},
            {36, 36, VALUE_TYPE_ENUM},     {40, 40, VALUE_TYPE_ENUM},     {45, 46, VALUE_TYPE_ENUM},
            {61, 61, VALUE_TYPE_ENUM},     {66, 66, VALUE_TYPE_ENUM},     {70, 70, VALUE_TYPE_ENUM},
            {79, 79, VALUE_TYPE_ENUM},     {121, 121, VALUE_TYPE_ENUM},   {123, 123, VALUE_TYPE_ENUM},
            {130, 132, VALUE_TYPE_ENUM},   {136, 136, VALUE_TYPE_ENUM},   {145, 148, VALUE_TYPE_ENUM},
            {152, 152, VALUE_TYPE_ENUM},   {157, 157, VALUE_TYPE_ENUM},
        };
        // This check must come before the search: the fallback below is string, so without it 0 or
        // 164 would be reported as a string parameter.
        if (param < 1 || param > 163)
            return VALUE_TYPE_NONE;
        // The ranges do not overlap, so their order has no effect on the result. For example, 103
        // falls within 102 to 104 and is a bool.
        for (const RANGE& range : RANGES)
            if (param >= range.first && param <= range.last)
                return range.type;
        // A gap in the table is meaningful: 52 lies between the bools 50 to 51 and the dwords 53
        // to 54, so it is a string.
        return VALUE_TYPE_STRING;
    }
};

#endif
