// Message library stand-in: message objects, posting, the id registrar, the default message
// index, debug lines and internal-error reports. Every entry point is thread-safe and may be
// used from static initialisers of any library, in any order.
//
// Printing: "Error (ID): text", "Warning (ID): text" on standard error, "Info (ID): text" on
// standard output; the text shown is the filled template up to the template's last "/" (the key
// after it is not shown). Debug lines print as "Debug (MODULE, LEVEL): text" on standard error.
// The arguments filled into a template are shown with their control characters (C0 and DEL) and
// their bytes that are no UTF-8 escaped as "\x1b", so that no file name or file content can
// move the terminal's cursor or garble the line; valid UTF-8 is shown as it is.
//
// Environment:
//   ZYD_DEBUG_MESSAGES       "ON" (any case) or "1" prints debug lines (msg_local_vdebug and
//                            posted MSG_D) on standard error; anything else, or unset, keeps
//                            them silent.
//   ZYD_SUPPRESSED_MESSAGES  ids the default message index answers yes for (info and warning
//                            factories then return the null objects), separated by commas or
//                            blanks, for example "19515,20232".
//
// Not done by this stand-in: message reports (MSG_REPORT) and grouping, logging to files,
// translation, and any terminal interaction: O and YN objects are shown only through a display
// hook that the GUI installs; without one a question is answered "no".
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

#define MSG_API __attribute__((visibility("default")))

// The library's post types, as the registration tables of the message units hold them.
enum MSG_POST_TYPE : int
{
    MSG_POST_TYPE_ERROR = 0,
    MSG_POST_TYPE_INFO = 1,
    MSG_POST_TYPE_WARNING = 2,
};

// The kind of a message object.
enum MSG_KIND : int
{
    MSG_KIND_E,
    MSG_KIND_W,
    MSG_KIND_I,
    MSG_KIND_O,
    MSG_KIND_YN,
    MSG_KIND_D
};

MSG_API const char* msg_kind_name(MSG_KIND kind); // "E", "W", "I", "O", "YN", "D"

// A text as the filled arguments show it (control characters and bytes that are no UTF-8 as
// "\x1b"), for the lines that name a user's text without a message object.
MSG_API std::string msg_shown_argument(const std::string& text);

// Debug level of a debug line or debug message; callers use small numbers, 2 by default.
using MSG_D_LEVEL = int;

// Answer of a YN question that means yes; every other answer means no.
constexpr int MSG_ANSWER_YES = 6;
constexpr int MSG_ANSWER_NO = 7;

// Message reports are not supported: the type is only declared, so the one value a caller can
// pass is nullptr.
class MSG_REPORT;

class MSG_API MSG_BASE
{
public:
    virtual ~MSG_BASE();
    MSG_BASE(const MSG_BASE&) = delete;
    MSG_BASE& operator=(const MSG_BASE&) = delete;

    MSG_KIND kind() const { return m_kind; }
    // The null info and warning objects carry no text and no id; posting them shows nothing.
    virtual bool is_null() const { return false; }

    std::uint32_t get_id() const { return m_id; }
    void set_id(std::uint32_t id) { m_id = id; }

    // Fills the text. For every kind but D the format is a template whose "%N!s!" placeholders
    // take the N-th argument, a const char* (null counts as ""), and the caller passes one
    // argument for every number up to the highest; a "%" that starts no placeholder stays as it
    // is, and argument text is copied, never read as a format. For D the format is printf-style.
    void fill_args(const char* format, va_list args);
    // The variadic form; each deliverable that compiles a message unit defines its own copy.
    __attribute__((visibility("hidden"))) void fill_args(const char* format, ...);

    // The filled text, key included ("message/EKEY"), and the part shown to the user.
    const std::string& get_text() const { return m_text; }
    std::string get_shown_text() const { return m_text.substr(0, m_shown_length); }

protected:
    MSG_BASE(MSG_KIND kind, MSG_REPORT* report);

private:
    MSG_KIND m_kind;
    std::uint32_t m_id = 0;
    std::string m_text;
    std::size_t m_shown_length = 0;
};

class MSG_API MSG_E : public MSG_BASE
{
public:
    ~MSG_E() override;
    explicit MSG_E(MSG_REPORT* report) : MSG_BASE(MSG_KIND_E, report) {}
};

class MSG_API MSG_W : public MSG_BASE
{
public:
    ~MSG_W() override;
    explicit MSG_W(MSG_REPORT* report) : MSG_BASE(MSG_KIND_W, report) {}

protected:
    MSG_W() : MSG_BASE(MSG_KIND_W, nullptr) {}
};

class MSG_API MSG_I : public MSG_BASE
{
public:
    ~MSG_I() override;
    explicit MSG_I(MSG_REPORT* report) : MSG_BASE(MSG_KIND_I, report) {}

protected:
    MSG_I() : MSG_BASE(MSG_KIND_I, nullptr) {}
};

class MSG_API MSG_I_NULL : public MSG_I
{
public:
    ~MSG_I_NULL() override;
    MSG_I_NULL() = default;
    bool is_null() const override { return true; }
};

class MSG_API MSG_W_NULL : public MSG_W
{
public:
    ~MSG_W_NULL() override;
    MSG_W_NULL() = default;
    bool is_null() const override { return true; }
};

// A notice or question that only the GUI shows. display() hands the object to the installed
// display hook and returns its answer; without a hook nothing is shown and the answer is
// MSG_ANSWER_NO. The parent is the GUI's parent window, or null.
class MSG_API MSG_O : public MSG_BASE
{
public:
    ~MSG_O() override;
    explicit MSG_O(MSG_REPORT* report) : MSG_BASE(MSG_KIND_O, report) {}
    int display(void* parent) const;

    // A notice that refuses what the user asked for; a display shows it as a warning.
    void set_refusal(bool refusal) { m_refusal = refusal; }
    bool is_refusal() const { return m_refusal; }

protected:
    MSG_O(MSG_KIND kind, MSG_REPORT* report) : MSG_BASE(kind, report) {}

private:
    bool m_refusal = false;
};

class MSG_API MSG_YN : public MSG_O
{
public:
    ~MSG_YN() override;
    explicit MSG_YN(MSG_REPORT* report) : MSG_O(MSG_KIND_YN, report) {}
};

using MSG_DISPLAY_HOOK = int (*)(const MSG_O& message, void* parent);
// Installs the hook that shows O and YN objects (null removes it); returns the previous one.
MSG_API MSG_DISPLAY_HOOK msg_set_display_hook(MSG_DISPLAY_HOOK hook);

class MSG_API MSG_D : public MSG_BASE
{
public:
    ~MSG_D() override;
    explicit MSG_D(MSG_REPORT* report) : MSG_BASE(MSG_KIND_D, report) {}
    void set_module_and_level(const char* module, MSG_D_LEVEL level);

    // Whether debug lines are written at all (ZYD_DEBUG_MESSAGES); the report is unused.
    static bool debug_messages_enabled(MSG_REPORT* report);
    // Takes the module and level, and answers whether a debug line of them is written. The
    // stand-in filters by no module or level: the answer is that of debug_messages_enabled.
    bool set_enabled(const char* module, MSG_D_LEVEL level);
    const std::string& get_module() const { return m_module; }
    MSG_D_LEVEL get_level() const { return m_level; }

private:
    std::string m_module;
    MSG_D_LEVEL m_level = 2;
};

// What a post listener hears: every posted error, warning and info (the shown text, after the
// message is printed) and every internal-error report (its printed line, id 0).
enum MSG_POST_EVENT : int
{
    MSG_POST_EVENT_ERROR,
    MSG_POST_EVENT_WARNING,
    MSG_POST_EVENT_INFO,
    MSG_POST_EVENT_INTERNAL_ERROR
};
// Called on the thread that posts, possibly several at once: a listener hands the event on
// to its own thread. It must not post or report itself.
using MSG_POST_LISTENER = void (*)(MSG_POST_EVENT event, std::uint32_t id, const std::string& text);
// Installs the listener (null removes it); returns the previous one. Null and suppressed
// objects, debug lines and O and YN objects are not heard.
MSG_API MSG_POST_LISTENER msg_set_post_listener(MSG_POST_LISTENER listener);

// Posts a message: prints it as the header says and records it in the capture. Null objects
// and null pointers show nothing. O and YN objects are meant for MSG_O::display; posting one
// prints it like an info. A posted MSG_D is a debug line of its module and level.
MSG_API void MSG_POST(const MSG_BASE* message);

class MSG_API PGM_COMMON_MSG
{
public:
    // Prints text character for character on standard output (type 0 and number 0 are the plain
    // form, the only one the stand-in knows; text is never used as a format).
    static void print_msg(int type, int number, const char* text);
};

// Internal errors: report prints the condition, module tag, source file and line on standard
// error, records them in the capture, and returns. The reporting operation then stops and fails.
class MSG_API MSG_INTERNAL_ERROR
{
public:
    static void report(const char* condition, const char* module, const char* file, int line);
};

// One debug line, printed only when ZYD_DEBUG_MESSAGES is on; format is printf-style.
MSG_API void msg_local_vdebug(const char* module, int level, const char* format, va_list args);

// Whether the library is ready for use. The stand-in needs no start-up, so it always is.
MSG_API bool msg_initialized();

// One debug line of the default level 2, printed whatever ZYD_DEBUG_MESSAGES says: for callers
// that have asked MSG_D::set_enabled themselves. Recorded like every debug line.
MSG_API void msg_local_vdebug_no_checking_impl(const char* module, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// The default message index: answers whether a message id is suppressed. Starts from
// ZYD_SUPPRESSED_MESSAGES, read at first use; hosts and tests may change the answer for an id.
class MSG_API MSG_INDEX
{
public:
    static MSG_INDEX* get_default_index();
    bool is_suppressed(std::uint32_t id) const;
    void set_suppressed(std::uint32_t id, bool suppressed);

private:
    MSG_INDEX();
    struct STATE;
    STATE* m_state;
};

// Registers message ids with their post types for as long as the object lives. Several objects
// may register the same ids (each deliverable that compiles a message unit does so); an id
// given a second, different type is an internal error and keeps its first type.
class MSG_API MSG_ID_REGISTRAR
{
public:
    MSG_ID_REGISTRAR(const std::uint32_t* ids, const MSG_POST_TYPE* types, std::size_t count);
    ~MSG_ID_REGISTRAR();
    MSG_ID_REGISTRAR(const MSG_ID_REGISTRAR&) = delete;
    MSG_ID_REGISTRAR& operator=(const MSG_ID_REGISTRAR&) = delete;

    // True, with the type, when some live registrar holds the id.
    static bool find(std::uint32_t id, MSG_POST_TYPE* type);

private:
    const std::uint32_t* m_ids;
    const MSG_POST_TYPE* m_types;
    std::size_t m_count;
};

// Program entry: the stand-in has no message thread, so the stack size is only noted and
// msg_exe_main runs the callback on the calling thread and returns its result.
MSG_API void msg_set_stack_size(std::size_t size);
MSG_API int msg_exe_main(int argc, char** argv, int (*main_fn)(int argc, const char** argv));
