// The catalogue compiled into the command-line program: it leaves out the debug-line entry, and
// its debug messages and memory keep the catalogue's tag, not the program's.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "mem_export.h"
#include "zyd_msgs.h"

// Weak, so that the test links when the copy rightly leaves the entry out, and sees it if not.
void msg_vdebug_impl(MSG_D_LEVEL level, const char* format, ...) __attribute__((weak));

TEST(CommandLineCopy, HasNoDebugLineEntryAndKeepsTheCatalogueTag)
{
    EXPECT_TRUE(&msg_vdebug_impl == nullptr);

    const std::unique_ptr<MSG_D> message(MSG_ZYD::DEBUG_MSG("x"));
    EXPECT_EQ(message->get_module(), "ZYD_COMMON");
    const auto tags = MEM_INITIALIZER::live_tags();
    EXPECT_NE(std::find(tags.begin(), tags.end(), "ZYD_COMMON"), tags.end());
    EXPECT_EQ(std::find(tags.begin(), tags.end(), "ZYD_CMD"), tags.end());
}
