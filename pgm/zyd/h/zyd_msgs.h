// The system's message catalogue: one factory per message, grouped by kind. Each factory returns
// a new object the caller owns: E, I and W objects are posted (MSG_POST), O and YN objects are
// shown (MSG_O::display), and then deleted. Info and warning factories return the library's
// null objects for ids the default message index suppresses.
//
// The unit is compiled into every deliverable that speaks to the user, each with a private copy.
// ZYD_MODULE_TAG picks the tag of that copy's msg_vdebug_impl; a deliverable that must not have
// one (the command-line program) also defines ZYD_MSGS_WITHOUT_VDEBUG.
#ifndef ZYD_MSGS_H
#define ZYD_MSGS_H

#include <string>

#include "msg_export.h"

namespace MSG_ZYD
{
namespace O
{
MSG_O* MULTIPLE_BITSTREAMS_UNSUPPORTED(const std::string& mode);
MSG_O* MIXED_FAMILIES_BITSTREAMS_UNSUPPORTED(const std::string& file, const std::string& new_device,
                                             const std::string& existing_device);
MSG_O* DEVICE_DOES_NOT_SUPPORT_MULTIPLE_BITSTREAMS(const std::string& file, const std::string& target_device);
MSG_O* FILE_PRECHECK_FAILED(const std::string& reason);
MSG_O* DEVICE_FAMILY_MISMATCH(const std::string& family);
} // namespace O

namespace YN
{
MSG_YN* OVERWRITE_OPTIONS();
} // namespace YN

namespace E
{
MSG_E* FILE_IO_ERROR(const std::string& file);
MSG_E* SETTINGS_CHECK_ERROR(const std::string& sentence);
MSG_E* INTEGRITY_CHECK_ERROR(const std::string& reason);
MSG_E* CORRUPTED_FILE(const std::string& file);
MSG_E* CORRUPTED_FILE_WITH_REASON(const std::string& file, const std::string& reason);
MSG_E* CAN_NOT_GENERATE(const std::string& file);
MSG_E* OUTPUT_DIRECTORY_DOES_NOT_EXISTS(const std::string& directory);
MSG_E* GENERIC_ERROR(const std::string& file, const std::string& reason);
MSG_E* FILE_MISSING(const std::string& file);
MSG_E* INVALID_FILE(const std::string& file);
MSG_E* RIM_UNSUPPORTED_DEVICE(const std::string& device);
} // namespace E

namespace I
{
MSG_I* ZYD_SUCCESSFULLY_SAVED(const std::string& file);
MSG_I* AUTO_POPULATE_SHARED_PROPERTIES(const std::string& source, const std::string& target);
MSG_I* AUTO_INHERIT_SHARED_PROPERTIES(const std::string& source, const std::string& target);
} // namespace I

namespace W
{
MSG_W* FILE_TYPE_DOES_NOT_SUPPORT_ZYD_SETUP_FILE(const std::string& output_file_type);
MSG_W* CONVERT_VEK_TO_JAM_JBC();
MSG_W* UNSUPPORTED_COUNTER_FUSE(const std::string& old_setting, const std::string& new_setting);
MSG_W* MBR_MISSING_CONFIG_DATA_PARTITION();
MSG_W* AUTO_ADDRESSING_MODE(const std::string& partitions);
} // namespace W

// Debug message objects tagged "ZYD_COMMON"; printf-style format. The second form uses level 2.
MSG_D* DEBUG_MSG(MSG_D_LEVEL level, const char* format, ...) __attribute__((format(printf, 2, 3)));
MSG_D* DEBUG_MSG(const char* format, ...) __attribute__((format(printf, 1, 2)));
} // namespace MSG_ZYD

#ifndef ZYD_MSGS_WITHOUT_VDEBUG
// One debug line with this deliverable's module tag; the message library decides whether it is
// written.
void msg_vdebug_impl(MSG_D_LEVEL level, const char* format, ...) __attribute__((format(printf, 2, 3)));
#endif

#endif
