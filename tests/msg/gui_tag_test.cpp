// The catalogue compiled into the GUI library: its debug lines carry the GUI's tag, while its
// debug messages and memory keep the catalogue's tag.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "mem_export.h"
#include "msg_capture.h"
#include "zyd_msgs.h"

TEST(GuiCopy, DebugLinesAreTaggedZydAndEverythingElseZydCommon)
{
    msg_capture::clear();
    msg_vdebug_impl(2, "%s", "line");
    const auto lines = msg_capture::debug_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].module, "ZYD");

    const std::unique_ptr<MSG_D> message(MSG_ZYD::DEBUG_MSG("x"));
    EXPECT_EQ(message->get_module(), "ZYD_COMMON");
    const auto tags = MEM_INITIALIZER::live_tags();
    EXPECT_NE(std::find(tags.begin(), tags.end(), "ZYD_COMMON"), tags.end());
    EXPECT_EQ(std::find(tags.begin(), tags.end(), "ZYD"), tags.end());
}
