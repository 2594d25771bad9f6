// The stand-ins' journal: recording only while started, the canonical texts, recorded members,
// failure injection and the live-object counters.
#include <gtest/gtest.h>

#include <string>

#include "standin_journal.h"

namespace
{
// Drives STANDIN_JOURNAL, whose static functions share one state for the whole process, and
// compares its text, its entries and the results of its calls. Calls reach it either directly
// through record or through STANDIN_RECORDED members, which write a line when they are assigned.
// record answers true when the call is to fail, which happens only to calls marked fallible that
// match an injected failure. The live counters are separate from the journal and work without
// start.
struct RECORDED_OWNER
{
    STANDIN_RECORDED<std::uint32_t> flags{"ccf", "options_area_flags"};
    STANDIN_RECORDED<bool> map_flag{"ccf", "map_flag"};
    STANDIN_RECORDED<std::string> path{"ccf", "map_file_path"};
};

class StandinJournal : public ::testing::Test
{
protected:
    // Stopping here also covers a test that ends early, so the next one does not begin with
    // recording on.
    void TearDown() override { STANDIN_JOURNAL::stop(); }
};
} // namespace

TEST_F(StandinJournal, RecordsOnlyWhileStartedInCanonicalText)
{
    STANDIN_JOURNAL::record("ccf", "set_width", standin_arguments(1u));
    STANDIN_JOURNAL::start();
    EXPECT_TRUE(STANDIN_JOURNAL::entries().empty()) << "a call before start is not kept";
    // The inner call gives "0x0000000D, 1", and the braces make it one string argument, which the
    // outer call copies unchanged.
    STANDIN_JOURNAL::record("ccf", "add_mbr", standin_arguments(0xFFFFFFFFu, "{MBR, " + standin_arguments(13u, true) + "}"));
    // Integers come out as at least eight hex digits whatever their type: 6000000 is 0x005B8D80
    // and -1 is 0xFFFFFFFF. The double 10.0 is written as 10.
    STANDIN_JOURNAL::record("ccf", "set_svf", standin_arguments(std::uint64_t{6000000}, 10.0, std::int32_t{-1}));
    const unsigned char bytes[] = {0x00, 0xA2, 0x7F};
    STANDIN_JOURNAL::record("mbr_info", "set_partition_entry", standin_arguments(0u) + ", " + standin_format_bytes(bytes, 3));
    STANDIN_JOURNAL::stop();
    // Comes after stop and must leave no line, while the text recorded so far can still be read.
    STANDIN_JOURNAL::record("ccf", "set_width", standin_arguments(1u));
    EXPECT_EQ(STANDIN_JOURNAL::text(), "ccf.add_mbr(0xFFFFFFFF, {MBR, 0x0000000D, 1})\n"
                                       "ccf.set_svf(0x005B8D80, 10, 0xFFFFFFFF)\n"
                                       "mbr_info.set_partition_entry(0x00000000, 00 A2 7F)\n");
}

TEST_F(StandinJournal, RecordedMembersJournalEveryWrite)
{
    RECORDED_OWNER owner;
    // Written before start, so it sets the value but leaves no line.
    owner.flags = 0x1;
    STANDIN_JOURNAL::start();
    // The value becomes 0x81, yet the line shows the operand 0x80 and not the result.
    owner.flags |= 0x80;
    owner.map_flag = true;
    owner.path = std::string("out/x.map");
    // Changes the value without a line, which is why flags reads 0 at the end while the text stops
    // at the path.
    owner.flags.set_unrecorded(0);
    EXPECT_EQ(STANDIN_JOURNAL::text(), "ccf.options_area_flags |= 0x00000080\n"
                                       "ccf.map_flag = 1\n"
                                       "ccf.map_file_path = out/x.map\n");
    EXPECT_EQ(owner.flags.get(), 0u);
    EXPECT_TRUE(owner.map_flag);
    EXPECT_EQ(static_cast<const std::string&>(owner.path), "out/x.map");
}

TEST_F(StandinJournal, InjectedFailuresHitOnlyTheirFallibleCall)
{
    STANDIN_JOURNAL::start();
    // Entries count from zero: the first call passes, the second fails and the third passes again.
    STANDIN_JOURNAL::fail_entry(1);
    EXPECT_FALSE(STANDIN_JOURNAL::record("ccf", "set_width", "", true));
    EXPECT_TRUE(STANDIN_JOURNAL::record("ccf", "add_sof_file", "", true));
    EXPECT_FALSE(STANDIN_JOURNAL::record("ccf", "add_sof_file", "", true));

    // Three entries exist, so index 3 is the very next call. It is still recorded, but not as
    // failed.
    STANDIN_JOURNAL::fail_entry(3);
    EXPECT_FALSE(STANDIN_JOURNAL::record("ccf", "set_page_user_name", "", false)) << "not fallible: never fails";
    const auto entries = STANDIN_JOURNAL::entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_TRUE(entries[1].failed);
    EXPECT_FALSE(entries[3].failed);

    // Occurrences of an operation count from one, and other operations do not advance the count:
    // the add_rbf_file between the two calls leaves the second add_hex_file as the one that fails.
    STANDIN_JOURNAL::fail_operation("add_hex_file", 2);
    EXPECT_FALSE(STANDIN_JOURNAL::record("ccf", "add_hex_file", "", true));
    EXPECT_FALSE(STANDIN_JOURNAL::record("ccf", "add_rbf_file", "", true));
    EXPECT_TRUE(STANDIN_JOURNAL::record("ccf", "add_hex_file", "", true));
    EXPECT_FALSE(STANDIN_JOURNAL::record("ccf", "add_hex_file", "", true));

    STANDIN_JOURNAL::start();
    EXPECT_FALSE(STANDIN_JOURNAL::record("ccf", "add_hex_file", "", true)) << "start forgets the plan";
}

TEST_F(StandinJournal, LiveCountersFollowTheirObjects)
{
    // Objects of this kind may already be alive in the process, so the checks are relative to this
    // count.
    const long before = STANDIN_JOURNAL::live(STANDIN_LIVE_SETUP);
    STANDIN_JOURNAL::count_live(STANDIN_LIVE_SETUP, +1);
    STANDIN_JOURNAL::count_live(STANDIN_LIVE_SETUP, +1);
    EXPECT_EQ(STANDIN_JOURNAL::live(STANDIN_LIVE_SETUP), before + 2);
    EXPECT_EQ(STANDIN_JOURNAL::live(STANDIN_LIVE_CHAIN_ELEMENT), 0) << "kinds are counted apart";
    STANDIN_JOURNAL::count_live(STANDIN_LIVE_SETUP, -2);
    EXPECT_EQ(STANDIN_JOURNAL::live(STANDIN_LIVE_SETUP), before);
}
