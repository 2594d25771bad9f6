#include "fio_extension.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FioExtension, KindsAndTextsMapBothWays)
{
    const struct
    {
        unsigned kind;
        const char* text;
    } cases[] = {{50, ".hex"},   {64, ".bin"},  {84, ".cdf"},   {85, ".sof"},    {86, ".pof"},  {90, ".hexout"},
                 {92, ".rbf"},   {95, ".pmsf"}, {107, ".rpd"},  {109, ".jic"},   {119, ".cer"}, {247, ".zyd"},
                 {249, ".vky"},  {250, ".vek"}, {251, ".fuse"}, {252, ".zip"},   {255, ".puf"}, {256, ".wkey"},
                 {257, ".ccert"}, {258, ".rim"}};
    for (const auto& c : cases)
    {
        const auto kind = static_cast<FIO_EXTENSION_TYPE>(c.kind);
        EXPECT_EQ(fio_get_extension_string(kind), c.text) << c.kind;
        EXPECT_EQ(fio_get_extension_type(c.text), kind) << c.text;
    }
}

TEST(FioExtension, LookupTakesTheTextWithOrWithoutDotInAnyCase)
{
    EXPECT_EQ(fio_get_extension_type("sof"), FIO_EXT_SOF);
    EXPECT_EQ(fio_get_extension_type(".SoF"), FIO_EXT_SOF);
    EXPECT_EQ(fio_get_extension_type("HEXOUT"), FIO_EXT_HEXOUT);
}

TEST(FioExtension, UnknownKindsAndTextsGiveNothing)
{
    // 97 is a kind without a text of its own.
    for (unsigned kind : {0u, 2u, 97u, 253u, 65535u})
        EXPECT_EQ(fio_get_extension_string(static_cast<FIO_EXTENSION_TYPE>(kind)), "") << kind;
    for (const std::string& text : {std::string(), std::string("."), std::string("..sof"), std::string("so"),
                                     std::string("sofx"), std::string("s.of"), std::string("sof\0", 4)})
        EXPECT_EQ(fio_get_extension_type(text), FIO_EXT_INVALID) << text;
}

TEST(FioExtension, FileKindOfAPathOrExtensionIsThatOfItsLastExtension)
{
    const struct
    {
        const char* text;
        int kind;
    } cases[] = {
        {".sof", 76},       {"sof", 76},       {"dir/A.SOF", 76},      {"a.pof", 77},     {"a.rbf", 83},
        {"a.msf", 84},      {"a.pmsf", 86},    {"a.ekp", 104},         {"a.hex", 41},     {"a.bin", 55},
        {"a.img", 1},       {"a.zyd", 216},    {"a.vky", 218},         {"a.vek", 219},    {"a.fuse", 220},
        {"a.puf", 224},     {"a.wkey", 225},   {"a.zip", 228},         {"a.rbf.zip", 228}, {"a.zip.rbf", 83},
        {"a.vlk", 90},      {"a.key", 190},    {"a.pem", 217},
        // no file kind: unknown or kind-less extensions, no extension, a dot in a folder name only
        {"a.ccert", 0},     {"a.jic", 0},      {"a.cmf", 0},           {"", 0},           {".", 0},
        {"dir/", 0},        {"x.sof/name", 0}, {"a.sofx", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fio_get_file_type(c.text), c.kind) << c.text;
    EXPECT_EQ(fio_get_file_type(std::string("a.sof\0", 6)), FIO_INVALID_FILE);
}

// The extension kinds the GUI compares against, each with its file kind and the default
// extension and dialog filter that the file kind gives back.
TEST(FioFileType, ExtensionKindsMapToTheirFileKinds)
{
    const struct
    {
        unsigned kind;
        int file_type;
        const char* text;
    } cases[] = {{1, 1, ".img"},    {50, 41, ".hex"},  {85, 76, ".sof"},  {86, 77, ".pof"},  {92, 83, ".rbf"},   {95, 86, ".pmsf"},
                 {247, 216, ".zyd"}, {252, 228, ".zip"}, {255, 224, ".puf"}, {256, 225, ".wkey"}};
    for (const auto& c : cases)
    {
        const auto kind = static_cast<FIO_EXTENSION_TYPE>(c.kind);
        const auto type = static_cast<FIO_FILE_TYPE>(c.file_type);
        EXPECT_EQ(fio_get_file_type(kind), type) << c.kind;
        EXPECT_EQ(fio_get_default_extension_string(type), c.text) << c.file_type;
        const std::string filter = fio_get_file_type_filter(type, false);
        EXPECT_NE(filter.find(std::string("(*") + c.text + ")"), std::string::npos) << filter;
        EXPECT_EQ(fio_get_extension_type_filter(kind, true), filter) << c.kind;
    }
    for (unsigned kind : {0u, 87u, 97u, 257u})
        EXPECT_EQ(fio_get_file_type(static_cast<FIO_EXTENSION_TYPE>(kind)), FIO_INVALID_FILE) << kind;
}

TEST(FioFileType, FilterTexts)
{
    EXPECT_EQ(fio_get_file_type_filter(FIO_ZYD_FILE, false), "Orvanta Setup File (*.zyd)");
    EXPECT_EQ(fio_get_file_type_filter(FIO_ALL_FILES, true), "All Files (*)");
    EXPECT_EQ(fio_get_extension_type_filter(FIO_EXT_JAM, false), "JAM File (*.jam)");
    // Co-signed firmware is a ZIP archive: its own description, while ".zip" stays an archive.
    EXPECT_EQ(fio_get_file_type_filter(FIO_FW_SOURCE_FILE, false), "Co-signed Firmware File (*.zip)");
    EXPECT_EQ(fio_get_default_extension_string(FIO_FW_SOURCE_FILE), ".zip");
    // No text for what the layer does not know, so no dialog offers an empty description.
    EXPECT_EQ(fio_get_file_type_filter(static_cast<FIO_FILE_TYPE>(999), false), "");
    EXPECT_EQ(fio_get_extension_type_filter(FIO_EXT_POF_LIKE, false), "");
    EXPECT_EQ(fio_get_default_extension_string(FIO_INVALID_FILE), "");
}

// Every file kind an extension text stands for has a description, so its filter is never empty.
TEST(FioFileType, EveryFileKindOfAnExtensionHasAFilter)
{
    for (int number = 1; number < 1024; ++number)
    {
        const auto type = static_cast<FIO_FILE_TYPE>(number);
        if (!fio_get_default_extension_string(type).empty())
        {
            EXPECT_NE(fio_get_file_type_filter(type, false), "") << number;
        }
    }
}

} // namespace
