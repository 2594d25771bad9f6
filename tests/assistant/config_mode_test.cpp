// The configuration scheme of a setup, from its settings or derived from its first input image,
// and the fixed maps between setup-file values and the writer library's numbers.
#include "assistant_files.h"
#include "assistant_test_util.h"
#include "pgm_common.h"
#include "pgm_common_xml.h"

#include <functional>
#include <map>
#include <optional>

namespace {

using FA = ZYD_FILE_ASSISTANT;
using assistant_files::fresh_path;

// Marks the output argument before a call. No case in these tests expects this scheme, so finding
// it afterwards means the call did not write a result.
constexpr PGMIO_CONFIG_SCHEME UNTOUCHED = PGMIO_CONFIG_SCHEME_PP_ASYNC;

// Writes a small image for device D1 and returns its path. The caller chooses the extension, so
// the same content can be stored as .sof or .pof. The prog_mode is the number a scheme is derived
// from, 13 giving AS x4 for instance; nullopt makes an image without one.
std::string image(const std::string& name, std::optional<uint32_t> prog_mode)
{
    DEVDB_IMAGE_CONTENT content;
    content.device_name = "D1";
    content.prog_mode = prog_mode;
    content.payload_size = 16;
    return assistant_files::write_image(fresh_path(name), content);
}

// Holds the scheme that get_config_mode fills by reference. It outlives a single call, so tests
// that call more than once set it back to UNTOUCHED in between.
class ConfigMode : public AssistantTest
{
protected:
    PGMIO_CONFIG_SCHEME scheme = UNTOUCHED;

    bool config_mode() { return FA::get_config_mode(root(), scheme); }

    // Returns one entry per settings element, so a single comparison checks both that exactly one
    // exists and which mode it holds.
    std::vector<PGM_COMMON_XML_ENUM> recorded_modes() const
    {
        std::vector<PGM_COMMON_XML_ENUM> modes;
        for (const PGM_COMMON_XML_ZYD_SETTINGS* settings : root()->settings)
            modes.push_back(settings->attribute.mode);
        return modes;
    }
};

TEST_F(ConfigMode, SettingsDecideWithoutLookingAtTheInput)
{
    // A null mode still counts as decided: the call succeeds with the illegal scheme and does not
    // fall through to the input image.
    const struct {
        const char* mode; // value text of the mode parameter; null leaves the mode unset
        PGMIO_CONFIG_SCHEME scheme;
    } cases[] = {
        {nullptr, PGMIO_CONFIG_SCHEME_ILLEGAL}, {"417", PGMIO_CONFIG_SCHEME_PS_1BIT},  {"418", PGMIO_CONFIG_SCHEME_PP_X8},
        {"419", PGMIO_CONFIG_SCHEME_AS},        {"420", PGMIO_CONFIG_SCHEME_AS_X4},    {"421", PGMIO_CONFIG_SCHEME_KWST_X8},
        {"422", PGMIO_CONFIG_SCHEME_KWST_X16},  {"423", PGMIO_CONFIG_SCHEME_KWST_X32}, {"424", PGMIO_CONFIG_SCHEME_INTERNAL},
    };
    // This image alone would give AS. Apart from 419, which maps to AS as well, each expected
    // scheme differs from that, so a result taken from the image would be caught.
    const std::string sof = image("mode7.sof", 7);
    for (const auto& c : cases)
    {
        // Starts each case from an empty model; the mode set by the previous case would otherwise
        // still be there for the case that leaves it unset.
        m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
        ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B"), pair(119, sof)}));
        // Parameter 14 is sent in each case so that a settings element exists even when no mode is
        // given.
        PARAMS settings{pair(14, "db")};
        if (c.mode != nullptr)
            settings.push_back(pair(15, c.mode));
        ASSERT_TRUE(set(ZYD_CMD_OPT_SETTINGS, settings));
        scheme = UNTOUCHED;
        EXPECT_TRUE(config_mode()) << (c.mode ? c.mode : "unset");
        EXPECT_EQ(scheme, c.scheme) << (c.mode ? c.mode : "unset");
        // The call must use the settings found and not add a second element.
        EXPECT_EQ(root()->settings.size(), 1u);
    }
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

// With a raw file alone there is nothing to derive from, so the call fails, leaves its output
// argument as it was and records no settings.
TEST_F(ConfigMode, NeitherSettingsNorBitstreamsIsNoScheme)
{
    ASSERT_TRUE(set(ZYD_CMD_OPT_RAW_FILE, {pair(5, "R"), pair(2, "a.hex")}));
    EXPECT_FALSE(config_mode());
    EXPECT_EQ(scheme, UNTOUCHED);
    EXPECT_TRUE(root()->settings.empty());
}

// The first path of the first bitstream decides; the result is recorded by mode name, so a
// scheme without one reads back as KWST x8 on later calls.
TEST_F(ConfigMode, DerivedFromTheFirstInputImageAndRecorded)
{
    const std::string mode13 = image("mode13.sof", 13);
    // Has the right extension but no image content, so it reaches the reader and must end in the
    // KWST x8 fall-back.
    const std::string not_an_image = assistant_files::write_text(fresh_path("text.sof"), "not an image");
    // Each row is asked twice. Image 15, for example, first answers with the single image scheme,
    // is recorded as KWSTX8, and from then on answers KWST x8.
    const struct {
        const char* name;
        // The outer list is the bitstreams, the inner one their paths in order. {{}} is one
        // bitstream without a path, {} is no bitstream at all.
        std::vector<std::vector<std::string>> bitstreams; // paths of each bitstream
        // Answer of the first call, taken from the inputs.
        PGMIO_CONFIG_SCHEME first;
        PGM_COMMON_XML_ENUM recorded;
        // Answer of the second call, taken from the mode recorded by the first.
        PGMIO_CONFIG_SCHEME later;
    } cases[] = {
        {"other input", {{"a.pof"}}, PGMIO_CONFIG_SCHEME_KWST_X8, PGM_COMMON_XML_ENUM_KWSTX8, PGMIO_CONFIG_SCHEME_KWST_X8},
        {"image 13", {{mode13}}, PGMIO_CONFIG_SCHEME_AS_X4, PGM_COMMON_XML_ENUM_ASX4, PGMIO_CONFIG_SCHEME_AS_X4},
        {"image 0", {{image("mode0.sof", 0)}}, PGMIO_CONFIG_SCHEME_PS_1BIT, PGM_COMMON_XML_ENUM_PS, PGMIO_CONFIG_SCHEME_PS_1BIT},
        {"image 25", {{image("mode25.sof", 25)}}, PGMIO_CONFIG_SCHEME_ILLEGAL, PGM_COMMON_XML_ENUM_KWSTX8, PGMIO_CONFIG_SCHEME_KWST_X8},
        {"image 15", {{image("mode15.sof", 15)}}, PGMIO_CONFIG_SCHEME_SINGLE_IMAGE, PGM_COMMON_XML_ENUM_KWSTX8,
         PGMIO_CONFIG_SCHEME_KWST_X8},
        {"upper-case extension", {{image("mode7.SOF", 7)}}, PGMIO_CONFIG_SCHEME_AS, PGM_COMMON_XML_ENUM_ASX1, PGMIO_CONFIG_SCHEME_AS},
        {"image without prog_mode", {{image("plain.sof", std::nullopt)}}, PGMIO_CONFIG_SCHEME_KWST_X8, PGM_COMMON_XML_ENUM_KWSTX8,
         PGMIO_CONFIG_SCHEME_KWST_X8},
        {"no image", {{not_an_image}}, PGMIO_CONFIG_SCHEME_KWST_X8, PGM_COMMON_XML_ENUM_KWSTX8, PGMIO_CONFIG_SCHEME_KWST_X8},
        {"missing file", {{fresh_path("gone.sof")}}, PGMIO_CONFIG_SCHEME_KWST_X8, PGM_COMMON_XML_ENUM_KWSTX8, PGMIO_CONFIG_SCHEME_KWST_X8},
        {"image under another extension", {{image("mode13.pof", 13)}}, PGMIO_CONFIG_SCHEME_KWST_X8, PGM_COMMON_XML_ENUM_KWSTX8,
         PGMIO_CONFIG_SCHEME_KWST_X8},
        {"first path counts", {{mode13, "b.pof"}}, PGMIO_CONFIG_SCHEME_AS_X4, PGM_COMMON_XML_ENUM_ASX4, PGMIO_CONFIG_SCHEME_AS_X4},
        {"first bitstream counts", {{"b.pof"}, {mode13}}, PGMIO_CONFIG_SCHEME_KWST_X8, PGM_COMMON_XML_ENUM_KWSTX8,
         PGMIO_CONFIG_SCHEME_KWST_X8},
        {"no path", {{}}, PGMIO_CONFIG_SCHEME_KWST_X8, PGM_COMMON_XML_ENUM_KWSTX8, PGMIO_CONFIG_SCHEME_KWST_X8},
        {"no bitstream", {}, PGMIO_CONFIG_SCHEME_KWST_X8, PGM_COMMON_XML_ENUM_KWSTX8, PGMIO_CONFIG_SCHEME_KWST_X8},
    };
    for (const auto& c : cases)
    {
        // A fresh model is essential here: settings recorded for the previous row would decide
        // this one.
        m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
        // The container is added by hand so that the row without bitstreams still has one. An
        // empty container gives the KWST x8 fall-back, whereas a model with neither settings nor
        // this container makes the call fail.
        ASSERT_TRUE(root()->add_child(new PGM_COMMON_XML_ZYD_BITSTREAMS(PGM_COMMON_XML_ENUM_BITSTREAMS), nullptr));
        for (std::size_t b = 0; b < c.bitstreams.size(); ++b)
        {
            const std::string id = "B" + std::to_string(b);
            // Creates the bitstream before its paths, so an empty inner list still leaves a
            // bitstream in the model. The ids B0, B1 and so on keep the bitstreams distinct.
            ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, id)}));
            for (const std::string& path : c.bitstreams[b])
                ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, id), pair(119, path)}));
        }
        scheme = UNTOUCHED;
        EXPECT_TRUE(config_mode()) << c.name;
        EXPECT_EQ(scheme, c.first) << c.name;
        EXPECT_EQ(recorded_modes(), std::vector<PGM_COMMON_XML_ENUM>{c.recorded}) << c.name;
        // Without this reset the second check could pass on the value left by the first call.
        scheme = UNTOUCHED;
        EXPECT_TRUE(config_mode()) << c.name;
        EXPECT_EQ(scheme, c.later) << c.name;
        // The second call must read the recorded element, not append another.
        EXPECT_EQ(root()->settings.size(), 1u) << c.name;
    }
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

// The recorded mode is part of the saved setup, so a reopened setup answers without the image.
TEST_F(ConfigMode, DerivedModeIsSavedWithTheSetup)
{
    const std::string mode13 = image("saved13.sof", 13);
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B"), pair(119, mode13)}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425"), pair(69, "out"), pair(78, "."), pair(65, "B")}));
    ASSERT_TRUE(config_mode());
    std::string text;
    // Serialised after config_mode, since that call is what puts the mode into the model.
    ASSERT_TRUE(PGM_COMMON_XML::write_xml_element(root(), text, "", false, false, false));
    const std::string file = assistant_files::write_text(fresh_path("derived.zyd"), text);
    std::string error, warning;
    // The settings element added by the derivation must also satisfy the schema, not just be
    // readable again.
    EXPECT_TRUE(PGM_COMMON_XML::check_xsd(file, ZYD_TEST_SCHEMA, error, warning)) << error << warning;

    // With the image gone, a fresh derivation would give KWST x8, as the missing file row of the
    // previous test shows. AS x4 below can therefore only come from the saved mode.
    std::remove(mode13.c_str());
    std::unique_ptr<PGM_COMMON_XML_ELEMENT> reread(PGM_COMMON_XML::parse_xml(PGM_COMMON_XML_FILE_ZYD, file, "", false, "", "", ""));
    ASSERT_NE(reread, nullptr);
    scheme = UNTOUCHED;
    // The cast is not checked at run time; it relies on the parser returning a ZYD root for this
    // file kind.
    EXPECT_TRUE(FA::get_config_mode(static_cast<PGM_COMMON_XML_ZYD_ZYD*>(reread.get()), scheme));
    EXPECT_EQ(scheme, PGMIO_CONFIG_SCHEME_AS_X4);
}

// Plain numbers on both sides let one table type serve maps that return different enumerations.
struct MAP_CASE
{
    std::uint32_t from;
    std::uint32_t to;
};

// Each map over its whole table and values around it; a value outside the table is an internal
// error with the map's own text and gives its fall-back.
TEST(ConfigModeMaps, EnumMapsAndTheirFallBacks)
{
    // Every fall-back here is also a regular result of its map: 425 gives 0 just as 417 does, and
    // 119 gives 2 just as 117 does. The result alone cannot tell the two apart, so the reported
    // error is checked as well.
    const struct {
        const char* error;
        std::function<std::uint32_t(PGM_COMMON_XML_ENUM)> map;
        std::vector<MAP_CASE> table;
        // Mostly the neighbours of the table's ends, such as 416 and 425 around 417 to 424. Zero
        // is outside for three maps but a regular entry of the first, where it gives 25.
        std::vector<std::uint32_t> outside;
        std::uint32_t fall_back;
    } maps[] = {
        {"Fail to map xml enum to config mode", [](PGM_COMMON_XML_ENUM v) { return FA::map_enum_to_config_mode(v); },
         {{0, 25}, {417, 0}, {418, 10}, {419, 7}, {420, 13}, {421, 20}, {422, 21}, {423, 22}, {424, 14}},
         {1, 416, 425, 522},
         0},
        {"Fail to map xml enum to svfe voltage type", [](PGM_COMMON_XML_ENUM v) { return FA::map_enum_to_svfe_voltage_type(v); },
         {{462, 0}, {463, 1}, {464, 2}, {465, 3}, {466, 4}},
         {0, 461, 467},
         0},
        {"Fail to map xml enum to pgm operation mask", [](PGM_COMMON_XML_ENUM v) { return FA::map_enum_to_pgm_op_mask(v); },
         {{467, 1}, {468, 2}, {469, 5}},
         {0, 466, 470},
         2},
        {"Fail to map xml enum to security level", [](PGM_COMMON_XML_ENUM v) { return FA::map_enum_to_security_level(v); },
         {{115, 0}, {116, 1}, {117, 2}, {118, 3}},
         {0, 114, 119},
         2},
    };
    for (const auto& m : maps)
    {
        msg_capture::clear();
        for (const MAP_CASE& c : m.table)
            EXPECT_EQ(m.map(static_cast<PGM_COMMON_XML_ENUM>(c.from)), c.to) << m.error << " from " << c.from;
        EXPECT_TRUE(msg_capture::internal_errors().empty()) << m.error;
        for (std::uint32_t value : m.outside)
        {
            // Cleared for each value, so that exactly one error can be demanded per call.
            msg_capture::clear();
            EXPECT_EQ(m.map(static_cast<PGM_COMMON_XML_ENUM>(value)), m.fall_back) << m.error << " from " << value;
            const auto errors = msg_capture::internal_errors();
            // Must stop on a mismatch, because errors[0] is read next.
            ASSERT_EQ(errors.size(), 1u) << m.error << " from " << value;
            EXPECT_EQ(errors[0].condition, m.error);
            EXPECT_EQ(errors[0].module, "ZYD_COMMON");
            EXPECT_EQ(errors[0].file, "pgm/zyd/zyd_file_assistant");
        }
    }
}

TEST(ConfigModeMaps, ModeNamesOfEverySchemeFallBackToKwstX8)
{
    // The schemes that have a mode name of their own. Any other number must give KWSTX8 silently,
    // unlike the maps above, which report an internal error.
    const std::map<std::uint32_t, std::string> named = {{0, "PS"},        {7, "ASX1"},    {10, "FPP"},     {13, "ASX4"},
                                                        {14, "INTERNAL"}, {20, "KWSTX8"}, {21, "KWSTX16"}, {22, "KWSTX32"}};
    msg_capture::clear();
    // Walks past the highest named scheme, 22, and through the gaps between the names. Scheme 15,
    // for example, has no entry and so expects KWSTX8.
    for (std::uint32_t scheme = 0; scheme <= 26; ++scheme)
    {
        const auto found = named.find(scheme);
        EXPECT_EQ(FA::map_enum_to_mode(static_cast<PGMIO_CONFIG_SCHEME>(scheme)), found != named.end() ? found->second : "KWSTX8")
            << scheme;
    }
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

TEST(ConfigModeMaps, ExtensionsToOutputTypes)
{
    // The second argument of the map says whether the file is a secondary one. Only extension 107
    // depends on it, giving the RPD type for a primary file and the SEC_RPD type for a secondary
    // one. The last five rows have no output type and give the invalid one in both roles.
    const struct {
        std::uint32_t extension;
        ZYD_FILE_TYPE primary;
        ZYD_FILE_TYPE secondary;
    } cases[] = {
        {92, ZYD_RBF_FILE_TYPE, ZYD_RBF_FILE_TYPE},           {85, ZYD_SOF_FILE_TYPE, ZYD_SOF_FILE_TYPE},
        {90, ZYD_HEX_FILE_TYPE, ZYD_HEX_FILE_TYPE},           {104, ZYD_TTF_FILE_TYPE, ZYD_TTF_FILE_TYPE},
        {109, ZYD_JIC_FILE_TYPE, ZYD_JIC_FILE_TYPE},          {86, ZYD_POF_FILE_TYPE, ZYD_POF_FILE_TYPE},
        {107, ZYD_RPD_FILE_TYPE, ZYD_SEC_RPD_FILE_TYPE},      {102, ZYD_MAP_FILE_TYPE, ZYD_MAP_FILE_TYPE},
        {87, ZYD_JAM_FILE_TYPE, ZYD_JAM_FILE_TYPE},           {88, ZYD_JBC_FILE_TYPE, ZYD_JBC_FILE_TYPE},
        {89, ZYD_SVF_FILE_TYPE, ZYD_SVF_FILE_TYPE},           {114, ZYD_EKP_FILE_TYPE, ZYD_EKP_FILE_TYPE},
        {257, ZYD_CCERT_FILE_TYPE, ZYD_CCERT_FILE_TYPE},      {258, ZYD_RIM_FILE_TYPE, ZYD_RIM_FILE_TYPE},
        {64, ZYD_ATTEST_BIN_FILE_TYPE, ZYD_ATTEST_BIN_FILE_TYPE}, {120, ZYD_SPDM_CHAIN_FILE_TYPE, ZYD_SPDM_CHAIN_FILE_TYPE},
        {0, ZYD_INVALID_FILE_TYPE, ZYD_INVALID_FILE_TYPE},    {63, ZYD_INVALID_FILE_TYPE, ZYD_INVALID_FILE_TYPE},
        {93, ZYD_INVALID_FILE_TYPE, ZYD_INVALID_FILE_TYPE},   {247, ZYD_INVALID_FILE_TYPE, ZYD_INVALID_FILE_TYPE},
        {65535, ZYD_INVALID_FILE_TYPE, ZYD_INVALID_FILE_TYPE},
    };
    for (const auto& c : cases)
    {
        const auto extension = static_cast<FIO_EXTENSION_TYPE>(c.extension);
        EXPECT_EQ(FA::map_ext_to_zyd_file_type(extension, false), c.primary) << c.extension;
        EXPECT_EQ(FA::map_ext_to_zyd_file_type(extension, true), c.secondary) << c.extension;
    }
}

TEST(ExtensionMatch, SuffixInAnyCase)
{
    // The dot belongs to the extension, so neither asof nor sof matches. One fitting entry in the
    // list is enough, an empty list matches nothing, and an empty extension matches nothing even
    // though every text ends with it.
    const struct {
        const char* text;
        std::vector<std::string> extensions;
        bool matches;
    } cases[] = {
        {"a.sof", {".sof"}, true},          {"dir/A.SOF", {".sof"}, true},   {"a.Sof", {".SOF"}, true},
        {".sof", {".sof"}, true},           {"a.rbf", {".sof", ".rbf"}, true}, {"a.sof.bak", {".sof"}, false},
        {"asof", {".sof"}, false},          {"a.sofx", {".sof"}, false},     {"sof", {".sof"}, false},
        {"", {".sof"}, false},              {"a.sof", {}, false},            {"a.sof", {""}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PGM_COMMON::match_extension(c.text, c.extensions), c.matches) << '"' << c.text << '"';
}

} // namespace
