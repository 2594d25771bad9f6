/*
 * Builds the numbered user messages and the debug messages of this module. Each catalogue function
 * pairs a fixed id with a text and hands its strings through make or make_unless_suppressed to
 * zyd_msgs_make::message, which allocates the object, fills in the text and then sets the id.
 * Infos and warnings first ask the default message index whether their id is suppressed; errors,
 * questions and notices are built without asking. Two static objects register the memory tag and
 * the id table at load, so a new error, warning or info needs both a function and a table entry.
 */
#include "zyd_msgs.h"

#include <cstdarg>
#include <cstdint>
#include <iterator>
#include <memory>

#include "mem_export.h"
#include "zyd_msgs_make.h"

#ifndef ZYD_MODULE_TAG
#error "zyd_msgs.cpp needs ZYD_MODULE_TAG, the module tag of the deliverable it is compiled into"
#endif

namespace
{
// The memory tag and the debug-message tag are the same in every deliverable's copy.
constexpr const char* CATALOGUE_TAG = "ZYD_COMMON";
// Used by the DEBUG_MSG overload that takes no level.
constexpr MSG_D_LEVEL DEFAULT_DEBUG_LEVEL = 2;

// Errors, warnings and infos, registered at load; notices and questions are not.
constexpr MSG_POST_TYPE ERR = MSG_POST_TYPE_ERROR;
constexpr MSG_POST_TYPE INF = MSG_POST_TYPE_INFO;
constexpr MSG_POST_TYPE WRN = MSG_POST_TYPE_WARNING;
// clang-format off
const std::uint32_t zyd_msg_ids[] = {
    19478, 19515, 19516, 20715, 19495, 19504, 19855, 19856, 20232, 20233,
    20760, 20809, 21625, 22054, 22055, 22308, 22745, 22847, 23048};
// Runs parallel to zyd_msg_ids: the entry at a position is the type of the id at that position.
// The seventh id, 19855, meets the seventh type, WRN, and is built in namespace W. The ids are not
// sorted, so insert at the same position in both tables.
const MSG_POST_TYPE zyd_msg_id_types[] = {
    ERR,   INF,   ERR,   ERR,   ERR,   ERR,   WRN,   ERR,   INF,   INF,
    ERR,   ERR,   WRN,   ERR,   ERR,   ERR,   WRN,   WRN,   WRN};
// clang-format on
constexpr std::size_t ZYD_MSG_ID_COUNT = 19;
// These checks catch a table that is too long or too short, not two entries in the wrong order.
static_assert(std::size(zyd_msg_ids) == ZYD_MSG_ID_COUNT, "one id per registered message");
static_assert(std::size(zyd_msg_id_types) == ZYD_MSG_ID_COUNT, "one post type per id");

// Constructed in this order at load and destroyed in reverse at exit.
const MEM_INITIALIZER zyd_msgs_mem_initializer(CATALOGUE_TAG);
// Both tables are constant-initialised, so they are already filled when this constructor receives
// their addresses.
const MSG_ID_REGISTRAR zyd_msg_id_registrar(zyd_msg_ids, zyd_msg_id_types, ZYD_MSG_ID_COUNT);

// The arguments end up in a C variadic call, so pass C strings, never std::string objects. The
// callers' c_str() pointers stay valid because the strings outlive the call.
template <typename MESSAGE, typename... ARGS>
MESSAGE* make(std::uint32_t id, const char* text, ARGS... args)
{
    return zyd_msgs_make::message<MESSAGE>(id, text, args...);
}

// The caller gets an object in either case and need not test for null. For a suppressed id the
// text and arguments are ignored.
template <typename MESSAGE, typename NULL_MESSAGE, typename... ARGS>
MESSAGE* make_unless_suppressed(std::uint32_t id, const char* text, ARGS... args)
{
    // Asked on every call, so a change of suppression affects the next message built.
    if (MSG_INDEX::get_default_index()->is_suppressed(id))
        return new NULL_MESSAGE;
    return make<MESSAGE>(id, text, args...);
}

// The caller keeps ownership of args: it must have called va_start and must call va_end
// afterwards.
MSG_D* make_debug(MSG_D_LEVEL level, const char* format, va_list args)
{
    return zyd_msgs_make::debug(CATALOGUE_TAG, level, format, args);
}
} // namespace

// The inner call passes a va_list and so resolves to the overload taking one; an ellipsis is the
// weakest match, which keeps this function from calling itself.
void MSG_BASE::fill_args(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    fill_args(format, args);
    va_end(args);
}

#ifndef ZYD_MSGS_WITHOUT_VDEBUG
// Reports under the tag of the deliverable this copy is compiled into, whereas DEBUG_MSG uses the
// shared catalogue tag. Defining ZYD_MSGS_WITHOUT_VDEBUG leaves the function out of the build.
void msg_vdebug_impl(MSG_D_LEVEL level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    msg_local_vdebug(ZYD_MODULE_TAG, level, format, args);
    va_end(args);
}
#endif

namespace MSG_ZYD
{
namespace O
{
// As in the other entries, %1!s! stands for the first argument, and the text ends in a slash and a
// key made of the kind letter, ZYD and the function name. Keep that key in step when renaming.
MSG_O* MULTIPLE_BITSTREAMS_UNSUPPORTED(const std::string& mode)
{
    return make<MSG_O>(
        19828,
        "The compiled configuration mode %1!s! does not support multiple bitstreams/OZYD_MULTIPLE_BITSTREAMS_UNSUPPORTED",
        mode.c_str());
}
// All three parameters are strings, so the compiler will not notice a swap: the device being added
// comes before the one already in the SOF.
MSG_O* MIXED_FAMILIES_BITSTREAMS_UNSUPPORTED(const std::string& file, const std::string& new_device,
                                             const std::string& existing_device)
{
    return make<MSG_O>(
        20234,
        "Failed to add %1!s! that contains bitstream of %2!s! device. The existing SOF contains bitstream of %3!s! device and it does not support cross family cascaded bitstream./OZYD_MIXED_FAMILIES_BITSTREAMS_UNSUPPORTED",
        file.c_str(), new_device.c_str(), existing_device.c_str());
}
MSG_O* DEVICE_DOES_NOT_SUPPORT_MULTIPLE_BITSTREAMS(const std::string& file, const std::string& target_device)
{
    return make<MSG_O>(
        20652,
        "Failed to add %1!s!. The target device %2!s! does not support programming files with multiple bitstreams./OZYD_DEVICE_DOES_NOT_SUPPORT_MULTIPLE_BITSTREAMS",
        file.c_str(), target_device.c_str());
}
// The reason is the whole visible text. It goes in as an argument rather than as the format.
MSG_O* FILE_PRECHECK_FAILED(const std::string& reason)
{
    return make<MSG_O>(20653, "%1!s!/OZYD_FILE_PRECHECK_FAILED", reason.c_str());
}
MSG_O* DEVICE_FAMILY_MISMATCH(const std::string& family)
{
    return make<MSG_O>(
        23226,
        "The selected flash loader and input file device family (%1!s!) do not match./OZYD_DEVICE_FAMILY_MISMATCH",
        family.c_str());
}
} // namespace O

namespace YN
{
// Questions, like notices, have no entry in the id table above.
MSG_YN* OVERWRITE_OPTIONS()
{
    return make<MSG_YN>(
        19880,
        "Option setting in SOF file is different with current option setting. Do you want to overwrite it?/YNZYD_OVERWRITE_OPTIONS");
}
} // namespace YN

namespace E
{
MSG_E* FILE_IO_ERROR(const std::string& file)
{
    return make<MSG_E>(19478, "Can't save or open file %1!s!/EZYD_FILE_IO_ERROR", file.c_str());
}
MSG_E* SETTINGS_CHECK_ERROR(const std::string& sentence)
{
    return make<MSG_E>(19516, "Detected Orvanta settings error: %1!s!/EZYD_SETTINGS_CHECK_ERROR",
                       sentence.c_str());
}
// The reason follows a full stop and nothing is added after it, so pass a complete sentence with
// its own punctuation.
MSG_E* INTEGRITY_CHECK_ERROR(const std::string& reason)
{
    return make<MSG_E>(20715, "The programming file integrity check failed. %1!s!/EZYD_INTEGRITY_CHECK_ERROR",
                       reason.c_str());
}
MSG_E* CORRUPTED_FILE(const std::string& file)
{
    return make<MSG_E>(19495, "File %1!s! is corrupted/EZYD_CORRUPTED_FILE", file.c_str());
}
// Has its own id, 19504, apart from 19495 for the variant without a reason.
MSG_E* CORRUPTED_FILE_WITH_REASON(const std::string& file, const std::string& reason)
{
    return make<MSG_E>(19504, "File %1!s! is corrupted. %2!s!/EZYD_CORRUPTED_FILE_WITH_REASON", file.c_str(),
                       reason.c_str());
}
MSG_E* CAN_NOT_GENERATE(const std::string& file)
{
    return make<MSG_E>(19856, "Cannot generate programming file %1!s!/EZYD_CAN_NOT_GENERATE", file.c_str());
}
MSG_E* OUTPUT_DIRECTORY_DOES_NOT_EXISTS(const std::string& directory)
{
    return make<MSG_E>(
        20760,
        "Output directory \"%1!s!\" doesn't exists. Please specify a valid output directory./EZYD_OUTPUT_DIRECTORY_DOES_NOT_EXISTS",
        directory.c_str());
}
// The text puts a full stop after the reason, so pass it without one.
MSG_E* GENERIC_ERROR(const std::string& file, const std::string& reason)
{
    return make<MSG_E>(20809, "Can't generate programming file %1!s! - %2!s!./EZYD_GENERIC_ERROR",
                       file.c_str(), reason.c_str());
}
MSG_E* FILE_MISSING(const std::string& file)
{
    return make<MSG_E>(22054, "The %1!s! file does not exist./EZYD_FILE_MISSING", file.c_str());
}
MSG_E* INVALID_FILE(const std::string& file)
{
    return make<MSG_E>(22055, "%1!s! is an incorrect firmware file./EZYD_INVALID_FILE", file.c_str());
}
MSG_E* RIM_UNSUPPORTED_DEVICE(const std::string& device)
{
    return make<MSG_E>(
        22308,
        "Device %1!s! does not support Reference Integrity Manifest (.rim) file generation./EZYD_RIM_UNSUPPORTED_DEVICE",
        device.c_str());
}
} // namespace E

namespace I
{
MSG_I* ZYD_SUCCESSFULLY_SAVED(const std::string& file)
{
    return make_unless_suppressed<MSG_I, MSG_I_NULL>(
        19515, "Saved Orvanta Setup File %1!s!/IZYD_ZYD_SUCCESSFULLY_SAVED", file.c_str());
}
MSG_I* AUTO_POPULATE_SHARED_PROPERTIES(const std::string& source, const std::string& target)
{
    return make_unless_suppressed<MSG_I, MSG_I_NULL>(
        20232,
        "Automatically pupolute latest signing settings from %1!s! to %2!s!./IZYD_AUTO_POPULATE_SHARED_PROPERTIES",
        source.c_str(), target.c_str());
}
MSG_I* AUTO_INHERIT_SHARED_PROPERTIES(const std::string& source, const std::string& target)
{
    return make_unless_suppressed<MSG_I, MSG_I_NULL>(
        20233,
        "Automatically inherit signing settings from %1!s! to %2!s!./IZYD_AUTO_INHERIT_SHARED_PROPERTIES",
        source.c_str(), target.c_str());
}
} // namespace I

namespace W
{
MSG_W* FILE_TYPE_DOES_NOT_SUPPORT_ZYD_SETUP_FILE(const std::string& output_file_type)
{
    return make_unless_suppressed<MSG_W, MSG_W_NULL>(
        19855,
        "Cannot generate Orvanta Setup File (.zyd) for output file type %1!s!. The output file type can only be supported through the -c or --convert command option. Remove --save command option to avoid this warning./WZYD_FILE_TYPE_DOES_NOT_SUPPORT_ZYD_SETUP_FILE",
        output_file_type.c_str());
}
MSG_W* CONVERT_VEK_TO_JAM_JBC()
{
    return make_unless_suppressed<MSG_W, MSG_W_NULL>(
        21625,
        "When you convert the AES .vek file to .jam or .jbc format, the .jam or .jbc file contains the AES key in plaintext but obfuscated form. Consequently, you must protect the .jam or .jbc file when storing the AES key. You can do this by provisioning the AES key in a secure environment./WZYD_CONVERT_VEK_TO_JAM_JBC");
}
// The deprecated setting comes first, its replacement second.
MSG_W* UNSUPPORTED_COUNTER_FUSE(const std::string& old_setting, const std::string& new_setting)
{
    return make_unless_suppressed<MSG_W, MSG_W_NULL>(
        22745, "%1!s! is deprecated. Use %2!s! to avoid the warning./WZYD_UNSUPPORTED_COUNTER_FUSE",
        old_setting.c_str(), new_setting.c_str());
}
MSG_W* MBR_MISSING_CONFIG_DATA_PARTITION()
{
    return make_unless_suppressed<MSG_W, MSG_W_NULL>(
        22847,
        "The MBR partition (type 0xA2) for configuration data storage does not exist. The generated programming file will not support ASx4 configuration./WZYD_MBR_MISSING_CONFIG_DATA_PARTITION");
}
// Takes one string, so several partition names must be joined by the caller.
MSG_W* AUTO_ADDRESSING_MODE(const std::string& partitions)
{
    return make_unless_suppressed<MSG_W, MSG_W_NULL>(
        23048,
        "One or more partitions (%1!s!) use \"auto\" or \"start\" addressing modes. Use the \"block\" addressing mode, so that the partition or partitions can fit a larger image that might be deployed in the future./WZYD_AUTO_ADDRESSING_MODE",
        partitions.c_str());
}
} // namespace W

MSG_D* DEBUG_MSG(MSG_D_LEVEL level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    MSG_D* message = make_debug(level, format, args);
    va_end(args);
    return message;
}

// A variadic function cannot pass its ellipsis on to another, so this repeats the va_list steps
// instead of calling the overload with a level.
MSG_D* DEBUG_MSG(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    MSG_D* message = make_debug(DEFAULT_DEBUG_LEVEL, format, args);
    va_end(args);
    return message;
}
} // namespace MSG_ZYD
