// Every call whose result the conversion reads, failed in turn for every setup of the table: the
// conversion fails and says why (only a setup that cannot be made is an internal error), and
// once the setup is released nothing it counted lives on and no temporary file is left.
#include "conversion_table.h"

using namespace convert_test;

namespace
{
class FailureInjection : public ConversionInputs, public testing::WithParamInterface<CONVERSION_ROW>
{
};

TEST_P(FailureInjection, EachFailedCallFailsTheConversionWithAReason)
{
    make_inputs();
    const CONVERSION_ROW& row = GetParam();
    ASSERT_NE(load(row.setup), nullptr);
    const auto after = row.cvp_and_hps ? cvp_and_hps : std::function<bool(PGMIO_CCF*)>();
    const CONVERSION clean = convert(0, 0, after);
    ASSERT_TRUE(clean.converted);
    unsigned failed_calls = 0;
    for (std::size_t index = 0; index < clean.entries.size(); ++index)
    {
        const STANDIN_JOURNAL_ENTRY& entry = clean.entries[index];
        if (!entry.fallible)
            continue;
        ++failed_calls;
        SCOPED_TRACE("failing " + entry.text());
        load(row.setup); // a conversion may record a derived mode in the setup
        const CONVERSION failed = convert(0, 0, after, [index] { STANDIN_JOURNAL::fail_entry(index); });
        EXPECT_FALSE(failed.converted);
        ASSERT_LT(index, failed.entries.size());
        EXPECT_TRUE(failed.entries[index].failed);
        if (entry.call == "new")
        {
            EXPECT_EQ(failed.internal, std::vector<std::string>{"Out of memory when alloc mem for PGMIO_CCF"});
            EXPECT_TRUE(failed.errors.empty());
        }
        else
        {
            EXPECT_TRUE(failed.internal.empty()) << failed.internal.front();
            EXPECT_FALSE(failed.errors.empty());
        }
    }
    EXPECT_GE(failed_calls, 2u) << "at least the construction of file options and setup";
}

INSTANTIATE_TEST_SUITE_P(Setups, FailureInjection, testing::ValuesIn(conversion_rows()),
                         [](const testing::TestParamInfo<CONVERSION_ROW>& info) { return std::string(info.param.name); });
} // namespace
