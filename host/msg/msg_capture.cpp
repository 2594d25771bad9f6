// The capture sink: bounded lists under one lock.
#include <deque>
#include <mutex>

#include "msg_capture.h"

namespace
{
// Keeps the process-wide record of messages, debug lines and internal errors in three deques
// behind one mutex. The record overloads append through keep_recent, which drops the oldest entry
// of a full list; the accessors hand out copies through copy_of, and clear empties all three lists
// in one locked step.
struct CAPTURE
{
    std::mutex mutex;
    std::deque<msg_capture::posted_message> messages;
    std::deque<msg_capture::debug_line> debug_lines;
    std::deque<msg_capture::internal_error> internal_errors;
};

// Never destroyed: objects of other libraries may post or report during exit.
CAPTURE& capture()
{
    static CAPTURE* state = new CAPTURE;
    return *state;
}

template <typename T>
void keep_recent(std::deque<T>& list, T entry)
{
    std::lock_guard<std::mutex> lock(capture().mutex);
    // Tested before the append, so a list never exceeds LIMIT: at 1000 entries the oldest goes and
    // the new one makes 1000 again.
    if (list.size() == msg_capture::LIMIT)
        list.pop_front();
    list.push_back(std::move(entry));
}

template <typename T>
std::vector<T> copy_of(const std::deque<T>& list)
{
    std::lock_guard<std::mutex> lock(capture().mutex);
    // The result is built before the lock is released, so no record call can change the list
    // halfway through the copy.
    return {list.begin(), list.end()};
}
} // namespace

std::vector<msg_capture::posted_message> msg_capture::messages()
{
    return copy_of(capture().messages);
}
std::vector<msg_capture::debug_line> msg_capture::debug_lines()
{
    return copy_of(capture().debug_lines);
}
std::vector<msg_capture::internal_error> msg_capture::internal_errors()
{
    return copy_of(capture().internal_errors);
}

void msg_capture::clear()
{
    std::lock_guard<std::mutex> lock(capture().mutex);
    capture().messages.clear();
    capture().debug_lines.clear();
    capture().internal_errors.clear();
}

void msg_capture::record(posted_message message)
{
    keep_recent(capture().messages, std::move(message));
}
void msg_capture::record(debug_line line)
{
    keep_recent(capture().debug_lines, std::move(line));
}
void msg_capture::record(internal_error error)
{
    keep_recent(capture().internal_errors, std::move(error));
}
