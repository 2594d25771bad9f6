// The dedicated writers: compact-certificate kinds, the manifest's family and inputs, the
// provisioning builder's lists, attestation chains across generations, and boot information.
#include <map>

#include "generate_fixture.h"
#include "devdb_forms.h"
#include "dstr_user_string.h"
#include "pgm_chain_element.h"
#include "image_files.h"
#include "pgm_common.h"
#include "pgmio_container.h"

namespace convert_test
{
namespace
{
// Sends the command's own output to /dev/null so it stays out of the test log. The result is the
// raw status of std::system, so callers compare it with 0 and read nothing else from it.
int run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

class DedicatedWriters : public GenerateTest
{
protected:
    // The variable belongs to the whole process, so it is dropped before the base clean-up. Left
    // set, it would still name this test's settings file when a later test in the same process
    // reads its settings.
    void TearDown() override
    {
        ::unsetenv("PGM_COMMON_INI_FILE");
        GenerateTest::TearDown();
    }
    // "E19516: text" for each posted error and warning, the folder written "$T/".
    std::vector<std::string> posted() const
    {
        std::vector<std::string> lines;
        // Informational messages are skipped. Of the rest, kind E gets the letter "E" and whatever
        // remains gets "W", so error 19516 becomes "E19516: ...". Order of posting is kept, which
        // lets tests compare whole lists.
        for (const auto& message : msg_capture::messages())
            if (message.kind != MSG_KIND_I)
                lines.push_back((message.kind == MSG_KIND_E ? "E" : "W") + std::to_string(message.id) + ": " +
                                replace_all(message.text, at(""), "$T/"));
        return lines;
    }
    void hidden_setting_13(bool on)
    {
        // The path is the same on every call and just the content changes, so flipping the setting
        // within one test works because the value is read again after the file is rewritten. The
        // last argument of setenv lets a repeated call replace the variable.
        write("settings.ini", std::string("encrypted_boolean.13 = ") + (on ? "on" : "off") + "\n");
        ::setenv("PGM_COMMON_INI_FILE", at("settings.ini").c_str(), 1);
    }
    static std::string ccert_setup(const std::string& options)
    {
        // The options go in as ready XML, unescaped. An empty string gives an output file without
        // any ccert_options element, which is the "Missing ccert type" case.
        return "<zyd version=\"1\"><output_files><output_file type=\"CCERT\" name=\"c\" directory=\"$T\">" + options +
               "</output_file></output_files></zyd>\n";
    }
    // Reads the 32-bit value at a byte offset, not at a word index. There is no bounds check: the
    // caller must know that four bytes follow the offset. The parameter hides the fixture's at()
    // inside this method.
    std::uint32_t word(const std::string& bytes, std::size_t at) const
    {
        return PGM_COMMON::get_dword(reinterpret_cast<const unsigned char*>(bytes.data()) + at);
    }
};

// The 27 kinds, the three that need hidden setting 13, and the kinds that map to nothing.
TEST_F(DedicatedWriters, CompactCertificateKinds)
{
    const struct
    {
        PGM_COMMON_XML_ENUM kind;
        // The type is expected to be the same whether the setting is on or off; the subtype has
        // one column for each state. BBRAM_AES_KEY, for example, keeps type 2 but goes from
        // subtype 0 to subtype 6 once the setting is on.
        std::uint32_t type, subtype_off, subtype_on;
    } cases[] = {
        {PGM_COMMON_XML_ENUM_PTS_COUNTER, 5, 16, 16},
        {PGM_COMMON_XML_ENUM_BBRAM_AES_KEY, 2, 0, 6},
        {PGM_COMMON_XML_ENUM_EFUSE_IID_PUF_WRAPPED_AES_KEY, 2, 0, 11},
        {PGM_COMMON_XML_ENUM_EFUSE_UDS_IID_PUF_WRAPPED_AES_KEY, 2, 0, 12},
        {PGM_COMMON_XML_ENUM_EFUSE_WRAPPED_AES_KEY, 2, 10, 10},
        {PGM_COMMON_XML_ENUM_SVN_COUNTER_1, 5, 18, 18},
        {PGM_COMMON_XML_ENUM_SVN_COUNTER_B, 5, 18, 18},
        {PGM_COMMON_XML_ENUM_EXT_AUTH, 6, 30, 30},
        {PGM_COMMON_XML_ENUM_PROV_SERVICE_ROOT_KEY, 12, 33, 33},
        {PGM_COMMON_XML_ENUM_INVALID, 0, 0, 0},
        {PGM_COMMON_XML_ENUM_RBF, 0, 0, 0},
    };
    // Both states run in one process, off first, so a result remembered from the first round would
    // show up as a wrong subtype in the second.
    for (bool on : {false, true})
    {
        hidden_setting_13(on);
        for (const auto& c : cases)
        {
            EXPECT_EQ(ZYD_UTIL::get_compact_cert_type(c.kind), c.type) << c.kind;
            EXPECT_EQ(ZYD_UTIL::get_compact_cert_subtype(c.kind), on ? c.subtype_on : c.subtype_off) << c.kind << on;
        }
    }
}

TEST_F(DedicatedWriters, CompactCertificates)
{
    // One row per set-up. A kind whose subtype is 0 is refused like INVALID: BBRAM_AES_KEY without
    // the setting has type 2 but subtype 0, and gets "Invalid ccert type". The deprecated counter
    // shows that a warning does not stop the writing.
    const struct
    {
        const char* what;
        std::string options;
        bool setting_13;
        // Stands both for the expected result of generate and for whether the file exists
        // afterwards. When it is false, type and subtype are not looked at.
        bool written;
        std::vector<std::string> posted;
        std::uint32_t type, subtype;
    } cases[] = {
        {"no options", "", false, false, {"E19516: Detected Orvanta settings error: Missing ccert type"}, 0, 0},
        {"INVALID", "<ccert_options ccert_type=\"INVALID\"/>", false, false,
         {"E19516: Detected Orvanta settings error: Invalid ccert type"}, 0, 0},
        {"BBRAM_AES_KEY without setting 13", "<ccert_options ccert_type=\"BBRAM_AES_KEY\"/>", false, false,
         {"E19516: Detected Orvanta settings error: Invalid ccert type"}, 0, 0},
        {"BBRAM_AES_KEY with setting 13", "<ccert_options ccert_type=\"BBRAM_AES_KEY\"/>", true, true, {}, 2, 6},
        {"deprecated counter", "<ccert_options ccert_type=\"SVN_COUNTER_1\" counter_value=\"7\" entropy=\"secret-seed\"/>",
         false, true, {"W22745: SVN_COUNTER_1 is deprecated. Use SVN_COUNTER_B to avoid the warning."}, 5, 18},
    };
    for (const auto& c : cases)
    {
        hidden_setting_13(c.setting_13);
        // All rows write the same name, so a file from an earlier row would make the existence
        // check below meaningless.
        std::filesystem::remove(at("c.ccert"));
        EXPECT_EQ(generate(ccert_setup(c.options)), c.written) << c.what;
        // The whole list is compared, so an additional warning or a second error fails the row
        // too.
        EXPECT_EQ(posted(), c.posted) << c.what;
        EXPECT_EQ(std::filesystem::exists(at("c.ccert")), c.written) << c.what;
        if (!c.written)
            continue;
        // The compact-certificate form the integrity check reads, with the kind's type and subtype.
        const std::string bytes = image_files::read_bytes(at("c.ccert"));
        EXPECT_EQ(word(bytes, 0), DEVDB_CCERT_MAGIC);
        EXPECT_EQ(word(bytes, 4), c.type);
        // The body starts at byte 16, after the header, and the value lies 12 bytes into its first
        // section, so the word is read at byte 28.
        EXPECT_EQ(word(bytes, 16 + 12), c.subtype) << "the SUBT section first in the body";
        EXPECT_TRUE(ZYD_UTIL::check_integrity(FIO_PATH(at("c.ccert")))) << c.what;
        // Just the counter row passes this entropy, so that row is the one that gives the check
        // its weight.
        EXPECT_EQ(bytes.find("secret-seed"), std::string::npos) << "entropy is never written";
    }
}

TEST_F(DedicatedWriters, ManifestFamilyAndInputs)
{
    // Both paths sit in a single bitstream element, so the two hashes expected below come from two
    // inputs of one bitstream, not from two bitstreams.
    const std::string two = "<bitstreams><bitstream id=\"Bitstream_1\"><path>$T/top.sof</path><path>$T/second.sof</path>"
                            "</bitstream></bitstreams>";
    const std::string rim = "<output_files><output_file type=\"RIM\" name=\"m\" directory=\"$T\"/></output_files>";
    ASSERT_TRUE(generate("<zyd version=\"1\">" + two + rim + "</zyd>\n")) << testing::PrintToString(posted());
    PGMIO_CONTAINER_READER reader(at("m.rim"));
    ASSERT_TRUE(reader.read()) << reader.get_error();
    EXPECT_EQ(reader.section_data("HASH").size(), 2u) << "both inputs, in order";
    // The family is stored without spaces. A missing key would fail the test as well, since at()
    // on the metadata throws.
    EXPECT_EQ(reader.metadata().at("family").find(' '), std::string::npos);

    // No image: the generic family, whose display name the error carries.
    EXPECT_FALSE(generate("<zyd version=\"1\"><certs><cert>$T/a.der</cert></certs>" + rim + "</zyd>\n"));
    // The family's name is built with the same lookup the message is expected to use, so the test
    // does not depend on the wording of the display name.
    EXPECT_EQ(posted(), (std::vector<std::string>{"E22308: Device " + dstr_get_user_string(DEV_FAMILY_GENERIC) +
                                                  " does not support Reference Integrity Manifest (.rim) file generation."}));
}

TEST_F(DedicatedWriters, ProvisioningImageTakesItsListsInOrder)
{
    // The key files need to exist for the first run to succeed; their short content is enough for
    // it.
    write("r1.vky", "one");
    write("r2.vky", "two");
    // Several key files are given in one attribute, separated by semicolons. The same text is
    // reused below with one name replaced.
    const std::string setup = "<zyd version=\"1\"><output_files><output_file type=\"NON_JTAG_PROVISION_RBF\" name=\"p\" "
                              "directory=\"$T\" device=\"ZK1SG280LN2\"><provision_options vky_file=\"$T/r1.vky;$T/r2.vky\" "
                              "fuse_file=\"$T/a.puf\" entropy=\"seed\" service_root_key=\"true\"/></output_file>"
                              "</output_files></zyd>\n";
    ASSERT_TRUE(generate(setup)) << testing::PrintToString(posted());
    PGMIO_CONTAINER_READER reader(at("p.rbf"));
    ASSERT_TRUE(reader.read()) << reader.get_error();
    EXPECT_TRUE(reader.is_raw_bitstream());
    const auto hashes = reader.section_data("HASH");
    // Two key files and one fuse file make three entries. The size is asserted first because the
    // next lines index into the list.
    ASSERT_EQ(hashes.size(), 3u);
    EXPECT_NE(hashes[0].find("r1.vky"), std::string::npos);
    EXPECT_NE(hashes[1].find("r2.vky"), std::string::npos);
    // The metadata records that entropy was supplied, as "given", and not the value "seed" itself.
    EXPECT_EQ(reader.metadata().at("entropy"), "given");
    EXPECT_EQ(reader.metadata().at("service_root_key"), "1");
    // Reads the file back through the chain element to show that the header alone marks it as a
    // provisioning image. The header has to be read before the element is asked for its kind.
    PGM_CHAIN_ELEMENT element(nullptr);
    element.programming_file = at("p.rbf");
    std::string reason;
    ASSERT_TRUE(element.read_header(reason)) << reason;
    EXPECT_TRUE(element.is_device_provision_bitstream());

    // A refused key list stops the other lists, and nothing is written.
    std::filesystem::remove(at("p.rbf"));
    // r1.vky is still valid here, so the refusal comes from the second entry of the list.
    ASSERT_FALSE(generate(replace_all(setup, "r2.vky", "missing.vky")));
    EXPECT_FALSE(std::filesystem::exists(at("p.rbf")));
    // The error about the output file comes last, after whatever was posted about the key file, so
    // just the last entry is compared.
    EXPECT_EQ(posted().back(), "E19856: Cannot generate programming file $T/p.rbf");
    EXPECT_FALSE(generate("<zyd version=\"1\"><output_files><output_file type=\"NON_JTAG_PROVISION_RBF\" name=\"p\" "
                          "directory=\"$T\" device=\"ZK1SG280LN2\"/></output_files></zyd>\n"));
    EXPECT_EQ(posted(), (std::vector<std::string>{"E19516: Detected Orvanta settings error: Missing provisioning options "
                                                  "for the output file $T/p.rbf."}));
}

// The chain's certificates are checked before any is taken, and a later chain holds nothing of
// an earlier one.
TEST_F(DedicatedWriters, AttestationChains)
{
    // Makes three self-signed P-256 certificates in DER form. -nodes leaves the keys unencrypted,
    // without which openssl would ask for a passphrase and the test could hang.
    for (const char* name : {"root", "inter", "other"})
        ASSERT_EQ(run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + at(name) +
                      ".key -outform DER -out " + at(name) + ".der -subj /CN=" + name + " -days 2"),
                  0);
    // The same certificate in PEM form: the later refusal is therefore about the encoding and not
    // about the certificate.
    ASSERT_EQ(run("openssl x509 -inform DER -in " + at("inter.der") + " -out " + at("inter.pem")), 0);
    // Builds a set-up whose cert elements keep the order of the list; the order matters because
    // the output is compared as a concatenation.
    auto chain = [](const std::vector<std::string>& certs) {
        std::string text = "<zyd version=\"1\"><certs>";
        for (const auto& cert : certs)
            text += "<cert>$T/" + cert + "</cert>";
        return text + "</certs><output_files><output_file type=\"ATTEST_BIN\" name=\"chain\" directory=\"$T\"/>"
                      "</output_files></zyd>\n";
    };
    EXPECT_FALSE(generate(chain({"root.der"})));
    EXPECT_EQ(posted(), (std::vector<std::string>{"E19516: Detected Orvanta settings error: Insufficient cert files "
                                                  "input. At least a root cert and an inter cert is required."}));
    // The good root comes first and the bad file second, so a writer that took certificates one by
    // one would have started the chain before noticing. The check for chain.bin shows it did not.
    EXPECT_FALSE(generate(chain({"root.der", "inter.pem"})));
    EXPECT_EQ(posted(), (std::vector<std::string>{"E19516: Detected Orvanta settings error: Invalid input file $T/inter.pem"}));
    EXPECT_FALSE(std::filesystem::exists(at("chain.bin")));

    // Three certificates first, then two, into the same file. Anything kept from the first chain
    // would make the second longer than the two DER files joined, other.der followed by inter.der.
    ASSERT_TRUE(generate(chain({"root.der", "inter.der", "other.der"})));
    ASSERT_TRUE(generate(chain({"other.der", "inter.der"})));
    EXPECT_TRUE(image_files::read_bytes(at("chain.bin")) ==
                image_files::read_bytes(at("other.der")) + image_files::read_bytes(at("inter.der")));
}

TEST_F(DedicatedWriters, BootInformationNeedsABootLoader)
{
    // A format string with two places: the first takes an extra attribute of the path element, or
    // nothing, and the second the output's name.
    const std::string setup = "<zyd version=\"1\"><bitstreams><bitstream id=\"Bitstream_1\"><path%s>$T/top.sof</path>"
                              "</bitstream></bitstreams><output_files><output_file type=\"SOF\" name=\"%s\" "
                              "directory=\"$T\"/></output_files></zyd>\n";
    EXPECT_FALSE(generate(BRISCA::fmt_sprintf(setup.c_str(), "", "with_boot")));
    EXPECT_EQ(posted(), (std::vector<std::string>{"E20809: Can't generate programming file $T/with_boot.sof - No "
                                                  "supported option is specified, thus, no change on input file."}));
    // The output may be the input itself: it is replaced whole.
    const std::string before = image_files::read_bytes(at("top.sof"));
    ASSERT_TRUE(generate(BRISCA::fmt_sprintf(setup.c_str(), " hps_path=\"$T/boot.hex\"", "top")))
        << testing::PrintToString(posted());
    EXPECT_GT(image_files::read_bytes(at("top.sof")).size(), before.size());
}
} // namespace
} // namespace convert_test
