// The message library stand-in: filling texts, posting, debug lines, internal errors, the display
// of notices and questions, the registrar, the default index and the capture sink.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "msg_capture.h"
#include "msg_export.h"

namespace
{
// The default index reads its list once, at first use, which comes after static initialisation.
const bool suppressed_list_set =
    setenv("ZYD_SUPPRESSED_MESSAGES", "19001, 19002,,junk 4294967296\t19003", 1) == 0;

// Joins the full text and the shown text with a bar, so that one comparison covers both. Arguments
// left out are passed as null, which fills their placeholders with nothing.
std::string filled(const char* format, const char* a = nullptr, const char* b = nullptr,
                   const char* c = nullptr, const char* d = nullptr, const char* e = nullptr,
                   const char* f = nullptr, const char* g = nullptr, const char* h = nullptr,
                   const char* i = nullptr, const char* j = nullptr)
{
    MSG_E message(nullptr);
    message.fill_args(format, a, b, c, d, e, f, g, h, i, j);
    return message.get_text() + "|" + message.get_shown_text();
}

// The function under test takes a va_list, which a test cannot write directly, so this wrapper
// turns ordinary arguments into one.
void debug_line(const char* module, int level, const char* format, ...)
{
    va_list args;
    // va_start must name the last fixed parameter, and va_end must follow before the function
    // returns.
    va_start(args, format);
    msg_local_vdebug(module, level, format, args);
    va_end(args);
}

// Holds the debug switch at one value for a scope. Its end leaves the variable unset rather than
// bringing an earlier value back.
struct ENV_GUARD
{
    explicit ENV_GUARD(const char* value)
    {
        // Null stands for an unset variable, a case of its own beside "OFF", and setenv cannot be
        // given null.
        if (value)
            setenv("ZYD_DEBUG_MESSAGES", value, 1);
        else
            unsetenv("ZYD_DEBUG_MESSAGES");
    }
    // Also runs when a failed ASSERT leaves the test early, so the setting does not leak into the
    // next one.
    ~ENV_GUARD() { unsetenv("ZYD_DEBUG_MESSAGES"); }
};
} // namespace

TEST(MessageText, PlaceholdersAreFilledInOnePassAndTheShownTextEndsAtTheTemplatesLastSlash)
{
    struct CASE
    {
        const char* format;
        const char* a;
        const char* b;
        const char* expected; // text|shown text
    };
    // Two rules matter most. Inserted text is not scanned again: "%2!s!" given as the first
    // argument stays literal. The cut is found in the template, not in the filled text:
    // "/a/b/c.sof" survives whole because the template's last slash is the one before EKEY, and
    // "no key %1!s!" has none, so nothing is cut. Forms such as "%1!d!", "%0!s!" and an unclosed
    // "%1!s" stay as written.
    const CASE cases[] = {
        {"%1!s! and %2!s!/EKEY", "%2!s!", "b", "%2!s! and b/EKEY|%2!s! and b"},
        {"%2!s!-%1!s!/IKEY", "first", "second", "second-first/IKEY|second-first"},
        {"%1!s!%1!s!/WKEY", "x", nullptr, "xx/WKEY|xx"},
        {"path %1!s!/EKEY", "/a/b/c.sof", nullptr, "path /a/b/c.sof/EKEY|path /a/b/c.sof"},
        {"a/b %1!s!/EKEY", "c", nullptr, "a/b c/EKEY|a/b c"},
        {"no key %1!s!", "/x/", nullptr, "no key /x/|no key /x/"},
        {"100% %d %s %1!d! %0!s! %1!s/EKEY", nullptr, nullptr,
         "100% %d %s %1!d! %0!s! %1!s/EKEY|100% %d %s %1!d! %0!s! %1!s"},
        {"[%1!s!]/EKEY", nullptr, nullptr, "[]/EKEY|[]"},
        {"%s %n %1!s!/EKEY", "%s %n", nullptr, "%s %n %s %n/EKEY|%s %n %s %n"},
        {"", nullptr, nullptr, "|"},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(filled(c.format, c.a, c.b), c.expected) << c.format;
    // The number is read with all its digits: "%10!s!" takes the tenth argument, "ten", and is not
    // mistaken for placeholder 1 followed by a zero.
    EXPECT_EQ(filled("%10!s!%1!s!/E", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"), "ten1/E|ten1");
}

// Arguments come from file names and file contents: what could move the cursor or garble the line
// is shown escaped, one "\x.." per byte; valid UTF-8 stays as it is, and the template is never touched.
TEST(MessageText, ControlCharactersAndBytesThatAreNoUtf8InArgumentsAreShownEscaped)
{
    // The invalid sequences are escaped byte by byte, so "\xe2\x82", a three-byte character cut
    // short, gives two escapes and not one.
    const struct
    {
        const char* argument;
        const char* shown;
    } cases[] = {
        {"a\x1b[31mb", "a\\x1b[31mb"},
        {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
        {"\x7f\x01", "\\x7f\\x01"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"\xff\xc3", "\\xff\\xc3"},          // a stray byte and a sequence cut short
        {"\xc0\xaf", "\\xc0\\xaf"},          // an overlong "/"
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"}, // past U+10FFFF
        {"\xe2\x82", "\\xe2\\x82"},
    };
    // The template holds a real tab, which must come out unchanged in both texts although a tab in
    // an argument becomes \x09. The full text keeps "/EKEY"; the shown text ends just before it.
    for (const auto& c : cases)
        EXPECT_EQ(filled("[%1!s!]\t/EKEY", c.argument), std::string("[") + c.shown + "]\t/EKEY|[" + c.shown + "]\t")
            << c.shown;
}

// Unlike the other kinds, a debug object has no key to remove, so its slashes mean nothing and
// both texts are equal.
TEST(MessageText, DebugObjectsArePrintfFormattedAndNeverCut)
{
    MSG_D message(nullptr);
    message.fill_args("%s=%d %1!s!/x", "/a/b", 3);
    EXPECT_EQ(message.get_text(), "/a/b=3 %1!s!/x");
    EXPECT_EQ(message.get_shown_text(), message.get_text());
    // Long enough to show up a fixed-size formatting buffer. Filling the same object again must
    // also replace the earlier text, not add to it.
    std::string long_text(5000, 'q');
    message.fill_args("%s", long_text.c_str());
    EXPECT_EQ(message.get_text(), long_text);
}

TEST(Posting, EachKindPrintsItsPrefixIdAndShownTextOnItsStream)
{
    struct CASE
    {
        std::shared_ptr<MSG_BASE> message;
        const char* out;
        const char* err;
    };
    // Errors and warnings belong on standard error and infos on standard output; the two null
    // kinds print nothing and leave no record.
    const CASE cases[] = {
        {std::make_shared<MSG_E>(nullptr), "", "Error (11): t /p/q\n"},
        {std::make_shared<MSG_W>(nullptr), "", "Warning (11): t /p/q\n"},
        {std::make_shared<MSG_I>(nullptr), "Info (11): t /p/q\n", ""},
        {std::make_shared<MSG_I_NULL>(), "", ""},
        {std::make_shared<MSG_W_NULL>(), "", ""},
    };
    for (const CASE& c : cases)
    {
        // The null kinds are posted just as they were made, without text or id.
        if (!c.message->is_null())
        {
            c.message->fill_args("t %1!s!/KEY", "/p/q");
            c.message->set_id(11);
        }
        msg_capture::clear();
        // Both streams are captured for each case, so that a line on the wrong one is noticed. A
        // capture must be read before the next one of that stream starts, since the test library
        // allows one at a time.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        MSG_POST(c.message.get());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
        const auto posted = msg_capture::messages();
        if (c.message->is_null())
            EXPECT_TRUE(posted.empty());
        else
        {
            // Stops the test here if nothing was recorded, as the lines below index the first
            // entry.
            ASSERT_EQ(posted.size(), 1u);
            EXPECT_EQ(posted[0].kind, c.message->kind());
            EXPECT_EQ(posted[0].id, 11u);
            // The record holds the shown text: "t %1!s!/KEY" with "/p/q" is kept without its key.
            EXPECT_EQ(posted[0].text, "t /p/q");
        }
    }
    // Posting null must simply return; the test passes by getting past this call.
    MSG_POST(nullptr);
}

TEST(Posting, PrintMsgPrintsItsTextVerbatim)
{
    testing::internal::CaptureStdout();
    // The text is no template here: placeholders stay, the slash cuts nothing, and a newline is
    // added at the end.
    PGM_COMMON_MSG::print_msg(0, 0, "Device %s %1!s! 100% /x/EKEY");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Device %s %1!s! 100% /x/EKEY\n");
}

TEST(DebugLines, AreSilentUnlessSwitchedOnAndAlwaysCaptured)
{
    const struct
    {
        const char* setting;
        bool printed;
    } cases[] = {{nullptr, false}, {"OFF", false}, {"0", false}, {"yes", false}, {"ON", true}, {"1", true}};
    for (const auto& c : cases)
    {
        // The guard ends with each round. As the setting changes between rounds in one process,
        // the switch has to be read anew for each line and not remembered from the first.
        ENV_GUARD guard(c.setting);
        msg_capture::clear();
        testing::internal::CaptureStderr();
        debug_line("ZYD_TEST", 3, "%s=%d", "rows", 4);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed ? "Debug (ZYD_TEST, 3): rows=4\n" : "")
            << (c.setting ? c.setting : "unset");
        const auto lines = msg_capture::debug_lines();
        // Holds for the silent settings as well: capturing does not depend on printing.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].module, "ZYD_TEST");
        EXPECT_EQ(lines[0].level, 3);
        EXPECT_EQ(lines[0].text, "rows=4");
    }
}

TEST(DebugLines, CallersThatAskedFirstWriteTheirLineWhateverTheSetting)
{
    ASSERT_TRUE(msg_initialized());
    // The cast gives the list one element type, as a bare nullptr beside string literals would
    // stop it from being deduced.
    for (const char* setting : {static_cast<const char*>(nullptr), "OFF", "ON"})
    {
        // The null test comes first because a std::string must not be built from a null pointer.
        const bool on = setting && std::string(setting) == "ON";
        ENV_GUARD guard(setting);
        EXPECT_EQ(MSG_D::debug_messages_enabled(nullptr), on) << (setting ? setting : "unset");
        MSG_D probe(nullptr);
        // The answer follows the setting, but the module and level are stored even when it is off,
        // as the next two checks show.
        EXPECT_EQ(probe.set_enabled("ZYD_Q", 4), on);
        EXPECT_EQ(probe.get_module(), "ZYD_Q");
        EXPECT_EQ(probe.get_level(), 4);

        msg_capture::clear();
        testing::internal::CaptureStderr();
        // This entry prints without asking the switch, so the line appears under "OFF" too. It
        // takes no level, and the line is given level 2.
        msg_local_vdebug_no_checking_impl("ZYD_Q", "%s=%d", "rows", 4);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Debug (ZYD_Q, 2): rows=4\n");
        ASSERT_EQ(msg_capture::debug_lines().size(), 1u);
        EXPECT_EQ(msg_capture::debug_lines()[0].level, 2);
    }
}

TEST(DebugLines, PostedDebugObjectIsADebugLineOfItsModuleAndLevel)
{
    // The printed line depends on the switch, so it has to be on before the object is posted.
    ENV_GUARD guard("ON");
    msg_capture::clear();
    MSG_D message(nullptr);
    message.fill_args("n=%d", 5);
    message.set_module_and_level("ZYD_X", 1);
    testing::internal::CaptureStderr();
    MSG_POST(&message);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Debug (ZYD_X, 1): n=5\n");
    ASSERT_EQ(msg_capture::debug_lines().size(), 1u);
    // A posted debug object is recorded among the debug lines and not a second time among the
    // messages.
    EXPECT_TRUE(msg_capture::messages().empty());
}

TEST(InternalError, ReportPrintsRecordsAndReturns)
{
    msg_capture::clear();
    testing::internal::CaptureStderr();
    MSG_INTERNAL_ERROR::report("index < count", "ZYD_COMMON", "zyd_db.cpp", 42);
    // Null strings count as empty. The second printed line therefore has two spaces after the
    // colon, where the condition would stand, and ends in ":0".
    MSG_INTERNAL_ERROR::report(nullptr, nullptr, nullptr, 0);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "Internal Error: index < count (module ZYD_COMMON, zyd_db.cpp:42)\n"
                       "Internal Error:  (module , :0)\n");
    const auto errors = msg_capture::internal_errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].condition, "index < count");
    EXPECT_EQ(errors[0].module, "ZYD_COMMON");
    EXPECT_EQ(errors[0].file, "zyd_db.cpp");
    EXPECT_EQ(errors[0].line, 42);
    msg_capture::clear();
    EXPECT_TRUE(msg_capture::internal_errors().empty());
}

TEST(Display, QuestionsAreAnsweredByTheHookOrNoWithoutOne)
{
    MSG_YN question(nullptr);
    question.fill_args("Overwrite?/YNKEY");
    question.set_id(7);

    testing::internal::CaptureStdout();
    // Without a hook the question is printed like an info, and the answer need only differ from
    // yes, so that nothing is agreed to unasked.
    EXPECT_NE(question.display(nullptr), MSG_ANSWER_YES);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Info (7): Overwrite?\n");

    // Static, so that the hook can write to them without capturing anything.
    static const MSG_O* shown = nullptr;
    static void* shown_parent = nullptr;
    const MSG_DISPLAY_HOOK previous = msg_set_display_hook([](const MSG_O& message, void* parent) {
        shown = &message;
        shown_parent = parent;
        return MSG_ANSWER_YES;
    });
    int parent = 0;
    // Drops the record of the first display, so the single message counted below comes from the
    // one the hook answered.
    msg_capture::clear();
    EXPECT_EQ(question.display(&parent), MSG_ANSWER_YES);
    EXPECT_EQ(shown, &question);
    EXPECT_EQ(shown_parent, &parent);
    ASSERT_EQ(msg_capture::messages().size(), 1u);
    EXPECT_EQ(msg_capture::messages()[0].kind, MSG_KIND_YN);
    // The hook outlives the test, so the earlier one is put back; otherwise later displays would
    // be answered yes.
    msg_set_display_hook(previous);
}

// The listener hears what the user is told, from any thread, and nothing else.
TEST(PostListener, HearsPostedMessagesAndInternalErrorsOfEveryThread)
{
    struct HEARD
    {
        MSG_POST_EVENT event;
        std::uint32_t id;
        std::string text;
    };
    // The listener runs on whichever thread posts, so the list needs a lock. Both are static
    // because the listener captures nothing.
    static std::mutex mutex;
    static std::vector<HEARD> heard;
    // The static list keeps its entries if the test runs again in the same process.
    heard.clear();
    const MSG_POST_LISTENER previous = msg_set_post_listener([](MSG_POST_EVENT event, std::uint32_t id, const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        heard.push_back({event, id, text});
    });
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::thread worker([] {
        MSG_W warning(nullptr);
        warning.fill_args("w %1!s!/WKEY", "x");
        warning.set_id(12);
        MSG_POST(&warning);
    });
    // Joined before the next post, so that the warning is surely heard first and the order checked
    // below is fixed.
    worker.join();
    MSG_E error(nullptr);
    error.fill_args("e/EKEY");
    error.set_id(11);
    MSG_POST(&error);
    MSG_I info(nullptr);
    info.fill_args("i/IKEY");
    info.set_id(13);
    MSG_POST(&info);
    // This null message, the debug object and the displayed notice that follow must not reach the
    // listener.
    MSG_I_NULL nothing;
    MSG_POST(&nothing);
    MSG_D debug(nullptr);
    debug.fill_args("d");
    MSG_POST(&debug);
    MSG_O notice(nullptr);
    notice.fill_args("o/OKEY");
    notice.display(nullptr);
    MSG_INTERNAL_ERROR::report("a != b", "ZYD", "f.cpp", 3);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    // Setting a listener returns the one it replaces, here the lambda above, which is why the
    // result is not null.
    EXPECT_NE(msg_set_post_listener(previous), nullptr);

    // Seven things were sent and four are heard: the warning, the error, the info and the internal
    // error.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].event, MSG_POST_EVENT_WARNING);
    EXPECT_EQ(heard[0].id, 12u);
    EXPECT_EQ(heard[0].text, "w x");
    EXPECT_EQ(heard[1].event, MSG_POST_EVENT_ERROR);
    EXPECT_EQ(heard[2].event, MSG_POST_EVENT_INFO);
    EXPECT_EQ(heard[2].text, "i");
    EXPECT_EQ(heard[3].event, MSG_POST_EVENT_INTERNAL_ERROR);
    // An internal error is heard as its whole printed line without the newline, while the other
    // kinds come as shown text without prefix.
    EXPECT_EQ(heard[3].text, "Internal Error: a != b (module ZYD, f.cpp:3)");
}

TEST(Registrar, AcceptsTheSameIdsFromSeveralHoldersAndKeepsThemWhileOneLives)
{
    // The two arrays are read in parallel, so 900001 is an error and 900002 a warning.
    static const std::uint32_t ids[] = {900001, 900002};
    static const MSG_POST_TYPE types[] = {MSG_POST_TYPE_ERROR, MSG_POST_TYPE_WARNING};
    msg_capture::clear();
    // Held by pointer so that it can be dropped at a chosen moment, after the second holder has
    // gone.
    auto first = std::make_unique<MSG_ID_REGISTRAR>(ids, types, 2);
    {
        MSG_ID_REGISTRAR second(ids, types, 2);
        EXPECT_TRUE(msg_capture::internal_errors().empty());
    }
    MSG_POST_TYPE type{};
    // The second registrar has ended by now, yet the ids remain because the first still holds
    // them.
    ASSERT_TRUE(MSG_ID_REGISTRAR::find(900002, &type));
    EXPECT_EQ(type, MSG_POST_TYPE_WARNING);
    first.reset();
    // With the last holder gone, the id is no longer found.
    EXPECT_FALSE(MSG_ID_REGISTRAR::find(900001, &type));
}

TEST(Registrar, AnIdGivenASecondTypeIsAnInternalErrorAndKeepsItsFirst)
{
    static const std::uint32_t ids[] = {900010};
    static const MSG_POST_TYPE info[] = {MSG_POST_TYPE_INFO};
    static const MSG_POST_TYPE error[] = {MSG_POST_TYPE_ERROR};
    MSG_ID_REGISTRAR first(ids, info, 1);
    // Cleared after the first registration, so the one error counted below comes from the
    // conflicting one.
    msg_capture::clear();
    testing::internal::CaptureStderr();
    MSG_ID_REGISTRAR second(ids, error, 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(msg_capture::internal_errors().size(), 1u);
    MSG_POST_TYPE type{};
    ASSERT_TRUE(MSG_ID_REGISTRAR::find(900010, &type));
    // The later type does not overwrite the earlier: 900010 stays an info.
    EXPECT_EQ(type, MSG_POST_TYPE_INFO);
}

TEST(DefaultIndex, StartsFromTheSettingAndCanBeChanged)
{
    ASSERT_TRUE(suppressed_list_set);
    MSG_INDEX* index = MSG_INDEX::get_default_index();
    EXPECT_EQ(index, MSG_INDEX::get_default_index());
    // Commas, spaces and the tab all separate entries, and the empty entry and "junk" are passed
    // over without stopping the reading: 19003, the last one, is still found.
    for (std::uint32_t id : {19001u, 19002u, 19003u})
        EXPECT_TRUE(index->is_suppressed(id)) << id;
    // Zero is checked because 4294967296 is one more than 32 bits hold: cut down to 32 bits it
    // would become 0 and suppress that id.
    for (std::uint32_t id : {0u, 19000u, 19004u})
        EXPECT_FALSE(index->is_suppressed(id)) << id;
    index->set_suppressed(19004, true);
    EXPECT_TRUE(index->is_suppressed(19004));
    index->set_suppressed(19001, false);
    EXPECT_FALSE(index->is_suppressed(19001));
    // The index lives for the whole process: leave it as the setting made it.
    index->set_suppressed(19004, false);
    index->set_suppressed(19001, true);
}

TEST(Capture, KeepsTheMostRecentEntriesOfManyThreads)
{
    msg_capture::clear();
    constexpr int threads = 4;
    // The 400 reports must fit within the capture's limit, or the size check below would fail.
    constexpr int per_thread = 100;
    std::vector<std::thread> workers;
    testing::internal::CaptureStderr();
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < per_thread; ++i)
                MSG_INTERNAL_ERROR::report("c", "M", "f", t * per_thread + i);
        });
    for (auto& worker : workers)
        worker.join();
    std::istringstream printed(testing::internal::GetCapturedStderr());
    int whole_lines = 0;
    // Searching backwards from position 0 tests whether the line starts with the prefix. A line
    // broken into by another thread would fail here or upset the count below.
    for (std::string line; std::getline(printed, line); ++whole_lines)
        ASSERT_EQ(line.rfind("Internal Error: c (module M, f:", 0), 0u) << "interleaved: " << line;
    EXPECT_EQ(whole_lines, threads * per_thread);
    EXPECT_EQ(msg_capture::internal_errors().size(), std::size_t(threads * per_thread));

    msg_capture::clear();
    testing::internal::CaptureStderr();
    // Five more than fit: the lines run from 0 to LIMIT + 4, so 0 to 4 are pushed out, leaving 5
    // at the front and LIMIT + 4 at the back.
    for (std::size_t i = 0; i < msg_capture::LIMIT + 5; ++i)
        MSG_INTERNAL_ERROR::report("c", "M", "f", static_cast<int>(i));
    testing::internal::GetCapturedStderr();
    const auto kept = msg_capture::internal_errors();
    ASSERT_EQ(kept.size(), msg_capture::LIMIT);
    EXPECT_EQ(kept.front().line, 5);
    EXPECT_EQ(kept.back().line, static_cast<int>(msg_capture::LIMIT + 4));
}

TEST(ProgramEntry, RunsTheCallbackWithTheArgumentsAndReturnsItsResult)
{
    // Arrays and not literals, because argv needs writable characters; the list ends in null, as
    // it does for main.
    char name[] = "velmora_zyd";
    char option[] = "-c";
    char* argv[] = {name, option, nullptr};
    msg_set_stack_size(0);
    // The callback gives 17 only if both the count and the option arrive unchanged, so one
    // comparison checks the arguments and the returned result.
    EXPECT_EQ(msg_exe_main(2, argv, [](int argc, const char** args) {
                  return argc == 2 && std::string(args[1]) == "-c" ? 17 : 0;
              }),
              17);
    // A missing callback must give a failing exit code and not be called.
    EXPECT_NE(msg_exe_main(2, argv, nullptr), 0);
}
