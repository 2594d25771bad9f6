// Shared by the generation tests: the conversion table's setups by name, and a test with the
// table's input files that generates a setup text.
#ifndef TESTS_GENERATE_FIXTURE_H
#define TESTS_GENERATE_FIXTURE_H

#include "conversion_table.h"

namespace convert_test
{
inline std::string row(const std::string& name)
{
    for (const CONVERSION_ROW& candidate : conversion_rows())
        if (candidate.name == name)
            return candidate.setup;
    ADD_FAILURE() << name;
    return std::string();
}

class GenerateTest : public ConversionInputs
{
protected:
    void SetUp() override
    {
        ConversionInputs::SetUp();
        make_inputs();
    }
    // Loads the setup and generates it; no internal error may be reached.
    bool generate(const std::string& setup)
    {
        load(setup);
        msg_capture::clear();
        const bool generated = ZYD_UTIL::generate(root());
        EXPECT_TRUE(msg_capture::internal_errors().empty());
        return generated;
    }
    // The texts of the errors posted, the folder written "$T/".
    std::vector<std::string> errors() const
    {
        std::vector<std::string> texts;
        for (const auto& message : msg_capture::messages())
            if (message.kind == MSG_KIND_E)
                texts.push_back(replace_all(message.text, at(""), "$T/"));
        return texts;
    }
};
} // namespace convert_test

#endif
