// Shared by the units of the command-line program; private to them.
#ifndef ZYD_CMD_INTERNAL_H
#define ZYD_CMD_INTERNAL_H

#include "fio_extension.h"
#include "fio_path.h"
#include "msg_export.h"
#include "pgm_common_xml_zyd_enum.h"
#include "pgmio_config_scheme.h"
#include "zyd_file_assistant.h"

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
// A path field is given when its full path is not empty.
inline bool given(const FIO_PATH& path) { return !path.fullpath().empty(); }

// A path's extension kind: that of its file name's extension.
inline FIO_EXTENSION_TYPE extension_kind(const FIO_PATH& path) { return fio_get_extension_type(path.extension()); }

constexpr const char* AUTO_ADDRESS = "auto";

// The schemes of an image in a device's internal flash.
inline bool is_internal_image_scheme(PGMIO_CONFIG_SCHEME scheme)
{
    return scheme >= PGMIO_CONFIG_SCHEME_SINGLE_IMAGE && scheme <= PGMIO_CONFIG_SCHEME_DUAL_COMP_IMAGES;
}

// Hands a list the program built to the setup assistant; a refusal is a broken invariant.
inline bool set_or_report(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option,
                          const ZYD_FILE_ASSISTANT::PARAMS& params, const char* condition, int line)
{
    if (ZYD_FILE_ASSISTANT::set(root, option, params))
        return true;
    report_internal_error(condition, line);
    return false;
}

// Whether an existing input file can be read as an image: false, after posting why, for one that
// cannot be opened or is no regular file. A missing file passes; the caller says it is missing.
bool readable_input(const FIO_PATH& input);

// The names an enumerated option accepts ("PS|FPP|..."), as its attribute allows them; null for
// a parameter whose value is not read by name.
const char* enumerated_option_values(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
} // namespace zyd_cmd_internal

#endif
