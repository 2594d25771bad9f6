// Outputs for configuration via PCIe and for the HPS: the bitstream split where the image says
// its periphery data end, the periphery part under the output's name with ".periph" or ".hps",
// the core part in ".core.rbf", each byte for byte the raw bitstream the image tool makes of that
// part of the payload.
#include "generate_fixture.h"
#include "image_files.h"
#include "pgmio_container.h"
#include "pgmio_flash_layout.h"

namespace convert_test
{
namespace
{
constexpr std::size_t PAYLOAD = 5000, PERIPHERY = 1234;

const std::vector<std::string> DEVICE = {"--device", "ZK1SG280LN2", "--prog-mode", "13", "--cvp", "--hps"};

std::string output_file_text(const char* type, const char* attributes, const char* inside = "")
{
    return std::string("<output_file type=\"") + type + "\" name=\"out\" directory=\"$T\" " + attributes + ">" +
           inside + "<bitstream_id>Bitstream_1</bitstream_id></output_file>";
}

class Split : public GenerateTest
{
protected:
    void SetUp() override
    {
        GenerateTest::SetUp();
        std::vector<std::string> args = DEVICE;
        args.insert(args.end(), {"--payload-size", std::to_string(PAYLOAD), "--periphery-size", std::to_string(PERIPHERY)});
        made("split.sof", args);
        args.insert(args.begin(), {"--kind", "raw"});
        made("split.rbf", args);
        std::string payload;
        for (std::size_t i = 0; i < PAYLOAD; ++i)
            payload.push_back(static_cast<char>(i % 256));
        m_periphery = raw_bitstream("periphery", payload.substr(0, PERIPHERY));
        m_core = raw_bitstream("core", payload.substr(PERIPHERY));
    }
    // What the image tool writes as the raw bitstream of the device with the payload given.
    std::string raw_bitstream(const std::string& name, const std::string& payload)
    {
        std::vector<std::string> args = DEVICE;
        args.insert(args.begin(), {"--kind", "raw"});
        args.insert(args.end(), {"--payload", write(name + ".bin", payload)});
        return image_files::read_bytes(made("expected_" + name + ".rbf", args));
    }
    std::string bytes(const std::string& name) const { return image_files::read_bytes(at(name)); }
    bool exists(const std::string& name) const { return std::filesystem::exists(at(name)); }

    std::string m_periphery, m_core;
};

TEST_F(Split, RawOutputsAreSplitIntoPeripheryAndCoreFiles)
{
    const struct
    {
        const char* what;
        const char* input;
        const char* type;
        const char* attributes;
        const char* periphery_file;
        bool reversed; // raw programming data with bitswap: every byte's bits reversed
    } cases[] = {
        {"raw binary, CvP", "split.sof", "RBF", "cvp=\"true\"", "out.periph.rbf", false},
        {"periphery raw binary, HPS", "split.sof", "PERIPH_RBF", "hps=\"true\"", "out.hps.rbf", false},
        {"CvP and HPS: named for CvP", "split.sof", "PERIPH_RBF", "cvp=\"true\" hps=\"true\"", "out.periph.rbf", false},
        {"from a raw bitstream", "split.rbf", "PERIPH_RBF", "cvp=\"true\"", "out.periph.rbf", false},
        {"raw programming data, HPS", "split.sof", "PERIPH_RPD", "hps=\"true\"", "out.hps.rpd", false},
        {"raw programming data with bitswap, HPS", "split.sof", "PERIPH_RPD", "hps=\"true\"", "out.hps.rpd", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const char* name : {"out.periph.rbf", "out.hps.rbf", "out.hps.rpd", "out.core.rbf"})
            std::filesystem::remove(at(name));
        const char* options = c.reversed ? "<file_options bitswap=\"true\"/>" : "";
        ASSERT_TRUE(generate(bitstream_setup(std::string("<path>$T/") + c.input + "</path>",
                                             output_file_text(c.type, c.attributes, options))))
            << testing::PrintToString(errors());
        EXPECT_TRUE(bytes(c.periphery_file) == (c.reversed ? bit_reversed(m_periphery) : m_periphery));
        EXPECT_TRUE(bytes("out.core.rbf") == m_core);
        EXPECT_FALSE(exists("out.rbf"));
        EXPECT_FALSE(exists("out.rpd"));
    }
}

// Without CvP or HPS the bitstream stays whole, and keeps the mark of its split.
TEST_F(Split, AWholeBitstreamKeepsItsSplitMark)
{
    ASSERT_TRUE(generate(bitstream_setup("<path>$T/split.sof</path>", output_file_text("RBF", ""))));
    EXPECT_TRUE(bytes("out.rbf") == bytes("split.rbf"));
    EXPECT_FALSE(exists("out.core.rbf"));
}

// A flash file holds the periphery part in its page region; the core goes beside it.
TEST_F(Split, FlashFilesHoldThePeripheryPart)
{
    std::string setup = replace_all(row("jic_with_flash_loader_and_custom_device"), "$T/top.sof", "$T/split.sof");
    setup = replace_all(setup, "type=\"JIC\"", "type=\"PERIPH_JIC\" cvp=\"true\"");
    ASSERT_TRUE(generate(setup)) << testing::PrintToString(errors());
    PGMIO_CONTAINER_READER jic(at("out.periph.jic"));
    ASSERT_TRUE(jic.read()) << jic.get_error();
    const PGMIO_CONTAINER_REGION* page = nullptr;
    for (const PGMIO_CONTAINER_REGION& region : jic.regions())
        if (region.kind == PGMIO_REGION_PAGE)
            page = &region;
    ASSERT_NE(page, nullptr);
    PGMIO_NULL_SINK counted;
    PGMIO_DIGEST_SINK digest(counted);
    digest.write(m_periphery);
    EXPECT_EQ(page->data_size, m_periphery.size());
    EXPECT_EQ(page->data_sha256, pgmio_hex_text(digest.digest()));
    EXPECT_TRUE(bytes("out.core.rbf") == m_core);
    EXPECT_FALSE(exists("out.jic"));
}

// An image that does not mark where its periphery ends cannot be split: both files fail with
// the reason, and nothing is left.
TEST_F(Split, AnImageWithoutItsSplitMarkIsRefused)
{
    std::vector<std::string> args = DEVICE;
    args.insert(args.end(), {"--payload-size", "100"});
    made("unmarked.sof", args);
    EXPECT_FALSE(generate(bitstream_setup("<path>$T/unmarked.sof</path>", output_file_text("RBF", "cvp=\"true\""))));
    const std::string reason = ": The bitstream of '$T/unmarked.sof' does not mark where its periphery data end, so it "
                               "cannot be split into core and periphery files.";
    EXPECT_EQ(errors(), (std::vector<std::string>{"Can't write $T/out.periph.rbf" + reason,
                                                  "Can't write $T/out.core.rbf" + reason,
                                                  "Cannot generate programming file $T/out.rbf"}));
    for (const char* name : {"out.rbf", "out.periph.rbf", "out.core.rbf"})
        EXPECT_FALSE(exists(name)) << name;
    expect_everything_released();
}
} // namespace
} // namespace convert_test
