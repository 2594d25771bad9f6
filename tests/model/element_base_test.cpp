// The element base and the attribute record: their checks, the reserved records, defaults.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "msg_capture.h"
#include "pgm_common_xml_export.h"

namespace
{
// Checks the constructors of the attribute record and the element base, then how an element
// declares attributes and receives its defaults. Bad arguments are passed on purpose, and reports
// reduces the captured errors to a condition and a line for comparison. A constructor or
// declaration that meets a failed check stops there, so the tests look for one report and for the
// steps that must not have followed. Declaring repeats the sequence that an element class uses:
// all declarations first, then init_check to write the defaults into the bound members.
struct Report
{
    std::string condition;
    int line;
};

// Also checks the origin of every error, so it suits only checks compiled into this suite. It does
// not empty the capture, which is why the tests clear it before each step.
std::vector<Report> reports()
{
    std::vector<Report> result;
    for (const auto& error : msg_capture::internal_errors())
    {
        EXPECT_EQ(error.module, "ZYD_MODEL_TEST");
        EXPECT_EQ(error.file, "pgm/h/pgm_common_xml_export");
        result.push_back({error.condition, error.line});
    }
    return result;
}

// Only its address is used, as a pointer that is not null.
int member;

TEST(AttributeRecord, ChecksInOrderAndOnlyTheFirstFailure)
{
    struct Case
    {
        const char* name;
        unsigned char type;
        unsigned char exist;
        void* ptr;
        const char* condition; // null: passes
        int line;
    };
    // The first rows break several checks at once to fix their order: the empty name also has a
    // bad type and a bad exist value, yet only the name is reported. Type 10 and exist 2 are the
    // largest values accepted. Reserved names need a null pointer and other names need a real one.
    // The match is case-sensitive, so __HIDDEN__ counts as an ordinary name.
    const Case cases[] = {
        {"", 11, 3, &member, "name.size()", 219},
        {"id", 11, 3, &member, "type < PGM_XML_TYPE_INVALID", 220},
        {"id", 10, 3, &member, "exist < PGM_XML_EXIST_INVALID", 221},
        {"id", 10, 2, &member, nullptr, 0},
        {"__hidden__", 5, 1, &member, "ptr == NULL", 224},
        {"__if_skip__", 5, 1, nullptr, nullptr, 0},
        {"__if_continue__", 5, 1, nullptr, nullptr, 0},
        {"id", 5, 1, nullptr, "ptr != NULL", 228},
        {"__HIDDEN__", 5, 1, nullptr, "ptr != NULL", 228},
        {"__HIDDEN__", 5, 1, &member, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("name '") + c.name + "' type " + std::to_string(c.type));
        msg_capture::clear();
        PGM_COMMON_XML_ATTRIBUTE_INFO info(c.name, c.type, c.exist, "d", "A|B", c.ptr);
        const auto got = reports();
        // A failed check makes the record invalid but does not empty it: name, default and allowed
        // values are expected in the failing cases too.
        EXPECT_EQ(info.is_valid(), c.condition == nullptr);
        EXPECT_EQ(info.name, c.name);
        EXPECT_EQ(info.default_value, "d");
        EXPECT_EQ(info.allowed_values, "A|B");
        EXPECT_TRUE(info.value_text.empty());
        if (c.condition == nullptr)
            EXPECT_TRUE(got.empty());
        else
        {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].condition, c.condition);
            EXPECT_EQ(got[0].line, c.line);
        }
    }
}

TEST(ElementBase, ClassTypeAndTextChecks)
{
    struct Case
    {
        unsigned class_type;
        unsigned char type;
        unsigned char exist;
        const char* condition;
        int line;
    };
    // Class types 1 and 522 are the two ends of the accepted range, and 0 and 523 lie just outside
    // it. The row with type 11 and exist 3 breaks both later checks and must report the type
    // first.
    const Case cases[] = {
        {1, 0, 2, nullptr, 0},
        {522, 10, 2, nullptr, 0},
        {0, 0, 2, "class_type != PGM_COMMON_XML_ENUM__INVALID__ && class_type <= PGM_COMMON_XML_ENUM__MAX__", 264},
        {523, 0, 2, "class_type != PGM_COMMON_XML_ENUM__INVALID__ && class_type <= PGM_COMMON_XML_ENUM__MAX__", 264},
        {5, 11, 3, "type < PGM_XML_TYPE_INVALID", 265},
        {5, 0, 3, "exist < PGM_XML_EXIST_INVALID", 266},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("class " + std::to_string(c.class_type));
        msg_capture::clear();
        PGM_COMMON_XML_ELEMENT element(PGM_COMMON_XML_ENUM(c.class_type), PGM_COMMON_XML_ENUM(7), c.type, c.exist,
                                       "", "", nullptr);
        const auto got = reports();
        EXPECT_EQ(element.class_type, c.class_type);
        // The sub-class type is stored as given, independent of the class type, and is kept even
        // when the constructor stops early.
        EXPECT_EQ(element.get_sub_class_type(), 7u);
        if (c.condition == nullptr)
        {
            EXPECT_TRUE(got.empty());
            ASSERT_EQ(element.attributes.size(), 3u);
            // Every element starts with these three records in this order, so its own attributes
            // begin at index 3. They are bound to no member, hence the null pointer.
            const char* reserved[] = {"__if_continue__", "__if_skip__", "__hidden__"};
            for (int i = 0; i < 3; ++i)
            {
                const PGM_COMMON_XML_ATTRIBUTE_INFO& record = element.attributes[i];
                EXPECT_EQ(record.name, reserved[i]);
                EXPECT_EQ(record.type, PGM_XML_TYPE_STRING);
                EXPECT_EQ(record.exist, PGM_XML_EXIST_OPTIONAL);
                EXPECT_EQ(record.ptr, nullptr);
                EXPECT_TRUE(record.default_value.empty() && record.allowed_values.empty());
            }
        }
        else
        {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].condition, c.condition);
            EXPECT_EQ(got[0].line, c.line);
            // The constructor stops at the report: not even the reserved records follow.
            EXPECT_TRUE(element.attributes.empty());
            EXPECT_EQ(element.get_parent(nullptr), nullptr);
            EXPECT_EQ(element.get_child_count(PGM_COMMON_XML_ENUM__INVALID__, true), 0u);
        }
        EXPECT_TRUE(element.text.value_text.empty());
    }
}
// An element declaring its attributes the way every class does: records in order, then defaults.
struct Declaration
{
    // One declaration as data. ptr is the variable that receives the default, and null makes the
    // declaration fail on purpose.
    const char* name;
    unsigned char type;
    const char* default_value;
    void* ptr;
};

struct Declaring : PGM_COMMON_XML_ELEMENT
{
    // Holds the result of each add_attribute call in order, so a test can see which declarations
    // were refused.
    std::vector<bool> declared;
    bool initialised = false;

    explicit Declaring(const std::vector<Declaration>& declarations)
        : PGM_COMMON_XML_ELEMENT(PGM_COMMON_XML_ENUM_SETTINGS, PGM_COMMON_XML_ENUM_SETTINGS, PGM_XML_TYPE_NONE,
                                 PGM_XML_EXIST_NONE, "", "", nullptr)
    {
        // The loop goes on after a refusal so that later calls are seen to fail as well.
        // init_check comes last because it writes defaults through the records that the loop has
        // added.
        for (const Declaration& d : declarations)
            declared.push_back(add_attribute(d.name, d.type, PGM_XML_EXIST_OPTIONAL, d.default_value, "", d.ptr));
        initialised = init_check();
    }
};

TEST(ElementBase, AFailedDeclarationEndsTheDeclaringAndSkipsTheDefaults)
{
    bool flag = false;
    msg_capture::clear();
    Declaring element({{"number", PGM_XML_TYPE_DWORD, "3", nullptr}, // no member: refused
                       {"flag", PGM_XML_TYPE_BOOL, "true", &flag}});
    const auto got = reports();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].condition, "ptr != NULL");
    // The second declaration is valid in itself but is refused because the first one failed, and
    // it adds no report of its own. flag therefore keeps false, although its default is true.
    EXPECT_EQ(element.declared, (std::vector<bool>{false, false}));
    EXPECT_EQ(element.attributes.size(), 3u); // the reserved ones only
    EXPECT_FALSE(element.initialised);
    EXPECT_FALSE(flag);
}

TEST(ElementBase, DefaultsConvertByValueTypeAndABadDefaultIsReported)
{
    // Each variable starts with a value other than its default, so an unwritten default would
    // show. The name begins as "x" because an empty default must overwrite it too.
    std::uint32_t number = 7;
    bool flag = false;
    PGM_COMMON_XML_ENUM mode = PGM_COMMON_XML_ENUM__INVALID__;
    std::string name = "x";
    msg_capture::clear();
    Declaring element({{"number", PGM_XML_TYPE_DWORD, "3", &number},
                       {"flag", PGM_XML_TYPE_BOOL, "true", &flag},
                       {"mode", PGM_XML_TYPE_ENUM, "ASX4", &mode},
                       {"name", PGM_XML_TYPE_STRING, "", &name}});
    EXPECT_TRUE(msg_capture::internal_errors().empty());
    EXPECT_TRUE(element.initialised);
    EXPECT_EQ(number, 3u);
    EXPECT_TRUE(flag);
    EXPECT_EQ(mode, PGM_COMMON_XML_ENUM_ASX4);
    EXPECT_EQ(name, "");

    Declaring bad({{"number", PGM_XML_TYPE_DWORD, "three", &number}});
    EXPECT_FALSE(bad.initialised);
    // The text "three" cannot be converted to a number. The variable keeps the 3 written by the
    // first element instead of being reset to 0.
    EXPECT_EQ(number, 3u);
    // Reads the capture directly because reports would insist on this suite's module tag. The
    // capture was found empty above, so the single error belongs to the bad default.
    const auto errors = msg_capture::internal_errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].module, "ZYD_COMMON"); // init_check is the layer library's own
}
} // namespace
