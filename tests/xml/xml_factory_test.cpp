// The reader's factory against the element classes themselves: each tag builds its class, and
// the child table agrees with every class's own child grouping.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include "msg_capture.h"
#include "pgm_common_xml.h"
#include "pgm_common_xml_zyd_auto_export.h"

namespace
{
// Pairs a tag with a function that constructs its class directly, giving the tests a reference
// that does not pass through the factory under test.
struct element_class
{
    const char* tag;
    PGM_COMMON_XML_ELEMENT* (*create)();
};

// Each instantiation is an ordinary function, so its address fits the create pointer. The caller
// owns the new element.
template <class T, PGM_COMMON_XML_ENUM type>
PGM_COMMON_XML_ELEMENT* create()
{
    return new T(type);
}

// One NAME selects both class and enumerator, so they cannot drift apart: RAW_FILE gives
// PGM_COMMON_XML_ZYD_RAW_FILE and PGM_COMMON_XML_ENUM_RAW_FILE.
#define ELEMENT_CLASS(tag, NAME) {tag, create<PGM_COMMON_XML_ZYD_##NAME, PGM_COMMON_XML_ENUM_##NAME>}

const element_class element_classes[] = {
    ELEMENT_CLASS("zyd", ZYD),
    ELEMENT_CLASS("settings", SETTINGS),
    ELEMENT_CLASS("raw_files", RAW_FILES),
    ELEMENT_CLASS("raw_file", RAW_FILE),
    ELEMENT_CLASS("assignments", ASSIGNMENTS),
    ELEMENT_CLASS("assignment", ASSIGNMENT),
    ELEMENT_CLASS("raw_file_id", RAW_FILE_ID),
    ELEMENT_CLASS("bitstream_id", BITSTREAM_ID),
    ELEMENT_CLASS("certs", CERTS),
    ELEMENT_CLASS("cert", CERT),
    ELEMENT_CLASS("bitstreams", BITSTREAMS),
    ELEMENT_CLASS("bitstream", BITSTREAM),
    ELEMENT_CLASS("path", PATH),
    ELEMENT_CLASS("flash_devices", FLASH_DEVICES),
    ELEMENT_CLASS("flash_loader", FLASH_LOADER),
    ELEMENT_CLASS("flash_device", FLASH_DEVICE),
    ELEMENT_CLASS("partition", PARTITION),
    ELEMENT_CLASS("mbr", MBR),
    ELEMENT_CLASS("output_files", OUTPUT_FILES),
    ELEMENT_CLASS("output_file", OUTPUT_FILE),
    ELEMENT_CLASS("flash_device_id", FLASH_DEVICE_ID),
    ELEMENT_CLASS("secondary_file", SECONDARY_FILE),
    ELEMENT_CLASS("file_options", FILE_OPTIONS),
    ELEMENT_CLASS("provision_options", PROVISION_OPTIONS),
    ELEMENT_CLASS("ccert_options", CCERT_OPTIONS),
};

// Keeps the order of the attributes, so comparing two results also catches a changed order.
std::vector<std::string> record_names(const PGM_COMMON_XML_ELEMENT& element)
{
    std::vector<std::string> names;
    for (const auto& record : element.attributes)
        names.emplace_back(record.name);
    return names;
}

// Keeps the refusals' internal-error lines off the test output while it lives.
class quiet_stderr
{
public:
    // Works on descriptor 2 itself, so it silences output from C stdio and C++ streams alike. The
    // duplicate is the only way back to the real stderr.
    quiet_stderr() : saved_(::dup(2))
    {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::close(null);
    }
    ~quiet_stderr()
    {
        ::dup2(saved_, 2);
        ::close(saved_);
    }

private:
    int saved_;
};

TEST(factory, each_tag_builds_its_own_class)
{
    ASSERT_EQ(25u, std::size(element_classes));
    for (const element_class& c : element_classes) {
        std::unique_ptr<PGM_COMMON_XML_ELEMENT> expected(c.create());
        std::unique_ptr<PGM_COMMON_XML_ELEMENT> built(pgm_common_xml_create_element(c.tag));
        // Must be an ASSERT, since the lines below dereference the element.
        ASSERT_NE(nullptr, built) << c.tag;
        EXPECT_EQ(expected->class_type, built->class_type) << c.tag;
        EXPECT_EQ(expected->class_type, built->sub_class_type) << c.tag;
        EXPECT_EQ(record_names(*expected), record_names(*built)) << c.tag;
        // Compares only whether both have text storage or both lack it, not what it holds.
        EXPECT_EQ(expected->text.ptr == nullptr, built->text.ptr == nullptr) << c.tag;
    }
    // Near misses: tags match exactly, so other case or a trailing space finds nothing, and
    // enumeration names such as "hex" are not element tags.
    for (const char* tag : {"", "ZYD", "Settings", "zyd ", "sector", "_invalid__", "_max__", "hex"})
        EXPECT_EQ(nullptr, std::unique_ptr<PGM_COMMON_XML_ELEMENT>(pgm_common_xml_create_element(tag)))
            << tag;
}

TEST(factory, child_table_agrees_with_every_class_grouping)
{
    // Needed for the last check, which equates the number of internal errors with the refusals
    // counted here.
    msg_capture::clear();
    std::size_t refused = 0, accepted = 0;
    {
        quiet_stderr quiet;
        for (const element_class& p : element_classes) {
            for (const element_class& c : element_classes) {
                // Fresh elements for each of the 625 pairs, so no earlier child can influence the
                // answer.
                std::unique_ptr<PGM_COMMON_XML_ELEMENT> parent(p.create());
                std::unique_ptr<PGM_COMMON_XML_ELEMENT> child(c.create());
                const bool expected = pgm_common_xml_accepts_child(parent->class_type, child->class_type);
                const bool added = parent->add_child(child.get(), nullptr);
                // An accepted child now belongs to its parent, and keeping it here would delete it
                // twice. A refused one stays with its unique_ptr.
                if (added)
                    child.release();
                EXPECT_EQ(expected, added) << c.tag << " under " << p.tag;
                ++(added ? accepted : refused);
            }
        }
    }
    EXPECT_EQ(27u, accepted); // one per typed list of the 13 classes that have children
    // Each refusal posts exactly one internal error and an accepted child none: 625 pairs less 27
    // leaves 598.
    EXPECT_EQ(refused, msg_capture::internal_errors().size());
}
} // namespace
