// Every setup of the conversion table generated end to end: each output is written or refused
// with a reason, nothing is left over, and no internal error is reached.
#include <map>

#include "conversion_table.h"

namespace convert_test
{
namespace
{
class EverySetup : public ConversionInputs, public testing::WithParamInterface<CONVERSION_ROW>
{
};

// The rows whose setups cannot be written, and why.
const std::map<std::string, std::string> REFUSED = {
    {"ekp", "no key was given to program"}, // encryption asked for without a key
};

TEST_P(EverySetup, GeneratesOrSaysWhy)
{
    make_inputs();
    ASSERT_EQ(std::system(("openssl ecparam -name prime256v1 -genkey -noout -out " + at("sign.pem")).c_str()), 0);
    load(GetParam().setup);
    msg_capture::clear();
    const bool generated = ZYD_UTIL::generate(root());
    std::string posted;
    for (const auto& message : msg_capture::messages())
        if (message.kind == MSG_KIND_E)
            posted += message.text + "\n";
    const auto refused = REFUSED.find(GetParam().name);
    if (refused == REFUSED.end())
    {
        EXPECT_TRUE(generated) << posted;
        EXPECT_EQ(posted, "");
    }
    else
    {
        EXPECT_FALSE(generated);
        EXPECT_NE(posted.find(refused->second), std::string::npos) << posted;
    }
    EXPECT_TRUE(msg_capture::internal_errors().empty());
    expect_everything_released();
}

INSTANTIATE_TEST_SUITE_P(Setups, EverySetup, testing::ValuesIn(conversion_rows()),
                         [](const testing::TestParamInfo<CONVERSION_ROW>& info) { return std::string(info.param.name); });
} // namespace
} // namespace convert_test
