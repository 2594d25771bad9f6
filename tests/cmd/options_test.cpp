// Translation of option texts: what each text files under which group, what it records in the
// check list and the one sentence a refused text posts; the enumerated options tied to the model;
// the settings gate; and the check of unused options.
#include "cmd_test_util.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_cmd_internal.h"
#include "zyd_file_assistant.h"

namespace
{
// Follows an option from its typed text to its effect. collect_options() splits and checks a text,
// files group, parameter and value, and enters the parameter in the check list; the tests read
// these back through ACCESS, filed(), checked() and posted(). Further tests pass the filed pairs
// on to the setup assistant and look for the value in the model, list the options under a settings
// file of their own, and seed the check list by hand to test its verdict. renew() comes before
// each table case, because duplicates are judged against what the same framework has already
// collected.
const std::string USE_LIST = ". Use --list option to list the valid parameters and values for the options.";
// 64 hexadecimal digits make the 32 bytes that entropy demands. The table accepts them after "0x"
// and refuses them with one digit more.
const std::string ENTROPY_64 = std::string(64, 'a');
// Begins with the full stop because it is joined to the quoted value. Options that are kept as
// typed, such as start_address, give this hint; counter and cancel_key refuse a bad number without
// it.
const std::string WHOLE_NUMBER = ". The value must be a number: decimal, or hexadecimal after \"0x\".";

class Translation : public CmdTest
{
};

// Runs the texts of a case in order on one framework and compares five things: the return values,
// the messages, the filed pairs, the check list and the absence of internal errors.
TEST_F(Translation, OptionTexts)
{
    const struct
    {
        // Given one after another to the same framework, so a later text can collide with an
        // earlier one: after mode=asx4 the text mode=ps is a duplicate.
        std::vector<std::string> texts;
        // One result for each text. A failure does not stop the case: in the last one hps=on
        // passes, foo=1 fails and mode=ps still passes.
        std::vector<bool> results;
        std::vector<std::string> sentences; // posted as 21999
        // "4 15 420" is group 4, parameter 15 and the number that stands for ASX4. Booleans become
        // 1 or 0 and counter=0x10 becomes 16, but start_address=0x10 stays as typed. A shared name
        // files one entry for each of its parameters, as bitswap does for 29 and 41.
        std::vector<std::string> filed;     // "group param value"
        // In ascending order of parameter, not in order of use: hps=on before mode=ps gives 15,
        // 71. A refused value still enters its parameter, as mode=ON does with 15, while an
        // unknown name or a text without a value enters none.
        std::vector<unsigned> checked;
    } cases[] = {
        {{"foo=1"}, {false}, {"Found unsupported option string: foo"}, {}, {}},
        {{"Mode=ASX4"}, {false}, {"Found unsupported option string: Mode"}, {}, {}},
        // a text without a name is shown whole, in quotes
        {{"=x"}, {false}, {"Found unsupported option string: \"=x\""}, {}, {}},
        {{" = x "}, {false}, {"Found unsupported option string: \"= x\""}, {}, {}},
        {{"mode=asx4", "mode=ps"}, {true, false}, {"Found duplicated option: mode"}, {"4 15 420"}, {15}},
        {{"mode=ON"}, {false}, {"Option \"mode\" does not support value \"ON\"" + USE_LIST}, {}, {15}},
        {{"mode=RBF"}, {false}, {"Option \"mode\" does not support value \"RBF\"" + USE_LIST}, {}, {15}},
        {{"voltage=abc"}, {false}, {"Option \"voltage\" does not support value \"ABC\"" + USE_LIST}, {}, {45}},
        {{"operation=PV"}, {false}, {"Option \"operation\" does not support value \"PV\"" + USE_LIST}, {}, {46}},
        {{"secure=1"}, {false}, {"Option \"secure\" does not support value \"1\"" + USE_LIST}, {}, {148}},
        // pairs are filed by group, groups in order of first use
        {{"no_jtag=1", "count_dir=down", "secure=3"}, {true, true, true}, {}, {"8 136 116", "8 148 118", "5 40 461"},
         {40, 136, 148}},
        {{"hps=on", "cvp=OFF", "seu_recovery=1"}, {true, true, true}, {}, {"5 71 1", "5 74 0", "8 162 1"}, {71, 74, 162}},
        {{"hps=yes"}, {false}, {"Option \"hps\" does not support value \"yes\""}, {}, {71}},
        // every boolean option takes ON, on, 1, OFF, off and 0 only, and files "1" or "0"
        {{"use_relative=off", "compression=ON"}, {true, true}, {}, {"5 39 0", "8 138 1"}, {39, 138}},
        {{"use_relative=yes"}, {false}, {"Option \"use_relative\" does not support value \"yes\""}, {}, {39}},
        {{"compression=On"}, {false}, {"Option \"compression\" does not support value \"On\""}, {}, {138}},
        {{"compression=true"}, {false}, {"Option \"compression\" does not support value \"true\""}, {}, {138}},
        // other numbers and addresses are checked whole and kept as typed
        {{"start_address=0x10", "qspi_cs=2"}, {true, true}, {}, {"5 43 0x10", "5 72 2"}, {43, 72}},
        {{"start_address=0X10"}, {false}, {"Option \"start_address\" does not support value \"0X10\"" + WHOLE_NUMBER}, {}, {43}},
        {{"start_address=1e3"}, {false}, {"Option \"start_address\" does not support value \"1e3\"" + WHOLE_NUMBER}, {}, {43}},
        {{"file_system_size=0x"}, {false}, {"Option \"file_system_size\" does not support value \"0x\"" + WHOLE_NUMBER}, {}, {42}},
        {{"qspi_cs=-1"}, {false}, {"Option \"qspi_cs\" does not support value \"-1\"" + WHOLE_NUMBER}, {}, {72}},
        {{"fallback_address=0x100000000"}, {false},
         {"Option \"fallback_address\" does not support value \"0x100000000\"" + WHOLE_NUMBER}, {}, {116}},
        {{"counter=0x10", "pr_slot=7"}, {true, true}, {}, {"5 53 16", "5 60 7"}, {53, 60}},
        {{"counter=abc"}, {false}, {"Option \"counter\" does not support value \"abc\""}, {}, {53}},
        {{"cancel_key=4294967296"}, {false}, {"Option \"cancel_key\" does not support value \"4294967296\""}, {}, {54}},
        {{"measurement_idx=16", "pr_slot=0x1F"}, {true, true}, {}, {"5 49 16", "5 60 31"}, {49, 60}},
        {{"measurement_idx=15"}, {false}, {"Option \"measurement_idx\" does not support value \"15\".The value must be 16-31."}, {}, {49}},
        {{"measurement_idx=32"}, {false}, {"Option \"measurement_idx\" does not support value \"32\".The value must be 16-31."}, {}, {49}},
        {{"measurement_idx=x"}, {false}, {"Option \"measurement_idx\" does not support value \"x\".The value must be 16-31."}, {}, {49}},
        // entropy: 24 files the text, 58 checks it; a refused value is never shown
        {{"entropy=00"}, {false}, {"Invalid \"entropy\" value. The value must be a 32-byte hexadecimal number."}, {"5 24 00"}, {24, 58}},
        {{"entropy=0x" + ENTROPY_64}, {true}, {}, {"5 24 0x" + ENTROPY_64, "5 58 0x" + ENTROPY_64}, {24, 58}},
        {{"entropy=" + ENTROPY_64 + "a"}, {false}, {"Invalid \"entropy\" value. The value must be a 32-byte hexadecimal number."},
         {"5 24 " + ENTROPY_64 + "a"}, {24, 58}},
        {{"mode="}, {false}, {"Invalid format for option string: mode=. Expected format: param=value"}, {}, {}},
        // (the tab is shown escaped, as every control character of a message's argument)
        {{"  mode\t"}, {false}, {"Invalid format for option string:   mode\\x09. Expected format: param=value"}, {}, {}},
        {{"mode = asx4"}, {true}, {}, {"4 15 420"}, {15}},
        {{"\tmode==Asx4 \r\n"}, {true}, {}, {"4 15 420"}, {15}},
        // shared names: each matching parameter sees the value as the earlier ones left it
        // (both "bitswap" parameters are boolean, so the first already refuses a bad value)
        {{"bitswap=maybe"}, {false}, {"Option \"bitswap\" does not support value \"maybe\""}, {}, {29}},
        {{"bitswap=ON"}, {true}, {}, {"5 29 1", "5 41 1"}, {29, 41}},
        {{"password=p.txt"}, {true}, {}, {"5 25 p.txt", "5 62 p.txt", "8 135 p.txt"}, {25, 62, 135}},
        // disabled and hidden names translate like any other
        {{"key2=x", "alias_l1=on"}, {true, true}, {}, {"8 124 x", "5 77 1"}, {77, 124}},
        {{"pem_file=my key=a.pem"}, {true}, {}, {"5 55 my key=a.pem", "8 154 my key=a.pem"}, {55, 154}},
        // a failed text leaves what was filed before it
        {{"hps=on", "foo=1", "mode=ps"}, {true, false, true}, {"Found unsupported option string: foo"}, {"5 71 1", "4 15 417"}, {15, 71}},
    };
    for (const auto& c : cases)
    {
        // A new framework for each case; otherwise a mode filed by one case would make the next
        // one a duplicate.
        renew();
        std::vector<bool> results;
        for (const std::string& text : c.texts)
            results.push_back(framework().collect_options(text));
        std::vector<std::string> expected_posts;
        for (const std::string& sentence : c.sentences)
            expected_posts.push_back("21999: " + sentence);
        // The first text names the case in a failure report, so a case needs at least one text.
        const std::string label = c.texts.front();
        EXPECT_EQ(results, c.results) << label;
        EXPECT_EQ(posted(), expected_posts) << label;
        EXPECT_EQ(filed(framework()), c.filed) << label;
        EXPECT_EQ(checked(framework()), c.checked) << label;
        EXPECT_TRUE(msg_capture::internal_errors().empty()) << label;
    }
}

TEST_F(Translation, ModeAndDeviceAlsoSetTheSchemeAndConfigurationDevice)
{
    // Pins the starting value, so that the scheme found below must come from the mode text.
    // Collecting is enough to set it; no set_option() is needed.
    EXPECT_EQ(ACCESS::config_scheme(framework()), PGMIO_CONFIG_SCHEME_ILLEGAL);
    ASSERT_TRUE(framework().collect_options("mode=asx4"));
    ASSERT_TRUE(framework().collect_options("device=CFGQ128"));
    EXPECT_EQ(ACCESS::config_scheme(framework()), PGMIO_CONFIG_SCHEME_AS_X4);
    EXPECT_EQ(ACCESS::config_device(framework()), "CFGQ128");
    // The side effects do not replace the filing: both options are also kept as ordinary pairs for
    // their groups.
    EXPECT_EQ(filed(framework()), (std::vector<std::string>{"4 15 420", "7 117 CFGQ128"}));
}

// The name ends at the first run of blanks, tabs and equals signs, and the whole run is dropped,
// so "mode = = ASX4" gives mode and ASX4. Later blanks belong to the value, except at the end:
// "a=b c " gives "b c".
TEST_F(Translation, OptionTextsSplitAtTheFirstSeparatorRun)
{
    const struct
    {
        const char* text;
        // A blank text is no error and gives two empty strings, but a name without a value is one.
        // The caller has to tell the blank text apart by its empty name.
        bool result;
        const char* name;
        const char* value;
    } cases[] = {
        {"mode=ASX4", true, "mode", "ASX4"},   {"mode ASX4", true, "mode", "ASX4"},
        {"mode = = ASX4", true, "mode", "ASX4"}, {" \t\r\n", true, "", ""},
        {"", true, "", ""},                    {"a=b c ", true, "a", "b c"},
        {"mode", false, "", ""},               {"mode= \t", false, "", ""},
    };
    for (const auto& c : cases)
    {
        // Declared inside the loop so that both start empty; on failure they must still be empty,
        // with no half result such as the name alone.
        std::string name, value;
        EXPECT_EQ(ZYD_CMD_FRAMEWORK::extract_option_value(c.text, name, value), c.result) << c.text;
        EXPECT_EQ(name, c.name) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// Where the setup assistant writes each enumerated option, found by the parameter's enumerator
// name: element path first, then the attribute.
struct TARGET
{
    // What follows this prefix in the enumerator's name, in lower case, is the name of the
    // attribute to read.
    const char* prefix;
    PGM_COMMON_XML_ZYD_CMD_OPT_ENUM group;
    // Put in front of the collected pairs so that the assistant knows which element is meant. It
    // must agree with the lookup in the element function: the path target names B and a.sof in
    // both places.
    ZYD_FILE_ASSISTANT::PARAMS identity;
    // Finds the element in the model after it was written; the test asserts that the result is not
    // null before reading from it.
    std::function<PGM_COMMON_XML_ELEMENT*(PGM_COMMON_XML_ZYD_ZYD*)> element;
};

// Gives null when the model has no output file. The test's model is new for each value, so the
// first file is the one just written.
PGM_COMMON_XML_ZYD_OUTPUT_FILE* first_output_file(PGM_COMMON_XML_ZYD_ZYD* root)
{
    const auto files = ZYD_FILE_ASSISTANT::get_output_file_elements(root);
    return files.empty() ? nullptr : files.front();
}

// The order matters because the first matching prefix wins. The plain output file prefix also
// begins the file options and ccert options names, so it has to come after them; placed earlier it
// would take their parameters and leave "ccert_options_" in front of the attribute name.
const TARGET TARGETS[] = {
    {"ZYD_CMD_PARAM_SETTINGS_", ZYD_CMD_OPT_SETTINGS, {},
     [](PGM_COMMON_XML_ZYD_ZYD* r) -> PGM_COMMON_XML_ELEMENT* { return r->settings.empty() ? nullptr : r->settings[0]; }},
    {"ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_", ZYD_CMD_OPT_OUTPUT_FILE, {{param(79), "425"}},
     [](PGM_COMMON_XML_ZYD_ZYD* r) -> PGM_COMMON_XML_ELEMENT* {
         return ZYD_FILE_ASSISTANT::get_file_options_element(first_output_file(r));
     }},
    {"ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_", ZYD_CMD_OPT_OUTPUT_FILE, {{param(79), "449"}},
     [](PGM_COMMON_XML_ZYD_ZYD* r) -> PGM_COMMON_XML_ELEMENT* { return first_output_file(r)->ccert_options.at(0); }},
    {"ZYD_CMD_PARAM_OUTPUT_FILE_", ZYD_CMD_OPT_OUTPUT_FILE, {{param(79), "425"}},
     [](PGM_COMMON_XML_ZYD_ZYD* r) -> PGM_COMMON_XML_ELEMENT* { return first_output_file(r); }},
    {"ZYD_CMD_PARAM_BITSTREAM_PATH_", ZYD_CMD_OPT_BITSTREAM, {{param(163), "B"}, {param(119), "a.sof"}},
     [](PGM_COMMON_XML_ZYD_ZYD* r) -> PGM_COMMON_XML_ELEMENT* { return ZYD_FILE_ASSISTANT::get_path_element(r, "a.sof", "B"); }},
};

std::string lower(std::string text)
{
    // The cast to unsigned char is needed because tolower() is undefined for negative values other
    // than EOF, and a plain char may be negative.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Takes the allowed names from the translator's own lists and sends each through the full path:
// text, filed number, assistant, model attribute. A name that the translator accepts but the model
// spells differently, or a number that means another value there, fails here.
TEST_F(Translation, EveryAllowedNameOfAnEnumeratedOptionReachesItsAttribute)
{
    unsigned enumerated = 0;
    for (unsigned number = 0; number < PGM_COMMON_XML_ZYD_CMD_PARAM_COUNT; ++number)
    {
        // Null marks a parameter that is not enumerated; otherwise the text holds the allowed
        // names separated by "|".
        const char* allowed = zyd_cmd_internal::enumerated_option_values(param(number));
        if (allowed == nullptr)
            continue;
        ++enumerated;
        const std::string name = ZYD_DB::get_option_name(param(number));
        const std::string enumerator = PGM_COMMON_XML_ZYD_CMD_PARAM[number];
        const TARGET* target = nullptr;
        // rfind() with position 0 can match only at the start, so this is a test for a prefix. The
        // null check keeps the first match.
        for (const TARGET& t : TARGETS)
            if (target == nullptr && enumerator.rfind(t.prefix, 0) == 0)
                target = &t;
        // A new enumerated parameter outside the known prefixes stops the test here and needs a
        // new entry in the table.
        ASSERT_NE(target, nullptr) << enumerator;
        const std::string attribute = lower(enumerator.substr(std::string(target->prefix).size()));
        std::istringstream names(allowed);
        for (std::string value; std::getline(names, value, '|');)
        {
            // The values of one option would be duplicates of each other on a single framework.
            renew();
            // Typed in lower case, while the attribute is compared with the spelling in the list,
            // so this also shows that case does not matter for these values.
            ASSERT_TRUE(framework().collect_options(name + "=" + lower(value))) << name << " " << value;
            const auto& options = ACCESS::options(framework());
            // An enumerated name must file under exactly one group. Asserted rather than expected,
            // because the lines below read the first entry.
            ASSERT_EQ(options.size(), 1u);
            EXPECT_EQ(options[0].first, target->group);
            // The identity comes first and the collected pairs follow, so the element is named
            // before its attribute is set.
            ZYD_FILE_ASSISTANT::PARAMS params = target->identity;
            params.insert(params.end(), options[0].second.begin(), options[0].second.end());
            PGM_COMMON_XML_ZYD_ZYD root(PGM_COMMON_XML_ENUM_ZYD);
            ASSERT_TRUE(ZYD_FILE_ASSISTANT::set(&root, target->group, params)) << name << " " << value;
            PGM_COMMON_XML_ELEMENT* element = target->element(&root);
            ASSERT_NE(element, nullptr) << name;
            EXPECT_EQ(element->read_attribute_string(attribute), value) << name << " " << attribute;
        }
    }
    // Guards against an empty run: if the lists were no longer found, the loop would skip
    // everything and still pass. The count has to be changed along with the set of enumerated
    // parameters.
    EXPECT_EQ(enumerated, 18u);
}

// A settings file of the test's own, with nothing switched on until a test writes it.
class Gated : public CmdTest
{
protected:
    void SetUp() override
    {
        CmdTest::SetUp();
        // The process id keeps test programs that run side by side from sharing one settings file.
        m_path = testing::TempDir() + "cmd_settings_" + std::to_string(getpid()) + ".ini";
        // The last argument replaces a value already set in the environment, so the user's own
        // settings cannot open a gate.
        setenv("PGM_COMMON_INI_FILE", m_path.c_str(), 1);
        // Creates the file, so that the variable names an existing file with no settings in it.
        write("");
    }
    void TearDown() override
    {
        // Later tests in the same process must not be pointed at a file that is removed on the
        // next line.
        unsetenv("PGM_COMMON_INI_FILE");
        std::remove(m_path.c_str());
    }
    // The temporary stream is closed at the end of the statement, so the content is in the file
    // before the next call can read it. Truncating drops the settings of the previous write.
    void write(const std::string& content) { std::ofstream(m_path, std::ios::trunc) << content; }

    // Returns what list_options() prints. Capture starts just before the call and ends right after
    // it, so the text holds nothing else.
    std::string list()
    {
        testing::internal::CaptureStdout();
        framework().list_options();
        return testing::internal::GetCapturedStdout();
    }

    std::string m_path;
};

// A gate hides a name from the list but does not stop its translation: the option files the same
// pair in both rounds.
TEST_F(Gated, AGatedNameTranslatesWithItsGateOffOrOnButIsListedOnlyWhenOn)
{
    for (const char* settings : {"", "boolean.3 = on\n"})
    {
        // Written before the framework is renewed, so both it and the later listing run under this
        // round's settings.
        write(settings);
        renew();
        EXPECT_TRUE(framework().collect_options("enable_jtag_security=on")) << settings;
        EXPECT_EQ(filed(framework()), (std::vector<std::string>{"7 103 1"}));
        // The line break before the name and the blank after it make this match a whole name at
        // the start of a line, not a part of a longer name.
        const bool listed = list().find("\nenable_jtag_security ") != std::string::npos;
        // Listing is expected just when the settings text is not empty, which is the second round.
        EXPECT_EQ(listed, *settings != '\0') << settings;
    }
}

TEST_F(Gated, WithEveryGateOnTheListPrintsInFull)
{
    // Three gates are plain switches; the last one takes an end date in place of "on", far enough
    // ahead to stay open.
    write("boolean.3 = on\nboolean.6 = on\nboolean.7 = on\nencrypted_timing_boolean.1 = until 2999-12-31\n");
    const std::string text = list();
    EXPECT_TRUE(msg_capture::internal_errors().empty());
    // the three gated parameters without a description stand by their name alone
    for (const char* name : {"enable_test", "power_on_scheme", "disable_test"})
        EXPECT_NE(text.find(std::string("\n") + name + "\n\n"), std::string::npos) << name;
    // These names do have a description, so a blank follows the name where the ones above end
    // their line.
    for (const char* name : {"enable_spi_mode ", "fallback_address ", "force_ssmclk_to_use_ismclk "})
        EXPECT_NE(text.find(std::string("\n") + name), std::string::npos) << name;
    EXPECT_EQ(text.substr(text.size() - 3), "\n\n\n");
}

class CheckList : public CmdTest
{
};

// Two rules share one result: an entry still marked unused is a mismatch, and a used rsu_boot
// excludes other used options.
TEST_F(CheckList, UnusedOptionsAndRsuBoot)
{
    // The message is built from this part, the name of the conflicting option and the part below,
    // for example "mode, o|rsu_boot".
    const std::string EXCLUSIVE = "20544: Following options \"";
    const std::string MUST = ", o|rsu_boot\" must be exclusive to each other for a successful file generation.";
    const auto mismatch = [](const char* name) {
        return std::string("19513: Option \"") + name + "\" does not belong to any output file or secondary file(s).";
    };
    const struct
    {
        // Parameter 73 is rsu_boot. It conflicts with a used 41 or 15 but not with 156 and 160,
        // and left unused it is only a mismatch itself.
        std::map<unsigned, bool> list; // parameter, used
        bool result;
        // A conflict is reported once, with the lowest parameter: 15 and 138 beside 73 name only
        // mode. Mismatches come after it, one for each unused parameter, so password can appear
        // three times; a single used parameter of that name silences them.
        std::vector<std::string> posts;
    } cases[] = {
        {{}, true, {}},
        {{{71, true}, {15, true}}, true, {}},
        {{{71, false}}, false, {mismatch("hps")}},
        // a name shared with a used parameter counts as used
        {{{29, false}, {41, true}}, true, {}},
        {{{25, false}, {62, false}, {135, false}}, false, {mismatch("password"), mismatch("password"), mismatch("password")}},
        {{{25, false}, {62, false}, {135, true}}, true, {}},
        {{{41, true}, {73, true}}, false, {EXCLUSIVE + "bitswap" + MUST}},
        {{{73, true}, {156, true}, {160, true}}, true, {}},
        {{{15, true}, {73, true}, {138, true}}, false, {EXCLUSIVE + "mode" + MUST}},
        {{{73, false}, {138, true}}, false, {mismatch("rsu_boot")}},
        {{{41, true}, {71, false}, {73, true}}, false, {EXCLUSIVE + "bitswap" + MUST, mismatch("hps")}},
    };
    for (const auto& c : cases)
    {
        renew();
        // Sets the flags directly, without option texts, so that combinations can be tested which
        // translation alone would not produce.
        for (const auto& [number, used] : c.list)
            ACCESS::check_list(framework())[param(number)] = used;
        EXPECT_EQ(framework().check_option_check_list(), c.result) << c.list.size();
        EXPECT_EQ(posted(), c.posts);
    }
}

// The first call shows that set does not create a missing entry, since the add after it still
// reports a new one. A second add returns false, and set succeeds only once the entry exists.
TEST_F(CheckList, AddAndSetReportWhetherTheParameterWasThere)
{
    EXPECT_FALSE(framework().set_option_check_list(param(71)));
    EXPECT_TRUE(framework().add_option_check_list(param(71)));
    EXPECT_FALSE(framework().add_option_check_list(param(71)));
    EXPECT_TRUE(framework().set_option_check_list(param(71)));
    // at() would throw on a missing entry, where the index operator would quietly create one.
    EXPECT_TRUE(ACCESS::check_list(framework()).at(param(71)));
}

} // namespace
