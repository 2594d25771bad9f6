/*
 * Builds the error and debug messages of the command-line program. At load, the ids and their post
 * types are registered with the message system; afterwards each function in namespace E formats
 * one text under one of those ids through make_error, with inserts such as %1!s! taking the
 * arguments in order. DEBUG_MSG passes a printf-like argument list to the shared debug builder
 * instead. The functions only create a message: the caller posts and deletes it, as
 * zyd_cmd_internal::post does.
 */
#include "zyd_cmd_msgs.h"

#include <cstdarg>
#include <cstdint>
#include <iterator>

#include "mem_export.h"
#include "zyd_msgs_make.h"

namespace
{
constexpr const char* MODULE_TAG = "ZYD_CMD";
// The level used by the DEBUG_MSG overload that takes none.
constexpr MSG_D_LEVEL DEFAULT_DEBUG_LEVEL = 2;

// Paired by position with the post types below and listed in the order of the functions in
// namespace E, not by number. A new message needs an entry in both arrays and a higher count.
const std::uint32_t zyd_cmd_msg_ids[] = {19509, 19510, 19511, 20819, 19512, 19513, 20413, 20544, 21999, 22073, 23118};
const MSG_POST_TYPE zyd_cmd_msg_id_types[] = {
    MSG_POST_TYPE_ERROR, MSG_POST_TYPE_ERROR, MSG_POST_TYPE_ERROR, MSG_POST_TYPE_ERROR,
    MSG_POST_TYPE_ERROR, MSG_POST_TYPE_ERROR, MSG_POST_TYPE_ERROR, MSG_POST_TYPE_ERROR,
    MSG_POST_TYPE_ERROR, MSG_POST_TYPE_ERROR, MSG_POST_TYPE_ERROR};
constexpr std::size_t ZYD_CMD_MSG_ID_COUNT = 11;
// The registrar receives bare pointers and one count, so an array of another length would be read
// past its end or registered in part; these checks stop the build instead.
static_assert(std::size(zyd_cmd_msg_ids) == ZYD_CMD_MSG_ID_COUNT, "one id per message");
static_assert(std::size(zyd_cmd_msg_id_types) == ZYD_CMD_MSG_ID_COUNT, "one post type per id");

// Constructed in this order at load and destroyed in reverse at exit.
const MEM_INITIALIZER zyd_cmd_msgs_mem_initializer(MODULE_TAG);
const MSG_ID_REGISTRAR zyd_cmd_msg_id_registrar(zyd_cmd_msg_ids, zyd_cmd_msg_id_types, ZYD_CMD_MSG_ID_COUNT);

// Strings arrive as c_str() pointers, which are valid only while the caller's string lives; the
// functions below keep to that by building the message within their own call.
template <typename... ARGS>
MSG_E* make_error(std::uint32_t id, const char* text, ARGS... args)
{
    return zyd_msgs_make::message<MSG_E>(id, text, args...);
}
} // namespace

namespace MSG_ZYD_CMD
{
namespace E
{
MSG_E* MISSING_FILE(const std::string& file)
{
    return make_error(19509, "Cannot locate file %1!s!./EZYD_CMD_MISSING_FILE", file.c_str());
}
MSG_E* INCOMPLETE_COMMAND()
{
    return make_error(
        19510,
        "Incomplete command. Use \"-h\" or \"--help\" option to display command information./EZYD_CMD_INCOMPLETE_COMMAND");
}
MSG_E* UNSUPPORTED_OUTPUT_FILE_TYPE(const std::string& extension)
{
    return make_error(
        19511,
        "Unsupported output file type (%1!s!). Use \"-l\" or \"--list\" option to display supported file type information./EZYD_CMD_UNSUPPORTED_OUTPUT_FILE_TYPE",
        extension.c_str());
}
MSG_E* UNSUPPORTED_INPUT_FILE_TYPE_W_INFO_OPTION(const std::string& extension)
{
    return make_error(
        20819,
        "Unsupported input file type (%1!s!). Use \"--help=i\" option to display supported input file type(s)./EZYD_CMD_UNSUPPORTED_INPUT_FILE_TYPE_W_INFO_OPTION",
        extension.c_str());
}
MSG_E* UNSUPPORTED_SECONDARY_FILE_TYPE(const std::string& extension)
{
    return make_error(
        19512,
        "Unsupported secondary file type (%1!s!). Use \"-l\" or \"--list\" option to display supported file type information./EZYD_CMD_UNSUPPORTED_SECONDARY_FILE_TYPE",
        extension.c_str());
}
MSG_E* FILE_AND_OPT_MISMATCH(const std::string& option)
{
    return make_error(
        19513,
        "Option \"%1!s!\" does not belong to any output file or secondary file(s)./EZYD_CMD_FILE_AND_OPT_MISMATCH",
        option.c_str());
}
// With "SOF", "a.sof" and "The file is corrupted." the sentence reads "Failed to parse SOF file
// a.sof. The file is corrupted." The reason therefore brings its own full stop.
MSG_E* FAIL_TO_PARSE_FILE(const std::string& kind, const std::string& file, const std::string& reason)
{
    return make_error(20413, "Failed to parse %1!s! file %2!s!. %3!s!/EZYD_CMD_FAIL_TO_PARSE_FILE", kind.c_str(),
                      file.c_str(), reason.c_str());
}
MSG_E* EXCLUSIVE_OPTIONS(const std::string& options)
{
    return make_error(
        20544,
        "Following options \"%1!s!\" must be exclusive to each other for a successful file generation./EZYD_CMD_EXCLUSIVE_OPTIONS",
        options.c_str());
}
// The finished sentence is an insert and not the format, so a percent sign in a user's option text
// is not taken for a placeholder.
MSG_E* INVALID_OPTIONS(const std::string& sentence)
{
    return make_error(21999, "%1!s!/EZYD_CMD_INVALID_OPTIONS", sentence.c_str());
}
MSG_E* UNSUPPORTED_MULTIPLE_ZYD_FILES()
{
    return make_error(22073, "Multiple .zyd input files are not supported./EZYD_CMD_UNSUPPORTED_MULTIPLE_ZYD_FILES");
}
MSG_E* UNSUPPORTED_DEVICE_FAMILY_W_INFO_OPTION(const std::string& file)
{
    return make_error(
        23118,
        "The device family from the input file (%1!s!) is not supported for the \"-i\" or \"--info\" option. Ensure that the device family for the input file is supported./EZYD_CMD_UNSUPPORTED_DEVICE_FAMILY_W_INFO_OPTION",
        file.c_str());
}
} // namespace E

// The message is built between va_start and va_end, the only span in which the argument list may
// be read.
MSG_D* DEBUG_MSG(MSG_D_LEVEL level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    MSG_D* message = zyd_msgs_make::debug(MODULE_TAG, level, format, args);
    va_end(args);
    return message;
}

// Chosen when the first argument is the format text itself.
MSG_D* DEBUG_MSG(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    MSG_D* message = zyd_msgs_make::debug(MODULE_TAG, DEFAULT_DEBUG_LEVEL, format, args);
    va_end(args);
    return message;
}
} // namespace MSG_ZYD_CMD
