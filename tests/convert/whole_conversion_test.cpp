// Whole conversions of small setups, one per output kind and input kind: the journal of every
// call on the writer library's setup, the device database and the region builders.
#include "conversion_table.h"

using namespace convert_test;

namespace
{
class WholeConversion : public ConversionInputs, public testing::WithParamInterface<CONVERSION_ROW>
{
};

TEST_P(WholeConversion, JournalFollowsTheConversionRules)
{
    make_inputs();
    const CONVERSION_ROW& row = GetParam();
    ASSERT_NE(load(row.setup), nullptr);
    const CONVERSION result = convert(0, 0, row.cvp_and_hps ? cvp_and_hps : std::function<bool(PGMIO_CCF*)>());
    EXPECT_TRUE(result.converted);
    EXPECT_EQ(result.journal, row.journal);
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    EXPECT_TRUE(result.internal.empty()) << result.internal.front();
}

INSTANTIATE_TEST_SUITE_P(Setups, WholeConversion, testing::ValuesIn(conversion_rows()),
                         [](const testing::TestParamInfo<CONVERSION_ROW>& info) { return std::string(info.param.name); });

TEST_F(ConversionInputs, EveryJournalOpensWithTheSetupsConstruction)
{
    make_inputs();
    load(conversion_rows().front().setup);
    const CONVERSION result = convert();
    ASSERT_GE(result.entries.size(), 3u);
    std::string opening;
    for (std::size_t i = 0; i < 3; ++i)
        opening += result.entries[i].text() + "\n";
    EXPECT_EQ(opening, CONSTRUCTION);
}
} // namespace
