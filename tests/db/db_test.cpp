/*
 * Holds the three lookup tables behind ZYD_DB, for configuration modes, output file types and
 * command parameters, to keys, values and texts written out here. Cast helpers turn plain numbers
 * into keys, which lets a test also ask for numbers that have no row: 9 and 25 for modes, 34 for
 * types and 200 for parameters. The row tests pin chosen cells and whole columns through the read
 * accessors. DbAccessors then walks the listed keys and ties each yes-or-no test to its read, so
 * what is pinned through one accessor also holds for the other. The last test leaves the tables
 * and moves single row records.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zyd_db.h"

namespace
{
// These casts also take numbers without a row, which the missing-key cases below rely on. Writing
// keys as numbers keeps the expected lists short and pins the numeric value of each key along with
// its row.
ZYD_FILE_TYPE type(unsigned n) { return static_cast<ZYD_FILE_TYPE>(n); }
PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param(unsigned n) { return static_cast<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM>(n); }
PGMIO_CONFIG_SCHEME scheme(unsigned n) { return static_cast<PGMIO_CONFIG_SCHEME>(n); }
// Takes an int where the three helpers above take an unsigned. It is used for file kinds that are
// given here by number, such as 225.
FIO_FILE_TYPE file_kind(int n) { return static_cast<FIO_FILE_TYPE>(n); }

// Turns a list of enum values into plain numbers, in the same order, so that it can be compared
// with a list of literals and a failure prints numbers. It relies on the implicit conversion of
// unscoped enums and would not compile for an enum class.
template <typename E>
std::vector<unsigned> numbers(const std::vector<E>& list)
{
    return std::vector<unsigned>(list.begin(), list.end());
}

// Collects the keys whose row meets the condition. The result is a sorted set, so the comparisons
// that use it don't depend on table order; DbKeys checks the order on its own.
template <typename KEY, typename PRED>
std::set<unsigned> keys_where(const std::vector<KEY>& keys, PRED pred)
{
    std::set<unsigned> found;
    for (KEY key : keys)
        if (pred(key))
            found.insert(key);
    return found;
}

// Each call fetches the key list anew. Loops over params() and types() therefore walk the tables
// in their own order, which differs from numeric order.
std::vector<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM> params() { return ZYD_DB::get_all_cmd_param_type_keys(); }
std::vector<ZYD_FILE_TYPE> types() { return ZYD_DB::get_all_output_file_type_keys(); }
} // namespace

TEST(DbKeys, SourceOrderOfTheThreeTables)
{
    // Comparing vectors makes the order count as well: 8 stands before 7 here, and 4, 5 and 6 come
    // last.
    EXPECT_EQ(numbers(ZYD_DB::get_all_config_mode_keys()),
              (std::vector<unsigned>{0, 1, 2, 3, 8, 7, 13, 20, 21, 22, 14, 10, 11, 12, 4, 5, 6}));
    EXPECT_EQ(numbers(types()), (std::vector<unsigned>{2,  0,  3,  4,  5,  6,  7,  8,  9,  10, 11, 19,
                                                       12, 13, 14, 15, 16, 17, 18, 26, 20, 21, 22, 23,
                                                       24, 25, 27, 28, 1,  29, 30, 31, 32, 33}));

    // The parameter list is too long to spell out whole, so it is checked in two ways: as a set of
    // numbers and as runs at given positions.
    const std::vector<unsigned> keys = numbers(params());
    // The size is asserted, not just expected, because the loop below builds iterators up to
    // position 164 and must not run on a shorter list.
    ASSERT_EQ(keys.size(), 164u);
    // 164 entries, all different and with a highest value of 163, leave just one possibility: each
    // number from 0 to 163 appears exactly once.
    EXPECT_EQ(std::set<unsigned>(keys.begin(), keys.end()).size(), 164u);
    EXPECT_EQ(*std::max_element(keys.begin(), keys.end()), 163u);
    // Maps a start position to the run of keys expected from there. The first two runs overlap in
    // key 85 at position 6, and the last one has 11 keys from 153 and so reaches the end at 164.
    // Positions 49 to 88 are in no run, so their order is left open and just their presence is
    // covered by the checks above.
    const std::map<std::size_t, std::vector<unsigned>> blocks = {
        {0, {0, 2, 3, 4, 5, 6, 85}},
        {6, {85, 81, 87, 84, 86, 83, 88, 82, 93, 89, 95, 92, 94, 91, 96, 90, 98, 100, 97,
             99, 117, 118, 108, 114, 113, 110, 111, 106, 102, 101, 107, 105, 103, 112, 116, 109, 104, 115}},
        {44, {119, 156, 138, 128, 153}},
        {89, {15, 14, 7, 8, 9, 10, 11, 13, 12, 80}},
        {99, {40, 41, 43, 47, 38, 42, 44, 45, 46, 39}},
        {109, {28, 29, 31, 35, 26, 30, 32, 33, 34, 27, 36, 37}},
        {121, {64, 65, 66, 71, 78, 79, 69, 74, 75, 70, 73, 68, 76, 72, 67, 77,
               61, 56, 59, 62, 54, 53, 55, 52, 57, 63, 60, 49, 58, 50, 51, 48}},
        {153, {21, 19, 18, 23, 17, 20, 22, 24, 25, 16, 1}},
    };
    for (const auto& [position, expected] : blocks)
        EXPECT_EQ(std::vector<unsigned>(keys.begin() + position, keys.begin() + position + expected.size()), expected)
            << "from position " << position;
}

// Callers may change what an accessor returns. Each part spoils a returned list or text and reads
// it again, so an accessor that handed out a reference to shared table data and let it be altered
// would fail here.
TEST(DbKeys, ReturnedListsAreIndependentCopies)
{
    // Mode 13 has 12 output types. Emptying the returned list must leave the next read with all
    // 12.
    std::vector<ZYD_FILE_TYPE> allowed = ZYD_DB::get_output_file_type(scheme(13));
    allowed.clear();
    EXPECT_EQ(ZYD_DB::get_output_file_type(scheme(13)).size(), 12u);

    std::vector<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM> keys = params();
    keys.erase(keys.begin());
    EXPECT_EQ(params().size(), 164u);

    // The same check for a text: the letter added to the returned copy must not show up in the
    // next read.
    std::string help = ZYD_DB::get_description(param(15));
    help += "x";
    EXPECT_EQ(ZYD_DB::get_description(param(15)), "Specifies the configuration mode.");
}

// A row with content, a row without content and a key without a row answer differently.
TEST(DbRows, ContentEmptyRowAndMissingKey)
{
    // The actual value is worked out while the table is built, so the loop further down just
    // compares and names the case that differs.
    struct CASE { const char* what; bool actual; bool expected; };
    // A test accessor answers "no" for a missing key whatever value it is asked about. For
    // parameter 200 both is_enabled(..., true) and is_enabled(..., false) are false, while the
    // empty row 36 answers true to the second. This is how a caller can tell a row that says no
    // from a row that isn't there.
    const CASE cases[] = {
        {"param with content is enabled", ZYD_DB::is_enabled(param(29), true), true},
        {"empty param row is disabled", ZYD_DB::is_enabled(param(36), false), true},
        {"missing param is no value", ZYD_DB::is_enabled(param(200), false), false},
        {"missing param is not enabled either", ZYD_DB::is_enabled(param(200), true), false},
        {"empty row kind is none", ZYD_DB::is_ini_type(param(36), PGM_COMMON_INI_TYPE_NONE), true},
        {"missing key kind is not none", ZYD_DB::is_ini_type(param(200), PGM_COMMON_INI_TYPE_NONE), false},
        {"empty row has empty option name", ZYD_DB::is_option_name(param(64), ""), true},
        {"missing key has no option name at all", ZYD_DB::is_option_name(param(200), ""), false},
        {"known type, flag clear", ZYD_DB::is_secondary(type(0), false), true},
        {"type 34 is no value", ZYD_DB::is_virtual_type(type(34), false), false},
        {"type 34 has no extension", ZYD_DB::is_fio_ext_enum(type(34), FIO_EXT_INVALID), false},
        {"disabled mode", ZYD_DB::is_enabled(scheme(1), false), true},
        {"scheme without row", ZYD_DB::is_enabled(scheme(9), false), false},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;

    // The kind read for a missing key is BOOLEAN and not NONE, so a missing parameter does not
    // read like an ungated one. Code that goes by the kind must know first that the row exists.
    EXPECT_EQ(ZYD_DB::get_ini_type(param(36)), PGM_COMMON_INI_TYPE_NONE);
    EXPECT_EQ(ZYD_DB::get_ini_type(param(200)), PGM_COMMON_INI_TYPE_BOOLEAN);
    // Five empty rows and the missing key 200 give the same answers to these reads. The reads
    // alone therefore cannot show whether a row exists; the test accessors above can.
    for (unsigned empty : {0u, 36u, 64u, 119u, 163u, 200u})
    {
        EXPECT_FALSE(ZYD_DB::get_enabled(param(empty))) << empty;
        EXPECT_EQ(ZYD_DB::get_description(param(empty)), "") << empty;
        EXPECT_TRUE(ZYD_DB::get_supported_family(param(empty)).empty()) << empty;
        EXPECT_EQ(ZYD_DB::get_ini_key(param(empty)), 0u) << empty;
    }
    // Mode 25 has a display name in PGMIO_CONFIG_SCHEME_STR but no row in the table, so having a
    // name does not mean that a mode can be looked up.
    for (unsigned missing : {9u, 25u})
    {
        EXPECT_EQ(ZYD_DB::get_xml_enum(scheme(missing)), PGM_COMMON_XML_ENUM__INVALID__);
        EXPECT_TRUE(ZYD_DB::get_output_file_type(scheme(missing)).empty());
        EXPECT_FALSE(ZYD_DB::supports_output_file_type(scheme(missing), type(0)));
    }
    // Type 34 is one past the highest key, 33, and its reads give the invalid extension, an empty
    // text and an empty list.
    EXPECT_EQ(ZYD_DB::get_fio_ext_enum(type(34)), FIO_EXT_INVALID);
    EXPECT_EQ(ZYD_DB::get_tooltip(type(34)), "");
    EXPECT_TRUE(ZYD_DB::get_file_category(type(34)).empty());
}

TEST(DbModes, Rows)
{
    // Being listed as a key does not make a mode usable: the table has 17 keys and 11 of them are
    // enabled.
    EXPECT_EQ(keys_where(ZYD_DB::get_all_config_mode_keys(), [](auto s) { return ZYD_DB::get_enabled(s); }),
              (std::set<unsigned>{0, 6, 7, 10, 11, 12, 13, 14, 20, 21, 22}));
    // Four modes share one XML value, so the way back from XML to a mode is not unique for FPP.
    for (unsigned s : {6u, 10u, 11u, 12u})
        EXPECT_EQ(ZYD_DB::get_xml_enum(scheme(s)), PGM_COMMON_XML_ENUM_FPP) << s;
    // These six are the disabled modes. They have neither an XML value nor device families, yet
    // their output type lists are filled, so a non-empty list must not be taken as a sign that the
    // mode is enabled.
    for (unsigned s : {1u, 2u, 3u, 4u, 5u, 8u})
    {
        EXPECT_EQ(ZYD_DB::get_xml_enum(scheme(s)), PGM_COMMON_XML_ENUM__INVALID__) << s;
        EXPECT_TRUE(ZYD_DB::get_config_device_family(scheme(s)).empty()) << s;
        EXPECT_FALSE(ZYD_DB::get_output_file_type(scheme(s)).empty()) << s;
    }
    EXPECT_EQ(ZYD_DB::get_xml_enum(scheme(14)), PGM_COMMON_XML_ENUM_INTERNAL);
    // The order of the list is part of the check: 3 stands before 2, and 19 before 5.
    EXPECT_EQ(numbers(ZYD_DB::get_output_file_type(scheme(0))), (std::vector<unsigned>{0, 3, 2, 19, 5, 20}));
    EXPECT_EQ(numbers(ZYD_DB::get_config_device_family(scheme(14))), (std::vector<unsigned>{73, 23}));

    struct CASE { unsigned scheme; unsigned type; bool allowed; };
    // The pairs are chosen so that one type is allowed in one mode and refused in another: 27 with
    // 13 but not 7, 19 with 3 but not 8, 16 with 20 but not 10. Mode 1 allows type 0 although it
    // is disabled, so membership does not look at the enabled flag.
    const CASE membership[] = {
        {13, 27, true}, {7, 27, false}, {1, 0, true}, {8, 19, false}, {3, 19, true},
        {20, 16, true}, {10, 16, false}, {14, 21, true}, {0, 21, false}, {7, 1, false},
    };
    for (const CASE& c : membership)
        EXPECT_EQ(ZYD_DB::supports_output_file_type(scheme(c.scheme), type(c.type)), c.allowed)
            << c.scheme << " " << c.type;
    // Mode 14 has the families 73 and 23, as read above. The test accessor is asked about one
    // family outside that list and one inside it.
    EXPECT_FALSE(ZYD_DB::supports_config_device_family(scheme(14), DEV_FAMILY_ASC));
    EXPECT_TRUE(ZYD_DB::supports_config_device_family(scheme(14), DEV_FAMILY_ZERKVARN));
    EXPECT_TRUE(ZYD_DB::is_xml_enum(scheme(0), PGM_COMMON_XML_ENUM_PS));
}

TEST(DbModes, DisplayNames)
{
    // The names are found by using the mode number as an array index, so inserting a name in the
    // middle would shift all later ones. The samples from both ends and the middle catch that.
    const std::map<unsigned, std::string> names = {
        {0, "1-bit Passive Serial"}, {6, "Fast Passive Parallel"}, {13, "Active Serial x4"},
        {18, "Single Internal Compressed Image with ERAM"}, {16, "Single Internal Image With ERAM"},
        {24, "SDMMC x8"}, {25, "Illegal Configuration Scheme"},
    };
    // EXPECT_STREQ compares the characters; comparing the two char pointers with EXPECT_EQ would
    // compare addresses.
    for (const auto& [s, name] : names)
        EXPECT_STREQ(PGMIO_CONFIG_SCHEME_STR[s], name.c_str()) << s;
    // 26 entries make index 25 the last valid one, and that slot holds the text for an illegal
    // scheme.
    EXPECT_EQ(std::size(PGMIO_CONFIG_SCHEME_STR), 26u);
}

// Each flag is checked as the full set of types that have it, so a flag set on one type too many
// fails just as a flag that is missing does.
TEST(DbTypes, FlagSets)
{
    const std::vector<ZYD_FILE_TYPE> keys = types();
    // Used for two columns: the types offered on the command line alone are the same ones that do
    // not depend on a mode. Types 32 and 33 are among them although they are disabled, so these
    // flags say nothing about the enabled state.
    const std::set<unsigned> eleven = {1, 22, 23, 24, 25, 28, 29, 30, 31, 32, 33};
    EXPECT_EQ(keys_where(keys, [](auto t) { return !ZYD_DB::get_enabled(t); }),
              (std::set<unsigned>{6, 7, 9, 10, 11, 12, 13, 32, 33}));
    EXPECT_EQ(keys_where(keys, [](auto t) { return ZYD_DB::get_virtual_type(t); }), (std::set<unsigned>{14, 15}));
    EXPECT_EQ(keys_where(keys, [](auto t) { return ZYD_DB::get_secondary(t); }), (std::set<unsigned>{20, 21, 27}));
    EXPECT_EQ(keys_where(keys, [](auto t) { return ZYD_DB::get_cmd_only(t); }), eleven);
    EXPECT_EQ(keys_where(keys, [](auto t) { return ZYD_DB::get_independent_of_mode(t); }), eleven);
    EXPECT_EQ(keys_where(keys, [](auto t) { return ZYD_DB::get_default_checked_state(t); }), (std::set<unsigned>{20}));
    EXPECT_EQ(keys_where(keys, [](auto t) { return ZYD_DB::get_no_input_file(t); }),
              (std::set<unsigned>{27, 28, 29, 30}));
    EXPECT_EQ(keys_where(keys, [](auto t) { return ZYD_DB::get_require_flash_loader(t); }),
              (std::set<unsigned>{4, 17}));
    EXPECT_EQ(keys_where(keys, [](auto t) { return ZYD_DB::get_has_option(t); }),
              (std::set<unsigned>{2, 8, 21, 24, 26}));
    // These are the disabled types without 32 and 33. Those two are disabled but keep an XML
    // value, so a valid XML value does not prove that a type is enabled.
    EXPECT_EQ(keys_where(keys, [](auto t) { return ZYD_DB::get_xml_enum(t) == PGM_COMMON_XML_ENUM__INVALID__; }),
              (std::set<unsigned>{6, 7, 9, 10, 11, 12, 13}));
    // Eight types share the .rbf extension, so an extension does not identify a type. The list
    // mode test below depends on this.
    EXPECT_EQ(keys_where(keys, [](auto t) { return ZYD_DB::is_fio_ext_enum(t, FIO_EXT_RBF); }),
              (std::set<unsigned>{0, 14, 15, 16, 19, 27, 28, 30}));
}

// The command line's list mode: enabled, neither virtual nor secondary, first type per extension.
TEST(DbTypes, ListModeLines)
{
    // Remembers the extensions that already have a line, so that a later type with the same
    // extension adds none.
    std::set<FIO_EXTENSION_TYPE> printed;
    std::vector<unsigned> lines;
    // The insertion comes last in the condition on purpose. A type that is disabled, virtual or
    // secondary stops the evaluation earlier and so does not use up its extension. For .rbf, type
    // 0 comes first in key order and gets the line, while 19, 16, 28 and 30 find the extension
    // taken and are left out.
    for (ZYD_FILE_TYPE t : types())
        if (ZYD_DB::get_enabled(t) && !ZYD_DB::get_virtual_type(t) && !ZYD_DB::get_secondary(t) &&
            printed.insert(ZYD_DB::get_fio_ext_enum(t)).second)
            lines.push_back(t);
    // The lines follow key order and not numeric order, so type 1 appears after 25. Reordering the
    // table can also change which type stands for a shared extension.
    EXPECT_EQ(lines, (std::vector<unsigned>{2, 0, 3, 4, 5, 8, 22, 23, 24, 25, 1, 29, 31}));
}

TEST(DbTypes, SpotRows)
{
    // One matching and one non-matching extension are tried on the same row, so an accessor that
    // answered true for everything would fail.
    EXPECT_TRUE(ZYD_DB::is_fio_ext_enum(type(2), FIO_EXT_HEXOUT));
    EXPECT_FALSE(ZYD_DB::is_fio_ext_enum(type(2), FIO_EXT_RBF));
    EXPECT_EQ(ZYD_DB::get_fio_ext_enum(type(33)), FIO_EXT_CHAIN);
    EXPECT_EQ(ZYD_DB::get_xml_enum(type(2)), PGM_COMMON_XML_ENUM_HEX);
    EXPECT_EQ(ZYD_DB::get_xml_enum(type(33)), PGM_COMMON_XML_ENUM_SPDM_CHAIN);
    // An empty input list and the no-input flag are separate facts. Type 14 lists no input files,
    // yet it is not marked as needing none, so the flag must be read and not inferred from the
    // list.
    EXPECT_TRUE(ZYD_DB::get_input_file_type(type(14)).empty());
    EXPECT_FALSE(ZYD_DB::get_no_input_file(type(14)));
    EXPECT_FALSE(ZYD_DB::supports_input_file_type(type(14), FIO_SOF_FILE));
    // The supported and the excluded families are separate columns: type 25 names this family as
    // excluded, type 27 names it as supported, and type 30 does not list it as supported.
    EXPECT_TRUE(ZYD_DB::supports_excluded_family(type(25), DEV_FAMILY_QALKREN));
    EXPECT_TRUE(ZYD_DB::supports_supported_family(type(27), DEV_FAMILY_QALKREN));
    EXPECT_FALSE(ZYD_DB::supports_supported_family(type(30), DEV_FAMILY_QALKREN));
    // The secondary types keep the order in which the table lists them. Type 4 gives 21, 20, 27,
    // so sorting the list would fail here.
    EXPECT_EQ(numbers(ZYD_DB::get_secondary_file_type(type(15))), (std::vector<unsigned>{16, 17, 18, 26}));
    EXPECT_EQ(numbers(ZYD_DB::get_secondary_file_type(type(4))), (std::vector<unsigned>{21, 20, 27}));
    EXPECT_EQ(numbers(ZYD_DB::get_config_device_family(type(5))), (std::vector<unsigned>{40, 10, 73, 23}));
    EXPECT_EQ(numbers(ZYD_DB::get_input_file_type(type(4))),
              (std::vector<unsigned>{76, 86, 41, 83, 55, 1, 224, 225, 228}));
    EXPECT_EQ(numbers(ZYD_DB::get_file_category(type(26))), (std::vector<unsigned>{4}));
    // Type 14 has one suffix for its own file and another for its child file. Type 15 has its own
    // child suffix, so the child's name depends on the parent type.
    EXPECT_EQ(ZYD_DB::get_file_name_suffix(type(14)), ".core");
    EXPECT_EQ(ZYD_DB::get_child_file_name_suffix(type(14)), ".periph");
    EXPECT_EQ(ZYD_DB::get_child_file_name_suffix(type(15)), ".hps");
    // A row without a suffix matches the empty text. A missing key would answer false to the same
    // question.
    EXPECT_TRUE(ZYD_DB::is_file_name_suffix(type(0), ""));
    // Both rows exist, but they have no tooltip, so an empty tooltip does not mean an unknown
    // type.
    for (unsigned t : {12u, 13u})
        EXPECT_EQ(ZYD_DB::get_tooltip(type(t)), "") << t;
}

TEST(DbTypes, TextsByteForByte)
{
    // Compared character for character, including spaces, brackets and capitals, so a small
    // wording change in the table shows up here and has to be made in both places.
    const std::map<unsigned, std::string> descriptions = {
        {0, "Raw Binary File (.rbf)"},
        {13, "Hexadecimal (Record-Format) Output File for ZKOE(4|8|16)/ZKO(4|8|16) (.hexout)"},
        {14, "Raw Binary File for CvP Core Configuration (.rbf)"},
        {25, "Encryption Key Programming File(.ekp)"},
        {26, "Raw Programming Data File (.rpd)"},
        {30, "Non-JTAG provision Raw Binary File (.rbf)"},
    };
    for (const auto& [t, text] : descriptions)
        EXPECT_EQ(ZYD_DB::get_description(type(t)), text) << t;
    EXPECT_EQ(ZYD_DB::get_tooltip(type(30)), "A binary file containing configuration data for use in Non-JTAG provisiooning.");
    // Built from adjacent literals that the compiler joins without adding anything, so the spaces
    // at the line ends, and the two spaces before "file type", belong to the expected text.
    const std::string rpd_tip = "A binary file containing flash programming data for use outside the Velmora Pellan "
                                "software to program the flash. A Raw Programming Data File is a subset of the "
                                "Programmer Object File (.pof) or JTAG Indirect Configuration File (.jic)  file type, "
                                "containing only flash binary programming data.";
    EXPECT_EQ(ZYD_DB::get_tooltip(type(8)), rpd_tip);
    // Type 21 has the same tooltip as type 8. It is checked through the test accessor, which
    // covers the comparison of a long text as well.
    EXPECT_TRUE(ZYD_DB::is_tooltip(type(21), rpd_tip));

    // The comparison is exact. A different case, a trailing space and a text cut short by two
    // characters are each refused, so neither a prefix match nor a trimmed comparison would pass.
    EXPECT_TRUE(ZYD_DB::is_description(type(0), "Raw Binary File (.rbf)"));
    EXPECT_FALSE(ZYD_DB::is_description(type(0), "raw binary file (.rbf)"));
    EXPECT_FALSE(ZYD_DB::is_description(type(0), "Raw Binary File (.rbf) "));
    EXPECT_FALSE(ZYD_DB::is_description(type(0), "Raw Binary File (.rb"));
}

TEST(DbParams, Counts)
{
    const std::vector<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM> keys = params();
    // Counting catches a row switched on or off by mistake without listing all 106 enabled
    // numbers. Of the 164 rows 58 are disabled.
    EXPECT_EQ(keys_where(keys, [](auto p) { return ZYD_DB::get_enabled(p); }).size(), 106u);
    // Hidden is not the same as disabled: each hidden row is also enabled, as the loop below
    // confirms, so code that shows parameters has to look at both flags.
    const std::set<unsigned> hidden = keys_where(keys, [](auto p) { return ZYD_DB::get_hidden(p); });
    EXPECT_EQ(hidden, (std::set<unsigned>{16, 22, 24, 38, 39, 42, 51, 58, 62, 68, 77, 135}));
    for (unsigned p : hidden)
        EXPECT_TRUE(ZYD_DB::get_enabled(param(p))) << p;
    // This column is empty in all rows. A first entry in it would fail here and call for a
    // decision about the expected value.
    EXPECT_TRUE(keys_where(keys, [](auto p) { return !ZYD_DB::get_hidden_supported_family(p).empty(); }).empty());

    // Groups the parameter numbers by option name. Rows without a name are left out, since they
    // would otherwise form one large group under the empty text.
    std::map<std::string, std::vector<unsigned>> by_name;
    for (auto p : keys)
        if (!ZYD_DB::get_option_name(p).empty())
            by_name[ZYD_DB::get_option_name(p)].push_back(p);
    // Counts rows, not names: a name used by three rows adds 3. The result, 107, is the number of
    // rows with a name, and the other 57 have none.
    std::size_t named = 0;
    std::set<std::string> shared;
    for (const auto& [name, rows] : by_name)
    {
        named += rows.size();
        if (rows.size() > 1)
            shared.insert(name);
    }
    EXPECT_EQ(named, 107u);
    // Ten names belong to more than one row, so a name given on the command line may stand for
    // several parameters. Code that stops at the first match could pick the wrong one.
    EXPECT_EQ(shared, (std::set<std::string>{"bitswap", "ccert_file", "entropy", "fw_source", "non_volatile_key",
                                             "password", "pem_file", "sdos_test_mode", "vek_file", "vky_file"}));
}

TEST(DbParams, Gates)
{
    // Maps each gated parameter to its kind and key, in that order. A map sorts by number, so the
    // comparison does not depend on table order.
    std::map<unsigned, std::pair<unsigned, unsigned>> gates;
    for (auto p : params())
    {
        // For rows without a gate the else branch demands the neutral pair, kind NONE and key 0. A
        // key left in a row whose gate flag is off would be caught there.
        if (ZYD_DB::get_enabled_by_ini(p))
            gates[p] = {ZYD_DB::get_ini_type(p), ZYD_DB::get_ini_key(p)};
        else
        {
            EXPECT_EQ(ZYD_DB::get_ini_type(p), PGM_COMMON_INI_TYPE_NONE) << p;
            EXPECT_EQ(ZYD_DB::get_ini_key(p), 0u) << p;
        }
    }
    // Several parameters can hang on one key: 109, 112 and 116 share key 6, and 104 and 115 share
    // key 1. Seven rows are gated in all.
    const std::map<unsigned, std::pair<unsigned, unsigned>> expected = {
        {103, {0, 3}}, {104, {2, 1}}, {109, {0, 6}}, {112, {0, 6}}, {114, {0, 7}}, {115, {2, 1}}, {116, {0, 6}},
    };
    EXPECT_EQ(gates, expected);
    EXPECT_TRUE(ZYD_DB::is_ini_key(param(114), 7));
    EXPECT_TRUE(ZYD_DB::is_enabled_by_ini(param(104), true));
}

// Rows with the same option name must keep their own number, visibility, help and file types. The
// first part finds the rows of a name, and the rest shows what tells them apart.
TEST(DbParams, SharedOptionNamesStayApart)
{
    struct CASE { const char* name; std::vector<unsigned> rows; };
    // Names used by one row stand beside shared ones, so the scan is also shown not to return too
    // much.
    const CASE cases[] = {
        {"password", {25, 62, 135}}, {"vky_file", {21, 52, 161}}, {"bitswap", {29, 41}},
        {"device", {117}},           {"count_dir", {40}},         {"ccert_file", {18, 159}},
    };
    for (const CASE& c : cases)
    {
        std::vector<unsigned> found;
        // Goes by number and not by key order, which keeps the result ascending. In key order 41
        // stands before 29, and "bitswap" would give {41, 29}.
        for (unsigned p = 0; p < 164; ++p)
            if (ZYD_DB::is_option_name(param(p), c.name))
                found.push_back(p);
        EXPECT_EQ(found, c.rows) << c.name;
    }
    // Of the three "password" rows, 25 is visible and the other two are hidden.
    EXPECT_FALSE(ZYD_DB::get_hidden(param(25)));
    EXPECT_TRUE(ZYD_DB::get_hidden(param(62)) && ZYD_DB::get_hidden(param(135)));
    // Rows with one name may share their help or not: 62 and 135 do, and so do 161 and 52, while
    // 161 and 21 differ although all three of 21, 52 and 161 are named "vky_file".
    EXPECT_EQ(ZYD_DB::get_description(param(62)), ZYD_DB::get_description(param(135)));
    EXPECT_NE(ZYD_DB::get_description(param(51)), ZYD_DB::get_description(param(22)));
    EXPECT_EQ(ZYD_DB::get_description(param(161)), ZYD_DB::get_description(param(52)));
    EXPECT_NE(ZYD_DB::get_description(param(161)), ZYD_DB::get_description(param(21)));

    // The two "bitswap" rows are told apart by output type: 29 goes with type 21 and 41 with type
    // 26. Neither accepts the output type tested against it as the opposite case.
    EXPECT_TRUE(ZYD_DB::supports_supported_output_file_type(param(29), type(21)));
    EXPECT_FALSE(ZYD_DB::supports_supported_output_file_type(param(29), type(8)));
    EXPECT_TRUE(ZYD_DB::supports_supported_output_file_type(param(41), type(26)));
    EXPECT_FALSE(ZYD_DB::supports_supported_output_file_type(param(41), type(21)));
}

TEST(DbParams, SpotRows)
{
    // Output type 0 is RBF, a real entry.
    for (unsigned p : {73u, 76u})
    {
        // A list with the single number 0 has one entry. Treating 0 as an end mark or as "none"
        // would turn it into an empty list.
        EXPECT_EQ(numbers(ZYD_DB::get_supported_output_file_type(param(p))), (std::vector<unsigned>{0})) << p;
        EXPECT_EQ(numbers(ZYD_DB::get_supported_input_file_type(param(p))), (std::vector<unsigned>{76})) << p;
    }
    // The dependency may ask for certain values of the other parameter: 154 accepts ON and refuses
    // OFF.
    EXPECT_TRUE(ZYD_DB::supports_dependent_param_enum_value(param(154), PGM_COMMON_XML_ENUM_ON));
    EXPECT_FALSE(ZYD_DB::supports_dependent_param_enum_value(param(154), PGM_COMMON_XML_ENUM_OFF));
    // An empty value list beside a filled parameter list, as in 159 and 127, means that the row
    // names a parameter it depends on without naming a value for it.
    EXPECT_TRUE(ZYD_DB::get_dependent_param_enum_value(param(159)).empty());
    EXPECT_TRUE(ZYD_DB::supports_dependent_param(param(159), param(160)));
    EXPECT_TRUE(ZYD_DB::get_dependent_param_enum_value(param(127)).empty());
    EXPECT_EQ(numbers(ZYD_DB::get_dependent_param(param(127))), (std::vector<unsigned>{121}));
    EXPECT_EQ(numbers(ZYD_DB::get_dependent_param(param(150))), (std::vector<unsigned>{134}));
    EXPECT_EQ(numbers(ZYD_DB::get_dependent_param(param(124))), (std::vector<unsigned>{125}));
    // The exclusion is entered in both rows, so it is found from either side. Parameter 138 shows
    // that a neighbouring number is not excluded along with 139.
    EXPECT_TRUE(ZYD_DB::supports_exclusive_param(param(128), param(139)));
    EXPECT_TRUE(ZYD_DB::supports_exclusive_param(param(139), param(128)));
    EXPECT_FALSE(ZYD_DB::supports_exclusive_param(param(128), param(138)));
    // Each comparison yields false or true and so adds 0 or 1. The lists are compared with their
    // order, so a row with 144 before 139 would not count.
    std::size_t on_encryption = 0;
    for (auto p : params())
        on_encryption += ZYD_DB::get_dependent_param(p) == std::vector{param(139), param(144)};
    EXPECT_EQ(on_encryption, 16u);

    // The encryption switch: enabled, rules, but no name and no help.
    EXPECT_TRUE(ZYD_DB::get_enabled(param(139)));
    // The answer is true because the row exists and its name is empty. A missing key would give
    // false, so this also shows that 139 has a row.
    EXPECT_TRUE(ZYD_DB::is_option_name(param(139), ""));
    EXPECT_EQ(ZYD_DB::get_description(param(139)), "");
    // Disabled rows keep their content.
    EXPECT_FALSE(ZYD_DB::get_enabled(param(35)));
    EXPECT_EQ(ZYD_DB::get_description(param(35)), "Specifies the PUF start address of the file content.");
    EXPECT_TRUE(ZYD_DB::supports_supported_family(param(35), DEV_FAMILY_QALKREN));
    EXPECT_EQ(ZYD_DB::get_option_name(param(153)), "bitstream_decompression_during_pr");
    // The lists of 124 and 129 differ in one family, 73 at the end of the second. Comparing both
    // in full keeps them from being merged by mistake.
    EXPECT_EQ(numbers(ZYD_DB::get_excluded_family(param(124))), (std::vector<unsigned>{49, 28, 23, 16}));
    EXPECT_EQ(numbers(ZYD_DB::get_excluded_family(param(129))), (std::vector<unsigned>{49, 28, 23, 16, 73}));
    // Twelve neighbouring numbers share one family, so a loop covers them. The upper bound, 100,
    // is included.
    for (unsigned p = 89; p <= 100; ++p)
        EXPECT_EQ(numbers(ZYD_DB::get_supported_family(param(p))), (std::vector<unsigned>{28})) << p;
    EXPECT_EQ(numbers(ZYD_DB::get_supported_family(param(47))), (std::vector<unsigned>{49, 28}));
    EXPECT_EQ(numbers(ZYD_DB::get_supported_family(param(38))), (std::vector<unsigned>{28, 23}));
    EXPECT_FALSE(ZYD_DB::supports_supported_family(param(137), DEV_FAMILY_QALKREN));
    // Kind 225 is accepted for parameter 6 while a HEX file is refused, which shows that the
    // column is read for this row and not just found to be non-empty.
    EXPECT_TRUE(ZYD_DB::supports_supported_input_file_type(param(6), file_kind(225)));
    EXPECT_FALSE(ZYD_DB::supports_supported_input_file_type(param(6), FIO_HEX_FILE));
    EXPECT_TRUE(ZYD_DB::supports_supported_input_file_type(param(3), FIO_IMG_FILE));
    EXPECT_EQ(numbers(ZYD_DB::get_supported_input_file_type(param(135))), (std::vector<unsigned>{219}));
    // The same parameter is asked about two neighbouring types, 4 and 5, so an answer shifted by
    // one would be noticed.
    EXPECT_TRUE(ZYD_DB::supports_supported_output_file_type(param(80), type(4)));
    EXPECT_FALSE(ZYD_DB::supports_supported_output_file_type(param(80), type(5)));
    EXPECT_EQ(ZYD_DB::get_option_name(param(3)), "");
    EXPECT_EQ(ZYD_DB::get_option_name(param(118)), "");
    // These three are gated rows, as the Gates test lists them, and they have no help text. Code
    // that prints help has to cope with an empty one.
    for (unsigned p : {114u, 104u, 115u})
        EXPECT_EQ(ZYD_DB::get_description(param(p)), "") << p;
    EXPECT_EQ(ZYD_DB::get_option_name(param(16)), "efuse_write_disable");
}

TEST(DbParams, HelpTextsByteForByte)
{
    // The texts are pinned exactly as the table holds them, down to double spaces and the space at
    // the end of 143. Changing the wording in the table means changing it here too.
    const std::map<unsigned, std::string> help = {
        {16, "Specify to enable virtual fusing. efuse_write_diasble=ON|OFF(default)"},
        {34, "Specifies the operation of  Serial Vector Format file (*.svf). operation = P|V|PB"},
        {46, "Specifies the operation of Serial Vector Format file (*.svf). operation = P|V|PV"},
        {51, "Specifies the cryto validation mode."},
        {75, "Specifies the helper device of user public key (*.vky), user encryption key (*.vek) and fuse (*.fuse)  "
             "programming. helper_device=3KQ450JT4R1"},
        {143, "Specifies the binary file (*.rbf) containing the decision image bitstream for remote system upgrade. "},
        {155, "Generates RSU upgrade bitstream containing only DCMF. Firmware_only=ON|OFF"},
        {133, "Specify verification file for pmsf"},
    };
    for (const auto& [p, text] : help)
        EXPECT_EQ(ZYD_DB::get_description(param(p)), text) << p;
    const std::string auth = ZYD_DB::get_description(param(48));
    // For the two longest texts a fragment is searched for, so the rest of their wording is not
    // pinned by this test.
    EXPECT_NE(auth.find("object  for external authentication.The value"), std::string::npos);
    EXPECT_NE(ZYD_DB::get_description(param(61)).find("UDS_IID_PUF_WRAPPED_AES_KEY |BBRAM_WRAPPED_AES_KEY"),
              std::string::npos);
    // This is the text of 143 without its final space. It has to be refused, which shows that
    // trailing spaces are not trimmed before the comparison.
    EXPECT_FALSE(ZYD_DB::is_description(
        param(143), "Specifies the binary file (*.rbf) containing the decision image bitstream for remote system upgrade."));
}

namespace
{
// Each value, membership and text test must read the same column as its read accessor. The row
// tests above check the reads and only a few of the tests, so a test wired to another column
// would go unnoticed there.
template <typename T>
T other_than(T value) { return static_cast<T>(value + 1); }
// The general form adds 1 to the value, which fails for bool: true + 1 is 2 and converts back to
// true. As an ordinary function, this overload is preferred to the template for a bool argument.
bool other_than(bool value) { return !value; }

// Asks each key about the value it holds, which must match, and about a different one, which must
// not. A test wired to another column fails as soon as the two columns differ in some row.
template <typename KEY, typename T>
void expect_value_test_matches_read(const char* name, const std::vector<KEY>& keys, KEY missing,
                                    bool (*is)(KEY, T), T (*get)(KEY))
{
    for (KEY key : keys)
    {
        const T stored = get(key);
        EXPECT_TRUE(is(key, stored)) << name << " " << key;
        EXPECT_FALSE(is(key, other_than(stored))) << name << " " << key;
    }
    // For a missing key the read still returns some default. The test accessor must refuse even
    // that value, so that a default is not mistaken for stored content.
    EXPECT_FALSE(is(missing, get(missing))) << name;
}

// Compares the test accessor with a search through the list for each value, so entries that are
// wrongly accepted are found as well as entries that are wrongly refused.
template <typename KEY, typename T>
void expect_membership_matches_read(const char* name, const std::vector<KEY>& keys, KEY missing,
                                    bool (*supports)(KEY, T), std::vector<T> (*get)(KEY))
{
    for (KEY key : keys)
    {
        const std::vector<T> stored = get(key);
        // The range covers the codes written out in these tests, of which 228 is the highest. A
        // table entry of 300 or more would not be tried, so the bound must grow if such codes are
        // added.
        for (unsigned value = 0; value < 300; ++value)
            EXPECT_EQ(supports(key, static_cast<T>(value)),
                      std::find(stored.begin(), stored.end(), static_cast<T>(value)) != stored.end())
                << name << " " << key << " " << value;
    }
    // One value is enough here, the zero of the type. It is a real entry in some lists, such as
    // output type 0, and a missing key must refuse it all the same.
    EXPECT_FALSE(supports(missing, T{})) << name;
}

// The stored text must match and the same text with one letter added must not. The second check
// also works for rows whose text is empty, where it asks about "x".
template <typename KEY>
void expect_text_test_matches_read(const char* name, const std::vector<KEY>& keys, KEY missing,
                                   bool (*is)(KEY, std::string), std::string (*get)(KEY))
{
    for (KEY key : keys)
    {
        EXPECT_TRUE(is(key, get(key))) << name << " " << key;
        EXPECT_FALSE(is(key, get(key) + "x")) << name << " " << key;
    }
    // The empty text is the critical question for a missing key, because its reads return an empty
    // text too.
    EXPECT_FALSE(is(missing, "")) << name;
}
} // namespace

// Goes through the accessor pairs of the three tables. A new column needs an entry here, otherwise
// its test accessor is not compared with its read. The names in the first argument appear in
// failure messages.
TEST(DbAccessors, TestsReadTheSameColumnAsTheirReads)
{
    using DB = ZYD_DB;
    using S = PGMIO_CONFIG_SCHEME;
    using T = ZYD_FILE_TYPE;
    using P = PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM;
    const auto modes = DB::get_all_config_mode_keys();
    // One number without a row for each table, used as the missing key in all checks of that
    // table.
    const S no_mode = scheme(9);
    const T no_type = type(34);
    const P no_param = param(200);

    // The template arguments are written out because is_enabled and get_enabled are overloaded for
    // modes, types and parameters. They fix the function pointer types, and those pick the
    // overload.
    expect_value_test_matches_read<S, bool>("mode enabled", modes, no_mode, DB::is_enabled, DB::get_enabled);
    expect_value_test_matches_read<S, PGM_COMMON_XML_ENUM>("mode xml_enum", modes, no_mode, DB::is_xml_enum,
                                                           DB::get_xml_enum);
    expect_membership_matches_read<S, ZYD_FILE_TYPE>("mode output_file_type", modes, no_mode,
                                                     DB::supports_output_file_type, DB::get_output_file_type);
    expect_membership_matches_read<S, DEV_FAMILY_ENUM>("mode config_device_family", modes, no_mode,
                                                       DB::supports_config_device_family,
                                                       DB::get_config_device_family);

    // The member types do the same job as the written-out template arguments: storing
    // DB::is_enabled in a pointer that takes a T selects the overload for file types.
    struct BOOL_COLUMN { const char* name; bool (*is)(T, bool); bool (*get)(T); };
    const BOOL_COLUMN type_flags[] = {
        {"enabled", DB::is_enabled, DB::get_enabled},
        {"virtual_type", DB::is_virtual_type, DB::get_virtual_type},
        {"secondary", DB::is_secondary, DB::get_secondary},
        {"cmd_only", DB::is_cmd_only, DB::get_cmd_only},
        {"independent_of_mode", DB::is_independent_of_mode, DB::get_independent_of_mode},
        {"default_checked_state", DB::is_default_checked_state, DB::get_default_checked_state},
        {"no_input_file", DB::is_no_input_file, DB::get_no_input_file},
        {"require_flash_loader", DB::is_require_flash_loader, DB::get_require_flash_loader},
        {"has_option", DB::is_has_option, DB::get_has_option},
    };
    for (const BOOL_COLUMN& c : type_flags)
        expect_value_test_matches_read<T, bool>(c.name, types(), no_type, c.is, c.get);
    expect_value_test_matches_read<T, PGM_COMMON_XML_ENUM>("xml_enum", types(), no_type, DB::is_xml_enum,
                                                           DB::get_xml_enum);
    expect_value_test_matches_read<T, FIO_EXTENSION_TYPE>("fio_ext_enum", types(), no_type, DB::is_fio_ext_enum,
                                                          DB::get_fio_ext_enum);
    expect_membership_matches_read<T, ZYD_FILE_TYPE>("secondary_file_type", types(), no_type,
                                                     DB::supports_secondary_file_type, DB::get_secondary_file_type);
    expect_membership_matches_read<T, FIO_FILE_TYPE>("input_file_type", types(), no_type,
                                                     DB::supports_input_file_type, DB::get_input_file_type);
    // The three family columns have the same signature, so exchanging two of them would compile
    // without complaint. The comparison by value is what notices it.
    struct FAMILY_COLUMN { const char* name; bool (*supports)(T, DEV_FAMILY_ENUM); std::vector<DEV_FAMILY_ENUM> (*get)(T); };
    const FAMILY_COLUMN type_families[] = {
        {"config_device_family", DB::supports_config_device_family, DB::get_config_device_family},
        {"supported_family", DB::supports_supported_family, DB::get_supported_family},
        {"excluded_family", DB::supports_excluded_family, DB::get_excluded_family},
    };
    for (const FAMILY_COLUMN& c : type_families)
        expect_membership_matches_read<T, DEV_FAMILY_ENUM>(c.name, types(), no_type, c.supports, c.get);
    expect_membership_matches_read<T, ZYD_FILE_CATEGORY>("file_category", types(), no_type,
                                                         DB::supports_file_category, DB::get_file_category);
    // The text accessors take their text by value as std::string, and the pointer type has to say
    // so exactly, since function pointers with other parameter types do not convert.
    struct TEXT_COLUMN { const char* name; bool (*is)(T, std::string); std::string (*get)(T); };
    const TEXT_COLUMN type_texts[] = {
        {"description", DB::is_description, DB::get_description},
        {"file_name_suffix", DB::is_file_name_suffix, DB::get_file_name_suffix},
        {"child_file_name_suffix", DB::is_child_file_name_suffix, DB::get_child_file_name_suffix},
        {"tooltip", DB::is_tooltip, DB::get_tooltip},
    };
    for (const TEXT_COLUMN& c : type_texts)
        expect_text_test_matches_read<T>(c.name, types(), no_type, c.is, c.get);

    // The parameter keys are fetched once and used for all the checks that follow.
    const auto keys = params();
    expect_value_test_matches_read<P, bool>("param enabled", keys, no_param, DB::is_enabled, DB::get_enabled);
    expect_value_test_matches_read<P, bool>("hidden", keys, no_param, DB::is_hidden, DB::get_hidden);
    expect_value_test_matches_read<P, bool>("enabled_by_ini", keys, no_param, DB::is_enabled_by_ini,
                                            DB::get_enabled_by_ini);
    expect_value_test_matches_read<P, PGM_COMMON_INI_TYPE>("ini_type", keys, no_param, DB::is_ini_type,
                                                           DB::get_ini_type);
    expect_value_test_matches_read<P, std::uint32_t>("ini_key", keys, no_param, DB::is_ini_key, DB::get_ini_key);
    // Key and value have the same type here, since these lists hold parameters. The values tried
    // go up to 299 and so include numbers without a row, which must be refused.
    expect_membership_matches_read<P, P>("dependent_param", keys, no_param, DB::supports_dependent_param,
                                         DB::get_dependent_param);
    expect_membership_matches_read<P, PGM_COMMON_XML_ENUM>("dependent_param_enum_value", keys, no_param,
                                                           DB::supports_dependent_param_enum_value,
                                                           DB::get_dependent_param_enum_value);
    expect_membership_matches_read<P, P>("exclusive_param", keys, no_param, DB::supports_exclusive_param,
                                         DB::get_exclusive_param);
    struct PARAM_FAMILY_COLUMN { const char* name; bool (*supports)(P, DEV_FAMILY_ENUM); std::vector<DEV_FAMILY_ENUM> (*get)(P); };
    // The column hidden_supported_family is empty in all rows, so its check amounts to showing
    // that all values tried are refused.
    const PARAM_FAMILY_COLUMN param_families[] = {
        {"supported_family", DB::supports_supported_family, DB::get_supported_family},
        {"hidden_supported_family", DB::supports_hidden_supported_family, DB::get_hidden_supported_family},
        {"excluded_family", DB::supports_excluded_family, DB::get_excluded_family},
    };
    for (const PARAM_FAMILY_COLUMN& c : param_families)
        expect_membership_matches_read<P, DEV_FAMILY_ENUM>(c.name, keys, no_param, c.supports, c.get);
    expect_membership_matches_read<P, FIO_FILE_TYPE>("supported_input_file_type", keys, no_param,
                                                     DB::supports_supported_input_file_type,
                                                     DB::get_supported_input_file_type);
    expect_membership_matches_read<P, ZYD_FILE_TYPE>("supported_output_file_type", keys, no_param,
                                                     DB::supports_supported_output_file_type,
                                                     DB::get_supported_output_file_type);
    expect_text_test_matches_read<P>("option_name", keys, no_param, DB::is_option_name, DB::get_option_name);
    expect_text_test_matches_read<P>("param description", keys, no_param, DB::is_description, DB::get_description);
}

TEST(DbRecords, MoveTakesListsAndTextsAndEmptiesTheSource)
{
    // Each list and text gets at least one entry, so finding it empty afterwards shows that it was
    // moved and not that it was empty from the start.
    ZYD_DB_CMD_PARAM_DATA source(true, true, {ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING}, {PGM_COMMON_XML_ENUM_ON},
                                 {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION}, "name", "help", {DEV_FAMILY_ASC},
                                 {DEV_FAMILY_ZKO1}, {DEV_FAMILY_ZKO2}, {FIO_SOF_FILE}, {ZYD_RBF_FILE_TYPE}, true,
                                 PGM_COMMON_INI_TYPE_ENCRYPTED_TIMING_BOOLEAN, 1);
    const ZYD_DB_CMD_PARAM_DATA moved(std::move(source));
    EXPECT_EQ(moved.option_name, "name");
    EXPECT_EQ(moved.description, "help");
    EXPECT_EQ(moved.supported_output_file_type, std::vector<ZYD_FILE_TYPE>{ZYD_RBF_FILE_TYPE});
    // A plain number is copied by a move, so just the new record's value is checked and nothing is
    // said about the source.
    EXPECT_EQ(moved.ini_key, 1u);
    // The source is read after the move on purpose. The standard leaves a moved-from string in a
    // valid but unspecified state, so being empty is a promise of the record that this test pins.
    EXPECT_TRUE(source.option_name.empty() && source.description.empty());
    EXPECT_TRUE(source.dependent_param.empty() && source.dependent_param_enum_value.empty() &&
                source.exclusive_param.empty() && source.supported_family.empty() &&
                source.hidden_supported_family.empty() && source.excluded_family.empty() &&
                source.supported_input_file_type.empty() && source.supported_output_file_type.empty());

    // The same check for the record of an output file type. Its texts are single letters, which
    // short-string storage keeps inside the object, so they would not be emptied just by handing
    // over a heap pointer.
    ZYD_DB_OUTPUT_FILE_TYPE_DATA type_row(true, false, false, false, false, false, {ZYD_MAP_FILE_TYPE}, false,
                                          {FIO_SOF_FILE}, {DEV_FAMILY_ASC}, {DEV_FAMILY_ASC}, {DEV_FAMILY_ASC},
                                          {ZYD_FILE_CATEGORY_4}, "d", false, false, PGM_COMMON_XML_ENUM_RBF,
                                          FIO_EXT_RBF, "s", "c", "t");
    const ZYD_DB_OUTPUT_FILE_TYPE_DATA type_moved(std::move(type_row));
    EXPECT_EQ(type_moved.tooltip, "t");
    EXPECT_TRUE(type_row.description.empty() && type_row.tooltip.empty() && type_row.file_name_suffix.empty() &&
                type_row.child_file_name_suffix.empty() && type_row.secondary_file_type.empty() &&
                type_row.input_file_type.empty() && type_row.file_category.empty());
}
