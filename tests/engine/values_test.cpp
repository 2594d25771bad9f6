// The value check that opens the whole check, and the configuration scheme a setup is checked with.
#include "setup_text.h"

#include <cstdlib>

using namespace setup_text;

namespace
{
// Runs the external xmllint tool through the shell and takes exit status 0 as acceptance. Any
// other status counts as a refusal, whether the file breaks the schema or cannot be read.
bool xmllint_accepts(const std::string& path)
{
    // The single quotes keep a path with spaces in one piece; a path must not hold a single quote
    // itself, since that would end the quoting early. The redirect keeps the expected schema
    // errors out of the test output.
    const std::string command = "xmllint --noout --nonet --schema '" + std::string(ZYD_TEST_SCHEMA) + "' '" + path + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// A good setup with one element's attribute given the value: where the attribute lives.
struct MISFIT
{
    const char* attribute;
    const char* value;
    // Still holds placeholders such as {qs.sof}, so the test passes it through expand before
    // writing it to disk.
    std::string body;
    const char* where; // as the sentence names the element
};

// The attributes land on the bitstream's path element, not on the bitstream, which is why the rows
// using this helper expect 'path' in the sentence.
std::string image_with_path(const std::string& path_attributes)
{
    return bitstreams(bitstream("B1", "{qs.sof}", path_attributes)) + output_files(output_file("RBF", bitstream_ref("B1")));
}

// Passing children replaces the default reference to B1 rather than adding to it. The bitstream_id
// row relies on that to give its own reference with a bad section.
std::string image_to(const std::string& output_attributes, const std::string& children = bitstream_ref("B1"))
{
    return bitstreams(bitstream("B1", "{qs.sof}")) + output_files(output_file("RBF", children, output_attributes));
}

// Keeps the reference to B1 in front of the extra child, so the output still has its input and the
// child's attribute is the one thing wrong.
std::string rbf_with(const std::string& child) { return image_to("", bitstream_ref("B1") + child); }
} // namespace

using ValueCheck = SetupTest;

// Takes each row through three judges: the schema on a written file, the value check called
// directly, and the whole check. The last two must give the same sentence, which shows that the
// whole check reports the value error ahead of anything else it might find.
TEST_F(ValueCheck, RefusesANameOutsideTheAttributesList)
{
    // Many values are good names in the wrong place: ASX4 is a configuration mode but no signing
    // kind. The security options take numbers here, so ON is refused, and security_opt_secure
    // refuses 0 as well. The expected element text carries an id only where the element has one,
    // as with 'ccert_options' (id 'C1').
    const std::vector<MISFIT> misfits = {
        {"mode", "RBF", settings("RBF") + image_to(""), "'settings'"},
        {"voltage", "PB", rbf_with(element("file_options", "voltage=\"PB\"")), "'file_options'"},
        {"voltage", "_INVALID__", rbf_with(element("file_options", "voltage=\"_INVALID__\"")), "'file_options'"},
        {"operation", "3_3V", rbf_with(element("file_options", "operation=\"3_3V\"")), "'file_options'"},
        {"direction", "P", rbf_with(element("file_options", "direction=\"P\"")), "'file_options'"},
        {"signing", "ASX4", image_with_path("signing=\"ASX4\""), "'path'"},
        {"addr_mode", "HPS",
         raw_files(raw_file("R1", "RBF", "{data.rbf}")) + assignments(assignment("P1", element("raw_file_id", "addr_mode=\"HPS\"", "R1"))) +
             image_to(""),
         "'raw_file_id'"},
        {"section", "AUTO", image_to("", element("bitstream_id", "section=\"AUTO\"", "B1")), "'bitstream_id'"},
        {"subtype", "RBF", image_to("subtype=\"RBF\""), "'output_file'"},
        {"ccert_type", "QSPI", rbf_with(element("ccert_options", "ccert_type=\"QSPI\" id=\"C1\"")), "'ccert_options' (id 'C1')"},
        {"type", "ASX4", raw_files(raw_file("R1", "ASX4", "{data.rbf}")) + image_to(""), "'raw_file' (id 'R1')"},
        {"type", "QSPI", bitstreams(bitstream("B1", "{qs.sof}")) + output_files(output_file("QSPI", bitstream_ref("B1"))),
         "'output_file'"},
        {"type", "ASX4", rbf_with(element("secondary_file", "type=\"ASX4\" name=\"s\"")), "'secondary_file'"},
        {"security_opt_no_otp_key", "ON", image_with_path("security_opt_no_otp_key=\"ON\""), "'path'"},
        {"security_opt_lock_battery_key", "ON", image_with_path("security_opt_lock_battery_key=\"ON\""), "'path'"},
        {"security_opt_no_jtag_key", "ON", image_with_path("security_opt_no_jtag_key=\"ON\""), "'path'"},
        {"security_opt_no_battery_key", "ON", image_with_path("security_opt_no_battery_key=\"ON\""), "'path'"},
        {"security_opt_no_jtag", "ON", image_with_path("security_opt_no_jtag=\"ON\""), "'path'"},
        {"security_opt_no_config", "ON", image_with_path("security_opt_no_config=\"ON\""), "'path'"},
        {"security_opt_no_pr", "ON", image_with_path("security_opt_no_pr=\"ON\""), "'path'"},
        {"security_opt_epof_only", "ON", image_with_path("security_opt_epof_only=\"ON\""), "'path'"},
        {"security_opt_secure", "0", image_with_path("security_opt_secure=\"0\""), "'path'"},
        {"security_opt_no_jtag_ext", "ON", image_with_path("security_opt_no_jtag_ext=\"ON\""), "'path'"},
        {"security_opt_no_hps_jtag", "ON", image_with_path("security_opt_no_hps_jtag=\"ON\""), "'path'"},
    };
    for (const MISFIT& misfit : misfits)
    {
        // All rows fail at the same source lines, so the trace is what tells which attribute and
        // value were being tried.
        SCOPED_TRACE(std::string(misfit.attribute) + "=" + misfit.value);
        // A setup file is refused by the schema already (xmllint agrees); the value check
        // guards models made in memory.
        load(misfit.body, true);
        const std::string path = file("misfit.zyd");
        // The body gets the same root element and expanded placeholders as a real setup file, so a
        // refusal comes from the bad value and not from an incomplete document.
        image_files::write_bytes(path, "<?xml version=\"1.0\"?><zyd version=\"1\">" + expand(misfit.body) + "</zyd>");
        EXPECT_FALSE(xmllint_accepts(path));
        // For the first row this gives: Invalid value 'RBF' for attribute 'mode' of element
        // 'settings'.
        const std::string sentence = std::string("Invalid value '") + misfit.value + "' for attribute '" + misfit.attribute +
                                     "' of element " + misfit.where + ".";
        std::string error;
        EXPECT_FALSE(ZYD_UTIL::check_attribute_values(root(), error));
        EXPECT_EQ(error, sentence);
        const CHECKED checked = check(true);
        EXPECT_FALSE(checked.passed);
        EXPECT_EQ(checked.sentence, sentence);
        // A bad value is the user's mistake, so it must come back as a sentence and must not be
        // logged as an internal error.
        EXPECT_TRUE(msg_capture::internal_errors().empty());
    }
}

// The same _INVALID__ that is refused as a file_options voltage passes as a settings mode and as a
// raw_file type, so the unset name has to be judged per attribute.
TEST_F(ValueCheck, TheUnsetValuePassesWhereItIsTheDefault)
{
    load(settings("_INVALID__") + raw_files(raw_file("R1", "_INVALID__", "{data.rbf}")) + image_to(""));
    std::string error;
    EXPECT_TRUE(ZYD_UTIL::check_attribute_values(root(), error)) << error;
    // A pass must leave the error text empty, because the text is compared as well as the result.
    EXPECT_EQ(error, "");
    // Every allowed name of every list passes: the values the setup assistant writes.
    load(settings("ASX4") + image_with_path("signing=\"PEM\" security_opt_secure=\"3\" security_opt_no_jtag=\"2\""));
    EXPECT_TRUE(ZYD_UTIL::check_attribute_values(root(), error)) << error;
}

using CheckedScheme = SetupTest;

// Without settings, a setup is checked in KWST x8; a mode that a sub-check records on the way
// is the one generation will use, so the output types are tested against it too.
TEST_F(CheckedScheme, IsKwstX8UntilASubCheckRecordsTheDerivedMode)
{
    load(bitstreams(bitstream("B1", "{zk.sof}")) + output_files(output_file("RBF", bitstream_ref("B1"))));
    CHECKED checked = check(true);
    EXPECT_TRUE(checked.passed) << checked.sentence;
    // Passing alone would not show that the mode was left open; the empty list proves that the
    // check added no settings of its own.
    EXPECT_TRUE(root()->settings.empty()) << "no sub-check needed the mode";

    // The POF output leads to the flash device, whose sub-check needs a mode and records Active
    // Serial x4. The .rbf output, accepted in the setup above, is then tested against that
    // recorded mode and refused.
    load(bitstreams(bitstream("B1", "{zk.sof}")) + assignments(assignment("P1", bitstream_ref("B1"))) +
         flash_devices(flash_device("CFGQ128", "FD", partition("P1", "0x00010000", "auto"))) +
         output_files(output_file("POF", flash_device_ref("FD")) + output_file("RBF", bitstream_ref("B1"))));
    checked = check(true);
    EXPECT_FALSE(checked.passed);
    EXPECT_EQ(checked.sentence, "Configuration mode 'Active Serial x4' does not support output file type '.rbf'");
    // The recorded mode stays in the model even though the check failed, as one new settings
    // element.
    ASSERT_EQ(root()->settings.size(), 1u);
    EXPECT_EQ(root()->settings.front()->attribute.mode, PGM_COMMON_XML_ENUM_ASX4);
    EXPECT_TRUE(msg_capture::internal_errors().empty());

    // The same flash layout alone passes in the mode it records.
    load(bitstreams(bitstream("B1", "{zk.sof}")) + assignments(assignment("P1", bitstream_ref("B1"))) +
         flash_devices(flash_device("CFGQ128", "FD", partition("P1", "0x00010000", "auto"))) +
         output_files(output_file("POF", flash_device_ref("FD"))));
    // Without the .rbf output nothing conflicts with the recorded mode, so the refusal above came
    // from the combination and not from the flash layout.
    checked = check(true);
    EXPECT_TRUE(checked.passed) << checked.sentence;
}
