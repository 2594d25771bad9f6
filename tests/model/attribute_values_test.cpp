// Attribute writes and reads through the layer: text converted by the value type, refusals
// that leave the member as it was, and what counts as empty.
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "model_test_util.h"

namespace
{
using namespace model_test;

// One fixture element of every value type that matters.
struct Elements
{
    PGM_COMMON_XML_ZYD_ZYD root;                                                  // version: dword
    PGM_COMMON_XML_ZYD_SETTINGS settings{PGM_COMMON_XML_ENUM_SETTINGS};           // mode: enum, custom_db_dir: string
    PGM_COMMON_XML_ZYD_RAW_FILE raw_file{PGM_COMMON_XML_ENUM_RAW_FILE};           // bitswap: bool
    PGM_COMMON_XML_ZYD_CCERT_OPTIONS ccert{PGM_COMMON_XML_ENUM_CCERT_OPTIONS};    // pr_slot: dword
    PGM_COMMON_XML_ZYD_PATH path{PGM_COMMON_XML_ENUM_PATH};                       // security options: enum
    PGM_COMMON_XML_ZYD_PARTITION partition{PGM_COMMON_XML_ENUM_PARTITION};        // no text

    // The tables name the element as text, so each row can start from a new Elements. Names not
    // tested for, "partition" among them, give partition, so a misspelt name in a row ends up
    // there.
    PGM_COMMON_XML_ELEMENT& by_name(const std::string& name)
    {
        if (name == "root") return root;
        if (name == "settings") return settings;
        if (name == "raw_file") return raw_file;
        if (name == "ccert") return ccert;
        if (name == "path") return path;
        return partition;
    }
};

struct Outcome
{
    bool written;
    std::string read_back; // after the write; the starting value when the write is refused
};

// The caller clears the captured messages and does the write; the value is read back here, so
// messages from both the write and the read count. An undeclared attribute is expected to read
// back as empty text.
void expect_outcome(Elements& elements, const char* element, const char* attribute, bool written,
                    const Outcome& expected)
{
    EXPECT_EQ(written, expected.written);
    EXPECT_EQ(elements.by_name(element).read_attribute_string(attribute), expected.read_back);
    const auto errors = msg_capture::internal_errors();
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front().condition;
    // A refusal leaves a debug line naming the attribute, never an internal error.
    if (!expected.written)
    {
        const auto lines = msg_capture::debug_lines();
        // back() needs at least one line. ASSERT leaves only this helper, so the caller goes on
        // with its next row.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().module, "ZYD_COMMON");
        EXPECT_NE(lines.back().text.find(attribute), std::string::npos) << lines.back().text;
    }
}

// Each row writes start and then text to a new element, and checks the result and the value read
// back. Refused bool rows start from true and refused dword rows from 5, so a member wrongly reset
// to its default would show.
TEST(AttributeValues, WriteStringConvertsByValueType)
{
    struct Case
    {
        const char* element;
        const char* attribute;
        const char* start; // written first, so a refusal shows the member unchanged
        const char* text;
        Outcome expected;
    };
    // Bool takes true, false, 1 and 0 in exactly that spelling. Dword takes decimal digits, or
    // hexadecimal digits after a lower-case 0x; a leading zero does not mean octal, so 007 is 7.
    // 4294967295 is the largest 32-bit value, and 4294967296 is refused rather than wrapped to 0.
    // Enum text is looked up as a name, so 420 is refused though it is the number of ASX4.
    const Case cases[] = {
        // bool
        {"raw_file", "bitswap", "false", "true", {true, "true"}},
        {"raw_file", "bitswap", "true", "false", {true, "false"}},
        {"raw_file", "bitswap", "false", "1", {true, "true"}},
        {"raw_file", "bitswap", "true", "0", {true, "false"}},
        {"raw_file", "bitswap", "true", "TRUE", {false, "true"}},
        {"raw_file", "bitswap", "true", "yes", {false, "true"}},
        {"raw_file", "bitswap", "true", "", {false, "true"}},
        {"raw_file", "bitswap", "true", " false", {false, "true"}},
        // dword
        {"root", "version", "5", "0", {true, "0"}},
        {"root", "version", "5", "4294967295", {true, "4294967295"}},
        {"root", "version", "5", "007", {true, "7"}},
        {"ccert", "pr_slot", "5", "0x10", {true, "16"}},
        {"ccert", "pr_slot", "5", "0xFFFFffff", {true, "4294967295"}},
        {"root", "version", "5", "4294967296", {false, "5"}},
        {"root", "version", "5", "99999999999999999999999", {false, "5"}},
        {"ccert", "pr_slot", "5", "0x100000000", {false, "5"}},
        {"ccert", "pr_slot", "5", "0x", {false, "5"}},
        {"ccert", "pr_slot", "5", "0X10", {false, "5"}},
        {"ccert", "pr_slot", "5", "0x1g", {false, "5"}},
        {"root", "version", "5", "-1", {false, "5"}},
        {"root", "version", "5", "+1", {false, "5"}},
        {"root", "version", "5", " 1", {false, "5"}},
        {"root", "version", "5", "12a", {false, "5"}},
        {"root", "version", "5", "", {false, "5"}},
        // enum, by name only, case kept
        {"settings", "mode", "PS", "ASX4", {true, "ASX4"}},
        {"settings", "mode", "PS", "_INVALID__", {true, "_INVALID__"}},
        {"settings", "mode", "PS", "HEX", {true, "HEX"}}, // a name outside the list is stored
        {"settings", "mode", "PS", "asx4", {false, "PS"}},
        {"settings", "mode", "PS", "420", {false, "PS"}},
        {"settings", "mode", "PS", "", {false, "PS"}},
        {"path", "security_opt_no_jtag", "0", "3", {true, "3"}}, // the name "3", value 118
        // string, as given
        {"settings", "custom_db_dir", "x", "", {true, ""}},
        {"settings", "custom_db_dir", "x", " a/b;c\td ", {true, " a/b;c\td "}},
        // reserved attributes stay with the layer
        {"partition", "__hidden__", "", "yes", {true, "yes"}},
        {"partition", "__if_skip__", "x", "", {true, ""}},
        // names the class does not declare
        {"partition", "no_such_attribute", "", "1", {false, ""}},
        {"partition", "ID", "", "1", {false, ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.element) + "." + c.attribute + " = '" + c.text + "'");
        Elements elements;
        PGM_COMMON_XML_ELEMENT& element = elements.by_name(c.element);
        // Undeclared names get no start value: that write would be refused, and ASSERT_TRUE would
        // end the whole test and not just the row.
        if (element.find_attribute(c.attribute) != nullptr)
        {
            ASSERT_TRUE(element.write_attribute_string(c.attribute, c.start));
        }
        // Drops the messages of the start write, so that the checks see only those of the write
        // under test.
        msg_capture::clear();
        const bool written = element.write_attribute_string(c.attribute, c.text);
        expect_outcome(elements, c.element, c.attribute, written, c.expected);
    }
}

TEST(AttributeValues, WriteValueAndWriteEnum)
{
    struct Case
    {
        const char* element;
        const char* attribute;
        std::function<bool(PGM_COMMON_XML_ELEMENT&)> write;
        Outcome expected; // every member starts at its default
    };
    // The inner lambda outlives this call, so it captures name and v by copy; references to them
    // would dangle once a row is built.
    const auto value = [](const char* name, unsigned v) {
        return [=](PGM_COMMON_XML_ELEMENT& e) { return e.write_attribute_value(name, v); };
    };
    // The cast lets numbers past _MAX__ reach the layer, which the rows with 523 and 0xFFFFFFFF
    // need.
    const auto enumeration = [](const char* name, std::uint32_t v) {
        return [=](PGM_COMMON_XML_ELEMENT& e) { return e.write_attribute_enum(name, PGM_COMMON_XML_ENUM(v)); };
    };
    // A plain number suits dword members, and bool members if it is 0 or 1; string and enum
    // members refuse it, so mode takes 420 only through write_attribute_enum. There the range ends
    // at _MAX__: 522 is stored and 523 refused. A number in range is stored even if its name is
    // not in the member's list, as 340, HEX, is for mode.
    const Case cases[] = {
        {"root", "version", value("version", 1), {true, "1"}},
        {"root", "version", value("version", 0xFFFFFFFF), {true, "4294967295"}},
        {"raw_file", "bitswap", value("bitswap", 1), {true, "true"}},
        {"raw_file", "bitswap", value("bitswap", 0), {true, "false"}},
        {"raw_file", "bitswap", value("bitswap", 2), {false, "false"}},
        {"settings", "custom_db_dir", value("custom_db_dir", 1), {false, ""}},
        {"settings", "mode", value("mode", 420), {false, "_INVALID__"}},
        {"root", "versions", value("versions", 1), {false, ""}},
        {"settings", "mode", enumeration("mode", 420), {true, "ASX4"}},
        {"settings", "mode", enumeration("mode", 340), {true, "HEX"}},
        {"settings", "mode", enumeration("mode", 522), {true, "_MAX__"}},
        {"settings", "mode", enumeration("mode", 0), {true, "_INVALID__"}},
        {"settings", "mode", enumeration("mode", 523), {false, "_INVALID__"}},
        {"settings", "mode", enumeration("mode", 0xFFFFFFFF), {false, "_INVALID__"}},
        {"path", "security_opt_secure", enumeration("security_opt_secure", 3), {true, "CBSSM"}},
        {"root", "version", enumeration("version", 1), {false, "0"}},
        {"settings", "custom_db_dir", enumeration("custom_db_dir", 1), {false, ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.element) + "." + c.attribute + " -> " + c.expected.read_back);
        Elements elements;
        msg_capture::clear();
        const bool written = c.write(elements.by_name(c.element));
        expect_outcome(elements, c.element, c.attribute, written, c.expected);
    }
}

TEST(AttributeValues, TextOnlyForElementsWithText)
{
    Elements elements;
    msg_capture::clear();
    EXPECT_TRUE(elements.path.write_string("design/top.sof"));
    EXPECT_EQ(elements.path.value, "design/top.sof");
    // partition has no text, so the write is refused with a debug line and without an internal
    // error, as for refused attributes.
    EXPECT_FALSE(elements.partition.write_string("text"));
    EXPECT_FALSE(msg_capture::debug_lines().empty());
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

TEST(AttributeValues, IsAttributeEmpty)
{
    struct Case
    {
        const char* element;
        const char* attribute;
        const char* text; // written first unless null
        bool empty;
    };
    // What counts as empty depends on the type: a string with no characters, or an enum at
    // _INVALID__, even if that was written on purpose. A bool at false and a dword at 0 hold a
    // value and are not empty. An undeclared name counts as empty.
    const Case cases[] = {
        {"settings", "custom_db_dir", nullptr, true},
        {"settings", "custom_db_dir", "d", false},
        {"settings", "mode", nullptr, true},
        {"settings", "mode", "KWSTX8", false},
        {"settings", "mode", "_INVALID__", true},
        {"raw_file", "bitswap", nullptr, false},
        {"raw_file", "bitswap", "false", false},
        {"root", "version", nullptr, false},
        {"partition", "__hidden__", nullptr, true},
        {"partition", "__hidden__", "1", false},
        {"partition", "no_such_attribute", nullptr, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.element) + "." + c.attribute);
        Elements elements;
        PGM_COMMON_XML_ELEMENT& element = elements.by_name(c.element);
        if (c.text != nullptr)
        {
            ASSERT_TRUE(element.write_attribute_string(c.attribute, c.text));
        }
        EXPECT_EQ(element.is_attribute_empty(c.attribute), c.empty);
    }
}

TEST(AttributeValues, ReadingAnEnumMemberWrittenDirectlyOutOfRange)
{
    // The generation engine writes some members directly; a read never indexes past the names.
    PGM_COMMON_XML_ZYD_SETTINGS settings(PGM_COMMON_XML_ENUM_SETTINGS);
    // 600 lies past 522, the value of _MAX__, and write_attribute_enum would refuse it; assigning
    // the member goes round that check.
    settings.attribute.mode = PGM_COMMON_XML_ENUM(600);
    EXPECT_EQ(settings.read_attribute_string("mode"), "");
    // The text is empty but the attribute is not: for an enum, emptiness means _INVALID__, not a
    // missing name.
    EXPECT_FALSE(settings.is_attribute_empty("mode"));
}
} // namespace
