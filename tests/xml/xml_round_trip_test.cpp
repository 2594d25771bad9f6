// Writing setup files and reading them back: a full model survives the round trip, the text has
// the promised layout, and values XML cannot carry fail the write without touching the text.
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "msg_capture.h"
#include "pgm_common_xml.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "xml_test_files.h"

namespace
{
// Text no value needs to avoid: markup, quotes, white space the parser would normalise, and
// characters beyond ASCII.
const std::string awkward = "a&b<c>d\"e'f\tg\nh\ri  j \xC3\xBC \xE2\x82\xAC \xF0\x9F\x98\x80 ]]>";

// Hangs a new child under the parent and hands the pointer back so the caller can fill it or give
// it children of its own. Nothing here deletes the child: the parent is relied on to own it once
// add_child has taken it.
template <class T>
T* add(PGM_COMMON_XML_ELEMENT* parent, PGM_COMMON_XML_ENUM type)
{
    T* child = new T(type);
    // EXPECT rather than ASSERT, since GoogleTest's fatal assertions can only be used in functions
    // that return void.
    EXPECT_TRUE(parent->add_child(child, nullptr));
    return child;
}

// Gives every attribute of `element` a value other than its default, and its text too.
void vary(PGM_COMMON_XML_ELEMENT& element, unsigned seed)
{
    // Walking the element's own records means that a newly added attribute is varied without a
    // change here. The loop needs mutable records because value_text is set directly below.
    for (PGM_COMMON_XML_ATTRIBUTE_INFO& record : element.attributes) {
        // A record without a pointer has no typed member behind it, so its value lives in
        // value_text. Only __hidden__ gets one; the others of this kind are set to empty text.
        if (record.ptr == nullptr) {
            record.value_text = record.name == "__hidden__" ? awkward : "";
            continue;
        }
        const std::string name(record.name);
        switch (record.type) {
        case PGM_XML_TYPE_BOOL:
            EXPECT_TRUE(element.write_attribute_string(name, record.default_value == "true" ? "false" : "true"));
            break;
        case PGM_XML_TYPE_DWORD:
            // Values near the top of 32 bits show up signed or narrower handling, and the running
            // seed keeps neighbours distinct. With seed 2, the first DWORD gets 4294967293 and the
            // next one of the same element 4294967292.
            EXPECT_TRUE(element.write_attribute_value(name, 0xFFFFFFFFu - seed++));
            break;
        case PGM_XML_TYPE_STRING:
            // The attribute's own name leads the value, so two string attributes swapped by the
            // writer or reader cannot compare equal.
            EXPECT_TRUE(element.write_attribute_string(name, name + " " + awkward));
            break;
        case PGM_XML_TYPE_ENUM: {
            // The last allowed name, or the first when that is the default: the schema refuses a
            // name outside the attribute's list, as the program does.
            const std::string_view names = record.allowed_values;
            // For "A|B|C" this takes "C", or "A" when "C" is the default. Without a '|', rfind
            // gives npos, and npos + 1 wraps to 0, so the whole list is taken; a single name that
            // is also the default therefore stays as it is.
            std::string value(names.substr(names.rfind('|') + 1));
            if (value == record.default_value)
                value = std::string(names.substr(0, names.find('|')));
            EXPECT_TRUE(element.write_attribute_string(name, value)) << name << "=" << value;
            break;
        }
        }
    }
    // Elements that carry no text have a null text pointer and are left alone. The seed has by now
    // moved on by one for each DWORD attribute written above.
    if (element.text.ptr != nullptr) {
        EXPECT_TRUE(element.write_string("text " + std::to_string(seed) + " " + awkward));
    }
}

// Every element class, defaults beside varied values, several bitstreams, empty containers,
// and children of different classes interleaved.
std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> full_model()
{
    // The seeds passed to vary differ from element to element, so the numbers and texts of two
    // elements of the same class can be told apart after the round trip.
    auto root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>();
    vary(*root, 1);

    vary(*add<PGM_COMMON_XML_ZYD_SETTINGS>(root.get(), PGM_COMMON_XML_ENUM_SETTINGS), 2);

    auto* raw_files = add<PGM_COMMON_XML_ZYD_RAW_FILES>(root.get(), PGM_COMMON_XML_ENUM_RAW_FILES);
    // The first raw file keeps its defaults and the second is varied, so both states are written
    // side by side in one list.
    add<PGM_COMMON_XML_ZYD_RAW_FILE>(raw_files, PGM_COMMON_XML_ENUM_RAW_FILE);
    vary(*add<PGM_COMMON_XML_ZYD_RAW_FILE>(raw_files, PGM_COMMON_XML_ENUM_RAW_FILE), 3);

    auto* assignments = add<PGM_COMMON_XML_ZYD_ASSIGNMENTS>(root.get(), PGM_COMMON_XML_ENUM_ASSIGNMENTS);
    auto* by_raw_files = add<PGM_COMMON_XML_ZYD_ASSIGNMENT>(assignments, PGM_COMMON_XML_ENUM_ASSIGNMENT);
    vary(*by_raw_files, 4);
    add<PGM_COMMON_XML_ZYD_RAW_FILE_ID>(by_raw_files, PGM_COMMON_XML_ENUM_RAW_FILE_ID)->write_string("r1");
    vary(*add<PGM_COMMON_XML_ZYD_RAW_FILE_ID>(by_raw_files, PGM_COMMON_XML_ENUM_RAW_FILE_ID), 5);
    // This assignment keeps its own attributes at their defaults but has a varied child; the one
    // added after it has neither, and so is written without children.
    auto* by_bitstream = add<PGM_COMMON_XML_ZYD_ASSIGNMENT>(assignments, PGM_COMMON_XML_ENUM_ASSIGNMENT);
    vary(*add<PGM_COMMON_XML_ZYD_BITSTREAM_ID>(by_bitstream, PGM_COMMON_XML_ENUM_BITSTREAM_ID), 6);
    add<PGM_COMMON_XML_ZYD_ASSIGNMENT>(assignments, PGM_COMMON_XML_ENUM_ASSIGNMENT);

    auto* certs = add<PGM_COMMON_XML_ZYD_CERTS>(root.get(), PGM_COMMON_XML_ENUM_CERTS);
    vary(*add<PGM_COMMON_XML_ZYD_CERT>(certs, PGM_COMMON_XML_ENUM_CERT), 7);
    // A cert without text: the typed list test below expects it to come back as an empty string
    // and not to vanish.
    add<PGM_COMMON_XML_ZYD_CERT>(certs, PGM_COMMON_XML_ENUM_CERT);

    auto* bitstreams = add<PGM_COMMON_XML_ZYD_BITSTREAMS>(root.get(), PGM_COMMON_XML_ENUM_BITSTREAMS);
    // The bitstreams get one, one and two paths and the ids "bitstream 0" to "bitstream 2", so a
    // path filed under the wrong parent changes a count.
    for (unsigned i = 0; i < 3; ++i) {
        auto* bitstream = add<PGM_COMMON_XML_ZYD_BITSTREAM>(bitstreams, PGM_COMMON_XML_ENUM_BITSTREAM);
        bitstream->write_attribute_string("id", "bitstream " + std::to_string(i));
        vary(*add<PGM_COMMON_XML_ZYD_PATH>(bitstream, PGM_COMMON_XML_ENUM_PATH), 10 + i);
        if (i == 2)
            add<PGM_COMMON_XML_ZYD_PATH>(bitstream, PGM_COMMON_XML_ENUM_PATH);
    }

    auto* flash_devices = add<PGM_COMMON_XML_ZYD_FLASH_DEVICES>(root.get(), PGM_COMMON_XML_ENUM_FLASH_DEVICES);
    auto* device = add<PGM_COMMON_XML_ZYD_FLASH_DEVICE>(flash_devices, PGM_COMMON_XML_ENUM_FLASH_DEVICE);
    vary(*device, 20);
    vary(*add<PGM_COMMON_XML_ZYD_PARTITION>(device, PGM_COMMON_XML_ENUM_PARTITION), 21);
    // The mbr stands between two partitions of the device and holds one of its own, so the same
    // class occurs at two depths and must not be gathered into one list.
    auto* mbr = add<PGM_COMMON_XML_ZYD_MBR>(device, PGM_COMMON_XML_ENUM_MBR);
    vary(*mbr, 22);
    add<PGM_COMMON_XML_ZYD_PARTITION>(mbr, PGM_COMMON_XML_ENUM_PARTITION);
    add<PGM_COMMON_XML_ZYD_PARTITION>(device, PGM_COMMON_XML_ENUM_PARTITION);
    add<PGM_COMMON_XML_ZYD_MBR>(device, PGM_COMMON_XML_ENUM_MBR);
    // The loader sits between two devices. Lists kept per class cannot express that order, so
    // comparing the children one by one shows whether the order across classes is kept as well.
    vary(*add<PGM_COMMON_XML_ZYD_FLASH_LOADER>(flash_devices, PGM_COMMON_XML_ENUM_FLASH_LOADER), 23);
    add<PGM_COMMON_XML_ZYD_FLASH_DEVICE>(flash_devices, PGM_COMMON_XML_ENUM_FLASH_DEVICE);

    auto* output_files = add<PGM_COMMON_XML_ZYD_OUTPUT_FILES>(root.get(), PGM_COMMON_XML_ENUM_OUTPUT_FILES);
    auto* output = add<PGM_COMMON_XML_ZYD_OUTPUT_FILE>(output_files, PGM_COMMON_XML_ENUM_OUTPUT_FILE);
    vary(*output, 30);
    // The other bitstream_id comes at the very end of this output file, with children of other
    // classes in between; "bitstream 0" must still be the first entry of the typed list.
    add<PGM_COMMON_XML_ZYD_BITSTREAM_ID>(output, PGM_COMMON_XML_ENUM_BITSTREAM_ID)->write_string("bitstream 0");
    vary(*add<PGM_COMMON_XML_ZYD_PROVISION_OPTIONS>(output, PGM_COMMON_XML_ENUM_PROVISION_OPTIONS), 31);
    auto* secondary = add<PGM_COMMON_XML_ZYD_SECONDARY_FILE>(output, PGM_COMMON_XML_ENUM_SECONDARY_FILE);
    vary(*secondary, 32);
    // These options belong to the secondary file, while the ones added next belong to the output
    // file itself. The typed list test checks that the secondary file ends up with exactly one.
    vary(*add<PGM_COMMON_XML_ZYD_FILE_OPTIONS>(secondary, PGM_COMMON_XML_ENUM_FILE_OPTIONS), 33);
    add<PGM_COMMON_XML_ZYD_FILE_OPTIONS>(output, PGM_COMMON_XML_ENUM_FILE_OPTIONS);
    add<PGM_COMMON_XML_ZYD_SECONDARY_FILE>(output, PGM_COMMON_XML_ENUM_SECONDARY_FILE);
    vary(*add<PGM_COMMON_XML_ZYD_CCERT_OPTIONS>(output, PGM_COMMON_XML_ENUM_CCERT_OPTIONS), 34);
    vary(*add<PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID>(output, PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID), 35);
    add<PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID>(output, PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID);
    vary(*add<PGM_COMMON_XML_ZYD_BITSTREAM_ID>(output, PGM_COMMON_XML_ENUM_BITSTREAM_ID), 36);
    add<PGM_COMMON_XML_ZYD_OUTPUT_FILE>(output_files, PGM_COMMON_XML_ENUM_OUTPUT_FILE);
    return root;
}

// A root holding each top-level element, every container empty.
std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> empty_containers()
{
    // The order differs from that of full_model, with output_files first, because the schema lets
    // the root's children come in any order. Settings keeps its default mode, which the schema has
    // to accept.
    auto root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>();
    add<PGM_COMMON_XML_ZYD_OUTPUT_FILES>(root.get(), PGM_COMMON_XML_ENUM_OUTPUT_FILES);
    add<PGM_COMMON_XML_ZYD_SETTINGS>(root.get(), PGM_COMMON_XML_ENUM_SETTINGS);
    add<PGM_COMMON_XML_ZYD_RAW_FILES>(root.get(), PGM_COMMON_XML_ENUM_RAW_FILES);
    add<PGM_COMMON_XML_ZYD_ASSIGNMENTS>(root.get(), PGM_COMMON_XML_ENUM_ASSIGNMENTS);
    add<PGM_COMMON_XML_ZYD_CERTS>(root.get(), PGM_COMMON_XML_ENUM_CERTS);
    add<PGM_COMMON_XML_ZYD_BITSTREAMS>(root.get(), PGM_COMMON_XML_ENUM_BITSTREAMS);
    add<PGM_COMMON_XML_ZYD_FLASH_DEVICES>(root.get(), PGM_COMMON_XML_ENUM_FLASH_DEVICES);
    return root;
}

// Walks the tree depth first. The set drops repeats, so its size at the end is the number of
// distinct classes and not of elements.
void collect_classes(const PGM_COMMON_XML_ELEMENT& element, std::set<PGM_COMMON_XML_ENUM>& classes)
{
    classes.insert(element.class_type);
    // Passing __INVALID__ as the class asks for the direct children of every class; element_count
    // uses the same call, and its total is checked against the written text.
    for (const PGM_COMMON_XML_ELEMENT* child : element.get_childs(PGM_COMMON_XML_ENUM__INVALID__, true))
        collect_classes(*child, classes);
}

// The first difference between two trees, by the element layer's own reading; empty when equal.
std::string difference(const PGM_COMMON_XML_ELEMENT& a, const PGM_COMMON_XML_ELEMENT& b,
                       const std::string& where)
{
    // Builds a readable path for the failure message: the root gives "/" and its name, and its
    // third child adds "[2]/" and the child's name. When the classes differ, the name shown is
    // that of the first tree.
    const std::string here = where + "/" + PGM_COMMON_XML_ENUM_STRING[a.class_type];
    if (a.class_type != b.class_type || a.sub_class_type != b.sub_class_type)
        return here + ": class";
    // The loop below walks the records of the first tree only, so a surplus record in the second
    // would go unnoticed without this check.
    if (a.attributes.size() != b.attributes.size())
        return here + ": attribute count";
    // Values are looked up by name in both trees, so the order of the records does not count as a
    // difference.
    for (const PGM_COMMON_XML_ATTRIBUTE_INFO& record : a.attributes)
        if (a.read_attribute_string(record.name) != b.read_attribute_string(record.name))
            return here + "@" + std::string(record.name) + ": \"" + a.read_attribute_string(record.name) +
                   "\" != \"" + b.read_attribute_string(record.name) + "\"";
    // The first condition settles the case where only one side can hold text. When the second is
    // reached, both pointers are null or neither is, so testing the first before dereferencing
    // both is enough.
    if ((a.text.ptr == nullptr) != (b.text.ptr == nullptr) ||
        (a.text.ptr != nullptr && *static_cast<const std::string*>(a.text.ptr) !=
                                      *static_cast<const std::string*>(b.text.ptr)))
        return here + ": text";
    const auto a_children = a.get_childs(PGM_COMMON_XML_ENUM__INVALID__, true);
    const auto b_children = b.get_childs(PGM_COMMON_XML_ENUM__INVALID__, true);
    // The counts must match before the loop below, which indexes the second list with positions of
    // the first.
    if (a_children.size() != b_children.size())
        return here + ": child count";
    for (std::size_t i = 0; i < a_children.size(); ++i) {
        const std::string found = difference(*a_children[i], *b_children[i], here + "[" + std::to_string(i) + "]");
        if (!found.empty())
            return found;
    }
    return "";
}

std::size_t element_count(const PGM_COMMON_XML_ELEMENT& element)
{
    // Starts at one for the element itself, so a leaf counts as 1 and the total is the number of
    // element lines the writer should produce.
    std::size_t count = 1;
    for (const PGM_COMMON_XML_ELEMENT* child : element.get_childs(PGM_COMMON_XML_ENUM__INVALID__, true))
        count += element_count(*child);
    return count;
}

std::string written(PGM_COMMON_XML_ELEMENT& root)
{
    std::string text;
    // A refused write marks the running test as failed but still returns, so callers that index
    // into the text assert on it first.
    EXPECT_TRUE(PGM_COMMON_XML::write_xml_element(&root, text, "", false, false, false));
    return text;
}

std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> read_back(const std::string& path)
{
    // The cast relies on parse_xml building a root of this class for this file kind. A refused
    // file gives null, which stays null through the cast, so each caller asserts on the result
    // before using it. The caller owns the tree.
    return std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD>(static_cast<PGM_COMMON_XML_ZYD_ZYD*>(
        PGM_COMMON_XML::parse_xml(PGM_COMMON_XML_FILE_ZYD, path, "", false, "", "", "")));
}

TEST(round_trip, models_read_back_equal_and_their_files_pass_the_schema)
{
    // The cases go from every class filled, through containers without children, to a bare root;
    // the names become the file names.
    const struct
    {
        const char* name;
        std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> model;
    } cases[] = {
        {"full", full_model()},
        {"empty_containers", empty_containers()},
        {"new_root", std::make_unique<PGM_COMMON_XML_ZYD_ZYD>()},
    };
    for (const auto& c : cases) {
        // The writer ends without a line break. One is added in the file only, so `text` can still
        // be compared with the second write as it is.
        const std::string text = written(*c.model);
        const std::string path = write_test_file(std::string(c.name) + ".zyd", text + "\n");

        // Neither string starts out empty, so the checks below prove that check_xsd clears both
        // when a file is valid.
        std::string error = "stale", warning = "stale";
        EXPECT_TRUE(PGM_COMMON_XML::check_xsd(path, test_schema(), error, warning)) << c.name;
        EXPECT_EQ("", error) << c.name;
        EXPECT_EQ("", warning) << c.name;
        // On a machine without xmllint this part is passed over and the rest of the case still
        // runs.
        if (xmllint_available()) {
            EXPECT_TRUE(xmllint_accepts(path)) << c.name;
        }

        // Must come before the read, so that the last check of the round sees only messages raised
        // by this read and the write after it.
        msg_capture::clear();
        const auto copy = read_back(path);
        ASSERT_NE(nullptr, copy) << c.name;
        EXPECT_EQ("", difference(*c.model, *copy, "")) << c.name;
        // Writing the copy must give the very same text. This also catches changes of layout or
        // attribute order, which the tree comparison does not look at.
        EXPECT_EQ(text, written(*copy)) << c.name;
        EXPECT_TRUE(msg_capture::internal_errors().empty()) << c.name;
    }
}

TEST(round_trip, full_model_keeps_the_typed_lists_in_file_order)
{
    const auto model = full_model();
    std::set<PGM_COMMON_XML_ENUM> classes;
    collect_classes(*model, classes);
    // The model has to grow along with this number: a class missing from full_model would escape
    // the tests that are built on it.
    EXPECT_EQ(25u, classes.size()); // every element class

    // No line break is added here, so the reader also meets a file that ends right at the root's
    // end tag.
    const auto copy = read_back(write_test_file("typed_lists.zyd", written(*model)));
    ASSERT_NE(nullptr, copy);
    // The typed lists are in step with the file's order.
    ASSERT_EQ(1u, copy->bitstreams.size());
    // The size checks are fatal because the lines after them index into the lists.
    ASSERT_EQ(3u, copy->bitstreams[0]->bitstream.size());
    EXPECT_EQ("bitstream 2", copy->bitstreams[0]->bitstream[2]->attribute.id);
    // Only the third bitstream was given a second path, so the count shows that the paths went to
    // the right parent.
    EXPECT_EQ(2u, copy->bitstreams[0]->bitstream[2]->path.size());
    ASSERT_EQ(2u, copy->output_files[0]->output_file.size());
    const auto* output = copy->output_files[0]->output_file[0];
    EXPECT_EQ(2u, output->bitstream_id.size());
    EXPECT_EQ("bitstream 0", output->bitstream_id[0]->value);
    EXPECT_EQ(2u, output->secondary_file.size());
    EXPECT_EQ(1u, output->secondary_file[0]->file_options.size());
    EXPECT_EQ(2u, copy->flash_devices[0]->flash_device[0]->mbr.size());
    // Only the partition inside the mbr counts here; the two that hang directly under the device
    // must not appear.
    EXPECT_EQ(1u, copy->flash_devices[0]->flash_device[0]->mbr[0]->partition.size());
    ASSERT_EQ(2u, copy->certs[0]->cert.size());
    EXPECT_EQ("", copy->certs[0]->cert[1]->value);
}

TEST(write_xml_element, one_element_per_line_with_all_its_attributes)
{
    const auto model = full_model();
    const std::string text = written(*model);
    ASSERT_FALSE(text.empty());
    EXPECT_NE('\n', text.back());

    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", line);
    // Group 1 is the indentation, 2 the name, 3 the last attribute and 4 the ending: "/>" for an
    // element without children, ">text</name>" with the same name enforced by \2, or a bare ">"
    // when children follow. Attribute values may hold no raw quote, angle bracket, tab or line
    // break; texts may hold a raw tab, but no '<' or line break.
    const std::regex start("( *)<([a-z_]+)( [_a-z0-9]+=\"[^\"<>\t\n\r]*\")*(/>|>[^<\n\r]*</\\2>|>)");
    const std::regex end("( *)</([a-z_]+)>");
    // The names of the elements still open, innermost last; its size is the current depth.
    std::vector<std::string> open;
    std::size_t elements = 0;
    while (std::getline(lines, line)) {
        std::smatch m;
        // End tags are tried first. For them group 4 does not exist and compares as empty, which
        // the indentation check below relies on.
        if (std::regex_match(line, m, end)) {
            ASSERT_FALSE(open.empty()) << line;
            EXPECT_EQ(open.back(), m[2].str()) << line;
            open.pop_back();
        } else {
            ASSERT_TRUE(std::regex_match(line, m, start)) << line;
            ++elements;
            // Only a bare ">" leaves the element open across lines; the other two endings are
            // complete on their own line.
            if (m[4] == ">")
                open.push_back(m[2]);
        }
        // Two blanks per level. An end tag has already been popped and an opening tag already
        // pushed, hence the 1 taken off for the latter. For the root, 1 - 1 gives 0 blanks; for a
        // container below it, 2 - 1 gives 2, and its end tag, with one name left open, gives 2
        // again.
        EXPECT_EQ(2 * (open.size() - (m[4] == ">" ? 1 : 0)), m[1].length()) << line;
        // Older files lacking use_relative get a fix-up by line; ours always carry it.
        if (line.find("<file_options") != std::string::npos) {
            EXPECT_NE(std::string::npos, line.find(" use_relative=\"")) << line;
        }
    }
    EXPECT_TRUE(open.empty());
    // Each element has a line of its own, so none was left out, written twice or joined with
    // another.
    EXPECT_EQ(element_count(*model), elements);
}

TEST(write_xml_element, writes_the_exact_layout)
{
    PGM_COMMON_XML_ZYD_ZYD root;
    root.write_attribute_value("version", 1);
    auto* settings = add<PGM_COMMON_XML_ZYD_SETTINGS>(&root, PGM_COMMON_XML_ENUM_SETTINGS);
    settings->write_attribute_string("custom_db_dir", "a\"b\tc");
    settings->write_attribute_string("mode", "PS");
    auto* certs = add<PGM_COMMON_XML_ZYD_CERTS>(&root, PGM_COMMON_XML_ENUM_CERTS);
    // A reserved attribute is written only where it has a value: the expected text shows
    // __hidden__ here and on no other element.
    certs->write_attribute_string("__hidden__", "x");
    // Line breaks must be written as character references, because an XML parser would turn a raw
    // CR LF into a single LF. The tab in the attribute above needs the same treatment, as a raw
    // one would be read back as a blank.
    add<PGM_COMMON_XML_ZYD_CERT>(certs, PGM_COMMON_XML_ENUM_CERT)->write_string("c&d<e>\r\n");
    add<PGM_COMMON_XML_ZYD_CERT>(certs, PGM_COMMON_XML_ENUM_CERT);

    // Starting with some text shows that the writer appends and does not replace what the caller
    // already has.
    std::string text = "kept|";
    ASSERT_TRUE(PGM_COMMON_XML::write_xml_element(&root, text, "", false, false, false));
    EXPECT_EQ("kept|<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<zyd version=\"1\">\n"
              "  <settings custom_db_dir=\"a&quot;b&#9;c\" mode=\"PS\"/>\n"
              "  <certs __hidden__=\"x\">\n"
              "    <cert>c&amp;d&lt;e&gt;&#13;&#10;</cert>\n"
              "    <cert></cert>\n"
              "  </certs>\n"
              "</zyd>",
              text);

    // A root without children closes within its own tag, and version is written even at its
    // default of 0.
    PGM_COMMON_XML_ZYD_ZYD empty;
    text.clear();
    ASSERT_TRUE(PGM_COMMON_XML::write_xml_element(&empty, text, "", false, false, false));
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zyd version=\"0\"/>", text);
}

TEST(write_xml_element, values_xml_cannot_carry_fail_and_append_nothing)
{
    // The list mixes bytes that are no UTF-8 with well-formed characters that XML 1.0 leaves out,
    // such as the control character and the noncharacter.
    const struct
    {
        const char* name;
        // A std::string and not a char pointer, so that the "nul" case, built with an explicit
        // length of 3, keeps the byte in its middle.
        std::string value;
    } bad_texts[] = {
        {"invalid_byte", "a\xFF"},
        {"truncated_sequence", "a\xE2\x82"},
        {"overlong_slash", "\xC0\xAF"},
        {"overlong_three_bytes", "\xE0\x80\xAF"},
        {"surrogate", "\xED\xA0\x80"},
        {"above_unicode", "\xF4\x90\x80\x80"},
        {"stray_continuation", "\x80"},
        {"control_character", "a\x01"},
        {"nul", std::string("a\0b", 3)},
        {"noncharacter_fffe", "\xEF\xBF\xBE"},
    };
    for (const auto& c : bad_texts) {
        // The three places are an element's text, an attribute with a typed member and a reserved
        // attribute without one. The tree is built anew each round, so it holds exactly one bad
        // value.
        for (int where = 0; where < 3; ++where) {
            PGM_COMMON_XML_ZYD_ZYD root;
            auto* certs = add<PGM_COMMON_XML_ZYD_CERTS>(&root, PGM_COMMON_XML_ENUM_CERTS);
            auto* cert = add<PGM_COMMON_XML_ZYD_CERT>(certs, PGM_COMMON_XML_ENUM_CERT);
            // Settings comes after certs, so a bad attribute here lies behind a part of the file
            // that could have been written; the unchanged text below shows that no such part is
            // left over.
            auto* settings = add<PGM_COMMON_XML_ZYD_SETTINGS>(&root, PGM_COMMON_XML_ENUM_SETTINGS);
            if (where == 0)
                cert->write_string(c.value);
            else if (where == 1)
                settings->write_attribute_string("custom_db_dir", c.value);
            else
                settings->write_attribute_string("__if_skip__", c.value);
            std::string text = "kept", why;
            // This overload takes a string for the reason in place of the options, and the whole
            // wording is compared below.
            EXPECT_FALSE(PGM_COMMON_XML::write_xml_element(&root, text, why)) << c.name << " at " << where;
            EXPECT_EQ("kept", text) << c.name;
            // the reason names the value's place, never the value
            const char* const places[] = {"the text of the element \"cert\"", "the attribute \"custom_db_dir\" of the element \"settings\"",
                                          "the attribute \"__if_skip__\" of the element \"settings\""};
            EXPECT_EQ(why, std::string(places[where]) + " holds a character that a setup file cannot hold (a control character, "
                                                        "or bytes that are no UTF-8)")
                << c.name;
        }
    }

    // A member written directly may hold a value no enumeration has.
    PGM_COMMON_XML_ZYD_SETTINGS settings(PGM_COMMON_XML_ENUM_SETTINGS);
    settings.attribute.mode = static_cast<PGM_COMMON_XML_ENUM>(PGM_COMMON_XML_ENUM_COUNT);
    std::string text, why;
    // The element is written on its own here, without a root above it.
    EXPECT_FALSE(PGM_COMMON_XML::write_xml_element(&settings, text, why));
    EXPECT_EQ("", text);
    EXPECT_EQ(why, "the attribute \"mode\" of the element \"settings\" holds a value that is no name of its kind");
    // The overload without a reason must refuse the same value, and a null element is refused too,
    // not dereferenced.
    EXPECT_FALSE(PGM_COMMON_XML::write_xml_element(&settings, text, "", false, false, false));
    EXPECT_FALSE(PGM_COMMON_XML::write_xml_element(nullptr, text, "", false, false, false));
}

TEST(write_xml_element, keeps_every_character_xml_carries)
{
    // The edges of the ranges XML 1.0 admits, each one written and read back unchanged.
    const std::string edges = "\x7F \xC2\x80 \xDF\xBF \xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80 "
                              "\xEF\xBF\xBD \xF0\x90\x80\x80 \xF4\x8F\xBF\xBF";
    PGM_COMMON_XML_ZYD_ZYD root;
    auto* certs = add<PGM_COMMON_XML_ZYD_CERTS>(&root, PGM_COMMON_XML_ENUM_CERTS);
    add<PGM_COMMON_XML_ZYD_CERT>(certs, PGM_COMMON_XML_ENUM_CERT)->write_string(edges);
    // Two checks in one step: written() fails the test if the writer refuses one of the
    // characters, and the comparison below fails if the reader alters one.
    const auto copy = read_back(write_test_file("edges.zyd", written(root)));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(edges, copy->certs[0]->cert[0]->value);
}

TEST(parse_xml, keeps_texts_whole_and_leaves_omitted_attributes_at_their_defaults)
{
    // Written by hand, because the writer puts out every attribute of an element and so could not
    // produce a file with some left out.
    const auto copy = read_back(write_test_file(
        "defaults.zyd",
        "<zyd version=\"1\">\n"
        "  <raw_files><raw_file type=\"HEX\" id=\"r\">  spaced\tpath  </raw_file></raw_files>\n"
        "  <flash_devices><flash_device type=\"T\" id=\"f\" chip_select=\"7\"/></flash_devices>\n"
        "  <output_files><output_file name=\"o\" directory=\"d\" type=\"POF\">\n"
        "    <file_options s_addr=\"0x100\"/>\n"
        "  </output_file></output_files>\n"
        "</zyd>\n"));
    ASSERT_NE(nullptr, copy);
    const auto* raw_file = copy->raw_files[0]->raw_file[0];
    // Blanks at both ends and the tab inside belong to the value and must not be trimmed or
    // folded.
    EXPECT_EQ("  spaced\tpath  ", raw_file->value);
    EXPECT_EQ(PGM_COMMON_XML_ENUM_HEX, raw_file->attribute.type);
    EXPECT_FALSE(raw_file->attribute.bitswap);
    const auto* device = copy->flash_devices[0]->flash_device[0];
    EXPECT_EQ(7u, device->attribute.chip_select);
    // These two default to true. A member merely set to zero would read false, so they show that
    // the declared defaults are applied when the attribute is absent.
    EXPECT_TRUE(device->attribute.disable_test);
    EXPECT_TRUE(device->attribute.force_ssmclk_to_use_ismclk);
    const auto* options = copy->output_files[0]->output_file[0]->file_options[0];
    // The address stays the string that was in the file and is not turned into a number.
    EXPECT_EQ("0x100", options->attribute.s_addr);
    EXPECT_TRUE(options->attribute.use_relative);
    EXPECT_EQ(PGM_COMMON_XML_ENUM_3_3V, options->attribute.voltage);
    EXPECT_EQ("6MHz", options->attribute.frequency);
}
} // namespace
