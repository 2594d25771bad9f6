// Every parameter of every writer reaches the attribute its name says, converted by the
// attribute's declared type. The attribute name is taken from the parameter's enumerator name
// (element path, then the attribute, in upper case), so the writers' tables are checked against
// the names, not against themselves.
#include "assistant_test_util.h"

#include <cctype>
#include <functional>
#include <sstream>

namespace {

// Turns a table name into an attribute name by cutting off the prefix and lower-casing the rest.
// An entry ZYD_CMD_PARAM_SETTINGS_MODE with the prefix ZYD_CMD_PARAM_SETTINGS_ would give mode.
// Searching backwards from position 0 can only match at the very start, so the check is a plain
// starts-with test.
std::string attribute_of(unsigned number, const std::string& prefix)
{
    std::string name = PGM_COMMON_XML_ZYD_CMD_PARAM[number];
    EXPECT_EQ(name.rfind(prefix, 0), 0u) << name << " does not start with " << prefix;
    name = name.substr(prefix.size());
    // tolower is undefined for negative values other than EOF, so each char goes through unsigned
    // char first.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Linear search from a name to its number, needed because enumeration parameters are passed as
// numbers while the element reads back names. The match is case-sensitive. An unknown name records
// a test failure and gives 0, so the caller can carry on.
std::uint32_t enum_number(const std::string& name)
{
    for (std::uint32_t value = 0; value < PGM_COMMON_XML_ENUM_COUNT; ++value)
        if (PGM_COMMON_XML_ENUM_STRING[value] == name)
            return value;
    ADD_FAILURE() << "no enumeration value named " << name;
    return 0;
}

// One planned write and what must be read back after it. The two texts may differ: a boolean is
// sent as ON and read as true, an enumeration is sent as its number and read as its name.
struct WRITE_CASE
{
    PARAM pair;
    std::string attribute;
    std::string expected; // as read_attribute_string gives it
};

// A value text of the parameter's kind that differs from what the element holds now.
WRITE_CASE make_case(const PGM_COMMON_XML_ELEMENT* element, unsigned number, const std::string& prefix)
{
    const std::string attribute = attribute_of(number, prefix);
    const PGM_COMMON_XML_ATTRIBUTE_INFO* record = element->find_attribute(attribute);
    // An attribute the element does not declare fails the test here, but a case with empty texts
    // is still returned so that the remaining parameters of the group are examined too.
    if (record == nullptr)
    {
        ADD_FAILURE() << "element " << PGM_COMMON_XML_ENUM_STRING[element->class_type] << " has no attribute " << attribute;
        return {pair(number, ""), attribute, ""};
    }
    // The current value steers the choice below. Writing a value the element already holds would
    // pass even if the writer dropped the parameter.
    const std::string now = element->read_attribute_string(attribute);
    switch (record->type)
    {
    // An element holding true is sent 0 and must read false; with any other content it is sent ON
    // and must read true.
    case PGM_XML_TYPE_BOOL:
        return now == "true" ? WRITE_CASE{pair(number, "0"), attribute, "false"} : WRITE_CASE{pair(number, "ON"), attribute, "true"};
    // 7 is the usual value; only an element already at 7 gets 9.
    case PGM_XML_TYPE_DWORD:
        return now == "7" ? WRITE_CASE{pair(number, "9"), attribute, "9"} : WRITE_CASE{pair(number, "7"), attribute, "7"};
    case PGM_XML_TYPE_ENUM:
    {
        // the last allowed name that the element does not hold yet
        std::istringstream names{std::string(record->allowed_values)};
        std::string name, chosen;
        // allowed_values is a list separated by bars. With A|B|C and a current value of C the loop
        // ends on B; with a current value of A it ends on C.
        while (std::getline(names, name, '|'))
            if (name != now)
                chosen = name;
        return {pair(number, std::to_string(enum_number(chosen))), attribute, chosen};
    }
    // The text carries the parameter number, so parameter 120 would write v120. Two text
    // attributes written into each other's place therefore show up as a mismatch.
    default:
        return {pair(number, "v" + std::to_string(number)), attribute, "v" + std::to_string(number)};
    }
}

// One element kind as a writer sees it: the option to call, the parameters that pick the element,
// the parameters to sweep and a way to find the element again in the model.
struct GROUP
{
    const char* name;
    PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option;
    // Goes into both calls of the test, first to create the element and then to address it. For a
    // nested element it also names the parents, as the device and the mbr do for an mbr partition.
    PARAMS identity;
    // Leaves out the numbers used in identity. It must not be empty when identity is, since its
    // first entry then creates the element.
    std::vector<unsigned> params;
    const char* prefix;
    std::function<PGM_COMMON_XML_ELEMENT*(PGM_COMMON_XML_ZYD_ZYD*)> element;
};

// googletest finds this overload by argument-dependent lookup and prints the group's name where it
// would otherwise print the raw bytes of the struct.
void PrintTo(const GROUP& group, std::ostream* os)
{
    *os << group.name;
}

// Both ends are included. range(81, 88, {87}) gives 81 to 86 and 88, which leaves out the number
// that serves as identity.
std::vector<unsigned> range(unsigned first, unsigned last, std::vector<unsigned> skip = {})
{
    std::vector<unsigned> numbers;
    for (unsigned n = first; n <= last; ++n)
        if (std::find(skip.begin(), skip.end(), n) == skip.end())
            numbers.push_back(n);
    return numbers;
}

using FA = ZYD_FILE_ASSISTANT;

// Gives null instead of indexing an empty list when the model has no output file.
PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file(PGM_COMMON_XML_ZYD_ZYD* root)
{
    const auto files = FA::get_output_file_elements(root);
    return files.empty() ? nullptr : files[0];
}

// The numbers index PGM_COMMON_XML_ZYD_CMD_PARAM. The prefix of an outer element also fits the
// names of its nested ones, for example ZYD_CMD_PARAM_OUTPUT_FILE_ and the file options, so it is
// the number ranges that keep the groups apart.
const GROUP GROUPS[] = {
    {"settings", ZYD_CMD_OPT_SETTINGS, {}, range(14, 15), "ZYD_CMD_PARAM_SETTINGS_",
     [](PGM_COMMON_XML_ZYD_ZYD* r) -> PGM_COMMON_XML_ELEMENT* { return r->settings.empty() ? nullptr : r->settings[0]; }},
    {"raw file", ZYD_CMD_OPT_RAW_FILE, {pair(5, "R")}, {3, 4, 6}, "ZYD_CMD_PARAM_RAW_FILE_",
     [](PGM_COMMON_XML_ZYD_ZYD* r) -> PGM_COMMON_XML_ELEMENT* { return FA::get_raw_file_element(r, "R"); }},
    {"assignment", ZYD_CMD_OPT_ASSIGNMENT, {pair(13, "P")}, {12}, "ZYD_CMD_PARAM_ASSIGNMENT_",
     [](PGM_COMMON_XML_ZYD_ZYD* r) -> PGM_COMMON_XML_ELEMENT* { return FA::get_assignment_element(r, "P"); }},
    {"path", ZYD_CMD_OPT_BITSTREAM, {pair(163, "B"), pair(119, "a.sof")}, range(120, 162), "ZYD_CMD_PARAM_BITSTREAM_PATH_",
     [](PGM_COMMON_XML_ZYD_ZYD* r) -> PGM_COMMON_XML_ELEMENT* { return FA::get_path_element(r, "a.sof", "B"); }},
    {"flash device", ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F")}, range(101, 117), "ZYD_CMD_PARAM_FLASH_DEVICE_",
     [](PGM_COMMON_XML_ZYD_ZYD* r) -> PGM_COMMON_XML_ELEMENT* { return FA::get_flash_device_element(r, "F"); }},
    {"partition", ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F"), pair(87, "P")}, range(81, 88, {87}),
     "ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_",
     [](PGM_COMMON_XML_ZYD_ZYD* r) -> PGM_COMMON_XML_ELEMENT* { return FA::get_partition_element(r, "P", "F"); }},
    {"mbr", ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F"), pair(99, "M")}, {97, 98, 100}, "ZYD_CMD_PARAM_FLASH_DEVICE_MBR_",
     [](PGM_COMMON_XML_ZYD_ZYD* r) -> PGM_COMMON_XML_ELEMENT* { return FA::get_mbr_element(r, "M", "F"); }},
    {"mbr partition", ZYD_CMD_OPT_FLASH_DEVICE, {pair(118, "F"), pair(99, "M"), pair(95, "Q")}, range(89, 96, {95}),
     "ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_",
     [](PGM_COMMON_XML_ZYD_ZYD* r) -> PGM_COMMON_XML_ELEMENT* { return FA::get_mbr_partition_element(r, "Q", "F", "M"); }},
    {"output file", ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425")}, range(68, 78), "ZYD_CMD_PARAM_OUTPUT_FILE_",
     [](PGM_COMMON_XML_ZYD_ZYD* r) -> PGM_COMMON_XML_ELEMENT* { return output_file(r); }},
    {"file options", ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425")}, range(38, 47), "ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_",
     [](PGM_COMMON_XML_ZYD_ZYD* r) -> PGM_COMMON_XML_ELEMENT* { return FA::get_file_options_element(output_file(r)); }},
    {"secondary file options", ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425"), pair(36, "437")}, range(26, 35),
     "ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_",
     [](PGM_COMMON_XML_ZYD_ZYD* r) -> PGM_COMMON_XML_ELEMENT* {
         // at(0) throws when the secondary file was not created, which googletest reports as a
         // failure, where plain indexing would be undefined.
         return FA::get_file_options_element(FA::get_secondary_file_elements(output_file(r)).at(0));
     }},
    {"secondary file", ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "425"), pair(36, "437")}, {37}, "ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_",
     [](PGM_COMMON_XML_ZYD_ZYD* r) -> PGM_COMMON_XML_ELEMENT* { return FA::get_secondary_file_elements(output_file(r)).at(0); }},
    {"ccert options", ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "449"), pair(61, "0")}, range(48, 63, {61}),
     "ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_",
     [](PGM_COMMON_XML_ZYD_ZYD* r) -> PGM_COMMON_XML_ELEMENT* { return output_file(r)->ccert_options.at(0); }},
    {"provision options", ZYD_CMD_OPT_OUTPUT_FILE, {pair(79, "450")}, range(16, 25), "ZYD_CMD_PARAM_OUTPUT_FILE_PROVISION_OPTIONS_",
     [](PGM_COMMON_XML_ZYD_ZYD* r) -> PGM_COMMON_XML_ELEMENT* { return output_file(r)->provision_options.at(0); }},
};

class AttributeSweep : public AssistantTest, public testing::WithParamInterface<GROUP>
{
};

TEST_P(AttributeSweep, EachParameterWritesItsAttribute)
{
    const GROUP& group = GetParam();
    // The identity alone makes the element; the sweep then changes every attribute of it.
    PARAMS first = group.identity;
    // Settings have no identity parameter, so their first swept parameter, 14, is sent as 0 just
    // to bring the element into being.
    if (first.empty())
        first.push_back(pair(group.params.front(), "0"));
    ASSERT_TRUE(set(group.option, first));
    PGM_COMMON_XML_ELEMENT* element = group.element(root());
    // Has to stop the test here, because make_case dereferences the element.
    ASSERT_NE(element, nullptr);

    std::vector<WRITE_CASE> cases;
    PARAMS params = group.identity;
    // Every case is worked out before the second call, against the state the first call left. All
    // values then travel in one call, so a parameter that disturbs another one is noticed as well.
    for (unsigned number : group.params)
    {
        cases.push_back(make_case(element, number, group.prefix));
        params.push_back(cases.back().pair);
    }
    // Drops the messages of the creating call, so the two checks at the end judge the sweep alone.
    msg_capture::clear();
    ASSERT_TRUE(set(group.option, params));
    // Compares addresses: had the second call made another element, the reads below would look at
    // the old one.
    ASSERT_EQ(group.element(root()), element) << "the identity found the same element";
    for (const WRITE_CASE& c : cases)
        EXPECT_EQ(element->read_attribute_string(c.attribute), c.expected) << "param " << c.pair.first << " " << c.attribute;
    // The streamed text is evaluated only on failure, when the list has at least one entry, so
    // front() is never called on an empty list.
    EXPECT_TRUE(debug_texts().empty()) << debug_texts().front();
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Groups, AttributeSweep, testing::ValuesIn(GROUPS), [](const testing::TestParamInfo<GROUP>& info) {
    std::string name = info.param.name;
    // googletest accepts only letters, digits and underscores in these names, so "mbr partition"
    // becomes mbr_partition.
    for (char& c : name)
        if (c == ' ')
            c = '_';
    return name;
});

} // namespace
