// SVF files of a tiny bitstream, one per operation, against the texts committed beside this test
// (reviewed by hand): the TAP set-up, the IDCODE check, and the program, verify and blank-check
// shifts of the device's instructions.
#include "conversion_table.h"
#include "image_files.h"

namespace convert_test
{
namespace
{
class SvfGolden : public ConvertTest
{
};

TEST_F(SvfGolden, ProgramVerifyAndBlankCheck)
{
    made("tiny.sof", {"--device", "ZT5E064", "--device-number", "0x30", "--family", "48", "--payload-size", "16"});
    const struct
    {
        const char* operation;
        const char* golden;
    } cases[] = {{"P", "program.svf"}, {"V", "verify.svf"}, {"PB", "program_blank_check.svf"}};
    for (const auto& c : cases)
    {
        load(bitstream_setup("<path>$T/tiny.sof</path>",
                             std::string("<output_file type=\"SVF\" name=\"out\" directory=\"$T\"><file_options operation=\"") +
                                 c.operation + "\" frequency=\"10MHz\" voltage=\"1_8V\"/>"
                                               "<bitstream_id>Bitstream_1</bitstream_id></output_file>"));
        msg_capture::clear();
        ASSERT_TRUE(ZYD_UTIL::generate(root())) << c.operation;
        EXPECT_EQ(image_files::read_bytes(at("out.svf")),
                  image_files::read_bytes(std::string(ZYD_GOLDEN_DIR) + "/" + c.golden))
            << c.operation;
    }
}
} // namespace
} // namespace convert_test
