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
    } cases[] = {{50, ".hex"},  {64, ".bin"},  {85, ".sof"},   {86, ".pof"},  {90, ".hexout"}, {92, ".rbf"},
                 {95, ".pmsf"}, {107, ".rpd"}, {109, ".jic"},  {119, ".cer"}, {247, ".zyd"},   {252, ".zip"},
                 {255, ".puf"}, {256, ".wkey"}, {257, ".ccert"}, {258, ".rim"}};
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
    for (unsigned kind : {0u, 1u, 84u, 251u, 65535u})
        EXPECT_EQ(fio_get_extension_string(static_cast<FIO_EXTENSION_TYPE>(kind)), "") << kind;
    for (const std::string& text : {std::string(), std::string("."), std::string("..sof"), std::string("so"),
                                     std::string("sofx"), std::string("s.of"), std::string("sof\0", 4)})
        EXPECT_EQ(fio_get_extension_type(text), FIO_EXT_INVALID) << text;
}

} // namespace
