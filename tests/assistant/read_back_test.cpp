// Reading raw files and input paths back in the value texts set takes.
#include "assistant_test_util.h"

#include <cctype>
#include <filesystem>

namespace {

using FA = ZYD_FILE_ASSISTANT;

// The declared type of the attribute a parameter stands for, found by the parameter's name.
unsigned char declared_type(const PGM_COMMON_XML_ELEMENT& element, unsigned number, const std::string& prefix)
{
    // Cuts off the group prefix and lower-cases the rest to get the attribute name, so an entry
    // made of the prefix and HPS_PATH is looked up as hps_path. The prefix must belong to the
    // parameter's group, because its characters are only counted and not compared.
    std::string name = PGM_COMMON_XML_ZYD_CMD_PARAM[number].substr(prefix.size());
    // tolower is defined only for unsigned char values and EOF, hence the cast before the call.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const PGM_COMMON_XML_ATTRIBUTE_INFO* record = element.find_attribute(name);
    EXPECT_NE(record, nullptr) << name;
    // The failure is already recorded; NONE lets the sweep go on with the parameter treated as
    // plain text.
    return record != nullptr ? record->type : static_cast<unsigned char>(PGM_XML_TYPE_NONE);
}

// A value text to set for a kind and the text it reads back as; the two rounds differ in every
// kind, so no answer can be a constant.
PARAM value_for(unsigned char type, unsigned number, int round)
{
    // The texts are chosen so that reading back has to convert them: ON comes back as 1, 0x10 as
    // 16 and 4294967295 as -1. Plain texts contain the parameter number, such as a/120, so two
    // parameters answered in each other's place would show.
    switch (type)
    {
    case PGM_XML_TYPE_BOOL:
        return round == 0 ? PARAM(param(number), "ON") : PARAM(param(number), "0");
    case PGM_XML_TYPE_DWORD:
        return round == 0 ? PARAM(param(number), "0x10") : PARAM(param(number), "4294967295");
    case PGM_XML_TYPE_ENUM:
        return round == 0 ? PARAM(param(number), "117") : PARAM(param(number), "460");
    default:
        return PARAM(param(number), (round == 0 ? "a/" : "b/") + std::to_string(number));
    }
}

std::string read_back_text(unsigned char type, const std::string& value)
{
    // Must be kept in step with value_for: a text changed there needs its printed form here. Enum
    // numbers and plain texts come back unchanged.
    switch (type)
    {
    case PGM_XML_TYPE_BOOL:
        return value == "ON" ? "1" : "0";
    case PGM_XML_TYPE_DWORD:
        return value == "0x10" ? "16" : "-1";
    default:
        return value;
    }
}

// The list to set, the list to ask with and the answer expected for it. All three begin with the
// same identity pairs.
struct SWEEP
{
    PARAMS set;
    PARAMS request;
    PARAMS answer;
};

// Every parameter of the group set at once, then asked for in reverse order.
SWEEP sweep(const PGM_COMMON_XML_ELEMENT& fresh, const PARAMS& identity, const std::vector<unsigned>& numbers, const char* prefix,
            int round)
{
    SWEEP s{identity, identity, identity};
    for (unsigned number : numbers)
    {
        // The raw file's path is the text of the element itself and not an attribute, so a search
        // by name would find no record for it.
        const unsigned char type =
            number == ZYD_CMD_PARAM_RAW_FILE_RAW_FILE ? static_cast<unsigned char>(PGM_XML_TYPE_STRING) : declared_type(fresh, number, prefix);
        const PARAM value = value_for(type, number, round);
        s.set.push_back(value);
        std::string expected = read_back_text(type, value.second);
        // This one path is answered in full form, while the other path parameters come back as
        // they were stored.
        if (number == ZYD_CMD_PARAM_BITSTREAM_PATH_HPS_PATH)
            expected = FIO_PATH(value.second).fullpath();
        // Inserting right behind the identity reverses the order: setting 2, 3, 4, 6 is followed
        // by asking 6, 4, 3, 2. The answer has to follow the request and cannot pass by following
        // the order of setting.
        s.answer.insert(s.answer.begin() + static_cast<std::ptrdiff_t>(identity.size()), PARAM(param(number), expected));
        s.request.insert(s.request.begin() + static_cast<std::ptrdiff_t>(identity.size()), PARAM(param(number), "ignored"));
    }
    return s;
}

using ReadBack = AssistantTest;

TEST_F(ReadBack, EveryRawFileAndPathParameterReadsBackWhatWasSet)
{
    // These two elements only supply attribute records for the type lookup and are never part of
    // the model.
    const PGM_COMMON_XML_ZYD_RAW_FILE raw_file(PGM_COMMON_XML_ENUM_RAW_FILE);
    const PGM_COMMON_XML_ZYD_PATH path(PGM_COMMON_XML_ENUM_PATH);
    std::vector<unsigned> path_params;
    // 119 and 163 are left out because they name the path and the bitstream and serve as the
    // identity.
    for (unsigned n = 120; n <= 162; ++n)
        path_params.push_back(n);
    // The second round uses the same identities, so it also shows that set overwrites the values
    // of an existing element.
    for (int round = 0; round < 2; ++round)
    {
        const SWEEP raw = sweep(raw_file, {pair(5, "R")}, {2, 3, 4, 6}, "ZYD_CMD_PARAM_RAW_FILE_", round);
        ASSERT_TRUE(set(ZYD_CMD_OPT_RAW_FILE, raw.set));
        EXPECT_EQ(FA::get(root(), ZYD_CMD_OPT_RAW_FILE, raw.request), raw.answer) << "round " << round;

        const SWEEP bitstream = sweep(path, {pair(163, "B"), pair(119, "a.sof")}, path_params, "ZYD_CMD_PARAM_BITSTREAM_PATH_", round);
        ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, bitstream.set));
        EXPECT_EQ(FA::get(root(), ZYD_CMD_OPT_BITSTREAM, bitstream.request), bitstream.answer) << "round " << round;
    }
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

TEST_F(ReadBack, RawFileAnswersStartWithTheLastIdentityAndFollowTheRequest)
{
    ASSERT_TRUE(set(ZYD_CMD_OPT_RAW_FILE, {pair(5, "R1"), pair(2, "a.hex"), pair(3, "ON"), pair(4, "340")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_RAW_FILE, {pair(5, "R0"), pair(2, "z.hex")}));
    // The second row names R0 and then R1. The last identity holds for the whole list, so even the
    // 4 asked before it is answered from R1, and asking twice gives two answers. Parameter 6 was
    // never set and reads 0. Without a known identity the answer is empty, without even the
    // identity pair.
    const struct {
        PARAMS request;
        PARAMS answer;
    } cases[] = {
        {{pair(5, "R1"), pair(2, ""), pair(3, "")}, {pair(5, "R1"), pair(2, "a.hex"), pair(3, "1")}},
        {{pair(5, "R0"), pair(4, ""), pair(5, "R1"), pair(4, ""), pair(6, "")}, {pair(5, "R1"), pair(4, "340"), pair(4, "340"), pair(6, "0")}},
        {{pair(5, "R1")}, {pair(5, "R1")}},
        {{pair(2, ""), pair(3, "")}, {}},
        {{pair(5, "r1"), pair(2, "")}, {}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FA::get_raw_file(root(), c.request), c.answer);
    EXPECT_TRUE(FA::get_raw_file(std::make_unique<PGM_COMMON_XML_ZYD_ZYD>().get(), {pair(5, "R1"), pair(2, "")}).empty());
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

TEST_F(ReadBack, BitstreamAnswersFindThePathByItsFullPath)
{
    const std::string absolute = (std::filesystem::current_path() / "img" / "a.sof").string();
    // x.sof is stored first, so a lookup that simply took the first path of B1 would be noticed.
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B1"), pair(119, "x.sof"), pair(121, "160")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B1"), pair(119, absolute), pair(121, "160"), pair(156, "hps/../hps.hex"),
                                            pair(120, "hps/../app.hex")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B2"), pair(119, "./img/b.sof")}));
    // The stored hps/../hps.hex resolves to this path under the current directory.
    const std::string full_hps = (std::filesystem::current_path() / "hps.hex").string();
    // The path pair comes back in the caller's own spelling and moves up behind the bitstream id,
    // even when it was asked last. When no path is named or none matches, only the bitstream id is
    // answered; an unknown bitstream gives an empty list.
    const struct {
        const char* name;
        PARAMS request;
        PARAMS answer;
    } cases[] = {
        {"relative request of an absolute path", {pair(163, "B1"), pair(119, "img/./a.sof"), pair(121, ""), pair(148, "")},
         {pair(163, "B1"), pair(119, "img/./a.sof"), pair(121, "160"), pair(148, "117")}},
        {"hps path full, app image hps path as stored", {pair(163, "B1"), pair(156, ""), pair(120, ""), pair(119, absolute)},
         {pair(163, "B1"), pair(119, absolute), pair(156, full_hps), pair(120, "hps/../app.hex")}},
        {"empty hps path stays empty", {pair(163, "B2"), pair(119, "img/b.sof"), pair(156, "")},
         {pair(163, "B2"), pair(119, "img/b.sof"), pair(156, "")}},
        {"last identity counts", {pair(163, "B1"), pair(163, "B2"), pair(119, "img/b.sof")}, {pair(163, "B2"), pair(119, "img/b.sof")}},
        {"no path asked", {pair(163, "B1"), pair(121, ""), pair(125, "")}, {pair(163, "B1")}},
        {"path of another bitstream", {pair(163, "B2"), pair(119, "x.sof"), pair(121, "")}, {pair(163, "B2")}},
        {"no such bitstream", {pair(163, "B3"), pair(119, "x.sof")}, {}},
        {"no identity", {pair(119, "x.sof"), pair(121, "")}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FA::get_bitstream(root(), c.request), c.answer) << c.name;
    // a setup without bitstreams answers nothing, and that is no internal error
    EXPECT_TRUE(FA::get_bitstream(std::make_unique<PGM_COMMON_XML_ZYD_ZYD>().get(), {pair(163, "B1"), pair(119, absolute)}).empty());
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

// A parameter of another group is the caller's fault: reported, and nothing is answered.
TEST_F(ReadBack, ForeignParametersAndOptionsAreInternalErrors)
{
    // The identities must exist, so that the foreign parameter is what empties the answer and not
    // a missing element.
    ASSERT_TRUE(set(ZYD_CMD_OPT_RAW_FILE, {pair(5, "R"), pair(2, "a.hex")}));
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {pair(163, "B"), pair(119, "a.sof")}));
    // In the first row parameter 2 could be answered, but the foreign 119 behind it discards the
    // whole answer.
    const struct {
        PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option;
        PARAMS request;
        const char* condition;
    } cases[] = {
        {ZYD_CMD_OPT_RAW_FILE, {pair(5, "R"), pair(2, ""), pair(119, "")}, "pair_local.first == ZYD_CMD_PARAM_RAW_FILE_ID"},
        {ZYD_CMD_OPT_RAW_FILE, {pair(5, "R"), pair(999, "")}, "pair_local.first == ZYD_CMD_PARAM_RAW_FILE_ID"},
        {ZYD_CMD_OPT_BITSTREAM, {pair(163, "B"), pair(119, "a.sof"), pair(121, ""), pair(2, "")},
         "pair_local.first == ZYD_CMD_PARAM_BITSTREAM_ID || pair_local.first == ZYD_CMD_PARAM_BITSTREAM_PATH"},
        {ZYD_CMD_OPT_INVALID, {pair(5, "R")}, "Unsupported option in psf get function"},
        {ZYD_CMD_OPT_CERT, {pair(1, "a.cer")}, "Unsupported option in psf get function"},
        {ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F")}, "Unsupported option in psf get function"},
        {ZYD_CMD_OPT_NO_GROUP, {pair(5, "R")}, "Unsupported option in psf get function"},
    };
    for (const auto& c : cases)
    {
        // Each row must see its own report only.
        msg_capture::clear();
        EXPECT_TRUE(FA::get(root(), c.option, c.request).empty()) << c.condition;
        EXPECT_EQ(internal_error_conditions(), std::vector<std::string>{c.condition});
    }
}

} // namespace
