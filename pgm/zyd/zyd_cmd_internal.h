// Shared by the units of the command-line program; private to them.
#ifndef ZYD_CMD_INTERNAL_H
#define ZYD_CMD_INTERNAL_H

#include "msg_export.h"
#include "pgm_common_xml_zyd_enum.h"

namespace zyd_cmd_internal
{
constexpr const char* MODULE_TAG = "ZYD_CMD";
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_cmd";

inline void report_internal_error(const char* condition, int line)
{
    MSG_INTERNAL_ERROR::report(condition, MODULE_TAG, SOURCE_UNIT, line);
}

// Posts a message of the catalogues and deletes it.
inline void post(MSG_BASE* message)
{
    MSG_POST(message);
    delete message;
}
// The names an enumerated option accepts ("PS|FPP|..."), as its attribute allows them; null for
// a parameter whose value is not read by name.
const char* enumerated_option_values(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
} // namespace zyd_cmd_internal

#endif
