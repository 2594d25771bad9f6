// The schema check and the reader on hand-written setup files: what the schema admits and
// refuses (with xmllint as the reference validator), and the reader's own safety limits.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "msg_capture.h"
#include "pgm_common_xml.h"
#include "pgm_common_xml_export.h"
#include "xml_test_files.h"

namespace
{
// One hand-written file, run through three tests: our schema check, xmllint and the reader. The
// name also becomes the file name and the test's name, so it must be unique and made of letters,
// digits and underscores.
struct schema_case
{
    const char* name;
    const char* xml;
    int error_line;      // 0: the file is valid
    bool reader_refuses; // for an invalid file: parse_xml refuses it too
};

// GoogleTest prints the parameter when a case fails; with this it shows the case's name and not
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const schema_case& c)
{
    return out << c.name;
}

const schema_case schema_cases[] = {
    // Valid: what the system saves, including what breaks the advisory count rules.
    {"minimal_root", "<zyd version=\"0\"/>\n", 0, false},
    {"each_root_child_once_in_any_order",
     "<zyd version=\"1\">\n"
     "  <output_files/>\n"
     "  <settings mode=\"PS\"/>\n"
     "  <certs/>\n"
     "  <raw_files/>\n"
     "  <flash_devices><flash_loader>10M50</flash_loader></flash_devices>\n"
     "  <bitstreams/>\n"
     "  <assignments/>\n"
     "</zyd>\n",
     0, false},
    {"children_in_any_order_and_several_bitstream_ids",
     "<zyd version=\"1\">\n"
     "  <output_files>\n"
     "    <output_file name=\"o\" directory=\"d\" type=\"JIC\">\n"
     "      <bitstream_id>b1</bitstream_id>\n"
     "      <secondary_file type=\"MAP\" name=\"m\"><file_options/></secondary_file>\n"
     "      <file_options use_relative=\"false\"/>\n"
     "      <bitstream_id section=\"HPS\">b2</bitstream_id>\n"
     "      <flash_device_id>f</flash_device_id>\n"
     "      <file_options/>\n"
     "    </output_file>\n"
     "  </output_files>\n"
     "</zyd>\n",
     0, false},
    {"each_enumerated_attribute_takes_its_own_names",
     "<zyd version=\"1\">\n"
     "  <settings mode=\"KWSTX32\"/>\n"
     "  <raw_files><raw_file type=\"ZIP\" id=\"r\">x.zip</raw_file></raw_files>\n"
     "  <assignments><assignment partition_id=\"p\"><raw_file_id addr_mode=\"REL\">r</raw_file_id>"
     "<bitstream_id section=\"HPS\">b</bitstream_id></assignment></assignments>\n"
     "  <bitstreams><bitstream id=\"b\"><path security_opt_secure=\"3\" security_opt_no_pr=\"3\" "
     "signing=\"PEM\">a.sof</path></bitstream></bitstreams>\n"
     "  <output_files><output_file name=\"o\" directory=\"d\" type=\"SVF\" subtype=\"DEBUG\">"
     "<file_options direction=\"DOWN\" voltage=\"1_5V\" operation=\"PB\"/></output_file></output_files>\n"
     "</zyd>\n",
     0, false},
    // A required name not yet chosen keeps its default, which the program takes too.
    {"unset_required_names",
     "<zyd version=\"1\">\n"
     "  <settings mode=\"_INVALID__\"/>\n"
     "  <raw_files><raw_file type=\"_INVALID__\" id=\"r\">x.hex</raw_file></raw_files>\n"
     "  <output_files><output_file name=\"o\" directory=\"d\" type=\"_INVALID__\"/></output_files>\n"
     "</zyd>\n",
     0, false},
    {"dword_extremes_and_leading_zeros",
     "<zyd version=\"4294967295\">\n"
     "  <assignments><assignment partition_id=\"p\" page=\"0004294967295\"/></assignments>\n"
     "</zyd>\n",
     0, false},
    {"reserved_attributes_on_every_element",
     "<zyd version=\"1\" __if_continue__=\"a\" __if_skip__=\"\" __hidden__=\"h\">\n"
     "  <certs __hidden__=\"1\"><cert __if_skip__=\"x\">c</cert></certs>\n"
     "</zyd>\n",
     0, false},
    {"schema_location_hint_is_ignored",
     "<zyd xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
     "xsi:noNamespaceSchemaLocation=\"elsewhere.xsd\" version=\"1\"/>\n",
     0, false},
    {"text_with_comment_and_cdata",
     "<zyd version=\"1\">\n"
     "  <certs><cert>a<!-- note --><![CDATA[<b>&]]>c &amp; d</cert><cert/></certs>\n"
     "</zyd>\n",
     0, false},
    {"latin1_encoding",
     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
     "<zyd version=\"1\"><certs><cert>caf\xE9</cert></certs></zyd>\n",
     0, false},

    // Malformed input.
    {"mismatched_end_tag", "<zyd version=\"1\">\n  <settings mode=\"PS\">\n</zyd>\n", 3, true},
    {"truncated", "<zyd version=\"1\">\n  <settings mode=\"PS\"/>\n  <certs>", 3, true},
    {"not_xml", "zyd\n", 1, true},
    {"undeclared_entity", "<zyd version=\"1\">\n  <settings mode=\"&mode;\"/>\n</zyd>\n", 2, true},
    {"malformed_xml_version", "<?xml version=\"1.x\"?>\n<zyd version=\"1\"/>\n", 1, true},
    // XML 1.1 admits control characters no XML 1.0 setup file, and so no save, can carry.
    {"xml_1_1_control_character",
     "<?xml version=\"1.1\"?>\n<zyd version=\"1\"><certs><cert>a&#1;b</cert></certs></zyd>\n", 1, true},

    // Wrong elements.
    {"wrong_root", "<settings mode=\"PS\"/>\n", 1, true},
    {"upper_case_root", "<ZYD version=\"1\"/>\n", 1, true},
    {"unknown_element", "<zyd version=\"1\">\n  <sector/>\n</zyd>\n", 2, true},
    // The root's children are judged at its end tag.
    {"nested_root", "<zyd version=\"1\">\n  <zyd version=\"1\"/>\n</zyd>\n", 3, true},
    {"child_of_another_parent",
     "<zyd version=\"1\">\n  <raw_file type=\"RBF\" id=\"r\">x</raw_file>\n</zyd>\n", 2, true},
    {"partition_under_output_file",
     "<zyd version=\"1\">\n  <output_files><output_file name=\"o\" directory=\"d\" type=\"RBF\">\n"
     "    <partition s_addr=\"0\" e_addr=\"1\" id=\"p\"/>\n  </output_file></output_files>\n</zyd>\n",
     3, true},
    {"second_settings",
     "<zyd version=\"1\">\n  <settings mode=\"PS\"/>\n  <settings mode=\"FPP\"/>\n</zyd>\n", 4, false},
    {"text_in_element_without_text",
     "<zyd version=\"1\">\n  <settings mode=\"PS\">abc</settings>\n</zyd>\n", 2, true},
    {"element_inside_text",
     "<zyd version=\"1\">\n  <certs>\n    <cert>a<cert>b</cert></cert>\n  </certs>\n</zyd>\n", 3,
     true},
    {"element_in_a_namespace", "<zyd xmlns=\"urn:zyd\" version=\"1\"/>\n", 1, true},

    // Wrong attributes and values.
    {"unknown_attribute",
     "<zyd version=\"1\">\n  <settings mode=\"PS\" modus=\"PS\"/>\n</zyd>\n", 2, true},
    {"attribute_in_a_namespace",
     "<zyd xmlns:x=\"urn:x\" x:version=\"1\" version=\"1\"/>\n", 1, true},
    {"xml_namespace_attribute", "<zyd version=\"1\" xml:lang=\"en\"/>\n", 1, true},
    {"type_substitution",
     "<zyd xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" version=\"1\">\n"
     "  <settings xsi:type=\"zyd_type\" mode=\"PS\"/>\n</zyd>\n",
     2, false},
    {"missing_required_attribute", "<zyd version=\"1\">\n  <settings/>\n</zyd>\n", 2, false},
    {"enum_wrong_case", "<zyd version=\"1\">\n  <settings mode=\"ps\"/>\n</zyd>\n", 2, true},
    {"enum_trailing_blank", "<zyd version=\"1\">\n  <settings mode=\"PS \"/>\n</zyd>\n", 2, true},
    {"enum_empty", "<zyd version=\"1\">\n  <settings mode=\"\"/>\n</zyd>\n", 2, true},
    {"enum_number", "<zyd version=\"1\">\n  <settings mode=\"417\"/>\n</zyd>\n", 2, true},
    // A name outside the attribute's list is refused, as the program refuses it at load (after
    // the reader, which takes it).
    {"enum_name_of_another_list", "<zyd version=\"1\">\n  <settings mode=\"RBF\"/>\n</zyd>\n", 2, false},
    {"direction_on",
     "<zyd version=\"1\">\n  <output_files><output_file name=\"o\" directory=\"d\" type=\"RBF\">\n"
     "    <file_options direction=\"ON\"/>\n  </output_file></output_files>\n</zyd>\n",
     3, false},
    {"voltage_up",
     "<zyd version=\"1\">\n  <output_files><output_file name=\"o\" directory=\"d\" type=\"SVF\">\n"
     "    <file_options voltage=\"UP\"/>\n  </output_file></output_files>\n</zyd>\n",
     3, false},
    {"security_opt_secure_1",
     "<zyd version=\"1\">\n  <bitstreams><bitstream id=\"b\">\n"
     "    <path security_opt_secure=\"1\">a.sof</path>\n  </bitstream></bitstreams>\n</zyd>\n",
     3, false},
    {"file_type_of_no_list", "<zyd version=\"1\">\n  <raw_files><raw_file type=\"_MAX__\" id=\"r\">x</raw_file></raw_files>\n</zyd>\n",
     2, false},
    {"unset_name_where_it_is_no_default",
     "<zyd version=\"1\">\n  <output_files><output_file name=\"o\" directory=\"d\" type=\"RBF\">\n"
     "    <secondary_file type=\"_INVALID__\" name=\"m\"/>\n  </output_file></output_files>\n</zyd>\n",
     3, false},
    {"dword_over_32_bits", "<zyd version=\"4294967296\"/>\n", 1, true},
    {"dword_negative", "<zyd version=\"-1\"/>\n", 1, true},
    {"dword_plus_sign", "<zyd version=\"+1\"/>\n", 1, true},
    {"dword_hexadecimal", "<zyd version=\"0x10\"/>\n", 1, true},
    {"dword_leading_blank", "<zyd version=\" 1\"/>\n", 1, true},
    {"dword_empty", "<zyd version=\"\"/>\n", 1, true},
    {"dword_fraction", "<zyd version=\"1.0\"/>\n", 1, true},
    {"bool_upper_case",
     "<zyd version=\"1\">\n  <raw_files><raw_file type=\"RBF\" id=\"r\" bitswap=\"TRUE\">x</raw_file></raw_files>\n</zyd>\n",
     2, true},
    {"bool_digit",
     "<zyd version=\"1\">\n  <raw_files><raw_file type=\"RBF\" id=\"r\" bitswap=\"1\">x</raw_file></raw_files>\n</zyd>\n",
     2, true},
    {"bool_blank",
     "<zyd version=\"1\">\n  <raw_files><raw_file type=\"RBF\" id=\"r\" bitswap=\" true\">x</raw_file></raw_files>\n</zyd>\n",
     2, true},
};

class schema_file : public ::testing::TestWithParam<schema_case>
{
protected:
    // Writes the case's file on each call and returns its path. The tests of one case share a name
    // and the same content, so it makes no difference which of them runs first.
    std::string path() const { return write_test_file(std::string(GetParam().name) + ".zyd", GetParam().xml); }
};

TEST_P(schema_file, check_xsd_verdict_names_the_line)
{
    const schema_case& c = GetParam();
    // Both strings start out filled, so the checks prove that check_xsd sets or clears them
    // whatever the verdict.
    std::string error = "stale", warning = "stale";
    const bool valid = PGM_COMMON_XML::check_xsd(path(), test_schema(), error, warning);
    EXPECT_EQ(c.error_line == 0, valid) << error;
    EXPECT_EQ("", warning);
    if (c.error_line == 0)
        EXPECT_EQ("", error);
    else
        EXPECT_EQ(0u, error.rfind("line " + std::to_string(c.error_line) + ": ", 0)) << error;
}

TEST_P(schema_file, xmllint_agrees)
{
    // Reported as skipped, so that a run without the reference validator does not look like
    // agreement.
    if (!xmllint_available())
        GTEST_SKIP() << "xmllint is not installed";
    // Only the verdicts are compared, not the lines, since two validators may report the same
    // error at different places.
    EXPECT_EQ(GetParam().error_line == 0, xmllint_accepts(path()));
}

TEST_P(schema_file, reader_takes_every_valid_file_and_refuses_bad_ones_without_internal_errors)
{
    const schema_case& c = GetParam();
    // The capture must be emptied before the parse, or messages from an earlier test would be
    // counted against this file.
    msg_capture::clear();
    std::unique_ptr<PGM_COMMON_XML_ELEMENT> root(
        PGM_COMMON_XML::parse_xml(PGM_COMMON_XML_FILE_ZYD, path(), "", false, "", "", ""));
    if (c.error_line == 0) {
        // Fatal, because the next line dereferences the root.
        ASSERT_NE(nullptr, root);
        EXPECT_EQ(PGM_COMMON_XML_ENUM_ZYD, root->class_type);
    } else if (c.reader_refuses) {
        // An invalid file that the reader is not required to refuse gets no check on the result:
        // whether it yields a tree or null, only the absence of internal errors is tested.
        EXPECT_EQ(nullptr, root);
    }
    // Applies to valid and invalid files alike: bad input has to be turned down as ordinary bad
    // input and must not surface as an internal error.
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

// Each test is named after its case and not its index, so a failure can be traced to its row and a
// single row can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(cases, schema_file, ::testing::ValuesIn(schema_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Input only our reader refuses: DTDs and entities (which a validator may honour), size, depth.
struct guarded_case
{
    const char* name;
    std::string xml;
    const char* reason; // a part of check_xsd's error text
};

std::ostream& operator<<(std::ostream& out, const guarded_case& c)
{
    return out << c.name;
}

std::string nested(int levels)
{
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += "<zyd version=\"1\">\n";
        close += "</zyd>\n";
    }
    return open + close;
}

// Adds nothing of its own; it exists to bind the tests below to guarded_case.
class guarded_file : public ::testing::TestWithParam<guarded_case>
{
};

TEST_P(guarded_file, both_readers_refuse)
{
    const guarded_case& c = GetParam();
    const std::string path = write_test_file(std::string(c.name) + ".zyd", c.xml);
    std::string error, warning;
    EXPECT_FALSE(PGM_COMMON_XML::check_xsd(path, test_schema(), error, warning));
    // Looks for a part of the message only, so the wording around the reason may change without
    // breaking the case.
    EXPECT_NE(std::string::npos, error.find(c.reason)) << error;
    // Even these refusals name a line, just like the schema errors above.
    EXPECT_EQ(0u, error.rfind("line ", 0)) << error;

    msg_capture::clear();
    std::unique_ptr<PGM_COMMON_XML_ELEMENT> root(
        PGM_COMMON_XML::parse_xml(PGM_COMMON_XML_FILE_ZYD, path, "", false, "", "", ""));
    // Unlike the schema cases, there is no row here on which the reader may differ: it has to
    // refuse each of these files too.
    EXPECT_EQ(nullptr, root);
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

// The file really exists, so a refusal of the cases that point to it cannot come from a target
// that could not be opened. It is written while the namespace's constants are set up, before the
// tests run, because its path becomes part of their text.
const std::string secret = write_test_file("secret.txt", "TOP-SECRET");

// In entity_expansion, a is 10 characters, b is 8 times a or 80, c is 8 times b or 640, and the
// cert would hold 8 times c, or 5120. The expected reason is the DOCTYPE itself, so the refusal
// does not depend on how far the entities would grow. The same goes for the two cases that point
// to another file.
INSTANTIATE_TEST_SUITE_P(
    cases, guarded_file,
    ::testing::Values(
        guarded_case{"doctype_without_subset", "<!DOCTYPE zyd>\n<zyd version=\"1\"/>\n", "DOCTYPE"},
        guarded_case{"xml_1_1", "<?xml version=\"1.1\"?>\n<zyd version=\"1\"/>\n", "XML 1.1"},
        guarded_case{"external_entity",
                     "<?xml version=\"1.0\"?>\n<!DOCTYPE zyd [ <!ENTITY x SYSTEM \"file://" + secret +
                         "\"> ]>\n<zyd version=\"1\"><certs><cert>&x;</cert></certs></zyd>\n",
                     "DOCTYPE"},
        guarded_case{"external_dtd",
                     "<!DOCTYPE zyd SYSTEM \"" + secret + "\">\n<zyd version=\"1\"/>\n", "DOCTYPE"},
        guarded_case{"entity_expansion",
                     "<!DOCTYPE zyd [ <!ENTITY a \"aaaaaaaaaa\"> <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                     " <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"> ]>\n"
                     "<zyd version=\"1\"><certs><cert>&c;&c;&c;&c;&c;&c;&c;&c;</cert></certs></zyd>\n",
                     "DOCTYPE"},
        guarded_case{"nested_deeper_than_32", nested(40), "line 33: elements are nested deeper than 32"}),
    [](const auto& info) { return std::string(info.param.name); });

// A valid file of exactly `size` bytes: the root, then a comment that fills it up.
std::string valid_file_of_size(std::size_t size)
{
    // The head has 23 bytes and the tail 4, so a file of 16777216 bytes gets 16777189 filler
    // characters. The size must be at least 27, because the subtraction below is unsigned and
    // would wrap around.
    const std::string head = "<zyd version=\"1\"/>\n<!--", tail = "-->\n";
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
}

TEST(setup_file_size, sixteen_mib_are_read_one_byte_more_is_refused)
{
    // 16 * 1024 * 1024 is 16777216, the number that the error text below spells out.
    constexpr std::size_t limit = 16u * 1024u * 1024u;
    std::string error, warning;
    const std::string at_limit = write_test_file("at_limit.zyd", valid_file_of_size(limit));
    // A file of exactly the limit still passes; together with the file one byte longer, this pins
    // the comparison from both sides.
    EXPECT_TRUE(PGM_COMMON_XML::check_xsd(at_limit, test_schema(), error, warning)) << error;
    std::unique_ptr<PGM_COMMON_XML_ELEMENT> root(
        PGM_COMMON_XML::parse_xml(PGM_COMMON_XML_FILE_ZYD, at_limit, "", false, "", "", ""));
    EXPECT_NE(nullptr, root);

    const std::string over = write_test_file("over_limit.zyd", valid_file_of_size(limit + 1));
    EXPECT_FALSE(PGM_COMMON_XML::check_xsd(over, test_schema(), error, warning));
    // The comment of line 2 is where the file goes past the limit.
    EXPECT_EQ("line 2: the file is larger than 16 MiB (16777216 bytes)", error);
    // The reader keeps the same limit as the schema check. The tree of the first file is freed
    // when this result takes its place.
    root.reset(PGM_COMMON_XML::parse_xml(PGM_COMMON_XML_FILE_ZYD, over, "", false, "", "", ""));
    EXPECT_EQ(nullptr, root);
}

TEST(check_xsd, refuses_what_it_cannot_check)
{
    // The file and the schema are each tried in a bad state while the other one is good, so the
    // expected reason can come from only one of them.
    const std::string good = write_test_file("good.zyd", "<zyd version=\"1\"/>\n");
    const std::string not_schema = write_test_file("not_schema.xsd", "<zyd version=\"1\"/>\n");
    // The cases are a file that does not exist, a directory in place of a file, a schema that does
    // not exist, and a schema that is well-formed XML but no schema; the message for the last one
    // names its path.
    const struct
    {
        std::string file, schema, reason;
    } cases[] = {
        {good + ".missing", test_schema(), "cannot open the file"},
        {::testing::TempDir(), test_schema(), "is not a regular file"},
        {good, good + ".missing", "cannot open the schema"},
        {good, not_schema, "schema \"" + not_schema + "\""},
    };
    for (const auto& c : cases) {
        // The warning starts filled to show that it is cleared even when the check could not
        // begin.
        std::string error, warning = "stale";
        EXPECT_FALSE(PGM_COMMON_XML::check_xsd(c.file, c.schema, error, warning)) << c.reason;
        EXPECT_NE(std::string::npos, error.find(c.reason)) << error;
        EXPECT_EQ("", warning);
    }
}

// The schema's grammar is kept between checks: a changed schema file must be loaded anew.
TEST(check_xsd, a_changed_schema_is_loaded_anew)
{
    // The value 7 is what tells the two schemas apart: it is a valid unsignedInt but no
    // xs:boolean, whereas 0 or 1 would pass as both.
    const std::string file = write_test_file("against_changed.zyd", "<zyd version=\"7\"/>\n");
    // Builds a complete small schema in which only the type of the version attribute varies.
    const auto schema_of = [](const char* version_type) {
        return std::string("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
                           "  <xs:element name=\"zyd\"><xs:complexType>\n"
                           "    <xs:attribute name=\"version\" type=\"xs:") +
               version_type + "\" use=\"required\"/>\n  </xs:complexType></xs:element>\n</xs:schema>\n";
    };
    const struct
    {
        const char* version_type;
        // The third round goes back to the first schema, so a grammar kept from either earlier
        // round under the wrong conditions would also give itself away on the return.
        bool valid;
    } rounds[] = {{"unsignedInt", true}, {"boolean", false}, {"unsignedInt", true}};
    for (const auto& round : rounds) {
        // The same name is overwritten in each round. The path alone therefore cannot tell whether
        // a kept grammar still fits; the check has to notice that the file behind it has changed.
        const std::string schema = write_test_file("changing.xsd", schema_of(round.version_type));
        std::string error, warning;
        EXPECT_EQ(round.valid, PGM_COMMON_XML::check_xsd(file, schema, error, warning))
            << round.version_type << ": " << error;
    }
}

TEST(parse_xml, reads_only_setup_files)
{
    const std::string good = write_test_file("kind.zyd", "<zyd version=\"1\"/>\n");
    // The file is valid, so the null result can only come from the file kind, which is not the one
    // for setup files.
    std::unique_ptr<PGM_COMMON_XML_ELEMENT> root(PGM_COMMON_XML::parse_xml(
        static_cast<PGM_COMMON_XML_FILE_ENUM>(3), good, "", false, "", "", ""));
    EXPECT_EQ(nullptr, root);
    // The other way round: the right kind, but a path at which nothing was written. This too gives
    // null.
    root.reset(PGM_COMMON_XML::parse_xml(PGM_COMMON_XML_FILE_ZYD, good + ".missing", "", false, "", "", ""));
    EXPECT_EQ(nullptr, root);
}
} // namespace
