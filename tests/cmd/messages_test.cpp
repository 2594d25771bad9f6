// The program's catalogue: every message against its id, kind and shown text, registered as an
// error before anything is posted.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "mem_export.h"
#include "msg_capture.h"
#include "zyd_cmd_msgs.h"

namespace
{
using namespace MSG_ZYD_CMD;

// Checks the message catalogue at three points: the registered kind of an id, the message object
// made for it, and the text that the object shows. The table pairs an id with a maker function and
// the finished sentence; the loop looks the id up in the registrar, makes the message and reads it
// back without posting it. The two tests after it cover a message whose argument is its whole
// sentence, and the debug messages with their level and memory tag.
TEST(CmdMessages, EveryMessageHasItsIdTextAndIsRegisteredAsAnError)
{
    const struct
    {
        std::uint32_t id;
        // Hands over a new message that the caller owns. Keeping a function here instead of a
        // message means that the registrar is asked about an id before this loop makes its
        // message.
        std::function<MSG_E*()> make;
        const char* shown;
    } cases[] = {
        {19509, [] { return E::MISSING_FILE("/w/a.sof"); }, "Cannot locate file /w/a.sof."},
        {19510, [] { return E::INCOMPLETE_COMMAND(); },
         "Incomplete command. Use \"-h\" or \"--help\" option to display command information."},
        {19511, [] { return E::UNSUPPORTED_OUTPUT_FILE_TYPE("xyz"); },
         "Unsupported output file type (xyz). Use \"-l\" or \"--list\" option to display supported file type information."},
        {20819, [] { return E::UNSUPPORTED_INPUT_FILE_TYPE_W_INFO_OPTION("txt"); },
         "Unsupported input file type (txt). Use \"--help=i\" option to display supported input file type(s)."},
        {19512, [] { return E::UNSUPPORTED_SECONDARY_FILE_TYPE("map"); },
         "Unsupported secondary file type (map). Use \"-l\" or \"--list\" option to display supported file type information."},
        {19513, [] { return E::FILE_AND_OPT_MISMATCH("hps"); },
         "Option \"hps\" does not belong to any output file or secondary file(s)."},
        {20413, [] { return E::FAIL_TO_PARSE_FILE("RBF", "/w/b.rbf", "The file is corrupted."); },
         "Failed to parse RBF file /w/b.rbf. The file is corrupted."},
        {20544, [] { return E::EXCLUSIVE_OPTIONS("c|convert, helper_image, ccert, provision_image"); },
         "Following options \"c|convert, helper_image, ccert, provision_image\" must be exclusive to each other for a "
         "successful file generation."},
        {21999, [] { return E::INVALID_OPTIONS("Found duplicated option: mode"); }, "Found duplicated option: mode"},
        {22073, [] { return E::UNSUPPORTED_MULTIPLE_ZYD_FILES(); }, "Multiple .zyd input files are not supported."},
        {23118, [] { return E::UNSUPPORTED_DEVICE_FAMILY_W_INFO_OPTION("a.sof"); },
         "The device family from the input file (a.sof) is not supported for the \"-i\" or \"--info\" option. Ensure "
         "that the device family for the input file is supported."},
    };
    // Drops what earlier tests in the same process may have captured, since the last check needs
    // an empty list.
    msg_capture::clear();
    for (const auto& c : cases)
    {
        // Starts as a kind other than the expected one, so a find() that did not write its result
        // would fail the next comparison.
        MSG_POST_TYPE type = MSG_POST_TYPE_INFO;
        EXPECT_TRUE(MSG_ID_REGISTRAR::find(c.id, &type)) << c.id;
        EXPECT_EQ(type, MSG_POST_TYPE_ERROR) << c.id;
        // Takes ownership at once, so the message is freed also when a check fails.
        const std::unique_ptr<MSG_E> message(c.make());
        EXPECT_EQ(message->get_id(), c.id);
        EXPECT_EQ(message->kind(), MSG_KIND_E);
        EXPECT_EQ(message->get_shown_text(), c.shown) << c.id;
    }
    EXPECT_TRUE(msg_capture::messages().empty()) << "nothing was posted";
}

TEST(CmdMessages, InvalidOptionsShowsItsSentenceAsTyped)
{
    // Format marks and slashes must come through untouched: the sentence is an argument and not a
    // format, and its own slashes must not be mistaken for the one before the message's name in
    // the full text. An empty sentence leaves just that suffix.
    for (const char* sentence : {"Found unsupported option string: 100%s%1!s!", "a/b/c", ""})
    {
        const std::unique_ptr<MSG_E> message(E::INVALID_OPTIONS(sentence));
        EXPECT_EQ(message->get_shown_text(), sentence);
        EXPECT_EQ(message->get_text(), std::string(sentence) + "/EZYD_CMD_INVALID_OPTIONS");
    }
}

TEST(CmdMessages, DebugMessagesCarryTheProgramTag)
{
    // Without a leading number the level is 2; a number before the format, as in the second
    // message, sets it.
    const std::unique_ptr<MSG_D> plain(DEBUG_MSG("n=%d", 3));
    EXPECT_EQ(plain->get_module(), "ZYD_CMD");
    EXPECT_EQ(plain->get_level(), 2);
    EXPECT_EQ(plain->get_shown_text(), "n=3");
    const std::unique_ptr<MSG_D> leveled(DEBUG_MSG(5, "%s", "x"));
    EXPECT_EQ(leveled->get_level(), 5);
    // The tag is searched for among the live ones, because other modules may have tags of their
    // own.
    const auto tags = MEM_INITIALIZER::live_tags();
    EXPECT_NE(std::find(tags.begin(), tags.end(), "ZYD_CMD"), tags.end());
}

} // namespace
