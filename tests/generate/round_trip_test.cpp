// Outputs read back by the tools a user would check them with: the raw binary file beside what
// the image tool writes, the hexadecimal file through objcopy and srec_cat, the tabular text and
// the raw programming data (bit-reversed on request) beside the raw binary file of the same
// input, the attestation chain through openssl, the manifest's measurements beside sha384sum.
#include <sstream>

#include "conversion_table.h"
#include "hex_tools.h"
#include "image_files.h"
#include "pgmio_container.h"

namespace convert_test
{
namespace
{
// Runs the command with its output thrown away and gives back the raw status of std::system, so
// callers only compare it with 0. The redirection is appended to the text: in a pipeline it
// belongs to the last command, and the status is that command's too.
int run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

// The inside text goes ahead of the bitstream_id element, so file options can be passed as ready
// XML. The attribute values are not escaped.
std::string output_file_text(const char* type, const char* name, const std::string& inside = "")
{
    return std::string("<output_file type=\"") + type + "\" name=\"" + name + "\" directory=\"$T\">" + inside +
           "<bitstream_id>Bitstream_1</bitstream_id></output_file>";
}

// Used for the SRAM Object File and the raw image alike, so that two images of one payload size
// differ in their kind alone and can be compared byte for byte.
const std::vector<std::string> DEVICE = {"--device", "ZT5E064", "--device-number", "0x30", "--family", "48",
                                         "--prog-mode", "20"};

class RoundTrip : public ConvertTest
{
protected:
    // Makes an input image with the given payload size and returns what made() returns, which the
    // callers use as the file's path.
    std::string image_of(const std::string& name, std::size_t payload, bool raw)
    {
        std::vector<std::string> args = DEVICE;
        args.insert(args.end(), {"--payload-size", std::to_string(payload)});
        if (raw)
            args.insert(args.begin(), {"--kind", "raw"});
        return made(name, args);
    }
    // Stricter than looking for errors: a message of any kind posted while generating fails the
    // test. The capture is cleared after loading, so only messages of the generation count.
    bool generate(const std::string& setup)
    {
        load(setup);
        msg_capture::clear();
        const bool generated = ZYD_UTIL::generate(root());
        for (const auto& message : msg_capture::messages())
            ADD_FAILURE() << message.text;
        return generated;
    }
    std::string bytes(const std::string& name) const { return image_files::read_bytes(at(name)); }
};

// The same raw bitstream must come out whether the input is the SRAM Object File or already raw,
// so both runs are compared with the one file the image tool wrote.
TEST_F(RoundTrip, RawBinaryFilesAreTheImageToolsRawBitstream)
{
    image_of("in.sof", 5000, false);
    const std::string raw = image_of("in.rbf", 5000, true);
    ASSERT_TRUE(generate(bitstream_setup("<path>$T/in.sof</path>", output_file_text("RBF", "from_sof"))));
    EXPECT_EQ(run("cmp " + at("from_sof.rbf") + " " + raw), 0);
    ASSERT_TRUE(generate(bitstream_setup("<path>$T/in.rbf</path>", output_file_text("RBF", "from_rbf"))));
    EXPECT_EQ(run("cmp " + at("from_rbf.rbf") + " " + raw), 0);
}

// The hexadecimal file holds the raw binary file's bytes: objcopy and srec_cat read them back,
// from the start address up, or ending at it.
TEST_F(RoundTrip, HexadecimalFilesHoldTheRawBinaryFilesBytes)
{
    // A data record of this format has a 16-bit address, so longer files need extended address
    // records. From address 0 the payload's 150000 bytes alone pass 65536 and 131072; from
    // 0x7FFE0010 they also pass 0x80000000, where a signed 32-bit address would overflow.
    image_of("in.sof", 150000, false); // a raw bitstream across 64 KiB boundaries
    const struct
    {
        const char* what;
        const char* options;
        bool up;
        std::uint32_t start;
    } cases[] = {
        {"from 0, up", "<file_options direction=\"UP\" s_addr=\"0\"/>", true, 0},
        {"from a high address, up", "<file_options direction=\"UP\" s_addr=\"0x7FFE0010\"/>", true, 0x7FFE0010},
        {"ending at an address, down", "<file_options direction=\"DOWN\" s_addr=\"0x00A00000\"/>", false, 0x00A00000},
    };
    for (const auto& c : cases)
    {
        // Both files come from one run on the same input, so the raw binary file can serve as the
        // reference for the hexadecimal one.
        ASSERT_TRUE(generate(bitstream_setup("<path>$T/in.sof</path>", output_file_text("RBF", "out") +
                                                                          output_file_text("HEX", "out", c.options))))
            << c.what;
        const std::string rbf = bytes("out.rbf");
        // Going down, the start address is that of the last byte, hence the 1 added: 16 bytes
        // ending at 0x00A00000 would begin at 0x009FFFF1.
        const std::uint32_t first = c.up ? c.start : c.start + 1 - static_cast<std::uint32_t>(rbf.size());
        // The binary output of objcopy begins at the lowest address in the file, so this compares
        // the contents but not where they lie. The srec_cat step below is also given the expected
        // first address.
        ASSERT_EQ(run("objcopy -I ihex -O binary " + at("out.hexout") + " " + at("objcopy.bin")), 0) << c.what;
        EXPECT_TRUE(bytes("objcopy.bin") == rbf) << c.what;
        ASSERT_EQ(run(srec_cat_hex_to_binary(at("out.hexout"), first, at("srec_cat.bin"))), 0) << c.what;
        EXPECT_TRUE(bytes("srec_cat.bin") == rbf) << c.what;
    }
}

// Raw programming data keep the raw binary file's bit order unless bitswap asks for it reversed,
// also without file options (which once reversed it).
TEST_F(RoundTrip, TabularTextAndRawProgrammingDataHoldTheSameBytes)
{
    image_of("in.sof", 3000, false);
    ASSERT_TRUE(generate(bitstream_setup("<path>$T/in.sof</path>",
                                         output_file_text("RBF", "out") + output_file_text("TTF", "out") +
                                             output_file_text("RPD", "out") +
                                             output_file_text("RPD", "kept", "<file_options bitswap=\"false\"/>") +
                                             output_file_text("RPD", "swapped", "<file_options bitswap=\"true\"/>"))));
    const std::string rbf = bytes("out.rbf");
    std::string from_text;
    std::istringstream values(bytes("out.ttf"));
    // The text holds decimal values between commas, such as 255 for the byte 0xFF. Line breaks do
    // no harm because std::stoi skips white space before a number, but a piece without digits
    // would throw.
    for (std::string value; std::getline(values, value, ',');)
        from_text.push_back(static_cast<char>(std::stoi(value)));
    EXPECT_TRUE(from_text == rbf);

    EXPECT_EQ(run("cmp " + at("out.rpd") + " " + at("out.rbf")), 0) << "without file options the bit order is kept";
    EXPECT_EQ(run("cmp " + at("kept.rpd") + " " + at("out.rbf")), 0) << "bitswap off keeps the bit order";
    // The reversal is within each byte, 0x01 becoming 0x80; the order of the bytes stays the same.
    EXPECT_TRUE(bytes("swapped.rpd") == bit_reversed(rbf)) << "bitswap on reverses it";
}

TEST_F(RoundTrip, AttestationChainIsDerCertificatesRootFirst)
{
    // Both certificates are self-signed, so the test covers the order and the bytes of the chain,
    // not its signatures. The -nodes option leaves the key unencrypted, which keeps openssl from
    // asking for a passphrase.
    ASSERT_EQ(run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + at("k1") +
                  " -outform DER -out " + at("root.der") + " -subj /CN=root -days 2"),
              0);
    ASSERT_EQ(run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + at("k2") +
                  " -outform DER -out " + at("inter.cer") + " -subj /CN=inter -days 2"),
              0);
    ASSERT_TRUE(generate("<zyd version=\"1\"><certs><cert>$T/root.der</cert><cert>$T/inter.cer</cert></certs>"
                         "<output_files><output_file type=\"ATTEST_BIN\" name=\"chain\" directory=\"$T\"/>"
                         "</output_files></zyd>\n"));
    // From joined DER certificates openssl x509 reads the first, so finding the root's subject
    // shows that the root leads. The dots in the pattern stand for one character on each side of
    // the equals sign, as in "CN = root".
    EXPECT_EQ(run("openssl x509 -inform DER -in " + at("chain.bin") + " -noout -subject | grep -q CN.=.root"), 0);
    EXPECT_TRUE(bytes("chain.bin") == bytes("root.der") + bytes("inter.cer"));
}

TEST_F(RoundTrip, ManifestMeasuresEveryInputWithSha384)
{
    image("a.sof", "ZK1SG280LN2");
    // Another payload size gives the second image different contents, so a digest stored with the
    // wrong file would show.
    image("b.sof", "ZK1SG280LN2", {"--payload-size", "777"});
    ASSERT_TRUE(generate("<zyd version=\"1\"><bitstreams><bitstream id=\"Bitstream_1\"><path>$T/a.sof</path>"
                         "<path>$T/b.sof</path></bitstream></bitstreams>"
                         "<output_files><output_file type=\"RIM\" name=\"m\" directory=\"$T\" allow_device_state=\"3\"/>"
                         "</output_files></zyd>\n"));
    PGMIO_CONTAINER_READER reader(at("m.rim"));
    ASSERT_TRUE(reader.read()) << reader.get_error();
    EXPECT_EQ(reader.metadata().at("device_state"), "3");
    const auto measurements = reader.section_data("HASH");
    // An assertion rather than an expectation, because the loop below indexes both measurements.
    ASSERT_EQ(measurements.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
    {
        const std::string path = at(i == 0 ? "a.sof" : "b.sof");
        // The parentheses keep the inner redirection: without them the one run() appends would
        // come last on the same command and leave sum.txt empty. A SHA-384 digest is 48 bytes, so
        // the first 96 characters are its hex digits and the file name after them is cut off.
        ASSERT_EQ(run("(sha384sum " + path + " | cut -c1-96 > " + at("sum.txt") + ")"), 0);
        const std::string& data = measurements[i];
        // A measurement is read here as four bytes, which are not checked, then the path as the
        // setup gave it, then the raw digest up to the end. The newline added below matches the
        // one cut writes.
        EXPECT_EQ(data.substr(4, path.size()), path);
        EXPECT_EQ(pgmio_hex_text(data.substr(4 + path.size())) + "\n", bytes("sum.txt")) << path;
    }
}
} // namespace
} // namespace convert_test
