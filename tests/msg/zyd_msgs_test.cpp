// The message catalogue: every message against its id, kind, name and text, the load-time
// registration, suppression through the default index, and the debug tags.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "mem_export.h"
#include "msg_capture.h"
#include "zyd_msgs.h"

using namespace MSG_ZYD;

namespace
{
using MESSAGE = std::unique_ptr<MSG_BASE>;

// Takes ownership of the raw pointer a message factory returns. The conversion to unique_ptr is
// explicit, so a make function declared to return MESSAGE could not return the raw pointer
// directly. Deletion goes through MSG_BASE.
MESSAGE msg(MSG_BASE* message)
{
    return MESSAGE(message);
}

// One expected message. The table fills the members by position in braces, so their order here
// must match the order of the values in every row.
struct CATALOGUE_ENTRY
{
    MSG_KIND kind;
    // The name without its kind letters and without the "ZYD_" that key_of() puts before it. A
    // name that itself starts with ZYD_ therefore shows it twice: ZYD_SUCCESSFULLY_SAVED has the
    // key "/IZYD_ZYD_SUCCESSFULLY_SAVED".
    const char* name;
    std::uint32_t id;
    // A factory rather than a finished message, because the suppression test has to change the
    // index first and make the message afterwards. Each call gives a new message owned by the
    // caller.
    std::function<MESSAGE()> make;
    // The full text as get_text() returns it, with the key at its end; get_shown_text() is
    // expected to give the same text without the key.
    const char* text; // filled with the sample arguments "/work/in.sof", "dev_B", "dev_C"
};

// The table is built on the first call and shared by reference from then on, so the tests walk the
// same rows in the same order.
const std::vector<CATALOGUE_ENTRY>& catalogue()
{
    static const std::vector<CATALOGUE_ENTRY> entries = {
        {MSG_KIND_O, "MULTIPLE_BITSTREAMS_UNSUPPORTED", 19828,
         [] { return msg(O::MULTIPLE_BITSTREAMS_UNSUPPORTED("/work/in.sof")); },
         "The compiled configuration mode /work/in.sof does not support multiple bitstreams/OZYD_MULTIPLE_BITSTREAMS_UNSUPPORTED"},
        {MSG_KIND_O, "MIXED_FAMILIES_BITSTREAMS_UNSUPPORTED", 20234,
         [] { return msg(O::MIXED_FAMILIES_BITSTREAMS_UNSUPPORTED("/work/in.sof", "dev_B", "dev_C")); },
         "Failed to add /work/in.sof that contains bitstream of dev_B device. The existing SOF contains bitstream of dev_C device and it does not support cross family cascaded bitstream./OZYD_MIXED_FAMILIES_BITSTREAMS_UNSUPPORTED"},
        {MSG_KIND_O, "DEVICE_DOES_NOT_SUPPORT_MULTIPLE_BITSTREAMS", 20652,
         [] { return msg(O::DEVICE_DOES_NOT_SUPPORT_MULTIPLE_BITSTREAMS("/work/in.sof", "dev_B")); },
         "Failed to add /work/in.sof. The target device dev_B does not support programming files with multiple bitstreams./OZYD_DEVICE_DOES_NOT_SUPPORT_MULTIPLE_BITSTREAMS"},
        {MSG_KIND_O, "FILE_PRECHECK_FAILED", 20653,
         [] { return msg(O::FILE_PRECHECK_FAILED("/work/in.sof")); },
         "/work/in.sof/OZYD_FILE_PRECHECK_FAILED"},
        {MSG_KIND_O, "DEVICE_FAMILY_MISMATCH", 23226,
         [] { return msg(O::DEVICE_FAMILY_MISMATCH("/work/in.sof")); },
         "The selected flash loader and input file device family (/work/in.sof) do not match./OZYD_DEVICE_FAMILY_MISMATCH"},
        {MSG_KIND_YN, "OVERWRITE_OPTIONS", 19880, [] { return msg(YN::OVERWRITE_OPTIONS()); },
         "Option setting in SOF file is different with current option setting. Do you want to overwrite it?/YNZYD_OVERWRITE_OPTIONS"},
        {MSG_KIND_E, "FILE_IO_ERROR", 19478, [] { return msg(E::FILE_IO_ERROR("/work/in.sof")); },
         "Can't save or open file /work/in.sof/EZYD_FILE_IO_ERROR"},
        {MSG_KIND_E, "SETTINGS_CHECK_ERROR", 19516,
         [] { return msg(E::SETTINGS_CHECK_ERROR("/work/in.sof")); },
         "Detected Orvanta settings error: /work/in.sof/EZYD_SETTINGS_CHECK_ERROR"},
        {MSG_KIND_E, "INTEGRITY_CHECK_ERROR", 20715,
         [] { return msg(E::INTEGRITY_CHECK_ERROR("/work/in.sof")); },
         "The programming file integrity check failed. /work/in.sof/EZYD_INTEGRITY_CHECK_ERROR"},
        {MSG_KIND_E, "CORRUPTED_FILE", 19495, [] { return msg(E::CORRUPTED_FILE("/work/in.sof")); },
         "File /work/in.sof is corrupted/EZYD_CORRUPTED_FILE"},
        {MSG_KIND_E, "CORRUPTED_FILE_WITH_REASON", 19504,
         [] { return msg(E::CORRUPTED_FILE_WITH_REASON("/work/in.sof", "dev_B")); },
         "File /work/in.sof is corrupted. dev_B/EZYD_CORRUPTED_FILE_WITH_REASON"},
        {MSG_KIND_E, "CAN_NOT_GENERATE", 19856, [] { return msg(E::CAN_NOT_GENERATE("/work/in.sof")); },
         "Cannot generate programming file /work/in.sof/EZYD_CAN_NOT_GENERATE"},
        {MSG_KIND_E, "OUTPUT_DIRECTORY_DOES_NOT_EXISTS", 20760,
         [] { return msg(E::OUTPUT_DIRECTORY_DOES_NOT_EXISTS("/work/in.sof")); },
         "Output directory \"/work/in.sof\" doesn't exists. Please specify a valid output directory./EZYD_OUTPUT_DIRECTORY_DOES_NOT_EXISTS"},
        {MSG_KIND_E, "GENERIC_ERROR", 20809, [] { return msg(E::GENERIC_ERROR("/work/in.sof", "dev_B")); },
         "Can't generate programming file /work/in.sof - dev_B./EZYD_GENERIC_ERROR"},
        {MSG_KIND_E, "FILE_MISSING", 22054, [] { return msg(E::FILE_MISSING("/work/in.sof")); },
         "The /work/in.sof file does not exist./EZYD_FILE_MISSING"},
        {MSG_KIND_E, "INVALID_FILE", 22055, [] { return msg(E::INVALID_FILE("/work/in.sof")); },
         "/work/in.sof is an incorrect firmware file./EZYD_INVALID_FILE"},
        {MSG_KIND_E, "RIM_UNSUPPORTED_DEVICE", 22308,
         [] { return msg(E::RIM_UNSUPPORTED_DEVICE("/work/in.sof")); },
         "Device /work/in.sof does not support Reference Integrity Manifest (.rim) file generation./EZYD_RIM_UNSUPPORTED_DEVICE"},
        {MSG_KIND_I, "ZYD_SUCCESSFULLY_SAVED", 19515,
         [] { return msg(I::ZYD_SUCCESSFULLY_SAVED("/work/in.sof")); },
         "Saved Orvanta Setup File /work/in.sof/IZYD_ZYD_SUCCESSFULLY_SAVED"},
        {MSG_KIND_I, "AUTO_POPULATE_SHARED_PROPERTIES", 20232,
         [] { return msg(I::AUTO_POPULATE_SHARED_PROPERTIES("/work/in.sof", "dev_B")); },
         "Automatically pupolute latest signing settings from /work/in.sof to dev_B./IZYD_AUTO_POPULATE_SHARED_PROPERTIES"},
        {MSG_KIND_I, "AUTO_INHERIT_SHARED_PROPERTIES", 20233,
         [] { return msg(I::AUTO_INHERIT_SHARED_PROPERTIES("/work/in.sof", "dev_B")); },
         "Automatically inherit signing settings from /work/in.sof to dev_B./IZYD_AUTO_INHERIT_SHARED_PROPERTIES"},
        {MSG_KIND_W, "FILE_TYPE_DOES_NOT_SUPPORT_ZYD_SETUP_FILE", 19855,
         [] { return msg(W::FILE_TYPE_DOES_NOT_SUPPORT_ZYD_SETUP_FILE("/work/in.sof")); },
         "Cannot generate Orvanta Setup File (.zyd) for output file type /work/in.sof. The output file type can only be supported through the -c or --convert command option. Remove --save command option to avoid this warning./WZYD_FILE_TYPE_DOES_NOT_SUPPORT_ZYD_SETUP_FILE"},
        {MSG_KIND_W, "CONVERT_VEK_TO_JAM_JBC", 21625, [] { return msg(W::CONVERT_VEK_TO_JAM_JBC()); },
         "When you convert the AES .vek file to .jam or .jbc format, the .jam or .jbc file contains the AES key in plaintext but obfuscated form. Consequently, you must protect the .jam or .jbc file when storing the AES key. You can do this by provisioning the AES key in a secure environment./WZYD_CONVERT_VEK_TO_JAM_JBC"},
        {MSG_KIND_W, "UNSUPPORTED_COUNTER_FUSE", 22745,
         [] { return msg(W::UNSUPPORTED_COUNTER_FUSE("/work/in.sof", "dev_B")); },
         "/work/in.sof is deprecated. Use dev_B to avoid the warning./WZYD_UNSUPPORTED_COUNTER_FUSE"},
        {MSG_KIND_W, "MBR_MISSING_CONFIG_DATA_PARTITION", 22847,
         [] { return msg(W::MBR_MISSING_CONFIG_DATA_PARTITION()); },
         "The MBR partition (type 0xA2) for configuration data storage does not exist. The generated programming file will not support ASx4 configuration./WZYD_MBR_MISSING_CONFIG_DATA_PARTITION"},
        {MSG_KIND_W, "AUTO_ADDRESSING_MODE", 23048,
         [] { return msg(W::AUTO_ADDRESSING_MODE("/work/in.sof")); },
         "One or more partitions (/work/in.sof) use \"auto\" or \"start\" addressing modes. Use the \"block\" addressing mode, so that the partition or partitions can fit a larger image that might be deployed in the future./WZYD_AUTO_ADDRESSING_MODE"},
    };
    return entries;
}

// Builds the suffix that ends a full text. For kind E and the name FILE_IO_ERROR it is
// "/EZYD_FILE_IO_ERROR", slash included, so cutting off its length leaves just the shown text.
std::string key_of(const CATALOGUE_ENTRY& entry)
{
    return std::string("/") + msg_kind_name(entry.kind) + "ZYD_" + entry.name;
}

// The two kinds whose factories obey the suppression index; E, O and YN messages are expected to
// come out whole even when their id is suppressed.
bool is_info_or_warning(MSG_KIND kind)
{
    return kind == MSG_KIND_I || kind == MSG_KIND_W;
}
} // namespace

TEST(Catalogue, EveryMessageHasItsIdKindNameAndFilledText)
{
    std::map<MSG_KIND, int> per_kind;
    for (const auto& entry : catalogue())
    {
        SCOPED_TRACE(entry.name);
        const MESSAGE message = entry.make();
        // An assertion that ends the test here, since the checks below dereference the message.
        ASSERT_NE(message, nullptr);
        EXPECT_FALSE(message->is_null());
        EXPECT_EQ(message->kind(), entry.kind);
        EXPECT_EQ(message->get_id(), entry.id);
        EXPECT_EQ(message->get_text(), entry.text);
        const std::string text = entry.text;
        const std::string key = key_of(entry);
        // The sizes are unsigned, so a text shorter than its key would make the subtractions below
        // wrap around. Strictly greater also demands at least one shown character. For
        // FILE_PRECHECK_FAILED the text has 38 characters and the key 26, which leaves the 12 of
        // "/work/in.sof".
        ASSERT_GT(text.size(), key.size());
        // Checks the row against itself: its kind and name must agree with the key written out in
        // its text.
        EXPECT_EQ(text.substr(text.size() - key.size()), key);
        EXPECT_EQ(message->get_shown_text(), text.substr(0, text.size() - key.size()));
        // A kind not yet in the map starts from zero.
        ++per_kind[entry.kind];
    }
    // Guards the table against lost or doubled rows: 11 + 5 + 3 + 5 + 1 = 25.
    EXPECT_EQ(catalogue().size(), 25u);
    EXPECT_EQ(per_kind,
              (std::map<MSG_KIND, int>{
                  {MSG_KIND_E, 11}, {MSG_KIND_W, 5}, {MSG_KIND_I, 3}, {MSG_KIND_O, 5}, {MSG_KIND_YN, 1}}));
}

// Looks ids up without making a message in the loop, so a hit does not depend on this test having
// used the message.
TEST(Catalogue, ErrorsWarningsAndInfosAreRegisteredAtLoadNoticesAndQuestionsAreNot)
{
    // Doubles as the list of kinds that must be registered: a kind missing here, such as O or YN,
    // is expected not to be found.
    const std::map<MSG_KIND, MSG_POST_TYPE> post_type = {{MSG_KIND_E, MSG_POST_TYPE_ERROR},
                                                         {MSG_KIND_I, MSG_POST_TYPE_INFO},
                                                         {MSG_KIND_W, MSG_POST_TYPE_WARNING}};
    int registered = 0;
    for (const auto& entry : catalogue())
    {
        SCOPED_TRACE(entry.name);
        MSG_POST_TYPE type{};
        const bool found = MSG_ID_REGISTRAR::find(entry.id, &type);
        const auto expected = post_type.find(entry.kind);
        // Must stop the test on a mismatch: once it holds, a found id surely has an entry in
        // post_type, and expected->second below can be read.
        ASSERT_EQ(found, expected != post_type.end());
        if (found)
        {
            EXPECT_EQ(type, expected->second);
            ++registered;
        }
    }
    // 11 errors, 3 infos and 5 warnings.
    EXPECT_EQ(registered, 19);
}

// Suppresses the ids of all kinds, errors included, to show that the kind decides whether the
// index counts. A suppressed message is still a real object to call and post, not a null pointer:
// it keeps its kind but has id 0 and an empty text.
TEST(Catalogue, SuppressedInfoAndWarningIdsGiveNullObjectsAndOthersIgnoreTheIndex)
{
    MSG_INDEX* index = MSG_INDEX::get_default_index();
    for (const auto& entry : catalogue())
        index->set_suppressed(entry.id, true);
    // Drops what earlier tests posted, so that the check for an empty capture after the loop
    // speaks for this test alone.
    msg_capture::clear();
    for (const auto& entry : catalogue())
    {
        SCOPED_TRACE(entry.name);
        const MESSAGE message = entry.make();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->kind(), entry.kind);
        if (is_info_or_warning(entry.kind))
        {
            EXPECT_TRUE(message->is_null());
            EXPECT_EQ(message->get_text(), "");
            EXPECT_EQ(message->get_id(), 0u);
            // Only the null objects are posted; one of the other messages would leave a capture
            // and spoil the check below. The unique_ptr keeps ownership and deletes the message
            // after the post.
            MSG_POST(message.get());
        }
        else
        {
            EXPECT_FALSE(message->is_null());
            EXPECT_EQ(message->get_text(), entry.text);
        }
    }
    EXPECT_TRUE(msg_capture::messages().empty()) << "a posted null object shows nothing";
    // The default index outlives this test, so the ids are released again; otherwise infos and
    // warnings made later in the same process would come out null.
    for (const auto& entry : catalogue())
        index->set_suppressed(entry.id, false);
    // Shows that suppression can be undone: the same factory gives a real message again.
    EXPECT_FALSE(MESSAGE(I::ZYD_SUCCESSFULLY_SAVED("a.zyd"))->is_null());
}

// Follows one post to both places it arrives, the standard error stream and the capture list. The
// stream capture has to start before the post, and reading it also ends it.
TEST(Catalogue, PostedErrorShowsItsIdAndTextWithoutKey)
{
    msg_capture::clear();
    testing::internal::CaptureStderr();
    const MESSAGE message(E::FILE_IO_ERROR("/tmp/x/y.zyd"));
    MSG_POST(message.get());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error (19478): Can't save or open file /tmp/x/y.zyd\n");
    const auto posted = msg_capture::messages();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].kind, MSG_KIND_E);
    EXPECT_EQ(posted[0].id, 19478u);
}

// The arguments hold placeholders and printf conversions themselves. If the filled text were
// scanned again, the "%2!s!" inside the first argument would be replaced by the second, and "%n"
// given to a printf function would write through a pointer that was never passed. Both must come
// out as plain characters.
TEST(Catalogue, ArgumentTextIsNeverReadAsTemplateOrFormat)
{
    const MESSAGE message(E::CORRUPTED_FILE_WITH_REASON("%2!s! %s %n", "%1!s!"));
    EXPECT_EQ(message->get_shown_text(), "File %2!s! %s %n is corrupted. %1!s!");
}

TEST(Catalogue, DebugMessagesCarryTheCatalogueTagAndLevelTwoByDefault)
{
    const std::unique_ptr<MSG_D> plain(DEBUG_MSG("%s has %d rows", "table", 17));
    EXPECT_EQ(plain->kind(), MSG_KIND_D);
    EXPECT_EQ(plain->get_module(), "ZYD_COMMON");
    EXPECT_EQ(plain->get_level(), 2);
    EXPECT_EQ(plain->get_text(), "table has 17 rows");

    // A leading integer is taken as the level and not as a format argument, so "%s" still receives
    // "/a/b".
    const std::unique_ptr<MSG_D> levelled(DEBUG_MSG(4, "path %s", "/a/b"));
    EXPECT_EQ(levelled->get_module(), "ZYD_COMMON");
    EXPECT_EQ(levelled->get_level(), 4);
    EXPECT_EQ(levelled->get_text(), "path /a/b");
}

TEST(Catalogue, DebugLinesCarryTheDeliverableTagAndMemoryTheCatalogueTag)
{
    msg_capture::clear();
    // The level comes before the format here. The percent sign in the last argument must survive,
    // which shows that the formatted line is not used as a format again.
    msg_vdebug_impl(3, "%s has %d rows / %s", "table", 17, "100%");
    const auto lines = msg_capture::debug_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].module, "ZYD_COMMON"); // this executable stands for the core library
    EXPECT_EQ(lines[0].level, 3);
    EXPECT_EQ(lines[0].text, "table has 17 rows / 100%");

    // Asks only that the tag is present, since other tags may be live in the same process.
    const auto tags = MEM_INITIALIZER::live_tags();
    EXPECT_NE(std::find(tags.begin(), tags.end(), "ZYD_COMMON"), tags.end());
}
