// Posting, printing, debug lines, internal-error reports and the display of notices.
#include <atomic>
#include <cstdio>
#include <mutex>

#include "cfg_export.h"
#include "msg_capture.h"
#include "msg_export.h"

namespace
{
// Whole lines under one lock, so that lines of different threads never interleave.
void print_line(std::FILE* stream, const std::string& line)
{
    // Allocated once and never freed, so that destructors running at exit can still print.
    static std::mutex* output_mutex = new std::mutex;
    std::lock_guard<std::mutex> lock(*output_mutex);
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// Read at every line, so that a host may switch debug lines on and off while it runs.
bool debug_lines_on()
{
    return cfg_is_on("ZYD_DEBUG_MESSAGES", false);
}

// All debug lines end here. The printed flag governs standard error alone; the capture gets the
// line either way. A null module becomes an empty tag.
void debug_line(const char* module, int level, std::string text, bool printed)
{
    const std::string tag = module ? module : "";
    if (printed)
        print_line(stderr, "Debug (" + tag + ", " + std::to_string(level) + "): " + text);
    msg_capture::record(msg_capture::debug_line{tag, level, std::move(text)});
}

std::atomic<MSG_DISPLAY_HOOK>& display_hook()
{
    // Atomic, because a hook may be installed on one thread while another displays a notice.
    static std::atomic<MSG_DISPLAY_HOOK> hook{nullptr};
    return hook;
}

std::atomic<MSG_POST_LISTENER>& post_listener()
{
    static std::atomic<MSG_POST_LISTENER> listener{nullptr};
    return listener;
}

void tell_listener(MSG_POST_EVENT event, std::uint32_t id, const std::string& text)
{
    // Loaded once into a local, so a removal on another thread cannot turn the pointer null
    // between the test and the call. The old listener may therefore still be called shortly after
    // msg_set_post_listener has returned it, and must stay callable.
    if (const MSG_POST_LISTENER listener = post_listener().load())
        listener(event, id, text);
}

const char* str(const char* text)
{
    return text ? text : "";
}

} // namespace

// Does not ask the message index: a suppressed id is silent only when its factory returned a null
// object.
void MSG_POST(const MSG_BASE* message)
{
    if (!message || message->is_null())
        return;
    if (message->kind() == MSG_KIND_D)
    {
        // The cast is unchecked and relies on an object of kind D being a MSG_D. This branch
        // returns early, so a debug message goes to the debug list and no listener hears it.
        const auto& debug = static_cast<const MSG_D&>(*message);
        debug_line(debug.get_module().c_str(), debug.get_level(), debug.get_text(), debug_lines_on());
        return;
    }
    const std::string shown = message->get_shown_text();
    const std::string id = std::to_string(message->get_id());
    MSG_POST_EVENT event = MSG_POST_EVENT_INFO;
    switch (message->kind())
    {
    case MSG_KIND_E:
        print_line(stderr, "Error (" + id + "): " + shown);
        event = MSG_POST_EVENT_ERROR;
        break;
    case MSG_KIND_W:
        print_line(stderr, "Warning (" + id + "): " + shown);
        event = MSG_POST_EVENT_WARNING;
        break;
    default:
        print_line(stdout, "Info (" + id + "): " + shown);
        break;
    }
    msg_capture::record(msg_capture::posted_message{message->kind(), message->get_id(), shown});
    // Comes last, when the output and capture locks are free again, so a slow listener does not
    // hold up other threads that print.
    tell_listener(event, message->get_id(), shown);
}

MSG_POST_LISTENER msg_set_post_listener(MSG_POST_LISTENER listener)
{
    return post_listener().exchange(listener);
}

MSG_DISPLAY_HOOK msg_set_display_hook(MSG_DISPLAY_HOOK hook)
{
    return display_hook().exchange(hook);
}

int MSG_O::display(void* parent) const
{
    // Recorded before the hook runs, so the capture already holds the question while the hook
    // waits for an answer. The post listener is not told.
    msg_capture::record(msg_capture::posted_message{kind(), get_id(), get_shown_text()});
    if (const MSG_DISPLAY_HOOK hook = display_hook().load())
        return hook(*this, parent);
    // No GUI: say what would have been asked, and never wait for an answer.
    print_line(stdout, "Info (" + std::to_string(get_id()) + "): " + get_shown_text());
    return MSG_ANSWER_NO;
}

void PGM_COMMON_MSG::print_msg(int, int, const char* text)
{
    // Null prints an empty line. print_line adds the line end, and the capture entry is an info
    // with id 0.
    const std::string line = str(text);
    print_line(stdout, line);
    msg_capture::record(msg_capture::posted_message{MSG_KIND_I, 0, line});
}

void MSG_INTERNAL_ERROR::report(const char* condition, const char* module, const char* file, int line)
{
    const std::string text = std::string("Internal Error: ") + str(condition) + " (module " + str(module) + ", " +
                             str(file) + ":" + std::to_string(line) + ")";
    print_line(stderr, text);
    msg_capture::record(msg_capture::internal_error{str(condition), str(module), str(file), line});
    tell_listener(MSG_POST_EVENT_INTERNAL_ERROR, 0, text);
}

void msg_local_vdebug(const char* module, int level, const char* format, va_list args)
{
    // A temporary MSG_D serves as the printf-style formatter. The text is formatted even when
    // debug lines are off, because the capture records it regardless, so the arguments must always
    // match the format.
    MSG_D line(nullptr);
    line.fill_args(format, args);
    debug_line(module, level, line.get_text(), debug_lines_on());
}

bool msg_initialized()
{
    return true;
}

bool MSG_D::debug_messages_enabled(MSG_REPORT*)
{
    return debug_lines_on();
}

bool MSG_D::set_enabled(const char* module, MSG_D_LEVEL level)
{
    // Stored even when the answer is no, so a later post of this object is recorded under the
    // right module and level.
    set_module_and_level(module, level);
    return debug_lines_on();
}

void msg_local_vdebug_no_checking_impl(const char* module, const char* format, ...)
{
    MSG_D line(nullptr);
    va_list args;
    va_start(args, format);
    line.fill_args(format, args);
    va_end(args);
    // The level was never set on this object, so it is the MSG_D default, 2.
    debug_line(module, line.get_level(), line.get_text(), true);
}
