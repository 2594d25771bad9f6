// Test sink of the message library stand-in: what was posted, which debug lines were written and
// which internal errors were reported, in order. Always recording; each list keeps the most
// recent msg_capture::LIMIT entries so a long-running process does not grow without bound.
// Debug lines are recorded whether or not ZYD_DEBUG_MESSAGES prints them. Thread-safe; the
// accessors return copies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "msg_export.h"

class MSG_API msg_capture
{
public:
    static constexpr std::size_t LIMIT = 1000;

    struct posted_message
    {
        MSG_KIND kind;
        std::uint32_t id;
        std::string text; // the shown text, without the key
    };
    struct debug_line
    {
        std::string module;
        int level;
        std::string text;
    };
    struct internal_error
    {
        std::string condition;
        std::string module;
        std::string file;
        int line;
    };

    static std::vector<posted_message> messages();
    static std::vector<debug_line> debug_lines();
    static std::vector<internal_error> internal_errors();
    static void clear();

    // Called by the library itself.
    static void record(posted_message message);
    static void record(debug_line line);
    static void record(internal_error error);
};
