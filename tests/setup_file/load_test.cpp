// Reading setup files: refusals, who owns the model, and the fix-ups of files older versions wrote.
#include <memory>

#include "setup_file_fixture.h"
#include "zyd_file_assistant.h"

namespace
{
// A setup of two output files (one with a secondary file) whose file_options lines are given.
std::string with_file_options(const std::string& first, const std::string& second, const std::string& secondary)
{
    // Each of the three options elements lands on a line of its own, which matters because the
    // check for old files goes by lines of text. The secondary file belongs to output file a; b
    // has none.
    return "<zyd version=\"0\">\n"
           "  <output_files>\n"
           "    <output_file name=\"a\" directory=\"d\" type=\"POF\">\n"
           "      " + first + "\n"
           "      <secondary_file type=\"MAP\" name=\"m\">\n"
           "        " + secondary + "\n"
           "      </secondary_file>\n"
           "    </output_file>\n"
           "    <output_file name=\"b\" directory=\"d\" type=\"RPD\">\n"
           "      " + second + "\n"
           "    </output_file>\n"
           "  </output_files>\n"
           "</zyd>\n";
}

// Flash devices, each holding the partitions given as XML.
std::string with_flash_devices(const std::vector<std::pair<std::string, std::string>>& devices)
{
    std::string text = "<zyd version=\"1\">\n  <flash_devices>\n";
    // Devices are written in the order given, and the factory image fix-up depends on that order.
    // The id is what extra_space looks a device up by.
    for (const auto& [id, partitions] : devices)
        text += "    <flash_device type=\"CFGQ128\" id=\"" + id + "\">\n      " + partitions + "\n    </flash_device>\n";
    return text + "  </flash_devices>\n</zyd>\n";
}

// The start is auto in all cases; e_addr is either auto or an explicit address, which decides
// whether the extra space may be raised.
std::string factory_image(const std::string& e_addr, unsigned extra_space)
{
    return "<partition s_addr=\"auto\" e_addr=\"" + e_addr + "\" id=\"FACTORY_IMAGE\" extra_space=\"" +
           std::to_string(extra_space) + "\"/>";
}

// Gives one value for each output file, in file order. Options of secondary files are not
// included, so tests read those separately.
std::vector<bool> use_relative_of_output_files(PGM_COMMON_XML_ZYD_ZYD* root)
{
    std::vector<bool> values;
    for (auto* output_file : ZYD_FILE_ASSISTANT::get_output_file_elements(root))
        values.push_back(ZYD_FILE_ASSISTANT::get_file_options_element(output_file)->attribute.use_relative);
    return values;
}

// Returns 0 both for a device without a factory image and for one that stores 0, so a test
// expecting 0 has to know which it set up.
unsigned extra_space(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& device)
{
    for (auto* partition : ZYD_FILE_ASSISTANT::get_partition_elements(root, device))
        if (partition->attribute.id == "FACTORY_IMAGE")
            return partition->attribute.extra_space;
    return 0;
}
} // namespace

using LoadSetupFile = SetupFileTest;

TEST_F(LoadSetupFile, RefusedFilesLeaveTheCallersPointerAlone)
{
    const struct
    {
        const char* what;
        std::string path;
        std::string message;
    } cases[] = {
        {"missing file", in_folder("none.zyd"), "E19478: Can't save or open file " + in_folder("none.zyd")},
        {"schema error", written("bad.zyd", "<zyd version=\"1\">\n  <settings modus=\"PS\"/>\n</zyd>\n"),
         "E19504: File " + in_folder("bad.zyd") + " is corrupted. line 2: "},
    };
    for (const auto& c : cases)
    {
        msg_capture::clear();
        // The pointer starts at a real object on the stack, so a failed load that set it to null
        // or to a half-built model would show. Deleting the object would be an error as well,
        // since it is not on the heap.
        PGM_COMMON_XML_ZYD_ZYD sentinel;
        PGM_COMMON_XML_ZYD_ZYD* model = &sentinel;
        EXPECT_FALSE(ZYD_UTIL::parse(&model, c.path)) << c.what;
        EXPECT_EQ(model, &sentinel) << c.what;
        const auto messages = posted();
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_EQ(messages[0].compare(0, c.message.size(), c.message), 0) << messages[0];
        // A missing or malformed file is the user's problem and is posted as a message; internal
        // errors are kept for wrong calls, as in the next test.
        EXPECT_TRUE(msg_capture::internal_errors().empty()) << c.what;
    }
}

// In the first call the file is valid and only the pointer is null, so the recorded condition can
// come from nothing else. Each broken call returns false and execution goes on, which lets all
// three be collected.
TEST_F(LoadSetupFile, BrokenCallsAreInternalErrors)
{
    EXPECT_FALSE(ZYD_UTIL::parse(nullptr, written("a.zyd", "<zyd version=\"1\"/>\n")));
    PGM_COMMON_XML_ZYD_ZYD* model = nullptr;
    EXPECT_FALSE(ZYD_UTIL::parse(&model, ""));
    EXPECT_FALSE(ZYD_UTIL::parse_post_process(nullptr, in_folder("a.zyd")));
    std::vector<std::string> conditions;
    for (const auto& error : msg_capture::internal_errors())
        conditions.push_back(error.condition);
    // The conditions appear in the order of the calls: null pointer, empty path, null model.
    EXPECT_EQ(conditions, (std::vector<std::string>{"object", "zyd_file.length() > 0", "object"}));
    EXPECT_EQ(model, nullptr);
}

// Files written before "use_relative" existed had relative addresses off: the text tells, since
// "s_addr=" (also inside file_system_s_addr and puf_s_addr) appears on a file_options line
// without any "use_relative=".
TEST_F(LoadSetupFile, OldAddressOptionsTurnRelativeAddressingOff)
{
    const struct
    {
        const char* what;
        std::string first, second, secondary;
        // Values expected for output files a and b, in that order. One address option turns both
        // off, even when it stands on a single file's line or on the secondary file's.
        std::vector<bool> use_relative;
        // The secondary file's own value is not touched by the fix-up: it stays true even in the
        // case where the address option is its own. An absent attribute reads as true.
        bool secondary_use_relative;
    } cases[] = {
        {"s_addr alone", "<file_options s_addr=\"0x10\"/>", "<file_options/>", "<file_options/>", {false, false}, true},
        {"file_system_s_addr alone", "<file_options file_system_s_addr=\"0x10\"/>", "<file_options/>",
         "<file_options/>", {false, false}, true},
        {"puf_s_addr on a secondary file's options", "<file_options/>", "<file_options/>",
         "<file_options puf_s_addr=\"0x10\"/>", {false, false}, true},
        {"use_relative anywhere keeps the stored values", "<file_options s_addr=\"0x10\"/>",
         "<file_options use_relative=\"true\"/>", "<file_options/>", {true, true}, true},
        {"no address options", "<file_options/>", "<file_options use_relative=\"false\"/>",
         "<file_options use_relative=\"false\"/>", {true, false}, false},
    };
    for (const auto& c : cases)
    {
        const std::string path = written("options.zyd", with_file_options(c.first, c.second, c.secondary));
        PGM_COMMON_XML_ZYD_ZYD* loaded = nullptr;
        ASSERT_TRUE(ZYD_UTIL::parse(&loaded, path)) << c.what;
        // The loaded model belongs to the caller. A failed load leaves the pointer null, so
        // stopping at the assertion above leaks nothing.
        std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> model(loaded);
        EXPECT_EQ(use_relative_of_output_files(model.get()), c.use_relative) << c.what;
        auto* secondary = ZYD_FILE_ASSISTANT::get_secondary_file_elements(
            ZYD_FILE_ASSISTANT::get_output_file_elements(model.get()).front()).front();
        EXPECT_EQ(ZYD_FILE_ASSISTANT::get_file_options_element(secondary)->attribute.use_relative,
                  c.secondary_use_relative)
            << c.what;
    }
}

// The old kind is replaced in place: the MAP entry beside it keeps both its type and its position.
TEST_F(LoadSetupFile, TheOldHelperImageKindIsUpgraded)
{
    const std::string path = written("helper.zyd", "<zyd version=\"0\"><output_files>"
                                                   "<output_file name=\"a\" directory=\"d\" type=\"JIC\">"
                                                   "<secondary_file type=\"QSPI_HELPER_RBF\" name=\"h\"/>"
                                                   "<secondary_file type=\"MAP\" name=\"m\"/>"
                                                   "</output_file></output_files></zyd>\n");
    PGM_COMMON_XML_ZYD_ZYD* loaded = nullptr;
    ASSERT_TRUE(ZYD_UTIL::parse(&loaded, path));
    std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> model(loaded);
    std::vector<PGM_COMMON_XML_ENUM> types;
    for (auto* secondary :
         ZYD_FILE_ASSISTANT::get_secondary_file_elements(ZYD_FILE_ASSISTANT::get_output_file_elements(model.get())[0]))
        types.push_back(secondary->attribute.type);
    EXPECT_EQ(types, (std::vector<PGM_COMMON_XML_ENUM>{PGM_COMMON_XML_ENUM_HELPER_RBF, PGM_COMMON_XML_ENUM_MAP}));
}

// The factory image of the first flash device that has one keeps room to grow behind it.
TEST_F(LoadSetupFile, TheFactoryImageGetsItsMinimumExtraSpace)
{
    // A partition under another id, for a device that the search for a factory image has to pass
    // over.
    const std::string plain = "<partition s_addr=\"0x0\" e_addr=\"0xFFFF\" id=\"P1\"/>";
    const struct
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> devices;
        // The minimum is 262144, and it applies to an auto end only. So 4096 is raised to it,
        // 262145 stays, and 4096 with an explicit end stays. With two factory images, F1 goes from
        // 1 to 262144 while F2 keeps its 2.
        std::vector<unsigned> extra_spaces; // of each device's FACTORY_IMAGE, 0 without
    } cases[] = {
        {"auto end, small extra space", {{"F1", factory_image("auto", 4096)}}, {262144}},
        {"at the minimum already", {{"F1", factory_image("auto", 262144)}}, {262144}},
        {"above it", {{"F1", factory_image("auto", 262145)}}, {262145}},
        {"explicit end", {{"F1", factory_image("0x003FFFFF", 4096)}}, {4096}},
        {"the first device with one", {{"F1", plain}, {"F2", factory_image("auto", 0)}}, {0, 262144}},
        {"only that device", {{"F1", factory_image("auto", 1)}, {"F2", factory_image("auto", 2)}}, {262144, 2}},
    };
    for (const auto& c : cases)
    {
        PGM_COMMON_XML_ZYD_ZYD* loaded = nullptr;
        ASSERT_TRUE(ZYD_UTIL::parse(&loaded, written("flash.zyd", with_flash_devices(c.devices)))) << c.what;
        std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> model(loaded);
        std::vector<unsigned> extra_spaces;
        for (const auto& device : c.devices)
            extra_spaces.push_back(extra_space(model.get(), device.first));
        EXPECT_EQ(extra_spaces, c.extra_spaces) << c.what;
    }
    // Messages are not cleared between the cases, so this shows that raising the space is silent
    // in all of them.
    EXPECT_TRUE(posted().empty());
}

// The fix-ups change the model only: the file stays as it was until the model is saved.
TEST_F(LoadSetupFile, TheFileItselfIsNotChanged)
{
    // The same content as the first case above, where the model's value does change, so an
    // unchanged file here is not just a load that had nothing to fix.
    const std::string text = with_flash_devices({{"F1", factory_image("auto", 4096)}});
    const std::string path = written("flash.zyd", text);
    PGM_COMMON_XML_ZYD_ZYD* loaded = nullptr;
    ASSERT_TRUE(ZYD_UTIL::parse(&loaded, path));
    // The model is dropped without being saved, so any change in the file would have come from the
    // load.
    delete loaded;
    EXPECT_EQ(image_files::read_bytes(path), text);
}

// A value outside its attribute's list fails the load at the schema check, which names the line
// and the value, before any model is made; the caller gets none.
TEST_F(LoadSetupFile, ValuesOutsideTheirListsAreRefused)
{
    const struct
    {
        const char* what;
        std::string text;
        std::string sentence;
    } cases[] = {
        {"mode", "<zyd version=\"1\"><settings mode=\"RBF\"/></zyd>\n",
         "line 1: value 'RBF' not in enumeration"},
        {"raw file type with an id",
         "<zyd version=\"1\"><raw_files><raw_file type=\"PS\" id=\"R1\">a.hex</raw_file></raw_files></zyd>\n",
         "line 1: value 'PS' not in enumeration"},
    };
    for (const auto& c : cases)
    {
        msg_capture::clear();
        const std::string path = written("values.zyd", c.text);
        PGM_COMMON_XML_ZYD_ZYD sentinel;
        PGM_COMMON_XML_ZYD_ZYD* model = &sentinel;
        EXPECT_FALSE(ZYD_UTIL::parse(&model, path)) << c.what;
        EXPECT_EQ(model, &sentinel) << c.what;
        // The full message is compared here, not a prefix, so the wording after the line number is
        // pinned and no second message may be posted.
        EXPECT_EQ(posted(), (std::vector<std::string>{"E19504: File " + path + " is corrupted. " + c.sentence})) << c.what;
        EXPECT_EQ(image_files::read_bytes(path), c.text) << c.what;
    }
}
