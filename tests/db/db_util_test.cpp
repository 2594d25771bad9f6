/*
 * Checks the lookups, list combinations and settings gate of ZYD_DB_UTIL against tables of plain
 * numbers. Small helpers turn those numbers into enum values and turn results back into unsigned
 * lists, so vector comparisons also pin the order of the results. The gate tests write a settings
 * file through their fixture, call the gate, then inspect the log of settings reads. They count
 * calls exactly, so each has to start with an empty log and no settings switched on.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "msg_capture.h"
#include "settings_file.h"
#include "zyd_db_util.h"

// Reaches the gate's reading of one setting, for the kinds that no table row carries.
struct ZYD_DB_UTIL_TEST_ACCESS
{
    static bool is_ini_setting_on(PGM_COMMON_INI_TYPE kind, std::uint32_t key)
    {
        return ZYD_DB_UTIL::is_ini_setting_on(kind, key);
    }
};

namespace
{
ZYD_FILE_TYPE type(unsigned n) { return static_cast<ZYD_FILE_TYPE>(n); }
PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param(unsigned n) { return static_cast<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM>(n); }
DEV_FAMILY_ENUM family(unsigned n) { return static_cast<DEV_FAMILY_ENUM>(n); }

// Keeps the given order and any duplicates, which cases such as {20, 20} and {4, 15} against {15,
// 4} depend on.
std::vector<ZYD_FILE_TYPE> types(std::initializer_list<unsigned> numbers)
{
    std::vector<ZYD_FILE_TYPE> list;
    for (unsigned n : numbers)
        list.push_back(type(n));
    return list;
}

// Works for unscoped enums only, because each element reaches unsigned by implicit conversion.
template <typename E>
std::vector<unsigned> numbers(const std::vector<E>& list)
{
    return std::vector<unsigned>(list.begin(), list.end());
}

struct LIST_CASE
{
    std::vector<ZYD_FILE_TYPE> input;
    // Compared element by element, so a right set of values in the wrong order still fails.
    std::vector<unsigned> expected;
};
} // namespace

TEST(DbUtilFamilies, FixedLists)
{
    std::set<unsigned> supported, configuration;
    // Scanning every number below 100 also catches a family wrongly added to either list, not just
    // one that went missing.
    for (unsigned f = 0; f < 100; ++f)
    {
        if (ZYD_DB_UTIL::is_supported_family(family(f)))
            supported.insert(f);
        if (ZYD_DB_UTIL::is_configuration_family(family(f)))
            configuration.insert(f);
    }
    EXPECT_EQ(supported, (std::set<unsigned>{10, 16, 23, 28, 48, 49, 63, 73}));
    EXPECT_EQ(configuration, (std::set<unsigned>{10, 25, 26, 40, 70}));
}

TEST(DbUtilLookup, WordsTakeTheLastMatch)
{
    struct CASE { unsigned word; unsigned expected; };
    // 34 is the answer when no type is found, as for 9999.
    const CASE cases[] = {
        {0, 13},   {340, 2},  {425, 0},  {452, 32}, {454, 33}, {446, 1},   {444, 27},
        {443, 34}, {447, 34}, {448, 34}, {453, 34}, {418, 34}, {522, 34}, {9999, 34},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(ZYD_DB_UTIL::get_zyd_file_type_enum(static_cast<PGM_COMMON_XML_ENUM>(c.word)), c.expected)
            << c.word;
    // Every type with a word of its own is found again by it.
    for (ZYD_FILE_TYPE t : ZYD_DB::get_all_output_file_type_keys())
    {
        // Types without a word are skipped, since nothing could lead back to them. If two types
        // shared a word, the last match would win and this check would fail for the earlier one.
        if (ZYD_DB::get_xml_enum(t) != PGM_COMMON_XML_ENUM__INVALID__)
        {
            EXPECT_EQ(ZYD_DB_UTIL::get_zyd_file_type_enum(ZYD_DB::get_xml_enum(t)), t) << t;
        }
    }
}

TEST(DbUtilLookup, ExtensionsTakeTheLastMatch)
{
    struct CASE { unsigned extension; unsigned expected; };
    const CASE cases[] = {
        {86, 18}, {90, 13}, {92, 30}, {95, 11}, {107, 21}, {109, 17},
        {64, 32}, {257, 29}, {85, 1}, {0, 34}, {247, 34},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(ZYD_DB_UTIL::get_zyd_file_type_enum(static_cast<FIO_EXTENSION_TYPE>(c.extension)), c.expected)
            << c.extension;
}

TEST(DbUtilTypes, HasParent)
{
    std::set<unsigned> children;
    // The upper bound is inclusive, so 34, the not-found answer of the lookups, is also shown to
    // have no parent.
    for (unsigned t = 0; t <= 34; ++t)
        if (ZYD_DB_UTIL::has_parent(type(t)))
            children.insert(t);
    EXPECT_EQ(children, (std::set<unsigned>{16, 17, 18, 20, 21, 26, 27}));
}

TEST(DbUtilTypes, CategoryMembership)
{
    EXPECT_TRUE(ZYD_DB_UTIL::is_supported_file_category(type(0), ZYD_FILE_CATEGORY_11));
    EXPECT_FALSE(ZYD_DB_UTIL::is_supported_file_category(type(0), ZYD_FILE_CATEGORY_13));
    EXPECT_TRUE(ZYD_DB_UTIL::is_supported_file_category(type(26), ZYD_FILE_CATEGORY_4));
    EXPECT_FALSE(ZYD_DB_UTIL::is_supported_file_category(type(34), ZYD_FILE_CATEGORY_0));
}

TEST(DbUtilTypes, SecondaryAndPrimary)
{
    // Despite the name, the results are joined, not intersected: 4 alone gives 21, 20, 27, and
    // adding 15 brings in 16, 17, 18 and 26. Swapping the inputs leaves the order unchanged, and
    // 17 and 18 add nothing to what 5 gives.
    const LIST_CASE secondary[] = {
        {types({4}), {21, 20, 27}},
        {types({4, 15}), {16, 17, 18, 21, 20, 26, 27}},
        {types({15, 4}), {16, 17, 18, 21, 20, 26, 27}},
        {types({5, 17, 18}), {21, 20}},
        {types({0, 2}), {}},
        {{}, {}},
    };
    for (const LIST_CASE& c : secondary)
        EXPECT_EQ(numbers(ZYD_DB_UTIL::get_common_secondary_file_types(c.input)), c.expected);

    // A child is dropped when its parent is listed too, so {4, 20, 21} leaves 4, while 20 on its
    // own stays. Duplicates are not merged: both 20s go when 4 is present, and both stay when it
    // is not.
    const LIST_CASE primary[] = {
        {types({4, 20, 21}), {4}},   {types({14, 16, 17}), {14}}, {types({20}), {20}},
        {types({4, 20, 20, 21}), {4}}, {types({20, 20}), {20, 20}}, {types({0, 34}), {0, 34}},
        {{}, {}},
    };
    for (const LIST_CASE& c : primary)
        EXPECT_EQ(numbers(ZYD_DB_UTIL::get_primary_file_types(c.input)), c.expected);
}

TEST(DbUtilModes, EnabledInKeyVectorOrder)
{
    // The expected order is not numeric, so sorting the modes would break this test.
    EXPECT_EQ(numbers(ZYD_DB_UTIL::get_enabled_config_modes()),
              (std::vector<unsigned>{0, 7, 13, 20, 21, 22, 14, 10, 11, 12, 6}));
}

TEST(DbUtilCommon, FileCategories)
{
    // Here only categories shared by every input remain: 0 has 11 and 4 has 13, so together they
    // give nothing. Repeating a type changes nothing, and an empty input gives an empty list, not
    // every category.
    const LIST_CASE cases[] = {
        {types({0, 14}), {11}}, {types({4, 17}), {13}}, {types({0, 4}), {}},   {types({4, 20}), {}},
        {types({4, 4}), {13}},  {types({2, 16}), {0, 1, 11, 12}},          {types({8, 26}), {4}},
        {types({0, 34}), {}},   {{}, {}},
    };
    for (const LIST_CASE& c : cases)
        EXPECT_EQ(numbers(ZYD_DB_UTIL::get_common_file_categories(c.input)), c.expected);
}

TEST(DbUtilCommon, InputFileTypes)
{
    // An intersection in which a type with no input types empties the result: 14 has none, so {4,
    // 14, 5} gives nothing. 77 appears for {8, 22} but not for {4, 8}, because 4 lacks it.
    const LIST_CASE cases[] = {
        {types({4}), {76, 86, 41, 83, 55, 1, 224, 225, 228}},
        {types({4, 8}), {76, 83}},
        {types({8, 4}), {76, 83}},
        {types({8, 22}), {76, 77, 83}},
        {types({0, 4}), {76}},
        {types({14}), {}},
        {types({4, 14, 5}), {}},
        {{}, {}},
    };
    for (const LIST_CASE& c : cases)
        EXPECT_EQ(numbers(ZYD_DB_UTIL::get_common_input_file_types(c.input)), c.expected);
}

TEST(DbUtilCommon, ConfigDeviceFamilies)
{
    // Unlike the input file types, a type with no families is passed over: 0 alone gives nothing,
    // yet {0, 5, 18} still gives the 10 and 40 that 5 and 18 share.
    const LIST_CASE cases[] = {
        {types({5}), {10, 23, 40, 73}}, {types({5, 18}), {10, 40}}, {types({0, 5, 18}), {10, 40}},
        {types({0, 5, 4}), {10}},       {types({18, 0, 5}), {10, 40}}, {types({0, 2}), {}},
        {types({0}), {}},               {{}, {}},
    };
    for (const LIST_CASE& c : cases)
        EXPECT_EQ(numbers(ZYD_DB_UTIL::get_common_config_device_families(c.input)), c.expected);
}

using DbUtilGate = SettingsFile;

TEST_F(DbUtilGate, UngatedParametersReadNoSetting)
{
    // A setting is switched on, yet the empty log below shows that these parameters are allowed
    // without consulting it.
    write("boolean.6 = on\n");
    for (unsigned p : {0u, 15u, 117u, 139u, 163u, 200u})
        EXPECT_TRUE(ZYD_DB_UTIL::param_enabled_by_ini(param(p))) << p;
    EXPECT_TRUE(PGM_COMMON_INI_CALL_LOG::calls().empty());
}

TEST_F(DbUtilGate, GatedParametersFollowTheirSetting)
{
    const unsigned gated[] = {103, 104, 109, 112, 114, 115, 116};
    for (unsigned p : gated)
        EXPECT_FALSE(ZYD_DB_UTIL::param_enabled_by_ini(param(p))) << p;

    // Each reads its own kind and key, with the default off and the flags the gate passes.
    const std::vector<PGM_COMMON_INI_CALL> calls = PGM_COMMON_INI_CALL_LOG::calls();
    // One read per parameter keeps the calls aligned with gated and read. Stopping here on a
    // mismatch also keeps the loop below from indexing past those arrays.
    ASSERT_EQ(calls.size(), 7u);
    const std::pair<PGM_COMMON_INI_TYPE, unsigned> read[] = {
        {PGM_COMMON_INI_TYPE_BOOLEAN, 3}, {PGM_COMMON_INI_TYPE_ENCRYPTED_TIMING_BOOLEAN, 1},
        {PGM_COMMON_INI_TYPE_BOOLEAN, 6}, {PGM_COMMON_INI_TYPE_BOOLEAN, 6},
        {PGM_COMMON_INI_TYPE_BOOLEAN, 7}, {PGM_COMMON_INI_TYPE_ENCRYPTED_TIMING_BOOLEAN, 1},
        {PGM_COMMON_INI_TYPE_BOOLEAN, 6},
    };
    for (std::size_t i = 0; i < calls.size(); ++i)
    {
        EXPECT_EQ(calls[i].kind, read[i].first) << gated[i];
        EXPECT_EQ(calls[i].key, read[i].second) << gated[i];
        EXPECT_FALSE(calls[i].default_value) << gated[i];
        const bool timing = calls[i].kind == PGM_COMMON_INI_TYPE_ENCRYPTED_TIMING_BOOLEAN;
        EXPECT_EQ(calls[i].flag1, timing) << gated[i];
        EXPECT_EQ(calls[i].flag2, timing) << gated[i];
    }

    // Setting 6 turns on 109, 112 and 116, and the timed setting, whose date lies ahead, turns on
    // 104 and 115.
    write("boolean.6 = on\nencrypted_timing_boolean.1 = until 2999-12-31\n");
    std::set<unsigned> offered;
    for (unsigned p : gated)
        if (ZYD_DB_UTIL::param_enabled_by_ini(param(p)))
            offered.insert(p);
    EXPECT_EQ(offered, (std::set<unsigned>{104, 109, 112, 115, 116}));

    // This text replaces the earlier one, so 6 is off again and its three parameters drop out. The
    // past date turns off 104 and 115, leaving 103 through setting 3 and 114 through setting 7.
    write("boolean.3 = on\nboolean.7 = on\nencrypted_timing_boolean.1 = until 2000-01-01\n");
    offered.clear();
    for (unsigned p : gated)
        if (ZYD_DB_UTIL::param_enabled_by_ini(param(p)))
            offered.insert(p);
    EXPECT_EQ(offered, (std::set<unsigned>{103, 114}));
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

TEST_F(DbUtilGate, EncryptedBooleanAsksAgainOnlyWhenTheFirstAnswerIsOff)
{
    // With nothing set, the same key is read twice, first with flag1 true and then with it false,
    // before the answer is off.
    EXPECT_FALSE(ZYD_DB_UTIL_TEST_ACCESS::is_ini_setting_on(PGM_COMMON_INI_TYPE_ENCRYPTED_BOOLEAN, 4));
    std::vector<PGM_COMMON_INI_CALL> calls = PGM_COMMON_INI_CALL_LOG::calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].kind == PGM_COMMON_INI_TYPE_ENCRYPTED_BOOLEAN && calls[0].key == 4 && calls[0].flag1);
    EXPECT_TRUE(calls[1].kind == PGM_COMMON_INI_TYPE_ENCRYPTED_BOOLEAN && calls[1].key == 4 && !calls[1].flag1);

    write("encrypted_boolean.4 = on\n");
    // Without clearing, the two earlier reads would be counted along with the single one expected
    // next.
    PGM_COMMON_INI_CALL_LOG::clear();
    EXPECT_TRUE(ZYD_DB_UTIL_TEST_ACCESS::is_ini_setting_on(PGM_COMMON_INI_TYPE_ENCRYPTED_BOOLEAN, 4));
    calls = PGM_COMMON_INI_CALL_LOG::calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].flag1);
}

TEST_F(DbUtilGate, UnknownKindIsAnInternalErrorAndOff)
{
    // Key 1 is on for all three known kinds, so an off answer must come from the kind being
    // rejected, not from a missing setting.
    write("boolean.1 = on\nencrypted_boolean.1 = on\nencrypted_timing_boolean.1 = until 2999-12-31\n");
    for (unsigned kind : {3u, 9u})
    {
        // Each pass expects exactly one error, so the one from the previous kind has to be removed
        // first.
        msg_capture::clear();
        EXPECT_FALSE(ZYD_DB_UTIL_TEST_ACCESS::is_ini_setting_on(static_cast<PGM_COMMON_INI_TYPE>(kind), 1)) << kind;
        const auto errors = msg_capture::internal_errors();
        ASSERT_EQ(errors.size(), 1u) << kind;
        EXPECT_EQ(errors[0].condition, "Found unsupported ini type");
        EXPECT_EQ(errors[0].module, "ZYD_COMMON");
        EXPECT_EQ(errors[0].file, "pgm/zyd/zyd_db_util");
        // Only a positive line number is required, so the reporting code can move without breaking
        // the test.
        EXPECT_GT(errors[0].line, 0);
    }
    // The log is not cleared between passes, so this shows that neither kind got as far as reading
    // a setting.
    EXPECT_TRUE(PGM_COMMON_INI_CALL_LOG::calls().empty());
}
