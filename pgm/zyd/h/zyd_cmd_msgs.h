// The command-line program's own message catalogue: errors about the command line itself. Each
// factory returns a new object the caller owns, posts (MSG_POST) and deletes at once. The unit
// registers its ids with the message library when the program loads.
#ifndef ZYD_CMD_MSGS_H
#define ZYD_CMD_MSGS_H

#include <string>

#include "msg_export.h"

namespace MSG_ZYD_CMD
{
namespace E
{
MSG_E* MISSING_FILE(const std::string& file);
MSG_E* INCOMPLETE_COMMAND();
MSG_E* UNSUPPORTED_OUTPUT_FILE_TYPE(const std::string& extension);
MSG_E* UNSUPPORTED_INPUT_FILE_TYPE_W_INFO_OPTION(const std::string& extension);
MSG_E* UNSUPPORTED_SECONDARY_FILE_TYPE(const std::string& extension);
MSG_E* FILE_AND_OPT_MISMATCH(const std::string& option);
MSG_E* FAIL_TO_PARSE_FILE(const std::string& kind, const std::string& file, const std::string& reason);
MSG_E* EXCLUSIVE_OPTIONS(const std::string& options);
// Shows exactly the sentence it is given.
MSG_E* INVALID_OPTIONS(const std::string& sentence);
MSG_E* UNSUPPORTED_MULTIPLE_ZYD_FILES();
MSG_E* UNSUPPORTED_DEVICE_FAMILY_W_INFO_OPTION(const std::string& file);
} // namespace E

// Debug message objects tagged "ZYD_CMD"; printf-style format. The second form uses level 2.
MSG_D* DEBUG_MSG(MSG_D_LEVEL level, const char* format, ...) __attribute__((format(printf, 2, 3)));
MSG_D* DEBUG_MSG(const char* format, ...) __attribute__((format(printf, 1, 2)));
} // namespace MSG_ZYD_CMD

#endif
